#pragma once

// The shared vocabulary of the pension and retirement model: enumerations with
// their display texts, sets and event types over them, the accumulation-period
// record, the root of every account, the model's exceptions and its constants.

#include "foundation/model/EnumTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QLatin1String>

#include <array>
#include <functional>

ZARQ_DECLARE_EXCEPTION(EPensionRangeException, Exception)
ZARQ_DECLARE_EXCEPTION(ERetirePlanException, Exception)
ZARQ_DECLARE_EXCEPTION(EDBOptionTableException, Exception)

ZARQ_ENUM(TLifeExpectDisplayOption,
    ledoLifeExpectAge, ledoNumYears)
inline constexpr auto LifeExpectDisplayOptionText = MakeEnumTexts<TLifeExpectDisplayOption>({
    "Age at Life Expectancy", "Number of Years"});
inline constexpr auto LifeExpectDisplayOptionColumnCaption = MakeEnumTexts<TLifeExpectDisplayOption>({
    "Life Expectancy (Age)", "Life Expectancy (Years)"});

ZARQ_ENUM(TAddSavingsFreq,
    asfMonthly, asfPrePaycheck)
inline constexpr auto AddSavingsFreqText = MakeEnumTexts<TAddSavingsFreq>({
    "Monthly", "Per Paycheck"});

ZARQ_ENUM(TRetireAccountRequestType,
    rartRequired, rartRMDRequirements, rartRestrictedNeed, rartUnrestrictedNeed, rartTransfer,
    rartEOYRMD, rartFinalDist, rartGuaranteedAdj)

ZARQ_ENUM(TRetireYOSMethod,
    rymDOE, rymDateYOS)
inline constexpr auto RetireYOSMethodText = MakeEnumTexts<TRetireYOSMethod>({
    "Date of Employment", "Years-of-Service Through Date"});

ZARQ_ENUM(TRetireActRMDSecureActDistStartMethod,
    rsasImmediate, rsasRetire, rsasYearAfterRetire)
inline constexpr auto RetireActRMDSecureActDistStartMethodText = MakeEnumTexts<TRetireActRMDSecureActDistStartMethod>({
    "Immediately", "Retirement", "Year After Retirement"});

ZARQ_ENUM(TRetireActRMDSecureActDistMethod,
    rsadDivide, rsadEven, rsadCustom)
inline constexpr auto RetireActRMDSecureActDistMethodText = MakeEnumTexts<TRetireActRMDSecureActDistMethod>({
    "Divide by Years", "Even Balance each Year", "Custom"});

ZARQ_ENUM(TRetireIncomeTaxType,
    rittPreTax, rittAfterTax)

ZARQ_ENUM(TRetirePayoutMethod,
    rpmAnnuitize, rpmInterest, rpmAsNeeded, rpmAmortizeNoInflation, rpmAmortizeWithInflation,
    rpmPercentOfAct, rpmOnlyRMD, rpmTSPAnnuity, rpmDollarFlat, rpmDollarCOLA, rpmMarketResponsive)
inline constexpr auto RetirePayoutMethodText = MakeEnumTexts<TRetirePayoutMethod>({
    "Annuitize", "Retain Principal", "Use Funds as Needed", "Amortize, No Inflation",
    "Amortize with Inflation", "Percent of Account", "RMD Only", "TSP Annuity",
    "Dollar Value, No Inflation", "Dollar Value with Inflation", "Market Responsive"});

ZARQ_ENUM(TSavingsDistStartMethods,
    sdsmAtRetirement, sdsmDate, sdsmOwnersAge, sdsmYearsAfterRetirement, sdsm59Half)
inline constexpr auto SavingsDistStartMethodsText = MakeEnumTexts<TSavingsDistStartMethods>({
    "At Retirement", "Start Date", "Owner's Age", "# Years After Retirement", "59½"});

ZARQ_ENUM(TPensionYOSMethod,
    pymStandard, pymFederal)

ZARQ_ENUM(TAnnuitySurvivorReduceMethod,
    asrmNone, asrmFirstDemise, asrmOwnerDemise)
inline constexpr auto AnnuitySurvivorReduceMethodText = MakeEnumTexts<TAnnuitySurvivorReduceMethod>({
    "None", "Reduction on First Death", "Reduction on Owner's Death"});
inline constexpr auto AnnuitySurvivorReduceMethodShortText = MakeEnumTexts<TAnnuitySurvivorReduceMethod>({
    "No Reduction", "First Death", "Owner's Death"});

ZARQ_ENUM(TGapInputMode,
    gimStandard, gimPlanAndSavingsAnalysis)
inline constexpr auto GapInputModeText = MakeEnumTexts<TGapInputMode>({
    "Detail", "Simple"});

ZARQ_ENUM(TBGShortfallIncFundingOption,
    rsifoBothProportionally, rsifoBothSameValue, rsifoRothOnly, rsifoPreTaxOnly)

ZARQ_ENUM(TRetireActDepMethod,
    radmPercentOfPay, radmDollar, radmMaximum)
inline constexpr auto RetireActDepMethodText = MakeEnumTexts<TRetireActDepMethod>({
    "Percent of Pay", "Dollars per Deposit", "Maximum"});

ZARQ_ENUM(TSavingsActDepIncMethod,
    sadimNone, sadimIncContribValue, sadimIncContribPercent, sadimCustomize)
inline constexpr auto SavingsActDepIncMethodText = MakeEnumTexts<TSavingsActDepIncMethod>({
    "No Increase", "Increase in Value", "Percentage Increase", "Detail Customization"});

ZARQ_ENUM(TSavingsActIncLimiitMethod,
    saditYears, saditMaxIncrease)
inline constexpr auto SavingsActIncLimiitMethodText = MakeEnumTexts<TSavingsActIncLimiitMethod>({
    "Number of Years", "Maximum Contribution Increase"});

ZARQ_ENUM(TContribChangesEventTypes,
    ccetAge, ccetCalendarYear, ccetDate, ccetYears)
inline constexpr auto ContribChangesEventTypesText = MakeEnumTexts<TContribChangesEventTypes>({
    "Age", "Calendar Year", "Date", "Years"});

ZARQ_ENUM(TRetireShortfallErrorType,
    rsetNone, rsetDataError, rsetUnableToFund)

ZARQ_ENUM(TPreRetireRaiseMethod,
    prrmEveryYear, prrmEveryOtherYear, prrmEveryThirdYear, prrmWaitUntilDate)
inline constexpr auto PreRetireRaiseMethodText = MakeEnumTexts<TPreRetireRaiseMethod>({
    "Every Year", "Every Other Year", "Every Third Year", "Wait Until Date"});

ZARQ_ENUM(TRetirePayoutTimeHorizons,
    rpthNone)

ZARQ_ENUM(TRetirePayoutAssetAlloc,
    rpaaNone)

ZARQ_ENUM(TZARQQuestionMenuType,
    tmtCheckItem, tmtSubmenu)

ZARQ_ENUM(TRetireActOwner,
    raoClient, raoSpouse, raoBoth)
inline constexpr auto RetireActOwnerText = MakeEnumTexts<TRetireActOwner>({
    "Client", "Spouse", "Both"});

ZARQ_ENUM(TGapQuickChangeData,
    gqcdDefaultAccumValue, gqcdDefaultPayoutValue, gqcdRetireAge, gqcdLifeExpect, gqcdDBOption,
    gqcdDCContrib, gqcdDCAccumROR, gqcdDCAnnuityRate, gqcdDCPayoutROR, gqcdDCPayoutPercent,
    gqcdSavingsContrib, gqcdSavingsAccumROR, gqcdSavingsPayoutAnnuityRate, gqcdSavingsPayoutROR,
    gqcdSavingsPayoutPercent, gqcdIncomeValues, gqcdPreRetireCOLA, gqcdRetireCOLA, gqcdTaxThreshold)

ZARQ_ENUM(TRetireSavingsSolution,
    cvWaiting, cvDBOption, cvDCAccumROR, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded,
    cvLifeExpect, cvInflation, cvAddSavingsPreRetireROR, cvAddSavingsRetireROR, cvSS, cvLumpSum)
inline constexpr auto RetireSavingsSolutionShortText = MakeEnumTexts<TRetireSavingsSolution>({
    "Cost of Waiting", "Retirement Plan Options", "Retirement Account Pre-Retire Rate of Return",
    "Retirement Account Retirement Rate of Return", "Retirement Ages", "Income Levels",
    "Life Expectancies", "Inflation", "Additional Savings Pre-Retire Interest Rates",
    "Additional Savings Retirement Interest Rates", "Social Security Start Age", "Lump Sum"});
inline constexpr auto RetireSavingsSolutionTitle = MakeEnumTexts<TRetireSavingsSolution>({
    "Cost of Waiting Before Increasing Savings", "Options for the Retirement Plan",
    "Retirement Plan's Rate of Return Before Retirement",
    "Retirement Plan's Rate of Return During Retirement", "Retirement Ages",
    "Changes in Income Level", "Life Expectancies", "Inflation",
    "Rate of Return on Additional Savings Before Retirement",
    "Rate of Return on Additional Savings During Retirement", "Social Security Start Age",
    "Additional Lump Sum"});

ZARQ_ENUM(TGapMarketHitValue,
    mhvZero, mhvFive, mhvTen, mhvFifteen, mhvTwenty, mhvTwentyFive, mhvThirty, mhvThirtyFive,
    mhvForty, mhvFortyFive, mhvFifty)
inline constexpr auto GapMarketHitValueText = MakeEnumTexts<TGapMarketHitValue>({
    "0%", "5%", "10%", "15%", "20%", "25%", "30%", "35%", "40%", "45%", "50%"});

ZARQ_ENUM(TPensionCalcValuesAction,
    pcvaNone, pcvaAssignFromEditors, pcvaAssignFromClass)

ZARQ_ENUM(TRetireGridDisplayValues,
    rgdvAnnual, rgdvMonthlyAvgs, rgdvMonthly)

ZARQ_ENUM(TRetireAccountType,
    ratSS, ratPension, ratRolloverTSP, ratTSPRoth, ratFedSupp, ratKnownIncome, ratSavings,
    ratCashInfusion, ratSideFund, ratIncomeAnnuity, ratAllocIncome, ratLifeIns, ratESOP)

ZARQ_ENUM(TRetireAllocActFundingOccurs,
    raafoToday, raafoClientRetire, raafoSpouseRetire)
inline constexpr auto RetireAllocActFundingOccursText = MakeEnumTexts<TRetireAllocActFundingOccurs>({
    "Today", "Client's Retirement", "Spouse's Retirement"});

ZARQ_ENUM(TInterestCredit,
    icEachDeposit, icQuarterly, icAnnually)

ZARQ_ENUM(TTxTiming,
    ttRetire, ttToday)
inline constexpr auto TxTimingText = MakeEnumTexts<TTxTiming>({
    "Owner's Retirement", "Today"});

ZARQ_ENUM(TDBCustomCOLAMethod,
    dbccmInflation, dbccmFixedRateCompound, dbccmFixedRateSimple, dbccmNoCOLA)
inline constexpr auto DBCustomCOLAMethodText = MakeEnumTexts<TDBCustomCOLAMethod>({
    "Tied to Inflation", "Compounded Fixed Rate", "Simple Fixed Rate", "No COLA"});

ZARQ_ENUM(TDBPopupOptionText,
    dbpotPopup, dbpotCustom)

ZARQ_ENUM(TDBFASMethod,
    fasmExact, fasmSimple, fasmManual)
inline constexpr auto DBFASMethodText = MakeEnumTexts<TDBFASMethod>({
    "Exact", "Round", "Manual"});

ZARQ_ENUM(TDBFASLimitMethod,
    faslmNone, faslmFixedDollar, faslmIndexedDollar, faslmInflatedDollar)

ZARQ_ENUM(TDBOptionTableInterpolateMethod,
    dbotimTruncateAges, dbotimMonthlyAge, dbotimQuarterlyAge, dbotimSemiAnnualAge,
    dbotimUseFractionalAges, dbotimRoundAges)

ZARQ_ENUM(TAccumPreRetireValueType,
    aprvtAnnualized, aprvtItemized)

ZARQ_ENUM(TLifeExpectMethod,
    lemIRSTables, lemIRSTablesPlusYears, lemAge, lemPercentile)
inline constexpr auto LifeExpectMethodText = MakeEnumTexts<TLifeExpectMethod>({
    "IRS Tables", "IRS Tables plus Years", "Specified Age", "Percentile"});
inline constexpr auto LifeExpectMethodValueCaption = MakeEnumTexts<TLifeExpectMethod>({
    "Life Expectancy Value", "Life Expectancy Offset", "Life Expectancy Age", "Percentile"});
inline constexpr auto LifeExpectMethodDisplayFormat = MakeEnumTexts<TLifeExpectMethod>({
    "", ",0.00", ",0.00", ",0.00%"});

ZARQ_ENUM(TTaxWiseDistributionControl,
    twdcActType, twdcActBracket)

ZARQ_ENUM(TRetireActDistMode,
    radmTaxNuetral, radmTaxWiseActType, radmTaxWiseBracket)

ZARQ_ENUM(TDBSSIFirstTierMethod,
    dbssiftmIncomeBelowSSIL, dbssiftmFAS)
inline constexpr auto DBSSIFirstTierMethodText = MakeEnumTexts<TDBSSIFirstTierMethod>({
    "Below SSIL", "Full [FAS]"});

ZARQ_ENUM(TGenderMethod,
    gmGenderNeutral, gmGenderSpecific)

ZARQ_ENUM(TAgeMethod,
    amTruncateAge, amRoundAge, amInterpolateAge)

ZARQ_ENUM(TPensionGraph,
    pgSurvivor, pgPrimary, pgNeedsIncome)

ZARQ_ENUM(TERContribType,
    ectERMatching, ectPercentOfSalary, ectProfitSharing, ectDollar, ectConditionalContrib,
    ectTieredMatching, ectAggMatch)

ZARQ_ENUM(TDBDeferredRetireMethod,
    dbdrmAge, dbdrmDate)
inline constexpr auto DBDeferredRetireMethodText = MakeEnumTexts<TDBDeferredRetireMethod>({
    "Person's Age", "Date"});

ZARQ_ENUM(TDBPreTaxContribMethod,
    ptmNone, ptmPercent, ptmTierredIncome, ptmEmploymentAge, ptmEmploymentYOS, ptmEmploymentDate,
    ptmTieredYOSIncome, ptmContribAge, ptmDollar)

ZARQ_ENUM(TDBPlanCreditingMethod,
    dbcmNone, dbcmAge, dbcmYOSAccum, dbcmYOSFlat, dbcmDOEAccum, dbcmISS, dbcmAgePlusYOSAccum,
    dbcmAgePlusYOSMultiply, dbcmTierYOSWithBase, dbcmAgeGrid, dbcmDOEMult)
inline constexpr auto DBPlanCreditingMethodText = MakeEnumTexts<TDBPlanCreditingMethod>({
    "None", "Age at Retirement", "YOS, Cumulative", "YOS, Flat Rate", "Date of Employment, Accum.",
    "Integrated with Social Security", "Age plus YOS, Cumulative", "Age plus YOS, Flat Rate",
    "Tiered YOS with Base", "Age Grid", "Date of Employment, Multiply"});

ZARQ_ENUM(TDBCreditingProrateMethod,
    dbprmTruncate, dbprmRound, dbprmCeiling, dbprmMonthlyProrate, dbprmQuarterlyProrate)

ZARQ_ENUM(TRetireIncomeTaxNeutralMethod,
    ritnmPercent, ritnmDollar, ritnmBudget)

ZARQ_ENUM(TRetirePercentIncomeMethod,
    rpimPercent, rpimModel, rpimCustom)

ZARQ_ENUM(TEmployerProfitSharingMethod,
    epsmNone, epsmFlatRate, epsmEmployeeClass)
inline constexpr auto EmployerProfitSharingMethodText = MakeEnumTexts<TEmployerProfitSharingMethod>({
    "None", "Flat Rate", "Employee Class"});

ZARQ_ENUM(TEmployerDollarContribFreq,
    edcfNone, edcfAllChecks, edcfLastOfMonth, edcfLastOfQuarter, edcfLastOfYear)
inline constexpr auto EmployerDollarContribFreqText = MakeEnumTexts<TEmployerDollarContribFreq>({
    "None", "All Paychecks", "Last Check of Month", "Last Check of Quarter", "Last Check for Year"});

ZARQ_ENUM(TRetireTaxMethod,
    rtmNone, rtmFlatTax, rtmTaxWise)
inline constexpr auto RetireTaxMethodText = MakeEnumTexts<TRetireTaxMethod>({
    "No Taxation", "Flat Tax", "Tax Wise"});

ZARQ_ENUM(TRetireIncomeEvent,
    rieFirstRetire, rieYearsAfterFirstRetire, rieBothRetired, rieYearsAfterBothRetired,
    rieClientAge, rieFirstDeceased)
inline constexpr auto RetireIncomeEventText = MakeEnumTexts<TRetireIncomeEvent>({
    "First Retirement", "Years After First Retirement", "Both Retired", "Years After Both Retired",
    "Client's Age", "First Deceased"});

// How budget items of the income need are started and ended in the editors.
ZARQ_ENUM(TRetireBudgetStartEndMethod, rbsemAge, rbsemDate)
inline constexpr auto RetireBudgetStartEndMethodText = MakeEnumTexts<TRetireBudgetStartEndMethod>({"Age", "Date"});

ZARQ_ENUM(TRetireSavingsTaxBasis,
    rstbNoTaxes, rstbAboveCost, rstbAboveCostsAndDep, rstbFullyTaxable)
inline constexpr auto RetireSavingsTaxBasisText = MakeEnumTexts<TRetireSavingsTaxBasis>({
    "Tax Free", "Above Cost Basis", "Above Costs Basis and Deposits", "Fully Taxable"});

ZARQ_ENUM(TKnownIncomeTaxBasis,
    kitbNoTaxes, kitbPerentTaxable, kitbFullyTaxable)
inline constexpr auto KnownIncomeTaxBasisText = MakeEnumTexts<TKnownIncomeTaxBasis>({
    "Tax Free", "Percent Taxable", "Fully Taxable"});

ZARQ_ENUM(TAccountIncomeTaxedMethod,
    aitmIncome, aitmCapitalGains)
inline constexpr auto AccountIncomeTaxedMethodText = MakeEnumTexts<TAccountIncomeTaxedMethod>({
    "Ordinary Income", "Capital Gains"});

ZARQ_ENUM(TDistTaxTierPriority,
    ttdpLowestTiers, ttdpHighestTiers)
inline constexpr auto DistTaxTierPriorityText = MakeEnumTexts<TDistTaxTierPriority>({
    "Lowest Brackets First", "Highest Brackets First"});

ZARQ_ENUM(TRetireTaxTierInclusion,
    rtdmAllTiers, rtdmHighest, rtdmHighestCount, rtdmTiersAtAbove, rdtmLowestCount,
    rtdmTiersAtBelow)
inline constexpr auto RetireTaxTierInclusionText = MakeEnumTexts<TRetireTaxTierInclusion>({
    "All Brackets", "Highest Tax Bracket", "Highest # of Brackets",
    "Tax Brackets At or Above Value", "Lowest # of Tax Brackets", "Tax Brackets At or Below Value"});

ZARQ_ENUM(TTSPActType,
    tatGFCSIFund, tatLifeCycleFund)

ZARQ_ENUM(TGFCSIFundType,
    tspG, tspF, tspC, tspS, tspI)

ZARQ_ENUM(TTSPActTaxType,
    tspattRoth, tspattPreTax)
inline constexpr auto TSPActTaxTypeText = MakeEnumTexts<TTSPActTaxType>({
    "Roth Account", "Pre-Tax Account"});

ZARQ_ENUM(TFedHourlyRateMethod,
    fhrmAuto, fhrmManual)

ZARQ_ENUM(TPensionReportItemType,
    pritPrimaryOptionHeader, pritPrimaryOptionFormula, pritFAS, pritPercentCrediting,
    pritRetireCOLAHeader, pritRetireCOLADescrip, pritRetireEligibilityHeader,
    pritNormalRetireRequirements, pritEarlyRetireRequirements, pritPayoutOptions,
    pritPayoutPreamble, pritOptionDescriptions, pritContribHeader, pritContribEE, pritContribER)
inline constexpr auto PensionReportItemTypeText = MakeEnumTexts<TPensionReportItemType>({
    "Calculation Header", "Primary Option Formula", "FAS", "Percent Crediting", "COLA Header",
    "COLA Descript", "Retire Eligibility", "Normal Retire", "Early Retire", "Payout Options",
    "Payout Preamble", "Option Descriptions", "Contributions", "Employee Contributions",
    "Employer Contributions"});

ZARQ_ENUM(TDBPlanTerminology,
    dbptPrimaryOption, dbptFAS, dbptPercentCrediting, dbptCOLA, dbptNormalRetire, dbptEarlyRetire,
    dbptNormalAndEarlyRetire, dbptAgeYOSRequirement)
inline constexpr auto DBPlanTerminologyText = MakeEnumTexts<TDBPlanTerminology>({
    "[Primary Option]", "Final Average Salary", "Percent Crediting", "Cost of Living Adjustment",
    "Normal Retirement", "Early Retirement", "Normal & Early Retirement", "Age & YOS Requirements"});
inline constexpr auto DBPlanTerminologyAbbreviation = MakeEnumTexts<TDBPlanTerminology>({
    "", "FAS", "", "COLA", "", "", "", ""});

ZARQ_ENUM(TDBSpouseBenefitLostMethod,
    dbsblUnassigned, dbsblNone, dbsblDescribe)

ZARQ_ENUM(TESOPDistOption,
    edo5Years, edoFullBalance, edoFromESOP)
inline constexpr auto ESOPDistOptionText = MakeEnumTexts<TESOPDistOption>({
    "Over 5 Years", "At Retirement", "From ESOP"});

ZARQ_ENUM(TDBPlanAnalysisActMethod,
    paamPrimary, paamAll, paamSelect)

ZARQ_ENUM(TRetireTaxWiseDistPriority,
    rtwdpFullyTaxable, rtwdpNonTaxable, rtwdpCapGains, rtwdpPartiallyTaxable)
inline constexpr auto RetireTaxWiseDistPriorityText = MakeEnumTexts<TRetireTaxWiseDistPriority>({
    "Fully Taxable", "Non-Taxable", "Capital Gains", "Partially Taxable"});

ZARQ_ENUM(TTaxWiseDistPrioirtyMethod,
    twdpmIgnoreBrackets, twdpmAtOrBelowValue, twdpmAboveValue)

ZARQ_ENUM(TRetireHandleExcessIncome,
    rheiDepositSideFund, rheiSideFundForYear, rheiIgnore)

ZARQ_ENUM(TEmployerTierMethod,
    etmNone, etmSalary, etmAge, etmYOS, etmPercentMatching, etmYOSPercentMatching)
inline constexpr auto EmployerTierMethodText = MakeEnumTexts<TEmployerTierMethod>({
    "None", "Salary (annual)", "Age", "Years of Service", "Tiered Matching",
    "Years of Service Percent Matching"});
inline constexpr auto EmployerTierMethodTierColumnCaption = MakeEnumTexts<TEmployerTierMethod>({
    "", "Salary Range", "Age", "Years of Service", "Employee Contribution", "Years of Service"});
inline constexpr auto EmployerTierMethodTierValueCaption = MakeEnumTexts<TEmployerTierMethod>({
    "", "Percent of Income", "Percent of Income", "Percent of Income", "Percent Matching",
    "Percent Matching"});
inline constexpr auto EmployerTierMethodTierLimitCaption = MakeEnumTexts<TEmployerTierMethod>({
    "", "", "", "", "", "Maximum Percent of Salary"});

ZARQ_ENUM(TDCFundType,
    dcftNone, dcft401k, dcft457, dcftSEP_IRA, dcftSimpleIRA, dcft403b, dcftTSA, dcft403b7, dcftTDA,
    dcftTSP, dcft401a, dcftIRA, dcftCustom, dcftCashBalanceER)

ZARQ_ENUM(TDCERProfitSharingSSIMethod,
    depsssimNone, depsssimDouble, depsssimCustom)
inline constexpr auto DCERProfitSharingSSIMethodText = MakeEnumTexts<TDCERProfitSharingSSIMethod>({
    "None", "Double (up to 5.7%)", "Custom"});

ZARQ_ENUM(TDCERDepositTiming,
    dedtWithDeposit, dedtLastContribOfQuarter, dedtLastContribOfYear)
inline constexpr auto DCERDepositTimingText = MakeEnumTexts<TDCERDepositTiming>({
    "With Employee's Contrib.", "Last Contrib. Quarter", "Last Contrib. of Year"});

ZARQ_ENUM(TRetireLivingStatus,
    rlsBothAlive, rlsClientAlone, rlsSpouseAlone)
inline constexpr auto RetireLivingStatusText = MakeEnumTexts<TRetireLivingStatus>({
    "Both Alive", "Client Alive", "Spouse Alive"});

ZARQ_ENUM(TCustomPensionCalcTypes,
    cpcOverrideCrediting, cpcAfterCrediting, cpcCalculatePenalty, cpcAfterCalculatePenalty,
    cpcAfterCalculateValue, cpcAfterRequestFunds, cpcAfterReRequestFunds, cpcValuesChanged,
    cpcDBCalcSSIL, cpcOverrideInflation, cpcAfterFAS, cpcAfterCalcYearsEarly, cpcDBAfterSSIL,
    cpcInitPensionPlan, cpcBeforeCalculateValue, cpcBeginCalculate, cpcDBCalcFAS,
    cpcDCOverrideERContrib, cpcDBAfterCalcOptions, cpcOverrideContrib, cpcInitPensionAct,
    cpcDBCashActAdjContrib, cpcConfigPrompts, cpcCalcEarliestSeparation)

ZARQ_ENUM(TValueLimitMethod,
    vlmInclude, vlmExclude)

// Further enumerations whose values plan scripts also name.

ZARQ_ENUM(TPensionPlanSourceType,
    ppstTSA, ppstTSARoth, ppst457, ppst457Roth, ppstDistOneAct, ppstOtherAct)

ZARQ_ENUM(TRetireActDepositType,
    radtExcessFunds, radtTransfer)

ZARQ_ENUM(TDBOptionScriptCalc,
    dboscNone, dboscPercentOfPrmary, dboscCalcMonthlyDollar, dboscAfterCalcMonthly,
    dboscCalcClientPercent, dboscCalcClientDollar, dboscCalcSpousePercent, dboscCalcSpouseDollar,
    dboscGetOptionVisible, dboscCalcMinDist, dboscAfterCalcOption, dboscLastParticipantRequest,
    dboscLastRequest)

ZARQ_ENUM(TRetireActRMDMethod,
    rarmNone, rarmRMD, rarmInheritedRMD)
inline constexpr auto RetireActRMDMethodText = MakeEnumTexts<TRetireActRMDMethod>({
    "None", "RMD Only", "Inherited RMD"});

ZARQ_ENUM(TDBDivorceReduceMethod,
    dbdrmNone, dbdrmPercentOfTotal, dbdrmMonthlyDollar, dbdrmPercentForYOS)
inline constexpr auto DBDivorceReduceMethodText = MakeEnumTexts<TDBDivorceReduceMethod>({
    "None", "Percent of Total", "Dollars per Month", "Percent for Years of Service"});

ZARQ_ENUM(TDBAgeIncreaseMethod,
    dbdaiNone, dbdaiFixed, dbdaiUserDefined)

ZARQ_ENUM(TDBDelayTimeEditMethod,
    dbdtmSelect, dbdtmSpinEdit)

ZARQ_ENUM(TDBCashCalcMethod,
    dbdscmOverrideAll, dbdscmCalcBalance, dbdscmCalcIncome)

ZARQ_ENUM(TDBDelayTimeUnit,
    dbdtlMonths, dbdtlYears)

ZARQ_ENUM(TDBSurvivorPercentBasis,
    dbspmReducedOption, dbspmUmodifiedOption)

ZARQ_ENUM(TRetireActTransferMethod,
    ratmNone, ratmAll, ratmPercent, ratmSpecicDollar, ratmLeaveDollar)
inline constexpr auto RetireActTransferMethodText = MakeEnumTexts<TRetireActTransferMethod>({
    "No Transfers", "Full Balance", "Percentage", "Specific Balance", "Leave Specific Balance"});
inline constexpr auto RetireActTransferMethodBalanceCaption = MakeEnumRangeTexts<TRetireActTransferMethod, ratmSpecicDollar>({
    "Balance to Transfer", "Balance to Remain"});

ZARQ_ENUM(TDBCustomCOLAFreq,
    dbccfEveryYear, dbccfEveryOtherYear, dbccfEveryThirdYear)
inline constexpr auto DBCustomCOLAFreqText = MakeEnumTexts<TDBCustomCOLAFreq>({
    "Every Year", "Every Other Year", "Every Third Year"});

ZARQ_ENUM(TBenefitIntegrationScope,
    bisNone, bisOnePlan)

ZARQ_ENUM(TOptionCalcValueType,
    ocvMonthlyValue, ocvPercentOfPrimary, ocvClientValue, ocvClientPercent, ocvSpouseValue,
    ocvSpousePercent)

ZARQ_ENUM(TDBCOLAMonth,
    dbcmAnniversary, dbcmJan, dbcmFed, dbcmMar, dbcmApr, dbcmMay, dbcmJun, dbcmJul, dbcmAug,
    dbcmSep, dbcmOct, dbcmNov, dbcmDec)
inline constexpr auto DBCOLAMonthText = MakeEnumTexts<TDBCOLAMonth>({
    "Anniversary", "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December"});

ZARQ_ENUM(TCOLAMethod,
    comUndefined, comInflation, comCompound, comFlatRate, comInflationCustom,
    comNonCompoundInflation)

ZARQ_ENUM(TCOLAStartMonthMethod,
    crmRetireMonth, crmSpecify)

ZARQ_ENUM(TDBDeferredCalcOn,
    dbdrcoStartOfBenefit, dbdrcoSeparationOfService)

ZARQ_ENUM(TDBDeferredRetireElection,
    dbdreNone, dbdreSeparateBefore, dbdreDelayBenefits)
inline constexpr auto DBDeferredRetireElectionText = MakeEnumTexts<TDBDeferredRetireElection>({
    "None", "Separate Before Retirement", "Delay After Retirement"});

ZARQ_ENUM(TEarlyPenaltyMethod,
    epmUndefined, epmMultiplier, epmCumulative, epmRetireAgeProrate, epmRetireAgeTruncate,
    epmRetireAgeRoundAge, epmRetireAgeProrateQuarterly)

ZARQ_ENUM(TEarlyPenaltyTerm,
    eptMonthly, eptAnnual)

ZARQ_ENUM(TEarlyPenaltyCalcBasis,
    epcbNormalGrid, epcbAge)

ZARQ_ENUM(TDBDateCalcMethod,
    dbdcmSingle, dbdcmRangesOnStartDate)

ZARQ_ENUM(TDBAccrualCalcMethod,
    dbacmCalc, dbacmManualAnnual, dbacmManualTotal)

ZARQ_ENUM(TAgeDateMethod,
    dmInterpolate, dmTruncate, dmRound)

ZARQ_ENUM(TMilitaryServiceMethod,
    msmNone, msmMilitarySvcDates, msmMilitarySvcYOS)

ZARQ_ENUM(TCashInfusionTiming,
    citClientAge, citDate, citYearsAfterRetire, citClientLifeExpect, citSpouseLifeExpect)
inline constexpr auto CashInfusionTimingText = MakeEnumTexts<TCashInfusionTiming>({
    "Client's Age", "Date", "Years After Client Retirement", "Client Life Expectancy",
    "Spouse Life Expectancy"});
inline constexpr auto CashInfusionTimingPrompt = MakeEnumTexts<TCashInfusionTiming>({
    "Client's Age", "Date", "Years After Retirement", "Client's Age", "Client's Age"});

ZARQ_ENUM(TRetireLumpSumTaxBasis,
    rlstbNoTaxes, rlstbAboveCost, rlstbFullyTaxable)
inline constexpr auto RetireLumpSumTaxBasisText = MakeEnumTexts<TRetireLumpSumTaxBasis>({
    "Tax Free", "Above Cost Basis", "Fully Taxable"});

ZARQ_ENUM_FROM(TAllocPeriodMethod, 1,
    cactm12Months = 1, cactmCalendarYear)
inline constexpr auto AllocPeriodMethodText = MakeEnumTexts<TAllocPeriodMethod>({
    "12 Month Periods", "Calendar Years"});

ZARQ_ENUM(TDistTaxTierMethod,
    dttmPriority, dttmInclusion)

ZARQ_ENUM(TPensionReportItemOption,
    prioAutoGeneratedText, prioCustomText, prioDoNotPrint)

ZARQ_ENUM(TPensionCustomItemType,
    pcitHeader, pcitSubHeader, pcitText)

ZARQ_ENUM(TEREditableContribMethods,
    eecmBoth, eecmPercentOnly, eecmMatchingOnly)
inline constexpr auto EREditableContribMethodsText = MakeEnumTexts<TEREditableContribMethods>({
    "Percent and Matching", "Percent Only", "Matching Only"});

ZARQ_ENUM(TMACCalcType,
    mccExclusionAllowance, mccFour02g, mccFour15c, mccBasicLimit, mccOptionA, mccOptionB,
    mccOptionC, mccOther, mccAfterCalcERContrib)

ZARQ_ENUM(TCustomizeMethod,
    cmmNone, cmmOverrideSelected, cmmCustomizeAll)

ZARQ_ENUM(TPayoutPriorityMethod,
    pmEvenDistribution, pmPrioritizeAccounts)

ZARQ_ENUM(TERMatchOrFlatMethod,
    ecm3PercentMatch, ecm2PercentFlat)
inline constexpr auto ERMatchOrFlatMethodText = MakeEnumTexts<TERMatchOrFlatMethod>({
    "100% Matching up to 3%", "2% of Salary"});

// Text lists indexed by Booleans and small counts.
inline constexpr TBoolTexts RateOrAnnuityCaption({"Rate of Return", "Annuity Rate"}); // [aIsAnnuityRate]
inline constexpr TBoolTexts BooleanDigitText({"0", "1"});
inline constexpr TTextList<TClientSpouse, 0, 2> ClientSpouseText({"Client", "Spouse"});
// Start of a deferred defined benefit (0 to 2).
inline constexpr TTextList<int, 0, 3> DBDeferredBenefitStartText(
    {"Retirement", "Earliest without a Penalty", "Earliest with Penalty"});
// Distribution method of a lump sum (0 to 1).
inline constexpr TTextList<int, 0, 2> LumpSumDistMethodText({"Normal", "Deposit in an Account"});
// When an account is available to an income allocation (0 to 2).
inline constexpr TTextList<int, 0, 3> AllocActAvailabilityText({"Today", "Owner's Retirement", "Either"});

// Sets.
using TRetireAccountRequestTypeSet = TEnumSet<TRetireAccountRequestType>;
using TRetirePayoutMethodSet = TEnumSet<TRetirePayoutMethod>;
using TGapQuickChangeDataSet = TEnumSet<TGapQuickChangeData>;
using TRetireSavingsSolutionSet = TEnumSet<TRetireSavingsSolution>;
using TRetireAccountTypeSet = TEnumSet<TRetireAccountType>;
using TERContribTypeSet = TEnumSet<TERContribType>;
using TDCFundTypes = TEnumSet<TDCFundType>;
using TSavingsActDepIncMethodSet = TEnumSet<TSavingsActDepIncMethod>;
using TCustomPensionCalcTypesSet = TEnumSet<TCustomPensionCalcTypes>;
using TRetireIncomeEventSet = TEnumSet<TRetireIncomeEvent>;
using TDBPlanCreditingMethodSet = TEnumSet<TDBPlanCreditingMethod>;
using TSavingsDistStartMethodsSet = TEnumSet<TSavingsDistStartMethods>;
// Who of client and spouse has retired.
using TRetirementStatusSet = TClientSpouseSet;

// Event types; aSender is the object that raised the event.
using TGapDataChangedEvent = std::function<void(QObject* aSender, TGapQuickChangeDataSet aDataChanged, int aIndex)>;
using TPensionViewerDataChangedEvent =
    std::function<void(QObject* aSender, TPensionCalcValuesAction aAction, TRetireSavingsSolutionSet aDataType)>;
// An employer file changed.
using TOnFileChanged = std::function<void(QObject* aSender, int aEmployer_ID)>;

// Growth factors of one rate: daily for a common and a leap year, and for
// every day count from MIN_MULTIDAY_DAYS to MAX_MULTIDAY_DAYS in each.
using TDailyRORs = std::array<double, 2>; // [aLeapYear]
struct TMonthlyRORs
{
    static constexpr int MinDays = 2;
    static constexpr int MaxDays = 366;
    std::array<std::array<double, MaxDays - MinDays + 1>, 2> Factors{}; // [aLeapYear][days - MinDays]

    double At(int aDays, bool aLeapYear) const { return Factors[aLeapYear ? 1 : 0][static_cast<std::size_t>(aDays - MinDays)]; }
    double& At(int aDays, bool aLeapYear) { return Factors[aLeapYear ? 1 : 0][static_cast<std::size_t>(aDays - MinDays)]; }
};

// One accumulation period (a paycheck or deposit date) of the period-by-period accumulators.
struct TAccumDate
{
    int FNumber = 0;
    TDateTime Date = 0;
    quint16 Month = 0;
    quint16 DayOfMonth = 0;
    int PaycheckNo = 0;
    Currency Salary;
    Currency MTDSalary;
    Currency YTDSalary;
    quint16 Year = 0;
    bool IsLeapYear = false;
    int Days = 0;
    int Quarter = 0;
    bool LastInYear = false;
    bool FirstInMonth = false;
    bool FirstInYear = false;
    bool HasDeposit = false;
    double YOS = 0;
    double PrevAge = 0;
    TDateTime PrevDate = 0;
    TDateTime NextDate = 0;
    quint16 NextYear = 0;
    quint16 NextQuarter = 0;
    quint16 NextMonth = 0;
    bool IsLastDate = false;
    Currency SSWB;
    double Age = 0;

    // Sets the date, the next date and what follows from them; other fields stay.
    void AssignDates(TDateTime aDate, TDateTime aNextDate);
    // One tab-separated line for the trace log.
    QString CommaText() const;
    // The header line matching CommaText.
    static QString LogHeader();
};
using PAccumDate = TAccumDate*;

// One script procedure of a defined-benefit option calculation.
struct TDBOptionCalcInfo
{
    QString ProcName;
    int SortOrder = 0;
    QString Variables; // comma-separated variable names
    QString Descrip;

    int VariCount() const;
    // Empty beyond the last name; a negative index raises ERangeError.
    QString VariName(int aIndex) const;
    // A procedure skeleton declaring the variables, with the description as a comment.
    QString ProcText() const;
};

// Root of every account. Accounts copy themselves through Assign/AssignTo;
// other code keeps per-account values keyed by the account's address.
class TRetireBaseAct
{
public:
    TRetireBaseAct() = default;
    TRetireBaseAct(const TRetireBaseAct&) = delete;
    TRetireBaseAct& operator=(const TRetireBaseAct&) = delete;
    virtual ~TRetireBaseAct() = default;

    static QString ClassName() { return QStringLiteral("TRetireBaseAct"); }
    virtual QString GetClassName() const { return ClassName(); }

    // Copies aSource into this account. The base asks aSource to copy itself
    // here and raises EConvertError when neither side knows the other.
    virtual void Assign(const TRetireBaseAct& aSource);

protected:
    virtual void AssignTo(TRetireBaseAct& aDest) const;
};

// Named constants. Percents marked as money are Currency values; "&" marks the
// accelerator letter of a caption.
inline constexpr int NO_PENSION_FILE = 212;
inline constexpr int CA_STRS_PENSION_PLAN = 156;
inline constexpr int CSRS_ID = 439;
inline constexpr TDateTime LAST_CSRS_START_DATE = 30681; // 1983-12-31
inline constexpr QLatin1String STR_401k{"401(k)"};
inline constexpr int FERS_ID = 440;
inline constexpr int CSRS_OFFSET_ID = 441;
inline constexpr int RETIREMENT_GAP_GROUP_ID = 101;
inline constexpr QLatin1String STR_PENSION_CUSTOM_DATA{"CustomPromptData"};
inline constexpr QLatin1String STR_SCRIPT_PLAN{"Plan"};
inline constexpr QLatin1String STR_SCRIPT_CUSTOM_CALC{"CustomCalc"};
inline constexpr QLatin1String STR_SCRIPT_PERSON{"Person"};
inline constexpr QLatin1String STR_SCRIPT_ACCUM_DATE{"AccumDate"};
inline constexpr QLatin1String STR_SCRIPT_ACCUMULATOR{"Accumulator"};
inline constexpr QLatin1String STR_ANNUITY_RATE_PAYOUT_CAPTION{"Annuity Rate"};
inline constexpr QLatin1String STR_INTEREST_RATE_PAYOUT_CAPTION{"Rate of Return"};
inline constexpr QLatin1String STR_INTEREST_ANNUITY_PAYOUT_CAPTION{"Rate"};
inline constexpr QLatin1String STR_PROFIT_SHARING_EMPLOYEE_CLASS{"Employee Class"};
inline constexpr QLatin1String STR_ANNUAL_PERCENT_PAYOUT{"Annual Percent to Distribute"};
inline constexpr QLatin1String STR_MONTHLY_PAYOUT_DOLLAR{"Monthly Distribution Value"};
inline constexpr QLatin1String STR_CASH_BALANCE_COLA_ON_MAX_BALANCE{"COLA on Maximum Cash Balance"};
inline constexpr QLatin1String STR_DATE_ENTERED_PLAN{"Date Entered Plan"};
inline constexpr QLatin1String STR_SCD{"Service Computation Date"};
inline constexpr QLatin1String STR_ACT_INCOME_ANNUITY{"Income Annuity"};
inline constexpr QLatin1String STR_CONTRIB_INCREASE_LIMIT_METHOD{"Increase Limit Method"};
inline constexpr QLatin1String STR_MAXIMUM_CONTRIB_INCREASE{"Max. Increase"};
inline constexpr QLatin1String STR_ANNUAL_INC_DOLLAR{"Annual Increase per Paycheck"};
inline constexpr QLatin1String STR_ANNUAL_INC_PERCENT{"Annual Increase in Percent"};
inline constexpr QLatin1String STR_ANNUAL_PERCENTAGE_INC{"Annual Percentage Increase"};
inline constexpr QLatin1String STR_MAXIMUM_CONTRIB{"Max. Contribution"};
inline constexpr int MAX_CONTRIB_INCREASE_CAPTION_WIDTH = 45;
inline constexpr int MAX_CONTRIB_CAPTION_WIDTH = 60;
inline constexpr QLatin1String STR_RETIRE_GRID_AGE_DIVIDER{"/"};
inline constexpr QLatin1String STR_RETIRE_GRID_DO_NOT_SHOW_AGE{"--"};
inline constexpr Currency MAX_ER_PROFIT_SHARING_SSI_PERCENT = Currency::FromRaw(57000); // 5.7
inline constexpr QLatin1String STR_CHANGE_CONTRIB{"Change Contribution"};
inline constexpr QLatin1String STR_CHANGE_FUTURE_CONTRIB{"&Change Future Contributions"};
inline constexpr QLatin1String STR_CONTRIB_METHOD_PROMPT{"Contribution Method"};
inline constexpr QLatin1String STR_CHANGE_CONTRIB_PERCENT_OF_INCOME{"&Percent of Income"};
inline constexpr QLatin1String STR_CHANGE_CONTRIB_DOLLARS_PER_PAYCHECK{"&Dollars per Paycheck"};
inline constexpr QLatin1String STR_CHANGE_CONTRIB_CHANGE_TO_MAX_CONTRIB{"&Maximum Contribution"};
inline constexpr QLatin1String STR_CONTRIB_INC_METHOD{"Contribution Increase Method"};
inline constexpr QLatin1String STR_CONTRIB_INC_NONE{"&No Increase"};
inline constexpr QLatin1String STR_CONTRIB_INC_VALUE{"Increase Contribution by &Value"};
inline constexpr QLatin1String STR_CONTRIB_INC_PERCENTAGE{"&Increase Contribution by Percentage"};
inline constexpr QLatin1String STR_CONTRIB_INC_TERM{"Limit Increase"};
inline constexpr QLatin1String STR_INC_TERM_NUM_YEARS{"Number of &Years"};
inline constexpr QLatin1String STR_INC_TERM_MAX_VALUE{"Ma&ximum Increase"};
inline constexpr QLatin1String STR_CONTRIB_INC_HAS_MAX_CONTRIB{"&Has Maximum Contribution"};
inline constexpr QLatin1String STR_MAX_CONTRIB{"Maximum"};
inline constexpr QLatin1String FEDERAL_SUMMARY_NAME{"Federal Savings Plan"};
inline constexpr QLatin1String FEDERAL_SUMMARY_ABBR{"Federal Savings Plan"};
inline constexpr QLatin1String FEDERAL_SUMMARY_ABBR_SHORT{"Fed. Savings Plan"};
inline constexpr int MIN_MULTIDAY_DAYS = 2;
inline constexpr int MAX_MULTIDAY_DAYS = 366;
inline constexpr QLatin1String STR_PROMPT_USE_GLIDE_PATHS_FOR_CASH_ACTS{
    "Use Glide Path for Cash Balance Accounts"};
inline constexpr QLatin1String STR_DC_MANDATORY_CONTRIB_NOTE{
    "Note: Participant makes a mandatory contribution of %s of gross pay."};
inline constexpr int MIN_TAX_FACTOR_YEAR = 1;
inline constexpr int MAX_TAX_FACTOR_YEAR = 25;
inline constexpr int ESOP_TX_INITIAL_MIN = 0;
inline constexpr int ESOP_TX_INITIAL_MAX = 25;
inline constexpr int ESOP_TX_CONTRIB_MIN = 0;
inline constexpr int ESOP_TX_CONTRIB_MAX = 25;
inline constexpr int ESOP_TX_6_YEARS_MIN = 0;
inline constexpr int ESOP_TX_6_YEARS_MAX = 50;
inline constexpr int ESOP_PRIOR_TX_MIN = 0;
inline constexpr int ESOP_PRIOR_TX_MAX = 9999999;
inline constexpr QLatin1String STR_UNABLE_TO_ASSING_ANNUAL_INC_METHODS{
    "Unable to assign both increase in value and increase in methods to same set"};
inline constexpr int DEFAULT_DB_PM_PAYOUTMETHOD = 0;
inline constexpr QLatin1String CAPTION_RETIRE_ACCUM_ASSET_TYPE{"Accumulation Asset Type"};
inline constexpr QLatin1String CAPTION_RETIRE_DIST_ASSET_TYPE{"Distribution Asset Type"};
inline constexpr int RETIRE_ASSET_TYPE_EDITOR_WIDTH = 80;
inline constexpr Currency MIN_RETIRE_INCOME_PERCENT = Currency::FromRaw(100000); // 10.0
inline constexpr Currency MAX_RETIRE_INCOME_PERCENT = Currency::FromRaw(5000000); // 500.0
inline constexpr QLatin1String CAPTION_USE_GLIDE_PATH{"Uses Glide Path"};
inline constexpr QLatin1String CAPTION_GLIDE_PATH{"Glide Path"};
inline constexpr QLatin1String PENSION_FILE_EXT{".pension"};
inline constexpr QLatin1String NO_PLAN_LIMIT_NAME{"(None)"};
inline constexpr int NO_PLAN_LIMIT_ID = -100;
inline constexpr QLatin1String STR_PAYOUT_PERCENT{"Payout Percent"};
inline constexpr QLatin1String STR_INITIAL_PAYOUT_PERCENT{"Initial Payout Percent"};
inline constexpr QLatin1String STR_CALC_PRIMARY_PERCENT{"CalcPercentOfPrimary"};
inline constexpr QLatin1String STR_CALC_MONTHLY_DOLLAR{"CalcMonthlyDollar"};
inline constexpr QLatin1String STR_CALC_AFTER_MONTHLY{"AfterCalcMonthly"};
inline constexpr QLatin1String STR_CALC_OPTION_VISIBLE{"GetOptionVisible"};
inline constexpr QLatin1String STR_CALC_CLIENT_PERCENT{"CalcClientPercent"};
inline constexpr QLatin1String STR_CALC_CLIENT_DOLLAR{"CalcClientDollar"};
inline constexpr QLatin1String STR_CALC_SPOUSE_PERCENT{"CalcSpousePercent"};
inline constexpr QLatin1String STR_CALC_SPOUSE_DOLLAR{"CalcSpouseDollar"};
inline constexpr QLatin1String STR_CALC_MINACTDIST{"CalcMinActDist"};
inline constexpr QLatin1String STR_AFTER_CALC_OPTION{"AfterCalcOption"};
inline constexpr QLatin1String STR_LAST_PARTICIPANT_REQUEST{"LastParticipantRequest"};
inline constexpr QLatin1String STR_LAST_REQUEST1{"LastRequest"};
inline constexpr QLatin1String STR_ACT_SHORTFALL{"Shortfall"};
inline constexpr int AT_RETIRE_TRANSFER_PRE_TAX_ACT_ID = -9999999;
inline constexpr int AT_RETIRE_TRANSFER_ROTH_ACT_ID = -9999998;
inline constexpr QLatin1String MARKET_RESPONSE_NOT_AVAILABLE{"Market Responsive payout is not avaiable."};
inline constexpr QLatin1String STR_RETIRE_MONTHLY_INCOME{" Retirement Monthly Income "};
inline constexpr QLatin1String STR_RETIRE_AFTER_TAX_INCOME{" Retirement After-Tax Monthly Income "};
inline constexpr QLatin1String STR_SIDE_FUND_HEADER{"Side Fund / Additional Savings "};
inline constexpr QLatin1String STR_SIDE_FUND_DESCRIP{
    "ZARQ will calculate the additional savings that is needed to meet the client's "
    "(and spouse's, when relevant) retirement goals. Additionally, any retirement "
    "income above the estimated need will be deposited into this account. Enter the "
    "anticipated rates of return for the additional savings."};
inline constexpr QLatin1String STR_TAX_BRACKET_INCLUSION{"Tax-Bracket Inclusion"};
inline constexpr QLatin1String STR_TAX_BRACKET_COUNT{"Tax-Bracket Count"};
inline constexpr QLatin1String STR_TAX_BRACKET_VALUE{"Tax-Bracket Value"};
inline constexpr QLatin1String STR_TAX_BRACKET_PRIORITY_METHOD{"Tax-Bracket Priority"};
inline constexpr QLatin1String CURRENCY_FORMAT_STR{"$#,0"};
inline constexpr QLatin1String STR_DB_OPTION_POPUP_TEXT{"Pop-Up"};
inline constexpr QLatin1String NA_STR{"N/A"};
inline constexpr int MIN_FEDERAL_RETIRE_AGE = 50;
inline constexpr int MAX_FEDERAL_RETIRE_AGE = 62;
inline constexpr QLatin1String TAX_DISTRIBUTION_THRESHOLD{"Tax Distribution Threshold"};
inline constexpr QLatin1String STR_BUCKET_STRATEGY{"Bucket Strategy"};
inline constexpr QLatin1String STR_INSUFFICENT_TIME_FOR_ADD_SAVINGS{
    "Insufficient time for additional savings."};
inline constexpr int MIN_CHECKS_FOR_SUFFICIENT_TIME = 1;
inline constexpr QLatin1String STR_UNABLE_TO_FUND{
    "Insufficient time for additional savings. Unable to resolve shortfall."};

// Set constants.
inline constexpr TDBPlanCreditingMethodSet CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD{
    dbcmAge, dbcmYOSAccum, dbcmYOSFlat, dbcmISS, dbcmAgePlusYOSMultiply, dbcmAgeGrid, dbcmDOEMult};
inline constexpr TDBPlanCreditingMethodSet INVALID_CREDITING_METHODS{dbcmAgePlusYOSAccum};
inline constexpr TSavingsDistStartMethodsSet PAYOUT_METHOD_HAS_START_PROMPT{
    sdsmDate, sdsmOwnersAge, sdsmYearsAfterRetirement};
inline constexpr TRetirePayoutMethodSet RETIRE_PAYOUT_ANNUITY_METHODS{rpmAnnuitize, rpmTSPAnnuity};
inline constexpr TRetirePayoutMethodSet RETIRE_PAYOUT_PERCENT_METHODS{rpmPercentOfAct, rpmMarketResponsive};
inline constexpr TRetirePayoutMethodSet RETIRE_PAYOUT_DOLLAR_METHODS{rpmDollarFlat, rpmDollarCOLA};
inline constexpr TRetirePayoutMethodSet NON_RETIRE_ALLOC_PAYOUT_METHODS{
    rpmAnnuitize, rpmTSPAnnuity, rpmMarketResponsive};
inline constexpr TRetirePayoutMethodSet USE_RETIRE_ALLOC_PAYOUT_METHOD_AS_DEFAULT{rpmAsNeeded};
inline constexpr TRetirePayoutMethodSet EXCLUDED_PAYOUT_METHODS{rpmMarketResponsive};
inline constexpr TRetirementStatusSet rsBothRetired{csClient, csSpouse};
inline constexpr TRetireSavingsSolutionSet GAP_ALL_CONTROLS = TRetireSavingsSolutionSet::All();
inline constexpr TRetireSavingsSolutionSet DB_CONFIG_VALUES{cvDBOption};
inline constexpr TRetireSavingsSolutionSet DC_CONFIG_VALUES{cvDCAccumROR, cvDCPayoutROR};
inline constexpr TCustomPensionCalcTypesSet DB_ACT_CUSTOM_CALCS =
    TCustomPensionCalcTypesSet::All() - TCustomPensionCalcTypesSet{cpcValuesChanged, cpcDCOverrideERContrib};
inline constexpr TCustomPensionCalcTypesSet DC_ACT_CUSTOM_CALCS{
    cpcAfterCalculateValue, cpcAfterRequestFunds, cpcAfterReRequestFunds, cpcOverrideInflation,
    cpcInitPensionPlan, cpcBeforeCalculateValue, cpcBeginCalculate, cpcDCOverrideERContrib,
    cpcInitPensionAct};
inline constexpr TRetireIncomeEventSet RETIRE_INCOME_EVENTS_ALL = TRetireIncomeEventSet::All();
inline constexpr TRetireIncomeEventSet RETIRE_INCOME_EVENT_ONE_TIME{rieFirstRetire, rieBothRetired, rieFirstDeceased};
