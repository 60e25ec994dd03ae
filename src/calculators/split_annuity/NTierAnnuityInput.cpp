#include "calculators/split_annuity/NTierAnnuityInput.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/split_annuity/NTierAnnuityConfig.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierRateWindows.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QComboBox* Choices(QWidget* aParent, const char* aName, const QStringList& aItems)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(QString::fromLatin1(aName));
    box->addItems(aItems);
    return box;
}

QLabel* ReadOut(QWidget* aParent, const char* aName)
{
    auto* label = new QLabel(aParent);
    label->setObjectName(QString::fromLatin1(aName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QDoubleSpinBox* Percent(QWidget* aParent, const char* aName, double aMax, int aDecimals = 4)
{
    return CalcNumberEditor(aParent, aName, aMax, aDecimals, QStringLiteral(" %"));
}

QString Money0(double aValue) { return NTierMoney0(aValue); }

// A percentage with up to aDecimals decimals, trailing zeros dropped.
QString TrimmedPercent(double aValue, int aDecimals)
{
    QString text = QString::number(aValue, 'f', aDecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text + QLatin1Char('%');
}

bool DeclaresAllIncomes(TNTierSolveFor s)
{
    return s == TNTierSolveFor::ntsfFinalTierAllDeclaredIncome || s == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
}

bool DeclaresInitialIncome(TNTierSolveFor s)
{
    return s == TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome
           || s == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome;
}

bool SolvesPrincipal(TNTierSolveFor s)
{
    return s == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome
           || s == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
}

} // namespace

TfrmNTierAnnuityInput::TfrmNTierAnnuityInput(QWidget* aOwner, TNTierCalcClass& aCalcs)
    : QWidget(aOwner), FCalcs(aCalcs), FLifeExpect(std::make_unique<TLifeExpectancyValues>())
{
    setObjectName(QStringLiteral("TfrmNTierAnnuityInput"));
    ++FLoading;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPanels = new TZARQSidePanels(this);
    layout->addWidget(FPanels);
    auto* scroll = new QScrollArea(FPanels->Client());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* clientLayout = new QVBoxLayout(FPanels->Client());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(scroll);
    auto* editors = new QWidget(scroll);
    BuildEditors(editors);
    scroll->setWidget(editors);

    TZARQSidePanel* configure = FPanels->AddPanel(QStringLiteral("dpConfigure"), QStringLiteral("Configure"));
    FfrmConfig = new TfrmNTierAnnuityConfig(configure->Content(), false);
    auto* configLayout = new QVBoxLayout(configure->Content());
    configLayout->setContentsMargins(0, 0, 0, 0);
    configLayout->addWidget(FfrmConfig);
    configure->setMinimumWidth(FfrmConfig->RequiredWidth());
    FPanels->SetPanelVisible(configure, true);
    FPanels->SetPanelAutoHide(configure, true);
    FfrmConfig->OnConfigChanged = [this] {
        if (FLoading == 0)
            ApplyChanges();
    };

    FfrmCalcAnnuityRate = new TfrmNTierCalcAnnuityRate(this);
    FfrmCalcInterestRate = new TfrmNTierCalcInterestRate(this);
    FfrmCalcAnnuityRate->OnCalcAnnuityRate = [this] {
        curTierAnnuityRate->setValue(FfrmCalcAnnuityRate->AnnuityRate());
        ApplyChanges();
    };
    FfrmCalcInterestRate->OnCalcInterestRate = [this] {
        TfrmNTierCalcInterestRate& w = *FfrmCalcInterestRate;
        if (w.HasFinalValue()) {
            curTierAccumROR->setValue(w.InterestRate());
            curTierAccumFeeDollar->setValue(w.DollarFee());
            curTierAccumFeePercent->setValue(w.PercentFee());
        } else {
            curTierPayoutROR->setValue(w.InterestRate());
            curTierPayoutFeeDollar->setValue(w.DollarFee());
            curTierPayoutFeePercent->setValue(w.PercentFee());
        }
        ApplyChanges();
    };
    --FLoading;
    UpdateControls();
}

TfrmNTierAnnuityInput::~TfrmNTierAnnuityInput()
{
    // An editor with the focus still reports its last edit while the widgets
    // are destroyed: nothing answers it any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void TfrmNTierAnnuityInput::AddRow(QFormLayout* aForm, const QString& aCaption, QWidget* aEditor, QWidget* aField)
{
    QWidget* field = aField ? aField : aEditor;
    aForm->addRow(aCaption, field);
    FRows.insert(aEditor, {aForm, field});
}

QWidget* TfrmNTierAnnuityInput::RateField(QDoubleSpinBox* aEditor)
{
    auto* field = new QWidget(aEditor->parentWidget());
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    aEditor->setParent(field);
    row->addWidget(aEditor, 1);
    auto* button = new QToolButton(field);
    button->setObjectName(aEditor->objectName() + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    row->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, aEditor] { OpenRateWindow(aEditor); });
    return field;
}

void TfrmNTierAnnuityInput::BuildEditors(QWidget* aClient)
{
    auto* columns = new QHBoxLayout(aClient);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 2);
    columns->addLayout(right, 3);
    const auto group = [aClient](const QString& aCaption, QVBoxLayout* aColumn, QFormLayout*& aForm) {
        auto* box = new QGroupBox(aCaption, aClient);
        aForm = new QFormLayout(box);
        aColumn->addWidget(box);
        return box;
    };
    QFormLayout* f = nullptr;

    group(QStringLiteral("Personal Information"), left, f);
    dteDOB = CalcDateEditor(aClient, "dteDOB", 120, 0);
    lliCurrentAge = ReadOut(aClient, "lliCurrentAge");
    AddRow(f, QStringLiteral("Date of Birth"), dteDOB);
    AddRow(f, QStringLiteral("Current Age"), lliCurrentAge);

    grpDistStart = group(QStringLiteral("Distribution Start"), left, f);
    icbAnnuitiesStart = Choices(aClient, "icbAnnuitiesStart", NTierNames::AnnuityStartTime);
    spnDistStartAge = CalcWholeEditor(aClient, "spnDistStartAge", 50, 99);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QLocale(QLocale::English).monthName(m);
    icbDistStartMonth = Choices(aClient, "icbDistStartMonth", months);
    curPreDistROR = Percent(aClient, "curPreDistROR", 12);
    AddRow(f, QStringLiteral("Annuities Start"), icbAnnuitiesStart);
    AddRow(f, QStringLiteral("Start Age"), spnDistStartAge);
    AddRow(f, QStringLiteral("Start Month"), icbDistStartMonth);
    AddRow(f, QStringLiteral("Pre-Distribution Rate of Return"), curPreDistROR);

    group(QStringLiteral("Account Setup"), left, f);
    icbSolveFor = Choices(aClient, "icbSolveFor", NTierNames::SolveFor);
    curPrincipal = CalcMoneyEditor(aClient, "curPrincipal", 99999999, 2);
    icbFinalTierBalanceGoal = Choices(aClient, "icbFinalTierBalanceGoal", NTierNames::FinalTierBalanceGoal);
    icbPrincipalType = Choices(aClient, "icbPrincipalType", NTierNames::PrincipalType);
    spnNoTiers = CalcWholeEditor(aClient, "spnNoTiers", 2, 5);
    curTaxRate = Percent(aClient, "curTaxRate", 99.9999);
    curInflation = Percent(aClient, "curInflation", 12, 2);
    curInitialIncome = CalcMoneyEditor(aClient, "curInitialIncome", 9999999, 2);
    AddRow(f, QStringLiteral("Solve For"), icbSolveFor);
    AddRow(f, QStringLiteral("Principal Amount"), curPrincipal);
    AddRow(f, QStringLiteral("Final Tier Balance Goal"), icbFinalTierBalanceGoal);
    AddRow(f, QStringLiteral("Principal Type"), icbPrincipalType);
    AddRow(f, QStringLiteral("Number of Allocations"), spnNoTiers);
    AddRow(f, QStringLiteral("Tax Rate"), curTaxRate);
    AddRow(f, QStringLiteral("Inflation"), curInflation);
    AddRow(f, QStringLiteral("Initial Monthly Income"), curInitialIncome);

    grpDataError = group(QStringLiteral("Data Error"), left, f);
    lliErrorMsg = ReadOut(aClient, "lliErrorMsg");
    lliErrorMsg->setWordWrap(true);
    lliErrorMsg->setStyleSheet(QStringLiteral("color: #b00020"));
    f->addRow(new QLabel(QStringLiteral("The following error occured in the calculations:"), aClient));
    f->addRow(lliErrorMsg);

    grpFinalTier = group(QStringLiteral("Values for Final Allocation"), left, f);
    lliFinalTierBalance = ReadOut(aClient, "lliFinalTierBalance");
    lliFinalTierFutureBalance = ReadOut(aClient, "lliFinalTierFutureBalance");
    lliFinalTierPreTaxIncome = ReadOut(aClient, "lliFinalTierPreTaxIncome");
    lliFinalTierExclusionRatio = ReadOut(aClient, "lliFinalTierExclusionRatio");
    lliFinalTierAfterTaxIncome = ReadOut(aClient, "lliFinalTierAfterTaxIncome");
    AddRow(f, QStringLiteral("Allocated Balance for Final Allocation"), lliFinalTierBalance);
    AddRow(f, QStringLiteral("Hypothetical Future Balance"), lliFinalTierFutureBalance);
    AddRow(f, QStringLiteral("Pre-tax Monthly Income"), lliFinalTierPreTaxIncome);
    AddRow(f, QStringLiteral("Percent Excluded from Taxation"), lliFinalTierExclusionRatio);
    AddRow(f, QStringLiteral("After-Tax Monthly Income"), lliFinalTierAfterTaxIncome);
    left->addStretch(1);

    group(QStringLiteral("Allocations"), middle, f);
    lbxTiers = new QListWidget(aClient);
    lbxTiers->setObjectName(QStringLiteral("lbxTiers"));
    f->addRow(lbxTiers);
    edtTierName = new QLineEdit(aClient);
    edtTierName->setObjectName(QStringLiteral("edtTierName"));
    AddRow(f, QStringLiteral("Tier Name"), edtTierName);
    middle->addStretch(1);

    group(QStringLiteral("Accumulation"), right, f);
    icbFirstTierType = Choices(aClient, "icbFirstTierType", NTierNames::FirstTierAnnuityType);
    spnAccumFirstTierDeferYars = CalcWholeEditor(aClient, "spnAccumFirstTierDeferYars", 1, 99);
    icbTierAccumAnnuityType = Choices(aClient, "icbTierAccumAnnuityType", NTierNames::AccumAnnuityType);
    curTierAccumROR = Percent(aClient, "curTierAccumROR", 12);
    curTierAccumFeeDollar = CalcMoneyEditor(aClient, "curTierAccumFeeDollar", 1000, 2);
    curTierAccumFeePercent = Percent(aClient, "curTierAccumFeePercent", 10);
    lliTierAllocatedPrincpal = ReadOut(aClient, "lliTierAllocatedPrincpal");
    lliTierFutureBalance = ReadOut(aClient, "lliTierFutureBalance");
    AddRow(f, QStringLiteral("Allocation Type"), icbFirstTierType);
    AddRow(f, QStringLiteral("Number of Years to Defer"), spnAccumFirstTierDeferYars);
    AddRow(f, QStringLiteral("Annuity Type"), icbTierAccumAnnuityType);
    AddRow(f, QStringLiteral("Rate of Return"), curTierAccumROR, RateField(curTierAccumROR));
    AddRow(f, QStringLiteral("Annual Fee ($)"), curTierAccumFeeDollar);
    AddRow(f, QStringLiteral("Annual Fee (%)"), curTierAccumFeePercent);
    AddRow(f, QStringLiteral("Allocation Principal"), lliTierAllocatedPrincpal);
    AddRow(f, QStringLiteral("Future Balance"), lliTierFutureBalance);

    grpSurrender = group(QStringLiteral("Surrender Fees"), right, f);
    icbTierAccumSurrenderFeeMethod = Choices(aClient, "icbTierAccumSurrenderFeeMethod", NTierNames::SurrenderFeeMethod);
    spnTierAccumSurrenderFeeYears = CalcWholeEditor(aClient, "spnTierAccumSurrenderFeeYears", 1, 99);
    edtSurrenderAnnualFeeText = new QLineEdit(aClient);
    edtSurrenderAnnualFeeText->setObjectName(QStringLiteral("edtSurrenderAnnualFeeText"));
    curTierAccumInitialSurrenderFee = Percent(aClient, "curTierAccumInitialSurrenderFee", 90, 0);
    curTierAccumSurrenderFeelDecrease = Percent(aClient, "curTierAccumSurrenderFeelDecrease", 90, 0);
    curTierAccumMaxDistWithoutFee = Percent(aClient, "curTierAccumMaxDistWithoutFee", 100, 0);
    AddRow(f, QStringLiteral("Surrender Fee Method"), icbTierAccumSurrenderFeeMethod);
    AddRow(f, QStringLiteral("Number of Years Surrender Fee Lasts"), spnTierAccumSurrenderFeeYears);
    AddRow(f, QStringLiteral("Annual Fees (Comma-Separated Values)"), edtSurrenderAnnualFeeText);
    AddRow(f, QStringLiteral("Initial Surrender Fee"), curTierAccumInitialSurrenderFee);
    AddRow(f, QStringLiteral("Annual Decrease in Surrender Fee"), curTierAccumSurrenderFeelDecrease);
    AddRow(f, QStringLiteral("Max. Annual Distribution without Fee"), curTierAccumMaxDistWithoutFee);

    grpDistribution = group(QStringLiteral("Distribution"), right, f);
    icbTierPayoutAnnuityType = Choices(aClient, "icbTierPayoutAnnuityType", NTierNames::DistAnnuityLongName);
    spnTierNumYears = CalcWholeEditor(aClient, "spnTierNumYears", 0, 20);
    curTierPayoutIncomeRequired = CalcMoneyEditor(aClient, "curTierPayoutIncomeRequired", 999999.99, 2);
    lliTierPayoutStartEndYears = ReadOut(aClient, "lliTierPayoutStartEndYears");
    lliTierPayoutStartEndAge = ReadOut(aClient, "lliTierPayoutStartEndAge");
    curTierPayoutPremiumBonus = Percent(aClient, "curTierPayoutPremiumBonus", 50);
    curTierPayoutROR = Percent(aClient, "curTierPayoutROR", 12);
    curTierPayoutFeeDollar = CalcMoneyEditor(aClient, "curTierPayoutFeeDollar", 1000, 2);
    curTierPayoutFeePercent = Percent(aClient, "curTierPayoutFeePercent", 10);
    curTierAnnuityRate = CalcMoneyEditor(aClient, "curTierAnnuityRate", 50, 2);
    curFinalTierPayoutRate = Percent(aClient, "curFinalTierPayoutRate", 100);
    curTierPayoutInflation = Percent(aClient, "curTierPayoutInflation", 12);
    curFinalTierBalance = CalcMoneyEditor(aClient, "curFinalTierBalance", 999999999, 2);
    lliTierMonthlyIncome = ReadOut(aClient, "lliTierMonthlyIncome");
    lliTierExclusionRatio = ReadOut(aClient, "lliTierExclusionRatio");
    AddRow(f, QStringLiteral("Product"), icbTierPayoutAnnuityType);
    AddRow(f, QStringLiteral("Number of Years"), spnTierNumYears);
    AddRow(f, QStringLiteral("Income Required"), curTierPayoutIncomeRequired);
    AddRow(f, QStringLiteral("Start/End Years "), lliTierPayoutStartEndYears);
    AddRow(f, QStringLiteral("Start/End Age"), lliTierPayoutStartEndAge);
    AddRow(f, QStringLiteral("Premium Bonus"), curTierPayoutPremiumBonus);
    AddRow(f, QStringLiteral("Rate of Return"), curTierPayoutROR, RateField(curTierPayoutROR));
    AddRow(f, QStringLiteral("Annual Fee ($)"), curTierPayoutFeeDollar);
    AddRow(f, QStringLiteral("Annual Fee (%)"), curTierPayoutFeePercent);
    AddRow(f, QStringLiteral("Annuity Rate"), curTierAnnuityRate, RateField(curTierAnnuityRate));
    AddRow(f, QStringLiteral("Payout Percent"), curFinalTierPayoutRate);
    AddRow(f, QStringLiteral("Inflation"), curTierPayoutInflation);
    AddRow(f, QStringLiteral("Target Balance"), curFinalTierBalance);
    AddRow(f, QStringLiteral("Monthly Income"), lliTierMonthlyIncome);
    AddRow(f, QStringLiteral("Exclusion Ratio"), lliTierExclusionRatio);
    right->addStretch(1);

    // Leaving an editor after a change applies it; a choice applies at once.
    for (QDoubleSpinBox* e : aClient->findChildren<QDoubleSpinBox*>())
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
            if (FLoading == 0 && e->property("applied").toDouble() != e->value()) {
                e->setProperty("applied", e->value());
                ApplyChanges();
            }
        });
    for (QSpinBox* e : {spnDistStartAge, spnAccumFirstTierDeferYars, spnTierAccumSurrenderFeeYears, spnTierNumYears})
        connect(e, &QSpinBox::editingFinished, this, [this, e] {
            if (FLoading == 0 && e->property("applied").toInt() != e->value()) {
                e->setProperty("applied", e->value());
                ApplyChanges();
            }
        });
    for (QLineEdit* e : {edtTierName, edtSurrenderAnnualFeeText})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (FLoading == 0 && e->isModified()) {
                e->setModified(false);
                ApplyChanges();
            }
        });
    connect(dteDOB, &QDateEdit::editingFinished, this, [this] {
        if (FLoading > 0 || std::floor(FCalcs.DOB()) == DateTime::FromQDate(dteDOB->date()))
            return;
        if (OnDOBChanged)
            OnDOBChanged();
        ApplyChanges();
    });
    const auto listChange = [this] {
        if (FLoading > 0)
            return;
        UpdateTierList();
        ApplyChanges();
    };
    for (QComboBox* c : {icbPrincipalType, icbAnnuitiesStart, icbDistStartMonth, icbSolveFor, icbFinalTierBalanceGoal})
        connect(c, &QComboBox::activated, this, listChange);
    connect(spnNoTiers, &QSpinBox::valueChanged, this, listChange);
    for (QComboBox* c : {icbTierPayoutAnnuityType, icbFirstTierType, icbTierAccumAnnuityType, icbTierAccumSurrenderFeeMethod})
        connect(c, &QComboBox::activated, this, [this] {
            if (FLoading == 0)
                ApplyChanges();
        });
    connect(lbxTiers, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading > 0)
            return;
        TierToControls();
        UpdateControls();
        UpdateCalcDisplay();
    });
}

bool TfrmNTierAnnuityInput::CalcsReady() const { return !FCalcs.CalcError(); }

int TfrmNTierAnnuityInput::SelectedIndex() const { return std::max(0, lbxTiers->currentRow()); }

bool TfrmNTierAnnuityInput::FinalSelected() const
{
    return lbxTiers->count() > 0 && lbxTiers->currentRow() == lbxTiers->count() - 1;
}

TTier& TfrmNTierAnnuityInput::SelectedTier()
{
    if (FinalSelected())
        return FCalcs.FinalTier();
    return FCalcs.Tier(std::min(SelectedIndex(), FCalcs.TierCount() - 1));
}

void TfrmNTierAnnuityInput::ShowItem(QWidget* aEditor, bool aVisible)
{
    if (auto it = FRows.constFind(aEditor); it != FRows.cend())
        it->Form->setRowVisible(it->Field, aVisible);
}

bool TfrmNTierAnnuityInput::ItemShown(QWidget* aEditor) const
{
    const auto it = FRows.constFind(aEditor);
    return (it == FRows.cend() ? aEditor : it->Field)->isVisibleTo(this);
}

void TfrmNTierAnnuityInput::ApplyChanges()
{
    FDataChanged = true;
    ControlsToCalc();
    ControlsToTier();
    FCalcs.ResetTierValues();
    FCalcs.UpdateCalc();
    UpdateControls();
    ++FLoading;
    CalcToControls();
    --FLoading;
    UpdateCalcDisplay();
    if (OnDataChanged)
        OnDataChanged();
}

void TfrmNTierAnnuityInput::ControlsToCalc()
{
    const TfrmNTierAnnuityConfig& cfg = *FfrmConfig;
    TNTierCalcClass& c = FCalcs;
    c.TierConfig().UseCustomTierNames = cfg.EditTiersName();
    c.SetPayoutMethod(cfg.PayoutMethod());
    c.SetAllowTierPremiums(cfg.AllowPayoutPremiumBonus());
    c.SetInflationMethod(cfg.InflationMethod());
    c.SetDOB(DateTime::FromQDate(dteDOB->date()));
    if (cfg.AllowAnnuityPaymentDelay()) {
        c.SetStartMethod(static_cast<TNTierAnnuityStartTime>(icbAnnuitiesStart->currentIndex()));
        if (c.AnnuityStartsInFuture()) {
            c.SetStartAge(spnDistStartAge->value());
            c.SetStartMonth(icbDistStartMonth->currentIndex());
            c.SetPreDistROR(curPreDistROR->value() / 100);
        }
    } else {
        c.SetStartMethod(TNTierAnnuityStartTime::ntastImmedately);
    }
    if (!c.AnnuityStartsInFuture()) {
        // An immediate start follows the date of birth, as a reload would.
        c.SetStartAge(static_cast<int>(std::trunc(c.CurrentAge())));
        c.SetStartMonth(dteDOB->date().month() - 1);
    }
    c.SetSolveFor(static_cast<TNTierSolveFor>(icbSolveFor->currentIndex()));
    // The principal modes solve the principal: the editor only shows it.
    if (!SolvesPrincipal(c.SolveFor()))
        c.SetInitialPrincipal(curPrincipal->value());
    c.SetPrincipalType(static_cast<TNTierPrincipalType>(icbPrincipalType->currentIndex()));
    c.SetFinalTierBalanceGoal(static_cast<TNTierFinalTierBalanceGoal>(icbFinalTierBalanceGoal->currentIndex()));
    c.SetTaxRate(curTaxRate->value() / 100);
    c.SetInflation(curInflation->value() / 100);
    c.SetInitialIncome(Currency(curInitialIncome->value()));
    // Under the lifetime income rider the final allocation pays for the
    // whole life expectancy at the age it starts.
    TTier& final = c.FinalTier();
    if (c.SolveFor() == TNTierSolveFor::ntsfGLIR) {
        c.ChainTiers();
        const double age = final.StartYear() + (c.AnnuityStartsInFuture() ? c.StartAge() : c.CurrentAge());
        final.SetDistYears(static_cast<int>(std::trunc(FLifeExpect->GetLifeExpectancy(age, gtNeutral))));
    } else {
        final.SetDistYears(0);
    }
}

void TfrmNTierAnnuityInput::ControlsToTier()
{
    if (lbxTiers->count() == 0)
        return;
    TNTierCalcClass& c = FCalcs;
    const TNTierSolveFor s = c.SolveFor();
    const bool final = FinalSelected();
    TTier& t = SelectedTier();
    const bool variableBefore = c.UsesVariableAnnuity();
    if (FfrmConfig->EditTiersName())
        t.SetTierName(edtTierName->text());
    t.SetAccumAnnuityType(static_cast<TNTierAccumAnnuityType>(icbTierAccumAnnuityType->currentIndex()));
    t.SetAccumROR(TRate(curTierAccumROR->value() / 100));
    t.SetAccumFeeDollar(curTierAccumFeeDollar->value());
    t.SetAccumFeePercent(curTierAccumFeePercent->value() / 100);
    TNTierSurrender& fees = t.AccumSurrender();
    fees.Method = static_cast<TNTierSurrenderFeeMethod>(icbTierAccumSurrenderFeeMethod->currentIndex());
    fees.NumberOfYears = spnTierAccumSurrenderFeeYears->value();
    fees.CSVs = edtSurrenderAnnualFeeText->text().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& v : fees.CSVs)
        v = v.trimmed();
    fees.InitalSurrenderFee = curTierAccumInitialSurrenderFee->value();
    fees.AnnualDecrease = curTierAccumSurrenderFeelDecrease->value();
    fees.MaxAnnualDistWithoutFee = curTierAccumMaxDistWithoutFee->value();
    if (SelectedIndex() == 0 && !final) {
        c.SetFirstTierType(static_cast<TNTierFirstTierAnnuityType>(icbFirstTierType->currentIndex()));
        c.SetFirstTierDeferredYears(spnAccumFirstTierDeferYars->value());
    }
    if (!final)
        t.SetDistYears(spnTierNumYears->value());
    t.SetPayoutPremiumBonus(FfrmConfig->AllowPayoutPremiumBonus() ? curTierPayoutPremiumBonus->value() / 100 : 0);
    if (final) {
        const bool glir = s == TNTierSolveFor::ntsfGLIR;
        if (glir)
            t.SetGLIRPayout(curFinalTierPayoutRate->value() / 100);
        t.Dist().SetUsePayoutRate(glir);
        t.SetPayoutROR(TRate(0.0));
    } else if (FfrmConfig->PayoutMethod() == TNTierPayoutMethod::ntpmInterestRate) {
        t.SetPayoutROR(TRate(curTierPayoutROR->value() / 100));
        t.SetPayoutFeePercent(curTierPayoutFeePercent->value() / 100);
        t.SetPayoutFeeDollar(curTierPayoutFeeDollar->value());
    } else {
        t.SetAnnuityRate(curTierAnnuityRate->value());
    }
    if (!final) {
        if (DeclaresAllIncomes(s))
            t.SetRequiredIncome(curTierPayoutIncomeRequired->value());
        t.SetPayoutAnnuityType(static_cast<TNTierDistAnnuityType>(icbTierPayoutAnnuityType->currentIndex()));
        if (FfrmConfig->InflationMethod() == TNTierInflationMethod::ntimPerTier && !DeclaresInitialIncome(s))
            t.SetInflation(curTierPayoutInflation->value() / 100);
    }
    if (SolvesPrincipal(s))
        c.SetFinalTierBalanceGoal(static_cast<TNTierFinalTierBalanceGoal>(icbFinalTierBalanceGoal->currentIndex()));
    if (final)
        c.SetFinalTierEndingBalance(curFinalTierBalance->value());
    if (c.UsesVariableAnnuity() != variableBefore)
        DoStatusChanged();
}

void TfrmNTierAnnuityInput::TierToControls()
{
    if (lbxTiers->count() == 0)
        return;
    ++FLoading;
    TNTierCalcClass& c = FCalcs;
    const bool final = FinalSelected();
    TTier& t = SelectedTier();
    edtTierName->setText(t.TierName());
    edtTierName->setModified(false);
    icbTierAccumAnnuityType->setCurrentIndex(static_cast<int>(t.AccumAnnuityType()));
    curTierAccumROR->setValue(t.AccumROR().FAnnualRate * 100);
    curTierAccumFeeDollar->setValue(t.AccumFeeDollar());
    curTierAccumFeePercent->setValue(t.AccumFeePercent() * 100);
    const TNTierSurrender& fees = t.AccumSurrender();
    icbTierAccumSurrenderFeeMethod->setCurrentIndex(static_cast<int>(fees.Method));
    spnTierAccumSurrenderFeeYears->setValue(fees.NumberOfYears);
    edtSurrenderAnnualFeeText->setText(fees.CSVs.join(QLatin1Char(',')));
    edtSurrenderAnnualFeeText->setModified(false);
    curTierAccumInitialSurrenderFee->setValue(fees.InitalSurrenderFee);
    curTierAccumSurrenderFeelDecrease->setValue(fees.AnnualDecrease);
    curTierAccumMaxDistWithoutFee->setValue(fees.MaxAnnualDistWithoutFee);
    icbFirstTierType->setCurrentIndex(static_cast<int>(c.FirstTierType()));
    spnAccumFirstTierDeferYars->setValue(c.FirstTierDeferredYears());
    spnTierNumYears->setValue(t.DistYears());
    if (FfrmConfig->AllowPayoutPremiumBonus())
        curTierPayoutPremiumBonus->setValue(t.PayoutPremiumBonus() * 100);
    curFinalTierPayoutRate->setValue(t.GLIRPayout() * 100);
    curTierPayoutROR->setValue(t.PayoutROR().FAnnualRate * 100);
    curTierPayoutFeePercent->setValue(t.PayoutFeePercent() * 100);
    curTierPayoutFeeDollar->setValue(t.PayoutFeeDollar());
    curTierAnnuityRate->setValue(t.AnnuityRate());
    curTierPayoutIncomeRequired->setValue(t.RequiredIncome().ToDouble());
    icbTierPayoutAnnuityType->setCurrentIndex(static_cast<int>(t.PayoutAnnuityType()));
    curTierPayoutInflation->setValue(t.Inflation() * 100);
    // The final allocation's target is shown whatever the mode, so that a
    // later write gives it back unchanged.
    if (final)
        curFinalTierBalance->setValue(c.FinalTierEndingBalance());
    for (QDoubleSpinBox* e : findChildren<QDoubleSpinBox*>())
        e->setProperty("applied", e->value());
    for (QSpinBox* e : findChildren<QSpinBox*>())
        e->setProperty("applied", e->value());
    --FLoading;
}

void TfrmNTierAnnuityInput::CalcToControls()
{
    ++FLoading;
    const TNTierCalcClass& c = FCalcs;
    dteDOB->setDate(DateTime::ToQDate(c.DOB()));
    icbAnnuitiesStart->setCurrentIndex(static_cast<int>(c.StartMethod()));
    spnDistStartAge->setValue(c.StartAge());
    icbDistStartMonth->setCurrentIndex(c.StartMonth());
    curPreDistROR->setValue(c.PreDistROR() * 100);
    icbSolveFor->setCurrentIndex(static_cast<int>(c.SolveFor()));
    curPrincipal->setValue(c.InitialPrincipal());
    icbFinalTierBalanceGoal->setCurrentIndex(static_cast<int>(c.FinalTierBalanceGoal()));
    icbPrincipalType->setCurrentIndex(static_cast<int>(c.PrincipalType()));
    spnNoTiers->setValue(c.TierCount());
    curTaxRate->setValue(c.TaxRate() * 100);
    curInflation->setValue(c.Inflation() * 100);
    curInitialIncome->setValue(c.InitialIncome().ToDouble());
    for (QDoubleSpinBox* e : {curPreDistROR, curPrincipal, curTaxRate, curInflation, curInitialIncome})
        e->setProperty("applied", e->value());
    spnDistStartAge->setProperty("applied", spnDistStartAge->value());
    --FLoading;
}

void TfrmNTierAnnuityInput::UpdateTierList()
{
    ++FLoading;
    const int n = std::clamp(spnNoTiers->value(), 2, 5);
    const int previous = lbxTiers->currentRow();
    FCalcs.SetTierCount(n);
    // The last line stays the final allocation.
    while (lbxTiers->count() > n)
        delete lbxTiers->takeItem(lbxTiers->count() - 2);
    while (lbxTiers->count() < n)
        lbxTiers->addItem(QStringLiteral("Tier"));
    RefreshTierNames();
    if (lbxTiers->currentRow() < 0 || lbxTiers->currentRow() >= n)
        lbxTiers->setCurrentRow(previous < 1 ? 0 : n - 1);
    --FLoading;
    TierToControls();
    UpdateControls();
    UpdateCalcDisplay();
}

void TfrmNTierAnnuityInput::RefreshTierNames()
{
    const bool custom = FfrmConfig->EditTiersName();
    const int n = lbxTiers->count();
    for (int i = 0; i < n; ++i) {
        QString caption;
        if (!custom)
            caption = TNTierCalcClass::GetDefaultTierName(i, n);
        else
            caption = i == n - 1 ? FCalcs.FinalTier().TierName() : FCalcs.Tier(i).TierName();
        if (lbxTiers->item(i)->text().compare(caption, Qt::CaseInsensitive) != 0)
            lbxTiers->item(i)->setText(caption);
    }
    FLastEditTierName = custom;
}

void TfrmNTierAnnuityInput::UpdateControls()
{
    const TfrmNTierAnnuityConfig& cfg = *FfrmConfig;
    const TNTierSolveFor s = static_cast<TNTierSolveFor>(icbSolveFor->currentIndex());
    const int si = static_cast<int>(s);
    const bool final = FinalSelected();
    const bool first = lbxTiers->currentRow() <= 0 && !final;
    const bool interest = cfg.PayoutMethod() == TNTierPayoutMethod::ntpmInterestRate;
    const bool perTier = cfg.InflationMethod() == TNTierInflationMethod::ntimPerTier;
    const bool glir = s == TNTierSolveFor::ntsfGLIR;

    grpDistStart->setVisible(cfg.AllowAnnuityPaymentDelay());
    const bool future = icbAnnuitiesStart->currentIndex() == static_cast<int>(TNTierAnnuityStartTime::ntastFutureAge);
    for (QWidget* w : std::initializer_list<QWidget*>{spnDistStartAge, icbDistStartMonth, curPreDistROR})
        ShowItem(w, future);
    ShowItem(curPrincipal, si != 5 && si != 6);
    ShowItem(icbFinalTierBalanceGoal, si == 5 || si == 6);
    ShowItem(curInflation, si != 4 && si != 6 && !perTier);
    ShowItem(curInitialIncome, si == 3 || si == 5);
    ShowItem(edtTierName, cfg.EditTiersName());
    ShowItem(icbFirstTierType, first);
    ShowItem(spnAccumFirstTierDeferYars,
             first && icbFirstTierType->currentIndex() == static_cast<int>(TNTierFirstTierAnnuityType::ntftatDeferred));
    const bool accumulates =
        !(first && icbFirstTierType->currentIndex() == static_cast<int>(TNTierFirstTierAnnuityType::ntftatImmediate));
    for (QWidget* w : std::initializer_list<QWidget*>{icbTierAccumAnnuityType, curTierAccumROR, curTierAccumFeeDollar,
                                                      curTierAccumFeePercent, lliTierAllocatedPrincpal})
        ShowItem(w, accumulates);
    grpSurrender->setVisible(accumulates);
    ShowItem(lliTierFutureBalance, cfg.ShowFutureBalance());
    const int method = icbTierAccumSurrenderFeeMethod->currentIndex();
    ShowItem(spnTierAccumSurrenderFeeYears, method != 0);
    ShowItem(curTierAccumMaxDistWithoutFee, method != 0);
    ShowItem(curTierAccumInitialSurrenderFee, method == 1);
    ShowItem(curTierAccumSurrenderFeelDecrease, method == 1);
    ShowItem(edtSurrenderAnnualFeeText, method == 2);

    QList<QPair<QWidget*, bool>> dist{
        {icbTierPayoutAnnuityType, !final},
        {spnTierNumYears, !final},
        {lliTierPayoutStartEndYears, !final && cfg.ShowStartEndYears()},
        {lliTierPayoutStartEndAge, !final && cfg.ShowStartEndAge()},
        {curTierPayoutPremiumBonus, cfg.AllowPayoutPremiumBonus()},
        {curTierAnnuityRate, !final && !interest},
        {curTierPayoutROR, !final && interest},
        {curTierPayoutFeeDollar, !final && interest},
        {curTierPayoutFeePercent, !final && interest},
        {curFinalTierPayoutRate, final && glir},
        {curTierPayoutIncomeRequired, !final && (si == 4 || si == 6)},
        {curTierPayoutInflation,
         perTier && si != 4 && si != 6 && !final && (glir || lbxTiers->currentRow() < lbxTiers->count() - 2)},
        {curFinalTierBalance,
         final && (s == TNTierSolveFor::ntsfDefinedEndingBalance
                   || ((si == 5 || si == 6)
                       && icbFinalTierBalanceGoal->currentIndex()
                              == static_cast<int>(TNTierFinalTierBalanceGoal::ntftbgStatedValue)))},
        {lliTierMonthlyIncome, cfg.ShowMonthlyIncome() && !(final && !glir)},
        {lliTierExclusionRatio, cfg.ShowExclusionRatio() && !final},
    };
    bool anyDist = false;
    for (const auto& [w, shown] : dist) {
        ShowItem(w, shown);
        anyDist = anyDist || shown;
    }
    grpDistribution->setVisible(anyDist);

    // Every accumulation type and product allows up to 12%.
    for (QDoubleSpinBox* rate : {curTierAccumROR, curTierPayoutROR})
        if (rate->value() > 12)
            rate->setValue(12);
    if (cfg.EditTiersName() || FLastEditTierName != cfg.EditTiersName())
        RefreshTierNames();
}

void TfrmNTierAnnuityInput::UpdateCalcDisplay()
{
    if (FLoading > 0)
        return;
    TNTierCalcClass& c = FCalcs;
    lliCurrentAge->setText(QStringLiteral("%1y").arg(static_cast<int>(std::trunc(c.CurrentAge()))));
    grpDataError->setVisible(c.CalcError());
    for (QLabel* l : {lliTierAllocatedPrincpal, lliTierFutureBalance, lliTierPayoutStartEndYears, lliTierPayoutStartEndAge,
                      lliTierMonthlyIncome, lliTierExclusionRatio})
        l->setText(QStringLiteral("N/A"));
    lliErrorMsg->setText(c.CalcError() ? c.ErrorMsg() : QString());
    if (!c.CalcError() && lbxTiers->count() > 0) {
        TTier& t = SelectedTier();
        lliTierAllocatedPrincpal->setText(Money0(t.StartPrincipal().ToDouble()));
        lliTierFutureBalance->setText(Money0(t.FuturePrincipal().ToDouble()));
        if (!t.IsLastTier()) {
            const int base = FfrmConfig->AllowAnnuityPaymentDelay() && c.AnnuityStartsInFuture()
                                 ? spnDistStartAge->value()
                                 : static_cast<int>(std::trunc(c.CurrentAge()));
            lliTierPayoutStartEndYears->setText(QStringLiteral("%1-%2").arg(t.StartYear() + 1).arg(t.EndYear()));
            lliTierPayoutStartEndAge->setText(
                QStringLiteral("%1-%2").arg(base + t.StartYear()).arg(base + t.EndYear()));
            lliTierMonthlyIncome->setText(Money0(t.MonthlyPreTaxIncome().ToDouble()));
            lliTierExclusionRatio->setText(TrimmedPercent(t.ExclusionRatio() * 100, 4));
        }
    }
    const bool glir = c.SolveFor() == TNTierSolveFor::ntsfGLIR;
    if (!c.CalcError()) {
        TTier& final = c.FinalTier();
        lliFinalTierBalance->setText(Money0(final.StartPrincipal().ToDouble()));
        lliFinalTierFutureBalance->setText(Money0(final.FuturePrincipal().ToDouble()));
        if (glir) {
            lliFinalTierPreTaxIncome->setText(Money0(final.MonthlyPreTaxIncome().ToDouble()));
            lliFinalTierExclusionRatio->setText(TrimmedPercent(final.ExclusionRatio() * 100, 2));
            lliFinalTierAfterTaxIncome->setText(Money0(final.MonthlyAfterTaxIncome().ToDouble()));
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lliFinalTierPreTaxIncome, lliFinalTierExclusionRatio,
                                                      lliFinalTierAfterTaxIncome})
        ShowItem(w, glir && !c.CalcError());
    grpFinalTier->setVisible(!c.CalcError());
    if (c.CalcError() != FLastCalcErrors)
        DoStatusChanged();
}

void TfrmNTierAnnuityInput::DoStatusChanged()
{
    FLastCalcErrors = FCalcs.CalcError();
    if (OnStatusChanged)
        OnStatusChanged();
}

void TfrmNTierAnnuityInput::OpenRateWindow(QDoubleSpinBox* aEditor)
{
    if (aEditor == curTierAnnuityRate) {
        PopUpUnder(*FfrmCalcAnnuityRate, *aEditor);
        return;
    }
    TfrmNTierCalcInterestRate& w = *FfrmCalcInterestRate;
    if (aEditor == curTierPayoutROR) {
        w.SetDollarFee(curTierPayoutFeeDollar->value());
        w.SetPercentFee(curTierPayoutFeePercent->value());
        w.SetHasMonthlyPayment(true);
        w.SetHasFinalValue(false);
        w.SetYears(spnTierNumYears->value());
    } else if (aEditor == curTierAccumROR) {
        // The allocation grows while the ones before it pay.
        int years = 0;
        const int selected = FinalSelected() ? FCalcs.TierCount() - 1 : SelectedIndex();
        for (int i = 0; i < selected; ++i)
            years += FCalcs.Tier(i).DistYears();
        w.SetDollarFee(curTierAccumFeeDollar->value());
        w.SetPercentFee(curTierAccumFeePercent->value());
        w.SetHasMonthlyPayment(false);
        w.SetHasFinalValue(true);
        w.SetYears(years);
    } else {
        return;
    }
    PopUpUnder(w, *aEditor);
}

void TfrmNTierAnnuityInput::LoadData(TMemIniFile& aIF)
{
    ++FLoading;
    FfrmConfig->LoadConfig(aIF);
    CalcToControls();
    UpdateTierList();
    FfrmCalcAnnuityRate->LoadData(aIF);
    FfrmCalcInterestRate->LoadData(aIF);
    --FLoading;
    ApplyChanges();
    FDataChanged = false;
    FDataLoaded = true;
    UpdateControls();
    UpdateCalcDisplay();
    DoStatusChanged();
}

void TfrmNTierAnnuityInput::SaveData(TMemIniFile& aIF)
{
    FCalcs.SaveData(aIF);
    FfrmConfig->SaveConfig(aIF);
    FfrmCalcAnnuityRate->SaveData(aIF);
    FfrmCalcInterestRate->SaveData(aIF);
    FDataChanged = false;
}
