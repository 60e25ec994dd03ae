#include "foundation/types/MemIniFile.h"

#include <cmath>

#include "BucketFixtures.h"

#include <gtest/gtest.h>

namespace {

// ---- fees

TEST(BucketFeeTest, AnnualFeeGivesRateFactorsAndFeeMonth)
{
    TRetireAllocDist dist(nullptr, nullptr, {});
    EXPECT_EQ(dist.CalcFeeMonth(1), 0) << "no fee, no fee month";
    dist.SetAnnualFee(1.5);
    EXPECT_DOUBLE_EQ(dist.ActualFeeRate(), 0.015);
    EXPECT_DOUBLE_EQ(dist.EffectiveAnnualFee(), 0.985);
    EXPECT_DOUBLE_EQ(dist.InverseAnnualFee(), 1.0 / 0.985);
    EXPECT_EQ(dist.CalcFeeMonth(1), 12);
    EXPECT_EQ(dist.CalcFeeMonth(7), 6);
}

TEST(BucketFeeTest, PhaseSettersSignalOnlyRealChanges)
{
    int changes = 0;
    TRetireAllocDist dist(nullptr, nullptr, [&changes](TRetireAllocBase&) { ++changes; });
    dist.SetAnnualFee(1.0);
    dist.SetAnnualFee(1.00001);
    dist.SetFixedActROR(4.0);
    dist.SetFixedActROR(4.0);
    dist.SetUseFixedAct(true);
    EXPECT_EQ(changes, 2);
}

struct TSurrenderCase
{
    TRetireAllocSurrenderFeeMethod Method;
    int Years;
    double Initial;
    double Decrease;
    const char* Items;
    const char* Error;
    const char* DescripEnd;
};

class SurrenderFeeTest : public ::testing::TestWithParam<TSurrenderCase>
{
};

TEST_P(SurrenderFeeTest, CheckAndDescription)
{
    const TSurrenderCase& c = GetParam();
    int changes = 0;
    TRetireAllocAccumSurrederFee fee([&changes](TRetireAllocAccumSurrederFee&) { ++changes; });
    fee.SetMethod(c.Method);
    fee.SetNumYears(c.Years);
    fee.SetInitialFee(c.Initial);
    fee.SetAnnualDec(c.Decrease);
    fee.SetCommaText(QString::fromUtf8(c.Items));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(fee.GetErrorMsg(false), QString::fromUtf8(c.Error));
    EXPECT_EQ(fee.GetHasError(), *c.Error != 0);
    EXPECT_TRUE(fee.GetDescrip().endsWith(QString::fromUtf8(c.DescripEnd))) << fee.GetDescrip().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurrenderFeeTest,
    ::testing::Values(
        TSurrenderCase{rasfmNoFee, 0, 0, 0, "", "", "There is no surrender fee."},
        TSurrenderCase{rasfmDecreasingRate, 7, 7, 1, "", "", "each year for 7 years."},
        TSurrenderCase{rasfmDecreasingRate, 5, 7, 1, "", "", "for 5 years, after which there is not surrender fee."},
        TSurrenderCase{rasfmDecreasingRate, 8, 7, 1, "", "The final surrender fee calculates to be less than 0%.",
                       "Error: The final surrender fee calculates to be less than 0%."},
        TSurrenderCase{rasfmDecreasingRate, 3, 0, 1, "", "The initial fee must be greather than 0%", "0%"},
        TSurrenderCase{rasfmDecreasingRate, 0, 7, 1, "", "The number of years must be greather than 0.", "0."},
        TSurrenderCase{rasfmCommaText, 4, 0, 0, "7, 6, 5",
                       "The number of items in \"Annual Fees\" (3) does not match the mumber entered in \"Number of "
                       "Years Surrender Fees Last\" (4).",
                       "(4)."},
        TSurrenderCase{rasfmCommaText, 3, 0, 0, "7 6,5", "", "5% for the finaly year, after which there is not surrender fee."},
        TSurrenderCase{rasfmCommaText, 1, 0, 0, "\"6.5\"", "", "The surrender fee lasts one years and is 6.5%."},
        TSurrenderCase{rasfmCommaText, 2, 0, 0, "3,0", "", "and 0% for the second year."}));

TEST(BucketFeeTest, SurrenderFeeErrorIsCheckedAgainAfterAChange)
{
    TRetireAllocAccumSurrederFee fee;
    fee.SetMethod(rasfmCommaText);
    fee.SetNumYears(2);
    fee.SetCommaText(QStringLiteral("7,6,5"));
    EXPECT_TRUE(fee.GetHasError());
    fee.SetNumYears(3);
    EXPECT_FALSE(fee.GetHasError());
}

// ---- setup

TEST(BucketSetupStoreTest, LoadKeepsOnlyKnownValues)
{
    struct TRow
    {
        const char* Key;
        int Stored;
    };
    TMemIniFile ini;
    for (const TRow& r : {TRow{"RetireYearsMethod", 3}, TRow{"ActTaxTypes", 5}, TRow{"AccumFundingOccurs", 0},
                          TRow{"FlexActRORMethod", 2}})
        ini.WriteInteger(QStringLiteral("Config"), QString::fromUtf8(r.Key), r.Stored);
    TIncomeAllocSetup setup(nullptr);
    setup.SetFundingOccurs(3);
    setup.SetFlexActROR(6);
    setup.LoadFromINIFile(ini);
    EXPECT_EQ(setup.YearsMethod(), 0);
    EXPECT_EQ(setup.ActTaxTypeConfig(), racattQualified);
    EXPECT_EQ(setup.FundingOccurs(), 1);
    EXPECT_EQ(setup.FlexActRORMethod(), rafarmSameForAll);
    EXPECT_TRUE(setup.DistAllowFixedAct());
    EXPECT_DOUBLE_EQ(setup.FlexActROR(), 0);
}

TEST(BucketSetupStoreTest, SettersSignalAndYearsMethodAlsoResetsDates)
{
    TIncomeAllocSetup setup(nullptr);
    int changed = 0;
    int dates = 0;
    setup.FOnChanged = [&changed](TIncomeAllocSetup&) { ++changed; };
    setup.FOnInitStartDates = [&dates](TIncomeAllocSetup&) { ++dates; };
    setup.SetFlexActROR(5);
    setup.SetFlexActROR(5.00005);
    setup.SetYearsMethod(2);
    setup.SetYearsMethod(2);
    setup.SetDistAllowFixedAct(false);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(setup.GetCalcMode(), raacmNoRecalc) << "the stored mode counts only while the editor is open";
    setup.SetCalcMode(raacmAllowRecalc);
    EXPECT_EQ(setup.GetCalcMode(), raacmNoRecalc);
    setup.SetEditorActive(true);
    EXPECT_EQ(setup.GetCalcMode(), raacmAllowRecalc);
}

// ---- bucket dates and funding times

TEST_F(BucketTest, DistributionYearsFollowEachOther)
{
    Strategy().SetYearsMethod(1);
    TRetireAllocAct& first = AddBucket(5);
    TRetireAllocAct& second = AddBucket(2);
    ASSERT_EQ(Mgr().FirstRetireDate(), AD(2030, 6, 30));
    EXPECT_EQ(first.Dist().GetStartDate(), AD(2030, 7, 31));
    EXPECT_EQ(first.Dist().GetEndDate(), AD(2035, 6, 30));
    EXPECT_EQ(second.Dist().GetStartDate(), AD(2035, 7, 31));
    EXPECT_EQ(second.Dist().GetStartYearIdx(), 5);
    EXPECT_EQ(second.Dist().GetEndYearIdx(), 7);
    EXPECT_EQ(first.Accum().GetEndDate(), AD(2030, 6, 30));
    EXPECT_EQ(Allocs().CountBucketsEndingAfter(5), 1);
    EXPECT_EQ(Allocs().CountBucketsEndingAfter(4), 2);

    // The first bucket ends on 31 December; the next one starts after it.
    Strategy().SetYearsMethod(2);
    EXPECT_EQ(first.Dist().GetEndDate(), AD(2034, 12, 31));
    EXPECT_EQ(second.Dist().GetStartDate(), AD(2035, 1, 31));
    EXPECT_EQ(second.Dist().GetEndDate(), AD(2036, 12, 31));
}

TEST_F(BucketTest, YearsMethodOneEndsBucketsWithTheCalendar)
{
    Strategy().SetYearsMethod(1);
    AddBucket(3);
    TRetireAllocAct& last = AddBucket(5);
    (void)Months();
    const TAllocMonths& calendar = Allocs().GetAllocMonths();
    ASSERT_FALSE(calendar.IsEmpty());
    EXPECT_EQ(last.Dist().GetEndDate(), calendar.Last().FDate);
}

TEST_F(BucketTest, FundingTimeFollowsTheSetupAndTheRetirementDates)
{
    Calcs->SetHasSpouse(true);
    SetUpPerson(Calcs->Spouse(), AD(1967, 3, 10));
    ASSERT_NE(Calcs->Client().RetireDate(), Calcs->Spouse().RetireDate());
    TRetireAllocAct& bucket = AddBucket(3);
    bucket.Accum().SetFundingOccurs(raafoToday);

    Strategy().SetFundingOccurs(2);
    EXPECT_EQ(Strategy().GetFundingListType(), foltRetire2Retire);
    EXPECT_EQ(bucket.GetFundingOccurs(), raafoClientRetire);
    EXPECT_EQ(bucket.Accum().GetCalcFundingOccurs(), raaafoAtRetire);

    Strategy().SetFundingOccurs(3);
    EXPECT_EQ(Strategy().GetFundingListType(), foltCustom2Retire);
    EXPECT_EQ(bucket.GetFundingOccurs(), raafoToday);
    EXPECT_EQ(bucket.Accum().GetCalcFundingOccurs(), raaafoToday);
    bucket.Accum().SetFundingOccurs(raafoSpouseRetire);
    EXPECT_EQ(bucket.Accum().GetStartDate(), Calcs->Spouse().RetireDate());

    Strategy().SetFundingOccurs(1);
    EXPECT_EQ(Strategy().GetFundingListType(), foltNone);
    EXPECT_EQ(bucket.Accum().GetStartDate(), Mgr().CurrentMonthEnd());
}

// ---- the list: names, ids, activity and taxation

TEST_F(BucketTest, NewBucketsGetFreeNamesAndNextIds)
{
    TRetireAllocAct& a = Allocs().AddNew();
    TRetireAllocAct& b = Allocs().AddNew();
    EXPECT_EQ(a.TRetireAccount::Name(), QStringLiteral("Bucket #1"));
    EXPECT_EQ(b.TRetireAccount::Name(), QStringLiteral("Bucket #2"));
    EXPECT_EQ(a.ActID(), 1);
    EXPECT_EQ(b.ActID(), 2);
    EXPECT_EQ(b.UniqueName(), QStringLiteral("TRetireAllocAct_2"));

    Allocs().DeleteBucket(0);
    TRetireAllocAct& c = Allocs().AddNew();
    EXPECT_EQ(c.TRetireAccount::Name(), QStringLiteral("Bucket #3")) << "Bucket #2 is taken";
    EXPECT_EQ(c.ActID(), 3);
}

TEST_F(BucketTest, BucketsAreActiveOnlyWithTheStrategyOn)
{
    TRetireAllocAct& bucket = AddBucket(2);
    EXPECT_TRUE(bucket.Active());
    Mgr().Transfers().SetHasTransfers(false);
    EXPECT_FALSE(bucket.Active());
    TRetireActRequestContext context;
    context.Date = AD(2030, 7, 31);
    double taxable = 0;
    EXPECT_EQ(bucket.RequestFunds(context, taxable), Currency());
    Currency balance;
    EXPECT_EQ(bucket.ReRequestFunds(rartUnrestrictedNeed, context.Date, AC(100), taxable, balance, nullptr), Currency());
}

// Months of a ledger as the projection asks for them.
TRetireActRequestContext BucketMonth(TDateTime aDate)
{
    TRetireActRequestContext context;
    context.Date = aDate;
    context.Days = DateTime::DayOf(aDate);
    context.LeapYear = DateTime::IsLeapYear(DateTime::YearOf(aDate));
    return context;
}

TEST_F(BucketTest, LedgerPaysTheFixedIncomeAndRollsRequestsForward)
{
    Strategy().SetFlexActROR(12);
    TRetireAllocAct& bucket = AddBucket(1);
    bucket.Calculate();
    bucket.UsesFixedAct = true;
    bucket.FixedIncomeFunded = AC(500);
    bucket.FlexCapitalFunded = AC(10000);
    bucket.NeedsAccumCalc = false;
    double taxable = 0;
    const TDateTime dates[] = {AD(2030, 6, 30), AD(2030, 7, 31), AD(2030, 8, 31), AD(2030, 9, 30)};
    std::vector<Currency> fixed;
    for (TDateTime d : dates) {
        TRetireActRequestContext context = BucketMonth(d);
        fixed.push_back(bucket.RequestFunds(context, taxable));
    }
    const TActRetireMonths& ledger = bucket.MonthlyValues();
    ASSERT_EQ(ledger.Count(), 4);
    EXPECT_EQ(fixed[0], Currency()) << "the opening month pays nothing";
    EXPECT_EQ(fixed[1], AC(500));
    EXPECT_EQ(ledger[0].Balance(), AC(10000));
    const double july = std::pow(1.12, 31.0 / 365.0);
    EXPECT_DOUBLE_EQ(ledger[1].MonthlyRate(), july);
    EXPECT_EQ(ledger[1].Balance(), CentsHalfEven(10000.0L * july)) << "the fixed income is paid apart from the balance";
    EXPECT_EQ(ledger[1].Dist(rartRequired), AC(500));

    Currency balance;
    TRetireUpdatedBalances updated;
    const Currency paid = bucket.ReRequestFunds(rartUnrestrictedNeed, AD(2030, 7, 31), AC(2000), taxable, balance, &updated);
    EXPECT_EQ(paid, AC(2000));
    EXPECT_EQ(balance, CentsHalfEven(10000.0L * july) - AC(2000));
    ASSERT_EQ(updated.Count(), 2);
    const Currency august = balance + CentsHalfEven(balance.ToExtended() * (std::pow(1.12, 31.0 / 365.0) - 1.0));
    EXPECT_EQ(updated.Items(0).Balance, august);
    EXPECT_EQ(ledger[2].Balance(), august);

    const Currency last = bucket.ReRequestFunds(rartFinalDist, AD(2030, 9, 30), AC(1), taxable, balance, nullptr);
    EXPECT_EQ(last, ledger[3].Dist(rartFinalDist));
    EXPECT_EQ(ledger[3].Balance(), Currency()) << "a final distribution empties the bucket";

    TRetireAllocAct& later = AddBucket(1);
    later.Calculate();
    later.FlexCapitalFunded = AC(10000);
    later.NeedsAccumCalc = false;
    for (TDateTime d : dates) {
        TRetireActRequestContext context = BucketMonth(d);
        EXPECT_EQ(later.RequestFunds(context, taxable), Currency());
    }
    EXPECT_EQ(later.ReRequestFunds(rartUnrestrictedNeed, AD(2030, 8, 31), AC(1), taxable, balance, nullptr), Currency())
        << "nothing before its distribution start";
    EXPECT_EQ(balance, Currency());
}

TEST_F(BucketTest, DepositTotalsByOwnerAndTiming)
{
    Calcs->SetHasSpouse(true);
    SetUpPerson(Calcs->Spouse(), AD(1967, 3, 10));
    Strategy().SetFundingOccurs(2);
    TRetireAllocAct& bucket = AddBucket(3);
    bucket.Accum().SetFundingOccurs(raafoSpouseRetire);
    bucket.GetDeposits().AddDeposit(QStringLiteral("Client IRA"), ttRetire, csClient, AC(100));
    bucket.GetDeposits().AddDeposit(QStringLiteral("Spouse IRA"), ttRetire, csSpouse, AC(50));
    EXPECT_EQ(bucket.GetAtRetireDeposits(), AC(50)) << "funded at the spouse's retirement";
    EXPECT_EQ(Allocs().GetClientRetireDeposits(), AC(100));
    EXPECT_EQ(Allocs().GetSpouseRetireDeposits(), AC(50));
    EXPECT_EQ(Allocs().GetRetireDeposits(), Currency()) << "the two retire on different dates";
    EXPECT_EQ(Allocs().GetTodayDeposits(), Currency()) << "nothing is funded today";
    EXPECT_EQ(Allocs().GetTotalFunded(), Currency()) << "never more than the need";
}

TEST_F(BucketTest, PercentOfNeedFundedIsCut)
{
    TRetireAllocAct& bucket = AddBucket(3);
    bucket.Calculate();
    EXPECT_DOUBLE_EQ(bucket.GetPctOfNeedFunded(), 100) << "no need";
    bucket.Needs().FToday = AC(3000);
    bucket.GetDeposits().AddDeposit(QStringLiteral("Savings"), ttToday, csClient, AC(2000));
    EXPECT_DOUBLE_EQ(bucket.GetPctOfNeedFunded(), 66.66);
    bucket.GetDeposits().AddDeposit(QStringLiteral("Savings"), ttToday, csClient, AC(1000));
    EXPECT_DOUBLE_EQ(bucket.GetPctOfNeedFunded(), 100);
}

TEST_F(BucketTest, TaxableFractionByBasis)
{
    TRetireAllocAct& bucket = AddBucket(2);
    EXPECT_DOUBLE_EQ(bucket.TaxableFraction(), 0.0);
    bucket.SetPercentTaxed(40);
    bucket.SetTaxBasis(kitbPerentTaxable);
    EXPECT_DOUBLE_EQ(bucket.TaxableFraction(), 0.4);
    bucket.SetTaxBasis(kitbFullyTaxable);
    EXPECT_DOUBLE_EQ(bucket.TaxableFraction(), 1.0);
    bucket.SetTaxBasis(static_cast<TKnownIncomeTaxBasis>(7));
    EXPECT_THROW(bucket.TaxableFraction(), ERetireAccountError);
}

// ---- storage

TEST_F(BucketTest, StoredStrategyRoundTrips)
{
    Strategy().SetYearsMethod(2);
    Strategy().SetFundingOccurs(3);
    Strategy().SetFlexActRORMethod(rafarmDiffs);
    Strategy().SetFlexActROR(4.25);
    Strategy().SetActTaxTypeConfig(racattMixed);
    Strategy().SetDistAllowFixedAct(false);
    TRetireAllocAct& cash = AddBucket(2);
    cash.SetName(QStringLiteral("Cash"));
    cash.SetTaxBasis(kitbPerentTaxable);
    cash.SetPercentTaxed(35.5);
    cash.SetAllocType(1);
    cash.Accum().SetAnnualFee(0.75);
    cash.Accum().SetROR(3.5);
    cash.Accum().SetFundingOccurs(raafoClientRetire);
    cash.Accum().SetProductType(raaatIndexed);
    cash.Accum().SurrenderFee().SetMethod(rasfmCommaText);
    cash.Accum().SurrenderFee().SetNumYears(3);
    cash.Accum().SurrenderFee().SetCommaText(QStringLiteral("7,6,5"));
    cash.Dist().SetFixedActROR(5.5);
    cash.Dist().SetFlexActROR(2.5);
    cash.Dist().SetProductType(radatIndexed);
    cash.FixedIncomeNeeded = AC(1234.56);
    cash.FlexAvgIncomeNeeded = AC(789.01);
    cash.Needs().FStartOfDistFixed = AC(30000.5);
    cash.Needs().FStartOfDistFlex = AC(20000.25);
    TRetireAllocAct& growth = AddBucket(5);
    growth.SetName(QStringLiteral("Growth"));
    growth.SetActiveAct(false);
    growth.Dist().SetUseFixedAct(false);
    AddBucket(7).SetName(QStringLiteral("Legacy"));

    TMemIniFile first;
    Allocs().SaveToINIFile(first);
    EXPECT_EQ(first.ReadInteger(QStringLiteral("RetireRetireAllocs"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(first.ReadString(QStringLiteral("RetireAllocAct_1"), QStringLiteral("ActName"), {}), QStringLiteral("Growth"));
    EXPECT_EQ(first.ReadString(QStringLiteral("RetireAllocAct_0_Accum_SurrenderFee"), QStringLiteral("CommaText"), {}),
              QStringLiteral("7,6,5"));

    TRetireCalcs other(false);
    TRetireAllocActs& loaded = other.IncomeAllocActs();
    loaded.LoadFromINIFile(first);
    ASSERT_EQ(loaded.Count(), 3);
    const TRetireAllocAct& back = *loaded.Bucket(0);
    EXPECT_EQ(loaded.Setup().YearsMethod(), 2);
    EXPECT_EQ(loaded.Setup().FundingOccurs(), 3);
    EXPECT_DOUBLE_EQ(loaded.Setup().FlexActROR(), 4.25);
    EXPECT_FALSE(loaded.Setup().DistAllowFixedAct());
    EXPECT_EQ(back.TaxBasis(), kitbPerentTaxable);
    EXPECT_DOUBLE_EQ(back.PercentTaxedFraction(), 0.355);
    EXPECT_EQ(back.Accum().SurrenderFee().NumYears(), 3);
    EXPECT_DOUBLE_EQ(back.Accum().InverseAnnualFee(), 1.0 / (1.0 - 0.0075));
    EXPECT_EQ(back.Dist().NumYears(), 2);
    EXPECT_EQ(back.Needs().GetStartOfDistTotal(), AC(50000.75));
    EXPECT_FALSE(loaded.Bucket(1)->ActiveAct());
    EXPECT_EQ(loaded.Bucket(2)->Dist().NumYears(), 7);

    TMemIniFile second;
    loaded.SaveToINIFile(second);
    EXPECT_EQ(second.SaveToBytes(), first.SaveToBytes());
}

TEST_F(BucketTest, NamesAreShownByPositionButStoredAsGiven)
{
    AddBucket(2).SetName(QStringLiteral("Cash"));
    AddBucket(3).SetName(QStringLiteral("Growth"));
    EXPECT_EQ(Allocs().Bucket(1)->Name(), QStringLiteral("Bucket #2"));
    TMemIniFile ini;
    Allocs().SaveToINIFile(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("RetireAllocAct_1"), QStringLiteral("ActName"), {}), QStringLiteral("Growth"));
    EXPECT_EQ(Allocs().Bucket(1)->Name(), QStringLiteral("Bucket #2")) << "saving ends with the shown names back";
}

TEST_F(BucketTest, EmptyAndDamagedTextsLoadSafely)
{
    TMemIniFile empty;
    Allocs().SaveToINIFile(empty);
    EXPECT_FALSE(empty.SectionExists(QStringLiteral("RetireRetireAllocs")));
    AddBucket(2);
    Allocs().LoadFromINIFile(empty);
    EXPECT_EQ(Allocs().Count(), 0);

    TMemIniFile damaged;
    damaged.WriteInteger(QStringLiteral("RetireRetireAllocs"), QStringLiteral("Count"), 2);
    damaged.WriteInteger(QStringLiteral("RetireAllocAct_0"), QStringLiteral("TaxBasis"), 9);
    damaged.WriteInteger(QStringLiteral("RetireAllocAct_0"), QStringLiteral("AllocType"), 4);
    damaged.WriteFloat(QStringLiteral("RetireAllocAct_0"), QStringLiteral("FixedIncomeNeededFixed"), -1.0);
    damaged.WriteInteger(QStringLiteral("RetireAllocAct_0_Accum"), QStringLiteral("FundingOccurs"), 5);
    damaged.WriteInteger(QStringLiteral("RetireAllocAct_0_Dist"), QStringLiteral("ProductType"), 8);
    Allocs().LoadFromINIFile(damaged);
    ASSERT_EQ(Allocs().Count(), 2);
    const TRetireAllocAct& bucket = *Allocs().Bucket(0);
    EXPECT_EQ(bucket.TaxBasis(), kitbNoTaxes);
    EXPECT_EQ(bucket.AllocType(), 0);
    EXPECT_EQ(bucket.Needs().FStartOfDistFixed, Currency()) << "the old no-fixed-part marker counts as no capital";
    EXPECT_EQ(bucket.Accum().FundingOccurs(), raafoToday);
    EXPECT_EQ(bucket.Dist().ProductType(), radatFixed);
    EXPECT_EQ(Allocs().Bucket(1)->TRetireAccount::Name(), QStringLiteral("Allocation #2"));

    TMemIniFile negative;
    negative.WriteInteger(QStringLiteral("RetireRetireAllocs"), QStringLiteral("Count"), -4);
    Allocs().LoadFromINIFile(negative);
    EXPECT_EQ(Allocs().Count(), 0);
}

TEST_F(BucketTest, AssignCopiesSetupAndBuckets)
{
    Strategy().SetFundingOccurs(2);
    TRetireAllocAct& a = AddBucket(4);
    a.SetName(QStringLiteral("Income"));
    a.Accum().SetROR(3);
    a.SetTaxBasis(kitbFullyTaxable);
    TRetireCalcs other(false);
    other.IncomeAllocActs().Assign(Allocs());
    ASSERT_EQ(other.IncomeAllocActs().Count(), 1);
    const TRetireAllocAct& copy = *other.IncomeAllocActs().Bucket(0);
    EXPECT_EQ(copy.ActID(), a.ActID());
    EXPECT_EQ(copy.TRetireAccount::Name(), QStringLiteral("Income"));
    EXPECT_EQ(copy.Dist().NumYears(), 4);
    EXPECT_DOUBLE_EQ(copy.Accum().ROR(), 3);
    EXPECT_EQ(copy.TaxBasis(), kitbFullyTaxable);
    EXPECT_EQ(other.IncomeAllocActs().Setup().FundingOccurs(), 2);
}

} // namespace
