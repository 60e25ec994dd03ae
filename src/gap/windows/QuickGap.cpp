#include "gap/windows/QuickGap.h"
#include "gap/windows/DBPlanReport.h"
#include "ui/framework/ZARQRibbon.h"
#include "gap/quickgap/QGHints.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "gap/windows/MasterPersons.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/RetireGlidePathMgr.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/QuickGapSideFund.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "gap/windows/MarketHitButton.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/trace/TraceLogger.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/GapCalcServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::vector<std::pair<int, QString>> QuickGapPlanChoices()
{
    std::vector<std::pair<int, QString>> plans;
    if (!dmMasterAssigned())
        return plans;
    // Federal plans are the Gap Analysis' (a stored one stays the person's).
    for (const TPlanChoiceItem& item : dmMaster().FilledPlanChoiceLists().rptitmPensionPlansNoFed())
        plans.emplace_back(item.PlanID, item.Description);
    return plans;
}

TQGSpouseRows QuickGapSpouseRows()
{
    return {[] { return dmMasterAssigned() && dmMaster().HasSpouse(); },
            [] {
                if (dmMasterAssigned())
                    dmMaster().AddPerson(csSpouse);
            }};
}

} // namespace

const TCalculateFormClassInfo* TfrmQuickGap::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo i;
        i.ClassName = QStringLiteral("TfrmQuickGap");
        i.Name = QStringLiteral("Quick Gap");
        i.ShortName = QStringLiteral("Quick Gap");
        i.KeyTip = QStringLiteral("Q");
        i.Description = QStringLiteral("Calculates quick needs analysis for client and spouse.  Includes many public "
                                       "pension plans and other accounts.");
        i.ResourceName = QStringLiteral("QUICKGAP");
        i.CalculatorOrder = 200;
        i.GroupID = 101;
        i.CalcType = tctQuickGap;
        i.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_Q);
        i.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmQuickGap(aOwner); };
        return i;
    }();
    return &info;
}

TfrmQuickGap::TfrmQuickGap(QWidget* aOwner)
    : TCalculateForm(ClassInfo(), aOwner), FPensionConfig(Config().Get<TPensionConfig>())
{
    setObjectName(QStringLiteral("frmQuickGap"));
    setWhatsThis(QString::number(1121));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    FpgcMain = new QTabWidget(Body());
    FpgcMain->setObjectName(QStringLiteral("pgcMain"));
    layout->addWidget(FpgcMain);
    FtsPlanValues = new QWidget;
    FtsPlanValues->setObjectName(QStringLiteral("tsPlanValues"));
    FtsAccounts = new QWidget;
    FtsAccounts->setObjectName(QStringLiteral("tsAccounts"));
    FpgcMain->addTab(FtsPlanValues, QStringLiteral("Retirement Info"));
    FpgcMain->addTab(FtsAccounts, QStringLiteral("Other Accounts"));

    auto* planLayout = new QVBoxLayout(FtsPlanValues);
    planLayout->setContentsMargins(0, 0, 0, 0);
    FpnlMain = new QWidget(FtsPlanValues);
    FpnlMain->setObjectName(QStringLiteral("pnlMain"));
    planLayout->addWidget(FpnlMain);
    auto* mainLayout = new QHBoxLayout(FpnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    FpnlCalcs = new QWidget(FpnlMain);
    FpnlCalcs->setObjectName(QStringLiteral("pnlCalcs"));
    auto* calcsLayout = new QVBoxLayout(FpnlCalcs);
    calcsLayout->setContentsMargins(0, 0, 0, 0);

    // The header: the data-entry errors, or the market hit.
    FlctrlCalcHeader = new QFrame(FpnlCalcs);
    FlctrlCalcHeader->setObjectName(QStringLiteral("lctrlCalcHeader"));
    FlctrlCalcHeader->setFrameShape(QFrame::StyledPanel);
    auto* header = new QVBoxLayout(FlctrlCalcHeader);
    FlgErrorMsgs = new QWidget(FlctrlCalcHeader);
    FlgErrorMsgs->setObjectName(QStringLiteral("lgErrorMsgs"));
    auto* errors = new QVBoxLayout(FlgErrorMsgs);
    errors->setContentsMargins(0, 0, 0, 0);
    auto* errorHeader =
        new QLabel(QStringLiteral("Calculations are not available due to the following data entry error(s):"), FlgErrorMsgs);
    errorHeader->setObjectName(QStringLiteral("lliErrorMsgHeader"));
    QFont bold = errorHeader->font();
    bold.setBold(true);
    errorHeader->setFont(bold);
    errors->addWidget(errorHeader);
    auto* lines = new QWidget(FlgErrorMsgs);
    lines->setObjectName(QStringLiteral("lgDataErrorMsgs"));
    FlgDataErrorMsgs = new QVBoxLayout(lines);
    FlgDataErrorMsgs->setContentsMargins(12, 0, 0, 0);
    errors->addWidget(lines);
    errors->addStretch(1);
    header->addWidget(FlgErrorMsgs);
    FlgMarketHit = new QWidget(FlctrlCalcHeader);
    FlgMarketHit->setObjectName(QStringLiteral("lgMarketHit"));
    auto* hit = new QHBoxLayout(FlgMarketHit);
    hit->setContentsMargins(0, 0, 0, 0);
    FlcbMarketHit = new QCheckBox(FlgMarketHit);
    FlcbMarketHit->setObjectName(QStringLiteral("lcbMarketHit"));
    FimgDelete = NewRemoveMarketHitButton(FlgMarketHit);
    hit->addWidget(FlcbMarketHit, 1);
    hit->addWidget(FimgDelete);
    header->addWidget(FlgMarketHit);
    FlgErrorMsgs->hide();
    FlctrlCalcHeader->hide();
    calcsLayout->addWidget(FlctrlCalcHeader);
    connect(FlcbMarketHit, &QCheckBox::clicked, this, [this] { MarketHitClicked(false); });
    connect(FimgDelete, &QToolButton::clicked, this, [this] { MarketHitClicked(true); });

    FpgcCalcPages = new QTabWidget(FpnlCalcs);
    FpgcCalcPages->setObjectName(QStringLiteral("pgcCalcPages"));
    FpgcCalcPages->setWhatsThis(QString::number(45800));
    calcsLayout->addWidget(FpgcCalcPages, 1);

    FbtnShowHideInput = new QToolButton(this);
    FbtnShowHideInput->setObjectName(QStringLiteral("btnShowHideInput"));
    FbtnShowHideInput->setAutoRaise(true);
    FbtnShowHideInput->setFocusPolicy(Qt::NoFocus);
    FbtnShowHideInput->setToolTip(QStringLiteral("Show or Hide the Data Entry"));
    FbtnShowHideInput->hide();
    FpgcMain->setCornerWidget(FbtnShowHideInput, Qt::TopRightCorner);
    connect(FbtnShowHideInput, &QToolButton::clicked, this,
            [this] { ShowInput(!FframeDataEntry || FframeDataEntry->isHidden()); });

    FtmrCreateActiveCalcPage = new QTimer(this);
    FtmrCreateActiveCalcPage->setSingleShot(true);
    FtmrCreateActiveCalcPage->setInterval(5);
    connect(FtmrCreateActiveCalcPage, &QTimer::timeout, this, [this] { ActivateCalcTab(FpgcCalcPages->currentIndex()); });

    const QSignalBlocker blockLoad(FpgcMain);
    {
        const TQGLockCount loading(FLoading);
        FRetireCalcs = std::make_unique<TRetireCalcs>(false);
        FRetireCalcs->RetireValues().IncomeModels().SetIncomeMethod(ritnmPercent);
        FRetireCalcs->RetireValues().DistMgr().AssignDefaultsDist(FPensionConfig.ActDist());
        FdmPensionData = std::make_unique<TdmFedPenAnalysisData>(DBAccess(), false, *FRetireCalcs,
                                                                 &Config().Get<TDefaultSetup>());
        const TGapCalcServiceFactories& services = GapCalcServices();
        if (services.ReportData)
            FdmDBCalcs = services.ReportData(*FRetireCalcs);
        ConfigureControls();
        GlidePathsChanged();
        FpgcMain->setCurrentIndex(0);
    }
    connect(FpgcMain, &QTabWidget::currentChanged, this, [this](int aIndex) { MainPageChanged(aIndex); });
    ConfigureCalcPages();
    ConfigMenuing();
    SetPrintAvailable(true);
    new TQGHintController(*this, [this]() -> QWidget* { return FframeDataEntry; }, [this] { return GetPPIScale(); });
}

TfrmQuickGap::~TfrmQuickGap()
{
    FtmrCreateActiveCalcPage->stop();
    if (FframeOtherActs)
        FframeOtherActs->SaveConfig();
    disconnect(FpgcCalcPages, nullptr, this, nullptr);
    disconnect(FpgcMain, nullptr, this, nullptr);
    FCalcPages.Shutdown();
    FCalcPages.SaveSettings();
    // Pages go before the analysis they show.
    for (int i = 0; i < FCalcPages.Count(); ++i)
        delete FCalcPages.Items(i);
    FCalcPages.Clear();
    delete FframeDataEntry;
    FframeDataEntry = nullptr;
    delete FframeOtherActs;
    FframeOtherActs = nullptr;
}

// The settings tab keeps its bars, all hidden: with no bar to show, the
// ribbon shows neither group captions nor the tab's header, and takes no room.
void TfrmQuickGap::ConfigMenuing()
{
    FRibbon = new TZARQRibbon(Body());
    FRibbon->setObjectName(QStringLiteral("rbnQuickGap"));
    const QString tab = QStringLiteral("Quick Gap Settings");
    for (const char* bar : {"Asset Classes", "Data Entry Mode", "Report Type", "Step Through", "Debug", "Excess Income"})
        FRibbon->AddGroup(tab, QLatin1String(bar))->hide();
    FRibbon->setTabToolTip(FRibbon->indexOf(FRibbon->Tab(tab)), QStringLiteral("G"));
    FRibbon->SetShowTabGroups(false);
    FRibbon->tabBar()->hide();
    FRibbon->hide();
    static_cast<QVBoxLayout*>(Body()->layout())->insertWidget(0, FRibbon);
}

void TfrmQuickGap::ConfigureControls()
{
    // The Other Accounts open on the side fund page of this window's pension row.
    FframeOtherActs = new TframeOtherActs(FtsAccounts, *FRetireCalcs, FdmPensionData.get(), false, nullptr, nullptr,
                                          TframeQGSideFund::Factory(*FdmPensionData));
    FframeOtherActs->setObjectName(QStringLiteral("frameOtherActs"));
    auto* accounts = new QVBoxLayout(FtsAccounts);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->addWidget(FframeOtherActs);
    FframeOtherActs->OnRetireActChanged = [this](TframeOtherActs*) { DataChanged(false); };
    FframeOtherActs->OnEditSetup = [this](QObject* aSender, const QString& aName, const QString& aDetails) {
        EditSetupHandler(aSender, aName, aDetails);
    };
    ConfigControls(FframeOtherActs);

    FframeDataEntry = new TframeQGClientData(FpnlMain, *FRetireCalcs, *FdmPensionData, QuickGapSpouseRows());
    FframeDataEntry->setObjectName(QStringLiteral("frameDataEntry"));
    FframeDataEntry->OnDataChanged = [this](QObject*, bool aUpdateCSPrompts) { DataChanged(aUpdateCSPrompts); };
    FframeDataEntry->OnClientSpouseFocusChanged = [this](QObject*) { InputPageChanged(); };
    FframeDataEntry->OnEditSetup1 = [this](QObject* aSender, const QString& aName, const QString& aDetails) {
        EditSetupHandler(aSender, aName, aDetails);
    };
    FframeDataEntry->OnEditCustomRetirePlan = [this](QObject* aSender, int aActID) {
        EditCustomRetirePlanHandler(aSender, aActID);
    };
    if (dmMasterAssigned())
        FframeDataEntry->CreatePersonColumns(dmMaster().dsqClient(), dmMaster().dsqSpouse(), QuickGapPlanChoices());
    ConfigControls(FframeDataEntry);
    auto* main = static_cast<QHBoxLayout*>(FpnlMain->layout());
    main->addWidget(FframeDataEntry);
    main->addWidget(FpnlCalcs, 1);
}

void TfrmQuickGap::AfterCreate()
{
    TCalculateForm::AfterCreate();
    FbtnShowHideInput->show();
    ShowInput(true);
}

TClientSpouse TfrmQuickGap::GetCSShowing() const
{
    return FframeDataEntry ? FframeDataEntry->ClientSpouseShowing() : csClient;
}

void TfrmQuickGap::ShowInput(bool aVisible)
{
    if (FframeDataEntry)
        FframeDataEntry->setVisible(aVisible && FDataLoaded);
    const QPixmap png = LoadPngResource(aVisible ? QStringLiteral("WINDOW_FULL_28") : QStringLiteral("WINDOW_MINIMIZE_28"));
    if (!png.isNull())
        FbtnShowHideInput->setIcon(png);
    else
        FbtnShowHideInput->setIcon(style()->standardIcon(aVisible ? QStyle::SP_TitleBarMaxButton
                                                                  : QStyle::SP_TitleBarNormalButton));
}

bool TfrmQuickGap::LoadClient()
{
    TraceLogger().EnterMethod(QStringLiteral("LoadClient"));
    if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
        return false;
    {
        const TQGLockCount loading(FLoading);
        // Rows the pages fill in while loading are no change of the adviser's.
        const TdmFedPenData::TDefaultRows defaults(FdmPensionData.get());
        FframeOtherActs->BeginUpdate();
        struct TEndUpdate
        {
            TfrmQuickGap& W;
            ~TEndUpdate()
            {
                W.FframeOtherActs->EndUpdate();
                W.FDataLoaded = true;
            }
        } endUpdate{*this};
        TdmMaster& master = dmMaster();
        // A client without a person row gets one (the shell's load already adds it).
        if (master.dsqClient().IsEmpty())
            master.AddPerson(csClient);
        LoadFedPenClient(DBAccess(), *FdmPensionData, master.ClientID(), MasterFedPenPerson(csClient),
                         MasterFedPenPerson(csSpouse));
        FframeDataEntry->LoadData();
        FframeOtherActs->LoadAccounts();
        FRetireCalcs->Settings().LoadSettings(FdmPensionData->Settings());
        for (int i = 0; i < FCalcPages.Count(); ++i) {
            FCalcPages.Items(i)->LoadData();
            FCalcPages.Items(i)->SetConfigured(true);
        }
        AssignMarketHitSettings();
        AssignRMDSettings();
    }
    FframeDataEntry->AfterLoaded();
    ShowInput(true);
    AssignFromEditors();
    UpdateControls();
    FDataChanged = false;
    return true;
}

bool TfrmQuickGap::SaveClient()
{
    if (!FDataLoaded || !GetDataChanged())
        return true;
    BeforeSave();
    FframeDataEntry->SaveData();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SaveData();
    FRetireCalcs->Settings().SaveSettings(FdmPensionData->Settings());
    FdmPensionData->SaveClient();
    if (dmMasterAssigned())
        dmMaster().PostClientSpouseDS();
    FDataChanged = false;
    AfterSave();
    return true;
}

void TfrmQuickGap::CancelDataChanges()
{
    FdmPensionData->CancelChanges();
    if (dmMasterAssigned())
        for (TClientSpouse cs : {csClient, csSpouse}) {
            TFBDataSet& ds = dmMaster().GetCSDataset(cs);
            if (ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert)
                ds.Cancel();
        }
    FDataChanged = false;
}

void TfrmQuickGap::ClearDataChangeFlag()
{
    TCalculateForm::ClearDataChangeFlag();
    FDataChanged = false;
}

bool TfrmQuickGap::GetDataChanged() const
{
    if (FDataChanged || FdmPensionData->DataChanged() || (FframeOtherActs && FframeOtherActs->DataChanged()))
        return true;
    for (int i = 0; i < FCalcPages.Count(); ++i)
        if (FindTabOfPage(FCalcPages.Items(i)) >= 0 && FCalcPages.Items(i)->GetDataChanged())
            return true;
    return false;
}

int TfrmQuickGap::PensionPlanID() const
{
    return FRetireCalcs->Persons(GetCSShowing() == csSpouse ? 1 : 0).PlanID();
}

void TfrmQuickGap::DataChanged(bool aUpdateAccounts)
{
    TWaitCursor wait;
    if (FLoading >= 1)
        return;
    FDataChanged = true;
    AssignMarketHitSettings();
    AssignFromEditors();
    if (aUpdateAccounts)
        FframeOtherActs->update();
    UpdateControls();
}

void TfrmQuickGap::AssignFromEditors()
{
    ApplyInputMode(false);
    FRetireCalcs->Settings().SetIndexContribLimits(FPensionConfig.IndexAnnualLimits);
    FframeDataEntry->AssignFromEditors();
    FframeOtherActs->AssignFromEditors();
    FRetireCalcs->Settings().AddSavingsFreq = FPensionConfig.AddSavingsFreq;
    FRetireCalcs->Invalidate();
}

void TfrmQuickGap::AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes, const QString& aActUniqueName)
{
    FframeDataEntry->AssignToEditors(aAssignAll, aDataTypes);
    if (!aActUniqueName.isEmpty())
        FframeOtherActs->AssignToEditors(aAssignAll, aDataTypes.Bits(), aActUniqueName);
}

void TfrmQuickGap::CalcValueChanged(TfrmDBCalcBaseFrame*)
{
    // A result page changed a value in the analysis: the editors show it.
    AssignToEditors(false, TRetireSavingsSolutionSet(), QString());
    DataChanged(false);
}

QStringList TfrmQuickGap::ErrorLines() const
{
    QStringList lines;
    for (QLabel* l : FlgErrorMsgs->findChildren<QLabel*>(QStringLiteral("lliErrorMsg")))
        lines << l->text();
    return lines;
}

void TfrmQuickGap::UpdateControls()
{
    if (FLoading >= 1)
        return;
    FframeDataEntry->UpdateControls(false);
    QStringList errors;
    const bool hasErrors = FframeDataEntry->GetDataErrors(&errors);
    FlgErrorMsgs->setVisible(hasErrors);
    FpgcCalcPages->setVisible(!hasErrors);
    if (hasErrors) {
        FlctrlCalcHeader->show();
        FlgMarketHit->hide();
        while (QLayoutItem* item = FlgDataErrorMsgs->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int n = 0; n < errors.size(); ++n) {
            auto* line = new QLabel(QStringLiteral("%1) %2").arg(n + 1).arg(errors[n]));
            line->setObjectName(QStringLiteral("lliErrorMsg"));
            FlgDataErrorMsgs->addWidget(line);
        }
        FlctrlCalcHeader->setMaximumHeight(QWIDGETSIZE_MAX);
        static_cast<QVBoxLayout*>(FpnlCalcs->layout())->setStretchFactor(FlctrlCalcHeader, 1);
        return;
    }
    static_cast<QVBoxLayout*>(FpnlCalcs->layout())->setStretchFactor(FlctrlCalcHeader, 0);
    UpdateCalcPages();
    TRetireCalcSettings& s = FRetireCalcs->Settings();
    const bool visible = FPensionConfig.MarketHitAllowed && (!FlctrlCalcHeader->isHidden() || s.MarketHitActive());
    FlctrlCalcHeader->setVisible(visible);
    if (visible) {
        FlgMarketHit->show();
        {
            const TQGLockCount loading(FLoading);
            FlcbMarketHit->setChecked(s.MarketHitActive());
        }
        QString text;
        FRetireCalcs->ActMgr().GetMarketHitDescrip(QStringLiteral("No Market Hit Event Occurs"), text);
        FlcbMarketHit->setText(text.isEmpty() ? QStringLiteral("No Market Hit Event Occurs") : text);
        FlctrlCalcHeader->setMaximumHeight(FlctrlCalcHeader->sizeHint().height());
        QTimer::singleShot(0, this, [header = QPointer<QFrame>(FlctrlCalcHeader)] {
            if (header)
                header->setMaximumHeight(header->sizeHint().height());
        });
    }
    FframeDataEntry->AfterCalcUpdateControls();
}

void TfrmQuickGap::MarketHitClicked(bool aRemove)
{
    if (FLoading != 0)
        return;
    if (aRemove) {
        FlctrlCalcHeader->hide();
        FlcbMarketHit->setChecked(false);
    }
    FRetireCalcs->Settings().SetMarketHitActive(FlcbMarketHit->isChecked());
    DataChanged(false);
    UpdateCalcPages();
}

void TfrmQuickGap::AssignMarketHitSettings()
{
    TRetireCalcSettings& s = FRetireCalcs->Settings();
    s.SetMarketHitAllowed(FPensionConfig.MarketHitAllowed);
    s.SetMarketHitAffectsSideFundDist(FPensionConfig.MarketHitAffectsSideFundInDist);
    s.SetMarketHitAffectsTSPAccum(FPensionConfig.MarketHitAffectsTSPInAccum);
}

void TfrmQuickGap::AssignRMDSettings()
{
    FRetireCalcs->Settings().SetRMDsFrom401kRoth(FPensionConfig.RMDsFrom401kRoth);
}

void TfrmQuickGap::ApplyInputMode(bool aUpdatePages)
{
    const TGapInputMode mode = FdmPensionData->InputMode();
    if (FAssignedInputMode && mode == FInputMode)
        return;
    FInputMode = mode;
    FAssignedInputMode = true;
    FframeDataEntry->SetSingleInflation(!FPensionConfig.QG2COLAs);
    FCalcPages.DirtyPages();
    FframeOtherActs->SetInputMode(cfeimStandard);
    AssignFromEditors();
    if (aUpdatePages)
        UpdateCalcPages();
}

void TfrmQuickGap::GlidePathsChanged()
{
    FframeDataEntry->GlidePathsChanged();
    FframeOtherActs->UpdateGlidePaths();
    try {
        FRetireCalcs->GlidePaths().Assign(GlidePathMgr());
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("GlidePathsChanged"), QString::fromUtf8(e.what()));
    }
    UpdateControls();
}

void TfrmQuickGap::InputPageChanged()
{
    if (!FframeDataEntry->GetDataErrors(nullptr))
        UpdateCalcPages();
}

void TfrmQuickGap::Reaction(const char* aName)
{
    if (OnSetupReaction)
        OnSetupReaction(aName);
}

void TfrmQuickGap::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    TCalculateForm::SetupDataChanged(aDataChanged);
    bool refresh = false;
    if (aDataChanged.Contains(scdPensionPlanList))
        FframeDataEntry->SetPlans(QuickGapPlanChoices());
    if (aDataChanged.Contains(scdQuickGapInflationMethod)) {
        Reaction("InputMode");
        FAssignedInputMode = false;
        ApplyInputMode(true);
    }
    if (aDataChanged.Contains(scdGlidePath) || aDataChanged.Contains(sdcQuickGapDBFields)) {
        Reaction("GlidePathOrDBFields");
        if (aDataChanged.Contains(scdGlidePath))
            GlidePathsChanged();
        FframeDataEntry->UpdateControls(true);
        FRetireCalcs->Invalidate();
        refresh = true;
    }
    if (aDataChanged.Contains(scdRetireValues)) {
        Reaction("RetireValues");
        FRetireCalcs->Invalidate();
    }
    if (aDataChanged.Contains(scdRetirePayoutMethods)) {
        Reaction("PayoutMethods");
        FframeDataEntry->UpdatePayoutMethods();
    }
    Reaction("OtherAccounts");
    FframeOtherActs->SetupDataChanged(aDataChanged.Bits());
    if (aDataChanged.Contains(scdRetireActDistPriority)) {
        Reaction("DistPriority");
        FRetireCalcs->RetireValues().DistMgr().AssignDefaultsDist(FPensionConfig.ActDist());
        FRetireCalcs->Invalidate();
    }
    if (aDataChanged.Contains(scdGapMarketHit)) {
        Reaction("MarketHit");
        AssignMarketHitSettings();
        FRetireCalcs->Invalidate();
        refresh = true;
    }
    if (aDataChanged.Contains(scdQuickGapFlatTax) || aDataChanged.Contains(scdIndexContribLimit)) {
        Reaction("FlatTaxOrLimits");
        AssignFromEditors();
        refresh = true;
    }
    if (refresh) {
        Reaction("UpdateControls");
        UpdateControls();
    }
    if (aDataChanged.Contains(scdRetireDist)) {
        Reaction("RMDs");
        AssignRMDSettings();
    }
    if (aDataChanged.Contains(scdPensionChartCfg) || aDataChanged.Contains(scdRetirePayoutMethods) ||
        aDataChanged.Contains(scdRetireActDistPriority) || aDataChanged.Contains(scdPensionMax) ||
        aDataChanged.Contains(scdRetireDist) || aDataChanged.Contains(scdRetireValues) ||
        aDataChanged.Contains(sdcQuickGapDBFields)) {
        Reaction("UpdateCalcPages");
        UpdateCalcPages();
    }
    Reaction("Pages");
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SetupDataChanged(aDataChanged);
}

void TfrmQuickGap::CustomPlansChanged()
{
    TCalculateForm::CustomPlansChanged();
    FframeDataEntry->SetPlans(QuickGapPlanChoices());
    FframeDataEntry->ResetCustomPlan();
    FframeOtherActs->UpdateControls();
    DataChanged(false);
}

void TfrmQuickGap::EmployerFileChanged(int aEmployer_ID)
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->EmployerFileChanged(aEmployer_ID);
}

void TfrmQuickGap::SkinChanged()
{
    TCalculateForm::SkinChanged();
    FframeOtherActs->SkinChanged();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SkinChanged();
}

void TfrmQuickGap::MainPageChanged(int aIndex)
{
    const bool retireInfo = aIndex == 0;
    FbtnShowHideInput->setVisible(retireInfo);
    FframeOtherActs->SetAllowUpdating(!retireInfo);
    if (retireInfo) {
        FRetireCalcs->Invalidate();
        UpdateCalcPages();
    } else {
        FframeOtherActs->ActivatePage();
        FframeOtherActs->UpdateControls();
    }
    DoViewChange(this);
}

bool TfrmQuickGap::HasCapture() const
{
    return FframeLastCalcPage != nullptr;
}

void TfrmQuickGap::GetCapture(TCaptureList& aList)
{
    if (FpgcMain->currentIndex() == 0) {
        aList.append({FpnlMain, QStringLiteral("Quick Gap")});
        aList.append({FframeDataEntry, QStringLiteral("Quick Gap Values")});
        if (FframeLastCalcPage)
            aList.append({FframeLastCalcPage.data(), FframeLastCalcPage->PageClass()->PageDisplayName()});
    } else {
        aList.append({FtsAccounts, QStringLiteral("Quick Gap")});
    }
}

QString TfrmQuickGap::GetCoverTitle() const
{
    return TGapAnalysisPrinting::ReportCaption();
}
