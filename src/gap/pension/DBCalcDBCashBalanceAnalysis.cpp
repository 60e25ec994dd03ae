#include "gap/pension/DBCalcDBCashBalanceAnalysis.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace {

QDoubleSpinBox* CashRateEdit(const char* aName, QWidget* aParent)
{
    auto* edit = new QDoubleSpinBox(aParent);
    edit->setObjectName(QLatin1String(aName));
    edit->setRange(0, TDBAnalysisSetup::MaxCustomROR);
    edit->setDecimals(4);
    edit->setSuffix(QStringLiteral("%"));
    return edit;
}

QRadioButton* CashRadio(const QString& aCaption, const char* aName, QWidget* aParent, QLayout* aLayout)
{
    auto* rb = new QRadioButton(aCaption, aParent);
    rb->setObjectName(QLatin1String(aName));
    aLayout->addWidget(rb);
    return rb;
}

} // namespace

bool TfrmDBPlanAnalysis::ShowPageFor(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    const int index = aCS == csSpouse ? 1 : 0;
    if (index > aCalcs.HighCS())
        return false;
    const TRetirePerson& person = aCalcs.Persons(index);
    TDBAccount* act = person.DBAct();
    return person.PensionActType() == pptDB && act && act->Plan() && act->Plan()->Custom
           && act->Plan()->Custom->PromptDefs.HasAnalysisPrompts();
}

TDBCalcFrameClass TfrmDBPlanAnalysis::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("DB Cash Balance Analysis");
        c.Descrip = QStringLiteral("Analyzes cash balance distributions election for defined benefit plans.");
        c.PageOrder = 1300;
        c.ImageBase = QStringLiteral("BALANCE");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return ShowPageFor(aCS, aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBPlanAnalysis(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBPlanAnalysis::TfrmDBPlanAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                       TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    ++FLoading;
    auto* outer = new QVBoxLayout(this);
    FfrmAnalysis = new TfrmDBPlanPromptAnalysis(this, aCalcs);
    outer->addWidget(FfrmAnalysis);
    FConfig = &FfrmAnalysis->Calcs().Settings();

    FdpnlConfig = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    auto* pl = new QVBoxLayout(FdpnlConfig);
    auto* flow = new QGroupBox(QStringLiteral("Cash Flow Options"), FdpnlConfig);
    auto* fl = new QVBoxLayout(flow);
    auto* years = new QFormLayout;
    FseNumYears = new QSpinBox(flow);
    FseNumYears->setObjectName(QStringLiteral("seNumYears"));
    FseNumYears->setRange(TDBAnalysisSetup::MinYears, TDBAnalysisSetup::MaxYears);
    years->addRow(QStringLiteral("Number of Years to Show Accumulation"), FseNumYears);
    fl->addLayout(years);

    auto* rows = new QGroupBox(QStringLiteral("Row Data"), flow);
    auto* rl = new QVBoxLayout(rows);
    FrbAvgMonthly = CashRadio(QStringLiteral("Monthly Averages"), "lrbRowDataAvgMonthly", rows, rl);
    FrbAnnual = CashRadio(QStringLiteral("Annual Values (Calendar Year)"), "lrbRowDataAnnual", rows, rl);
    FrbMonthly = CashRadio(QStringLiteral("Monthly Values"), "lrbRowDataMonthly", rows, rl);
    FlblMonthlyWarning = new QLabel(QStringLiteral("Setting \"Row Data\" to \"Monthly Values\" may significantly increase "
                                                   "the length (number of pages) for the report."),
                                    rows);
    FlblMonthlyWarning->setObjectName(QStringLiteral("lblMonthlyWarning"));
    FlblMonthlyWarning->setWordWrap(true);
    FlblMonthlyWarning->setStyleSheet(QStringLiteral("color: #C00000;"));
    rl->addWidget(FlblMonthlyWarning);
    fl->addWidget(rows);

    auto* columns = new QGroupBox(QStringLiteral("Visible Columns"), flow);
    auto* cl = new QVBoxLayout(columns);
    FrbAll = CashRadio(QStringLiteral("Both With and Without Distributions"), "lrbColumnsAll", columns, cl);
    FrbWithDist = CashRadio(QStringLiteral("Only With Distribution"), "lrbColumnsWithDist", columns, cl);
    FrbNoDist = CashRadio(QStringLiteral("Only Without Distribution"), "lrbColumnsNoDist", columns, cl);
    fl->addWidget(columns);

    auto* rates = new QGroupBox(QStringLiteral("Rates of Return"), flow);
    auto* ral = new QVBoxLayout(rates);
    FcbCustomRORs = new QCheckBox(QStringLiteral("Customize Rates of Return"), rates);
    FcbCustomRORs->setObjectName(QStringLiteral("lcbCustomRORs"));
    ral->addWidget(FcbCustomRORs);
    FlgRORs = new QWidget(rates);
    FlgRORs->setObjectName(QStringLiteral("lgRORs"));
    auto* rf = new QFormLayout(FlgRORs);
    rf->setContentsMargins(0, 0, 0, 0);
    FseRORCount = new QSpinBox(FlgRORs);
    FseRORCount->setObjectName(QStringLiteral("seRORCount"));
    FseRORCount->setRange(1, TDBAnalysisSetup::MaxRates);
    FcurInitROR = CashRateEdit("curInitROR", FlgRORs);
    FcurRORInc = CashRateEdit("curRORInc", FlgRORs);
    rf->addRow(QStringLiteral("Number of Rates of Return"), FseRORCount);
    rf->addRow(QStringLiteral("First Rate of Return"), FcurInitROR);
    rf->addRow(QStringLiteral("Increase in the Rate of Return"), FcurRORInc);
    ral->addWidget(FlgRORs);
    fl->addWidget(rates);
    pl->addWidget(flow);

    auto* survivor = new QGroupBox(QStringLiteral("Survivor Benefit Option"), FdpnlConfig);
    auto* sl = new QVBoxLayout(survivor);
    FcbSurvivorGrid = new QCheckBox(QStringLiteral("Include Survivor Benefit Grid"), survivor);
    FcbSurvivorGrid->setObjectName(QStringLiteral("lcbIncludeSurvivorBenefitGrid"));
    sl->addWidget(FcbSurvivorGrid);
    pl->addWidget(survivor);
    pl->addStretch();

    LoadControls();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{FrbAvgMonthly, FrbAnnual, FrbMonthly, FrbAll,
                                                                      FrbWithDist, FrbNoDist})
        connect(b, &QAbstractButton::toggled, this, [this](bool aOn) {
            if (aOn)
                OptionClicked();
        });
    connect(FcbCustomRORs, &QCheckBox::toggled, this, [this] { OptionClicked(); });
    connect(FcbSurvivorGrid, &QCheckBox::toggled, this, [this] { OptionClicked(); });
    // An edit stores when it is left with a changed value.
    const auto edited = [this] {
        if (FLoading > 0)
            return;
        const auto values = [this] {
            return std::make_tuple(FConfig->NumYears, FConfig->RORCount, FConfig->InitROR, FConfig->RORInc);
        };
        const auto before = values();
        StoreControls();
        if (values() != before)
            UpdateDisplay(pasDisplay);
    };
    connect(FseNumYears, &QSpinBox::editingFinished, this, edited);
    connect(FseRORCount, &QSpinBox::editingFinished, this, edited);
    connect(FcurInitROR, &QDoubleSpinBox::editingFinished, this, edited);
    connect(FcurRORInc, &QDoubleSpinBox::editingFinished, this, edited);
    --FLoading;
}

TfrmDBPlanAnalysis::~TfrmDBPlanAnalysis() = default;

void TfrmDBPlanAnalysis::LoadControls()
{
    ++FLoading;
    FrbAvgMonthly->setChecked(true);
    if (FConfig->RowData == pagdAnnual)
        FrbAnnual->setChecked(true);
    else if (FConfig->RowData == pagdMonthly)
        FrbMonthly->setChecked(true);
    FrbAll->setChecked(true);
    if (FConfig->ColumnsVisible == pacvNoDist)
        FrbNoDist->setChecked(true);
    else if (FConfig->ColumnsVisible == pacvWithDist)
        FrbWithDist->setChecked(true);
    FseNumYears->setValue(FConfig->NumYears);
    FcbCustomRORs->setChecked(FConfig->UseCustomRORs);
    FcbSurvivorGrid->setChecked(FConfig->IncludeSurvivorBenefitGrid);
    FseRORCount->setValue(FConfig->RORCount);
    FcurInitROR->setValue(FConfig->InitROR);
    FcurRORInc->setValue(FConfig->RORInc);
    FlgRORs->setEnabled(FcbCustomRORs->isChecked());
    FlblMonthlyWarning->setVisible(FrbMonthly->isChecked());
    --FLoading;
}

void TfrmDBPlanAnalysis::StoreControls()
{
    FConfig->RowData = FrbAnnual->isChecked() ? pagdAnnual : FrbMonthly->isChecked() ? pagdMonthly : pagdAvgMonthly;
    FConfig->ColumnsVisible = FrbNoDist->isChecked() ? pacvNoDist : FrbWithDist->isChecked() ? pacvWithDist : pacvAll;
    FConfig->NumYears = FseNumYears->value();
    FConfig->UseCustomRORs = FcbCustomRORs->isChecked();
    FConfig->RORCount = FseRORCount->value();
    FConfig->InitROR = FcurInitROR->value();
    FConfig->RORInc = FcurRORInc->value();
    FConfig->IncludeSurvivorBenefitGrid = FcbSurvivorGrid->isChecked();
}

void TfrmDBPlanAnalysis::OptionClicked()
{
    if (FLoading > 0)
        return;
    StoreControls();
    UpdateDisplay(pasDisplay);
}

bool TfrmDBPlanAnalysis::MonthlyWarningShown() const { return !FlblMonthlyWarning->isHidden(); }
bool TfrmDBPlanAnalysis::RateGroupEnabled() const { return FlgRORs->isEnabled(); }

void TfrmDBPlanAnalysis::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    FfrmAnalysis->SetClientSpouse(aValue);
}

void TfrmDBPlanAnalysis::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FlgRORs->setEnabled(FcbCustomRORs->isChecked());
    FlblMonthlyWarning->setVisible(FrbMonthly->isChecked());
    FfrmAnalysis->UpdateDisplay();
    SetDirty(false);
}

bool TfrmDBPlanAnalysis::ReportEnabled(const QStringList& aProperties)
{
    if (!aProperties.contains(CalcReportPageName(), Qt::CaseInsensitive))
        return false;
    if (Dirty())
        UpdateDisplay(pasPrinting);
    FfrmAnalysis->PreparePrint();
    return FfrmAnalysis->AllowReport();
}

void TfrmDBPlanAnalysis::PreparePrintData()
{
    if (Dirty())
        UpdateDisplay(pasPrinting);
    FfrmAnalysis->PreparePrint();
}

void TfrmDBPlanAnalysis::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FfrmAnalysis->Calcs().AddPipelines(aPipelines, aHooks);
}

void TfrmDBPlanAnalysis::GetCapture(TCaptureList& aList)
{
    aList.append({this, QStringLiteral("DB Cash Balance Analysis")});
}

void RegisterCashAnalysisPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBPlanAnalysis::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBPlanAnalysis::ClassInfo());
}
