#include "ui/framework/CalcForm.h"

#include "database/master/dmMaster.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/LayoutLAF.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/LayoutStyles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr TTraceColor CalcFormTraceColor = 0xFFD6C1;
}

QPixmap TCalculateFormClassInfo::GetPNG(int aSize) const
{
    const QPixmap png = LoadPngResource(QStringLiteral("CALC_%1_%2").arg(ResourceName).arg(aSize));
    return png.isNull() ? DrawnIcon(ResourceName, aSize) : png;
}

int TCalculateFormClassList::IndexOf(TCalculateFormClass aClass) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aClass);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCalculateFormClassList::Move(int aFrom, int aTo)
{
    if (aFrom < 0 || aTo < 0 || aFrom >= Count() || aTo >= Count() || aFrom == aTo)
        return;
    TCalculateFormClass c = FItems[static_cast<std::size_t>(aFrom)];
    FItems.erase(FItems.begin() + aFrom);
    FItems.insert(FItems.begin() + aTo, c);
}

void TCalculateFormClassList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
        [](TCalculateFormClass a, TCalculateFormClass b) { return a->CalculatorOrder < b->CalculatorOrder; });
}

void TCalculateFormClassList::CustomSort(const TCalculateFormClassList& aOrder)
{
    std::stable_sort(FItems.begin(), FItems.end(),
        [&aOrder](TCalculateFormClass a, TCalculateFormClass b) { return aOrder.IndexOf(a) < aOrder.IndexOf(b); });
}

void TCalculateFormClassList::CustomSort(const QStringList& aOrder)
{
    Sort();
    const int last = std::min(Count() - 1, static_cast<int>(aOrder.size()));
    for (int i = 0; i < last; ++i) {
        const QString& name = aOrder[i];
        for (int k = i; k < Count(); ++k) {
            TCalculateFormClass at = FItems[static_cast<std::size_t>(k)];
            if (at->ClassName == name || at->FormerClassNames.contains(name)) {
                Move(k, i);
                break;
            }
        }
    }
}

TCalculateFormClass TCalculateFormClassList::ByName(const QString& aClassName) const
{
    const int i = IndexOfClassName(aClassName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)];
}

int TCalculateFormClassList::IndexOfClassName(const QString& aClassName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->FormerClassNames.contains(aClassName, Qt::CaseInsensitive))
            return i;
    return -1;
}

TCalculateFormClassList& CalcFormClassList()
{
    static TCalculateFormClassList list;
    return list;
}

TCalculateForm::TCalculateForm(TCalculateFormClass aClass, QWidget* aOwner) : TfrmZARQPrintable(aOwner), FClass(aClass)
{
    // A closed calculator window is destroyed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader = new QFrame(this);
    FHeader->setObjectName(QStringLiteral("lctrlBaseFormHeader"));
    auto* header = new QHBoxLayout(FHeader);
    FClientNameCaption = new QLabel(tr("Client's Name"), FHeader);
    FClientNameCaption->setObjectName(QStringLiteral("lliClientNameCaption"));
    FClientName = new QLabel(FHeader);
    FClientName->setObjectName(QStringLiteral("lliClientName"));
    FClientID = new QLabel(FHeader);
    FClientID->setObjectName(QStringLiteral("lliClientID"));
    FClientID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FClientID->hide();
    header->addWidget(FClientNameCaption, 0, Qt::AlignVCenter);
    header->addWidget(FClientName, 1, Qt::AlignVCenter);
    header->addWidget(FClientID, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(FHeader);
    FBody = new QWidget(this);
    FBody->setObjectName(QStringLiteral("CalcBody"));
    layout->addWidget(FBody, 1);

    FHeaderVisible = GetShowHeader();
    FHeader->setVisible(FHeaderVisible);
    if (FHeaderVisible) {
        ApplyLayoutStyle(*FClientNameCaption, dmLayoutLAF().Skin);
        ApplyLayoutStyle(*FClientName, dmLayoutLAF().SkinSubHeader);
        FClientName->setText(HeaderClientName());
    }

    if (FClass) {
        const QPixmap icon = FClass->GetPNG(16);
        if (!icon.isNull())
            setWindowIcon(QIcon(icon));
        if (Trace::TraceLoggingOn())
            Trace::LogCategoryMsg(QStringLiteral("CalcForm"), CalcFormTraceColor,
                                  QStringLiteral("Creating Calc Form: ") + FClass->ClassName);
        setWindowTitle(QString(FClass->Name).remove(QLatin1Char('&')));
    }

    auto* help = new QShortcut(QKeySequence::HelpContents, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, &TCalculateForm::ShowHelp);

    FAfterShowTimer = new QTimer(this);
    FAfterShowTimer->setInterval(1);
    FAfterShowTimer->setSingleShot(true);
    connect(FAfterShowTimer, &QTimer::timeout, this, [this] { AfterShowDelayed(); });
}

TCalculateForm::~TCalculateForm()
{
    // An editor with the focus still reports its last edit while the widgets are
    // destroyed, after the window's own data has gone: nothing of this window answers.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (FClass && Trace::TraceLoggingOn())
        Trace::LogCategoryMsg(QStringLiteral("CalcForm"), CalcFormTraceColor,
                              QStringLiteral("Destroying Calc Form: ") + FClass->ClassName);
}

void TCalculateForm::ShowHelp()
{
    if (!FClass)
        return;
    const QString text = FClass->HelpText.isEmpty() ? FClass->Description : FClass->HelpText;
    if (text.isEmpty())
        return;
    if (!FHelpBox) {
        FHelpBox = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Close, this);
        FHelpBox->setObjectName(QStringLiteral("dlgCalcHelp"));
        FHelpBox->setWindowModality(Qt::NonModal);
    }
    const QString name = QString(FClass->Name).remove(QLatin1Char('&'));
    FHelpBox->setWindowTitle(name + QStringLiteral(" Help"));
    FHelpBox->setText(name);
    FHelpBox->setInformativeText(text);
    FHelpBox->show();
    FHelpBox->raise();
}

QString TCalculateForm::HeaderClientName() const
{
    // Without a client module (a window built before any database) the header stays empty.
    return dmMasterAssigned() ? dmMaster().ClientSpouseName() : QString();
}

void TCalculateForm::RefreshHeaderClientName()
{
    if (GetShowHeader())
        FClientName->setText(HeaderClientName());
}

void TCalculateForm::AfterCreate()
{
    TfrmZARQPrintable::AfterCreate();
    FitHeaderHeight();
    SkinChanged();
}

void TCalculateForm::AddHeaderControl(QWidget* aControl)
{
    aControl->setParent(FHeader);
    FHeader->layout()->addWidget(aControl);
    aControl->show();
    FitHeaderHeight();
}

void TCalculateForm::FitHeaderHeight()
{
    if (!GetShowHeader() || !FHeader)
        return;
    FHeader->setFixedHeight(FHeader->sizeHint().height());
}

void TCalculateForm::showEvent(QShowEvent* aEvent)
{
    TfrmZARQPrintable::showEvent(aEvent);
    if (!PrintAvailable())
        FAfterShowTimer->start();
}

void TCalculateForm::CommitPendingEdit()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

void TCalculateForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        aEvent->accept();
        return;
    }
    TfrmZARQPrintable::keyPressEvent(aEvent);
}

void TCalculateForm::AfterShow()
{
    TfrmZARQPrintable::AfterShow();
}

void TCalculateForm::AfterShowDelayed()
{
    SetPrintAvailable(true);
    DoPrintStatusChanged();
}

void TCalculateForm::SetMinimizedHeader(bool aValue)
{
    if (aValue == FMinimizeHeader)
        return;
    FMinimizeHeader = aValue;
    FHeaderVisible = GetShowHeader() && (!GetHeaderCanMinimize() || !FMinimizeHeader);
    if (FHeader)
        FHeader->setVisible(FHeaderVisible);
}

void TCalculateForm::DoRenameClient()
{
    if (OnRenameClient)
        OnRenameClient(this);
}

void TCalculateForm::GetCapture(TCaptureList& aList)
{
    const QString caption = GetReportCaption().isEmpty() ? windowTitle() : GetReportCaption();
    aList.append({this, caption});
}

void TCalculateForm::DoViewChange(QObject* aSender)
{
    if (OnViewChange)
        OnViewChange(aSender);
}

void TCalculateForm::DoEditSetup(const QString& aSetupName, const QString& aInitDetails)
{
    if (OnEditSetup)
        OnEditSetup(this, aSetupName, aInitDetails);
}

void TCalculateForm::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                                 const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TfrmZARQPrintable::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    if (dmMasterAssigned())
        dmMaster().SetReportCaption(GetReportCaption());
}

void TCalculateForm::RequestPrintDlg()
{
    if (OnRequestPrintDlg)
        OnRequestPrintDlg(this);
}

void TCalculateForm::NotifySetupChanged(TSetupChangedDataSet aDataChanged)
{
    if (OnNotifySetupChanged)
        OnNotifySetupChanged(this, aDataChanged);
}

void TCalculateForm::EditSetupHandler(QObject*, const QString& aSetupName, const QString& aInitDetails)
{
    DoEditSetup(aSetupName, aInitDetails);
}

void TCalculateForm::EditAnnuityProductHandler(QObject*, int aActID)
{
    if (OnEditAnnuityProduct)
        OnEditAnnuityProduct(this, aActID);
}

void TCalculateForm::EditCustomRetirePlanHandler(QObject*, int aActID)
{
    if (OnEditCustomRetirePlan)
        OnEditCustomRetirePlan(this, aActID);
}

void TCalculateForm::EditEmployerHandler(QObject*, int aEmployerID)
{
    DoEditEmployer(aEmployerID);
}
