#include "clients/EmployerEditor.h"

#include "database/access/DBAccess.h"
#include "foundation/model/EmployerTypes.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The longest name the employer table holds.
constexpr int EmployerEditorMaxName = 60;
constexpr int EmployerEditorDefaultPayPeriods = 26;

} // namespace

TfrmEmployer::TfrmEmployer(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("TfrmEmployer"));
    setWindowTitle(QStringLiteral("Employer Files"));
    setSizeGripEnabled(true);
    OnError = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
    OnAsk = [this](const QString& aText) {
        return QMessageBox::question(this, windowTitle(), aText, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* listCaption = new QLabel(QStringLiteral("&Employer Files"), this);
    lstEmployers = new QListWidget(this);
    lstEmployers->setObjectName(QStringLiteral("lstEmployers"));
    lstEmployers->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    listCaption->setBuddy(lstEmployers);
    left->addWidget(listCaption);
    left->addWidget(lstEmployers, 1);
    auto* listButtons = new QHBoxLayout;
    btnNew = new QPushButton(QStringLiteral("&New..."), this);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    listButtons->addWidget(btnNew);
    listButtons->addWidget(btnDelete);
    listButtons->addStretch(1);
    left->addLayout(listButtons);
    body->addLayout(left, 1);

    auto* details = new QGroupBox(QStringLiteral("Employer"), this);
    auto* form = new QFormLayout(details);
    edtEmployerName = new QLineEdit(details);
    edtEmployerName->setObjectName(QStringLiteral("edtEmployerName"));
    edtEmployerName->setMaxLength(EmployerEditorMaxName);
    edtEmployerName->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    edtPayPerYear = new QSpinBox(details);
    edtPayPerYear->setObjectName(QStringLiteral("edtPayPerYear"));
    edtPayPerYear->setRange(1, 365);
    edtPayPerYear->setValue(EmployerEditorDefaultPayPeriods);
    lblUsage = new QLabel(details);
    lblUsage->setObjectName(QStringLiteral("lblUsage"));
    lblUsage->setWordWrap(true);
    form->addRow(QStringLiteral("&Name"), edtEmployerName);
    form->addRow(QStringLiteral("&Pay Periods per Year"), edtPayPerYear);
    form->addRow(QString(), lblUsage);
    body->addWidget(details, 2, Qt::AlignTop);
    layout->addLayout(body, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    btnSave->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    footer->addWidget(btnSave);
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(lstEmployers, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading)
            return;
        QListWidgetItem* item = lstEmployers->currentItem();
        const int id = item ? item->data(Qt::UserRole).toInt() : 0;
        if (id == FEmployerID)
            return;
        if (!SettleChanges()) {
            // Back to the file with the changes.
            LoadList(FEmployerID);
            return;
        }
        LoadList(id);
    });
    connect(edtEmployerName, &QLineEdit::textEdited, this, [this] {
        FModified = true;
        UpdateControls();
    });
    connect(edtPayPerYear, &QSpinBox::valueChanged, this, [this] {
        if (!FLoading) {
            FModified = true;
            UpdateControls();
        }
    });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (!SettleChanges())
            return;
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), QStringLiteral("Name of the new employer file:"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok)
            NewEmployer(name);
    });
    connect(btnDelete, &QPushButton::clicked, this, &TfrmEmployer::DeleteEmployer);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEmployer::SaveEmployer);
    connect(btnClose, &QPushButton::clicked, this, &TfrmEmployer::reject);
    setTabOrder(lstEmployers, btnNew);
    setTabOrder(btnNew, btnDelete);
    setTabOrder(btnDelete, edtEmployerName);
    setTabOrder(edtEmployerName, edtPayPerYear);
    setTabOrder(edtPayPerYear, btnSave);
    setTabOrder(btnSave, btnClose);
    LoadList(0);
}

void TfrmEmployer::SetEmployerID(int aValue)
{
    LoadList(aValue);
}

void TfrmEmployer::LoadList(int aSelectID)
{
    FLoading = true;
    lstEmployers->clear();
    int select = -1;
    if (DBAccess().Connected()) {
        auto tx = DBAccess().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Employer_Id, Employer_Name from EmployerInfo order by Employer_Name"));
        for (q.Open(); !q.Eof(); q.Next()) {
            const int id = int(q.Field(0).AsInteger());
            auto* item = new QListWidgetItem(q.Field(1).IsNull() ? QString() : q.Field(1).AsString().trimmed(), lstEmployers);
            item->setData(Qt::UserRole, id);
            if (id == aSelectID)
                select = lstEmployers->count() - 1;
        }
        q.Close();
        tx->Commit();
    }
    if (select < 0 && lstEmployers->count() > 0)
        select = 0;
    lstEmployers->setCurrentRow(select);
    FLoading = false;
    ShowEmployer(select >= 0 ? lstEmployers->item(select)->data(Qt::UserRole).toInt() : 0);
}

void TfrmEmployer::ShowEmployer(int aEmployerID)
{
    FLoading = true;
    FEmployerID = aEmployerID;
    edtEmployerName->clear();
    edtPayPerYear->setValue(EmployerEditorDefaultPayPeriods);
    lblUsage->clear();
    if (aEmployerID > 0) {
        auto tx = DBAccess().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Employer_Name, PayPerYear from EmployerInfo where Employer_Id=:id"));
        q.ParamByName(QStringLiteral("id")).SetInteger(aEmployerID);
        q.Open();
        if (!q.Eof()) {
            edtEmployerName->setText(q.Field(0).IsNull() ? QString() : q.Field(0).AsString().trimmed());
            if (!q.Field(1).IsNull() && q.Field(1).AsInteger() > 0)
                edtPayPerYear->setValue(int(q.Field(1).AsInteger()));
        }
        q.Close();
        tx->Commit();
        const int used = PaycheckCount(aEmployerID);
        lblUsage->setText(used == 0 ? QStringLiteral("No paycheck uses this employer file.")
                                    : QStringLiteral("Used by %1 paycheck(s).").arg(used));
    }
    FModified = false;
    FLoading = false;
    UpdateControls();
}

void TfrmEmployer::UpdateControls()
{
    const bool any = FEmployerID > 0;
    edtEmployerName->setEnabled(any);
    edtPayPerYear->setEnabled(any);
    btnDelete->setEnabled(any);
    btnSave->setEnabled(any && FModified && !edtEmployerName->text().trimmed().isEmpty());
}

int TfrmEmployer::PaycheckCount(int aEmployerID)
{
    auto tx = DBAccess().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select count(*) from PaycheckInfo where Employer_Id=:id"));
    q.ParamByName(QStringLiteral("id")).SetInteger(aEmployerID);
    q.Open();
    const int count = q.Eof() ? 0 : int(q.Field(0).AsInteger());
    q.Close();
    tx->Commit();
    return count;
}

bool TfrmEmployer::NameInUse(const QString& aName, int aExceptID) const
{
    for (int i = 0; i < lstEmployers->count(); ++i)
        if (lstEmployers->item(i)->data(Qt::UserRole).toInt() != aExceptID
            && lstEmployers->item(i)->text().compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TfrmEmployer::NewEmployer(const QString& aName)
{
    const QString name = aName.trimmed().left(EmployerEditorMaxName);
    if (name.isEmpty())
        return false;
    if (NameInUse(name, 0)) {
        OnError(QStringLiteral("An employer file named \"%1\" already exists.").arg(name));
        return false;
    }
    int id = 0;
    try {
        id = int(DBAccess().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("EmployerInfo"),
                                                   QStringLiteral("Employer_Id,Employer_Name,PayPerYear,RaiseCheckNu,"
                                                                  "WithholdingTable_Id")));
        q.ParamByName(QStringLiteral("Employer_Id")).SetInteger(id);
        q.ParamByName(QStringLiteral("Employer_Name")).SetString(name);
        q.ParamByName(QStringLiteral("PayPerYear")).SetInteger(EmployerEditorDefaultPayPeriods);
        q.ParamByName(QStringLiteral("RaiseCheckNu")).SetInteger(1);
        q.ParamByName(QStringLiteral("WithholdingTable_Id"))
            .SetInteger(static_cast<int>(WithholdingTableForChecks(EmployerEditorDefaultPayPeriods)));
        q.Execute();
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The employer file could not be created.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    LoadList(id);
    if (OnFileChanged)
        OnFileChanged(this, id);
    return true;
}

bool TfrmEmployer::SaveEmployer()
{
    if (FEmployerID <= 0 || !FModified)
        return false;
    const QString name = edtEmployerName->text().trimmed();
    if (name.isEmpty()) {
        OnError(QStringLiteral("Enter the employer's name."));
        return false;
    }
    if (NameInUse(name, FEmployerID)) {
        OnError(QStringLiteral("An employer file named \"%1\" already exists.").arg(name));
        return false;
    }
    const int id = FEmployerID;
    try {
        auto tx = DBAccess().CreateTransaction(false);
        // A table already set for these pay periods stays (a custom one among them).
        const int periods = edtPayPerYear->value();
        int table = static_cast<int>(WithholdingTableForChecks(periods));
        {
            TFBStatement s(*tx, QStringLiteral("select PayPerYear, WithholdingTable_Id from EmployerInfo "
                                               "where Employer_Id=:Employer_Id"));
            s.ParamByName(QStringLiteral("Employer_Id")).SetInteger(id);
            s.Open();
            if (!s.Eof() && !s.Field(1).IsNull()) {
                const int stored = int(s.Field(1).AsInteger());
                const bool samePeriods = !s.Field(0).IsNull() && int(s.Field(0).AsInteger()) == periods;
                if (stored == table || (stored == static_cast<int>(wtCustom) && samePeriods))
                    table = stored;
            }
            s.Close();
        }
        TFBStatement q(*tx, QStringLiteral("update EmployerInfo set Employer_Name=:Employer_Name, PayPerYear=:PayPerYear, "
                                           "WithholdingTable_Id=:WithholdingTable_Id where Employer_Id=:Employer_Id"));
        q.ParamByName(QStringLiteral("Employer_Name")).SetString(name);
        q.ParamByName(QStringLiteral("PayPerYear")).SetInteger(periods);
        q.ParamByName(QStringLiteral("WithholdingTable_Id")).SetInteger(table);
        q.ParamByName(QStringLiteral("Employer_Id")).SetInteger(id);
        q.Execute();
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The employer file could not be saved.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FModified = false;
    LoadList(id);
    if (OnFileChanged)
        OnFileChanged(this, id);
    return true;
}

bool TfrmEmployer::DeleteEmployer()
{
    const int id = FEmployerID;
    if (id <= 0)
        return false;
    // A paycheck without its employer would lose its taxes and plans.
    if (const int used = PaycheckCount(id); used > 0) {
        OnError(QStringLiteral("The employer file \"%1\" is used by %2 paycheck(s) and cannot be deleted.")
                    .arg(edtEmployerName->text().trimmed())
                    .arg(used));
        return false;
    }
    if (!OnAsk(QStringLiteral("Delete the employer file \"%1\"?").arg(edtEmployerName->text().trimmed())))
        return false;
    try {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("delete from EmployerInfo where Employer_Id=:id"));
        q.ParamByName(QStringLiteral("id")).SetInteger(id);
        q.Execute();
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The employer file could not be deleted.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FModified = false;
    LoadList(0);
    if (OnFileChanged)
        OnFileChanged(this, id);
    return true;
}

bool TfrmEmployer::SettleChanges()
{
    if (!FModified)
        return true;
    if (OnAsk(QStringLiteral("The employer file has changed. Do you wish to save the changes?")))
        return SaveEmployer();
    FModified = false;
    return true;
}

void TfrmEmployer::reject()
{
    if (!SettleChanges())
        return;
    TZARQBaseForm::reject();
}
