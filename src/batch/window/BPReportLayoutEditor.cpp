#include "batch/window/BPReportLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/framework/ZARQPropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// The largest rate of return a layout takes, before or during retirement.
constexpr double MaxRate = 30;
// The largest dollar contribution per check (the batch inputs' own bound).
constexpr double MaxDollarContrib = 9999;

// In the order of the Roth funding options, and of the split a proportional
// increase takes while there is nothing yet to be in proportion to.
const QStringList RothFundingChoices{QStringLiteral("Split the Increase Evenly"), QStringLiteral("The Increase to Both"),
                                     QStringLiteral("Roth Only"), QStringLiteral("Pre-Tax Only"),
                                     QStringLiteral("Proportionally")};
const QStringList RothSplitChoices{QStringLiteral("All Pre-Tax"), QStringLiteral("All Roth"), QStringLiteral("Evenly")};
const QStringList ValuesToDisplayChoices{QStringLiteral("Percent, then Dollars"), QStringLiteral("Dollars, then Percent"),
                                         QStringLiteral("Percent"), QStringLiteral("Dollars")};

std::vector<TLayoutTierTable::TRow> TierRows(const TBaseContribTiers& aTiers)
{
    std::vector<TLayoutTierTable::TRow> rows;
    for (const TBaseContribTier& t : aTiers.Items)
        rows.push_back({t.Limit.ToDouble(), static_cast<int>(t.IncFundOption), static_cast<int>(t.ProportionalIncOption)});
    return rows;
}

std::vector<TBaseContribTier> TierItems(const TLayoutTierTable& aTable)
{
    std::vector<TBaseContribTier> items;
    for (const TLayoutTierTable::TRow& r : aTable.Rows())
        items.push_back({Currency(r.Limit), static_cast<TBPRothActIncFundOption>(r.Funding),
                         static_cast<TBPProportionalIncOption>(r.Split)});
    return items;
}

bool Contains(const std::vector<double>& aValues, double aValue)
{
    return std::any_of(aValues.begin(), aValues.end(), [aValue](double v) { return std::abs(v - aValue) <= 0.02; });
}

} // namespace

std::vector<double> ReadNumberList(const QString& aText, double aMin, double aMax, const QString& aWhat,
                                   QString& aError)
{
    std::vector<double> values;
    for (const QString& entry : ListEntries(aText)) {
        bool ok = false;
        const double v = entry.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < aMin || v > aMax) {
            aError = QStringLiteral("%1: \"%2\" is not a number from %3 to %4.")
                         .arg(aWhat, entry, QString::number(aMin), QString::number(aMax));
            return {};
        }
        values.push_back(v);
    }
    return values;
}

QString NumberListText(const std::vector<double>& aValues)
{
    QStringList parts;
    for (double v : aValues)
        parts << QString::number(v, 'g', 10);
    return parts.join(QStringLiteral(", "));
}

TfrmBPReportLayoutEditor::TfrmBPReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner)
    : TBatchLayoutEditorOf(aDB, tcitContribAnalysis, QStringLiteral("Contribution Analysis Report Layouts"), aOwner)
{
    setObjectName(QStringLiteral("TfrmBPReportLayoutEditor"));
    // Many rows with long choices: a taller grid with room for the values.
    grdLayout->setMinimumSize(600, 560);
    QWidget* g = grdLayout;

    const QString pay = QStringLiteral("Paycheck");
    chkShowCurrentContrib = new QCheckBox(g);
    chkShowMaxContrib = new QCheckBox(g);
    chkHideZeroValueFields = new QCheckBox(g);
    chkShowFICAMedicareOnOneLine = new QCheckBox(g);
    cbContribMethod = LayoutChoice(g, {QStringLiteral("Dollars"), QStringLiteral("Percent of Pay")});
    edtContribValues = new QLineEdit(g);
    cbContribValueType = LayoutChoice(g, {QStringLiteral("Contribution Levels"), QStringLiteral("Added to the Current Contribution")});
    cbContribValueAction = LayoutChoice(g, {QStringLiteral("Leave"), QStringLiteral("Round"), QStringLiteral("Round Up")});
    chkHideContribsAboveQuickMax = new QCheckBox(g);
    chkShowCurrentContribEvenIfAboveQuickMax = new QCheckBox(g);
    chkHideLowerValuePaychecks = new QCheckBox(g);
    chkShowAnnualIncrease = new QCheckBox(g);
    speImmediateInc = LayoutNumber(g, 0, 100, 2, QStringLiteral(" %"));
    speAnnualIncPercent = LayoutNumber(g, 0, 100, 2, QStringLiteral(" %"));
    chkIncContribForYears = new QCheckBox(g);
    speNumYearsIncContrib = LayoutWhole(g, 1, 99);
    cbAutoIncAct = LayoutChoice(g, {QStringLiteral("Pre-Tax and Roth"), QStringLiteral("Pre-Tax"), QStringLiteral("Roth")});
    chkAutoIncPreTaxActIfNoRoth = new QCheckBox(g);
    chkAllowAutoIncOnCurrContrib = new QCheckBox(g);
    chkAutoIncHasMaxContrib = new QCheckBox(g);
    speAutoIncMaxContrib = LayoutNumber(g, 0, 100, 2, QStringLiteral(" %"));
    cbTaxDisplayMethod = LayoutChoice(g, {QStringLiteral("Details"), QStringLiteral("Total"), QStringLiteral("None")});
    chkPrintTaxSavings = new QCheckBox(g);
    chkPrintTaxBracket = new QCheckBox(g);
    cbPreTaxValuesToDisplay = LayoutChoice(g, ValuesToDisplayChoices);
    chkShowSubMatchingWarning = new QCheckBox(g);
    chkIncludeTHPFields = new QCheckBox(g);
    chkShowNativeTHPinRed = new QCheckBox(g);
    chkRothInclude = new QCheckBox(g);
    cbRothChangeBasis = LayoutChoice(g, {QStringLiteral("The Same for All"), QStringLiteral("By Income Tier"),
                                         QStringLiteral("By Age Tier")});
    cbRothIncFundOption = LayoutChoice(g, RothFundingChoices);
    cbRothProportionalIncOption = LayoutChoice(g, RothSplitChoices);
    tblRothIncomeTiers = new TLayoutTierTable(RothFundingChoices, RothSplitChoices, g);
    tblRothAgeTiers = new TLayoutTierTable(RothFundingChoices, RothSplitChoices, g);
    cbRothDisplayValues = LayoutChoice(g, ValuesToDisplayChoices);
    grdLayout->AddRow(pay, QStringLiteral("Show the Current Contribution"), chkShowCurrentContrib);
    grdLayout->AddRow(pay, QStringLiteral("Show Quick Max"), chkShowMaxContrib);
    grdLayout->AddRow(pay, QStringLiteral("Hide Lines without Values"), chkHideZeroValueFields);
    grdLayout->AddRow(pay, QStringLiteral("FICA and Medicare on One Line"), chkShowFICAMedicareOnOneLine);
    grdLayout->AddRow(pay, QStringLiteral("Contribution Method"), cbContribMethod);
    grdLayout->AddRow(pay, QStringLiteral("Contribution Values"), edtContribValues);
    grdLayout->AddRow(pay, QStringLiteral("The Values Are"), cbContribValueType);
    grdLayout->AddRow(pay, QStringLiteral("Rounding of the Values"), cbContribValueAction);
    grdLayout->AddRow(pay, QStringLiteral("Hide Values above Quick Max"), chkHideContribsAboveQuickMax);
    // Set, the current contribution above Quick Max is hidden with the other values.
    grdLayout->AddRow(pay, QStringLiteral("Hide the Current Contribution above Quick Max Too"),
                      chkShowCurrentContribEvenIfAboveQuickMax);
    grdLayout->AddRow(pay, QStringLiteral("Hide Paychecks below the Current Contribution"), chkHideLowerValuePaychecks);
    grdLayout->AddRow(pay, QStringLiteral("Show an Annual Increase"), chkShowAnnualIncrease);
    grdLayout->AddRow(pay, QStringLiteral("Immediate Increase"), speImmediateInc);
    grdLayout->AddRow(pay, QStringLiteral("Annual Increase"), speAnnualIncPercent);
    grdLayout->AddRow(pay, QStringLiteral("Increase for a Number of Years"), chkIncContribForYears);
    grdLayout->AddRow(pay, QStringLiteral("Years of Increases"), speNumYearsIncContrib);
    grdLayout->AddRow(pay, QStringLiteral("Increases Go To"), cbAutoIncAct);
    grdLayout->AddRow(pay, QStringLiteral("Increase Pre-Tax without a Roth Account"), chkAutoIncPreTaxActIfNoRoth);
    grdLayout->AddRow(pay, QStringLiteral("Increase the Current Contribution"), chkAllowAutoIncOnCurrContrib);
    grdLayout->AddRow(pay, QStringLiteral("Increases up to a Maximum"), chkAutoIncHasMaxContrib);
    grdLayout->AddRow(pay, QStringLiteral("Maximum of the Increases"), speAutoIncMaxContrib);
    grdLayout->AddRow(pay, QStringLiteral("Taxes"), cbTaxDisplayMethod);
    grdLayout->AddRow(pay, QStringLiteral("Print Tax Savings"), chkPrintTaxSavings);
    grdLayout->AddRow(pay, QStringLiteral("Print the Marginal Bracket"), chkPrintTaxBracket);
    grdLayout->AddRow(pay, QStringLiteral("Pre-Tax Contribution Lines"), cbPreTaxValuesToDisplay);
    grdLayout->AddRow(pay, QStringLiteral("Warn of an Unused Employer Match"), chkShowSubMatchingWarning);
    grdLayout->AddRow(pay, QStringLiteral("Print Take Home Pay"), chkIncludeTHPFields);
    grdLayout->AddRow(pay, QStringLiteral("Lower Take Home Pay in Red"), chkShowNativeTHPinRed);
    const QString roth = QStringLiteral("Roth Account");
    grdLayout->AddRow(roth, QStringLiteral("Include the Roth Account"), chkRothInclude);
    grdLayout->AddRow(roth, QStringLiteral("Choice of the Increase"), cbRothChangeBasis);
    grdLayout->AddRow(roth, QStringLiteral("Increases Go To"), cbRothIncFundOption);
    grdLayout->AddRow(roth, QStringLiteral("Split without Contributions"), cbRothProportionalIncOption);
    grdLayout->AddRow(roth, QStringLiteral("Income Tiers"), tblRothIncomeTiers);
    grdLayout->AddRow(roth, QStringLiteral("Age Tiers"), tblRothAgeTiers);
    grdLayout->AddRow(roth, QStringLiteral("Roth Contribution Lines"), cbRothDisplayValues);

    const QString proj = QStringLiteral("Projections");
    const QStringList shownAs{QStringLiteral("Table and Chart"), QStringLiteral("Table"), QStringLiteral("Chart")};
    chkUseEmployerRaises = new QCheckBox(g);
    speAnnualRaise = LayoutNumber(g, 0, 20, 2, QStringLiteral(" %"));
    cbProjectionDisplay = LayoutChoice(g, shownAs);
    cbAccumType = LayoutChoice(g, {QStringLiteral("Expanded"), QStringLiteral("None"), QStringLiteral("Abridged")});
    cbAbridgeAccumType = LayoutChoice(g, {QStringLiteral("Every Rate at Retirement"), QStringLiteral("One Rate over the Years")});
    edtRates = new QLineEdit(g);
    edtRatesInCostToWait = new QLineEdit(g);
    edtRatesInPayout = new QLineEdit(g);
    edtYears = new QLineEdit(g);
    speRemoveYearsCloseToRetire = LayoutWhole(g, 0, 50);
    chkShowNonRetireYears = new QCheckBox(g);
    chkShowRetireYear = new QCheckBox(g);
    chkShowRetireYearDetails = new QCheckBox(g);
    cbRothAccumValueOption = LayoutChoice(g, {QStringLiteral("With the Pre-Tax Balance"), QStringLiteral("Below the Pre-Tax Balance")});
    grdLayout->AddRow(proj, QStringLiteral("Use the Employer's Raises"), chkUseEmployerRaises);
    grdLayout->AddRow(proj, QStringLiteral("Annual Raise"), speAnnualRaise);
    grdLayout->AddRow(proj, QStringLiteral("Shown as"), cbProjectionDisplay);
    grdLayout->AddRow(proj, QStringLiteral("Accumulation Tables"), cbAccumType);
    grdLayout->AddRow(proj, QStringLiteral("Abridged Table"), cbAbridgeAccumType);
    grdLayout->AddRow(proj, QStringLiteral("Rates of Return"), edtRates);
    grdLayout->AddRow(proj, QStringLiteral("Rates in the Cost to Wait"), edtRatesInCostToWait);
    grdLayout->AddRow(proj, QStringLiteral("Rates in the Payout Tables"), edtRatesInPayout);
    grdLayout->AddRow(proj, QStringLiteral("Years"), edtYears);
    grdLayout->AddRow(proj, QStringLiteral("Leave Out Years Close to Retirement"), speRemoveYearsCloseToRetire);
    grdLayout->AddRow(proj, QStringLiteral("Show Years before Retirement"), chkShowNonRetireYears);
    grdLayout->AddRow(proj, QStringLiteral("Show Retirement"), chkShowRetireYear);
    grdLayout->AddRow(proj, QStringLiteral("Show Retirement Details"), chkShowRetireYearDetails);
    grdLayout->AddRow(proj, QStringLiteral("Roth Balances"), cbRothAccumValueOption);

    const QString ctw = QStringLiteral("Cost to Wait");
    chkShowCostToWait = new QCheckBox(g);
    edtYearsToWait = new QLineEdit(g);
    cbCostToWaitDisplay = LayoutChoice(g, {QStringLiteral("Dollars"), QStringLiteral("Percent")});
    grdLayout->AddRow(ctw, QStringLiteral("Show the Cost to Wait"), chkShowCostToWait);
    grdLayout->AddRow(ctw, QStringLiteral("Years to Wait"), edtYearsToWait);
    grdLayout->AddRow(ctw, QStringLiteral("Shown in"), cbCostToWaitDisplay);

    const QString out = QStringLiteral("Payout");
    cbLifeExpectMethod = LayoutChoice(g, {QStringLiteral("IRS Tables"), QStringLiteral("Years after Retirement"), QStringLiteral("Age")});
    speLifeExpectAge = LayoutNumber(g, 50, 120, 0);
    speLifeExpectYears = LayoutNumber(g, 1, 60, 1);
    speInflationRate = LayoutNumber(g, 0, 20, 2, QStringLiteral(" %"));
    edtPayoutRates = new QLineEdit(g);
    cbPayoutDisplay = LayoutChoice(g, shownAs);
    grdLayout->AddRow(out, QStringLiteral("Life Expectancy"), cbLifeExpectMethod);
    grdLayout->AddRow(out, QStringLiteral("Life Expectancy Age"), speLifeExpectAge);
    grdLayout->AddRow(out, QStringLiteral("Years after Retirement"), speLifeExpectYears);
    grdLayout->AddRow(out, QStringLiteral("Inflation"), speInflationRate);
    grdLayout->AddRow(out, QStringLiteral("Rates of Return"), edtPayoutRates);
    grdLayout->AddRow(out, QStringLiteral("Shown as"), cbPayoutDisplay);
    const QString methods[] = {QStringLiteral("Deplete, No Increases"), QStringLiteral("Maintain, No Increases"),
                               QStringLiteral("Deplete, Increases by Inflation"),
                               QStringLiteral("Maintain, Increases by Inflation")};
    for (size_t i = 0; i < chkPayoutVisible.size(); ++i) {
        chkPayoutVisible[i] = new QCheckBox(g);
        grdLayout->AddRow(out, methods[i], chkPayoutVisible[i]);
    }

    const QString age = QStringLiteral("Retirement Age");
    cbRetireAgeMethod = LayoutChoice(g, {QStringLiteral("Client Data"), QStringLiteral("Social Security Normal"),
                                   QStringLiteral("Custom Age")});
    speCustomRetireAge = LayoutWhole(g, 1, 99);
    chkSkipRetiredClients = new QCheckBox(g);
    cbCloseToRetireAction = LayoutChoice(g, {QStringLiteral("Leave Alone"), QStringLiteral("Push 6 Months"),
                                       QStringLiteral("Push 1 Year")});
    grdLayout->AddRow(age, QStringLiteral("Retirement Age"), cbRetireAgeMethod);
    grdLayout->AddRow(age, QStringLiteral("Custom Retirement Age"), speCustomRetireAge);
    grdLayout->AddRow(age, QStringLiteral("Skip Retired Clients"), chkSkipRetiredClients);
    grdLayout->AddRow(age, QStringLiteral("Close to Retirement"), cbCloseToRetireAction);
    FinishLayout();
    grdLayout->setColumnWidth(0, 300);
}

void TfrmBPReportLayoutEditor::ShowValues(int aID, const QString& aName, TMemIniFile& aIni)
{
    LoadLayout(aID, aName, aIni);
    const TBPPaycheckOptions& p = FLayout.Paycheck;
    chkShowCurrentContrib->setChecked(p.ShowCurrentContrib);
    chkShowMaxContrib->setChecked(p.ShowMaxContrib);
    chkHideZeroValueFields->setChecked(p.HideZeroValueFields);
    chkShowFICAMedicareOnOneLine->setChecked(p.ShowFICAMedicareOnOneLine);
    cbContribMethod->setCurrentIndex(static_cast<int>(p.ContribMethod));
    edtContribValues->setText(NumberListText(p.ContribValues));
    cbContribValueType->setCurrentIndex(static_cast<int>(p.StoredContribValueType));
    cbContribValueAction->setCurrentIndex(static_cast<int>(p.ContribValueAction));
    chkHideContribsAboveQuickMax->setChecked(p.HideContribsAboveQuickMax);
    chkShowCurrentContribEvenIfAboveQuickMax->setChecked(p.ShowCurrentContribEvenIfAboveQuickMax);
    chkHideLowerValuePaychecks->setChecked(p.HideLowerValuePaychecks);
    chkShowAnnualIncrease->setChecked(p.ShowAnnualIncrease);
    speImmediateInc->setValue(p.ImmediateInc);
    speAnnualIncPercent->setValue(p.AnnualIncPercent);
    chkIncContribForYears->setChecked(p.IncContribForYears);
    speNumYearsIncContrib->setValue(p.NumYearsIncContrib);
    cbAutoIncAct->setCurrentIndex(static_cast<int>(p.AutoIncAct));
    chkAutoIncPreTaxActIfNoRoth->setChecked(p.AutoIncPreTaxActIfNoRoth);
    chkAllowAutoIncOnCurrContrib->setChecked(p.AllowAutoIncOnCurrContrib);
    chkAutoIncHasMaxContrib->setChecked(p.AutoIncHasMaxContrib);
    speAutoIncMaxContrib->setValue(p.AutoIncMaxContrib);
    cbTaxDisplayMethod->setCurrentIndex(static_cast<int>(p.TaxDisplayMethod));
    chkPrintTaxSavings->setChecked(p.PrintTaxSavings);
    chkPrintTaxBracket->setChecked(p.PrintTaxBracket);
    cbPreTaxValuesToDisplay->setCurrentIndex(static_cast<int>(p.PreTaxValuesToDisplay));
    chkShowSubMatchingWarning->setChecked(p.ShowSubMatchingWarning);
    chkIncludeTHPFields->setChecked(p.IncludeTHPFields);
    chkShowNativeTHPinRed->setChecked(p.ShowNativeTHPinRed);
    chkRothInclude->setChecked(p.RothAct.Include);
    cbRothChangeBasis->setCurrentIndex(static_cast<int>(p.RothAct.ChangeBasis));
    cbRothIncFundOption->setCurrentIndex(static_cast<int>(p.RothAct.IncFundOption));
    cbRothProportionalIncOption->setCurrentIndex(static_cast<int>(p.RothAct.ProportionalIncOption));
    tblRothIncomeTiers->SetRows(TierRows(p.RothAct.IncomeTiers));
    tblRothAgeTiers->SetRows(TierRows(p.RothAct.AgeTiers));
    cbRothDisplayValues->setCurrentIndex(static_cast<int>(p.RothAct.DisplayValues));

    const TBPProjectionOptions& r = FLayout.Projections;
    chkUseEmployerRaises->setChecked(r.UseEmployerRaises1);
    speAnnualRaise->setValue(r.AnnualRaise);
    cbProjectionDisplay->setCurrentIndex(static_cast<int>(r.DisplayMethod));
    cbAccumType->setCurrentIndex(static_cast<int>(r.AccumType));
    cbAbridgeAccumType->setCurrentIndex(static_cast<int>(r.AbridgeAccumType));
    edtRates->setText(NumberListText(r.RateValues()));
    std::vector<double> inCTW;
    std::vector<double> inPayout;
    for (const TBPAccumRate& rate : r.Rates) {
        if (rate.IncludeInCTW)
            inCTW.push_back(rate.Rate);
        if (rate.IncludeInPayout)
            inPayout.push_back(rate.Rate);
    }
    edtRatesInCostToWait->setText(NumberListText(inCTW));
    edtRatesInPayout->setText(NumberListText(inPayout));
    edtYears->setText(NumberListText(r.Years));
    speRemoveYearsCloseToRetire->setValue(r.RemoveYearsCloseToRetire);
    chkShowNonRetireYears->setChecked(r.ShowNonRetireYears);
    chkShowRetireYear->setChecked(r.ShowRetireYear);
    chkShowRetireYearDetails->setChecked(r.ShowRetireYearDetails);
    cbRothAccumValueOption->setCurrentIndex(static_cast<int>(r.RothAccumValueOption));

    chkShowCostToWait->setChecked(FLayout.CostToWait.ShowCostToWait);
    edtYearsToWait->setText(NumberListText(FLayout.CostToWait.Years));
    cbCostToWaitDisplay->setCurrentIndex(static_cast<int>(FLayout.CostToWait.DisplayMethod));

    const TBPPayoutOptions& o = FLayout.Payout;
    cbLifeExpectMethod->setCurrentIndex(static_cast<int>(o.LifeExpectMethod));
    speLifeExpectAge->setValue(o.LifeExpectAge);
    speLifeExpectYears->setValue(o.LifeExpectYears);
    speInflationRate->setValue(o.InflationRate);
    edtPayoutRates->setText(NumberListText(o.Rates));
    cbPayoutDisplay->setCurrentIndex(static_cast<int>(o.DisplayMethod));
    for (size_t i = 0; i < chkPayoutVisible.size(); ++i)
        chkPayoutVisible[i]->setChecked(o.Visible[i]);

    cbRetireAgeMethod->setCurrentIndex(static_cast<int>(FLayout.RetireAge.RetireAgeMethod));
    speCustomRetireAge->setValue(FLayout.RetireAge.CustomRetireAge);
    chkSkipRetiredClients->setChecked(FLayout.RetireAge.SkipRetiredClients);
    cbCloseToRetireAction->setCurrentIndex(static_cast<int>(FLayout.RetireAge.CloseToRetireAction));
}

bool TfrmBPReportLayoutEditor::ReadValues()
{
    // The lists first: nothing is taken over while one of them is refused.
    QString error;
    const bool dollars = cbContribMethod->currentIndex() == static_cast<int>(ecmDollar);
    const std::vector<double> contribs = ReadNumberList(edtContribValues->text(), 0, dollars ? MaxDollarContrib : 100,
                                                        QStringLiteral("Contribution Values"), error);
    const std::vector<double> rates =
        error.isEmpty() ? ReadNumberList(edtRates->text(), 0, MaxRate, QStringLiteral("Rates of Return"), error)
                        : std::vector<double>{};
    const std::vector<double> inCTW =
        error.isEmpty() ? ReadNumberList(edtRatesInCostToWait->text(), 0, MaxRate,
                                         QStringLiteral("Rates in the Cost to Wait"), error)
                        : std::vector<double>{};
    const std::vector<double> inPayout =
        error.isEmpty() ? ReadNumberList(edtRatesInPayout->text(), 0, MaxRate,
                                         QStringLiteral("Rates in the Payout Tables"), error)
                        : std::vector<double>{};
    const std::vector<double> years =
        error.isEmpty() ? ReadNumberList(edtYears->text(), 1, 60, QStringLiteral("Years"), error) : std::vector<double>{};
    const std::vector<double> waits =
        error.isEmpty() ? ReadNumberList(edtYearsToWait->text(), 0.5, 40, QStringLiteral("Years to Wait"), error)
                        : std::vector<double>{};
    const std::vector<double> payoutRates =
        error.isEmpty() ? ReadNumberList(edtPayoutRates->text(), 0, MaxRate, QStringLiteral("Payout Rates of Return"), error)
                        : std::vector<double>{};
    if (error.isEmpty() && contribs.empty())
        error = QStringLiteral("Contribution Values: at least one value is needed.");
    if (error.isEmpty() && rates.empty())
        error = QStringLiteral("Rates of Return: at least one rate is needed.");
    for (const std::vector<double>* subset : {&inCTW, &inPayout})
        for (double v : *subset)
            if (error.isEmpty() && !Contains(rates, v))
                error = QStringLiteral("%1 is not one of the rates of return.").arg(QString::number(v, 'g', 10));
    if (!error.isEmpty()) {
        Prompts.Error(error, windowTitle());
        return false;
    }

    TBPPaycheckOptions& p = FLayout.Paycheck;
    p.ShowCurrentContrib = chkShowCurrentContrib->isChecked();
    p.ShowMaxContrib = chkShowMaxContrib->isChecked();
    p.HideZeroValueFields = chkHideZeroValueFields->isChecked();
    p.ShowFICAMedicareOnOneLine = chkShowFICAMedicareOnOneLine->isChecked();
    p.ContribMethod = LayoutChoiceValue<TEEContribMethod>(cbContribMethod);
    p.ContribValues = contribs;
    p.StoredContribValueType = LayoutChoiceValue<TBPContribValueType>(cbContribValueType);
    p.ContribValueAction = LayoutChoiceValue<TBPContribValueAction>(cbContribValueAction);
    p.HideContribsAboveQuickMax = chkHideContribsAboveQuickMax->isChecked();
    p.ShowCurrentContribEvenIfAboveQuickMax = chkShowCurrentContribEvenIfAboveQuickMax->isChecked();
    p.HideLowerValuePaychecks = chkHideLowerValuePaychecks->isChecked();
    p.ShowAnnualIncrease = chkShowAnnualIncrease->isChecked();
    p.ImmediateInc = speImmediateInc->value();
    p.AnnualIncPercent = speAnnualIncPercent->value();
    p.IncContribForYears = chkIncContribForYears->isChecked();
    p.NumYearsIncContrib = speNumYearsIncContrib->value();
    p.AutoIncAct = LayoutChoiceValue<TBPAutoIncAct>(cbAutoIncAct);
    p.AutoIncPreTaxActIfNoRoth = chkAutoIncPreTaxActIfNoRoth->isChecked();
    p.AllowAutoIncOnCurrContrib = chkAllowAutoIncOnCurrContrib->isChecked();
    p.AutoIncHasMaxContrib = chkAutoIncHasMaxContrib->isChecked();
    p.AutoIncMaxContrib = speAutoIncMaxContrib->value();
    p.TaxDisplayMethod = LayoutChoiceValue<TBPTaxDisplayMethod>(cbTaxDisplayMethod);
    p.PrintTaxSavings = chkPrintTaxSavings->isChecked();
    p.PrintTaxBracket = chkPrintTaxBracket->isChecked();
    p.PreTaxValuesToDisplay = LayoutChoiceValue<TBPValuesToDisplay>(cbPreTaxValuesToDisplay);
    p.ShowSubMatchingWarning = chkShowSubMatchingWarning->isChecked();
    p.IncludeTHPFields = chkIncludeTHPFields->isChecked();
    p.ShowNativeTHPinRed = chkShowNativeTHPinRed->isChecked();
    p.RothAct.Include = chkRothInclude->isChecked();
    p.RothAct.ChangeBasis = LayoutChoiceValue<TBPRothChangeBasis>(cbRothChangeBasis);
    p.RothAct.IncFundOption = LayoutChoiceValue<TBPRothActIncFundOption>(cbRothIncFundOption);
    p.RothAct.ProportionalIncOption = LayoutChoiceValue<TBPProportionalIncOption>(cbRothProportionalIncOption);
    p.RothAct.IncomeTiers.Items = TierItems(*tblRothIncomeTiers);
    p.RothAct.AgeTiers.Items = TierItems(*tblRothAgeTiers);
    p.RothAct.DisplayValues = LayoutChoiceValue<TBPValuesToDisplay>(cbRothDisplayValues);

    TBPProjectionOptions& r = FLayout.Projections;
    r.UseEmployerRaises1 = chkUseEmployerRaises->isChecked();
    r.AnnualRaise = speAnnualRaise->value();
    r.DisplayMethod = LayoutChoiceValue<TBPReportDisplayMethod>(cbProjectionDisplay);
    r.AccumType = LayoutChoiceValue<TBPAccumReportType>(cbAccumType);
    r.AbridgeAccumType = LayoutChoiceValue<TBPAbridgeAccumType>(cbAbridgeAccumType);
    r.Rates.clear();
    for (double v : rates)
        r.Rates.push_back({v, Contains(inPayout, v), Contains(inCTW, v)});
    r.Years = years;
    r.RemoveYearsCloseToRetire = speRemoveYearsCloseToRetire->value();
    r.ShowNonRetireYears = chkShowNonRetireYears->isChecked();
    r.ShowRetireYear = chkShowRetireYear->isChecked();
    r.ShowRetireYearDetails = chkShowRetireYearDetails->isChecked();
    r.RothAccumValueOption = LayoutChoiceValue<TBPRothAccumBalance>(cbRothAccumValueOption);

    FLayout.CostToWait.ShowCostToWait = chkShowCostToWait->isChecked();
    FLayout.CostToWait.Years = waits;
    FLayout.CostToWait.DisplayMethod = LayoutChoiceValue<TBPCostToWaitDisplay>(cbCostToWaitDisplay);

    TBPPayoutOptions& o = FLayout.Payout;
    o.LifeExpectMethod = LayoutChoiceValue<TBPLifeExpectMethod>(cbLifeExpectMethod);
    o.LifeExpectAge = speLifeExpectAge->value();
    o.LifeExpectYears = speLifeExpectYears->value();
    o.InflationRate = speInflationRate->value();
    o.Rates = payoutRates;
    o.DisplayMethod = LayoutChoiceValue<TBPReportDisplayMethod>(cbPayoutDisplay);
    for (size_t i = 0; i < chkPayoutVisible.size(); ++i)
        o.Visible[i] = chkPayoutVisible[i]->isChecked();

    FLayout.RetireAge.RetireAgeMethod = LayoutChoiceValue<TBGRetireAgeMethod>(cbRetireAgeMethod);
    FLayout.RetireAge.CustomRetireAge = speCustomRetireAge->value();
    FLayout.RetireAge.SkipRetiredClients = chkSkipRetiredClients->isChecked();
    FLayout.RetireAge.CloseToRetireAction = LayoutChoiceValue<TBGCloseToRetireAction>(cbCloseToRetireAction);
    return true;
}
