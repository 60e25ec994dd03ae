#include "calculators/split_annuity/SplitAnnuityForm.h"

#include "calculators/common/CalcBlobRow.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/split_annuity/NTierAnnuityConfig.h"
#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierCalcsdm.h"
#include "foundation/types/Clock.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGenerator.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr TCalcBlobTable NTierTable{"NTierAnnuityInfo", "NTier_ID", "GEN_NTIER_ID"};

QComboBox* Choices(QWidget* aParent, const char* aName, const QStringList& aItems)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(QString::fromLatin1(aName));
    box->addItems(aItems);
    return box;
}

// An option of the settings, or its default without a registered settings object.
const TNTierAnnuitySetup& Setup()
{
    return NTierAnnuitySetup();
}

} // namespace

TfrmNTierAnnuity::TfrmNTierAnnuity(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FCalcs(std::make_unique<TNTierCalcClass>())
{
    setObjectName(QStringLiteral("TfrmNTierAnnuity"));
    setWindowTitle(Setup().CalcName());
    FdmNTierCalcs = std::make_unique<TdmNTierCalcs>(*FCalcs, &Setup());
    FPages = new QTabWidget(Body());
    FPages->setObjectName(QStringLiteral("pgcNTier"));
    auto* data = new QWidget(FPages);
    BuildDataPage(data);
    FPages->addTab(data, QStringLiteral("Data"));
    auto* calcs = new QWidget(FPages);
    auto* calcsLayout = new QVBoxLayout(calcs);
    FYearGrid = new QTableWidget(calcs);
    FYearGrid->setObjectName(QStringLiteral("grdYears"));
    FYearGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FYearGrid->verticalHeader()->setVisible(false);
    calcsLayout->addWidget(FYearGrid);
    FPages->addTab(calcs, QStringLiteral("Calculations"));
    CalcBodyLayout(Body())->addWidget(FPages, 1);
    resize(900, 680);
    ++FLoading;
    ShowCase();
    --FLoading;
}

TfrmNTierAnnuity::~TfrmNTierAnnuity() = default;

const TCalculateFormClassInfo& TfrmNTierAnnuity::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmNTierAnnuity");
        c.Name = QStringLiteral("Multi-tier Split Annuity");
        c.ShortName = QStringLiteral("Split Annuity");
        c.KeyTip = QStringLiteral("SA");
        c.Description = QStringLiteral(
            "Split a principal into consecutive annuity allocations and solve for the incomes, the final balance or "
            "the principal needed today.");
        c.HelpText = QStringLiteral(
            "Enter the principal, how many allocations share it and what to solve for. Each allocation grows until "
            "its turn and then pays a level monthly income for its years; the final allocation grows while the "
            "others pay and gives the principal back, reaches a stated value or buys a lifetime income. The "
            "Calculations tab shows the year-by-year values; it is unavailable while the inputs have an error.");
        c.ResourceName = QStringLiteral("NTIER");
        c.CalculatorOrder = 1400;
        c.CalcType = tctMultiTierAnn;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmNTierAnnuity(aOwner); };
        return c;
    }();
    return info;
}

QString TfrmNTierAnnuity::GetCoverTitle() const { return Setup().ReportName(); }

QString TfrmNTierAnnuity::GetReportCaption() const { return Setup().CalcName(); }

void TfrmNTierAnnuity::BuildDataPage(QWidget* aPage)
{
    auto* layout = new QHBoxLayout(aPage);
    auto* caseBox = new QGroupBox(QStringLiteral("Case"), aPage);
    auto* cf = new QFormLayout(caseBox);
    FDOB = CalcDateEditor(caseBox, "edtDOB", 120, 0);
    cf->addRow(QStringLiteral("Date of Birth"), FDOB);
    FPrincipal = CalcMoneyEditor(caseBox, "curPrincipal", 1e9, 2);
    cf->addRow(QStringLiteral("Initial Principal"), FPrincipal);
    FSolveFor = Choices(caseBox, "cboSolveFor", NTierNames::SolveFor);
    cf->addRow(QStringLiteral("Solve For"), FSolveFor);
    FTierCount = CalcWholeEditor(caseBox, "spnTierCount", 2, 5);
    cf->addRow(QStringLiteral("Number of Allocations"), FTierCount);
    FPrincipalType = Choices(caseBox, "cboPrincipalType", NTierNames::PrincipalType);
    cf->addRow(QStringLiteral("Principal Type"), FPrincipalType);
    FTaxRate = CalcNumberEditor(caseBox, "edtTaxRate", 100, 2, QStringLiteral(" %"));
    cf->addRow(QStringLiteral("Tax Rate"), FTaxRate);
    FInflation = CalcNumberEditor(caseBox, "edtInflation", 20, 2, QStringLiteral(" %"));
    cf->addRow(QStringLiteral("Inflation"), FInflation);
    FFirstTierType = Choices(caseBox, "cboFirstTierType", NTierNames::FirstTierAnnuityType);
    cf->addRow(QStringLiteral("First Allocation"), FFirstTierType);
    FDeferredYears = CalcWholeEditor(caseBox, "spnDeferredYears", 1, 40);
    cf->addRow(QStringLiteral("Years to Defer"), FDeferredYears);
    FInitialIncome = CalcMoneyEditor(caseBox, "curInitialIncome", 1e7, 2);
    cf->addRow(QStringLiteral("Initial Income"), FInitialIncome);
    FBalanceGoal = Choices(caseBox, "cboBalanceGoal", NTierNames::FinalTierBalanceGoal);
    cf->addRow(QStringLiteral("Final Balance Goal"), FBalanceGoal);
    FFinalBalance = CalcMoneyEditor(caseBox, "curFinalBalance", 1e9, 2);
    cf->addRow(QStringLiteral("Final Allocation Balance"), FFinalBalance);
    FGLIRRate = CalcNumberEditor(caseBox, "edtGLIRRate", 20, 2, QStringLiteral(" %"));
    cf->addRow(QStringLiteral("Lifetime Payout Rate"), FGLIRRate);
    FError = new QLabel(caseBox);
    FError->setObjectName(QStringLiteral("lblError"));
    FError->setWordWrap(true);
    FError->setStyleSheet(QStringLiteral("color: #b00020"));
    cf->addRow(FError);
    layout->addWidget(caseBox, 1);

    auto* tierBox = new QGroupBox(QStringLiteral("Allocations"), aPage);
    auto* tl = new QVBoxLayout(tierBox);
    FTierList = new QListWidget(tierBox);
    FTierList->setObjectName(QStringLiteral("lstTiers"));
    tl->addWidget(FTierList, 1);
    auto* tf = new QFormLayout;
    FTierYears = CalcWholeEditor(tierBox, "spnTierYears", 0, 50);
    tf->addRow(QStringLiteral("Number of Years"), FTierYears);
    FAccumType = Choices(tierBox, "cboAccumType", NTierNames::AccumAnnuityType);
    tf->addRow(QStringLiteral("Accumulation Annuity"), FAccumType);
    FAccumROR = CalcNumberEditor(tierBox, "edtAccumROR", 30, 2, QStringLiteral(" %"));
    tf->addRow(QStringLiteral("Accumulation Rate"), FAccumROR);
    FPayoutType = Choices(tierBox, "cboPayoutType", NTierNames::DistAnnuityLongName);
    tf->addRow(QStringLiteral("Distribution Annuity"), FPayoutType);
    FPayoutROR = CalcNumberEditor(tierBox, "edtPayoutROR", 30, 2, QStringLiteral(" %"));
    tf->addRow(QStringLiteral("Distribution Rate"), FPayoutROR);
    FRequiredIncome = CalcMoneyEditor(tierBox, "curRequiredIncome", 1e7, 2);
    tf->addRow(QStringLiteral("Requested Income"), FRequiredIncome);
    FTierResult = new QLabel(tierBox);
    FTierResult->setObjectName(QStringLiteral("lblTierResult"));
    FTierResult->setWordWrap(true);
    tf->addRow(FTierResult);
    tl->addLayout(tf);
    layout->addWidget(tierBox, 1);

    // Recalculate when an editor is left after a change or a choice changes.
    for (QDoubleSpinBox* e : {FPrincipal, FTaxRate, FInflation, FInitialIncome, FFinalBalance, FGLIRRate})
        connect(e, &QDoubleSpinBox::editingFinished, this, &TfrmNTierAnnuity::EditorsChanged);
    for (QSpinBox* e : {FTierCount, FDeferredYears})
        connect(e, &QSpinBox::editingFinished, this, &TfrmNTierAnnuity::EditorsChanged);
    for (QComboBox* c : {FSolveFor, FPrincipalType, FFirstTierType, FBalanceGoal})
        connect(c, &QComboBox::activated, this, &TfrmNTierAnnuity::EditorsChanged);
    connect(FDOB, &QDateEdit::editingFinished, this, &TfrmNTierAnnuity::EditorsChanged);
    for (QDoubleSpinBox* e : {FAccumROR, FPayoutROR, FRequiredIncome})
        connect(e, &QDoubleSpinBox::editingFinished, this, &TfrmNTierAnnuity::TierEditorsChanged);
    connect(FTierYears, &QSpinBox::editingFinished, this, &TfrmNTierAnnuity::TierEditorsChanged);
    for (QComboBox* c : {FAccumType, FPayoutType})
        connect(c, &QComboBox::activated, this, &TfrmNTierAnnuity::TierEditorsChanged);
    connect(FTierList, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading == 0)
            ShowTier();
    });
}

void TfrmNTierAnnuity::ShowCase()
{
    ++FLoading;
    TNTierCalcClass& c = *FCalcs;
    FDOB->setDate(DateTime::ToQDate(c.DOB()));
    FPrincipal->setValue(c.InitialPrincipal());
    FSolveFor->setCurrentIndex(static_cast<int>(c.SolveFor()));
    FTierCount->setValue(c.TierCount());
    FPrincipalType->setCurrentIndex(static_cast<int>(c.PrincipalType()));
    FTaxRate->setValue(c.TaxRate() * 100);
    FInflation->setValue(c.Inflation() * 100);
    FFirstTierType->setCurrentIndex(static_cast<int>(c.FirstTierType()));
    FDeferredYears->setValue(c.FirstTierDeferredYears());
    FInitialIncome->setValue(c.InitialIncome().ToDouble());
    FBalanceGoal->setCurrentIndex(static_cast<int>(c.FinalTierBalanceGoal()));
    FFinalBalance->setValue(c.FinalPrincipal());
    FGLIRRate->setValue(c.FinalTier().GLIRPayout() * 100);
    // The editors that mean something for the solve mode.
    const TNTierSolveFor s = c.SolveFor();
    const bool declaredInitial = s == TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome
                                 || s == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome;
    const bool declaredAll = s == TNTierSolveFor::ntsfFinalTierAllDeclaredIncome
                             || s == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
    const bool principalSolved = s == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome
                                 || s == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
    FPrincipal->setEnabled(!principalSolved);
    FInitialIncome->setEnabled(declaredInitial);
    FRequiredIncome->setEnabled(declaredAll);
    FBalanceGoal->setEnabled(principalSolved);
    FFinalBalance->setEnabled(s == TNTierSolveFor::ntsfDefinedEndingBalance
                              || (principalSolved && c.FinalTierBalanceGoal() == TNTierFinalTierBalanceGoal::ntftbgStatedValue));
    FGLIRRate->setEnabled(s == TNTierSolveFor::ntsfGLIR);
    FDeferredYears->setEnabled(c.FirstTierType() == TNTierFirstTierAnnuityType::ntftatDeferred);
    FInflation->setEnabled(!declaredAll);
    const int row = std::max(0, std::min(FTierList->currentRow(), c.TierCount() - 1));
    FTierList->clear();
    for (int i = 0; i < c.TierCount(); ++i)
        FTierList->addItem(c.Tier(i).TierName());
    FTierList->setCurrentRow(row);
    FError->setText(c.ErrorMsg());
    FPages->setTabEnabled(1, !c.CalcError());
    --FLoading;
    ShowTier();
    FillYearGrid();
}

void TfrmNTierAnnuity::ShowTier()
{
    const int row = FTierList->currentRow();
    if (row < 0 || row >= FCalcs->TierCount())
        return;
    ++FLoading;
    TTier& t = FCalcs->Tier(row);
    FTierYears->setValue(t.DistYears());
    FTierYears->setEnabled(!t.IsLastTier() || FCalcs->SolveFor() == TNTierSolveFor::ntsfGLIR);
    FAccumType->setCurrentIndex(static_cast<int>(t.AccumAnnuityType()));
    FAccumROR->setValue(t.AccumROR().FAnnualRate * 100);
    FPayoutType->setCurrentIndex(static_cast<int>(t.PayoutAnnuityType()));
    FPayoutROR->setValue(t.PayoutROR().FAnnualRate * 100);
    FRequiredIncome->setValue(t.RequiredIncome().ToDouble());
    FTierResult->setText(FCalcs->CalcError() ? QString()
                                             : QStringLiteral("Deposit %1, monthly income %2")
                                                   .arg(Format(QStringLiteral("%m"), {t.StartPrincipal().ToDouble()}),
                                                        Format(QStringLiteral("%m"), {t.PayoutDollar().ToDouble()})));
    --FLoading;
}

void TfrmNTierAnnuity::EditorsChanged()
{
    if (FLoading > 0)
        return;
    TNTierCalcClass& c = *FCalcs;
    c.SetDOB(DateTime::FromQDate(FDOB->date()));
    if (!c.AnnuityStartsInFuture()) {
        // An immediate start follows the date of birth, as a reload would.
        c.SetStartAge(static_cast<int>(std::trunc(c.CurrentAge())));
        c.SetStartMonth(FDOB->date().month() - 1);
    }
    c.SetPrincipalType(static_cast<TNTierPrincipalType>(FPrincipalType->currentIndex()));
    c.SetTaxRate(FTaxRate->value() / 100);
    c.SetFirstTierType(static_cast<TNTierFirstTierAnnuityType>(FFirstTierType->currentIndex()));
    c.SetFirstTierDeferredYears(FDeferredYears->value());
    c.SetFinalTierBalanceGoal(static_cast<TNTierFinalTierBalanceGoal>(FBalanceGoal->currentIndex()));
    c.SetFinalTierGLIRPayoutRate(FGLIRRate->value() / 100);
    c.SetTierCount(FTierCount->value());
    c.SetInflation(FInflation->value() / 100);
    c.SetInitialIncome(Currency(FInitialIncome->value()));
    c.SetFinalPrincipal(FFinalBalance->value());
    c.SetSolveFor(static_cast<TNTierSolveFor>(FSolveFor->currentIndex()));
    if (c.SolveFor() != TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome
        && c.SolveFor() != TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome)
        c.SetInitialPrincipal(FPrincipal->value());
    // A changed date of birth is the client's own.
    if (TFBField* dob = EditableClientField("DOB"))
        if (std::floor(dob->AsDateTime()) != std::floor(c.DOB()))
            dob->SetAsDateTime(c.DOB());
    Recalculate();
}

void TfrmNTierAnnuity::TierEditorsChanged()
{
    if (FLoading > 0)
        return;
    const int row = FTierList->currentRow();
    if (row < 0 || row >= FCalcs->TierCount())
        return;
    TTier& t = FCalcs->Tier(row);
    t.SetDistYears(FTierYears->value());
    t.SetAccumAnnuityType(static_cast<TNTierAccumAnnuityType>(FAccumType->currentIndex()));
    t.SetAccumROR(TRate(FAccumROR->value() / 100));
    t.SetPayoutAnnuityType(static_cast<TNTierDistAnnuityType>(FPayoutType->currentIndex()));
    t.SetPayoutROR(TRate(FPayoutROR->value() / 100));
    t.SetRequiredIncome(FRequiredIncome->value());
    Recalculate();
}

void TfrmNTierAnnuity::Recalculate()
{
    FCalcs->ResetTierValues();
    FCalcs->UpdateCalc();
    FChanged = true;
    ShowCase();
}

void TfrmNTierAnnuity::FillYearGrid()
{
    TNTierCalcClass& c = *FCalcs;
    QStringList captions{QStringLiteral("Year")};
    for (int i = 0; i < c.TierCount(); ++i)
        captions << c.Tier(i).TierName();
    captions << QStringLiteral("Total Balance") << QStringLiteral("Pre-Tax Income") << QStringLiteral("After-Tax Income");
    FYearGrid->clear();
    FYearGrid->setColumnCount(static_cast<int>(captions.size()));
    FYearGrid->setHorizontalHeaderLabels(captions);
    if (c.CalcError()) {
        FYearGrid->setRowCount(0);
        return;
    }
    TNTierTierYears& years = c.Years();
    FYearGrid->setRowCount(years.Count());
    const auto cell = [this](int aRow, int aColumn, const QString& aText) {
        auto* item = new QTableWidgetItem(aText);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FYearGrid->setItem(aRow, aColumn, item);
    };
    const auto money = [](double aValue) { return aValue > 0 ? Format(QStringLiteral("%m"), {aValue}) : QString(); };
    for (int r = 0; r < years.Count(); ++r) {
        const TNTierTierYear& y = years[r];
        cell(r, 0, QString::number(y.YearNu()));
        for (int i = 0; i < c.TierCount(); ++i) {
            TNTierTierYear* ty = c.Tier(i).TierYears().GetYear(0, y.YearNu());
            cell(r, 1 + i, ty ? money(ty->Balance()) : QString());
        }
        cell(r, c.TierCount() + 1, money(y.Balance()));
        cell(r, c.TierCount() + 2, money(y.PreTaxIncome()));
        cell(r, c.TierCount() + 3, money(y.AfterTaxIncome()));
    }
    FYearGrid->resizeColumnsToContents();
}

QString TfrmNTierAnnuity::DataText()
{
    TMemIniFile ini;
    FCalcs->SaveData(ini);
    return QString::fromUtf8(ini.SaveToBytes());
}

void TfrmNTierAnnuity::LoadDataText(const QString& aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aText.toUtf8());
    auto calcs = std::make_unique<TNTierCalcClass>();
    // The client's own date of birth wins over the stored copy; without
    // either the case starts at age 65 today.
    const double dob = ClientFieldValue("DOB", 0);
    if (dob > 0)
        calcs->SetDOB(dob);
    calcs->LoadData(ini, dob <= 0);
    if (calcs->DOB() <= 0) {
        calcs->SetDOB(DateTime::IncMonth(std::floor(Clock::Today()), -65 * 12));
        calcs->LoadData(ini, false);
    }
    calcs->SetPayoutMethod(calcs->PayoutMethod());
    if (aText.trimmed().isEmpty()) {
        // A new case: two allocations of five years at 6%.
        calcs->SetTierCount(2);
        calcs->FinalTier().SetDistYears(0);
        calcs->SetPayoutMethod(Setup().PayoutMethod);
        calcs->SetInflationMethod(Setup().InflationMethod);
        calcs->SetAllowTierPremiums(Setup().AllowPayoutPremiumBonus);
        calcs->TierConfig().UseCustomTierNames = Setup().EditTiersName;
    }
    FdmNTierCalcs = std::make_unique<TdmNTierCalcs>(*calcs, &Setup());
    FCalcs = std::move(calcs);
    FCalcs->UpdateCalc();
    FChanged = false;
    ShowCase();
}

bool TfrmNTierAnnuity::LoadClient()
{
    LoadDataText(FSource.DB ? LoadCalcBlob(*FSource.DB, NTierTable, FSource.Client()) : QString());
    return true;
}

void TfrmNTierAnnuity::SaveClient()
{
    TCalculateForm::SaveClient();
    if (FSource.DB)
        UpdateCalcBlob(*FSource.DB, NTierTable, FSource.Client(), DataText());
    FChanged = false;
}

void TfrmNTierAnnuity::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), Setup().ReportName());
}

TZARQReportEnabled TfrmNTierAnnuity::GetEnableReport(const QString& aReportType, const QString& aReportName, QString&,
                                                     const QStringList&)
{
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    if (FCalcs->CalcError())
        return treFalse;
    // Reports of the 0% view or of surrender charges need a case that has them.
    if (aReportName.contains(QStringLiteral("Variable"), Qt::CaseInsensitive))
        return FCalcs->UsesVariableAnnuity() ? treTrue : treFalse;
    if (aReportName.contains(QStringLiteral("Surrender"), Qt::CaseInsensitive))
        return FCalcs->HasSurrenderFees() ? treTrue : treFalse;
    return treTrue;
}

bool TfrmNTierAnnuity::PreparePrint()
{
    const TNTierAnnuitySetup& setup = Setup();
    FdmNTierCalcs->ShowTierYears = setup.ShowStartEndYears;
    FdmNTierCalcs->ShowTierAges = setup.ShowStartEndAge;
    FdmNTierCalcs->ShowMonthlyIncome = setup.ShowMonthlyIncome;
    FdmNTierCalcs->ShowFutureBalance = setup.ShowFutureBalance;
    FdmNTierCalcs->ShowExclusionRatio = setup.ShowExclusionRatio;
    FdmNTierCalcs->ShowPreTaxInRpt = false;
    FdmNTierCalcs->ShowAfterTaxInRpt = true;
    const TReportsSetup& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    FdmNTierCalcs->TeriaryColor = int(reports.ReportDefs.ActiveDef().TeriaryFontColor);
    FdmNTierCalcs->PreparePrint();
    return !FCalcs->CalcError();
}

void TfrmNTierAnnuity::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmNTierCalcs->AddPipelines(aPipelines);
    // The data column's headings print bold.
    const TdmNTierCalcs* dm = FdmNTierCalcs.get();
    aHooks.Components.insert(QStringLiteral("NTierDataRow"), [dm](TComponentPrint& aPrint) {
        aPrint.Font.Bold = dm->DataRowsField(aPrint.Record, QStringLiteral("RowType")).toInt()
                           != static_cast<int>(TNTierDataRowType::ntdrtData);
    });
}

void TfrmNTierAnnuity::GetCapture(TCaptureList& aList) { aList.append({this, Setup().CalcName()}); }

void RegisterSplitAnnuityCalculator()
{
    RegisterNTierAnnuitySetup();
    RegisterSetupForm<TfrmNTierConfig>();
    CalcFormClassList().AddOnce(&TfrmNTierAnnuity::ClassInfo());
}
