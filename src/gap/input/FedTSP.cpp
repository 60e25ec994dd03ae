#include "gap/input/FedTSP.h"

#include "ui/framework/Editors.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/federal/TSPHistoricalValues.h"
#include "gap/input/FedTSPPayout.h"
#include "gap/input/InputPageEditors.h"
#include "gap/input/NullableDates.h"
#include "gap/input/PlanPayoutEditors.h"
#include "gap/input/TSPAllocModels.h"
#include "gap/settings/SetupFederal.h"
#include "gap/settings/TSPAnnuityValues.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/needs/GlidePaths.h"
#include "ui/foundation/ModalRoutines.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/ZARQGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::pair<int, const char*> ContribMethods[] = {
    {TSPContribPercent, "Percent of Pay"}, {TSPContribDollar, "Dollars per Deposit"}, {TSPContribMaximum, "Maximum"}};

QComboBox* ContribMethodCombo(QWidget* aParent, const char* aName)
{
    QComboBox* c = GapComboEditor(aParent, aName);
    for (const auto& m : ContribMethods)
        c->addItem(QString::fromLatin1(m.second), m.first);
    return c;
}

int ComboValue(const QComboBox* aBox)
{
    return aBox && aBox->currentIndex() >= 0 ? aBox->currentData().toInt() : 0;
}

bool IsFederalPlan(int aPlanID) { return aPlanID == CSRS_ID || aPlanID == FERS_ID || aPlanID == CSRS_OFFSET_ID; }

// The one-time note on the allocation method is asked once per program run.
bool AllocMethodNoteAsked = false;

const char* const AgencyNoteText = "The agency will contribute 1% of pay and match 100% of the first 3% of the "
                                   "contribution and match 50% of the next 2%.";

} // namespace

// --- class-level answers -----------------------------------------------------

QString TframeFedBaseTSP::ClassGetCaption(TClientSpouse aCS)
{
    const bool detail = Config().Get<TPensionConfig>().TSPShowDetails;
    return GetPersonCaption(aCS) + QStringLiteral("'s ") +
           (detail ? QStringLiteral("TSP") : QStringLiteral("Federal Savings Plan"));
}

bool TframeFedBaseTSP::ClassPageAvailable(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    if (aCS == csSpouse && !aCalcs.HasSpouse())
        return false;
    return IsFederalPlan(aCalcs.Persons(aCS).PlanID());
}

bool TframeFedBaseTSP::ClassPageVisible(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    return Config().Get<TPensionConfig>().AlwaysShowTSPTab || ClassPageAvailable(aCS, aCalcs);
}

namespace {

template <TClientSpouse CS, class TPage>
TAdvPensionClassInfo TSPClassInfo(const char* aName)
{
    TAdvPensionClassInfo i;
    i.ClassName = QLatin1String(aName);
    i.Caption = [] { return TframeFedBaseTSP::ClassGetCaption(CS); };
    i.Order = CS == csClient ? 26 : 36;
    i.PageAvailable = [](const TRetireCalcs& aCalcs) { return TframeFedBaseTSP::ClassPageAvailable(CS, aCalcs); };
    i.PageVisible = [](const TRetireCalcs& aCalcs) { return TframeFedBaseTSP::ClassPageVisible(CS, aCalcs); };
    i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
        return new TPage(aOwner, aCalcs, aData);
    };
    return i;
}

} // namespace

TframeFedClientTSP::TframeFedClientTSP(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeFedBaseTSP(ClassInfo(), csClient, aOwner, aCalcs, aData)
{
}

TframeBaseAdvPensionClass TframeFedClientTSP::ClassInfo()
{
    static const TAdvPensionClassInfo info = TSPClassInfo<csClient, TframeFedClientTSP>("TframeFedClientTSP");
    return &info;
}

TframeFedSposueTSP::TframeFedSposueTSP(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeFedBaseTSP(ClassInfo(), csSpouse, aOwner, aCalcs, aData)
{
}

TframeBaseAdvPensionClass TframeFedSposueTSP::ClassInfo()
{
    static const TAdvPensionClassInfo info = TSPClassInfo<csSpouse, TframeFedSposueTSP>("TframeFedSposueTSP");
    return &info;
}

// --- creation ------------------------------------------------------------------

TframeFedBaseTSP::TframeFedBaseTSP(TframeBaseAdvPensionClass aClass, TClientSpouse aCS, QWidget* aOwner,
                                   TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(aClass, aOwner, aCalcs, aData), FCS(aCS), FLinks([this] { return PersonRow(); })
{
    BeginLoad();
    setWhatsThis(QString::number(63900));
    FDefaults = &Config().Get<TDefaultSetup>();
    FTSPData = &Config().Get<TTSPHistoricalData>();
    FFundModel = std::make_unique<TTSPFundAllocModel>([this] { return AllocRows(); });
    FLCFModel = std::make_unique<TTSPLCFAllocModel>([this] { return LCFRows(); });
    BuildControls();
    FLinks.OnUserEdit = [this](QWidget* aEditor) { UserEdited(aEditor); };
    auto edited = [this] {
        DoDataChanged(false);
        if (!Loading())
            UpdateControls();
    };
    FFundModel->OnEdited = edited;
    FLCFModel->OnEdited = edited;
    EndLoad();
}

TframeFedBaseTSP::~TframeFedBaseTSP() = default;

void TframeFedBaseTSP::BuildContribGroup(TContribEditors& aE, bool aRoth, QWidget* aParent)
{
    aE.Group = new QGroupBox(aRoth ? QStringLiteral("Roth") : QStringLiteral("Pre-Tax"), aParent);
    aE.Group->setObjectName(aRoth ? QStringLiteral("lgRothContrib") : QStringLiteral("lgPreTaxContrib"));
    aE.Form = new QFormLayout(aE.Group);
    QWidget* g = aE.Group;
    auto col = [aRoth](const char* aPreTax, const char* aRothCol) { return QLatin1String(aRoth ? aRothCol : aPreTax); };
    auto name = [aRoth](const char* aBase) {
        return QByteArray(aRoth ? "dbRoth" : "dbPreTax") + aBase;
    };
    aE.Balance = GapDoubleEditor(g, name("Balance").constData(), 0, 999999999, 0, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Current Balance"), aE.Balance);
    FLinks.Add(aE.Balance, col("FedTSPBalance", "FedTSPRothBalance"));
    aE.Rate = GapDoubleEditor(g, name("AccumROR").constData(), -12, 12, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Pre-Retirement Rate of Return"), aE.Rate);
    FLinks.Add(aE.Rate, col("DCRate", "DCRothPreRetireRate"));
    aE.RateRO = new QLabel(g);
    aE.RateRO->setObjectName(QLatin1String(name("AccumRORValue")));
    aE.Form->addRow(QStringLiteral("Pre-Retirement Rate of Return"), aE.RateRO);
    if (!aRoth) {
        FPercentOfMax = GapIntEditor(g, "dbspnPreTaxPercentOfMax", 0, 100);
        FPercentOfMax->setSingleStep(10);
        FPercentOfMax->setSuffix(QStringLiteral("%"));
        aE.Form->addRow(QStringLiteral("Percent of Maximum to Pre-Tax Account (Remainder Deposited to Roth)"),
                        FPercentOfMax);
        FLinks.Add(FPercentOfMax, QStringLiteral("DCMaxContribPercentPerTax"));
    }
    aE.Percent = GapDoubleEditor(g, name("Percent").constData(), 0, 90, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Percent of Paycheck"), aE.Percent);
    FLinks.Add(aE.Percent, col("FedTSPPercent", "FedTSPRothPercent"));
    aE.Dollar = GapDoubleEditor(g, name("Dollar").constData(), 0, 999999, 2, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Contribution per Paycheck"), aE.Dollar);
    FLinks.Add(aE.Dollar, col("FedTSPDollar", "FedTSPRothDollar"));

    aE.ChangeContrib = new QCheckBox(QStringLiteral("Change Future Contributions"), g);
    aE.ChangeContrib->setObjectName(QLatin1String(name("ChangeContrib")));
    aE.Form->addRow(aE.ChangeContrib);
    FLinks.Add(aE.ChangeContrib, col("DCPreTaxChangeContrib", "DCRothChangeContrib"));
    aE.ChangeYears = GapDoubleEditor(g, name("ChangeContribYears").constData(), 0, 99, 1);
    aE.Form->addRow(QStringLiteral("# of Years Before Changing Contribs."), aE.ChangeYears);
    FLinks.Add(aE.ChangeYears, col("DCPreTaxChangeContribYears", "DCRothChangeContribYears"));
    aE.NewMethod = ContribMethodCombo(g, name("NewContribMethod").constData());
    aE.Form->addRow(QStringLiteral("Future Contribution Method"), aE.NewMethod);
    FLinks.Add(aE.NewMethod, col("DCPreTaxNewContribMethod", "DCRothNewContribMethod"));
    aE.NewPercent = GapDoubleEditor(g, name("NewContribPercent").constData(), 0, 90, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Future Contribution"), aE.NewPercent);
    FLinks.Add(aE.NewPercent, col("DCPreTaxNewContribPercent", "DCRothNewContribPercent"));
    aE.NewDollar = GapDoubleEditor(g, name("NewContribDollar").constData(), 0, 999999, 2, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Future Contribution"), aE.NewDollar);
    FLinks.Add(aE.NewDollar, col("DCPreTaxNewContribDollar", "DCRothNewContribDollar"));
    aE.IncMethod = GapComboEditor(g, name("IncMethod").constData(),
                                  {{0, "No Increase"}, {1, "Increase in Value"}, {2, "Percentage Increase"}});
    aE.Form->addRow(QStringLiteral("Annual Increase Method"), aE.IncMethod);
    FLinks.Add(aE.IncMethod, col("DCEEContribIncMethod_ID", "DCEERothContribIncMethod_ID"));
    aE.IncPercent = GapDoubleEditor(g, name("IncPercent").constData(), 0, 90, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Annual Increase in Percent"), aE.IncPercent);
    FLinks.Add(aE.IncPercent, col("DCEEContribIncPercent", "DCEERothContribIncPercent"));
    aE.IncPercentage = GapDoubleEditor(g, name("IncPercentage").constData(), 0, 25, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Annual Percentage Increase"), aE.IncPercentage);
    FLinks.Add(aE.IncPercentage, col("DCEEContribIncPercentage", "DCEERothContribIncPercentage"));
    aE.IncDollar = GapDoubleEditor(g, name("IncDollar").constData(), 0, 999999999, 2, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Annual Dollar Increase in Each Deposit"), aE.IncDollar);
    FLinks.Add(aE.IncDollar, col("DCEEContribIncDollar", "DCEERothContribIncDollar"));
    aE.IncTermMethod = GapComboEditor(g, name("IncTermMethod").constData(),
                                      {{0, "Number of Years"}, {1, "Maximum Contribution Increase"}});
    aE.Form->addRow(QStringLiteral("Increase Limit Method"), aE.IncTermMethod);
    FLinks.Add(aE.IncTermMethod, col("DCEEContribIncTermMethod_ID", "DCEERothContribIncTermMethod_ID"));
    aE.IncTerm = GapIntEditor(g, name("IncTerm").constData(), 1, 99);
    aE.Form->addRow(QStringLiteral("Number of Years to Increase the Contribution"), aE.IncTerm);
    FLinks.Add(aE.IncTerm, col("DCEEContribIncTerm", "DCEERothContribIncTerm"));
    aE.MaxIncDollar = GapDoubleEditor(g, name("MaxIncDollar").constData(), 0, 999999, 2, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Maximum Contribution Increase"), aE.MaxIncDollar);
    FLinks.Add(aE.MaxIncDollar, col("DCEEContribIncMaxIncDollar", "DCEERothContribIncMaxIncDollar"));
    aE.MaxIncPercent = GapDoubleEditor(g, name("MaxIncPercent").constData(), 0, 90, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Maximum Contribution Increase"), aE.MaxIncPercent);
    FLinks.Add(aE.MaxIncPercent, col("DCEEContribIncMaxIncPercent", "DCEERothContribIncMaxIncPercent"));
    aE.HasMax = new QCheckBox(QStringLiteral("Has Maximum Contribution"), g);
    aE.HasMax->setObjectName(QLatin1String(name("HasMaxContrib")));
    aE.Form->addRow(aE.HasMax);
    FLinks.Add(aE.HasMax, col("DCEEContribIncHasMaxContrib", "DCEERothContribIncHasMaxContrib"));
    aE.MaxDollar = GapDoubleEditor(g, name("MaxDollar").constData(), 0, 999999, 2, QStringLiteral("$"));
    aE.Form->addRow(QStringLiteral("Maximum Contribution "), aE.MaxDollar);
    FLinks.Add(aE.MaxDollar, col("DCEEContribIncMaxDollar", "DCEERothContribIncMaxDollar"));
    aE.MaxPercent = GapDoubleEditor(g, name("MaxPercent").constData(), 0, 90, 4, {}, QStringLiteral("%"));
    aE.Form->addRow(QStringLiteral("Maximum Contribution "), aE.MaxPercent);
    FLinks.Add(aE.MaxPercent, col("DCEEContribIncMaxPercent", "DCEERothContribIncMaxPercent"));
    aE.IncomeType = GapComboEditor(g, name("AccumAssetType").constData());
    aE.IncomeType->setAccessibleName(QStringLiteral("Income Type"));
    aE.IncomeType->hide();
    FLinks.Add(aE.IncomeType, col("DCPreTaxAccumAssetType_ID", "DCRothAccumAssetType_ID"));
}

QComboBox* TframeFedBaseTSP::BuildAnnuityRow(TPlanPayoutEditors& aSet, bool aRoth, QDateEdit*& aOtherDOB)
{
    auto* form = qobject_cast<QFormLayout*>(aSet.Group()->layout());
    QWidget* g = aSet.Group();
    QComboBox* box = GapComboEditor(g, aRoth ? "dbicbRothTSPAnnuity" : "dbicbPreTaxTSPAnnuity");
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    auto* edit = new QToolButton(g);
    edit->setObjectName(aRoth ? QStringLiteral("btnRothTSPAnnuity") : QStringLiteral("btnPreTaxTSPAnnuity"));
    edit->setText(QStringLiteral("..."));
    edit->setToolTip(QStringLiteral("TSP Annuity Values"));
    row->addWidget(edit);
    auto* holder = new QWidget(g);
    holder->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    const int at = form->indexOf(aSet.RateEditor());
    int rowIndex = 1;
    QFormLayout::ItemRole role;
    if (at >= 0)
        form->getItemPosition(at, &rowIndex, &role);
    form->insertRow(rowIndex, QStringLiteral("TSP Annuity"), holder);
    FLinks.Add(box, QLatin1String(aRoth ? "TSPRothAnnity_ID" : "TSPPreTaxAnnity_ID"));
    connect(edit, &QToolButton::clicked, this, [this, aRoth] { EditTSPAnnuity(aRoth ? 0 : 1); });
    aOtherDOB = new TZARQCalendarDateEdit(g);
    aOtherDOB->setObjectName(aRoth ? QStringLiteral("dbdeRothAnnuityOtherDOB") : QStringLiteral("dbdePreTaxAnnuityOtherDOB"));
    aOtherDOB->setCalendarPopup(true);
    form->insertRow(rowIndex + 1, QStringLiteral("Other DOB"), aOtherDOB);
    FLinks.Add(aOtherDOB, QLatin1String(aRoth ? "TSPRothAnnuityOtherDOB" : "TSPPReTaxAnnuityOtherDOB"));
    return box;
}

void TframeFedBaseTSP::BuildControls()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* body = BuildColumns(left, right);
    const QString actName = RetireCalcs().Settings().TSPActName();

    FContribGroup = new QGroupBox(actName + QStringLiteral(" Contributions"), body);
    FContribGroup->setObjectName(QStringLiteral("lgTSPContrib"));
    auto* contrib = new QVBoxLayout(FContribGroup);
    auto* header = new QHBoxLayout;
    auto* config = new QWidget(FContribGroup);
    config->setObjectName(QStringLiteral("lgTSPConfig"));
    FConfigForm = new QFormLayout(config);
    FFundMethods = GapComboEditor(config, "dbicbFundMethods");
    FConfigForm->addRow(QStringLiteral("Allocation Method"), FFundMethods);
    FLinks.Add(FFundMethods, QStringLiteral("FEDTSPMODEL_ID"));
    FContribMethod = ContribMethodCombo(config, "dbicbContribMethod");
    FConfigForm->addRow(QStringLiteral("Contribution Method"), FContribMethod);
    FLinks.Add(FContribMethod, QStringLiteral("TSPContribMethod_ID"));
    FRORMethod = GapComboEditor(config, "dbicbTSPRORMethod");
    FConfigForm->addRow(QStringLiteral("Rate of Return Method"), FRORMethod);
    FLinks.Add(FRORMethod, QStringLiteral("TSPGlidePathMethod_ID"));
    FGlidePath = GapComboEditor(config, "dbicbTSPGlidePath");
    FConfigForm->addRow(QStringLiteral("Glide Path"), FGlidePath);
    FLinks.Add(FGlidePath, QStringLiteral("DCGlidePath_ID"));
    FIncludeRoth = new QCheckBox(QStringLiteral("Include Roth Account"), config);
    FIncludeRoth->setObjectName(QStringLiteral("dbchkIncludeRothAccount"));
    FConfigForm->addRow(FIncludeRoth);
    FLinks.Add(FIncludeRoth, QStringLiteral("FedTSPUseRothAct"));
    header->addWidget(config, 1);

    FLoanGroup = new QGroupBox(actName + QStringLiteral(" Loan Payments"), FContribGroup);
    FLoanGroup->setObjectName(QStringLiteral("lgTSPLoanPayments"));
    FLoanForm = new QFormLayout(FLoanGroup);
    FHasLoan = new QCheckBox(QStringLiteral("Has %1 Loan").arg(actName), FLoanGroup);
    FHasLoan->setObjectName(QStringLiteral("dbchkHasTSPLoan"));
    FLoanForm->addRow(FHasLoan);
    FLinks.Add(FHasLoan, QStringLiteral("HasTSPLoan"));
    FLoanRothPercent = GapDoubleEditor(FLoanGroup, "dbcurTSPLoanPercentRoth", 0, 100, 1, {}, QStringLiteral("%"));
    FLoanForm->addRow(QStringLiteral("Percent of Loan from Roth Account"), FLoanRothPercent);
    FLinks.Add(FLoanRothPercent, QStringLiteral("TSPLoanRothPercent"));
    FLoanNumPayments = GapIntEditor(FLoanGroup, "dbspnTSPLoanNumPayments", 1, 390);
    FLoanForm->addRow(QStringLiteral("Number of Payments Remaining"), FLoanNumPayments);
    FLinks.Add(FLoanNumPayments, QStringLiteral("TSPLoanNumPayments"));
    FLoanPayment = GapDoubleEditor(FLoanGroup, "dbcurTSPLoanPayment", 0, 9999, 2, QStringLiteral("$"));
    FLoanForm->addRow(QStringLiteral("Loan Payment"), FLoanPayment);
    FLinks.Add(FLoanPayment, QStringLiteral("TSPLoanPaymentValue"));
    header->addWidget(FLoanGroup, 1);
    contrib->addLayout(header);

    auto* accounts = new QHBoxLayout;
    BuildContribGroup(FPreTax, false, FContribGroup);
    BuildContribGroup(FRoth, true, FContribGroup);
    accounts->addWidget(FPreTax.Group, 1);
    accounts->addWidget(FRoth.Group, 1);
    contrib->addLayout(accounts);
    FAgencyNote = new QLabel(QLatin1String(AgencyNoteText), FContribGroup);
    FAgencyNote->setObjectName(QStringLiteral("lliTSPMatching"));
    FAgencyNote->setWordWrap(true);
    contrib->addWidget(FAgencyNote);
    left->addWidget(FContribGroup);

    // Allocation over the funds (detail mode).
    FDetails = new QGroupBox(QStringLiteral("Allocation"), body);
    FDetails->setObjectName(QStringLiteral("lgTSPDetails"));
    auto* details = new QVBoxLayout(FDetails);
    auto* tools = new QHBoxLayout;
    FRatesButton = new QToolButton(FDetails);
    FRatesButton->setObjectName(QStringLiteral("btnRatesOfReturn"));
    FRatesButton->setText(QStringLiteral("TSP Rates\nof Return"));
    FRatesButton->setPopupMode(QToolButton::InstantPopup);
    FRatesMenu = new QMenu(FRatesButton);
    FRatesMenu->setObjectName(QStringLiteral("dxbpumTSPRates"));
    QAction* defaults = FRatesMenu->addAction(QStringLiteral("Assign &Default Rates of Return"));
    QAction* avg10 = FRatesMenu->addAction(QStringLiteral("Assign Historical 10 Year &Average"));
    QAction* avgAll = FRatesMenu->addAction(QStringLiteral("Assign &Historical Average"));
    FRatesMenu->addSeparator();
    QAction* view = FRatesMenu->addAction(QStringLiteral("&View Historical Data..."));
    QAction* update = FRatesMenu->addAction(QStringLiteral("&Update Historical Rates of Return"));
    connect(update, &QAction::triggered, this, [this] { UpdateHistoricalRates(); });
    connect(defaults, &QAction::triggered, this, [this] { AssignDefaultRates(); });
    connect(avg10, &QAction::triggered, this, [this] { AssignHistoricalAverage(10); });
    connect(avgAll, &QAction::triggered, this, [this] { AssignHistoricalAverage(-1); });
    connect(view, &QAction::triggered, this, [this] { ViewHistoricalData(); });
    connect(FRatesMenu, &QMenu::aboutToShow, this, [this, avg10, avgAll, view] {
        const bool has = FTSPData->HasTSPData();
        for (QAction* a : {avg10, avgAll, view})
            a->setEnabled(has);
    });
    FRatesButton->setMenu(FRatesMenu);
    tools->addWidget(FRatesButton);
    FMoveExpired = new QPushButton(QStringLiteral("Move the expired Life\nCycle Fund(s) to the\n\"L Income\" Fund"), FDetails);
    FMoveExpired->setObjectName(QStringLiteral("btnMoveExpiredLifeCycleFunds"));
    connect(FMoveExpired, &QPushButton::clicked, this, [this] { MoveExpiredFunds(); });
    tools->addWidget(FMoveExpired);
    tools->addStretch(1);
    details->addLayout(tools);
    FLevels = new QTabWidget(FDetails);
    FLevels->setObjectName(QStringLiteral("grdFedTSP"));
    FFundGrid = new TZARQGridView(FLevels);
    FFundGrid->setObjectName(QStringLiteral("dbtblvwGFCSIAlloc"));
    FFundGrid->SetModel(FFundModel.get());
    FFundGrid->SetFindPanelVisible(false);
    FLCFGrid = new TZARQGridView(FLevels);
    FLCFGrid->setObjectName(QStringLiteral("dbtblvwLCFAlloc"));
    FLCFGrid->SetModel(FLCFModel.get());
    FLCFGrid->SetFindPanelVisible(false);
    for (TZARQGridView* g : {FFundGrid, FLCFGrid}) {
        g->View()->setSortingEnabled(false);
        g->View()->setRootIsDecorated(false);
    }
    FLevels->addTab(FFundGrid, QStringLiteral("Allocation"));
    FLevels->addTab(FLCFGrid, QStringLiteral("Life Cycle Funds Allocation"));
    connect(FLevels, &QTabWidget::currentChanged, this, [this] {
        if (Loading())
            return;
        CheckAllocRows();
        UpdateControls();
    });
    details->addWidget(FLevels);
    FFooter = new QLabel(FDetails);
    FFooter->setObjectName(QStringLiteral("lblAllocFooter"));
    details->addWidget(FFooter);
    FWeightLabel = new QLabel(FDetails);
    FWeightLabel->setObjectName(QStringLiteral("lcAllocationWeightedProblem"));
    FWeightLabel->setWordWrap(true);
    details->addWidget(FWeightLabel);
    FAllocNote = new QLabel(QStringLiteral("<b>Note</b> If there are no allocations for the Pre-Tax account, Employer "
                                           "contributions will be invested in the G Fund."),
                            FDetails);
    FAllocNote->setObjectName(QStringLiteral("lgTSPAllocNote"));
    FAllocNote->setWordWrap(true);
    details->addWidget(FAllocNote);
    right->addWidget(FDetails);

    // Distributions.
    FDistGroup = new QGroupBox(QStringLiteral("TSP Distribution Options"), body);
    FDistGroup->setObjectName(QStringLiteral("lgTSPDistOptions"));
    auto* dist = new QHBoxLayout(FDistGroup);
    FPreTaxDistGroup = new QGroupBox(QStringLiteral("Pre-Tax Retirement Distributions"), FDistGroup);
    FPreTaxDistGroup->setObjectName(QStringLiteral("lgPreTaxDist"));
    FRothDistGroup = new QGroupBox(QStringLiteral("Roth Retirement Distributions"), FDistGroup);
    FRothDistGroup->setObjectName(QStringLiteral("lgRothDist"));
    FPreTaxPayout = new TPlanPayoutEditors(ppskPreTax, FPreTaxDistGroup, FLinks, [this] { return PersonRow(); });
    FRothPayout = new TPlanPayoutEditors(ppskRoth, FRothDistGroup, FLinks, [this] { return PersonRow(); });
    const TRetirePayoutMethodSet offered = PensionConfig().GetAvailablePayoutMethods();
    for (TPlanPayoutEditors* set : {FPreTaxPayout, FRothPayout}) {
        set->FillMethods(offered);
        set->OnUserEdit = [this](QWidget* aEditor) { UserEdited(aEditor); };
        // The transfer between accounts belongs to the plan page.
        if (set->TransferGroup())
            set->TransferGroup()->hide();
    }
    // "Income Type" of each distribution group: kept in the row, never shown nor used.
    for (const auto& [group, name, column] :
         {std::tuple{FPreTaxDistGroup, "dbicbPreTaxDistAssetType", "DCPreTaxDistAssetType_ID"},
          std::tuple{FRothDistGroup, "dbicbRothDistAssetType", "DCRothDistAssetType_ID"}}) {
        QComboBox* box = GapComboEditor(group, name);
        box->setAccessibleName(QStringLiteral("Income Type"));
        box->hide();
        FLinks.Add(box, QLatin1String(column));
        (group == FPreTaxDistGroup ? FPreTaxDistIncomeType : FRothDistIncomeType) = box;
    }
    FPreTaxAnnuity = BuildAnnuityRow(*FPreTaxPayout, false, FPreTaxOtherDOB);
    FRothAnnuity = BuildAnnuityRow(*FRothPayout, true, FRothOtherDOB);
    for (QDateEdit* d : {FPreTaxOtherDOB, FRothOtherDOB}) {
        // Dates of birth from 1920 to today.
        d->setDateRange(QDate(1920, 1, 1), DateTime::ToQDate(Clock::Today()));
    }
    dist->addWidget(FPreTaxDistGroup, 1);
    dist->addWidget(FRothDistGroup, 1);
    right->addWidget(FDistGroup);
    left->addStretch(1);
    right->addStretch(1);
}

// --- data ----------------------------------------------------------------------

TFBDataSet* TframeFedBaseTSP::PersonRow() const
{
    if (!dmMasterAssigned())
        return nullptr;
    TFBDataSet& ds = dmMaster().GetCSDataset(FCS);
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

TFBDataSet* TframeFedBaseTSP::AllocRows() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->TSPAlloc(FCS == csSpouse ? 1 : 0);
    return ds.Active() ? &ds : nullptr;
}

TFBDataSet* TframeFedBaseTSP::LCFRows() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->TSPCustomAlloc(FCS == csSpouse ? 1 : 0);
    return ds.Active() ? &ds : nullptr;
}

TRetirePerson& TframeFedBaseTSP::Person() const { return RetireCalcs().Persons(FCS); }

TFederalAccount* TframeFedBaseTSP::FedAct() const
{
    TRetirePerson& p = Person();
    if (p.PensionActType() != pptDB)
        return nullptr;
    auto* fed = dynamic_cast<TFederalAccount*>(p.PlanAccount());
    return fed && IsFederalPlan(p.PlanID()) ? fed : nullptr;
}

bool TframeFedBaseTSP::IsFederal() const { return PageClass()->Available(RetireCalcs()) && FedAct(); }

bool TframeFedBaseTSP::Detail() const { return RetireCalcs().Settings().TSPUseDetailMode; }

int TframeFedBaseTSP::IntColumn(const char* aField) const
{
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QLatin1String(aField)) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

double TframeFedBaseTSP::FloatColumn(const char* aField) const
{
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QLatin1String(aField)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool TframeFedBaseTSP::FlagColumn(const char* aField) const
{
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QLatin1String(aField)) : nullptr;
    return f && !f->IsNull() && f->AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

int TframeFedBaseTSP::ContribMethod() const { return std::clamp(ComboValue(FContribMethod), 0, 2); }

bool TframeFedBaseTSP::RothIncluded() const { return FIncludeRoth->isChecked(); }

double TframeFedBaseTSP::ContribAmount(bool aRoth) const
{
    const TContribEditors& e = Editors(aRoth);
    return ContribMethod() == TSPContribPercent ? e.Percent->value() : e.Dollar->value();
}

bool TframeFedBaseTSP::UseDefaults() const { return PensionConfig().UseDefaultSettingsOnTSP; }

const TBaseTSPLifeCycleFund* TframeFedBaseTSP::AllocationFund() const
{
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QStringLiteral("FEDTSPMODEL_ID")) : nullptr;
    if (!f || f->IsNull()) {
        const int year = DateTime::YearOf(Person().DOB());
        return TSPLifeCycleFunds().GetDefault(year);
    }
    return TSPLifeCycleFunds().ByID(f->AsInteger());
}

bool TframeFedBaseTSP::AllocationCustom() const
{
    const TBaseTSPLifeCycleFund* f = AllocationFund();
    return f && f->IsCustom();
}

bool TframeFedBaseTSP::AllocationMixed() const
{
    const TBaseTSPLifeCycleFund* f = AllocationFund();
    return f && f->IsMixed();
}

int TframeFedBaseTSP::EffectiveRORMethod() const
{
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QStringLiteral("TSPGlidePathMethod_ID")) : nullptr;
    if (!f || f->IsNull())
        return 2;
    const int v = f->AsInteger();
    const TRetireCalcSettings& s = RetireCalcs().Settings();
    if ((v == 0 && !s.UsesMasterGlidePath()) || (v == 1 && !s.UseDefaultAccumROR) || v < 0 || v > 3)
        return 2;
    return v;
}

bool TframeFedBaseTSP::HasExpiredFunds() const
{
    const TFederalAccount* fed = FedAct();
    if (!fed || !fed->TSPAct())
        return false;
    if (fed->TSPAct()->MixedAllocs().HasExpiredFunds())
        return true;
    return RothIncluded() && fed->TSPRothAct() && fed->TSPRothAct()->MixedAllocs().HasExpiredFunds();
}

double TframeFedBaseTSP::MinStartAge() const
{
    return std::min(double(Person().RetireAgeInt()), 50.0);
}

void TframeFedBaseTSP::CheckAllocRows()
{
    TFBDataSet* rows = AllocRows();
    if (!rows)
        return;
    // Rows filled in for the grid are no edit: alone they ask for no save.
    const TdmFedPenData::TDefaultRows defaults(PenData());
    // One row per fund G, F, C, S and I, each new one at its fund's default rate.
    bool have[5] = {};
    const TFBField& type = rows->FieldByName(QStringLiteral("TSPTYPE_ID"));
    for (int r = 0; r < rows->RecordCount(); ++r) {
        const TFBValue& v = rows->RowValue(r, type.Index());
        if (!v.IsNull() && v.AsInteger() >= 0 && v.AsInteger() <= 4)
            have[v.AsInteger()] = true;
    }
    for (int t = 0; t < 5; ++t) {
        if (have[t])
            continue;
        rows->Append();
        rows->FieldByName(QStringLiteral("TSPTYPE_ID")).SetAsInteger(t);
        rows->FieldByName(QStringLiteral("RATE")).SetAsFloat(FDefaults->GetDefaultTSPFund(t));
        rows->Post();
    }
    if (!AllocationMixed())
        return;
    TFBDataSet* lcf = LCFRows();
    if (!lcf)
        return;
    const TFBField& id = lcf->FieldByName(QStringLiteral("LIFECYCLE_ID"));
    for (int i = 0; i < TSPLifeCycleFunds().Count(); ++i) {
        const TBaseTSPLifeCycleFund& fund = TSPLifeCycleFunds().Items(i);
        if (fund.IsCustom() || fund.HasExpired())
            continue;
        bool found = false;
        for (int r = 0; r < lcf->RecordCount() && !found; ++r) {
            const TFBValue& v = lcf->RowValue(r, id.Index());
            found = !v.IsNull() && v.AsInteger() == fund.ID();
        }
        if (found)
            continue;
        lcf->Append();
        lcf->FieldByName(QStringLiteral("LIFECYCLE_ID")).SetAsInteger(fund.ID());
        lcf->Post();
    }
    FLCFModel->Reload();
}

void TframeFedBaseTSP::FillFundMethods()
{
    QSignalBlocker block(FFundMethods);
    FFundMethods->clear();
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QStringLiteral("FEDTSPMODEL_ID")) : nullptr;
    const int stored = f && !f->IsNull() ? f->AsInteger() : -1;
    for (int i = 0; i < TSPLifeCycleFunds().Count(); ++i) {
        const TBaseTSPLifeCycleFund& fund = TSPLifeCycleFunds().Items(i);
        if (fund.IsActive() || fund.ID() == stored)
            FFundMethods->addItem(fund.Name(), fund.ID());
    }
    const TBaseTSPLifeCycleFund* shown = AllocationFund();
    FFundMethods->setCurrentIndex(shown ? FFundMethods->findData(shown->ID()) : -1);
}

void TframeFedBaseTSP::FillRORMethods()
{
    const TRetireCalcSettings& s = RetireCalcs().Settings();
    const bool master = s.UsesMasterGlidePath();
    const bool def = s.UseDefaultAccumROR;
    if (FRORMethod->count() > 0 && (FRORMethod->findData(0) >= 0) == master && (FRORMethod->findData(1) >= 0) == def)
        return;
    QSignalBlocker block(FRORMethod);
    FRORMethod->clear();
    if (master)
        FRORMethod->addItem(QStringLiteral("Master Glide Path"), 0);
    if (def)
        FRORMethod->addItem(QStringLiteral("Default Rate of Return"), 1);
    FRORMethod->addItem(QStringLiteral("Custom Rate of Return"), 2);
    FRORMethod->addItem(QStringLiteral("Glide Path"), 3);
    // A method the settings no longer offer shows as the custom rate; the row keeps it.
    FRORMethod->setCurrentIndex(FRORMethod->findData(EffectiveRORMethod()));
}

void TframeFedBaseTSP::FillAnnuityLists()
{
    const bool valid = Person().SpousesDOBValid();
    if (FUpdatedTSPAnnuities && valid == FHasSPouseDOB)
        return;
    FUpdatedTSPAnnuities = true;
    FHasSPouseDOB = valid;
    const int count = valid ? TSPAnnuityOptionCount : 6;
    for (QComboBox* box : {FPreTaxAnnuity, FRothAnnuity}) {
        QSignalBlocker block(box);
        const TFBField* f = PersonRow() ? PersonRow()->FindField(QLatin1String(
                                              box == FPreTaxAnnuity ? "TSPPreTaxAnnity_ID" : "TSPRothAnnity_ID"))
                                        : nullptr;
        const int current = f && !f->IsNull() ? f->AsInteger() : -1;
        box->clear();
        for (int i = 0; i < count; ++i)
            box->addItem(FedTSPAnnuityOptionText[static_cast<TFedTSPAnnuityOption>(i)], i);
        // The row keeps an option the list cannot show; the account then takes option 0, shown so.
        const int index = box->findData(current);
        box->setCurrentIndex(index >= 0 ? index : 0);
    }
}

void TframeFedBaseTSP::LoadData()
{
    BeginLoad();
    TframeBaseAdvPension::LoadData();
    FillGlidePathCombo(*FGlidePath);
    FillRORMethods();
    FLinks.Load();
    for (TPlanPayoutEditors* set : {FPreTaxPayout, FRothPayout})
        set->Load();
    const bool federal = IsFederal();
    FillFundMethods();
    FFundModel->Reload();
    FLCFModel->Reload();
    EndLoad();
    if (federal) {
        AssignCalcValues();
        UpdateControls();
    }
    ClearDataChangedFlag();
}

void TframeFedBaseTSP::UserEdited(QWidget* aEditor)
{
    if (Loading())
        return;
    if (aEditor == FPreTaxPayout->StartMethodBox())
        DefaultStartValue();
    if (aEditor == FFundMethods) {
        CheckAllocRows();
        FFundModel->Reload();
    }
    DoDataChanged(false);
    UpdateControls();
}

void TframeFedBaseTSP::DefaultStartValue()
{
    TFBDataSet* row = PersonRow();
    if (!row)
        return;
    const int start = ComboValue(FPreTaxPayout->StartMethodBox());
    const TDateTime retire = std::floor(Person().RetireDate());
    TFBValue value;
    if (start == sdsmDate)
        value = TFBValue::FromDateTime(LastDayOfMonth(DateTime::IncMonth(retire, 60)));
    else if (start == sdsmOwnersAge)
        value = TFBValue::FromDouble(Person().RetireAgeInt() + 5);
    else if (start == sdsmYearsAfterRetirement)
        value = TFBValue::FromDouble(5);
    else
        return;
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("DCDISTSTARTVALUE"), value);
    BeginLoad();
    FPreTaxPayout->Load();
    FLinks.Load();
    EndLoad();
}

void TframeFedBaseTSP::Activate()
{
    TframeBaseAdvPension::Activate();
    if (!AllocMethodNoteAsked) {
        AllocMethodNoteAsked = true;
        TSystemSetup& system = SystemSetup();
        if (Detail() && system.ShowTSPAllocMethodChange) {
            bool showAgain = true;
            MessageDlgDontShowAgain(
                QStringLiteral("The TSP Allocation method has been updated to be similar to the values displayed on a "
                               "federal paycheck.  Enter the total contribution to the pretax (and Roth) account, and "
                               "then allocate the deposit between the various TSP funds and Life Cycle funds."),
                QStringLiteral("TSP Allocation Method has Changed"), showAgain, QMessageBox::Ok);
            system.ShowTSPAllocMethodChange = showAgain;
        } else {
            system.ShowTSPAllocMethodChange = false;
        }
    }
    // The fund rows are made when the grid is first shown, not on loading: a
    // client only opened keeps its rows as stored.
    if (IsFederal() && Detail() && !FCheckedTSPAlloc) {
        FCheckedTSPAlloc = true;
        CheckAllocRows();
        FillFundMethods();
        FFundModel->Reload();
    }
    UpdateControls();
}

void TframeFedBaseTSP::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    TframeBaseAdvPension::SetupChanged(aDataChanged);
    bool any = false;
    if (aDataChanged.Contains(scdGlidePath)) {
        FillGlidePathCombo(*FGlidePath);
        BeginLoad();
        FLinks.Load();
        EndLoad();
        any = true;
    }
    if (aDataChanged.Contains(scdRetirePayoutMethods)) {
        const TRetirePayoutMethodSet offered = PensionConfig().GetAvailablePayoutMethods();
        BeginLoad();
        for (TPlanPayoutEditors* set : {FPreTaxPayout, FRothPayout}) {
            set->FillMethods(offered);
            set->Load();
        }
        FLinks.Load();
        EndLoad();
        AssignCalcValues();
        any = true;
    }
    if (aDataChanged.Contains(scdRetireDist)) {
        AssignCalcValues();
        any = true;
    }
    if (any)
        UpdateControls();
}

// --- what is shown -------------------------------------------------------------

void TframeFedBaseTSP::WorkOutContribShown(TTSPContribShown& aS, const TContribEditors& aE, bool aRoth) const
{
    const bool detail = Detail();
    const int method = ContribMethod();
    const int ror = EffectiveRORMethod();
    aS = {};
    aS.Balance = !(detail && AllocationCustom());
    aS.Rate = !detail && ror == 2;
    aS.RateReadOnly = !detail && ror == 1;
    aS.PercentOfMax = !aRoth && method == TSPContribMaximum && RothIncluded();
    aS.Percent = method == TSPContribPercent;
    aS.Dollar = method == TSPContribDollar;
    aS.Group = aS.Balance || aS.Rate || aS.RateReadOnly || aS.PercentOfMax || aS.Percent || aS.Dollar;
    if (aRoth)
        aS.Group = aS.Group && RothIncluded();
    if (!aS.Group)
        return;
    int m = method;
    aS.ChangeContrib = true;
    if (aE.ChangeContrib->isChecked()) {
        aS.ChangeYears = aS.NewMethod = true;
        m = std::clamp(ComboValue(aE.NewMethod), 0, 2);
        aS.NewDollar = m == TSPContribDollar;
        aS.NewPercent = m == TSPContribPercent;
    }
    const int i = ComboValue(aE.IncMethod);
    const bool active = i != 0 && m != TSPContribMaximum;
    aS.IncMethod = m != TSPContribMaximum;
    aS.IncPercent = active && i == 1 && m == TSPContribPercent;
    aS.IncPercentage = active && i == 2;
    aS.IncDollar = active && i == 1 && m == TSPContribDollar;
    aS.IncTermMethod = i != 0;
    const int l = ComboValue(aE.IncTermMethod);
    aS.IncTerm = active && l == 0;
    aS.MaxIncDollar = active && i == 1 && l == 1 && m == TSPContribDollar;
    aS.MaxIncPercent = active && i == 1 && l == 1 && m == TSPContribPercent;
    aS.HasMax = active;
    aS.MaxDollar = active && aE.HasMax->isChecked() && m == TSPContribDollar;
    aS.MaxPercent = active && aE.HasMax->isChecked() && m == TSPContribPercent;
}

void TframeFedBaseTSP::WorkOutShown()
{
    TTSPShown& s = FShown;
    s = {};
    s.Detail = Detail();
    const TBaseTSPLifeCycleFund* fund = AllocationFund();
    s.AllocationMethod = s.Detail;
    s.ContribMethod = !s.Detail || fund;
    s.GlidePath = !s.Detail && EffectiveRORMethod() == 3;
    s.MoveExpired = HasExpiredFunds();
    s.LoanItems = FHasLoan->isChecked();
    s.LoanRothPercent = s.LoanItems && RothIncluded();
    s.Details = s.Detail;
    s.DistOptions = s.Detail;
    WorkOutContribShown(s.PreTax, FPreTax, false);
    WorkOutContribShown(s.Roth, FRoth, true);
    const TFederalAccount* fed = FedAct();
    s.AgencyNote = fed && fed->IsFERS();
    if (s.Detail && fund) {
        const bool custom = fund->IsCustom();
        const double total = ContribMethod() == TSPContribMaximum
                                 ? 1
                                 : ContribAmount(false) + (RothIncluded() ? ContribAmount(true) : 0);
        s.AllocNote = Person().PlanID() == FERS_ID && custom && total <= 0;
        s.LifeCycleLevel = fund->IsMixed();
        s.RothBand = RothIncluded();
        s.CustomColumns = custom;
    }
    s.RothDist = RothIncluded();
    const bool defaultMethod = UseDefaults() && RetireCalcs().Settings().UseDefaultPayoutMethod;
    auto method = [&](const TPlanPayoutEditors& aSet) {
        return defaultMethod ? int(RetireCalcs().Settings().DefaultPayoutMethod) : aSet.MethodValue();
    };
    s.PreTaxAnnuity = method(*FPreTaxPayout) == rpmTSPAnnuity;
    s.PreTaxOtherDOB = s.PreTaxAnnuity && ComboValue(FPreTaxAnnuity) >= int(tao5A);
    s.RothAnnuity = s.RothDist && method(*FRothPayout) == rpmTSPAnnuity;
    s.RothOtherDOB = s.RothAnnuity && ComboValue(FRothAnnuity) >= int(tao5A);
}

void TframeFedBaseTSP::ApplyPayout(TPlanPayoutEditors& aSet, bool aRoth)
{
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    const bool defaults = UseDefaults();
    TPlanPayoutInputs in;
    const bool defaultMethod = defaults && settings.UseDefaultPayoutMethod;
    const int p = defaultMethod ? int(settings.DefaultPayoutMethod) : aSet.MethodValue();
    in.Method = static_cast<TRetirePayoutMethod>(std::clamp(p, 0, int(rpmMarketResponsive)));
    in.DefaultMethod = defaultMethod;
    in.DefaultRate = defaults && settings.UseDefaultPayoutROR();
    in.DefaultPayoutROR = settings.DefaultPayoutROR;
    in.HasSpouse = RetireCalcs().HasSpouse();
    in.TaxTiers = TaxWiseAllowed() && settings.TaxMethod() == rtmTaxWise &&
                  RetireCalcs().RetireValues().DistMgr().TaxWise().DistMethod() == twdcActBracket;
    const int ror = EffectiveRORMethod();
    in.GlidePath = !Detail() && (ror == 0 || ror == 3);
    if (in.GlidePath) {
        const TGlidePath* path = RetireCalcs().GlidePaths().ByID(ror == 0 ? settings.MasterGlidePathID()
                                                                          : ComboValue(FGlidePath));
        in.GlidePathRetireROR = path && path->IncludesRetireROR();
        in.GlidePathRate = path ? path->RetireROR() : 0;
    }
    aSet.ReadInputs(in);
    // An annuity starts with retirement: no start choice.
    if (in.Method == rpmAnnuitize || in.Method == rpmTSPAnnuity)
        in.StartMethod = sdsmAtRetirement;
    TPlanPayoutShown shown = PlanPayoutRules(in);
    if (in.Method == rpmTSPAnnuity) {
        shown.Rate = shown.RateReadOnly = false;
        shown.Percent = shown.Dollar = shown.AssetAlloc = false;
    }
    if (in.Method == rpmAnnuitize && shown.RateReadOnly)
        shown.RateReadOnlyText = QStringLiteral("N/A");
    shown.Transfer = shown.TransferEnabled = shown.TransferOn = false;
    shown.TransferValue = shown.TransferBracket = false;
    const TDateTime retire = std::floor(Person().RetireDate());
    const int year = DateTime::YearOf(retire);
    aSet.Apply(shown, Clock::Today(), DateTime::EncodeDate(year + 50, 12, 31));
    auto* form = qobject_cast<QFormLayout*>(aSet.Group()->layout());
    const bool annuity = in.Method == rpmAnnuitize || in.Method == rpmTSPAnnuity;
    SetRowShown(form, aSet.StartMethodBox(), !annuity);
    if (annuity) {
        SetRowShown(form, aSet.StartDateEditor(), false);
        SetRowShown(form, aSet.StartValueEditor(), false);
    }
    const bool tsp = aRoth ? FShown.RothAnnuity : FShown.PreTaxAnnuity;
    const bool other = aRoth ? FShown.RothOtherDOB : FShown.PreTaxOtherDOB;
    SetRowShown(form, (aRoth ? FRothAnnuity : FPreTaxAnnuity)->parentWidget(), tsp);
    SetRowShown(form, aRoth ? FRothOtherDOB : FPreTaxOtherDOB, other);
    // The age editor: from the retirement age (at most 50) to 99; years after retirement 0 to 50.
    QDoubleSpinBox* value = aSet.StartValueEditor();
    QSignalBlocker block(value);
    const int g = ComboValue(aSet.StartMethodBox());
    if (g == sdsmOwnersAge)
        value->setRange(MinStartAge(), 99);
    else if (g == sdsmYearsAfterRetirement)
        value->setRange(0, 50);
}

void TframeFedBaseTSP::ApplyShown()
{
    const TTSPShown& s = FShown;
    SetRowShown(FConfigForm, FFundMethods, s.AllocationMethod);
    SetRowShown(FConfigForm, FContribMethod, s.ContribMethod);
    SetRowShown(FConfigForm, FGlidePath, s.GlidePath);
    SetRowShown(FLoanForm, FLoanRothPercent, s.LoanRothPercent);
    SetRowShown(FLoanForm, FLoanNumPayments, s.LoanItems);
    SetRowShown(FLoanForm, FLoanPayment, s.LoanItems);
    for (bool roth : {false, true}) {
        const TContribEditors& e = Editors(roth);
        const TTSPContribShown& c = roth ? s.Roth : s.PreTax;
        e.Group->setVisible(c.Group);
        SetRowShown(e.Form, e.Balance, c.Balance);
        SetRowShown(e.Form, e.Rate, c.Rate);
        SetRowShown(e.Form, e.RateRO, c.RateReadOnly);
        if (c.RateReadOnly)
            e.RateRO->setText(TrimmedPercent(RetireCalcs().Settings().DefaultAccumROR, 4));
        if (!roth)
            SetRowShown(e.Form, FPercentOfMax, c.PercentOfMax);
        SetRowShown(e.Form, e.Percent, c.Percent);
        SetRowShown(e.Form, e.Dollar, c.Dollar);
        SetRowShown(e.Form, e.ChangeContrib, c.ChangeContrib);
        SetRowShown(e.Form, e.ChangeYears, c.ChangeYears);
        SetRowShown(e.Form, e.NewMethod, c.NewMethod);
        SetRowShown(e.Form, e.NewPercent, c.NewPercent);
        SetRowShown(e.Form, e.NewDollar, c.NewDollar);
        SetRowShown(e.Form, e.IncMethod, c.IncMethod);
        SetRowShown(e.Form, e.IncPercent, c.IncPercent);
        SetRowShown(e.Form, e.IncPercentage, c.IncPercentage);
        SetRowShown(e.Form, e.IncDollar, c.IncDollar);
        SetRowShown(e.Form, e.IncTermMethod, c.IncTermMethod);
        SetRowShown(e.Form, e.IncTerm, c.IncTerm);
        SetRowShown(e.Form, e.MaxIncDollar, c.MaxIncDollar);
        SetRowShown(e.Form, e.MaxIncPercent, c.MaxIncPercent);
        SetRowShown(e.Form, e.HasMax, c.HasMax);
        SetRowShown(e.Form, e.MaxDollar, c.MaxDollar);
        SetRowShown(e.Form, e.MaxPercent, c.MaxPercent);
    }
    FAgencyNote->setVisible(s.AgencyNote);
    FDetails->setVisible(s.Details);
    FMoveExpired->setVisible(s.MoveExpired);
    FAllocNote->setVisible(s.AllocNote);
    FDetails->setTitle(s.CustomColumns ? QStringLiteral("Custom Allocation") : QStringLiteral("Allocation"));
    FLevels->setTabText(0, s.CustomColumns ? QStringLiteral("Custom Allocation") : QStringLiteral("Allocation"));
    FLevels->setTabVisible(1, s.LifeCycleLevel);
    QTreeView* fundView = FFundGrid->View();
    fundView->setColumnHidden(TTSPFundAllocModel::colAllocation, s.CustomColumns);
    fundView->setColumnHidden(TTSPFundAllocModel::colPreTaxPercent, !s.CustomColumns);
    fundView->setColumnHidden(TTSPFundAllocModel::colRothPercent, !s.CustomColumns || !s.RothBand);
    fundView->setColumnHidden(TTSPFundAllocModel::colRothBalance, !s.RothBand);
    FLCFGrid->View()->setColumnHidden(TTSPLCFAllocModel::colRothBalance, !s.RothBand);
    FLCFGrid->View()->setColumnHidden(TTSPLCFAllocModel::colRothPercent, !s.RothBand);
    // The footer sums the custom columns.
    FFooter->setVisible(s.CustomColumns);
    if (s.CustomColumns) {
        const bool mixed = s.LifeCycleLevel && FLevels->currentIndex() == 1;
        const double pre = mixed ? FLCFModel->Sum(false) : FFundModel->Sum(false);
        const double roth = mixed ? FLCFModel->Sum(true) : FFundModel->Sum(true);
        const Currency preBal = mixed ? FLCFModel->BalanceSum(false) : FFundModel->BalanceSum(false);
        const Currency rothBal = mixed ? FLCFModel->BalanceSum(true) : FFundModel->BalanceSum(true);
        QString text = QStringLiteral("Pre-Tax: %1 allocated, %2")
                           .arg(FormatFloat(QStringLiteral(",0.0000%"), pre), FormatCurr(QStringLiteral("$,0"), preBal));
        if (s.RothBand)
            text += QStringLiteral("    Roth: %1 allocated, %2")
                        .arg(FormatFloat(QStringLiteral(",0.0000%"), roth), FormatCurr(QStringLiteral("$,0"), rothBal));
        FFooter->setText(text);
    }
    // The grid is as tall as its rows and its columns as wide as their texts.
    for (TZARQGridView* g : {FFundGrid, FLCFGrid}) {
        QTreeView* v = g->View();
        v->header()->resizeSections(QHeaderView::ResizeToContents);
        const int rows = v->model() ? v->model()->rowCount() : 0;
        const int rowHeight = rows > 0 ? v->sizeHintForRow(0) : v->fontMetrics().height() + 6;
        g->setFixedHeight(std::max(ScaleValue(50), rows * rowHeight) + v->header()->sizeHint().height() +
                          2 * v->frameWidth() + 4);
    }
    FDistGroup->setVisible(s.DistOptions);
    // Summary mode: each account's distributions sit at the end of its contribution group.
    QWidget* preHost = s.Detail ? static_cast<QWidget*>(FDistGroup) : FPreTax.Group;
    QWidget* rothHost = s.Detail ? static_cast<QWidget*>(FDistGroup) : FRoth.Group;
    if (FPreTaxDistGroup->parentWidget() != preHost) {
        if (s.Detail)
            static_cast<QHBoxLayout*>(FDistGroup->layout())->insertWidget(0, FPreTaxDistGroup, 1);
        else
            FPreTax.Form->addRow(FPreTaxDistGroup);
    }
    if (FRothDistGroup->parentWidget() != rothHost) {
        if (s.Detail)
            static_cast<QHBoxLayout*>(FDistGroup->layout())->addWidget(FRothDistGroup, 1);
        else
            FRoth.Form->addRow(FRothDistGroup);
    }
    FPreTaxDistGroup->setVisible(true);
    FRothDistGroup->setVisible(s.RothDist);
}

void TframeFedBaseTSP::UpdateControls()
{
    if (!ClassPageAvailable(FCS, RetireCalcs()) || !FedAct())
        return;
    setUpdatesEnabled(false);
    AssignCalcValues();
    FillRORMethods();
    FillAnnuityLists();
    WorkOutShown();
    const TBaseTSPLifeCycleFund* fund = AllocationFund();
    const Currency preBal = GapMoney(FPreTax.Balance->value());
    const Currency rothBal = GapMoney(FRoth.Balance->value());
    FFundModel->SetFund(fund, preBal, RothIncluded() ? rothBal : Currency());
    ApplyShown();
    ApplyPayout(*FPreTaxPayout, false);
    if (RothIncluded())
        ApplyPayout(*FRothPayout, true);
    setUpdatesEnabled(true);
    if (Detail() && !fund)
        return;
    CheckData();
}

// --- checks ----------------------------------------------------------------------

void TframeFedBaseTSP::UpdateWeightingNote()
{
    FWeightingNote.clear();
    FWeightingNoteVisible = false;
    if (!AllocationCustom()) {
        FWeightLabel->hide();
        return;
    }
    const bool roth = RothIncluded();
    const double pre = FFundModel->Sum(false) + (AllocationMixed() ? FLCFModel->Sum(false) : 0);
    const double rothSum = FFundModel->Sum(true) + (AllocationMixed() ? FLCFModel->Sum(true) : 0);
    const bool preNone = pre <= 0;
    const bool rothNone = roth && rothSum <= 0;
    if (preNone || rothNone) {
        const QString which = preNone && rothNone ? QStringLiteral("pre-tax and Roth accounts")
                              : preNone          ? QStringLiteral("pre-tax account")
                                                 : QStringLiteral("Roth account");
        FWeightingNote = QStringLiteral("* No values are entered for the allocation of the contribution for the %1.").arg(which);
        FWeightingNoteVisible = true;
    } else {
        const bool preOff = std::abs(pre - 100) > 0.0001;
        const bool rothOff = roth && std::abs(rothSum - 100) > 0.0001;
        if (preOff || rothOff) {
            QString part1, part2;
            if (preOff && rothOff) {
                part1 = QStringLiteral("Pre-Tax, and the sum for the Roth allocations");
                part2 = QStringLiteral("does");
            } else if (preOff) {
                part1 = QStringLiteral("Pre-Tax allocation");
                part2 = QStringLiteral("do");
            } else {
                part1 = QStringLiteral("Roth allocation");
                part2 = QStringLiteral("do");
            }
            FWeightingNote = QStringLiteral("* The sum of the %1 %2 not equal 100%, values will be weighted for 100%.")
                                 .arg(part1, part2);
            FWeightingNoteVisible = true;
        }
    }
    FWeightLabel->setText(FWeightingNote);
    FWeightLabel->setVisible(FWeightingNoteVisible);
}

void TframeFedBaseTSP::CheckAllocation()
{
    const TBaseTSPLifeCycleFund* fund = AllocationFund();
    if (!fund) {
        AddErrorMsg(FFundMethods, bdtError, QStringLiteral("TSP allocation model not selected."));
        return;
    }
    if (HasExpiredFunds())
        AddErrorMsg(FFundMethods, bdtError,
                    QStringLiteral("Deposits and balances from expired Life Cycle Fund(s) should be transferred "
                                   "to \"L Income\""));
    if (!fund->IsCustom())
        return;
    auto present = [this](bool aRoth) { return ContribMethod() == TSPContribMaximum || ContribAmount(aRoth) > 0; };
    auto anyAlloc = [this](bool aRoth) {
        return FFundModel->Sum(aRoth) > 0 || (AllocationMixed() && FLCFModel->Sum(aRoth) > 0);
    };
    if (present(false) && !anyAlloc(false))
        AddErrorMsg(FFundGrid, bdtError, QStringLiteral("Allocation for the TSP pre-tax contribution not entered."));
    if (RothIncluded() && present(true) && !anyAlloc(true))
        AddErrorMsg(FFundGrid, bdtError, QStringLiteral("Allocation for the TSP Roth contribution not entered."));
}

void TframeFedBaseTSP::CheckData()
{
    TframeBaseAdvPension::CheckData();
    FWeightingNote.clear();
    FWeightingNoteVisible = false;
    FWeightLabel->hide();
    if (!IsFederal())
        return;
    if (Detail()) {
        CheckAllocation();
        UpdateWeightingNote();
        if (!AllocationFund())
            return;
    }
    const int method = ContribMethod();
    const double total = ContribAmount(false) + (RothIncluded() ? ContribAmount(true) : 0);
    if (method == TSPContribPercent && total > 100)
        AddErrorMsg(FFundGrid, bdtError, QStringLiteral("The total contribution to the TSP plan exceeds 100%."));
    else if (method == TSPContribDollar && GapMoney(total) > Person().PayrollIncome())
        AddErrorMsg(FFundGrid, bdtError, QStringLiteral("The total contribution to the TSP plan exceeds income."));
    // The messages wait behind the error button until the adviser asks for them.
}

// --- into the engine -------------------------------------------------------------

void TframeFedBaseTSP::AssignContribValues(TTSPBaseAccount& aAct, const TContribEditors& aE, int aMethod)
{
    aAct.CustomContribChanges().Events().Clear();
    TCashContribDepositInc* inc = &aAct.IncInfo();
    int m = aMethod;
    if (aE.ChangeContrib->isChecked()) {
        m = std::clamp(ComboValue(aE.NewMethod), 0, 2);
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        TContribChangeEvent& ev = aAct.CustomContribChanges().Events().Add();
        ev.SetYears(aE.ChangeYears->value());
        ev.SetContribMethod(static_cast<TRetireActDepMethod>(m));
        if (m == TSPContribPercent)
            ev.SetPercentContrib(aE.NewPercent->value());
        else if (m == TSPContribDollar)
            ev.SetDollarContrib(GapMoney(aE.NewDollar->value()));
        inc = &ev.IncInfo();
    }
    if (m == TSPContribMaximum) {
        inc->SetMethod(sadimNone);
        return;
    }
    inc->SetMethod(static_cast<TSavingsActDepIncMethod>(std::clamp(ComboValue(aE.IncMethod), 0, 2)));
    inc->SetIncDollar(GapMoney(aE.IncDollar->value()));
    inc->SetIncPercent(aE.IncPercent->value());
    inc->SetIncPercentage(aE.IncPercentage->value());
    inc->SetIncLimitMethod(static_cast<TSavingsActIncLimiitMethod>(std::clamp(ComboValue(aE.IncTermMethod), 0, 1)));
    inc->SetIncYears(aE.IncTerm->value());
    inc->SetHasMaxContrib(aE.HasMax->isChecked());
    if (m == TSPContribDollar) {
        inc->SetMaxIncValue(aE.MaxIncDollar->value());
        inc->SetMaxContrib(aE.MaxDollar->value());
    } else {
        inc->SetMaxIncValue(aE.MaxIncPercent->value());
        inc->SetMaxContrib(aE.MaxPercent->value());
    }
}

void TframeFedBaseTSP::AssignAllocations(TFederalAccount& aAct, bool aPreTaxContributes, bool aRothContributes)
{
    TTSPAccount& pre = *aAct.TSPAct();
    TTSPRothAccount& roth = *aAct.TSPRothAct();
    const bool custom = AllocationCustom();
    const bool useRoth = RothIncluded();
    pre.GFCSIFunds().Clear();
    roth.GFCSIFunds().Clear();
    pre.TSPRates().Clear();
    if (TFBDataSet* rows = AllocRows()) {
        auto value = [rows](int aRow, const char* aField) {
            const TFBField* f = rows->FindField(QLatin1String(aField));
            const TFBValue& v = rows->RowValue(aRow, f->Index());
            return v.IsNull() ? 0.0 : v.AsDouble();
        };
        const TFBField& typeField = rows->FieldByName(QStringLiteral("TSPTYPE_ID"));
        for (int r = 0; r < rows->RecordCount(); ++r) {
            const TFBValue& tv = rows->RowValue(r, typeField.Index());
            if (tv.IsNull() || tv.AsInteger() < 0 || tv.AsInteger() > 4)
                continue;
            const auto type = static_cast<TGFCSIFundType>(tv.AsInteger());
            if (custom) {
                if (useRoth) {
                    const double pct = value(r, "ROTHALLOCATION");
                    const Currency bal = GapMoney(value(r, "ROTHBALANCE"));
                    if ((pct > 0 && aRothContributes) || bal > Currency())
                        roth.GFCSIFunds().Add(type, bal, pct);
                }
                const double pct = value(r, "ALLOCATION");
                const Currency bal = GapMoney(value(r, "BALANCE"));
                if ((pct > 0 && aPreTaxContributes) || bal > Currency())
                    pre.GFCSIFunds().Add(type, bal, pct);
            }
            pre.TSPRates().Add(type, value(r, "RATE"));
        }
    }
    pre.MixedAllocs().Clear();
    roth.MixedAllocs().Clear();
    TFBDataSet* lcf = LCFRows();
    if (AllocationMixed() && lcf) {
        auto value = [lcf](int aRow, const char* aField) {
            const TFBField* f = lcf->FindField(QLatin1String(aField));
            const TFBValue& v = lcf->RowValue(aRow, f->Index());
            return v.IsNull() ? 0.0 : v.AsDouble();
        };
        bool present = false;
        for (int r = 0; r < lcf->RecordCount() && !present; ++r)
            present = value(r, "BALANCE") > 0 || value(r, "ALLOCATION") > 0 ||
                      (RothIncluded() && value(r, "ROTHALLOCATION") > 0);
        if (!present) {
            const bool preContrib = ContribAmount(false) > 0;
            const bool rothContrib = RothIncluded() && ContribAmount(true) > 0;
            present = (FFundModel->Sum(false) > 0 && preContrib) || (FFundModel->Sum(true) > 0 && rothContrib);
        }
        const TFBField& idField = lcf->FieldByName(QStringLiteral("LIFECYCLE_ID"));
        for (int r = 0; r < lcf->RecordCount(); ++r) {
            const TFBValue& iv = lcf->RowValue(r, idField.Index());
            const TBaseTSPLifeCycleFund* fund = iv.IsNull() ? nullptr : TSPLifeCycleFunds().ByID(iv.AsInteger());
            if (!fund)
                continue;
            bool rothAdded = false;
            if (useRoth && value(r, "ROTHALLOCATION") + value(r, "ROTHBALANCE") > 0) {
                roth.MixedAllocs().Add(fund, GapMoney(value(r, "ROTHALLOCATION")), GapMoney(value(r, "ROTHBALANCE")));
                rothAdded = true;
            }
            if (rothAdded || (present && value(r, "ALLOCATION") + value(r, "BALANCE") > 0))
                pre.MixedAllocs().Add(fund, GapMoney(value(r, "ALLOCATION")), GapMoney(value(r, "BALANCE")));
        }
    }
    pre.UpdateAllocations();
}

void TframeFedBaseTSP::AssignPayout(TTSPBaseAccount& aAct, bool aRoth)
{
    const TFBDataSet* row = PersonRow();
    if (!row)
        return;
    AssignTSPPayoutValues(*row, aAct, aRoth, RetireCalcs().Settings(), UseDefaults());
    // An owner's-age start before retirement starts at retirement.
    if (aAct.DistStartMethod() == sdsmOwnersAge && aAct.DistStartValue() < Person().RetireAgeInt())
        aAct.SetDistStartValue(Person().RetireAgeInt());
}

void TframeFedBaseTSP::AssignCalcValues()
{
    if (FAssigning > 0 || !IsFederal() || !PersonRow())
        return;
    ++FAssigning;
    struct TGuard
    {
        int& Count;
        ~TGuard() { --Count; }
    } guard{FAssigning};

    TFederalAccount& fed = *FedAct();
    TTSPAccount* pre = fed.TSPAct();
    TTSPRothAccount* roth = fed.TSPRothAct();
    if (!pre || !roth)
        return;
    const bool useRoth = RothIncluded();
    const bool detail = Detail();
    // 1. the Roth account, 2. how the accounts earn before retirement.
    roth->SetUseRothAct(useRoth);
    const int ror = EffectiveRORMethod();
    pre->SetGlidePathMethod(quint8(ror));
    pre->SetGlidePathID(ror == 3 ? ComboValue(FGlidePath) : -1);
    // 3. the loan.
    const bool loan = FHasLoan->isChecked() && FLoanNumPayments->value() > 0 && FLoanPayment->value() > 0;
    pre->SetHasLoan(loan);
    if (loan) {
        pre->SetLoanRothPercent(useRoth ? FLoanRothPercent->value() : 0);
        pre->SetLoanNumPayments(FLoanNumPayments->value());
        pre->SetLoanPayment(GapMoney(FLoanPayment->value()));
    }
    // 4. the fund.
    const TBaseTSPLifeCycleFund* fund = detail ? AllocationFund() : nullptr;
    if (detail && !fund)
        return;
    pre->SetFund(fund);
    // 5. contributions and balances.
    const int method = ContribMethod();
    pre->SetTSPContribMethod(quint8(method));
    roth->SetTSPContribMethod(quint8(method));
    const bool customBalances = detail && fund && fund->IsCustom();
    pre->SetCurrentBalance(customBalances ? Currency() : GapMoney(FPreTax.Balance->value()));
    const double ofMax = useRoth ? FPercentOfMax->value() : 100;
    pre->SetMaxContribPercentPreTax(ofMax);
    pre->SetAccumROR(FPreTax.Rate->value());
    AssignContribValues(*pre, FPreTax, method);
    roth->SetCurrentBalance(customBalances ? Currency() : GapMoney(FRoth.Balance->value()));
    bool preContributes = false;
    bool rothContributes = false;
    if (method == TSPContribMaximum) {
        preContributes = ofMax > 0;
        rothContributes = ofMax < 100;
    } else if (method == TSPContribDollar) {
        pre->SetContribDollar(GapMoney(FPreTax.Dollar->value()));
        roth->SetContribDollar(GapMoney(FRoth.Dollar->value()));
        preContributes = FPreTax.Dollar->value() > 0;
        rothContributes = FRoth.Dollar->value() > 0;
    } else {
        pre->SetContribPercent(FPreTax.Percent->value());
        roth->SetContribPercent(FRoth.Percent->value());
        preContributes = FPreTax.Percent->value() > 0;
        rothContributes = FRoth.Percent->value() > 0;
    }
    roth->SetAccumROR(FRoth.Rate->value());
    AssignContribValues(*roth, FRoth, method);
    roth->SetGlidePathMethod(pre->GlidePathMethod());
    roth->SetGlidePathID(pre->GlidePathID());
    // 6. the funds.
    if (detail)
        AssignAllocations(fed, preContributes, rothContributes);
    // 7. the payouts.
    AssignPayout(*pre, false);
    if (useRoth)
        AssignPayout(*roth, true);
}

// --- menu and buttons --------------------------------------------------------------

void TframeFedBaseTSP::AssignDefaultRates()
{
    TFBDataSet* rows = AllocRows();
    if (!rows)
        return;
    const TFBField& type = rows->FieldByName(QStringLiteral("TSPTYPE_ID"));
    for (int r = 0; r < rows->RecordCount(); ++r) {
        const TFBValue& v = rows->RowValue(r, type.Index());
        if (!v.IsNull())
            TSPWriteRowValue(*rows, r + 1, "RATE", FDefaults->GetDefaultTSPFund(v.AsInteger()));
    }
    FFundModel->Reload();
    DoDataChanged(false);
    UpdateControls();
}

void TframeFedBaseTSP::AssignHistoricalAverage(int aYears)
{
    TFBDataSet* rows = AllocRows();
    if (!rows || !FTSPData->HasTSPData())
        return;
    const TFBField& type = rows->FieldByName(QStringLiteral("TSPTYPE_ID"));
    for (int r = 0; r < rows->RecordCount(); ++r) {
        const TFBValue& v = rows->RowValue(r, type.Index());
        if (v.IsNull())
            continue;
        // The fund rates' range holds whatever the history gave.
        const double rate = std::clamp(FTSPData->GetHistoricalAverage(v.AsInteger(), aYears < 0 ? 0 : aYears), -12.0, 12.0);
        TSPWriteRowValue(*rows, r + 1, "RATE", rate);
    }
    FFundModel->Reload();
    DoDataChanged(false);
    UpdateControls();
}

void TframeFedBaseTSP::MoveExpiredFunds()
{
    const TBaseTSPLifeCycleFund* fund = AllocationFund();
    TFBDataSet* row = PersonRow();
    if (!row || !fund)
        return;
    if (fund->HasExpired() && !fund->IsCustom()) {
        TFieldLinks::WriteIfDiffers(row, QStringLiteral("FEDTSPMODEL_ID"), TFBValue::FromInteger(TSPIncomeID));
    } else if (fund->IsMixed()) {
        TFBDataSet* lcf = LCFRows();
        if (!lcf)
            return;
        // The expired funds' balances and shares go into L Income, then their rows go.
        double add[4] = {};
        static const char* fields[] = {"BALANCE", "ALLOCATION", "ROTHBALANCE", "ROTHALLOCATION"};
        for (int r = lcf->RecordCount(); r >= 1; --r) {
            lcf->SetRecNo(r);
            const TFBField& id = lcf->FieldByName(QStringLiteral("LIFECYCLE_ID"));
            const TBaseTSPLifeCycleFund* f = id.IsNull() ? nullptr : TSPLifeCycleFunds().ByID(id.AsInteger());
            if (!f || !f->HasExpired() || f->IsCustom())
                continue;
            for (int i = 0; i < 4; ++i) {
                const TFBField& v = lcf->FieldByName(QLatin1String(fields[i]));
                add[i] += v.IsNull() ? 0 : v.AsFloat();
            }
            lcf->Delete();
        }
        if (!lcf->Locate(QStringLiteral("LIFECYCLE_ID"), TSPIncomeID)) {
            lcf->Append();
            lcf->FieldByName(QStringLiteral("LIFECYCLE_ID")).SetAsInteger(TSPIncomeID);
            lcf->Post();
            lcf->Locate(QStringLiteral("LIFECYCLE_ID"), TSPIncomeID);
        }
        lcf->Edit();
        for (int i = 0; i < 4; ++i) {
            TFBField& v = lcf->FieldByName(QLatin1String(fields[i]));
            v.SetAsFloat((v.IsNull() ? 0 : v.AsFloat()) + add[i]);
        }
        lcf->Post();
    }
    BeginLoad();
    FLinks.Load();
    FillFundMethods();
    EndLoad();
    FLCFModel->Reload();
    FFundModel->Reload();
    DoDataChanged(false);
    UpdateControls();
}

void TframeFedBaseTSP::UpdateHistoricalRates()
{
    QString problem;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        struct TRestore
        {
            ~TRestore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        std::unique_ptr<ITSPHistorySource> source = MakeTSPHistorySource();
        if (!source)
            problem = QStringLiteral("The TSP history service is not configured.");
        else
            FTSPData->UpdateHistoricalData(*source, [&problem](const QString& aText) { problem = aText; });
    }
    if (problem.isEmpty())
        return;
    const QString text = QStringLiteral("The TSP historical rates of return could not be updated: %1").arg(problem);
    if (OnShowMessage)
        OnShowMessage(text);
    else
        QMessageBox::warning(this, QStringLiteral("TSP Rates of Return"), text);
}

void TframeFedBaseTSP::ViewHistoricalData()
{
    TfrmTSPHistoricalValues window(this);
    window.exec();
}

void TframeFedBaseTSP::EditTSPAnnuity(int aActType)
{
    AssignCalcValues();
    int option = -1;
    bool chosen = false;
    if (OnChooseAnnuity) {
        chosen = OnChooseAnnuity(aActType, option);
    } else {
        TfrmTSPAnnuityValues window(this, RetireCalcs(), FCS, aActType);
        window.FAllowPreTax = aActType == 1;
        window.FAllowRoth = aActType == 0;
        window.exec();
        chosen = window.FSelectedAnnuity;
        option = int(window.FAnnuityOption);
    }
    TFBDataSet* row = PersonRow();
    if (!chosen || !row || option < 0 || option >= TSPAnnuityOptionCount)
        return;
    TFieldLinks::WriteIfDiffers(row, QLatin1String(aActType == 1 ? "TSPPreTaxAnnity_ID" : "TSPRothAnnity_ID"),
                                TFBValue::FromInteger(option));
    BeginLoad();
    FLinks.Load();
    EndLoad();
    DoDataChanged(false);
    UpdateControls();
}
