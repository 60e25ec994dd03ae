#include "gap/scenarios/ScenarioPrintItems.h"

#include <iterator>

namespace {

struct TRowDef
{
    TRetireScenarioDataType DataType;
    const char* Format;
    const char* Header1;
    const char* Header2;
    const char* Header3;
    const char* Caption;
};

// Report order. The income adjustment holds a whole-percent offset, so it
// prints as a percent.
constexpr TRowDef kRows[] = {
        {radtFedTaxDeduduct, "$,0", "Taxation", "", "", "Federal Deductions"},
        {radtStateTaxDeduct, "$,0", "Taxation", "", "", "State Deductions"},
        {radtTaxDistThreshold, ",0.####%", "Taxation", "", "", "Tax-Rate Distribution Threshold"},
        {radtFlatTax, ",0.####%", "Taxation", "", "", "Average Tax Rate"},
        {radtTaxFactorYear, "", "Taxation", "Tax Factor Rate", "", "Start Year"},
        {radtTaxFactorRate, "", "Taxation", "Tax Factor Rate", "", "Tax Factor Rate"},
        {rsdtInflationBeforeReitre, ",0.####%", "Projected Inflation", "", "", "Pre-Retirement"},
        {rsdtInflationRetire, ",0.####%", "Projected Inflation", "", "", "During Retirement"},
        {rsdtAdjIncome, ",0.####%", "", "", "", "Adjustment to Income"},
        {rsdtRORSideFundPreRetire, ",0.####%", "Side Fund Rate of Return", "", "", "Pre-Retirement"},
        {rsdtRORSideFundRetire, ",0.####%", "Side Fund Rate of Return", "", "", "During Retirement"},
        {rsdtIncomePercentFirst, ",0.####%", "Percent of Income Needed at Retirement", "", "", "First Retirement"},
        {rsdtIncomePercentBoth, ",0.####%", "Percent of Income Needed at Retirement", "", "", "Both Retired"},
        {rsdtIncomePercentSurvivor, ",0.####%", "Percent of Income Needed at Retirement", "", "", "Survivor"},
        {rsdtDefaultCashActAccumROR, ",0.####%", "Cash Balance Accounts Payout Options", "", "", "Pre-Retire Rate of Return*"},
        {rsdtDefaultCashActDistMethod, "", "Cash Balance Accounts Payout Options", "", "", "Payout Method"},
        {rsdtDefaultCashActDistROR, ",0.####%", "Cash Balance Accounts Payout Options", "", "", "<%PAYOUTRATE%>"},
        {rsdtDefaultCashActDistPayoutPercent, ",0.####%", "Cash Balance Accounts Payout Options", "", "", "Payout Percent"},
        {radtDefaultCashActAnnuityReduceMethod, "", "Cash Balance Accounts Payout Options", "", "", "Annuity Reduction Method"},
        {radtDefaultCashActAnnuityReduceValue, ",0.####%", "Cash Balance Accounts Payout Options", "", "", "Annuity Reduction Value"},
        {rsdtClientRetireAge, "", "<%PERSON%>", "", "", "Retirement Age"},
        {rsdtClientRetireMonth, "", "<%PERSON%>", "", "", "End of Month to Retire"},
        {rsdtClientAdjLifeExpect, ",0.####", "<%PERSON%>", "", "", "Adjustment to Life Expectancy"},
        {rsdtClientLifeExpectAge, ",0.####", "<%PERSON%>", "", "", "Life Expectancy Age"},
        {rsdtClientLifeExpectPercentile, ",0.####%", "<%PERSON%>", "", "", "Life Expectancy Percentile"},
        {rsdtClientSSStartAge, ",0.####", "<%PERSON%>", "Social Security", "", "Social Security Start"},
        {rsdtClientSSValue, "$,0", "<%PERSON%>", "Social Security", "", "Monthly Social Security Benefit"},
        {rsdtClientSSScenario, "", "<%PERSON%>", "Social Security", "", "Social Security Scenario"},
        {rsdtClientDBOption, "", "<%PERSON%>", "<%RETIREPLAN%>", "", "Survivor Benefit Option"},
        {rsdtClientDBCustomField, "", "<%PERSON%>", "<%RETIREPLAN%>", "", ""},
        {rsdtClientDCPreTaxContribMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contrib. Method"},
        {rsdtClientDCPreTaxContribDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contribution"},
        {rsdtClientDCPreTaxContribPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contribution"},
        {rsdtClientDCPreTaxAccumROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Pre-Retire Rate of Return*"},
        {rsdtClientDCPreTaxPayoutMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Payout Method"},
        {rsdtClientDCPreTaxRetireROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "<%PAYOUTRATE%>"},
        {rsdtClientDCPreTaxPayoutPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Payout Percent"},
        {rsdtClientDCPreTaxPayoutDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Monthly Dollar Payout"},
        {rsdtClientDCPreTaxAnnuityReduceMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Annuity Reduction Method"},
        {rsdtClientDCPreTaxAnnuityReduceValue, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Annuity Reduction Value"},
        {rsdtClientDCPreTaxPayoutTSPAnnuity, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "TSP Annuity"},
        {rsdtClientDCRothContribMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contrib. Method"},
        {rsdtClientDCRothContribDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contribution"},
        {rsdtClientDCRothContribPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contribution"},
        {rsdtClientDCRothAccumROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Pre-Retire Rate of Return*"},
        {rsdtClientDCRothPayoutMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Payout Method"},
        {rsdtClientDCRothRetireROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "<%PAYOUTRATE%>"},
        {rsdtClientDCRothPayoutPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Payout Percent"},
        {rsdtClientDCRothPayoutDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Monthly Dollar Payout"},
        {rsdtClientDCRothAnnuityReduceMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Annuity Reduction Method"},
        {rsdtClientDCRothAnnuityReduceValue, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Annuity Reduction Value"},
        {rsdtClientDCRothPayoutTSPAnnuity, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "TSP Annuity"},
        {rsdtSpouseRetireAge, "", "<%PERSON%>", "", "", "Retirement Age"},
        {rsdtSpouseRetireMonth, "", "<%PERSON%>", "", "", "End of Month to Retire"},
        {rsdtSpouseAdjLifeExpect, ",0.####", "<%PERSON%>", "", "", "Adjustment to Life Expectancy"},
        {rsdtSpouseLifeExpectAge, ",0.####", "<%PERSON%>", "", "", "Life Expectancy Age"},
        {rsdtSpouseLifeExpectPercentile, ",0.####%", "<%PERSON%>", "", "", "Life Expectancy Percentile"},
        {rsdtSpouseSSStartAge, ",0.####", "<%PERSON%>", "Social Security", "", "Social Security Start"},
        {rsdtSpouseSSValue, "$,0", "<%PERSON%>", "Social Security", "", "Monthly Social Security Benefit"},
        {rsdtSpouseDBOption, "", "<%PERSON%>", "<%RETIREPLAN%>", "", "Survivor Benefit Option"},
        {rsdtSpouseDBCustomField, "", "<%PERSON%>", "<%RETIREPLAN%>", "", ""},
        {rsdtSpouseDCPreTaxContribMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contrib. Method"},
        {rsdtSpouseDCPreTaxContribDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contribution"},
        {rsdtSpouseDCPreTaxContribPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Contribution"},
        {rsdtSpouseDCPreTaxAccumROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Pre-Retire Rate of Return*"},
        {rsdtSpouseDCPreTaxPayoutMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Payout Method"},
        {rsdtSpouseDCPreTaxRetireROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "<%PAYOUTRATE%>"},
        {rsdtSpouseDCPreTaxPayoutPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Payout Percent"},
        {rsdtSpouseDCPreTaxPayoutDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Monthly Dollar Payout"},
        {rsdtSpouseDCPreTaxAnnuityReduceMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Annuity Reduction Method"},
        {rsdtSpouseDCPreTaxAnnuityReduceValue, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "Annuity Reduction Value"},
        {rsdtSpouseDCPreTaxPayoutTSPAnnuity, "", "<%PERSON%>", "<%RETIREPLAN%>", "Pre-Tax Account", "TSP Annuity"},
        {rsdtSpouseDCRothContribMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contrib. Method"},
        {rsdtSpouseDCRothContribDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contribution"},
        {rsdtSpouseDCRothContribPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Contribution"},
        {rsdtSpouseDCRothAccumROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Pre-Retire Rate of Return*"},
        {rsdtSpouseDCRothPayoutMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Payout Method"},
        {rsdtSpouseDCRothRetireROR, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "<%PAYOUTRATE%>"},
        {rsdtSpouseDCRothPayoutPercent, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Payout Percent"},
        {rsdtSpouseDCRothPayoutDollar, "$,0", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Monthly Dollar Payout"},
        {rsdtSpouseDCRothAnnuityReduceMethod, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Annuity Reduction Method"},
        {rsdtSpouseDCRothAnnuityReduceValue, ",0.####%", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "Annuity Reduction Value"},
        {rsdtSpouseDCRothPayoutTSPAnnuity, "", "<%PERSON%>", "<%RETIREPLAN%>", "Roth Account", "TSP Annuity"},
        {radtSpecialExpenseActive, "", "Special Retirement Expenses", "<%ExpeseName%>", "", "Active"},
        {rsdtSavingsActive, "", "Retirement Investment", "<%RI_NAME%>", "", "Active"},
        {rsdtSavingsContribMethod, "", "Retirement Investment", "<%RI_NAME%>", "", "Contrib. Method"},
        {rsdtSavingsContribDollar, "$,0", "Retirement Investment", "<%RI_NAME%>", "", "Contribution"},
        {rsdtSavingsContribPercent, ",0.####%", "Retirement Investment", "<%RI_NAME%>", "", "Contribution"},
        {rsdtSavingsAccumROR, ",0.####%", "Retirement Investment", "<%RI_NAME%>", "", "Pre-Retire Rate of Return*"},
        {rsdtSavingsPayoutMethod, "", "Retirement Investment", "<%RI_NAME%>", "", "Payout Method"},
        {rsdtSavingsDistROR, ",0.####%", "Retirement Investment", "<%RI_NAME%>", "", "<%PAYOUTRATE%>"},
        {rsdtSavingsDistPercent, ",0.####%", "Retirement Investment", "<%RI_NAME%>", "", "Payout Percent"},
        {rsdtSavingsDistDollar, "$,0", "Retirement Investment", "<%RI_NAME%>", "", "Monthly Dollar Payout"},
        {rsdtSavingsPayoutAnnuityReduceMethod, "", "Retirement Investment", "<%RI_NAME%>", "", "Annuity Reduction Method"},
        {rsdtSavingsPayoutAnnuityReduceValue, ",0.####%", "Retirement Investment", "<%RI_NAME%>", "", "Annuity Reduction Value"},
};
static_assert(std::size(kRows) == kScenarioDataTypeCount);

TScenarioPrintItem Make(const TRowDef& aDef, bool aIsCalcRow)
{
    TScenarioPrintItem item;
    item.DataType = aDef.DataType;
    item.IsCalcRow = aIsCalcRow;
    item.Format = QString::fromLatin1(aDef.Format);
    item.Header1 = QString::fromLatin1(aDef.Header1);
    item.Header2 = QString::fromLatin1(aDef.Header2);
    item.Header3 = QString::fromLatin1(aDef.Header3);
    item.Caption = QString::fromLatin1(aDef.Caption);
    return item;
}

} // namespace

QString TScenarioPrintItem::Header(int aIndex) const
{
    switch (aIndex) {
    case 1:
        return Header1;
    case 2:
        return Header2;
    case 3:
        return Header3;
    default:
        return {};
    }
}

const std::vector<TScenarioPrintItem>& ScenarioPrintItems()
{
    static const std::vector<TScenarioPrintItem> items = [] {
        std::vector<TScenarioPrintItem> v;
        for (const TRowDef& d : kRows)
            v.push_back(Make(d, false));
        return v;
    }();
    return items;
}

const std::vector<TScenarioPrintItem>& ScenarioCalcPrintItems()
{
    // The data type of a calculation row is not read.
    static const std::vector<TScenarioPrintItem> items = [] {
        const TRowDef defs[] = {
            {rsdtInflationBeforeReitre, "", "Additional Savings", "", "", " Monthly Savings"},
            {rsdtInflationBeforeReitre, "", "Additional Savings", "", "", "Additional Lump Sum Today"},
            {rsdtInflationBeforeReitre, "", "Additional Savings", "", "", "Additional Lump at Retirement"},
            {rsdtInflationBeforeReitre, "", "", "", "", "First Shortfall Date"},
            {rsdtInflationBeforeReitre, "", "", "", "", "Balance at Life Expectancy"},
        };
        std::vector<TScenarioPrintItem> v;
        for (const TRowDef& d : defs)
            v.push_back(Make(d, true));
        return v;
    }();
    return items;
}
