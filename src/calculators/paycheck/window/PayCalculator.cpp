#include "calculators/paycheck/window/PayCalculator.h"

#include "calculators/paycheck/ContribSolverForm.h"
#include "calculators/paycheck/NetTaxableSolverForm.h"
#include "calculators/paycheck/charts/PayCharts.h"
#include "calculators/paycheck/PayFedW4Convert.h"
#include "calculators/paycheck/fed1040/PayFedAnalysis.h"
#include "calculators/paycheck/fed1040/PayFedInput.h"
#include "calculators/paycheck/projection/PayProj.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "calculators/paycheck/setup/SetupPayProj.h"
#include "calculators/paycheck/print/PayPrintDM.h"
#include "calculators/paycheck/setup/SetupPaycheck.h"
#include "calculators/paycheck/setup/SetupPaycheckLists.h"
#include "calculators/paycheck/setup/SetupPaycheckReporting.h"
#include "calculators/paycheck/window/PayConfigMenu.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/ZARQRibbon.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QAction>
#include <QGroupBox>
#include <QFormLayout>
#include <QCheckBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* PayCalcHeaderButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QToolButton(aParent);
    b->setObjectName(aName);
    b->setText(aText);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

QAction* PayCalcAction(QObject* aParent, const QString& aName, const QString& aText, const QString& aIcon,
                       const QKeySequence& aShortcut = {})
{
    auto* a = new QAction(aText, aParent);
    a->setObjectName(aName);
    const QIcon icon = LoadGlyphFromResource(aIcon);
    if (!icon.isNull())
        a->setIcon(icon);
    if (!aShortcut.isEmpty()) {
        a->setShortcut(aShortcut);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}

// The window's steps, in the trace log only while tracing is on.
void PayTrace(const char* aStep)
{
    if (Trace::TraceLoggingOn())
        TraceLogger().Send(QString::fromLatin1(aStep));
}

} // namespace

const TCalculateFormClassInfo& TfrmPayCalc::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo i;
        i.ClassName = QStringLiteral("TfrmPayCalc");
        i.Name = QStringLiteral("Paycheck");
        i.ShortName = QStringLiteral("Paycheck");
        i.KeyTip = QStringLiteral("PA");
        i.ResourceName = QStringLiteral("PAYCHECK");
        i.Description = QStringLiteral(
            "Paycheck analysis for qualified plan contributions.  Optionally include 1040 analysis and accumulation "
            "and distribution of contributions.");
        i.CalculatorOrder = 400;
        i.CalcType = tctPaycheck;
        i.GroupID = 101;
        i.Create = [](QWidget* aOwner) -> TCalculateForm* {
            return new TfrmPayCalc(aOwner, DBAccess(), dmEmployer(), std::make_shared<TPayCalcMasterPersons>(dmMaster()));
        };
        return i;
    }();
    return info;
}

void TfrmPayCalc::Register()
{
    if (CalcFormClassList().IndexOf(&ClassInfo()) >= 0)
        return;
    CalcFormClassList().Add(&ClassInfo());
    // The calculator's settings pages come with it.
    RegisterSetupForm<TfrmSetupPaycheckLists>();
    RegisterSetupForm<TfrmSetupPaycheck>();
    RegisterSetupForm<TfrmSetupPaycheckReporting>();
    RegisterSetupForm<TfrmSetupPayProj>();
    RegisterPayProjCalcFrames();
}

TfrmPayCalc::TfrmPayCalc(QWidget* aOwner, TDBAccess& aDB, TdmEmployer& aEmployers,
                         std::shared_ptr<IPayCalcPersons> aPersons)
    : TCalculateForm(&ClassInfo(), aOwner),
      FPaySetup(Config().Get<TPaySetup>()),
      FEmployers(aEmployers),
      FPersons(std::move(aPersons)),
      FdmPayCalcs(std::make_unique<TdmPayCalc>(aDB, aEmployers, *FPersons))
{
    setObjectName(QStringLiteral("frmPayCalc"));
    setWindowTitle(ClassInfo().Name);
    AskConfirmation = [this](const QString& aText) {
        return QMessageBox::question(this, ClassInfo().Name, aText, QMessageBox::Yes | QMessageBox::Cancel,
                                     QMessageBox::Cancel);
    };
    setProperty("HelpContext", 7700);
    BuildLayout();
    UpdateActionStates(false);
}

TfrmPayCalc::~TfrmPayCalc()
{
    // The frames read the data module's paychecks until they are gone.
    delete FfrmProjections;
    FfrmProjections = nullptr;
    delete Ffrm1040Analysis;
    Ffrm1040Analysis = nullptr;
    delete splDataCalcs;
    splDataCalcs = nullptr;
}

void TfrmPayCalc::BuildLayout()
{
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    BuildRibbon(body);

    splDataCalcs = new QSplitter(Qt::Horizontal, Body());
    splDataCalcs->setObjectName(QStringLiteral("splDataCalcs"));
    splDataCalcs->setChildrenCollapsible(false);
    body->addWidget(splDataCalcs, 1);
    pnlData = BuildDataPanel();
    splDataCalcs->addWidget(pnlData);

    FRight = new QStackedWidget(splDataCalcs);
    FframePayCalcs = new TframePayCalcs(nullptr, pifPaycheck, FdmPayCalcs->Paychecks());
    FframePayCalcs->setObjectName(QStringLiteral("lcPaycheckCalcs"));
    auto* calcsScroll = new QScrollArea(FRight);
    calcsScroll->setWidgetResizable(true);
    calcsScroll->setFrameShape(QFrame::NoFrame);
    calcsScroll->setWidget(FframePayCalcs);
    FRight->addWidget(calcsScroll);

    lctrlErrors = new QWidget(FRight);
    lctrlErrors->setObjectName(QStringLiteral("lctrlErrors"));
    auto* errors = new QVBoxLayout(lctrlErrors);
    auto* header = new QLabel(QStringLiteral("The following errors were found with the data entry:"), lctrlErrors);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    errors->addWidget(header);
    auto* group = new QWidget(lctrlErrors);
    group->setObjectName(QStringLiteral("lgErrorMsgs"));
    lgErrorMsgs = new QVBoxLayout(group);
    lgErrorMsgs->setContentsMargins(12, 4, 0, 0);
    errors->addWidget(group);
    errors->addStretch(1);
    FRight->addWidget(lctrlErrors);
    splDataCalcs->addWidget(FRight);
    splDataCalcs->setStretchFactor(0, 0);
    splDataCalcs->setStretchFactor(1, 1);

    FframePayData->OnDataChanged = [this](QObject*) { PaycheckDataChanged(); };
    FframePayData->OnFederalConfigChanged = [this](QObject*) { FederalConfigChanged(); };
    FframePayData->OnRetireFundsChanged = [this](QObject*) { UpdateRetireVisiblePrompts(); };
    FframePayData->OnLoadStateCustomPromptData = [this](QObject*) { LoadStateCustomPrompts(); };
    FframePayData->OnSaveStateCustomPromptData = [this](QObject*) { SaveStateCustomPrompts(); };
    FframePayData->OnEditEmployer = [this](QObject*) { DoEditEmployer(ActiveEmployerFileID()); };
    FframePayData->OnAssignNewEmployerFile = [this](QObject*, TClientSpouse aCS, int aID) {
        AssignNewEmployerFile(aCS, aID);
    };
    FframePayCalcs->OnDataChanged = [this](QObject*) { CalcsDataChanged(); };
    RunContribSolver = [this](TContribSolverRequest& aRequest) { return RunContribSolverDialog(this, aRequest); };
    FframePayCalcs->OnRunContribSolver = [this](TContribSolverRequest& aRequest) {
        return RunContribSolver && RunContribSolver(aRequest);
    };
    FframePayCalcs->OnUpdateActionStates = [this](QObject*) { UpdateActionStates(true); };
    FframePayCalcs->OnScenarioChanged = [this](QObject*) { UpdateActionStates(true); };
    ConfigControls(FframePayData);
    ConfigControls(FframePayCalcs);

    trmUpdateDataPanelWidth = new QTimer(this);
    trmUpdateDataPanelWidth->setInterval(50);
    trmUpdateDataPanelWidth->setSingleShot(true);
    connect(trmUpdateDataPanelWidth, &QTimer::timeout, this, &TfrmPayCalc::UpdateDataPanelWidth);
}

void TfrmPayCalc::BuildRibbon(QVBoxLayout* aLayout)
{
    Ribbon = new TZARQRibbon(Body());
    Ribbon->setObjectName(QStringLiteral("rbnPaycheck"));
    TZARQRibbonGroup* calc = Ribbon->AddGroup(QStringLiteral("Paycheck"), QStringLiteral("Calculator"));
    TZARQRibbonGroup* tools = Ribbon->AddGroup(QStringLiteral("Paycheck"), QStringLiteral("Tools"));

    actPaychecks = PayCalcAction(this, QStringLiteral("actPaychecks"), QStringLiteral("Paycheck Editors"),
                                 QStringLiteral("PAYCHECK_EDIT_32"), QKeySequence(Qt::CTRL | Qt::Key_A));
    actPaychecks->setIconText(QStringLiteral("Paycheck Data Editor"));
    actPaychecks->setCheckable(true);
    actPaychecks->setChecked(true);
    connect(actPaychecks, &QAction::triggered, this, [this] { ShowPaycheckEditors(); });
    calc->AddAction(actPaychecks);
    addAction(actPaychecks);

    act1040Analysis = PayCalcAction(this, QStringLiteral("act1040Analysis"), QStringLiteral("1&040 Analysis"),
                                    QStringLiteral("TAXES_32"), QKeySequence(Qt::CTRL | Qt::Key_0));
    actProjection = PayCalcAction(this, QStringLiteral("actProjection"), QStringLiteral("Pro&jections"),
                                  QStringLiteral("ACCOUNT_ACCUM_32"), QKeySequence(Qt::CTRL | Qt::Key_J));
    actViewCharts = PayCalcAction(this, QStringLiteral("actViewCharts"), QStringLiteral("View Charts"),
                                  QStringLiteral("VIEW_CHART_32"));
    // Ticked while the charts window shows; closing that window unticks it.
    actViewCharts->setCheckable(true);
    actNetTaxableSolver = PayCalcAction(this, QStringLiteral("actNetTaxableSolver"),
                                        QStringLiteral("Net-Taxable Solver"), QStringLiteral("CALCULATOR_2_32"));
    actConvertW4 = PayCalcAction(this, QStringLiteral("actConvertW4"), QStringLiteral("Convert to New W-4"),
                                 QStringLiteral("WRENCH_32"));
    act1040Analysis->setCheckable(true);
    actProjection->setCheckable(true);
    connect(actProjection, &QAction::triggered, this, [this] { ShowProjections(); });
    calc->AddAction(actProjection);
    addAction(actProjection);
    connect(act1040Analysis, &QAction::triggered, this, [this] { Show1040Analysis(); });
    calc->AddAction(act1040Analysis);
    addAction(act1040Analysis);
    connect(actViewCharts, &QAction::triggered, this, [this](bool aShow) { ShowCharts(aShow); });
    tools->AddAction(actViewCharts);
    connect(actConvertW4, &QAction::triggered, this, &TfrmPayCalc::ConvertToNewW4);
    tools->AddAction(actConvertW4);
    connect(actNetTaxableSolver, &QAction::triggered, this, &TfrmPayCalc::NetTaxableSolver);
    tools->AddAction(actNetTaxableSolver);

    actContribSolver = PayCalcAction(this, QStringLiteral("actContribSolver"), QStringLiteral("Contribution Solver"),
                                     QStringLiteral("CALCULATOR_2_32"));
    connect(actContribSolver, &QAction::triggered, this, [this] {
        if (Showing1040())
            Ffrm1040Analysis->ContribSolver();
        else
            FframePayCalcs->ContribSolver();
    });
    tools->AddAction(actContribSolver);

    // The 1040 view's two pages, offered while it shows.
    TZARQRibbonGroup* fed = Ribbon->AddGroup(QStringLiteral("Paycheck"), QStringLiteral("Federal 1040"));
    atFed1040Input = PayCalcAction(this, QStringLiteral("atFed1040Input"), QStringLiteral("Input"),
                                   QStringLiteral("PAYCHECK_1040_DATA_32"));
    atFed1040Input->setIconText(QStringLiteral("1040 Input"));
    atFed1040Calcs = PayCalcAction(this, QStringLiteral("atFed1040Calcs"), QStringLiteral("Calculations"),
                                   QStringLiteral("PAYCHECK_1040_CALCS_32"));
    atFed1040Calcs->setIconText(QStringLiteral("1040 Calculations"));
    for (QAction* a : {atFed1040Input, atFed1040Calcs}) {
        a->setCheckable(true);
        fed->AddAction(a);
        addAction(a);
    }
    connect(atFed1040Input, &QAction::triggered, this, [this] {
        if (Showing1040())
            Ffrm1040Analysis->ShowInput();
        UpdateActionStates(true);
    });
    connect(atFed1040Calcs, &QAction::triggered, this, [this] {
        if (Showing1040())
            Ffrm1040Analysis->ShowCalcs();
        UpdateActionStates(true);
    });
    aLayout->addWidget(Ribbon);
}

QWidget* TfrmPayCalc::BuildDataPanel()
{
    auto* panel = new QWidget(Body());
    panel->setObjectName(QStringLiteral("pnlData"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* header = new QWidget(panel);
    header->setObjectName(QStringLiteral("pnlDataHeader"));
    header->setFixedHeight(ScaleByPPI(28));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(4, 1, 4, 1);
    btnAddSpouse = PayCalcHeaderButton(header, QStringLiteral("btnAddSpouse"), QStringLiteral("Add Spouse Paycheck"));
    btnAddSpouse->setIcon(LoadGlyphFromResource(QStringLiteral("DB_ADD_16")));
    btnClientActive = PayCalcHeaderButton(header, QStringLiteral("btnClientActive"), QStringLiteral("Client"));
    btnSpouseActive = PayCalcHeaderButton(header, QStringLiteral("btnSpouseActive"), QStringLiteral("Spouse"));
    for (QToolButton* b : {btnClientActive, btnSpouseActive})
        b->setCheckable(true);
    auto* persons = new QButtonGroup(header);
    persons->setExclusive(true);
    persons->addButton(btnClientActive, csClient);
    persons->addButton(btnSpouseActive, csSpouse);
    btnClientActive->setChecked(true);
    mnuSpouse = new QMenu(btnSpouseActive);
    actDeleteSpouse = mnuSpouse->addAction(QStringLiteral("Delete Spouse's Paycheck"));
    actDeleteSpouse->setObjectName(QStringLiteral("actDeleteSpouse"));
    connect(actDeleteSpouse, &QAction::triggered, this, [this] { DeleteSpousePaycheck(); });
    btnSpouseActive->setMenu(mnuSpouse);
    btnSpouseActive->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btnAddSpouse, &QToolButton::clicked, this, [this] { AddSpousePaycheck(); });
    connect(btnClientActive, &QToolButton::clicked, this, [this] { SelectPerson(csClient); });
    connect(btnSpouseActive, &QToolButton::clicked, this, [this] { SelectPerson(csSpouse); });

    btnConfig = PayCalcHeaderButton(header, QStringLiteral("btnConfig"), QString());
    btnConfig->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    btnConfig->setToolTip(QStringLiteral("Paycheck Config (Alt-G)"));
    // Without its glyph the button shows its name, so it is never blank.
    if (btnConfig->icon().isNull())
        btnConfig->setText(QStringLiteral("Config"));
    else
        btnConfig->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mnuConfig = new QMenu(btnConfig);
    mnuConfig->setObjectName(QStringLiteral("dxpumPaycheckConfig"));
    TPayConfigMenu::THandlers handlers;
    handlers.FederalYearChanged = [this] {
        FframePayData->FederalConfigChanged(false);
        FdmPayCalcs->InvalidatePaychecks();
        FDataChanged = true;
        RefreshEditors();
    };
    handlers.StateYearChanged = [this] {
        FdmPayCalcs->InvalidatePaychecks();
        FframePayData->UpdateStatePrompts();
        FDataChanged = true;
        RefreshEditors();
    };
    handlers.PayPerYearChanged = [this] { PaycheckDataChanged(); };
    handlers.FICADisplayChanged = [this] { FframePayCalcs->UpdateVisiblePrompts(); };
    handlers.BandingChanged = [this] {
        FframePayData->UpdateBanding();
        FframePayCalcs->UpdateVisiblePrompts();
    };
    handlers.StateTableChanged = [this] {
        FdmPayCalcs->InvalidatePaychecks();
        FframePayData->UpdateStatePrompts();
        FDataChanged = true;
        RefreshEditors();
    };
    handlers.SaveEmployer = [this](TEmployer& aEmployer) { FEmployers.SaveEmployer(aEmployer); };
    handlers.FundTypeChanged = [this] { UpdateRetireVisiblePrompts(); };
    handlers.HiddenFieldsChanged = [this](TEmployer& aEmployer) {
        FdmPayCalcs->InvalidatePaychecks();
        // Stored with the employer record: every client of that employer file follows.
        FEmployers.SaveHiddenFields(aEmployer.EmployerID, aEmployer.HiddenFields().FieldsCfg());
        EmployerRecordChanged();
    };
    FConfigMenu = new TPayConfigMenu(this, FPaySetup, std::move(handlers));
    atConfig = new QAction(QStringLiteral("Paycheck Config"), this);
    atConfig->setObjectName(QStringLiteral("atConfig"));
    atConfig->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
    atConfig->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(atConfig);
    // The shortcut, like the button, needs a valid employer file.
    const auto popUp = [this] {
        if (!PrepareConfigMenu())
            return;
        QPoint at = btnConfig->mapToGlobal(QPoint(btnConfig->width(), btnConfig->height()));
        at.rx() = qMax(0, at.x() - mnuConfig->sizeHint().width());
        mnuConfig->popup(at);
    };
    connect(atConfig, &QAction::triggered, this, popUp);
    connect(btnConfig, &QToolButton::clicked, this, popUp);
    h->addWidget(btnAddSpouse);
    h->addWidget(btnClientActive);
    h->addWidget(btnSpouseActive);
    h->addStretch(1);
    h->addWidget(btnConfig);
    v->addWidget(header);

    sbData = new QScrollArea(panel);
    sbData->setWidgetResizable(true);
    sbData->setFrameShape(QFrame::NoFrame);
    sbData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FframePayData = new TframePaycheckData(nullptr, FdmPayCalcs->Paychecks());
    FframePayData->EmployerNames = [this] { return FEmployers.GetEmployerNames(false); };
    sbData->setWidget(FframePayData);
    v->addWidget(sbData, 1);
    return panel;
}

bool TfrmPayCalc::PrepareConfigMenu()
{
    if (!FframePayData->HasValidEmployer() || !ActivePaycheck().Employer())
        return false;
    FConfigMenu->Build(*mnuConfig, ActivePaycheck());
    return true;
}

void TfrmPayCalc::AfterCreate()
{
    TCalculateForm::AfterCreate();
    UpdateActionStates(true);
}

bool TfrmPayCalc::LoadClient()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The data module loads one client: another client's paychecks are never shown here.
    if (FLoadedClientID != 0 && FLoadedClientID != FPersons->ClientID())
        return false;
    FdmPayCalcs->LoadClient();
    FLoadedClientID = FPersons->ClientID();
    FframePayData->EmployerListChanged();
    btnClientActive->setChecked(true);
    FframePayCalcs->SetProp1Scenario(FPaySetup.InitialCalc == pp1Proposed1 ? pitProposed1 : pitMaximum);
    // A fresh load shows the client whichever person was shown before.
    FActivePerson = csSpouse;
    SelectPerson(csClient);
    FframePayData->LoadClient();
    UpdateDataValidation();
    UpdateSpouseButtons();
    UpdateActionStates(true);
    if (FframePayData->cbEmployer->isEnabled())
        FframePayData->cbEmployer->setFocus();
    FDataChanged = false;
    if (Trace::TraceLoggingOn())
        TraceLogger().Send(QStringLiteral("LoadClient"), QStringLiteral("%1 ms").arg(elapsed.elapsed()));
    return true;
}

void TfrmPayCalc::BeforeSave()
{
    TCalculateForm::BeforeSave();
    if (Ffrm1040Analysis)
        Ffrm1040Analysis->InputFrame()->AssignFromEditors();
    if (FfrmProjections)
        FfrmProjections->SaveClient();
    FframePayData->SaveClient();
    FdmPayCalcs->SaveClient();
    FDataChanged = false;
}

bool TfrmPayCalc::SaveClient()
{
    BeforeSave();
    return true;
}

void TfrmPayCalc::CancelDataChanges()
{
    FDataChanged = false;
}

TClientSpouse TfrmPayCalc::ActivePerson() const
{
    if (ShowingProjections())
        return FfrmProjections->ActivePerson();
    if (Showing1040())
        return Ffrm1040Analysis->ActivePerson();
    return FActivePerson;
}

QString TfrmPayCalc::GetDefaultSetup() const
{
    return ShowingProjections() ? TfrmSetupPayProj::ClassCalculatorName() : QStringLiteral("Paycheck:Calculator");
}

TPaycheckIllustrationType TfrmPayCalc::ActiveIllustration() const
{
    if (Showing1040())
        return Ffrm1040Analysis->ActiveScenario();
    if (ShowingProjections())
        return FfrmProjections->ActiveScenario();
    return FframePayCalcs->ActiveScenario();
}

TPaycheckIllustrationType TfrmPayCalc::SecondIllustration() const
{
    return Showing1040() || ShowingProjections() ? pitCurrent : FframePayCalcs->Prop1Scenario();
}

TPaycheckIllustrationType TfrmPayCalc::ThirdIllustration() const
{
    return Showing1040() || ShowingProjections() ? pitCurrent : FframePayCalcs->Prop2Scenario();
}

int TfrmPayCalc::GetActiveEmployerFileID() const
{
    return FframePayData->EmployerID();
}

void TfrmPayCalc::SelectPerson(TClientSpouse aCS)
{
    const TWaitCursor cursor;
    (aCS == csSpouse ? btnSpouseActive : btnClientActive)->setChecked(true);
    const bool changed = aCS != FActivePerson;
    FActivePerson = aCS;
    FframePayData->SetActivePerson(aCS);
    if (changed)
        FframePayData->LoadClient();
    UpdateDataValidation();
    if (CalcsShown())
        FframePayCalcs->SetActivePerson(aCS);
    UpdateDataPanelWidth();
    if (ShowingProjections() && changed) {
        FfrmProjections->SaveClient();
        FfrmProjections->SetActivePerson(aCS);
        FfrmProjections->SetActiveScenario(FframePayCalcs->ActiveScenario());
        FfrmProjections->ActivateClient();
    }
    UpdateActionStates(true);
}

QString TfrmPayCalc::StateCustomPromptSection() const
{
    const TPaycheck& p = FdmPayCalcs->Paycheck(FActivePerson, pitCurrent);
    return TdmPayCalc::GetStateCustomPromptSectionName(FActivePerson, {}, p.UsedStateTaxTableID());
}

void TfrmPayCalc::LoadStateCustomPrompts()
{
    FframePayData->StateCustomPrompts()->LoadData(FdmPayCalcs->GetStateCustomPromptData(FActivePerson),
                                                  StateCustomPromptSection());
}

void TfrmPayCalc::SaveStateCustomPrompts()
{
    FframePayData->StateCustomPrompts()->SaveData(FdmPayCalcs->GetStateCustomPromptData(FActivePerson),
                                                  StateCustomPromptSection());
}

void TfrmPayCalc::UpdateSpouseButtons()
{
    const bool spouse = FdmPayCalcs->HasSpousePaycheck();
    btnClientActive->setVisible(spouse);
    btnSpouseActive->setVisible(spouse);
    btnAddSpouse->setVisible(!spouse);
}

void TfrmPayCalc::AddSpousePaycheck()
{
    FdmPayCalcs->SetHasSpousePaycheck(true);
    FDataChanged = true;
    UpdateSpouseButtons();
    SelectPerson(csSpouse);
    UpdateActionStates(true);
}

void TfrmPayCalc::DeleteSpousePaycheck()
{
    if (!AskConfirmation ||
        AskConfirmation(QStringLiteral("The spouse's paycheck data will be lost.  Do you wish to continue?")) !=
            QMessageBox::Yes)
        return;
    const TClientSpouse was = FActivePerson;
    FdmPayCalcs->SetHasSpousePaycheck(false);
    // The spouse's rows go when the client is saved.
    FDataChanged = true;
    UpdateSpouseButtons();
    if (was == csSpouse)
        SelectPerson(csClient);
}

bool TfrmPayCalc::CalcsShown() const
{
    return FRight->currentWidget() != lctrlErrors;
}

QStringList TfrmPayCalc::ErrorMessages() const
{
    QStringList lines;
    for (QLabel* l : lctrlErrors->findChildren<QLabel*>(QStringLiteral("lblErrorMsg")))
        lines << l->text();
    return lines;
}

void TfrmPayCalc::UpdateDataValidation()
{
    const bool validEmployer = FframePayData->HasValidEmployer();
    btnConfig->setEnabled(validEmployer);
    QStringList problems;
    const bool valid = FframePayData->DataValid(&problems);
    const bool errorsWereShown = !CalcsShown();
    FRight->setCurrentIndex(valid ? 0 : 1);
    if (!valid) {
        while (QLayoutItem* item = lgErrorMsgs->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < problems.size(); ++i) {
            auto* l = new QLabel(QStringLiteral("%1) %2").arg(i + 1).arg(problems[i]), lgErrorMsgs->parentWidget());
            l->setObjectName(QStringLiteral("lblErrorMsg"));
            lgErrorMsgs->addWidget(l);
        }
    } else if (errorsWereShown) {
        FframePayCalcs->SetActivePerson(FActivePerson);
        FframePayCalcs->UpdateVisiblePrompts();
    }
    if (FActivePerson == csClient)
        for (QToolButton* b : {btnClientActive, btnSpouseActive, btnAddSpouse})
            b->setEnabled(validEmployer);
}

void TfrmPayCalc::UpdateActionStates(bool aEnable)
{
    actPaychecks->setEnabled(aEnable);
    const TPaycheck& p = ActivePaycheck();
    const bool ok = aEnable && p.Employer() && FframePayData->HasValidEmployer() && p.Income() > Currency(0);
    FToolsAllowed = ok;
    act1040Analysis->setEnabled(ok);
    actProjection->setEnabled(ok);
    const bool charts = ok && !ShowingProjections();
    actViewCharts->setEnabled(charts);
    UpdateCharts();
    actContribSolver->setEnabled(charts && (Showing1040() ? Ffrm1040Analysis->AllowContribSolver()
                                                          : CalcsShown() && FframePayCalcs->AllowContribSolver()));
    const bool fed = ok && Showing1040();
    atFed1040Input->setEnabled(fed);
    atFed1040Calcs->setEnabled(fed);
    atFed1040Input->setChecked(fed && Ffrm1040Analysis->ShowingInput());
    atFed1040Calcs->setChecked(fed && Ffrm1040Analysis->ShowingCalcs());
    // Every paycheck tool needs the employer's tables.
    actNetTaxableSolver->setEnabled(aEnable && FframePayData->HasValidEmployer());
    actConvertW4->setEnabled(ok && FframePayData->DataValid(nullptr) && p.FedUsePre2020W4() && !ShowingProjections());
}

TfrmPaycheckCharts& TfrmPayCalc::Charts()
{
    if (!FfrmCharts) {
        FfrmCharts = std::make_unique<TfrmPaycheckCharts>(this, FdmPayCalcs->Paychecks());
        FfrmCharts->OnHide = [this] { actViewCharts->setChecked(false); };
    }
    return *FfrmCharts;
}

void TfrmPayCalc::UpdateCharts(bool aPrinting)
{
    if (!FfrmCharts)
        return;
    // The charts read employer fields: without a calculated paycheck they go.
    if (!FToolsAllowed) {
        FfrmCharts->hide();
        return;
    }
    if (!aPrinting && FfrmCharts->isHidden())
        return;
    FfrmCharts->SetClientSpouse(ActivePerson());
    // The 1040 view compares the current paycheck with its one proposal.
    if (Showing1040()) {
        FfrmCharts->SetChartCount(2);
        FfrmCharts->SetChart2Illustration(Ffrm1040Analysis->ActiveScenario());
    } else {
        FfrmCharts->SetChartCount(FframePayCalcs->VisiblePaycheckCount());
        FfrmCharts->SetChart2Illustration(FframePayCalcs->Prop1Scenario());
        FfrmCharts->SetChart3Illustration(FframePayCalcs->Prop2Scenario());
    }
    FfrmCharts->SetActiveIllustration(ActiveIllustration());
    FfrmCharts->UpdateDisplay(aPrinting);
}

void TfrmPayCalc::ViewCharts()
{
    ShowCharts(true);
}

void TfrmPayCalc::ShowCharts(bool aShow)
{
    if (!aShow) {
        if (FfrmCharts)
            FfrmCharts->hide();
        actViewCharts->setChecked(false);
        return;
    }
    if (!FToolsAllowed) {
        actViewCharts->setChecked(false);
        return;
    }
    Charts().show();
    actViewCharts->setChecked(true);
    UpdateCharts();
}

void TfrmPayCalc::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    if (!FToolsAllowed)
        return;
    if (ShowingProjections()) {
        FfrmProjections->GetGraphics(aGraphics);
        return;
    }
    TfrmPaycheckCharts& charts = Charts();
    UpdateCharts(true);
    charts.GetGraphics(aGraphics);
}

void TfrmPayCalc::NetTaxableSolver()
{
    // Every paycheck tool needs the employer's tables.
    if (!FframePayData->HasValidEmployer() || !ActivePaycheck().Employer())
        return;
    TfrmPaycheckNetTaxableSolver dialog(this);
    dialog.Paycheck().Assign(ActivePaycheck());
    dialog.Paycheck().SetEmployer(ActivePaycheck().Employer());
    dialog.Init();
    if (RunNetTaxableDialog)
        RunNetTaxableDialog(dialog);
    else
        ShowModalWithBackground(dialog);
}

void TfrmPayCalc::ConvertToNewW4()
{
    if (!actConvertW4->isEnabled())
        return;
    TfrmPayFedW4Convert dialog(this);
    const bool ok = RunW4ConvertDialog ? RunW4ConvertDialog(dialog) : ShowModalWithBackground(dialog) == QDialog::Accepted;
    if (!ok)
        return;
    const bool multipleJobs = dialog.FedW4MultiJobs();
    QStringList kept;
    // Every paycheck keeps its withholding, the 1040 view's too, shown or not.
    for (int t = pitCurrent; t <= pitPartialYear; ++t) {
        const auto type = static_cast<TPaycheckIllustrationType>(t);
        TPaycheck& p = FdmPayCalcs->Paycheck(FActivePerson, type);
        if (!p.FedUsePre2020W4())
            continue;
        const Currency withheld = p.FedTaxCalc();
        const bool multi = p.FedMultipleJobs();
        const Currency addDeduct = p.FedAddDeduct(), addTx = p.FedAddTx();
        p.CalcFedWithholding(withheld, multipleJobs, pfwcTHP);
        if (p.FedUsePre2020W4()) {
            // Nothing to adjust (no pay): the form alone changes.
            p.SetFedUsePre2020W4(false);
            p.SetFedMultipleJobs(multipleJobs);
            p.SetFedAddDeduct(Currency());
            p.SetFedAddTx(Currency());
        }
        if ((p.FedTaxCalc() - withheld).Abs() > Currency(0.01)) {
            p.SetFedUsePre2020W4(true);
            p.SetFedMultipleJobs(multi);
            p.SetFedAddDeduct(addDeduct);
            p.SetFedAddTx(addTx);
            kept << QString(PaycheckIllustrationTypeText[type]);
        }
    }
    FframePayData->LoadClient();
    FframePayData->UpdateFederalTaxPrompts();
    FederalConfigChanged();
    RefreshEditors();
    FDataChanged = true;
    if (!kept.isEmpty()) {
        const QString text = QStringLiteral("The federal withholding of these paychecks cannot be kept on the 2020 "
                                            "W-4, so they stay on the pre-2020 W-4: %1.")
                                 .arg(kept.join(QStringLiteral(", ")));
        if (ShowNotice)
            ShowNotice(text);
        else
            QMessageBox::information(this, QStringLiteral("Paycehck W-4 Conversion"), text);
    }
}

void TfrmPayCalc::UpdateDataPanelWidth()
{
    const int width = FframePayData->RequiredWidth() + sbData->verticalScrollBar()->sizeHint().width() + 4;
    QList<int> sizes = splDataCalcs->sizes();
    if (sizes.size() == 2 && sizes[0] != width) {
        const int total = sizes[0] + sizes[1];
        splDataCalcs->setSizes({width, qMax(0, total - width)});
    }
    pnlData->setMinimumWidth(width);
}

void TfrmPayCalc::PaycheckDataChanged()
{
    FDataChanged = true;
    FdmPayCalcs->ResetCalcedPaychecks(FActivePerson);
    UpdateDataValidation();
    RefreshEditors();
    UpdateActionStates(true);
}

void TfrmPayCalc::RefreshEditors()
{
    if (Showing1040())
        Ffrm1040Analysis->AssignPaycheckToEditors();
    if (CalcsShown())
        FframePayCalcs->EmployerFileChanged();
}

void TfrmPayCalc::CalcsDataChanged()
{
    FDataChanged = true;
    UpdateActionStates(true);
}

void TfrmPayCalc::FederalConfigChanged()
{
    FframePayCalcs->UpdateVisiblePrompts();
    UpdateActionStates(true);
}

void TfrmPayCalc::UpdateRetireVisiblePrompts()
{
    FframePayData->UpdateRetireVisiblePrompts();
    FframePayCalcs->UpdateVisiblePrompts();
}

void TfrmPayCalc::AssignNewEmployerFile(TClientSpouse aCS, int aEmployerID)
{
    FdmPayCalcs->AssignNewEmployerFile(aCS, aEmployerID);
    FDataChanged = true;
    FframePayData->EmployerFileChanged(aEmployerID);
    UpdateDataValidation();
    if (CalcsShown())
        FframePayCalcs->EmployerFileChanged(aEmployerID);
    UpdateDataPanelWidth();
    UpdateActionStates(true);
}

void TfrmPayCalc::EmployerFileChanged(int aEmployerID)
{
    TCalculateForm::EmployerFileChanged(aEmployerID);
    FdmPayCalcs->EmployerFileChanged(aEmployerID);
    FframePayData->EmployerListChanged();
    if (aEmployerID == FframePayData->EmployerID() || aEmployerID < 0)
        EmployerRecordChanged();
}

void TfrmPayCalc::EmployerRecordChanged()
{
    if (ShowingProjections())
        FfrmProjections->EmployerFileChanged();
    else if (Showing1040())
        Ffrm1040Analysis->EmployerFileChanged();
    FframePayData->EmployerFileChanged();
    UpdateDataValidation();
    if (CalcsShown())
        FframePayCalcs->EmployerFileChanged();
    UpdateDataPanelWidth();
    UpdateActionStates(true);
}

void TfrmPayCalc::CustomPlansChanged()
{
    bool changed = false;
    FdmPayCalcs->CustomPlansChanged(changed);
    if (!changed)
        return;
    UpdateRetireVisiblePrompts();
    if (ShowingProjections())
        FfrmProjections->EmployerFileChanged();
    else if (Showing1040()) {
        // The 1040 results are recalculated only while they show.
        if (Ffrm1040Analysis->ShowingCalcs())
            Ffrm1040Analysis->EmployerFileChanged();
    } else
        FframePayCalcs->UpdateCalcs();
}

void TfrmPayCalc::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (FfrmProjections)
        FfrmProjections->SetupDataChanged(aDataChanged);
    if (!aDataChanged.Contains(scdPaycheck) && !aDataChanged.Contains(scdIndexContribLimit))
        return;
    FdmPayCalcs->ConfigRetireCalcs();
    FdmPayCalcs->InvalidatePaychecks();
    FframePayData->UpdateControls();
    FframePayCalcs->UpdateCalcs();
    if (aDataChanged.Contains(scdIndexContribLimit) && ShowingProjections())
        FfrmProjections->UpdateCalcs();
}

void TfrmPayCalc::GetCapture(TCaptureList& aList)
{
    // The capture is named after the view it shows.
    const QString view = Showing1040()          ? QStringLiteral("Paycheck 1040 Analysis")
                         : ShowingProjections() ? QStringLiteral("Paycheck Projection")
                                                : QStringLiteral("Paycheck");
    aList.append({this, view});
}

Tfrm1040Analysis& TfrmPayCalc::Analysis1040()
{
    if (!Ffrm1040Analysis) {
        PayTrace("Creating 1040 Analysis Form");
        Ffrm1040Analysis = new Tfrm1040Analysis(Body());
        static_cast<QBoxLayout*>(Body()->layout())->addWidget(Ffrm1040Analysis, 1);
        Ffrm1040Analysis->hide();
        Ffrm1040Analysis->SetdmPayCalcs(FdmPayCalcs.get());
        Ffrm1040Analysis->OnDataChanged = [this] {
            FDataChanged = true;
            UpdateCharts();
        };
        Ffrm1040Analysis->OnStateChanged = [this] { UpdateActionStates(true); };
        PayTrace("1040 Analysis Form Created");
    }
    return *Ffrm1040Analysis;
}

bool TfrmPayCalc::Showing1040() const { return Ffrm1040Analysis && !Ffrm1040Analysis->isHidden(); }

void TfrmPayCalc::Show1040Analysis()
{
    Tfrm1040Analysis& a = Analysis1040();
    PayTrace("Showing 1040 Analysis Form");
    if (!Showing1040()) {
        FframePayData->SaveClient();
        a.ShowInput();
        a.show();
        a.SetActiveScenario(FframePayCalcs->ActiveScenario());
        a.RefreshDisplay();
        PayTrace("1040 Analysis Form Visible");
        HidePaycheckControls();
        HideProjections();
    }
    act1040Analysis->setChecked(true);
    actPaychecks->setChecked(false);
    actProjection->setChecked(false);
    FLastShowingPaycheckEditor = lspe1040;
    UpdateActionStates(true);
}

void TfrmPayCalc::ShowPaycheckEditors()
{
    const bool hidden = Hide1040Analysis() || HideProjections();
    if (hidden || splDataCalcs->isHidden()) {
        PayTrace("Showing Paycheck Controls");
        atConfig->setEnabled(true);
        splDataCalcs->show();
        PayTrace("Paycheck Controls Visible");
        RefreshEditors();
    }
    act1040Analysis->setChecked(false);
    actProjection->setChecked(false);
    actPaychecks->setChecked(true);
    FLastShowingPaycheckEditor = lspeMain;
    UpdateActionStates(true);
}

TfrmPaycheckProjections& TfrmPayCalc::Projections()
{
    if (!FfrmProjections) {
        PayTrace("Creating Projections Form");
        FfrmProjections = new TfrmPaycheckProjections(Body());
        static_cast<QBoxLayout*>(Body()->layout())->addWidget(FfrmProjections, 1);
        FfrmProjections->hide();
        FfrmProjections->SetdmPayCalcs(FdmPayCalcs.get());
        FfrmProjections->OnDataChanged = [this](QObject*) { FDataChanged = true; };
        FfrmProjections->OnEditSetup = [this](QObject*, const QString& aSetupName, const QString& aInitDetails) {
            DoEditSetup(aSetupName, aInitDetails);
        };
        FfrmProjections->SetActivePerson(FActivePerson);
        FfrmProjections->SetActiveScenario(FframePayCalcs->ActiveScenario());
        FfrmProjections->SetAllow1040Scenarios(true);
        PayTrace("Projections Created");
    }
    return *FfrmProjections;
}

bool TfrmPayCalc::ShowingProjections() const { return FfrmProjections && !FfrmProjections->isHidden(); }

void TfrmPayCalc::ShowProjections()
{
    if (!FToolsAllowed) {
        actProjection->setChecked(ShowingProjections());
        return;
    }
    FframePayData->SaveClient();
    const bool made = FfrmProjections != nullptr;
    // The projections take the person and scenario of the view they come from.
    const TClientSpouse person = ActivePerson();
    const TPaycheckIllustrationType scenario = ActiveIllustration();
    TfrmPaycheckProjections& p = Projections();
    p.SetActivePerson(person);
    p.SetActiveScenario(scenario);
    // The 1040 paychecks are loaded with the client, so they are offered
    // whichever view the projections were opened from.
    p.SetAllow1040Scenarios(true);
    PayTrace("Showing Projections Form");
    if (!ShowingProjections()) {
        p.show();
        HidePaycheckControls();
        Hide1040Analysis();
    }
    if (made)
        p.ActivateClient();
    actProjection->setChecked(true);
    act1040Analysis->setChecked(false);
    actPaychecks->setChecked(false);
    UpdateActionStates(true);
}

bool TfrmPayCalc::HideProjections()
{
    if (!ShowingProjections())
        return false;
    PayTrace("Hiding Projections Form");
    FfrmProjections->SaveClient();
    FfrmProjections->hide();
    actProjection->setChecked(false);
    PayTrace("Projections Hidden");
    return true;
}

bool TfrmPayCalc::Hide1040Analysis()
{
    if (!Showing1040())
        return false;
    PayTrace("Hiding 1040 Analysis Form");
    Ffrm1040Analysis->hide();
    PayTrace("1040 Anaysis Hidden");
    return true;
}

void TfrmPayCalc::HidePaycheckControls()
{
    PayTrace("Hiding Paycheck Controls");
    // The configuration menu belongs to the paycheck data panel.
    atConfig->setEnabled(false);
    splDataCalcs->hide();
    PayTrace("Paycheck Controls Hidden");
}

// ---------------------------------------------------------------- printing

TReportClacMetodTypeSet TfrmPayCalc::GetReportCalcMethods(const QStringList&)
{
    if (ShowingProjections())
        return FfrmProjections->ReportCalcMethods();
    return TReportClacMetodTypeSet{rcmtTaxation};
}

void TfrmPayCalc::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Paycheck Reports"));
}

TZARQReportEnabled TfrmPayCalc::GetEnableReport(const QString& aReportType, const QString&, QString& aReportName,
                                                const QStringList& aProperties)
{
    TPayReportViews views;
    views.Showing1040 = Showing1040();
    views.ShowingProjections = ShowingProjections();
    // Offered with the registered page, whether or not its tab was shown yet.
    views.CostToWaitRegistered = PayProjCalcClasses().ByTitle(QStringLiteral("Cost of Waiting")) != nullptr;
    views.LastEditor1040 = FLastShowingPaycheckEditor == lspe1040;
    views.VisiblePaycheckCount = FframePayCalcs->VisiblePaycheckCount();
    const TZARQReportEnabled answer = PaycheckReportEnabled(aReportType, aProperties, views);
    if (answer == treTrue)
        aReportName = PaycheckReportName(aReportName, ActiveIllustration(), SecondIllustration(), ThirdIllustration());
    return answer;
}

void TPayPrintConfig::PrepareLayout(QFormLayout* aParentGroup, bool aInclude1040)
{
    if (!aParentGroup || !aInclude1040)
        return;
    auto* group = new QGroupBox(QStringLiteral("Federal 1040 Report"), aParentGroup->parentWidget());
    auto* v = new QVBoxLayout(group);
    const auto box = [this, group, v](const char* aCaption, bool aChecked) {
        auto* b = new QCheckBox(QString::fromLatin1(aCaption), group);
        b->setChecked(aChecked);
        v->addWidget(b, 0, Qt::AlignLeft);
        QObject::connect(b, &QCheckBox::clicked, group, [this] { CheckBoxClick(); });
        return b;
    };
    FchkPrint1040Data = box("Print 1040 Data", FSetup.Fed1040PrintData);
    FchkPrint1040Overview = box("Print 1040 Overview", FSetup.Fed1040PrintOverview);
    FchkPrint1040Brackets = box("Print 1040 Brackets", FSetup.Fed1040PrintBrackets);
    aParentGroup->addRow(group);
}

void TPayPrintConfig::CheckBoxClick()
{
    if (FchkPrint1040Data)
        FSetup.Fed1040PrintData = FchkPrint1040Data->isChecked();
    if (FchkPrint1040Overview)
        FSetup.Fed1040PrintOverview = FchkPrint1040Overview->isChecked();
    if (FchkPrint1040Brackets)
        FSetup.Fed1040PrintBrackets = FchkPrint1040Brackets->isChecked();
}

void TfrmPayCalc::ConfigPrintOptions(QFormLayout* aGroup)
{
    TCalculateForm::ConfigPrintOptions(aGroup);
    if (!aGroup || aGroup->rowCount() > 0)
        return;
    if (!FPrintCfg)
        FPrintCfg = std::make_unique<TPayPrintConfig>(FPaySetup);
    FPrintCfg->PrepareLayout(aGroup, Showing1040());
}

bool TfrmPayCalc::PreparePrint()
{
    FdmPayCalcs->StartPreparePrint();
    struct TEnd
    {
        TdmPayCalc& PayCalc;
        ~TEnd() { PayCalc.EndPreparePrint(); }
    } end{*FdmPayCalcs};
    if (!FdmPayPrint)
        FdmPayPrint = std::make_unique<TdmPayPrint>(*FdmPayCalcs, [](TClientSpouse aCS) {
            return dmMasterAssigned() ? dmMaster().GetPersonName(aCS) : QString();
        });
    FframePayData->SaveClient();
    FdmPayPrint->PreparePrint(ActivePerson(), ActiveIllustration(), SecondIllustration(), ThirdIllustration(),
                              FLastShowingPaycheckEditor == lspe1040, FPaySetup.TaxDisplayMethod);
    if (ShowingProjections())
        FfrmProjections->PreparePrint();
    return true;
}

void TfrmPayCalc::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                              const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    PreparePrint();
}

void TfrmPayCalc::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (FdmPayPrint)
        FdmPayPrint->AddPipelines(aPipelines, aHooks);
    if (FfrmProjections && FfrmProjections->ProjPrint())
        FfrmProjections->ProjPrint()->AddPipelines(aPipelines, aHooks);
}
