#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "engine/script/libraries/ap_PensionTypes.h"
#include "foundation/model/PensionRoutines.h"

#include <gtest/gtest.h>

namespace {

// Enumeration values, one type a line, ordinals from 0.
const char* const GoldenPensionEnums[] = {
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
    "ecm3PercentMatch ecm2PercentFlat",
};

const char* const GoldenPensionOtherConsts =
    "rasaPreTax rasaRoth cactm12Months cactmCalendarYear NO_PENSION_FILE CA_STRS_PENSION_PLAN CSRS_ID "
    "LAST_CSRS_START_DATE FERS_ID CSRS_OFFSET_ID RETIREMENT_GAP_GROUP_ID "
    "MAX_CONTRIB_INCREASE_CAPTION_WIDTH MAX_CONTRIB_CAPTION_WIDTH MIN_MULTIDAY_DAYS MAX_MULTIDAY_DAYS "
    "MIN_TAX_FACTOR_YEAR MAX_TAX_FACTOR_YEAR ESOP_TX_INITIAL_MIN ESOP_TX_INITIAL_MAX ESOP_TX_CONTRIB_MIN "
    "ESOP_TX_CONTRIB_MAX ESOP_TX_6_YEARS_MIN ESOP_TX_6_YEARS_MAX ESOP_PRIOR_TX_MIN ESOP_PRIOR_TX_MAX "
    "DEFAULT_DB_PM_PAYOUTMETHOD RETIRE_ASSET_TYPE_EDITOR_WIDTH NO_PLAN_LIMIT_ID "
    "AT_RETIRE_TRANSFER_PRE_TAX_ACT_ID AT_RETIRE_TRANSFER_ROTH_ACT_ID MIN_FEDERAL_RETIRE_AGE "
    "MAX_FEDERAL_RETIRE_AGE MIN_CHECKS_FOR_SUFFICIENT_TIME MAX_ER_PROFIT_SHARING_SSI_PERCENT "
    "MIN_RETIRE_INCOME_PERCENT MAX_RETIRE_INCOME_PERCENT GAP_ALL_CONTROLS SAVINGS_ACT_DATA_CHANGED_TYPES "
    "RETIRE_INCOME_EVENTS_ALL RETIRE_INCOME_EVENT_ONE_TIME SCRIPT_PERSON_OBJECT SCRIPT_PLAN_OBJECT "
    "SCRIPT_CUSTOM_CALC_OBJECT SCRIPT_ACCUM_DATE SCRIPT_ACCUMULATOR STR_401k STR_PENSION_CUSTOM_DATA "
    "STR_SCRIPT_PLAN STR_SCRIPT_CUSTOM_CALC STR_SCRIPT_PERSON STR_SCRIPT_ACCUM_DATE "
    "STR_SCRIPT_ACCUMULATOR STR_ANNUITY_RATE_PAYOUT_CAPTION STR_INTEREST_RATE_PAYOUT_CAPTION "
    "STR_INTEREST_ANNUITY_PAYOUT_CAPTION STR_PROFIT_SHARING_EMPLOYEE_CLASS STR_ANNUAL_PERCENT_PAYOUT "
    "STR_MONTHLY_PAYOUT_DOLLAR STR_CASH_BALANCE_COLA_ON_MAX_BALANCE STR_DATE_ENTERED_PLAN STR_SCD "
    "STR_ACT_INCOME_ANNUITY STR_CONTRIB_INCREASE_LIMIT_METHOD STR_MAXIMUM_CONTRIB_INCREASE "
    "STR_ANNUAL_INC_DOLLAR STR_ANNUAL_INC_PERCENT STR_ANNUAL_PERCENTAGE_INC STR_MAXIMUM_CONTRIB "
    "STR_RETIRE_GRID_AGE_DIVIDER STR_RETIRE_GRID_DO_NOT_SHOW_AGE STR_CHANGE_CONTRIB "
    "STR_CHANGE_FUTURE_CONTRIB STR_CONTRIB_METHOD_PROMPT STR_CHANGE_CONTRIB_PERCENT_OF_INCOME "
    "STR_CHANGE_CONTRIB_DOLLARS_PER_PAYCHECK STR_CHANGE_CONTRIB_CHANGE_TO_MAX_CONTRIB "
    "STR_CONTRIB_INC_METHOD STR_CONTRIB_INC_NONE STR_CONTRIB_INC_VALUE STR_CONTRIB_INC_PERCENTAGE "
    "STR_CONTRIB_INC_TERM STR_INC_TERM_NUM_YEARS STR_INC_TERM_MAX_VALUE STR_CONTRIB_INC_HAS_MAX_CONTRIB "
    "STR_MAX_CONTRIB HISTORIC_CONTRIB_LIMIT FEDERAL_SUMMARY_NAME FEDERAL_SUMMARY_ABBR "
    "FEDERAL_SUMMARY_ABBR_SHORT STR_PROMPT_USE_GLIDE_PATHS_FOR_CASH_ACTS STR_DC_MANDATORY_CONTRIB_NOTE "
    "STR_UNABLE_TO_ASSING_ANNUAL_INC_METHODS CAPTION_RETIRE_ACCUM_ASSET_TYPE "
    "CAPTION_RETIRE_DIST_ASSET_TYPE CAPTION_USE_GLIDE_PATH CAPTION_GLIDE_PATH PENSION_FILE_EXT "
    "NO_PLAN_LIMIT_NAME STR_PAYOUT_PERCENT STR_INITIAL_PAYOUT_PERCENT STR_CALC_PRIMARY_PERCENT "
    "STR_CALC_MONTHLY_DOLLAR STR_CALC_AFTER_MONTHLY STR_CALC_OPTION_VISIBLE STR_CALC_CLIENT_PERCENT "
    "STR_CALC_CLIENT_DOLLAR STR_CALC_SPOUSE_PERCENT STR_CALC_SPOUSE_DOLLAR STR_CALC_MINACTDIST "
    "STR_AFTER_CALC_OPTION STR_LAST_PARTICIPANT_REQUEST STR_LAST_REQUEST1 STR_ACT_SHORTFALL "
    "MARKET_RESPONSE_NOT_AVAILABLE STR_RETIRE_MONTHLY_INCOME STR_RETIRE_AFTER_TAX_INCOME "
    "STR_SIDE_FUND_HEADER STR_SIDE_FUND_DESCRIP STR_TAX_BRACKET_INCLUSION STR_TAX_BRACKET_COUNT "
    "STR_TAX_BRACKET_VALUE STR_TAX_BRACKET_PRIORITY_METHOD CURRENCY_FORMAT_STR STR_DB_OPTION_POPUP_TEXT "
    "NA_STR TAX_DISTRIBUTION_THRESHOLD STR_BUCKET_STRATEGY STR_INSUFFICENT_TIME_FOR_ADD_SAVINGS "
    "STR_UNABLE_TO_FUND "
    ;

TEST(PensionTypesLibrary, GoldenMembers)
{
    const QString L = QStringLiteral("PensionTypes");
    std::vector<TGoldenMember> golden = {
        {"TROREquivalent", "Create", "class method", 1, "aROR: double"},
        {"TROREquivalent", "ROR", "read-only property", 0, ""},
        {"TROREquivalents", "GetRates", "method", 1, "aROR: double"},
        {"TROREquivalents", "Add", "method", 1, "aROR: double"},
        {"TMonthlyActValue", "Assign", "method", 1, "aMAV: TMonthlyActValue"},
        {"TMonthlyActValue", "Balance", "read-only property", 0, ""},
        {"TMonthlyActValue", "Distribution", "read-only property", 0, ""},
        {L, "GetRaiseOffsetYear", "method", 2, "aRaiseMethod: TPreRetireRaiseMethod; aHadRaiseThisYear: boolean"},
        {L, "GetRestrictDistDateRange", "method", 3, "aRetireYear: word; aMinDate: TDate; aMaxDate: TDate"},
        {L, "GetAnnualIncMethodCount", "method", 1, "aIncMethodSet: TSavingsActDepIncMethodSet"},
        {L, "GetAnnualIncMethodFromSet", "method", 1, "aIncMethodSet: TSavingsActDepIncMethodSet"},
        {L, "GetAnnualIncMethodsFromID", "method", 1, "aID: integer"},
    };
    for (const char* p : {"CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD", "PAYOUT_METHOD_HAS_START_PROMPT",
                          "RETIRE_PAYOUT_ANNUITY_METHODS", "RETIRE_PAYOUT_PERCENT_METHODS", "NON_RETIRE_ALLOC_PAYOUT_METHODS",
                          "USE_RETIRE_ALLOC_PAYOUT_METHOD_AS_DEFAULT", "RETIRE_PAYOUT_DOLLAR_METHODS", "EXCLUDED_PAYOUT_METHODS",
                          "rsBothRetired", "DB_CONFIG_VALUES", "DC_CONFIG_VALUES", "DB_ACT_CUSTOM_CALCS",
                          "DC_ACT_CUSTOM_CALCS", "INVALID_CREDITING_METHODS"})
        golden.push_back({L, p, "read-only property", 0, ""});
    const size_t before = golden.size();
    for (const char* group : GoldenPensionEnums) AppendConstants(golden, L, QString(group).split(' ', Qt::SkipEmptyParts));
    AppendConstants(golden, L, QString(GoldenPensionOtherConsts).split(' ', Qt::SkipEmptyParts));
    EXPECT_EQ(golden.size() - before, 592u);
    ExpectLibraryMembers(L, golden);
}

TEST(PensionTypesLibrary, EnumerationConstantsAreTheModelsOrdinals)
{
    const std::pair<const char*, int> cases[] = {
        {"rpmMarketResponsive", rpmMarketResponsive}, {"sdsm59Half", sdsm59Half},
        {"cpcDBCashActAdjContrib", cpcDBCashActAdjContrib}, {"dbcmDOEMult", dbcmDOEMult},
        {"lemPercentile", lemPercentile}, {"gqcdTaxThreshold", gqcdTaxThreshold}, {"radmTaxNuetral", radmTaxNuetral},
        {"ratSideFund", ratSideFund}, {"cvAddSavingsRetireROR", cvAddSavingsRetireROR},
        {"dcftCashBalanceER", dcftCashBalanceER}, {"etmYOSPercentMatching", etmYOSPercentMatching},
    };
    for (const auto& [name, value] : cases) EXPECT_EQ(EvalScript(name).ToInteger(), value) << name;
}

TEST(PensionTypesLibrary, ConstantsAndMasks)
{
    const std::pair<const char*, int64_t> ints[] = {
        {"AT_RETIRE_TRANSFER_PRE_TAX_ACT_ID", 4284967297LL}, {"rasaRoth", 4284967298LL}, {"LAST_CSRS_START_DATE", 30681},
        {"NO_PLAN_LIMIT_ID", -100}, {"GAP_ALL_CONTROLS", 4095}, {"SCRIPT_PERSON_OBJECT", 16244735},
        {"CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD", 1710}, {"PAYOUT_METHOD_HAS_START_PROMPT", 14},
        {"RETIRE_PAYOUT_ANNUITY_METHODS", 129}, {"RETIRE_PAYOUT_PERCENT_METHODS", 1056},
        {"NON_RETIRE_ALLOC_PAYOUT_METHODS", 1153}, {"USE_RETIRE_ALLOC_PAYOUT_METHOD_AS_DEFAULT", 4},
        {"RETIRE_PAYOUT_DOLLAR_METHODS", 768}, {"EXCLUDED_PAYOUT_METHODS", 1024}, {"rsBothRetired", 3},
        {"DB_CONFIG_VALUES", 2}, {"DC_CONFIG_VALUES", 12}, {"DB_ACT_CUSTOM_CALCS", 16646015},
        {"DC_ACT_CUSTOM_CALCS", 1237616}, {"INVALID_CREDITING_METHODS", 64},
    };
    for (const auto& [name, value] : ints) EXPECT_EQ(EvalScript(name).ToInteger(), value) << name;
    const TScriptValue pct = EvalScript("MAX_ER_PROFIT_SHARING_SSI_PERCENT");
    EXPECT_EQ(pct.Kind(), TScriptKind::Currency);
    EXPECT_DOUBLE_EQ(pct.ToDouble(), 5.7);
    EXPECT_EQ(EvalScript("STR_SCRIPT_ACCUM_DATE").ToString(), "AccumDate");
    EXPECT_EQ(EvalScript("MARKET_RESPONSE_NOT_AVAILABLE").ToString(), "Market Responsive payout is not avaiable.");
    // The deferral history names the published limits of 2014 and 2024.
    const QString history = EvalScript("HISTORIC_CONTRIB_LIMIT").ToString();
    EXPECT_TRUE(history.contains("$17,500 for 2013 and 2014, $18,000 for 2015 through 2017")) << history.toStdString();
    EXPECT_TRUE(history.endsWith("and $23,000 for 2024.")) << history.toStdString();
}

TEST(PensionTypesLibrary, Routines)
{
    const std::pair<const char*, int64_t> cases[] = {
        {"GetAnnualIncMethodsFromID(2)", 4}, {"GetAnnualIncMethodsFromID(9)", 1}, {"GetAnnualIncMethodFromSet(0)", 0},
        {"GetAnnualIncMethodCount(15)", 4}, {"GetAnnualIncMethodCount(256 + 3)", 2},  // the set is one byte
        {"GetRaiseOffsetYear(prrmEveryYear, true)", GetRaiseOffsetYear(prrmEveryYear, true)},
        {"GetRaiseOffsetYear(prrmEveryOtherYear, false)", GetRaiseOffsetYear(prrmEveryOtherYear, false)},
    };
    for (const auto& [expr, value] : cases) EXPECT_EQ(EvalScript(expr).ToInteger(), value) << expr;

    auto s = LibraryScripter();
    const TScriptValue hi = RunScript(*s, "function Run: double; var a, b: double;\n"
                                          "begin a := 0; b := 0; GetRestrictDistDateRange(2030, a, b); result := b; end;");
    TDateTime lo = 0, top = 0;
    GetRestrictDistDateRange(2030, lo, top);
    EXPECT_DOUBLE_EQ(hi.ToDouble(), top);
    auto t = LibraryScripter();
    t->SetSourceCode("procedure Run; begin GetRestrictDistDateRange(2030, 1, 2); end;");
    EXPECT_THROW(t->ExecuteSubroutine("Run"), EScriptError);
}

TEST(PensionTypesLibrary, RateEquivalentsBelongToTheirList)
{
    auto s = LibraryScripter();
    TROREquivalents list;
    s->AddObject("Rates", &list, s->FindClass("TROREquivalents"));
    const TScriptValue v = RunScript(*s, "function Run: double; var r: TROREquivalent;\n"
                                         "begin r := Rates.Add(6); result := Rates.GetRates(6).ROR + r.ROR; end;");
    EXPECT_DOUBLE_EQ(v.ToDouble(), 12);
    EXPECT_EQ(list.Count(), 1);
    // An item of the list is not the script's to free.
    auto t = LibraryScripter();
    t->AddObject("Rates", &list, t->FindClass("TROREquivalents"));
    t->SetSourceCode("procedure Run; begin Rates.GetRates(6).Free; end;");
    EXPECT_THROW(t->ExecuteSubroutine("Run"), EScriptError);
    EXPECT_EQ(list.Count(), 1);
    const TScriptValue own = RunScript(*t, "function Run: double; var r: TROREquivalent;\n"
                                           "begin r := TROREquivalent.Create(4.5); result := r.ROR; r.Free; end;");
    EXPECT_DOUBLE_EQ(own.ToDouble(), 4.5);
}

TEST(PensionTypesLibrary, AccumDateWrapperShowsTheRecord)
{
    TAccumDate rec;
    rec.Year = 2031;
    rec.Salary = Currency::FromDouble(2500.5);
    rec.HasDeposit = true;
    rec.Date = 47000;
    TAccumDateWrapper w(rec);
    auto s = LibraryScripter();
    s->AddObject("AccumDate", &w, &TAccumDateWrapper::DefineScriptClass(*s));
    const TScriptValue v = RunScript(*s, "function Run: double;\n"
        "begin if AccumDate.HasDeposit then result := AccumDate.Year + AccumDate.Salary + AccumDate.Date else result := 0;\n"
        "AccumDate.Year := 1999; end;");
    EXPECT_DOUBLE_EQ(v.ToDouble(), 2031 + 2500.5 + 47000);
    EXPECT_EQ(rec.Year, 2031);  // writes stay in the wrapper
    EXPECT_EQ(w.ObjToRec().Year, 1999);
}

TEST(PensionTypesLibrary, DispatcherRunsTheRoutineBetweenTheHandlers)
{
    auto s = LibraryScripter();
    s->SetSourceCode("var Seen: integer;\nprocedure OnGap(Sender: TObject; aData: integer; aIndex: integer);\n"
                     "begin Seen := aData * 10 + aIndex; end;");
    s->Compile();
    QStringList order;
    auto disp = std::make_shared<TScriptEventDispatcher>(*s, "OnGap");
    TGapDataChangedEvent ev = TatPensionTypesDispatcher::GapDataChanged(
        disp, [&](QObject*, TGapQuickChangeDataSet, int) { order << "before"; },
        [&](QObject*, TGapQuickChangeDataSet, int) { order << "after:" + s->GetGlobal("Seen").ToString(); });
    ev(nullptr, TGapQuickChangeDataSet{gqcdRetireAge}, 3);
    EXPECT_EQ(order, QStringList({"before", "after:43"}));

    // While events may not fire nothing runs, not even the handlers.
    s->SetEventsEnabledHook([] { return false; });
    order.clear();
    ev(nullptr, TGapQuickChangeDataSet{gqcdLifeExpect}, 1);
    EXPECT_TRUE(order.isEmpty());
}

} // namespace
