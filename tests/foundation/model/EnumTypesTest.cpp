#include "foundation/model/EmployerTypes.h"
#include "foundation/model/PensionMaxTypes.h"
#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/ZARQConsts.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using AllEnumTypes = std::tuple<
    TPensionPlanType, TPensionPlanCountry, TPensionPlanCategory, TPensionPlanDataSource,
    TLifeExpectDisplayOption, TAddSavingsFreq, TRetireAccountRequestType, TRetireYOSMethod,
    TRetireActRMDSecureActDistStartMethod, TRetireActRMDSecureActDistMethod, TRetireIncomeTaxType,
    TRetirePayoutMethod, TSavingsDistStartMethods, TPensionYOSMethod, TAnnuitySurvivorReduceMethod,
    TGapInputMode, TBGShortfallIncFundingOption, TRetireActDepMethod, TSavingsActDepIncMethod,
    TSavingsActIncLimiitMethod, TContribChangesEventTypes, TRetireShortfallErrorType,
    TPreRetireRaiseMethod, TRetirePayoutTimeHorizons, TRetirePayoutAssetAlloc,
    TZARQQuestionMenuType, TRetireActOwner, TGapQuickChangeData, TRetireSavingsSolution,
    TGapMarketHitValue, TPensionCalcValuesAction, TRetireGridDisplayValues, TRetireAccountType,
    TRetireAllocActFundingOccurs, TInterestCredit, TTxTiming, TDBCustomCOLAMethod,
    TDBPopupOptionText, TDBFASMethod, TDBFASLimitMethod, TDBOptionTableInterpolateMethod,
    TAccumPreRetireValueType, TLifeExpectMethod, TTaxWiseDistributionControl, TRetireActDistMode,
    TDBSSIFirstTierMethod, TGenderMethod, TAgeMethod, TPensionGraph, TERContribType,
    TDBDeferredRetireMethod, TDBPreTaxContribMethod, TDBPlanCreditingMethod,
    TDBCreditingProrateMethod, TRetireIncomeTaxNeutralMethod, TRetirePercentIncomeMethod,
    TEmployerProfitSharingMethod, TEmployerDollarContribFreq, TRetireTaxMethod, TRetireIncomeEvent,
    TRetireSavingsTaxBasis, TKnownIncomeTaxBasis, TAccountIncomeTaxedMethod, TDistTaxTierPriority,
    TRetireTaxTierInclusion, TTSPActType, TGFCSIFundType, TTSPActTaxType, TFedHourlyRateMethod,
    TPensionReportItemType, TDBPlanTerminology, TDBSpouseBenefitLostMethod, TESOPDistOption,
    TDBPlanAnalysisActMethod, TRetireTaxWiseDistPriority, TTaxWiseDistPrioirtyMethod,
    TRetireHandleExcessIncome, TEmployerTierMethod, TDCFundType, TDCERProfitSharingSSIMethod,
    TDCERDepositTiming, TRetireLivingStatus, TCustomPensionCalcTypes, TValueLimitMethod,
    TPensionPlanSourceType, TRetireActDepositType, TDBOptionScriptCalc, TRetireActRMDMethod,
    TDBDivorceReduceMethod, TDBAgeIncreaseMethod, TDBDelayTimeEditMethod, TDBCashCalcMethod,
    TDBDelayTimeUnit, TDBSurvivorPercentBasis, TRetireActTransferMethod, TDBCustomCOLAFreq,
    TBenefitIntegrationScope, TOptionCalcValueType, TDBCOLAMonth, TCOLAMethod,
    TCOLAStartMonthMethod, TDBDeferredCalcOn, TDBDeferredRetireElection, TEarlyPenaltyMethod,
    TEarlyPenaltyTerm, TEarlyPenaltyCalcBasis, TDBDateCalcMethod, TDBAccrualCalcMethod,
    TAgeDateMethod, TMilitaryServiceMethod, TCashInfusionTiming, TRetireLumpSumTaxBasis,
    TAllocPeriodMethod, TDistTaxTierMethod, TPensionReportItemOption, TPensionCustomItemType,
    TEREditableContribMethods, TMACCalcType, TCustomizeMethod, TPayoutPriorityMethod,
    TERMatchOrFlatMethod, TSummerPaySubtractMethod, TLocalTaxMethod, TWithholdingTable,
    TContribMethod, TEEContribMethod, TPM_ManualPayoutMethod, TPM_PayoutMethod,
    TPMTermPoliciesStart, TSetupChangedData, TMaritalStatus, TDepositPeriod>;

template <typename E>
void ExpectNamesRoundTrip()
{
    const TEnumTypeInfo& info = TEnumTraits<E>::Info();
    SCOPED_TRACE(info.TypeName().toStdString());
    ASSERT_EQ(info.Count(), TEnumTraits<E>::Count);
    EXPECT_EQ(info.Low(), TEnumTraits<E>::Low);
    std::set<QString> seen;
    for (int i = info.Low(); i <= info.High(); ++i) {
        const QString name = EnumName(static_cast<E>(i));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(seen.insert(name.toLower()).second) << name.toStdString();
        E back{};
        ASSERT_TRUE(TryEnumValue(name.toUpper(), back)) << name.toStdString();
        EXPECT_EQ(static_cast<int>(back), i);
    }
    EXPECT_TRUE(EnumName(static_cast<E>(info.High() + 1)).isEmpty());
    E untouched = static_cast<E>(info.Low());
    EXPECT_FALSE(TryEnumValue(QStringLiteral("NoSuchValue"), untouched));
    EXPECT_EQ(static_cast<int>(untouched), info.Low());
}

template <typename List>
void ExpectTextsRoundTrip(const List& aList, const char* aName)
{
    using Index = typename List::IndexType;
    SCOPED_TRACE(aName);
    const QStringList texts = aList.Texts();
    ASSERT_EQ(texts.size(), List::Count);
    for (int i = List::Low; i <= List::High; ++i) {
        const QString text = aList.Text(static_cast<Index>(i));
        ASSERT_EQ(text, texts[i - List::Low]);
        // Look-up finds the first entry with that text, whatever its case.
        int first = List::Low;
        while (QString::compare(texts[first - List::Low], text, Qt::CaseInsensitive) != 0)
            ++first;
        EXPECT_EQ(aList.IndexOf(text.toUpper()), first) << text.toStdString();
        Index back{};
        EXPECT_TRUE(aList.TryValue(text, back));
        EXPECT_EQ(static_cast<int>(back), first);
    }
    EXPECT_EQ(aList.IndexOf(QStringLiteral("no such text at all")), List::Low - 1);
}

#define TEXT_LIST(x) std::make_pair(&x, #x)

} // namespace

TEST(EnumTypes, EveryValueNameReadsBackToItsOrdinal)
{
    std::apply([](auto... values) { (ExpectNamesRoundTrip<decltype(values)>(), ...); }, AllEnumTypes{});
}

TEST(EnumTypes, EveryDisplayTextReadsBackToTheFirstValueWithThatText)
{
    std::apply([](auto... lists) { (ExpectTextsRoundTrip(*lists.first, lists.second), ...); },
               std::make_tuple(
                   TEXT_LIST(PensionPlanCategoryText), TEXT_LIST(LifeExpectDisplayOptionText),
                   TEXT_LIST(LifeExpectDisplayOptionColumnCaption), TEXT_LIST(AddSavingsFreqText),
                   TEXT_LIST(RetireYOSMethodText), TEXT_LIST(RetireActRMDSecureActDistStartMethodText),
                   TEXT_LIST(RetireActRMDSecureActDistMethodText), TEXT_LIST(RetirePayoutMethodText),
                   TEXT_LIST(SavingsDistStartMethodsText), TEXT_LIST(AnnuitySurvivorReduceMethodText),
                   TEXT_LIST(AnnuitySurvivorReduceMethodShortText), TEXT_LIST(GapInputModeText),
                   TEXT_LIST(RetireActDepMethodText), TEXT_LIST(SavingsActDepIncMethodText),
                   TEXT_LIST(SavingsActIncLimiitMethodText), TEXT_LIST(ContribChangesEventTypesText),
                   TEXT_LIST(PreRetireRaiseMethodText), TEXT_LIST(RetireActOwnerText),
                   TEXT_LIST(RetireSavingsSolutionShortText), TEXT_LIST(RetireSavingsSolutionTitle),
                   TEXT_LIST(GapMarketHitValueText), TEXT_LIST(RetireAllocActFundingOccursText),
                   TEXT_LIST(TxTimingText), TEXT_LIST(DBCustomCOLAMethodText), TEXT_LIST(DBFASMethodText),
                   TEXT_LIST(LifeExpectMethodText), TEXT_LIST(LifeExpectMethodValueCaption),
                   TEXT_LIST(LifeExpectMethodDisplayFormat), TEXT_LIST(DBSSIFirstTierMethodText),
                   TEXT_LIST(DBDeferredRetireMethodText), TEXT_LIST(DBPlanCreditingMethodText),
                   TEXT_LIST(EmployerProfitSharingMethodText), TEXT_LIST(EmployerDollarContribFreqText),
                   TEXT_LIST(RetireTaxMethodText), TEXT_LIST(RetireIncomeEventText),
                   TEXT_LIST(RetireSavingsTaxBasisText), TEXT_LIST(KnownIncomeTaxBasisText),
                   TEXT_LIST(AccountIncomeTaxedMethodText), TEXT_LIST(DistTaxTierPriorityText),
                   TEXT_LIST(RetireTaxTierInclusionText), TEXT_LIST(TSPActTaxTypeText),
                   TEXT_LIST(PensionReportItemTypeText), TEXT_LIST(DBPlanTerminologyText),
                   TEXT_LIST(DBPlanTerminologyAbbreviation), TEXT_LIST(ESOPDistOptionText),
                   TEXT_LIST(RetireTaxWiseDistPriorityText), TEXT_LIST(EmployerTierMethodText),
                   TEXT_LIST(EmployerTierMethodTierColumnCaption),
                   TEXT_LIST(EmployerTierMethodTierValueCaption),
                   TEXT_LIST(EmployerTierMethodTierLimitCaption), TEXT_LIST(DCERProfitSharingSSIMethodText),
                   TEXT_LIST(DCERDepositTimingText), TEXT_LIST(RetireLivingStatusText),
                   TEXT_LIST(RetireActRMDMethodText), TEXT_LIST(DBDivorceReduceMethodText),
                   TEXT_LIST(RetireActTransferMethodText), TEXT_LIST(RetireActTransferMethodBalanceCaption),
                   TEXT_LIST(DBCustomCOLAFreqText), TEXT_LIST(DBCOLAMonthText),
                   TEXT_LIST(DBDeferredRetireElectionText), TEXT_LIST(CashInfusionTimingText),
                   TEXT_LIST(CashInfusionTimingPrompt), TEXT_LIST(RetireLumpSumTaxBasisText),
                   TEXT_LIST(AllocPeriodMethodText), TEXT_LIST(EREditableContribMethodsText),
                   TEXT_LIST(ERMatchOrFlatMethodText), TEXT_LIST(SummerPaySubtractMethodText),
                   TEXT_LIST(LocalTaxMethodText), TEXT_LIST(LocalTaxMethodDisplayFormat),
                   TEXT_LIST(WithholdingTableText), TEXT_LIST(ContribMethodText),
                   TEXT_LIST(ContribMethodDisplayFormat), TEXT_LIST(EEContribMethodText),
                   TEXT_LIST(PM_ManualPayoutMethodText), TEXT_LIST(PM_PayoutMethodDisplayFormat),
                   TEXT_LIST(PMTermPoliciesStartText), TEXT_LIST(MaritalStatusText),
                   TEXT_LIST(DepositPeriodText), TEXT_LIST(RateOrAnnuityCaption),
                   TEXT_LIST(BooleanDigitText), TEXT_LIST(DBDeferredBenefitStartText),
                   TEXT_LIST(LumpSumDistMethodText), TEXT_LIST(AllocActAvailabilityText)));
}

TEST(EnumTypes, TextsStandWhereTheirValuesAre)
{
    struct Case { QString actual; const char* expected; };
    const Case cases[] = {
        {RateOrAnnuityCaption[false], "Rate of Return"},
        {RateOrAnnuityCaption[true], "Annuity Rate"},
        {PM_ManualPayoutMethodText[pmmpmAnnuityProduct], ""},
        {LocalTaxMethodDisplayFormat[ltmNone], ""},
        {LocalTaxMethodDisplayFormat[ltmYonkersRes], ""},
        {LocalTaxMethodDisplayFormat[ltmYonkersNonres], ""},
        {LocalTaxMethodDisplayFormat[ltmNYCRes], ""},
        {LocalTaxMethodDisplayFormat[ltmPercentOfStateTaxable], ",0.0000%;-,0.0000%"},
        {DBCOLAMonthText[dbcmFed], "February"},
        {RetireTaxTierInclusionText[rdtmLowestCount], "Lowest # of Tax Brackets"},
        {SavingsDistStartMethodsText[sdsm59Half], "59\u00BD"},
        {AllocPeriodMethodText[cactm12Months], "12 Month Periods"},
        {AllocPeriodMethodText[cactmCalendarYear], "Calendar Years"},
        {RetireActTransferMethodBalanceCaption[ratmSpecicDollar], "Balance to Transfer"},
        {RetireActTransferMethodBalanceCaption[ratmLeaveDollar], "Balance to Remain"},
        {RetireActTransferMethodBalanceCaption[ratmPercent], ""},
        {EmployerTierMethodTierLimitCaption[etmYOSPercentMatching], "Maximum Percent of Salary"},
        {LifeExpectMethodDisplayFormat[lemPercentile], ",0.00%"},
        {ERMatchOrFlatMethodText[ecm3PercentMatch], "100% Matching up to 3%"},
        {DBPlanTerminologyAbbreviation[dbptCOLA], "COLA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.expected;
}

TEST(EnumTypes, OrdinalsThatAreStoredKeepTheirPlace)
{
    // The database and settings hold these ordinals.
    EXPECT_EQ(static_cast<int>(msMarried), 0);
    EXPECT_EQ(static_cast<int>(msSingle), 1);
    EXPECT_EQ(static_cast<int>(dcftCashBalanceER), 13);
    EXPECT_EQ(static_cast<int>(rdtmLowestCount), 4);
    EXPECT_EQ(static_cast<int>(cactm12Months), 1);
    EXPECT_EQ(TEnumTraits<TAllocPeriodMethod>::Low, 1);
    EXPECT_EQ(TEnumTraits<TAllocPeriodMethod>::Info().ValueOf(QStringLiteral("cactmCalendarYear")), 2);
    EXPECT_EQ(TEnumTraits<TCustomPensionCalcTypes>::Count, 24);
    EXPECT_EQ(TEnumTraits<TSetupChangedData>::Count, 27);
}

TEST(EnumTypes, SetConstantsHoldTheirMembers)
{
    EXPECT_EQ(GAP_ALL_CONTROLS.Count(), 12);
    EXPECT_EQ(RETIRE_INCOME_EVENTS_ALL.Count(), 6);
    EXPECT_EQ(DB_ACT_CUSTOM_CALCS.Count(), 22);
    EXPECT_FALSE(DB_ACT_CUSTOM_CALCS.Contains(cpcValuesChanged));
    EXPECT_FALSE(DB_ACT_CUSTOM_CALCS.Contains(cpcDCOverrideERContrib));
    EXPECT_TRUE(DB_ACT_CUSTOM_CALCS.Contains(cpcCalcEarliestSeparation));
    EXPECT_TRUE((RETIRE_PAYOUT_ANNUITY_METHODS * NON_RETIRE_ALLOC_PAYOUT_METHODS) == RETIRE_PAYOUT_ANNUITY_METHODS);
    EXPECT_EQ((DC_ACT_CUSTOM_CALCS - DB_ACT_CUSTOM_CALCS), TCustomPensionCalcTypesSet{cpcDCOverrideERContrib});

    TRetirePayoutMethodSet set;
    EXPECT_TRUE(set.IsEmpty());
    set.Include(rpmMarketResponsive).Include(rpmAnnuitize).Exclude(rpmAnnuitize);
    EXPECT_EQ(set, EXCLUDED_PAYOUT_METHODS);
}

TEST(EnumTypes, ConstantsKeepTheirValues)
{
    EXPECT_EQ(DateTime::EncodeDate(1983, 12, 31), LAST_CSRS_START_DATE);
    EXPECT_EQ(MAX_ER_PROFIT_SHARING_SSI_PERCENT, Currency(5.7));
    EXPECT_EQ(MAX_RETIRE_INCOME_PERCENT, Currency(500));
    EXPECT_EQ(NO_PLAN_LIMIT_ID, -100);
    EXPECT_EQ(AT_RETIRE_TRANSFER_ROTH_ACT_ID, -9999998);
    EXPECT_EQ(QString(MARKET_RESPONSE_NOT_AVAILABLE), QStringLiteral("Market Responsive payout is not avaiable."));
    EXPECT_EQ(QString(STR_RETIRE_MONTHLY_INCOME), QStringLiteral(" Retirement Monthly Income "));
    EXPECT_TRUE(QString(STR_SIDE_FUND_DESCRIP).endsWith(QStringLiteral("for the additional savings.")));
    EXPECT_TRUE(QString(STR_SIDE_FUND_DESCRIP).contains(QStringLiteral("client's (and spouse's, when relevant)")));
}
