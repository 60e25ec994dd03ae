#include "engine/script/libraries/ap_PensionTypes.h"

#include "foundation/model/PensionRoutines.h"
#include "engine/script/libraries/ScriptLibBind.h"

namespace {

// Enumeration values, one type a line, in ordinal order from 0.
const char* const PensionTypesEnumGroups[] = {
    "ppstTSA ppstTSARoth ppst457 ppst457Roth ppstDistOneAct ppstOtherAct",
    "ledoLifeExpectAge ledoNumYears",
    "asfMonthly asfPrePaycheck",
    "rartRequired rartRMDRequirements rartRestrictedNeed rartUnrestrictedNeed rartTransfer rartEOYRMD rartFinalDist",
    "radtExcessFunds radtTransfer",
    "rymDOE rymDateYOS",
    "dboscNone dboscPercentOfPrmary dboscCalcMonthlyDollar dboscAfterCalcMonthly dboscCalcClientPercent dboscCalcClientDollar dboscCalcSpousePercent dboscCalcSpouseDollar dboscGetOptionVisible dboscCalcMinDist dboscAfterCalcOption dboscLastParticipantRequest dboscLastRequest",
    "rarmNone rarmRMD rarmInheritedRMD",
    "rsasImmediate rsasRetire rsasYearAfterRetire",
    "rsadDivide rsadEven rsadCustom",
    "rittPreTax rittAfterTax",
    "rpmAnnuitize rpmInterest rpmAsNeeded rpmAmortizeNoInflation rpmAmortizeWithInflation rpmPercentOfAct rpmOnlyRMD rpmTSPAnnuity rpmDollarFlat rpmDollarCOLA rpmMarketResponsive",
    "sdsmAtRetirement sdsmDate sdsmOwnersAge sdsmYearsAfterRetirement sdsm59Half",
    "asrmNone asrmFirstDemise asrmOwnerDemise",
    "gimStandard gimPlanAndSavingsAnalysis",
    "rsifoBothProportionally rsifoBothSameValue rsifoRothOnly rsifoPreTaxOnly",
    "radmPercentOfPay radmDollar radmMaximum",
    "sadimNone sadimIncContribValue sadimIncContribPercent sadimCustomize",
    "saditYears saditMaxIncrease",
    "ccetAge ccetCalendarYear ccetDate ccetYears",
    "rsetNone rsetDataError rsetUnableToFund",
    "prrmEveryYear prrmEveryOtherYear prrmEveryThirdYear prrmWaitUntilDate",
    "raoClient raoSpouse raoBoth",
    "gqcdDefaultAccumValue gqcdDefaultPayoutValue gqcdRetireAge gqcdLifeExpect gqcdDBOption gqcdDCContrib gqcdDCAccumROR gqcdDCAnnuityRate gqcdDCPayoutROR gqcdDCPayoutPercent gqcdSavingsContrib gqcdSavingsAccumROR gqcdSavingsPayoutAnnuityRate gqcdSavingsPayoutROR gqcdSavingsPayoutPercent gqcdIncomeValues gqcdPreRetireCOLA gqcdRetireCOLA gqcdTaxThreshold",
    "dbdrmNone dbdrmPercentOfTotal dbdrmMonthlyDollar dbdrmPercentForYOS",
    "cvWaiting cvDBOption cvDCAccumROR cvDCPayoutROR cvRetireAge cvRetireIncomeNeeded cvLifeExpect cvInflation cvAddSavingsPreRetireROR cvAddSavingsRetireROR",
    "pcvaNone pcvaAssignFromEditors pcvaAssignFromClass",
    "rgdvAnnual rgdvMonthlyAvgs rgdvMonthly",
    "ratSS ratPension ratRolloverTSP ratTSPRoth ratFedSupp ratKnownIncome ratSavings ratCashInfusion ratSideFund",
    "icEachDeposit icQuarterly icAnnually",
    "dbdaiNone dbdaiFixed dbdaiUserDefined",
    "dbdtmSelect dbdtmSpinEdit",
    "dbdscmOverrideAll dbdscmCalcBalance dbdscmCalcIncome",
    "dbdtlMonths dbdtlYears",
    "dbspmReducedOption dbspmUmodifiedOption",
    "ratmNone ratmAll ratmPercent ratmSpecicDollar ratmLeaveDollar",
    "ttRetire ttToday",
    "dbccmInflation dbccmFixedRateCompound dbccmFixedRateSimple dbccmNoCOLA",
    "dbccfEveryYear dbccfEveryOtherYear dbccfEveryThirdYear",
    "dbpotPopup dbpotCustom",
    "bisNone bisOnePlan",
    "fasmExact fasmSimple fasmManual",
    "faslmNone faslmFixedDollar faslmIndexedDollar faslmInflatedDollar",
    "dbotimTruncateAges dbotimMonthlyAge dbotimQuarterlyAge dbotimSemiAnnualAge dbotimUseFractionalAges dbotimRoundAges",
    "aprvtAnnualized aprvtItemized",
    "lemIRSTables lemIRSTablesPlusYears lemAge lemPercentile",
    "twdcActType twdcActBracket",
    "radmTaxNuetral radmTaxWiseActType radmTaxWiseBracket",
    "dbssiftmIncomeBelowSSIL dbssiftmFAS",
    "ocvMonthlyValue ocvPercentOfPrimary ocvClientValue ocvClientPercent ocvSpouseValue ocvSpousePercent",
    "gmGenderNeutral gmGenderSpecific",
    "amTruncateAge amRoundAge amInterpolateAge",
    "pgSurvivor pgPrimary pgNeedsIncome",
    "dbcmAnniversary dbcmJan dbcmFed dbcmMar dbcmApr dbcmMay dbcmJun dbcmJul dbcmAug dbcmSep dbcmOct dbcmNov dbcmDec",
    "comUndefined comInflation comCompound comFlatRate comInflationCustom comNonCompoundInflation",
    "crmRetireMonth crmSpecify",
    "ectERMatching ectPercentOfSalary ectProfitSharing ectDollar ectConditionalContrib ectTieredMatching ectAggMatch",
    "dbdrcoStartOfBenefit dbdrcoSeparationOfService",
    "dbdreNone dbdreSeparateBefore dbdreDelayBenefits",
    "dbdrmAge dbdrmDate",
    "epmUndefined epmMultiplier epmCumulative epmRetireAgeProrate epmRetireAgeTruncate epmRetireAgeRoundAge epmRetireAgeProrateQuarterly",
    "eptMonthly eptAnnual",
    "epcbNormalGrid epcbAge",
    "ptmNone ptmPercent ptmTierredIncome ptmEmploymentAge ptmEmploymentYOS ptmEmploymentDate",
    "dbdcmSingle dbdcmRangesOnStartDate",
    "dbcmNone dbcmAge dbcmYOSAccum dbcmYOSFlat dbcmDOEAccum dbcmISS dbcmAgePlusYOSAccum dbcmAgePlusYOSMultiply dbcmTierYOSWithBase dbcmAgeGrid dbcmDOEMult",
    "dbacmCalc dbacmManualAnnual dbacmManualTotal",
    "dbprmTruncate dbprmRound dbprmCeiling dbprmMonthlyProrate dbprmQuarterlyProrate",
    "dmInterpolate dmTruncate dmRound",
    "ritnmPercent ritnmDollar",
    "rpimPercent rpimModel rpimCustom",
    "epsmNone epsmFlatRate epsmEmployeeClass",
    "edcfNone edcfAllChecks edcfLastOfMonth edcfLastOfQuarter edcfLastOfYear",
    "rtmNone rtmFlatTax rtmTaxWise",
    "rieFirstRetire rieYearsAfterFirstRetire rieBothRetired rieYearsAfterBothRetired rieClientAge rieFirstDeceased",
    "msmNone msmMilitarySvcDates msmMilitarySvcYOS",
    "citClientAge citDate citYearsAfterRetire citClientLifeExpect citSpouseLifeExpect",
    "rstbNoTaxes rstbAboveCost rstbAboveCostsAndDep rstbFullyTaxable",
    "rlstbNoTaxes rlstbAboveCost rlstbFullyTaxable",
    "kitbNoTaxes kitbPerentTaxable kitbFullyTaxable",
    "aitmIncome aitmCapitalGains",
    "ttdpLowestTiers ttdpHighestTiers",
    "rtdmAllTiers rtdmHighest rtdmHighestCount rtdmTiersAtAbove rdtmLowestCount rtdmTiersAtBelow",
    "dttmPriority dttmInclusion",
    "tatGFCSIFund tatLifeCycleFund",
    "tspG tspF tspC tspS tspI",
    "tspattRoth tspattPreTax",
    "pritPrimaryOptionHeader pritPrimaryOptionFormula pritFAS pritPercentCrediting pritRetireCOLAHeader pritRetireCOLADescrip pritRetireEligibilityHeader pritNormalRetireRequirements pritEarlyRetireRequirements pritPayoutOptions pritPayoutPreamble pritOptionDescriptions pritContribHeader pritContribEE pritContribER",
    "prioAutoGeneratedText prioCustomText prioDoNotPrint",
    "pcitHeader pcitSubHeader pcitText",
    "dbptPrimaryOption dbptFAS dbptPercentCrediting dbptCOLA dbptNormalRetire dbptEarlyRetire dbptNormalAndEarlyRetire dbptAgeYOSRequirement",
    "dbsblUnassigned dbsblNone dbsblDescribe",
    "edo5Years edoFullBalance edoFromESOP",
    "rtwdpFullyTaxable rtwdpNonTaxable rtwdpCapGains rtwdpPartiallyTaxable",
    "twdpmIgnoreBrackets twdpmAtOrBelowValue twdpmAboveValue",
    "eecmBoth eecmPercentOnly eecmMatchingOnly",
    "etmNone etmSalary etmAge etmYOS etmPercentMatching etmYOSPercentMatching",
    "dcftNone dcft401k dcft457 dcftSEP_IRA dcftSimpleIRA dcft403b dcftTSA dcft403b7 dcftTDA dcftTSP dcft401a dcftIRA dcftCustom dcftCashBalanceER",
    "depsssimNone depsssimDouble depsssimCustom",
    "dedtWithDeposit dedtLastContribOfQuarter dedtLastContribOfYear",
    "mccExclusionAllowance mccFour02g mccFour15c mccBasicLimit mccOptionA mccOptionB mccOptionC mccOther mccAfterCalcERContrib",
    "cmmNone cmmOverrideSelected cmmCustomizeAll",
    "rlsBothAlive rlsClientAlone rlsSpouseAlone",
    "cpcOverrideCrediting cpcAfterCrediting cpcCalculatePenalty cpcAfterCalculatePenalty cpcAfterCalculateValue cpcAfterRequestFunds cpcAfterReRequestFunds cpcValuesChanged cpcDBCalcSSIL cpcOverrideInflation cpcAfterFAS cpcAfterCalcYearsEarly cpcDBAfterSSIL cpcInitPensionPlan cpcBeforeCalculateValue cpcBeginCalculate cpcDBCalcFAS cpcDCOverrideERContrib cpcDBAfterCalcOptions cpcOverrideContrib cpcInitPensionAct cpcDBCashActAdjContrib",
    "pmEvenDistribution pmPrioritizeAccounts",
    "ecm3PercentMatch ecm2PercentFlat"
};

struct TPensionTypesIntConst { const char* Name; qint64 Value; };
const TPensionTypesIntConst PensionTypesIntConsts[] = {
    {"rasaPreTax", 4284967297},
    {"rasaRoth", 4284967298},
    {"cactm12Months", 1},
    {"cactmCalendarYear", 2},
    {"NO_PENSION_FILE", 212},
    {"CA_STRS_PENSION_PLAN", 156},
    {"CSRS_ID", 439},
    {"LAST_CSRS_START_DATE", 30681},
    {"FERS_ID", 440},
    {"CSRS_OFFSET_ID", 441},
    {"RETIREMENT_GAP_GROUP_ID", 101},
    {"MAX_CONTRIB_INCREASE_CAPTION_WIDTH", 45},
    {"MAX_CONTRIB_CAPTION_WIDTH", 60},
    {"MIN_MULTIDAY_DAYS", 2},
    {"MAX_MULTIDAY_DAYS", 366},
    {"MIN_TAX_FACTOR_YEAR", 1},
    {"MAX_TAX_FACTOR_YEAR", 25},
    {"ESOP_TX_INITIAL_MIN", 0},
    {"ESOP_TX_INITIAL_MAX", 25},
    {"ESOP_TX_CONTRIB_MIN", 0},
    {"ESOP_TX_CONTRIB_MAX", 25},
    {"ESOP_TX_6_YEARS_MIN", 0},
    {"ESOP_TX_6_YEARS_MAX", 50},
    {"ESOP_PRIOR_TX_MIN", 0},
    {"ESOP_PRIOR_TX_MAX", 9999999},
    {"DEFAULT_DB_PM_PAYOUTMETHOD", 0},
    {"RETIRE_ASSET_TYPE_EDITOR_WIDTH", 80},
    {"NO_PLAN_LIMIT_ID", -100},
    {"AT_RETIRE_TRANSFER_PRE_TAX_ACT_ID", 4284967297},
    {"AT_RETIRE_TRANSFER_ROTH_ACT_ID", 4284967298},
    {"MIN_FEDERAL_RETIRE_AGE", 50},
    {"MAX_FEDERAL_RETIRE_AGE", 62},
    {"MIN_CHECKS_FOR_SUFFICIENT_TIME", 1},
    {"GAP_ALL_CONTROLS", 4095},
    {"SAVINGS_ACT_DATA_CHANGED_TYPES", 124},
    {"RETIRE_INCOME_EVENTS_ALL", 63},
    {"RETIRE_INCOME_EVENT_ONE_TIME", 37},
    {"SCRIPT_PERSON_OBJECT", 16244735},
    {"SCRIPT_PLAN_OBJECT", 16},
    {"SCRIPT_CUSTOM_CALC_OBJECT", 2},
    {"SCRIPT_ACCUM_DATE", 32},
    {"SCRIPT_ACCUMULATOR", 32},
};

struct TPensionTypesMoneyConst { const char* Name; double Value; };
const TPensionTypesMoneyConst PensionTypesMoneyConsts[] = {
    {"MAX_ER_PROFIT_SHARING_SSI_PERCENT", 5.7},
    {"MIN_RETIRE_INCOME_PERCENT", 10.0},
    {"MAX_RETIRE_INCOME_PERCENT", 500.0},
};

struct TPensionTypesTextConst { const char* Name; const char* Value; };
const TPensionTypesTextConst PensionTypesTextConsts[] = {
    {"STR_401k", "401(k)"},
    {"STR_PENSION_CUSTOM_DATA", "CustomPromptData"},
    {"STR_SCRIPT_PLAN", "Plan"},
    {"STR_SCRIPT_CUSTOM_CALC", "CustomCalc"},
    {"STR_SCRIPT_PERSON", "Person"},
    {"STR_SCRIPT_ACCUM_DATE", "AccumDate"},
    {"STR_SCRIPT_ACCUMULATOR", "Accumulator"},
    {"STR_ANNUITY_RATE_PAYOUT_CAPTION", "Annuity Rate"},
    {"STR_INTEREST_RATE_PAYOUT_CAPTION", "Rate of Return"},
    {"STR_INTEREST_ANNUITY_PAYOUT_CAPTION", "Rate"},
    {"STR_PROFIT_SHARING_EMPLOYEE_CLASS", "Employee Class"},
    {"STR_ANNUAL_PERCENT_PAYOUT", "Annual Percent to Distribute"},
    {"STR_MONTHLY_PAYOUT_DOLLAR", "Monthly Distribution Value"},
    {"STR_CASH_BALANCE_COLA_ON_MAX_BALANCE", "COLA on Maximum Cash Balance"},
    {"STR_DATE_ENTERED_PLAN", "Date Entered Plan"},
    {"STR_SCD", "Service Computation Date"},
    {"STR_ACT_INCOME_ANNUITY", "Income Annuity"},
    {"STR_CONTRIB_INCREASE_LIMIT_METHOD", "Increase Limit Method"},
    {"STR_MAXIMUM_CONTRIB_INCREASE", "Max. Increase"},
    {"STR_ANNUAL_INC_DOLLAR", "Annual Increase per Paycheck"},
    {"STR_ANNUAL_INC_PERCENT", "Annual Increase in Percent"},
    {"STR_ANNUAL_PERCENTAGE_INC", "Annual Percentage Increase"},
    {"STR_MAXIMUM_CONTRIB", "Max. Contribution"},
    {"STR_RETIRE_GRID_AGE_DIVIDER", "/"},
    {"STR_RETIRE_GRID_DO_NOT_SHOW_AGE", "--"},
    {"STR_CHANGE_CONTRIB", "Change Contribution"},
    {"STR_CHANGE_FUTURE_CONTRIB", "&Change Future Contributions"},
    {"STR_CONTRIB_METHOD_PROMPT", "Contribution Method"},
    {"STR_CHANGE_CONTRIB_PERCENT_OF_INCOME", "&Percent of Income"},
    {"STR_CHANGE_CONTRIB_DOLLARS_PER_PAYCHECK", "&Dollars per Paycheck"},
    {"STR_CHANGE_CONTRIB_CHANGE_TO_MAX_CONTRIB", "&Maximum Contribution"},
    {"STR_CONTRIB_INC_METHOD", "Contribution Increase Method"},
    {"STR_CONTRIB_INC_NONE", "&No Increase"},
    {"STR_CONTRIB_INC_VALUE", "Increase Contribution by &Value"},
    {"STR_CONTRIB_INC_PERCENTAGE", "&Increase Contribution by Percentage"},
    {"STR_CONTRIB_INC_TERM", "Limit Increase"},
    {"STR_INC_TERM_NUM_YEARS", "Number of &Years"},
    {"STR_INC_TERM_MAX_VALUE", "Ma&ximum Increase"},
    {"STR_CONTRIB_INC_HAS_MAX_CONTRIB", "&Has Maximum Contribution"},
    {"STR_MAX_CONTRIB", "Maximum"},
    {"HISTORIC_CONTRIB_LIMIT", "Previous years limits include: $9,500 from 1987 through 1997, $10,000 for 1998 and 1999, $10,500 for 2000 and 2001, $11,000 for 2002, $12,000 for 2003, $13,000 for 2004, $14,000 for 2005, $15,000 for 2006, $15,500 for 2007 and 2008, $16,500 for 2009 through 2011, $17,000 for 2012, $17,500 for 2013 and 2014, $18,000 for 2015 through 2017, $18,500 for 2018, $19,000 for 2019, $19,500 for 2020 and 2021, $20,500 for 2022, $22,500 for 2023, and $23,000 for 2024."},
    {"FEDERAL_SUMMARY_NAME", "Federal Savings Plan"},
    {"FEDERAL_SUMMARY_ABBR", "Federal Savings Plan"},
    {"FEDERAL_SUMMARY_ABBR_SHORT", "Fed. Savings Plan"},
    {"STR_PROMPT_USE_GLIDE_PATHS_FOR_CASH_ACTS", "Use Glide Path for Cash Balance Accounts"},
    {"STR_DC_MANDATORY_CONTRIB_NOTE", "Note: Participant makes a mandatory contribution of %s of gross pay."},
    {"STR_UNABLE_TO_ASSING_ANNUAL_INC_METHODS", "Unable to assign both increase in value and increase in methods to same set"},
    {"CAPTION_RETIRE_ACCUM_ASSET_TYPE", "Accumulation Asset Type"},
    {"CAPTION_RETIRE_DIST_ASSET_TYPE", "Distribution Asset Type"},
    {"CAPTION_USE_GLIDE_PATH", "Uses Glide Path"},
    {"CAPTION_GLIDE_PATH", "Glide Path"},
    {"PENSION_FILE_EXT", ".pension"},
    {"NO_PLAN_LIMIT_NAME", "(None)"},
    {"STR_PAYOUT_PERCENT", "Payout Percent"},
    {"STR_INITIAL_PAYOUT_PERCENT", "Initial Payout Percent"},
    {"STR_CALC_PRIMARY_PERCENT", "CalcPercentOfPrimary"},
    {"STR_CALC_MONTHLY_DOLLAR", "CalcMonthlyDollar"},
    {"STR_CALC_AFTER_MONTHLY", "AfterCalcMonthly"},
    {"STR_CALC_OPTION_VISIBLE", "GetOptionVisible"},
    {"STR_CALC_CLIENT_PERCENT", "CalcClientPercent"},
    {"STR_CALC_CLIENT_DOLLAR", "CalcClientDollar"},
    {"STR_CALC_SPOUSE_PERCENT", "CalcSpousePercent"},
    {"STR_CALC_SPOUSE_DOLLAR", "CalcSpouseDollar"},
    {"STR_CALC_MINACTDIST", "CalcMinActDist"},
    {"STR_AFTER_CALC_OPTION", "AfterCalcOption"},
    {"STR_LAST_PARTICIPANT_REQUEST", "LastParticipantRequest"},
    {"STR_LAST_REQUEST1", "LastRequest"},
    {"STR_ACT_SHORTFALL", "Shortfall"},
    {"MARKET_RESPONSE_NOT_AVAILABLE", "Market Responsive payout is not avaiable."},
    {"STR_RETIRE_MONTHLY_INCOME", " Retirement Monthly Income "},
    {"STR_RETIRE_AFTER_TAX_INCOME", " Retirement After-Tax Monthly Income "},
    {"STR_SIDE_FUND_HEADER", "Side Fund / Additional Savings "},
    {"STR_SIDE_FUND_DESCRIP", "ZARQ will calculate the additional savings that is needed to meet the client's (and spouse's, when relevant) retirement goals. Additionally, any retirement income above the estimated need will be deposited into this account. Enter the anticipated rates of return for the additional savings."},
    {"STR_TAX_BRACKET_INCLUSION", "Tax-Bracket Inclusion"},
    {"STR_TAX_BRACKET_COUNT", "Tax-Bracket Count"},
    {"STR_TAX_BRACKET_VALUE", "Tax-Bracket Value"},
    {"STR_TAX_BRACKET_PRIORITY_METHOD", "Tax-Bracket Priority"},
    {"CURRENCY_FORMAT_STR", "$#,0"},
    {"STR_DB_OPTION_POPUP_TEXT", "Pop-Up"},
    {"NA_STR", "N/A"},
    {"TAX_DISTRIBUTION_THRESHOLD", "Tax Distribution Threshold"},
    {"STR_BUCKET_STRATEGY", "Bucket Strategy"},
    {"STR_INSUFFICENT_TIME_FOR_ADD_SAVINGS", "Insufficient time for additional savings."},
    {"STR_UNABLE_TO_FUND", "Insufficient time for additional savings. Unable to resolve shortfall."},
};

// A set's mask cut to the set's storage: 1, 2 or 4 bytes by its element count.
template <class E>
int64_t PensionTypesSetMask(TEnumSet<E> aSet)
{
    constexpr int count = TEnumTraits<E>::High + 1;
    constexpr int bytes = count <= 8 ? 1 : count <= 16 ? 2 : 4;
    constexpr uint64_t keep = bytes == 4 ? 0xFFFFFFFFull : (uint64_t(1) << (8 * bytes)) - 1;
    return static_cast<int64_t>(aSet.Bits() & keep);
}

template <class E>
void PensionTypesSetProp(TScriptClass& g, const char* aName, TEnumSet<E> aSet)
{
    const int64_t mask = PensionTypesSetMask(aSet);
    g.DefineProp(QLatin1String(aName), TScriptKind::Integer, [mask](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(mask)); });
}

// The sender of a model event is no script object; scripts see nil.
TScriptValue PensionTypesSender() { return TScriptValue::Object(0); }

} // namespace

TGapDataChangedEvent TatPensionTypesDispatcher::GapDataChanged(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                               TGapDataChangedEvent aBefore, TGapDataChangedEvent aAfter)
{
    auto adapter = std::make_shared<TatEventAdapter<void, QObject*, TGapQuickChangeDataSet, int>>(
        std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](QObject* aSender, TGapQuickChangeDataSet aData, int aIndex) {
        adapter->Fire(
            [](TScripter&, std::vector<TScriptValue>& h, QObject*, TGapQuickChangeDataSet d, int i) {
                h = {PensionTypesSender(), TScriptValue(PensionTypesSetMask(d)), TScriptValue(i)};
            },
            [](TScripter&, std::vector<TScriptValue>&, QObject*, TGapQuickChangeDataSet, int) {}, aSender, aData, aIndex);
    };
}

TPensionViewerDataChangedEvent TatPensionTypesDispatcher::PensionViewerDataChanged(
    std::shared_ptr<TScriptEventDispatcher> aDispatcher, TPensionViewerDataChangedEvent aBefore,
    TPensionViewerDataChangedEvent aAfter)
{
    auto adapter = std::make_shared<TatEventAdapter<void, QObject*, TPensionCalcValuesAction, TRetireSavingsSolutionSet>>(
        std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](QObject* aSender, TPensionCalcValuesAction aAction, TRetireSavingsSolutionSet aType) {
        adapter->Fire(
            [](TScripter&, std::vector<TScriptValue>& h, QObject*, TPensionCalcValuesAction a, TRetireSavingsSolutionSet t) {
                h = {PensionTypesSender(), TScriptValue(static_cast<int>(a)), TScriptValue(PensionTypesSetMask(t))};
            },
            [](TScripter&, std::vector<TScriptValue>&, QObject*, TPensionCalcValuesAction, TRetireSavingsSolutionSet) {},
            aSender, aAction, aType);
    };
}

TScriptClass& TAccumDateWrapper::DefineScriptClass(TScripter& aScripter)
{
    using W = TAccumDateWrapper;
    TScriptClass& c = aScripter.DefineClass(QStringLiteral("TAccumDateWrapper"), QStringLiteral("TObject"));
    aScripter.MapType(typeid(W), c);
    auto field = [&c](const char* aName, TScriptKind aKind, auto aMember) {
        c.DefineProp(QLatin1String(aName), aKind,
            [aMember, aKind](TScriptMachine& m) {
                const auto& v = static_cast<W*>(m.CurrentObject())->Rec().*aMember;
                m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), v, aKind));
            },
            [aMember](TScriptMachine& m) {
                auto& v = static_cast<W*>(m.CurrentObject())->Rec().*aMember;
                v = ScriptBind::TConv<std::remove_reference_t<decltype(v)>>::From(m.Scripter(), m.GetInputArg(0));
            });
    };
    using K = TScriptKind;
    field("Number", K::Integer, &TAccumDate::FNumber);
    field("Date", K::Date, &TAccumDate::Date);
    field("Month", K::Integer, &TAccumDate::Month);
    field("DayOfMonth", K::Integer, &TAccumDate::DayOfMonth);
    field("PaycheckNo", K::Integer, &TAccumDate::PaycheckNo);
    field("Salary", K::Currency, &TAccumDate::Salary);
    field("MTDSalary", K::Currency, &TAccumDate::MTDSalary);
    field("YTDSalary", K::Currency, &TAccumDate::YTDSalary);
    field("Year", K::Integer, &TAccumDate::Year);
    field("IsLeapYear", K::Boolean, &TAccumDate::IsLeapYear);
    field("Days", K::Integer, &TAccumDate::Days);
    field("Quarter", K::Integer, &TAccumDate::Quarter);
    field("LastInYear", K::Boolean, &TAccumDate::LastInYear);
    field("FirstInYear", K::Boolean, &TAccumDate::FirstInYear);
    field("HasDeposit", K::Boolean, &TAccumDate::HasDeposit);
    field("YOS", K::Double, &TAccumDate::YOS);
    field("PrevAge", K::Double, &TAccumDate::PrevAge);
    field("PrevDate", K::Date, &TAccumDate::PrevDate);
    field("NextDate", K::Date, &TAccumDate::NextDate);
    field("NextYear", K::Integer, &TAccumDate::NextYear);
    field("NextQuarter", K::Integer, &TAccumDate::NextQuarter);
    field("NextMonth", K::Integer, &TAccumDate::NextMonth);
    field("IsLastDate", K::Boolean, &TAccumDate::IsLastDate);
    field("SSWB", K::Currency, &TAccumDate::SSWB);
    field("Age", K::Double, &TAccumDate::Age);
    return c;
}

void TatPensionTypesLibrary::Init(TScripter& s, TScriptClass& g)
{
    using K = TScriptKind;
    using M = TScriptMachine;
    for (const char* name : {"EPensionRangeException", "ERetirePlanException", "EDBOptionTableException"})
        s.DefineClass(QLatin1String(name), QStringLiteral("Exception"));
    s.DefineClass(QStringLiteral("TRetireBaseAct"), QStringLiteral("TInterfacedPersistent"));

    TScriptBinder<TROREquivalent>(s, QStringLiteral("TROREquivalent"))
        .Constructor<double>(QStringLiteral("aROR: double"))
        .Prop(QStringLiteral("ROR"), &TROREquivalent::ROR);
    TScriptClass& ror = *s.FindClass(QStringLiteral("TROREquivalent"));
    TScriptBinder<TROREquivalents> rors(s, QStringLiteral("TROREquivalents"));
    // The list keeps the items it returns.
    for (const char* name : {"GetRates", "Add"}) {
        const bool add = QLatin1String(name) == QLatin1String("Add");
        rors.Class().DefineMethod(QLatin1String(name), 1, K::Object, &ror, [add, &ror](M& m) {
            auto* list = static_cast<TROREquivalents*>(m.CurrentObject());
            const double rate = m.GetInputArg(0).ToDouble();
            const TROREquivalent& item = add ? list->Add(rate) : list->GetRates(rate);
            m.ReturnOutputArg(m.ObjectValue(const_cast<TROREquivalent*>(&item), &ror));
        }, false, 0, QStringLiteral("aROR: double"));
    }
    TScriptBinder<TMonthlyActValue> mav(s, QStringLiteral("TMonthlyActValue"));
    ScriptLib::DefineAssign<TMonthlyActValue>(mav.Class(), QStringLiteral("aMAV: TMonthlyActValue"));
    mav.Prop(QStringLiteral("Balance"), &TMonthlyActValue::Balance)
        .Prop(QStringLiteral("Distribution"), &TMonthlyActValue::Distribution);

    // Routines
    g.DefineMethod(QStringLiteral("GetRaiseOffsetYear"), 2, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(
            GetRaiseOffsetYear(ScriptLib::Arg<TPreRetireRaiseMethod>(m, 0), m.GetInputArg(1).ToBool()))));
    }, false, 0, QStringLiteral("aRaiseMethod: TPreRetireRaiseMethod; aHadRaiseThisYear: boolean"));
    g.DefineMethod(QStringLiteral("GetRestrictDistDateRange"), 3, K::Unassigned, nullptr, [](M& m) {
        TDateTime lo = m.GetInputArg(1).ToDouble();
        TDateTime hi = m.GetInputArg(2).ToDouble();
        GetRestrictDistDateRange(static_cast<quint16>(m.GetInputArg(0).ToInteger()), lo, hi);
        m.SetInputArg(1, TScriptValue(static_cast<double>(lo)));
        m.SetInputArg(2, TScriptValue(static_cast<double>(hi)));
    }, false, 0, QStringLiteral("aRetireYear: word; aMinDate: TDate; aMaxDate: TDate")).SetVarArgs({1, 2});
    auto incSet = [](M& m) { return TSavingsActDepIncMethodSet::FromBits(static_cast<uint64_t>(m.GetInputArg(0).ToInteger()) & 0xFF); };
    g.DefineMethod(QStringLiteral("GetAnnualIncMethodCount"), 1, K::Integer, nullptr, [incSet](M& m) {
        m.ReturnOutputArg(TScriptValue(GetAnnualIncMethodCount(incSet(m))));
    }, false, 0, QStringLiteral("aIncMethodSet: TSavingsActDepIncMethodSet"));
    g.DefineMethod(QStringLiteral("GetAnnualIncMethodFromSet"), 1, K::Integer, nullptr, [incSet](M& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(GetAnnualIncMethodFromSet(incSet(m)))));
    }, false, 0, QStringLiteral("aIncMethodSet: TSavingsActDepIncMethodSet"));
    g.DefineMethod(QStringLiteral("GetAnnualIncMethodsFromID"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(PensionTypesSetMask(GetAnnualIncMethodsFromID(static_cast<int>(m.GetInputArg(0).ToInteger())))));
    }, false, 0, QStringLiteral("aID: integer"));

    // Typed set constants, read as their masks
    PensionTypesSetProp(g, "CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD", CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD);
    PensionTypesSetProp(g, "PAYOUT_METHOD_HAS_START_PROMPT", PAYOUT_METHOD_HAS_START_PROMPT);
    PensionTypesSetProp(g, "RETIRE_PAYOUT_ANNUITY_METHODS", RETIRE_PAYOUT_ANNUITY_METHODS);
    PensionTypesSetProp(g, "RETIRE_PAYOUT_PERCENT_METHODS", RETIRE_PAYOUT_PERCENT_METHODS);
    PensionTypesSetProp(g, "NON_RETIRE_ALLOC_PAYOUT_METHODS", NON_RETIRE_ALLOC_PAYOUT_METHODS);
    PensionTypesSetProp(g, "USE_RETIRE_ALLOC_PAYOUT_METHOD_AS_DEFAULT", USE_RETIRE_ALLOC_PAYOUT_METHOD_AS_DEFAULT);
    PensionTypesSetProp(g, "RETIRE_PAYOUT_DOLLAR_METHODS", RETIRE_PAYOUT_DOLLAR_METHODS);
    PensionTypesSetProp(g, "EXCLUDED_PAYOUT_METHODS", EXCLUDED_PAYOUT_METHODS);
    {
        // A one-byte set of client and spouse.
        int64_t both = 0;
        for (TClientSpouse cs : {csClient, csSpouse})
            if (rsBothRetired.Contains(cs)) both |= int64_t(1) << static_cast<int>(cs);
        g.DefineProp(QStringLiteral("rsBothRetired"), K::Integer, [both](M& m) { m.ReturnOutputArg(TScriptValue(both)); });
    }
    PensionTypesSetProp(g, "DB_CONFIG_VALUES", DB_CONFIG_VALUES);
    PensionTypesSetProp(g, "DC_CONFIG_VALUES", DC_CONFIG_VALUES);
    PensionTypesSetProp(g, "DB_ACT_CUSTOM_CALCS", DB_ACT_CUSTOM_CALCS);
    PensionTypesSetProp(g, "DC_ACT_CUSTOM_CALCS", DC_ACT_CUSTOM_CALCS);
    PensionTypesSetProp(g, "INVALID_CREDITING_METHODS", INVALID_CREDITING_METHODS);

    // Constants
    for (const char* group : PensionTypesEnumGroups) {
        const QStringList names = QString::fromLatin1(group).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < names.size(); ++i) g.AddConstant(names[i], TScriptValue(i));
    }
    for (const auto& c : PensionTypesIntConsts) g.AddConstant(QLatin1String(c.Name), TScriptValue(c.Value));
    for (const auto& c : PensionTypesMoneyConsts)
        g.AddConstant(QLatin1String(c.Name), TScriptValue(Currency::FromDouble(c.Value)));
    for (const auto& c : PensionTypesTextConsts) g.AddConstant(QLatin1String(c.Name), TScriptValue(QString::fromUtf8(c.Value)));
}
