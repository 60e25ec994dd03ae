#include "gap/windows/GapAnalysis.h"

#include "gap/windows/GapAnalysisPrinting.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "gap/windows/MasterPersons.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/RetireGlidePathMgr.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/FedSetup.h"
#include "gap/windows/DBPlanReport.h"
#include "gap/windows/FederalCalcs.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/trace/TraceLogger.h"
#include "reports/ReportCatalogue.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The federal schedule of the analysis is chosen on the pension row: a
// built-in table (FedTaxModel_ID) or one of the adviser's own
// (FedTaxCustomTable_ID), as FedTaxMethod_ID says.
void LoadFederalTaxModel(const TFBDataSet& aPension, TRetireIncomeDollarModel& aDollar)
{
    auto column = [&](const char* aName) {
        const TFBField& f = aPension.FieldByName(QLatin1String(aName));
        return f.IsNull() ? 0 : f.AsInteger();
    };
    const bool custom = column("FedTaxMethod_ID") == int(ftmCustomModel);
    aDollar.SetFedTaxMethod(custom ? ftmCustomModel : ftmInternalModel);
    aDollar.SetFedTaxModelID(column(custom ? "FedTaxCustomTable_ID" : "FedTaxModel_ID"));
}

// Writes only what differs, so that an untouched analysis leaves the row as it was.
void SaveFederalTaxModel(TFBDataSet& aPension, const TRetireIncomeDollarModel& aDollar)
{
    auto put = [&](const char* aName, int aValue) {
        TFBField& f = aPension.FieldByName(QLatin1String(aName));
        if ((f.IsNull() ? 0 : f.AsInteger()) == aValue)
            return;
        if (aPension.State() != TDataSetState::dsEdit && aPension.State() != TDataSetState::dsInsert)
            aPension.Edit();
        f.SetAsInteger(aValue);
    };
    const bool custom = aDollar.FedTaxMethod() == ftmCustomModel;
    put("FedTaxMethod_ID", custom ? int(ftmCustomModel) : int(ftmInternalModel));
    put(custom ? "FedTaxCustomTable_ID" : "FedTaxModel_ID", aDollar.FedTaxModelID());
}

struct TFlagGuard
{
    bool& Flag;
    explicit TFlagGuard(bool& aFlag) : Flag(aFlag) { Flag = true; }
    ~TFlagGuard() { Flag = false; }
};

} // namespace

const TCalculateFormClassInfo* TfrmGapAnalysis::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo i;
        i.ClassName = QStringLiteral("TfrmGapAnalysis");
        i.Name = QStringLiteral("Gap Analysis");
        i.ShortName = QStringLiteral("Gap Analysis");
        i.KeyTip = QStringLiteral("G");
        i.Description = QStringLiteral("Calculates needs analysis for client and spouse.  Includes public and "
                                       "federal pension plans, and other accounts.");
        i.ResourceName = QStringLiteral("GAPANALYSIS");
        i.CalculatorOrder = 100;
        i.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_G);
        i.GroupID = 101;
        i.CalcType = tctGapAnalysis;
        i.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmGapAnalysis(aOwner); };
        return i;
    }();
    return &info;
}

TfrmGapAnalysis::TfrmGapAnalysis(QWidget* aOwner)
    : TCalculateForm(ClassInfo(), aOwner), FPensionConfig(Config().Get<TPensionConfig>()),
      FCalcPages(std::make_unique<TframeBaseAdvPensions>())
{
    setObjectName(QStringLiteral("frmGapAnalysis"));
    setWhatsThis(QString::number(47800));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    FpgCtrl = new QTabWidget(Body());
    FpgCtrl->setObjectName(QStringLiteral("pgCtrl"));
    FpgCtrl->setWhatsThis(QString::number(48000));
    layout->addWidget(FpgCtrl);
    SetPrintAvailable(false);
    FLoadingPages = false;
    FPrinting = std::make_unique<TGapAnalysisPrinting>(*this);
}

TfrmGapAnalysis::~TfrmGapAnalysis()
{
    // Pages keep their view settings; they go before the analysis they show.
    FCalcPages->SaveSettings();
    disconnect(FpgCtrl, nullptr, this, nullptr);
    for (TframeBaseAdvPension* page : FCalcPages->List())
        delete page;
    FCalcPages->Clear();
}

void TfrmGapAnalysis::AfterCreate()
{
    TCalculateForm::AfterCreate();
    if (!FLoadingPages && !FPagesCreated) {
        CreateTabPages();
        LoadGlidePaths();
        LoadClient();
    }
}

void TfrmGapAnalysis::CreateTabPages()
{
    if (FPagesCreated)
        return;
    TraceLogger().EnterMethod(QStringLiteral("CreateTabPages"));
    FLoadingPages = true;
    FRetireCalcs = std::make_unique<TRetireCalcs>(true);
    FRetireCalcs->RetireValues().DistMgr().AssignDefaultsDist(FPensionConfig.ActDist());
    FRetireCalcs->Settings().TSPUseDetailMode = FPensionConfig.TSPShowDetails;
    FdmFedPensionData = std::make_unique<TdmFedPenAnalysisData>(DBAccess(), true, *FRetireCalcs,
                                                                 &Config().Get<TDefaultSetup>());
    const TframeBaseAdvPensionClasses& classes = GetFederalFrameClasses();
    for (int i = 0; i < classes.Count(); ++i) {
        TframeBaseAdvPensionClass c = classes.Items(i);
        TframeBaseAdvPension* page = c->Create(FpgCtrl, *FRetireCalcs, FdmFedPensionData.get());
        page->setObjectName(QStringLiteral("tsGapAnalysis%1").arg(i));
        page->setProperty("PageClass", c->ClassName);
        FpgCtrl->addTab(page, c->GetCaption());
        page->OnDataChanged = [this](TframeBaseAdvPension* aSender, bool aChanged) { PageDataChanged(aSender, aChanged); };
        page->OnLoadPensionPlan = [this](TframeBaseAdvPension* aSender) { PageLoadPensionPlan(aSender); };
        page->OnUpdateErrorMsgs = [this](TframeBaseAdvPension* aSender) { PageUpdateErrorMsgs(aSender); };
        page->OnGetIsActivePage = [this](TframeBaseAdvPension* aSender) { return aSender == FActivePage; };
        page->OnCheckDataLoading = [this](TframeBaseAdvPension* aSender) { return PagesCheckDataLoading(aSender); };
        page->OnUpdateCurrScenario = [this](TframeBaseAdvPension*) {
            for (TframeBaseAdvPension* p : FCalcPages->List())
                p->UpdateCurrScenario();
        };
        page->OnSpecialExpenseIDChanged = [this](TframeBaseAdvPension*, int aOldID, int aNewID) {
            for (TframeBaseAdvPension* p : FCalcPages->List())
                p->SpecialExpenseIDChanged(aOldID, aNewID);
        };
        page->OnSavingsActIDChanged = [this](TframeBaseAdvPension*, int aOldID, int aNewID) {
            for (TframeBaseAdvPension* p : FCalcPages->List())
                p->SavingsActIDChanged(aOldID, aNewID);
        };
        page->OnNotifySetupChanged = [this](QObject*, TSetupChangedDataSet aData) { NotifySetupChanged(aData); };
        page->OnEditSetup = [this](QObject* aSender, const QString& aName, const QString& aDetails) {
            EditSetupHandler(aSender, aName, aDetails);
        };
        page->OnEditAnnuityProduct = [this](QObject* aSender, int aID) { EditAnnuityProductHandler(aSender, aID); };
        page->OnEditCustomRetirePlan = [this](QObject* aSender, int aID) { EditCustomRetirePlanHandler(aSender, aID); };
        page->OnEditEmployerFile = [this](QObject* aSender, int aID) { EditEmployerHandler(aSender, aID); };
        page->OnViewChange = [this](QObject* aSender) { DoViewChange(aSender); };
        if (auto* setup = dynamic_cast<TframeFedSetup*>(page))
            FfrmSetup = setup;
        FCalcPages->Add(page);
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("actTab%1").arg(i));
        action->setShortcut(c->Shortcut(i));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, i] {
            if (FpgCtrl->isTabEnabled(i) && FpgCtrl->isTabVisible(i))
                SetActiveTab(i);
        });
        addAction(action);
        FTabActions.push_back(action);
    }
    connect(FpgCtrl, &QTabWidget::currentChanged, this, [this](int aIndex) { PageChanged(aIndex); });
    FPagesCreated = true;
    FLoadingPages = false;
    if (FpgCtrl->count() > 0)
        ActivateCurrentPage();
}

void TfrmGapAnalysis::LoadGlidePaths()
{
    if (!FRetireCalcs)
        return;
    try {
        FRetireCalcs->GlidePaths().Assign(GlidePathMgr());
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("LoadGlidePaths"), QString::fromUtf8(e.what()));
    }
}

bool TfrmGapAnalysis::LoadClient()
{
    TraceLogger().EnterMethod(QStringLiteral("LoadClient"));
    if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
        return false;
    if (!FPagesCreated) {
        CreateTabPages();
        LoadGlidePaths();
    }
    {
        TFlagGuard loading(FLoading);
        // Rows the pages fill in while loading are no change of the adviser's.
        const TdmFedPenData::TDefaultRows defaults(FdmFedPensionData.get());
        for (TframeBaseAdvPension* p : FCalcPages->List())
            p->BeginLoad();
        struct TEndLoad
        {
            TframeBaseAdvPensions& Pages;
            ~TEndLoad()
            {
                for (TframeBaseAdvPension* p : Pages.List())
                    p->EndLoad();
            }
        } endLoad{*FCalcPages};
        const int clientID = dmMaster().ClientID();
        LoadFedPenClient(DBAccess(), *FdmFedPensionData, clientID, MasterFedPenPerson(csClient),
                         MasterFedPenPerson(csSpouse));
        for (TframeBaseAdvPension* p : FCalcPages->List()) {
            p->LoadData();
            p->AssignCalcValues();
        }
        LoadFederalTaxModel(FdmFedPensionData->Pension(), FRetireCalcs->RetireValues().IncomeModels().DollarModel());
        AssignMarketHitSettings();
        AssignRetireDistSettings();
    }
    FRetireCalcs->Settings().LoadSettings(FdmFedPensionData->Settings());
    {
        const QSignalBlocker block(FpgCtrl);
        FpgCtrl->setCurrentIndex(0);
    }
    UpdatePageControlPages();
    ActivateCurrentPage();
    ClearDataChangeFlag();
    return true;
}

bool TfrmGapAnalysis::SaveClient()
{
    // An untouched window writes nothing: every row stays as it was.
    if (!FPagesCreated || !FdmFedPensionData || !GetDataChanged())
        return true;
    BeforeSave();
    if (FActivePage)
        FActivePage->AssignCalcValues();
    for (TframeBaseAdvPension* p : FCalcPages->List())
        p->SaveData();
    FRetireCalcs->Settings().SaveSettings(FdmFedPensionData->Settings());
    SaveFederalTaxModel(FdmFedPensionData->Pension(), FRetireCalcs->RetireValues().IncomeModels().DollarModel());
    FdmFedPensionData->SaveClient();
    // The person rows the pages edited are the client data module's to store.
    if (dmMasterAssigned())
        dmMaster().PostClientSpouseDS();
    ClearDataChangeFlag();
    AfterSave();
    // A record stored for the first time took its row's id: the result pages
    // show the analysis as saved, not as it was before the save.
    RefreshResults();
    return true;
}

void TfrmGapAnalysis::RefreshResults()
{
    // A page held back by an error before it draws nothing until it can be reached.
    for (int i = 0; i < FCalcPages->Count() && i < FpgCtrl->count(); ++i)
        if (auto* calcs = dynamic_cast<TframeFederalCalcs*>(FCalcPages->Items(i)))
            calcs->RefreshResults(FpgCtrl->isTabVisible(i) && FpgCtrl->isTabEnabled(i));
}

void TfrmGapAnalysis::BeforeSave()
{
    TCalculateForm::BeforeSave();
    if (FActivePage && FActivePage->PageClass()->IsCalcPage)
        FActivePage->BeforeSave();
}

void TfrmGapAnalysis::AfterSave()
{
    TCalculateForm::AfterSave();
    if (FActivePage && FActivePage->PageClass()->IsCalcPage)
        FActivePage->AfterSave();
}

void TfrmGapAnalysis::CancelDataChanges()
{
    if (FdmFedPensionData)
        FdmFedPensionData->CancelChanges();
    if (dmMasterAssigned())
        for (TClientSpouse cs : {csClient, csSpouse}) {
            TFBDataSet& ds = dmMaster().GetCSDataset(cs);
            if (ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert)
                ds.Cancel();
        }
    ClearDataChangeFlag();
}

void TfrmGapAnalysis::ClearDataChangeFlag()
{
    TCalculateForm::ClearDataChangeFlag();
    for (TframeBaseAdvPension* p : FCalcPages->List())
        p->ClearDataChangedFlag();
}

bool TfrmGapAnalysis::GetDataChanged() const
{
    return FCalcPages->DataChanged() || (FdmFedPensionData && FdmFedPensionData->DataChanged());
}

int TfrmGapAnalysis::PensionPlanID() const
{
    if (FActivePage && FActivePage->GetHasPensionPlan())
        return FActivePage->GetPensionPlanID();
    for (TframeBaseAdvPension* p : FCalcPages->List())
        if (p->GetHasPensionPlan())
            return p->GetPensionPlanID();
    return -1;
}

TframeBaseAdvPension* TfrmGapAnalysis::PageOf(const QString& aClassName) const
{
    for (TframeBaseAdvPension* p : FCalcPages->List())
        if (p->PageClass()->ClassName == aClassName)
            return p;
    return nullptr;
}

QAction* TfrmGapAnalysis::TabAction(int aIndex) const
{
    return aIndex >= 0 && aIndex < int(FTabActions.size()) ? FTabActions[std::size_t(aIndex)] : nullptr;
}

void TfrmGapAnalysis::UpdatePageControlPages()
{
    if (!FPagesCreated)
        return;
    TraceLogger().EnterMethod(QStringLiteral("UpdatePageControlPages"));
    bool allOkay = true;
    const int last = FCalcPages->Count() - 1;
    for (int i = 0; i <= last; ++i) {
        TframeBaseAdvPension* page = FCalcPages->Items(i);
        TframeBaseAdvPensionClass c = page->PageClass();
        bool visible = c->Visible(*FRetireCalcs);
        bool enabled = false;
        if (visible) {
            enabled = allOkay && c->Available(*FRetireCalcs);
            if (!enabled && FPensionConfig.GapAnalysisHideDisabledPages)
                visible = false;
        }
        FpgCtrl->setTabText(i, c->GetCaption());
        FpgCtrl->setTabVisible(i, visible);
        FpgCtrl->setTabEnabled(i, visible && enabled);
        if (visible && enabled && i != last) {
            page->AssignCalcValues();
            page->UpdateControls();
            allOkay = page->DataOkay();
        }
    }
    UpdatePrintAvailable();
}

void TfrmGapAnalysis::ActivateCurrentPage()
{
    const int index = FpgCtrl->currentIndex();
    if (index < 0 || index >= FCalcPages->Count())
        return;
    FActivePage = FCalcPages->Items(index);
    FActivePage->Activate();
    for (int i = 0; i < index; ++i)
        FCalcPages->Items(i)->AssignCalcValues();
    FActivePage->AssignCalcValues();
    FActivePage->UpdateControls();
    if (FbtnCalcsExpand)
        FbtnCalcsExpand->setVisible(FActivePage->PageClass()->IsCalcPage);
    UpdatePrintAvailable();
}

void TfrmGapAnalysis::UpdatePrintAvailable()
{
    bool available = false;
    for (int i = 0; i < FCalcPages->Count() && i < FpgCtrl->count(); ++i)
        available = available || (FCalcPages->Items(i)->AllowPrinting() && FpgCtrl->isTabVisible(i) && FpgCtrl->isTabEnabled(i));
    if (available != PrintAvailable()) {
        SetPrintAvailable(available);
        DoPrintStatusChanged();
    }
}

void TfrmGapAnalysis::SetActiveTab(int aIndex) { FpgCtrl->setCurrentIndex(aIndex); }

void TfrmGapAnalysis::PageChanged(int aIndex)
{
    if (!FPagesCreated)
        return;
    TframeBaseAdvPension* previous = FActivePage;
    if (previous && previous != FCalcPages->Items(aIndex)) {
        if (aIndex > FCalcPages->IndexOf(previous))
            previous->AssignCalcValues();
        previous->BeforeLeavePage();
        previous->Deactivate();
    }
    UpdatePageControlPages();
    ActivateCurrentPage();
    DoViewChange(this);
}

void TfrmGapAnalysis::PageDataChanged(TframeBaseAdvPension* aSender, bool aDataChanged)
{
    if (!aDataChanged || FLoading)
        return;
    UpdatePageControlPages();
    // Records added or moved on an input page (an account list, a stored
    // account's new id) reach the result pages at once.
    if (!aSender || !aSender->PageClass()->IsCalcPage)
        RefreshResults();
}

void TfrmGapAnalysis::PageUpdateErrorMsgs(TframeBaseAdvPension* aSender)
{
    if (aSender != FActivePage || FLoading)
        return;
    // The state before the new validation; the tabs are evaluated again once
    // it has finished, and only when the page's validity changed.
    const bool before = aSender->DataOkay();
    QTimer::singleShot(0, this, [this, page = QPointer<TframeBaseAdvPension>(aSender), before] {
        if (page && page == FActivePage && page->DataOkay() != before)
            UpdatePageControlPages();
    });
}

void TfrmGapAnalysis::PageLoadPensionPlan(TframeBaseAdvPension* aSender)
{
    Q_UNUSED(aSender);
    if (FLoading)
        return;
    QTimer::singleShot(0, this, [this] {
        for (TframeBaseAdvPension* p : FCalcPages->List())
            p->RetirePlanChanged();
    });
}

bool TfrmGapAnalysis::PagesCheckDataLoading(TframeBaseAdvPension* aSender)
{
    if (FLoading)
        return true;
    if (FfrmSetup && aSender != FfrmSetup) {
        auto handler = std::move(FfrmSetup->OnCheckDataLoading);
        FfrmSetup->OnCheckDataLoading = nullptr;
        const bool loading = FfrmSetup->Loading();
        FfrmSetup->OnCheckDataLoading = std::move(handler);
        return loading;
    }
    return false;
}

void TfrmGapAnalysis::AssignMarketHitSettings()
{
    TRetireCalcSettings& s = FRetireCalcs->Settings();
    s.SetMarketHitAllowed(FPensionConfig.MarketHitAllowed);
    s.SetMarketHitAffectsSideFundDist(FPensionConfig.MarketHitAffectsSideFundInDist);
    s.SetMarketHitAffectsTSPAccum(FPensionConfig.MarketHitAffectsTSPInAccum);
}

void TfrmGapAnalysis::AssignRetireDistSettings()
{
    TRetireCalcSettings& s = FRetireCalcs->Settings();
    s.TSPAnnuityOtherBeneIgnoreCashFlow = FPensionConfig.TSPAnnuityOtherBeneIgnoreCashFlow;
    s.SetRMDsFrom401kRoth(FPensionConfig.RMDsFrom401kRoth);
    s.SetRMDsFromTSPRoth(FPensionConfig.RMDsFromTSPRoth);
}

void TfrmGapAnalysis::AssignDefaultDistPriorities()
{
    FRetireCalcs->RetireValues().DistMgr().AssignDefaultsDist(FPensionConfig.ActDist());
}

void TfrmGapAnalysis::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    TCalculateForm::SetupDataChanged(aDataChanged);
    if (!FPagesCreated)
        return;
    // Every account that follows an edited path grows by its new rates.
    if (aDataChanged.Contains(scdGlidePath)) {
        LoadGlidePaths();
        FRetireCalcs->Invalidate();
    }
    if (aDataChanged.Contains(scdGapMarketHit)) {
        AssignMarketHitSettings();
        ActivateCurrentPage();
        FRetireCalcs->Invalidate();
    }
    if (aDataChanged.Contains(scdRetireDist)) {
        AssignRetireDistSettings();
        FRetireCalcs->Invalidate();
    }
    // The adviser's own tax schedules are read when the analysis calculates.
    if (aDataChanged.Contains(scdRetireValues) || aDataChanged.Contains(scdRetireTaxTables))
        FRetireCalcs->Invalidate();
    if (aDataChanged.Contains(scdRetireActDistPriority))
        AssignDefaultDistPriorities();
    for (TframeBaseAdvPension* p : FCalcPages->List())
        p->SetupChanged(aDataChanged);
    UpdatePageControlPages();
}

void TfrmGapAnalysis::EmployerFileChanged(int aEmployer_ID)
{
    for (TframeBaseAdvPension* p : FCalcPages->List())
        p->EmployerFileChanged(aEmployer_ID);
}

void TfrmGapAnalysis::CustomPlansChanged()
{
    TCalculateForm::CustomPlansChanged();
    QTimer::singleShot(0, this, [this] {
        for (TframeBaseAdvPension* p : FCalcPages->List())
            p->CustomPlansChanged();
        for (TframeBaseAdvPension* p : FCalcPages->List())
            if (p->PageClass()->Available(*FRetireCalcs)) {
                p->AssignCalcValues();
                p->UpdateControls();
            }
    });
}

void TfrmGapAnalysis::SkinChanged()
{
    TCalculateForm::SkinChanged();
    if (FCalcPages)
        FCalcPages->SkinChange();
}

void TfrmGapAnalysis::GetCapture(TCaptureList& aList)
{
    TCalculateForm::GetCapture(aList);
    // On the Calculations page the result page on display offers its own parts.
    if (auto* calcs = dynamic_cast<TframeFederalCalcs*>(FActivePage))
        if (TfrmDBCalcBaseFrame* page = calcs->ActiveCalculator())
            page->GetCapture(aList);
}

void TfrmGapAnalysis::AfterShowDelayed()
{
    TCalculateForm::AfterShowDelayed();
    // The base offers printing once shown; here it needs a reachable Calculations tab.
    UpdatePrintAvailable();
    for (TframeBaseAdvPension* p : FCalcPages->List())
        p->AfterShow();
    if (FbtnCalcsExpand)
        return;
    FbtnCalcsExpand = new QToolButton(this);
    FbtnCalcsExpand->setObjectName(QStringLiteral("btnCalcsExpand"));
    FbtnCalcsExpand->setFixedSize(28, 28);
    FbtnCalcsExpand->setAutoRaise(true);
    FbtnCalcsExpand->setFocusPolicy(Qt::NoFocus);
    auto glyph = [this] {
        const bool expanded = FActivePage && FActivePage->GetCalcsExpanded();
        const QPixmap png = LoadPngResource(expanded ? QStringLiteral("WINDOW_MINIMIZE_28") : QStringLiteral("WINDOW_FULL_28"));
        if (!png.isNull())
            FbtnCalcsExpand->setIcon(png);
        else
            FbtnCalcsExpand->setIcon(style()->standardIcon(expanded ? QStyle::SP_TitleBarNormalButton
                                                                    : QStyle::SP_TitleBarMaxButton));
        FbtnCalcsExpand->setToolTip(expanded ? QStringLiteral("Show the Tabs") : QStringLiteral("Expand the Calculations"));
    };
    glyph();
    connect(FbtnCalcsExpand, &QToolButton::clicked, this, [this, glyph] {
        if (FActivePage && FActivePage->PageClass()->IsCalcPage)
            FActivePage->SetCalcsExpanded(!FActivePage->GetCalcsExpanded());
        glyph();
    });
    FpgCtrl->setCornerWidget(FbtnCalcsExpand, Qt::TopRightCorner);
    FbtnCalcsExpand->setVisible(FActivePage && FActivePage->PageClass()->IsCalcPage);
}

void TfrmGapAnalysis::GetReportInfo(TZARQCalculatorReports& aReports)
{
    TZARQCalculatorReport& report = aReports.Add(this, GetReportType(), ClassInfo()->Name);
    TdmZARQPrint().LoadDBReports(report, GetReportType(), false, TZARQBaseForm::DebugMode());
}

TZARQReportEnabled TfrmGapAnalysis::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                    const QStringList& aProperties)
{
    return FPrinting->EnableReport(aReportType, aProperties);
}

QString TfrmGapAnalysis::GetCoverTitle() const
{
    return TGapAnalysisPrinting::ReportCaption();
}

TReportClacMetodTypeSet TfrmGapAnalysis::GetReportCalcMethods(const QStringList& aReportNames)
{
    TReportClacMetodTypeSet methods{rcmtCTW, rcmtROR};
    for (const QString& name : aReportNames)
        if (name.contains(QLatin1String("PENSIONMAX"), Qt::CaseInsensitive))
            methods.Include(rcmtExclusion);
    return methods;
}

bool TfrmGapAnalysis::PreparePrint()
{
    if (!FPrinting->PreparePrint())
        return false;
    // The Calculations page readies what its hosted tools hand the print.
    if (auto* calcs = dynamic_cast<TframeFederalCalcs*>(FActivePage))
        calcs->PreparePrint();
    return true;
}

void TfrmGapAnalysis::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                                  const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    FPrinting->BeforePrint(aSetStatus, aGetPrintCancelled, aGetReportInfo);
}

void TfrmGapAnalysis::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FPrinting->AddPipelines(aPipelines, aHooks);
    if (FdmDBReporting)
        FdmDBReporting->AddPipelines(aPipelines, aHooks);
}

bool TfrmGapAnalysis::OfferDBPlanReport()
{
    return TDBPlanReport::Offer(FdmDBReporting, *FRetireCalcs);
}

void TfrmGapAnalysis::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    FPrinting->GetReportGraphics(aGraphics);
}

bool TfrmGapAnalysis::GetHasPrintConfig() const
{
    return FPrinting->HasPrintConfig();
}

void TfrmGapAnalysis::ConfigPrintOptions(QFormLayout* aGroup)
{
    FPrinting->ConfigPrintOptions(aGroup);
}

void TfrmGapAnalysis::AfterPrint()
{
    TCalculateForm::AfterPrint();
    FPrinting->AfterPrint();
}

void TfrmGapAnalysis::AfterPrintPrepared()
{
    FPrinting->AfterPrintPrepared();
}


bool TfrmGapAnalysis::GetCustomHandlePrinting() const
{
    return FPrinting->GetCustomHandlePrinting();
}

void TfrmGapAnalysis::HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel)
{
    FPrinting->HandleCustomPrinting(aSender, aPreview, aCancel);
}

QString TfrmGapAnalysis::GetCoverSubTitle() const
{
    if (dynamic_cast<TframeFederalCalcs*>(FActivePage))
        return FPrinting->CoverSubTitle();
    return TCalculateForm::GetCoverSubTitle();
}
