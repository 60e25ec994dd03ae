#include "clients/ChildDataBase.h"

#include "clients/EmployerEditor.h"
#include "clients/GroupEditor.h"

#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An editor dialog as a page of the window: no frame of its own, and no
// Close button (the window closes as every calculator does).
void Embed(QDialog& aEditor)
{
    aEditor.setWindowFlags(Qt::Widget);
    aEditor.setSizeGripEnabled(false);
    for (QPushButton* b : aEditor.findChildren<QPushButton*>())
        if (b->text() == QLatin1String("&Close"))
            b->hide();
}

} // namespace

TfrmChildDataBase::TfrmChildDataBase(QWidget* aOwner) : TCalculateForm(&ClassInfo(), aOwner)
{
    setObjectName(QStringLiteral("TfrmChildDataBase"));
    setWindowTitle(ClassInfo().Name);
    // The tool works on no client, so the client header stays hidden.
    if (auto* header = findChild<QFrame*>(QStringLiteral("lctrlBaseFormHeader")))
        header->hide();
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(0, 0, 0, 0);
    FPages = new QTabWidget(Body());
    FPages->setObjectName(QStringLiteral("pgcDataBase"));
    FGroups = new TfrmGroupEditor(FPages);
    FEmployers = new TfrmEmployer(FPages);
    for (QDialog* d : std::initializer_list<QDialog*>{FGroups, FEmployers})
        Embed(*d);
    FPages->addTab(FGroups, QStringLiteral("Client Groups"));
    FPages->addTab(FEmployers, QStringLiteral("Employer Files"));
    v->addWidget(FPages);
}

bool TfrmChildDataBase::GetDataChanged() const { return FEmployers->Modified(); }

const TCalculateFormClassInfo& TfrmChildDataBase::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildDataBase");
        c.Name = QStringLiteral("Database");
        c.ShortName = QStringLiteral("DB");
        c.KeyTip = QStringLiteral("DB");
        c.ResourceName = QStringLiteral("DATABASE");
        c.Description = QStringLiteral("Lite database tool for working with client files");
        c.HelpText = QStringLiteral(
            "Work on the client database without loading a client: the \"Client Groups\" tab creates, renames and "
            "deletes client groups and chooses their clients; the \"Employer Files\" tab creates, edits and "
            "deletes the employer files that paychecks use.");
        c.CalculatorOrder = 2000;
        c.CalcType = tctDatabase;
        c.CalcGroup = tcgGroup;
        c.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_D);
        c.UsesClientID = false;
        c.Exclusive = true;
        c.RefreshDataAfterClose = true;
        c.ShowAsToolBtn = false;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildDataBase(aOwner); };
        return c;
    }();
    return info;
}

void RegisterDataBaseWindow()
{
    CalcFormClassList().AddOnce(&TfrmChildDataBase::ClassInfo());
}
