#include "batch/engine/BPClass.h"
#include "batch/paycheck/BPRecords.h"
#include "batch/paycheck/BatchPaycheckValues.h"
#include "foundation/routines/FormatRoutines.h"

#include <QLocale>

#include <gtest/gtest.h>

// --- The records

TEST(BatchAccumRecords, GroupsAndRowsAreFoundWithinTwoHundredths)
{
    TBPAccumGroups groups;
    groups.Add(5.0);
    EXPECT_NE(groups.FindGroup(5.01), nullptr);
    EXPECT_EQ(groups.FindGroup(5.03), nullptr);

    TBPAccumRecords rows;
    TBPAccumRecord* pre = rows.Add();
    pre->SetValues(QStringLiteral("6%"), false, 6);
    pre->ActType = bpatPreTax;
    TBPAccumRecord* roth = rows.Add();
    roth->SetValues(QStringLiteral("6%"), false, 6);
    roth->ActType = bpatRoth;
    EXPECT_EQ(rows.Find(bpatRoth, 6.02), roth);
    EXPECT_EQ(rows.Find(bpatPreTax, 5.99), pre);
    EXPECT_EQ(rows.Find(bpatNA, 6), nullptr);
    EXPECT_EQ(roth->SubTitle(), QStringLiteral("Roth"));
    EXPECT_EQ(pre->SubTitle(), QStringLiteral("Pre-Tax"));
    EXPECT_TRUE(TBPAccumRecord().SubTitle().isEmpty());
}

TEST(BatchAccumRecords, TheLastRetirementGroupAddedIsTheRetirementGroup)
{
    TBPAccumGroups groups;
    EXPECT_EQ(groups.Retirement(), nullptr);
    EXPECT_EQ(groups.IndexOfRetirement(), -1);
    groups.Add(10);
    TBPAccumGroup* first = groups.Add(true, 0);
    TBPAccumGroup* second = groups.Add(true, 0);
    EXPECT_EQ(groups.Retirement(), second);
    EXPECT_EQ(groups.FindGroup(true, 10), second);
    EXPECT_EQ(groups.IndexOfRetirement(), 1);
    EXPECT_EQ(groups.IndexOf(first), 1);
    EXPECT_EQ(groups.IndexOf(nullptr), -1);
    groups.Clear();
    EXPECT_EQ(groups.Retirement(), nullptr);
}

TEST(BatchAccumRecords, PayoutTablesCarryTheirMethodTexts)
{
    TBPPayoutMethodGroups methods;
    methods.Add(bppmDepleteNoInflation, 3);
    TBPPayoutMethodGroup* inflation = methods.Add(bppmRetainInflation, 2.5);
    EXPECT_EQ(methods.FindGroup(bppmRetainInflation), inflation);
    EXPECT_EQ(methods.FindGroup(bppmDepleteInflation), nullptr);
    EXPECT_EQ(inflation->Title,
              QStringLiteral("Intial Monthly Income, Annual Increases by Inflation, and Maintain Account Balance"));
    EXPECT_TRUE(inflation->Description.endsWith(QStringLiteral("the monthly increases by 2.5% annually.")));
    TBPPayoutRate* rate = inflation->Rates.Add(QStringLiteral("6%"), 6);
    EXPECT_EQ(inflation->Rates.FindRate(6.01), rate);
    EXPECT_EQ(inflation->Rates.FindRate(6.05), nullptr);
    EXPECT_EQ(rate->SubTitle, QStringLiteral("Account balances are from accumulation earning 6% prior to retirement."));
    EXPECT_TRUE(rate->Description().contains(QStringLiteral("accumulation rate of 6%, and various")));
}

// --- Header and footnote texts

TEST(BatchContribAnalysis, TheRaiseCheckIsAnOrdinalWordInProperCase)
{
    EXPECT_EQ(AnnualRaisesText(3, 5), QStringLiteral("3%, Fifth Check of Year"));
    EXPECT_EQ(AnnualRaisesText(2.75, 22), QStringLiteral("2.75%, Twenty-second Check of Year"));
    // A weekly schedule has 52 checks: past "thirtieth" the words go on.
    EXPECT_EQ(AnnualRaisesText(1.5, 47), QStringLiteral("1.5%, Forty-seventh Check of Year"));
}

TEST(BatchContribAnalysis, AdditionalIncomeFootnotes)
{
    struct Case { int Count; std::vector<int> Checks; QString Text; };
    std::vector<int> allButFourth;
    std::vector<int> even;
    std::vector<int> odd;
    for (int i = 1; i <= 26; ++i) {
        if (i != 4)
            allButFourth.push_back(i);
        (i % 2 == 0 ? even : odd).push_back(i);
    }
    std::vector<int> allButTwoAndNine;
    for (int i = 1; i <= 26; ++i)
        if (i != 2 && i != 9)
            allButTwoAndNine.push_back(i);
    const std::vector<Case> cases{
        {26, even, QStringLiteral("Additional Income is paid only in the even paychecks during a calendar year.")},
        {26, odd, QStringLiteral("Additional Income is paid only in the odd paychecks during a calendar year.")},
        {26, {1, 3, 5},
         QStringLiteral("Additional Income is paid 3 times per year, in paycheck numbers 1, 3 and 5 in the calendar year.")},
        {26, {7, 20},
         QStringLiteral("Additional Income is paid 2 times per year, in paycheck numbers 7 and 20 in the calendar year.")},
        {26, allButFourth,
         QStringLiteral("Additional Income is paid out in all paychecks except the fourth paycheck (of 26 paychecks) of "
                        "the calendar year.")},
        {26, allButTwoAndNine,
         QStringLiteral("Additional Income is paid 24 times per year, in all paychecks in the calendar year except "
                        "paychecks numbered 2 and 9.")},
        {12, {12}, QStringLiteral("Additional Income is only paid out in the twelfth paycheck (of 12 paychecks) of the "
                                  "calendar year.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAddIncomeFootnote(c.Count, c.Checks), c.Text) << c.Text.toStdString();
}

TEST(BatchContribAnalysis, AutomaticIncreaseSentences)
{
    TRetireActAutoInc inc;
    inc.SetMethodID(sadimIncContribValue);
    inc.IncPercent1 = 1;
    inc.IncYears = 5;
    EXPECT_EQ(AutoIncreaseText(inc, true), QStringLiteral("increase by 1% with each raise for 5 years."));
    inc.SetLimitMethodID(saditMaxIncrease);
    inc.MaxIncPercent = 6.125;
    inc.HasMaxContrib = true;
    inc.MaxContribPercent = 15;
    EXPECT_EQ(AutoIncreaseText(inc, true),
              QStringLiteral("increase by 1% with each raise, with a maximum increase of 6.125%. The maximum "
                             "contribution is 15%."));
    EXPECT_EQ(AutoIncreaseText(inc, false), QStringLiteral(": Description Unavailable."));
}

// --- Quick Max

TEST(BatchContribAnalysis, QuickMaxAsAPercentOfPay)
{
    // 24,500 a year over 26 checks is 942.31 a check; on 3,000 a check the
    // ratio 0.314103 keeps 0.3141, so 31.41 % less 0.00005 is about 31.41.
    const std::optional<double> percent = QuickMaxPercent(Currency(942.31), Currency(3000));
    ASSERT_TRUE(percent.has_value());
    EXPECT_NEAR(*percent, 31.41, 0.0001);
    // The ratio is cut to 4 decimals before the percent: 0.33333 gives 33.33, not 33.333.
    EXPECT_NEAR(*QuickMaxPercent(Currency(1000), Currency(3000)), 33.33, 0.0001);
    // A pay of 0 divides nothing.
    EXPECT_FALSE(QuickMaxPercent(Currency(942.31), Currency(0)).has_value());
    EXPECT_FALSE(QuickMaxPercent(Currency(942.31), Currency(-5)).has_value());
}

TEST(BatchContribAnalysis, QuickMaxIncreaseIsTheRoomLeft)
{
    struct Case { bool Percent; double Pre; double Roth; bool RothCounts; double Pay; double Room; };
    const std::vector<Case> cases{
        {false, 120, 30, false, 3000, 822.31},
        {false, 120, 30, true, 3000, 792.31},
        {true, 120, 30, true, 3000, 26.4103},   // 792.31 / 3000 = 26.41033 %, less 0.00005
        {true, 120, 30, true, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(QuickMaxIncrease(c.Percent, Currency(942.31), Currency(c.Pay), Currency(c.Pre), Currency(c.Roth),
                                     c.RothCounts),
                    c.Room, 0.0001)
            << c.Pre << " " << c.RothCounts << " " << c.Percent;
}

// --- Projections

TEST(BatchContribAnalysis, ProjectionYearsStopAtRetirement)
{
    EXPECT_EQ(ProjectionYears({30, 5, 20, 10, 15}, 12), (std::vector<double>{5, 10}));
    EXPECT_EQ(ProjectionYears({20, 25}, 30), (std::vector<double>{20, 25}));
    EXPECT_TRUE(ProjectionYears({20, 25}, 3).empty());
}

TEST(BatchContribAnalysis, YearsToWaitTitles)
{
    const std::vector<std::pair<double, QString>> cases{
        {0.5, QStringLiteral("½ Year")},  {1, QStringLiteral("1 Year")},     {1.5, QStringLiteral("1½ Year")},
        {2, QStringLiteral("2 Years")},  {2.5, QStringLiteral("2½ Years")}, {3, QStringLiteral("3 Years")},
        {3.3, QStringLiteral("3.3 Years")},
    };
    for (const auto& [years, title] : cases)
        EXPECT_EQ(YearsToWaitTitle(years), title) << years;
}

TEST(BatchContribAnalysis, CostToWaitByHand)
{
    // 100,000 at retirement undelayed, 82,000 when the change waits: 18 % or 18,000 dollars.
    EXPECT_NEAR(CostToWait(true, 100000, 82000), 18, 1e-9);
    EXPECT_NEAR(CostToWait(false, 100000, 82000), 18000, 1e-9);
    // Nothing undelayed costs 0 percent rather than dividing by it.
    EXPECT_EQ(CostToWait(true, 0, 0), 0);
}

namespace {

// Two columns, today's 4 % and 6.5 %, shown in dollars of the United States.
struct AccumFixture
{
    AccumFixture()
    {
        SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        client.Columns.Add(QStringLiteral("Current"), bpptCurrent, 0, 4, 4);
        client.Columns.Add(QStringLiteral("+2.50%"), bpptNormal, 0, 6.5, 6.5);
    }
    ~AccumFixture() { ResetFormatLocale(); }
    TBPClient client;
};

} // namespace

TEST(BatchContribAnalysis, ExpandedTablesHaveATitleRowAndOneRowPerRate)
{
    AccumFixture f;
    TBPAccumTableSettings s;
    s.LeftColumn = {6, 8};
    TBPAccumTables tables(f.client.AccumGroup, f.client.Columns, s);
    tables.AddAccumValue(false, 12345.4, 6, 5, bpatNA);
    tables.AddAccumValue(false, 15000.6, 6, 5, bpatNA);
    tables.AddAccumValue(false, 13000, 8, 5, bpatNA);
    tables.AddAccumValue(true, 250000, 6, 0, bpatNA);
    tables.AddAccumValue(false, 1, 6, 1, bpatNA);

    TBPAccumGroups& groups = f.client.AccumGroup;
    ASSERT_EQ(groups.Count(), 3);
    const TBPAccumGroup& five = *groups.FindGroup(5);
    EXPECT_EQ(five.Title, QStringLiteral("5 Years"));
    EXPECT_EQ(five.SubTitle, QStringLiteral("Projected account balances at various rates of return in 5 years"));
    EXPECT_EQ(groups.FindGroup(1)->Title, QStringLiteral("1 year"));
    EXPECT_EQ(groups.FindGroup(1)->SubTitle, QStringLiteral("Projected account balances at various rates of return in one year"));
    ASSERT_EQ(five.Records.Count(), 3);
    const TBPAccumRecord& title = five.Records.Item(0);
    EXPECT_TRUE(title.IsHeader);
    EXPECT_EQ(title.Title, QStringLiteral("Rates of Return"));
    EXPECT_EQ(title.Values.Item(1).DisplayValue, QStringLiteral("+2.50%"));
    const TBPAccumRecord& six = five.Records.Item(1);
    EXPECT_EQ(six.Title, QStringLiteral("6%"));
    ASSERT_EQ(six.Values.Count(), 2);
    // The first row shows money, the rows below plain numbers.
    EXPECT_EQ(six.Values.Item(0).DisplayValue, QStringLiteral("$12,345"));
    EXPECT_EQ(six.Values.Item(1).DisplayValue, QStringLiteral("$15,001"));
    EXPECT_EQ(five.Records.Item(2).Values.Item(0).DisplayValue, QStringLiteral("13,000"));
    EXPECT_NEAR(six.Values.Item(0).Value, 12345.4, 1e-9);
    ASSERT_NE(groups.Retirement(), nullptr);
    EXPECT_EQ(groups.Retirement()->Title, QStringLiteral("Retirement"));
    EXPECT_EQ(groups.Retirement()->SubTitle,
              QStringLiteral("Projected account balances at various rates of return at retirement"));
}

TEST(BatchContribAnalysis, AbridgedYearsGoToOneTableWithARetirementRow)
{
    AccumFixture f;
    TBPAccumTableSettings s;
    s.Abridged = true;
    s.Expanded = false;
    s.YearsLayout = true;
    s.LeftColumn = {5, 10};
    TBPAccumTables tables(f.client.AccumGroup, f.client.Columns, s);
    tables.AddAccumValue(false, 1000, 5, 0, bpatNA);
    tables.AddAccumValue(false, 2000, 10, 0, bpatNA);
    tables.AddAccumValue(true, 5000, 99, 0, bpatNA);
    ASSERT_EQ(f.client.AccumGroup.Count(), 1);
    const TBPAccumGroup& table = f.client.AccumGroup.Item(0);
    EXPECT_TRUE(table.IsRetireYear());
    EXPECT_TRUE(table.SubTitle.isEmpty());
    EXPECT_EQ(table.Records.Item(0).Title, QStringLiteral("# of Years"));
    ASSERT_EQ(table.Records.Count(), 4);
    EXPECT_EQ(table.Records.Item(1).Title, QStringLiteral("5"));
    EXPECT_EQ(table.Records.Item(3).Title, QStringLiteral("Retirement"));
    EXPECT_EQ(table.Records.Item(3).Values.Item(0).DisplayValue, QStringLiteral("5,000"));
}

TEST(BatchContribAnalysis, RothRowsBelowPreTaxRows)
{
    AccumFixture f;
    TBPAccumTableSettings s;
    s.RothIncluded = true;
    s.RothBelowPreTax = true;
    s.LeftColumn = {6};
    TBPAccumTables tables(f.client.AccumGroup, f.client.Columns, s);
    tables.AddAccumValue(true, 9000, 6, 0, bpatPreTax);
    tables.AddAccumValue(true, 1000, 6, 0, bpatRoth);
    const TBPAccumGroup& table = *f.client.AccumGroup.Retirement();
    ASSERT_EQ(table.Records.Count(), 3);
    EXPECT_EQ(table.Records.Item(1).ActType, bpatPreTax);
    EXPECT_TRUE(table.Records.Item(1).ShowTitle);
    EXPECT_EQ(table.Records.Item(2).ActType, bpatRoth);
    EXPECT_FALSE(table.Records.Item(2).ShowTitle);
    EXPECT_EQ(table.Records.Item(2).Values.Item(0).DisplayValue, QStringLiteral("1,000"));
}

TEST(BatchContribAnalysis, CostToWaitTablesPerRate)
{
    AccumFixture f;
    TBPAccumTableSettings s;
    s.CostToWaitPercent = true;
    s.LeftColumn = {6};
    TBPAccumTables tables(f.client.AccumGroup, f.client.Columns, s);
    // Without a retirement table there is nothing to hang the cost on.
    tables.AddCostToWaitValue(5, 1, 6);
    tables.AddAccumValue(true, 100000, 6, 0, bpatNA);
    tables.AddCostToWaitValue(-1, 0.5, 6);
    tables.AddCostToWaitValue(CostToWait(true, 100000, 82000), 0.5, 6);
    tables.AddCostToWaitValue(CostToWait(true, 0, 0), 1.5, 6);
    const TBPAccumGroups& ctw = f.client.AccumGroup.Retirement()->CostToWait;
    ASSERT_EQ(ctw.Count(), 1);
    const TBPAccumGroup& table = ctw.Item(0);
    EXPECT_EQ(table.Title, QStringLiteral("The hypothetical cost in the retirement-account-value for deposits that "
                                          "earned 6% prior to retirement."));
    EXPECT_TRUE(table.Description.endsWith(QStringLiteral("has a 6% pre-retirement rate of return.")));
    ASSERT_EQ(table.Records.Count(), 3);
    EXPECT_EQ(table.Records.Item(0).Title, QStringLiteral("Years to Wait"));
    const TBPAccumRecord& half = table.Records.Item(1);
    EXPECT_EQ(half.Title, QStringLiteral("½ Year"));
    EXPECT_EQ(half.Values.Item(0).DisplayValue, QStringLiteral("N/A"));
    EXPECT_EQ(half.Values.Item(1).DisplayValue, QStringLiteral("18.00%"));
    EXPECT_EQ(table.Records.Item(2).Title, QStringLiteral("1½ Year"));
    EXPECT_EQ(table.Records.Item(2).Values.Item(0).DisplayValue, QStringLiteral("0.00%"));
}
