#include "model/accountbase/RetireAccount.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accounts/RetireActMsgs.h"

#include "AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RetireAccountTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestPerson Spouse{&Mgr, csSpouse};
    int PersonNotices = 0;

    void SetUp() override
    {
        Client.OnActChanged = [this](void*) { ++PersonNotices; };
        Client.SetDOB(D(1965, 3, 20));
        Client.SetRetireDate(D(2030, 3, 31));
        Client.SetLifeExpectDate(D(2055, 3, 31));
        Spouse.SetDOB(D(1960, 10, 2));
        Spouse.SetRetireDate(D(2027, 10, 31));
        Spouse.SetLifeExpectDate(D(2050, 10, 31));
    }
    void LinkSpouses()
    {
        Client.SetHasSpouse(true);
        Client.SetSpouse(&Spouse);
        Spouse.SetHasSpouse(true);
        Spouse.SetSpouse(&Client);
    }
};

} // namespace

TEST_F(RetireAccountTest, ANewAccountRegistersWithItsManagerAndPerson)
{
    TTestAccount act(&Mgr, &Client);
    EXPECT_EQ(act.ActID(), -1);
    EXPECT_FALSE(act.Dirty());
    EXPECT_EQ(act.DistEndDate(), 2147483647.0);
    EXPECT_TRUE(Mgr.IsValidAct(&act));
    EXPECT_TRUE(Client.Accounts().Contains(&act));
    EXPECT_TRUE(act.UsesPerson(csClient));
    EXPECT_FALSE(act.UsesPerson(csSpouse));
    EXPECT_EQ(act.ContribLimitClassName(), QStringLiteral("None"));
}

TEST_F(RetireAccountTest, InternalNameCarriesClassIdAndSpouseSuffix)
{
    TTestAccount mine(&Mgr, &Client);
    TTestAccount theirs(&Mgr, &Spouse);
    TTestAccount nobodys(&Mgr, nullptr);
    mine.SetActID(3);
    theirs.SetActID(3);
    nobodys.SetActID(12);
    EXPECT_EQ(mine.InternalName(), QStringLiteral("TTestAccount_3"));
    EXPECT_EQ(theirs.InternalName(), QStringLiteral("TTestAccount_3S"));
    EXPECT_EQ(nobodys.InternalName(), QStringLiteral("TTestAccount_12"));
}

TEST_F(RetireAccountTest, OwnerSuffixOnlyWithASpouse)
{
    TTestAccount act(&Mgr, &Client);
    EXPECT_EQ(act.OwnerSuffix(), QString());
    LinkSpouses();
    Client.SetFirstName(QStringLiteral("  Ann "));
    EXPECT_EQ(act.OwnerSuffix(), QStringLiteral(" (Ann)"));
    Client.SetFirstName(QString());
    EXPECT_EQ(act.OwnerSuffix(), QStringLiteral(" (Client)"));
}

TEST_F(RetireAccountTest, ChangedClearsTheLedgerAndTellsManagerAndPerson)
{
    TTestAccount act(&Mgr, &Client);
    act.MonthlyValues().AddMonth(1, 0, C(100), 65, D(2030, 3, 31));
    Mgr.Transfers().ProcessTransfers();
    ASSERT_TRUE(Mgr.Transfers().TodayDone());
    act.Changed();
    EXPECT_TRUE(act.Dirty());
    EXPECT_TRUE(act.MonthlyValues().IsEmpty());
    EXPECT_FALSE(Mgr.Transfers().TodayDone());
    EXPECT_EQ(PersonNotices, 1);
}

TEST_F(RetireAccountTest, TaxSettersNotifyOnlyRealChanges)
{
    TTestAccount act(&Mgr, &Client);
    struct Case {
        const char* name;
        std::function<void()> set;
        int notices;
    };
    const Case cases[] = {
        {"bracket within tolerance", [&] { act.SetTaxTransferBracket(9.99e-5); }, 0},
        {"bracket", [&] { act.SetTaxTransferBracket(0.22); }, 1},
        {"during increase within tolerance", [&] { act.SetTaxTransferTransIncrease(0.00005); }, 0},
        {"pre-transfer increase within tolerance", [&] { act.SetTaxTransferPreTransIncrease(0.00005); }, 0},
        {"pre-transfer increase", [&] { act.SetTaxTransferPreTransIncrease(0.0002); }, 1},
        {"dollar within a cent", [&] { act.SetTaxTransferDollar(C(0.005)); }, 0},
        {"dollar", [&] { act.SetTaxTransferDollar(C(0.02)); }, 1},
        {"target name, other case", [&] { act.SetTaxTransferTargetInternalName(QString()); }, 0},
        {"has transfer", [&] { act.SetHasTaxTransfer(true); }, 1},
        {"has transfer again", [&] { act.SetHasTaxTransfer(true); }, 0},
        {"tax model", [&] { act.SetTaxModel(aitmCapitalGains); }, 1},
    };
    for (const Case& c : cases) {
        const int before = act.ChangedCount;
        c.set();
        EXPECT_EQ(act.ChangedCount - before, c.notices) << c.name;
    }
    act.SetTaxTransferTargetInternalName(QStringLiteral("TSavingsAct_1"));
    const int before = act.ChangedCount;
    act.SetTaxTransferTargetInternalName(QStringLiteral("tsavingsact_1"));
    EXPECT_EQ(act.ChangedCount, before);
}

TEST_F(RetireAccountTest, CountedTierModelsNeedAtLeastOneTier)
{
    TTestAccount act(&Mgr, &Client);
    act.SetTaxDistModel(rtdmHighestCount);
    EXPECT_EQ(act.TaxDistValue(), 1);
    act.SetTaxDistValue(0.5);
    EXPECT_EQ(act.TaxDistValue(), 1);
    act.SetTaxDistModel(rtdmTiersAtAbove);
    act.SetTaxDistValue(0.25);
    EXPECT_EQ(act.TaxDistValue(), 0.25);
    act.SetTaxDistModel(rdtmLowestCount);
    EXPECT_EQ(act.TaxDistValue(), 1);
}

TEST_F(RetireAccountTest, HighestTierUseByPayoutKind)
{
    TTestAccount act(&Mgr, &Client);
    act.SetTaxTierPriorityMethod(ttdpHighestTiers);
    EXPECT_TRUE(act.UsesHighestTaxTiers());
    act.AsNeeded = true;
    EXPECT_FALSE(act.UsesHighestTaxTiers());
    act.SetTaxDistModel(rtdmHighest);
    EXPECT_TRUE(act.UsesHighestTaxTiers());
}

TEST_F(RetireAccountTest, AssignCopiesSettingsButNotIdentityLinks)
{
    TTestAccount source(&Mgr, &Client);
    source.SetName(QStringLiteral("Brokerage"));
    source.SetActID(7);
    source.SetTag(99);
    source.SetTaxTransferBracket(0.24);
    source.SetHasTaxTransfer(true);
    source.Notes() << QStringLiteral("first note");
    source.Errors().Add(rmtWarning, QStringLiteral("Brokerage"), QStringLiteral("check"));
    source.MonthlyValues().AddMonth(1, 0, C(5), 65, D(2030, 3, 31));

    TTestAccount dest(&Mgr, &Spouse);
    dest.Assign(source);
    EXPECT_EQ(dest.Name(), QStringLiteral("Brokerage"));
    EXPECT_EQ(dest.ActID(), 7);
    EXPECT_EQ(dest.TaxTransferBracket(), 0.24);
    EXPECT_TRUE(dest.HasTaxTransfer());
    EXPECT_EQ(dest.Notes(), QStringList{QStringLiteral("first note")});
    EXPECT_EQ(dest.Errors().Count(), 1);
    EXPECT_EQ(dest.Tag(), 0);
    EXPECT_EQ(dest.Person(), &Spouse);
    EXPECT_TRUE(dest.MonthlyValues().IsEmpty());
}

TEST_F(RetireAccountTest, CalculateClearsTheLastRunsResults)
{
    TTestAccount act(&Mgr, &Client);
    act.Notes() << QStringLiteral("old");
    act.Errors().Add(rmtError, QString(), QStringLiteral("old"));
    act.TaxTransferDisabled = true;
    act.PreRetireValues().ItemizedValues().Add(D(2029, 12, 31), C(10));
    act.Calculate();
    EXPECT_TRUE(act.Notes().isEmpty());
    EXPECT_EQ(act.Errors().Count(), 0);
    EXPECT_FALSE(act.TaxTransferDisabled);
    EXPECT_TRUE(act.PreRetireValues().ItemizedValues().IsEmpty());
}

TEST_F(RetireAccountTest, KindsWithoutSupportRefuseDeposits)
{
    TTestAccount act(&Mgr, &Client);
    TRetireActTx transfer;
    TRetireActTxs txs;
    const auto message = [](const std::function<void()>& aCall) {
        try {
            aCall();
        } catch (const ERetireAccountError& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { act.MakeTaxTransferDeposit(0, C(1)); }), QStringLiteral("MakeTaxTransferDeposit not accessible."));
    EXPECT_EQ(message([&] { act.DepositExcessFunds(0, C(1)); }),
              QStringLiteral("TTestAccount does not support depositing excess funds. Unable to process request."));
    EXPECT_EQ(message([&] { act.MakeTransferDeposit(transfer, txs, 0); }),
              QStringLiteral("Account typeTTestAccount does not handle deposit transfers"));
}

TEST_F(RetireAccountTest, BalanceForDateAsksLedgerOrPreRetirementRowsInTheChosenOrder)
{
    TTestAccount act(&Mgr, &Client);
    act.PreRetireValues().ItemizedValues().Add(D(2030, 1, 31), C(900));
    act.PreRetireValues().ItemizedValues().Add(D(2030, 3, 31), C(1000));
    act.MonthlyValues().AddMonth(1, 0, C(2000), 65, D(2030, 3, 31));
    act.MonthlyValues().AddMonth(1, 0, C(1900), 65, D(2030, 4, 30));
    EXPECT_EQ(act.BalanceForDate(true, D(2030, 3, 31)), C(2000));
    EXPECT_EQ(act.BalanceForDate(false, D(2030, 3, 31)), C(1000));
    EXPECT_EQ(act.BalanceForDate(true, D(2030, 1, 31)), C(900));
    EXPECT_EQ(act.BalanceForDate(false, D(2030, 4, 30)), C(1900));
    EXPECT_EQ(act.BalanceForDate(false, D(2029, 1, 1)), Currency());

    // Past the rows and before a ledger that starts later, or with no ledger: nothing either way.
    TTestAccount later(&Mgr, &Client);
    later.PreRetireValues().ItemizedValues().Add(D(2030, 1, 31), C(900));
    EXPECT_EQ(later.BalanceForDate(false, D(2030, 3, 31)), Currency());
    EXPECT_EQ(later.BalanceForDate(true, D(2030, 3, 31)), Currency());
    later.MonthlyValues().AddMonth(1, 0, C(2000), 65, D(2030, 6, 30));
    EXPECT_EQ(later.BalanceForDate(false, D(2030, 3, 31)), Currency());
    EXPECT_EQ(later.BalanceForDate(true, D(2030, 3, 31)), Currency());
    EXPECT_EQ(later.BalanceForDate(true, D(2030, 1, 31)), C(900));
    EXPECT_EQ(later.BalanceForDate(false, D(2030, 6, 30)), C(2000));
}

// The projection asks month after month; any order of asking, and a ledger
// changed or refilled between two asks, gives what the ledger's own lookup gives.
TEST_F(RetireAccountTest, BalanceForDateGivesTheLedgersAnswerInAnyOrderOfAsking)
{
    TTestAccount act(&Mgr, &Client);
    act.PreRetireValues().ItemizedValues().Add(D(2030, 1, 31), C(900));
    act.PreRetireValues().ItemizedValues().Add(D(2030, 3, 31), C(1000));
    TActRetireMonths& ledger = act.MonthlyValues();
    const TDateTime ends[] = {D(2030, 3, 31), D(2030, 4, 30), D(2030, 5, 31), D(2030, 6, 30),
                              D(2030, 7, 31), D(2030, 8, 31), D(2030, 9, 30), D(2030, 10, 31)};
    for (int i = 0; i < 8; ++i)
        ledger.AddMonth(1, 0, C(2000 - 100 * i), 65, ends[i]);

    struct TAsk
    {
        bool RetireFirst;
        TDateTime Date;
        double Expected;
    };
    const auto askAll = [&act, &ledger](std::initializer_list<TAsk> aAsks) {
        for (const TAsk& a : aAsks) {
            SCOPED_TRACE(a.Date);
            const Currency got = act.BalanceForDate(a.RetireFirst, a.Date);
            EXPECT_EQ(got, C(a.Expected));
            // Past the pre-retirement rows, or asked first where the ledger starts.
            if (a.Date > D(2030, 3, 31) || (a.RetireFirst && a.Date == D(2030, 3, 31))) {
                EXPECT_EQ(got, ledger.BalanceForDate(a.Date));
            }
        }
    };
    askAll({{false, D(2030, 3, 31), 1000},
            {true, D(2030, 3, 31), 2000},
            {false, D(2030, 4, 30), 1900},
            {false, D(2030, 5, 31), 1800},
            {false, D(2030, 5, 31), 1800},
            {false, D(2030, 6, 30), 1700},
            {false, D(2030, 4, 30), 1900},
            {true, D(2030, 5, 31), 1800},
            {false, D(2030, 4, 15), 1950},
            {false, D(2030, 7, 31), 1600},
            {false, D(2030, 11, 30), 0},
            {true, D(2030, 1, 31), 900},
            {false, D(2029, 12, 1), 0}});

    act.BalanceForDate(false, D(2030, 7, 31));
    ledger.Items(5).SetBalance(C(42));
    askAll({{false, D(2030, 8, 31), 42}});

    // Refilled a day later: the month after the last one asked no longer holds that date.
    ledger.Clear();
    for (int i = 0; i < 8; ++i)
        ledger.AddMonth(1, 0, C(7000 - 100 * i), 65, ends[i] + 1);
    askAll({{false, D(2030, 9, 30), 6403.33}, {false, D(2030, 10, 1), 6400}, {false, D(2030, 11, 1), 6300}});
}

// A posting reads the balance by the table's month index; whatever the
// ledger's months are against the table's (later, earlier, with a gap, two
// months on one day, refilled a day later) and whatever pre-retirement rows
// span, it answers what BalanceForDate(false, ...) does.
TEST_F(RetireAccountTest, BalanceForTableMonthGivesBalanceForDatesAnswer)
{
    static constexpr int MonthEnds[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto monthEnd = [](int aIdx) {
        const int y = 2030 + aIdx / 12;
        const int m = aIdx % 12;
        return D(y, m + 1, MonthEnds[m]);
    };
    // Ledger months by table month index (negative: before the table).
    struct TLedger
    {
        const char* Name;
        std::vector<int> Months;
        int Rows;  // pre-retirement rows at the first table months
        int DayShift;
    };
    const TLedger ledgers[] = {
        {"aligned", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 0},
        {"starts later", {3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 0},
        {"starts earlier", {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 0},
        {"with a gap", {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}, 0, 0},
        {"two months on a day", {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 0},
        {"ends early", {0, 1, 2, 3, 4, 5}, 0, 0},
        {"after pre-retirement rows", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3, 0},
        {"a day later", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 1},
    };
    const int tableMonths = 12;
    // One account refilled ledger after ledger, as a recalculation does: an
    // offset noted on one ledger must not answer for the next.
    TTestAccount act(&Mgr, &Client);
    for (const TLedger& l : ledgers) {
        SCOPED_TRACE(l.Name);
        act.PreRetireValues().ItemizedValues().Clear();
        for (int r = 0; r < l.Rows; ++r)
            act.PreRetireValues().ItemizedValues().Add(monthEnd(r), C(500 + 7 * r));
        TActRetireMonths& ledger = act.MonthlyValues();
        ledger.Clear();
        for (std::size_t k = 0; k < l.Months.size(); ++k) {
            const int m = l.Months[k];
            const TDateTime date = m < 0 ? D(2029, 13 + m, 31 - (m == -2 ? 1 : 0)) : monthEnd(m) + l.DayShift;
            ledger.AddMonth(1, 0, C(1000 + 10 * static_cast<double>(k)), 65, date);
        }
        // In table order, as a pass posts; then back, and each month twice.
        std::vector<int> asks;
        for (int i = 0; i < tableMonths; ++i)
            asks.push_back(i);
        for (int i = tableMonths - 1; i >= 0; --i) {
            asks.push_back(i);
            asks.push_back(i);
        }
        for (const int i : asks) {
            SCOPED_TRACE(i);
            const Currency want = act.BalanceForDate(false, monthEnd(i));
            EXPECT_EQ(act.BalanceForTableMonth(i, monthEnd(i)), want);
        }
    }
}

TEST_F(RetireAccountTest, HasIncomeWhenAnyMonthPays)
{
    TTestAccount act(&Mgr, &Client);
    act.MonthlyValues().AddMonth(1, 0, C(100), 65, D(2030, 3, 31));
    EXPECT_FALSE(act.HasIncome());
    act.MonthlyValues().Last().SetDistNoBalanceAdj(rartGuaranteedAdj, C(5));
    EXPECT_FALSE(act.HasIncome());
    act.MonthlyValues().Last().SetDistNoBalanceAdj(rartRequired, C(5));
    EXPECT_TRUE(act.HasIncome());
}

TEST(RetireAccountStatic, DistributionStartByMethod)
{
    const TDateTime retire = D(2018, 6, 30);
    struct Case {
        TSavingsDistStartMethods method;
        double value;
        TDateTime dob;
        TDateTime expected;
    };
    const Case cases[] = {
        {sdsmAtRetirement, 0, D(1960, 3, 15), retire},
        {sdsmDate, D(2021, 2, 10) + 0.3, D(1960, 3, 15), D(2021, 2, 28)},
        {sdsmDate, D(2001, 1, 1), D(1960, 3, 15), retire},
        {sdsmOwnersAge, 62, D(1960, 3, 15), D(2022, 3, 31)},
        {sdsmYearsAfterRetirement, 2, D(1960, 3, 15), D(2020, 6, 30)},
        // The month in which the owner is 59 1/2, never before retirement.
        {sdsm59Half, 0, D(1960, 3, 15), D(2019, 9, 30)},
        {sdsm59Half, 0, D(1960, 10, 15), D(2020, 4, 30)},
        {sdsm59Half, 0, D(1950, 10, 15), retire},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRetireAccount::DistStartDateByMethod(c.method, c.value, retire, c.dob), c.expected)
            << static_cast<int>(c.method) << " " << c.value;
}

TEST_F(RetireAccountTest, RequestContextFromPersonAndDate)
{
    LinkSpouses();
    TRetireActRequestContext ctx;
    ctx.Person = &Client;
    ctx.Date = D(2051, 6, 30);
    BuildRequestContext(ctx, D(2051, 5, 31));
    EXPECT_EQ(ctx.Year, 2051);
    EXPECT_EQ(ctx.Month, 6);
    EXPECT_EQ(ctx.Days, 30);
    EXPECT_EQ(ctx.LivingStatus, rlsClientAlone); // the spouse's end was October 2050
    EXPECT_FALSE(ctx.SurvivorRules);
    EXPECT_TRUE(ctx.RetiredSet.Contains(csClient));
    EXPECT_TRUE(ctx.RetiredSet.Contains(csSpouse));
    EXPECT_NEAR(ctx.EOYAge, 86.7778, 0.0001); // 30/360 days to December 31
    EXPECT_EQ(ctx.RMDBirthYear, 1965);
    EXPECT_TRUE(ctx.RMDRequired);

    ctx.Person = &Spouse;
    BuildRequestContext(ctx, D(2051, 5, 31));
    EXPECT_EQ(ctx.LivingStatus, rlsSpouseAlone);
    EXPECT_TRUE(ctx.SurvivorRules);
    // The owner's end falls in an earlier year, so the surviving client's rules apply.
    EXPECT_EQ(ctx.RMDBirthYear, 1965);

    ctx.Person = &Client;
    ctx.Date = D(2029, 1, 31);
    BuildRequestContext(ctx, 0);
    EXPECT_EQ(ctx.LivingStatus, rlsBothAlive);
    EXPECT_FALSE(ctx.RetiredSet.Contains(csClient));
    EXPECT_TRUE(ctx.RetiredSet.Contains(csSpouse));
    EXPECT_EQ(ctx.YearsRetired, 0);
    EXPECT_FALSE(ctx.RMDRequired);
}

TEST(RetireAccountTexts, AdditionalSavingsCaption)
{
    struct Case {
        bool hasSpouse, diff;
        TClientSpouse cs;
        int payPerYear;
        TAddSavingsFreq freq;
        const char* text;
    };
    const Case cases[] = {
        {false, false, csClient, 26, asfMonthly, "Additional Savings is Monthly and Occurs Until Retirement."},
        {false, false, csClient, 12, asfPrePaycheck, "Additional Savings is Monthly and Occurs Until Retirement."},
        {false, true, csClient, 26, asfPrePaycheck,
         "Additional Savings is per Paycheck and Occurs Until the First Retirement."},
        {true, false, csSpouse, 24, asfPrePaycheck,
         "Additional Savings is per Spouse's Paycheck and Occurs Until Retirement."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRetireAddSavingsMsg::AddSavingsMsg(c.hasSpouse, c.diff, c.cs, c.payPerYear, c.freq),
                  QString::fromUtf8(c.text));
}

TEST(RetireAccountTexts, DistributionStartPrompt)
{
    QString text = QStringLiteral("keep");
    TDistStartMethodPrompt::Prompt(sdsmOwnersAge, false, text);
    EXPECT_EQ(text, QStringLiteral("Owner's Age"));
    TDistStartMethodPrompt::Prompt(sdsmYearsAfterRetirement, false, text);
    EXPECT_EQ(text, QStringLiteral("Years After Retirement"));
    TDistStartMethodPrompt::Prompt(sdsmAtRetirement, false, text);
    EXPECT_EQ(text, QStringLiteral("Years After Retirement"));
    TDistStartMethodPrompt::Prompt(sdsm59Half, true, text);
    EXPECT_EQ(text, QStringLiteral("Start Date"));
}

TEST(RetireActTxs, TotalsAndDescriptions)
{
    TRetireActMgr mgr;
    TTestAccount a(&mgr, nullptr), b(&mgr, nullptr);
    a.SetName(QStringLiteral("A"));
    b.SetName(QStringLiteral("B"));
    TRetireActTxs txs;
    txs.AddWithdrawal(&a, &b, 1, C(100), D(2030, 1, 31));
    txs.AddDeposit(&a, &b, 1, C(90), D(2030, 1, 31)).NetAmount = C(80);
    txs.AddDeposit(&b, &a, 1, C(10), D(2030, 1, 31));
    txs.AddDeposit(&a, &b, 1, C(20), D(2030, 2, 28));
    EXPECT_EQ(txs.Total(true, false), C(120));
    EXPECT_EQ(txs.Total(true, true), C(110));
    EXPECT_EQ(txs.WithdrawalsFrom(&a), C(100));
    EXPECT_EQ(txs.LastDepositTo(&b), C(20));
    EXPECT_EQ(txs.LastDepositTo(nullptr), Currency());
    EXPECT_EQ(txs.Items(0).Description(), QStringLiteral("Withdrawal from A"));
    EXPECT_EQ(txs.Items(1).Description(), QStringLiteral("Deposit to B"));
    TRetireActTxs copy;
    copy.Assign(txs);
    copy.AppendAll(copy);
    EXPECT_EQ(copy.Count(), 8);
}

TEST(RetirePersonBase, NameAndRMDYearFromTheBirthDate)
{
    TRetireActMgr mgr;
    TTestPerson spouse(&mgr, csSpouse);
    EXPECT_EQ(spouse.FirstName(), QStringLiteral("Spouse"));
    struct Case {
        TDateTime dob;
        int rmdYear;
    };
    const Case cases[] = {{D(1948, 5, 1), 2018}, {D(1948, 8, 1), 2019}, {D(1950, 3, 1), 2022},
                          {D(1955, 3, 1), 2028}, {D(1962, 3, 1), 2037}};
    for (const Case& c : cases) {
        spouse.SetDOB(c.dob);
        EXPECT_EQ(spouse.RMDYear(), c.rmdYear);
    }
}
