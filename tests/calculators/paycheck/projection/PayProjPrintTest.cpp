#include "PayProjFixture.h"

#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "foundation/routines/NumberRoutines.h"

#include <cmath>

class PayProjPrintTest : public PayProjTest
{
protected:
    void TearDown() override
    {
        Print.reset();
        PayProjTest::TearDown();
    }
    // The client at 5 % of 2,000 a check now and aProposed % in the first proposal.
    TDCAccount& Prepare(double aProposed, TDateTime aRetireDate = 0)
    {
        StoreAndLoad(2000, 5);
        TDCAccount& a = SetUpAnalysis(65, 6, 10000);
        if (aRetireDate > 0)
            Client().SetRetireDate(aRetireDate);
        TPaycheck& p = Check(pitProposed1);
        p.SetTSAContribConfig(pccPercent);
        p.SetTSAPercent(aProposed);
        Print = std::make_unique<TdmPayProjPrint>(*PayCalc);
        // As the window does: the shown proposal goes into the analysis whatever is asked.
        Print->OnAssignScenario = [this](void*, TPayProjScenario) {
            TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, Check(pitProposed1), Client());
        };
        TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, p, Client());
        return a;
    }
    QStringList ReportYears() const
    {
        QStringList texts;
        for (int r = 0; r < static_cast<int>(Print->CTWRecordIndexes().size()); ++r)
            texts << Print->CostToWaitValue(r, QStringLiteral("years")).toString();
        return texts;
    }
    std::unique_ptr<TdmPayProjPrint> Print;
};

TEST_F(PayProjPrintTest, CostToWaitRowsStopAtRetirementAndTheReportShowsSixOfThem)
{
    struct TCase
    {
        TDateTime Retire;
        int Rows;
        std::vector<int> Indexes;
        QStringList Years;
    };
    const TCase cases[] = {
        {DateTime::EncodeDate(2026, 6, 15), 1, {0}, {QStringLiteral("Today")}},
        {DateTime::EncodeDate(2027, 7, 15), 4, {0, 1, 3}, {QStringLiteral("Today"), QStringLiteral("½"), QStringLiteral("1½")}},
        {DateTime::EncodeDate(2040, 4, 30), 11, {0, 1, 2, 4, 6, 10},
         {QStringLiteral("Today"), QStringLiteral("½"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
          QStringLiteral("5")}},
    };
    for (const TCase& c : cases) {
        TDCAccount& a = Prepare(8, c.Retire);
        Print->UpdateCTW(pitProposed1);
        EXPECT_EQ(Print->CTWYears().Count(), c.Rows);
        EXPECT_EQ(Print->CTWRecordIndexes(), c.Indexes);
        EXPECT_EQ(ReportYears(), c.Years);
        EXPECT_TRUE(Print->CostToWaitValue(static_cast<int>(c.Indexes.size()), QStringLiteral("Years")).isNull());
        // Waiting with the larger contribution costs, more the longer the wait.
        for (int i = 1; i < Print->CTWYears().Count(); ++i) {
            EXPECT_GT(Print->CTWYears()[i].BalanceDollarChange(), Print->CTWYears()[i - 1].BalanceDollarChange()) << i;
            EXPECT_GT(Print->CTWYears()[i].BalancePercentChange(), 0) << i;
        }
        // The analysis is left with the proposal's own settings and no events.
        EXPECT_EQ(a.ContribMethod(), radmPercentOfPay);
        EXPECT_DOUBLE_EQ(a.ElectivePercent(), 8);
        EXPECT_EQ(a.CustomContribChanges().Events().Count(), 0);
        EXPECT_EQ(a.IncInfo().Method(), sadimNone);
        TearDown();
        SetUp();
    }
}

TEST_F(PayProjPrintTest, CostToWaitTextNamesTheChangedLines)
{
    TDCAccount& a = Prepare(5);
    Print->UpdateCTW(pitProposed1);
    EXPECT_EQ(Print->CTWDescrip(), QStringLiteral("There are not changes to the retirement accounts and therefore no "
                                                  "cost to wait is illustrated below."));

    Check(pitProposed1).SetTSAPercent(8);
    Print->UpdateCTW(pitProposed1);
    const QString plan = a.Plan()->PlanName;
    EXPECT_EQ(Print->CTWDescrip(),
              QStringLiteral("If the account is to earn 6% until retirement, what will hypothetically occur if the "
                             "decision is made to wait before changing the client's contributions from 5% to 8% for "
                             "the %1 account? Two questions may be asked: (1) What effect will waiting  have on the "
                             "retirement account value at retirement?; and (2) What effect will waiting have on the "
                             "income during retirement? \"Cost of Waiting\" reflects the cost of waiting before "
                             "changing from their current retirement contributions to the illustrated contributions.")
                  .arg(plan));

    if (TframePayProjBase::GetHasTSARoth(Employer())) {
        Check(pitProposed1).SetRothTSAContribConfig(pccPercent);
        Check(pitProposed1).SetRothTSAPercent(2);
        Print->UpdateCTW(pitProposed1);
        EXPECT_TRUE(Print->CTWDescrip().contains(
            QStringLiteral("from 5% to 8% for the %1 account, and %2 to %3 for the %1 Roth account?")
                .arg(plan, TrimmedDollar(0), TrimmedDollar(2))))
            << Print->CTWDescrip().toStdString();
    }
}

TEST_F(PayProjPrintTest, AccumulationTextByPayFrequencyAndMethod)
{
    TDCAccount& a = Prepare(8);
    const struct
    {
        int PayPerYear;
        const char* Deposits;
    } cases[] = {{12, ", monthly deposits of 5% of pay (with no raises)"},
                 {1, ", 1 deposit per year of 5% of pay (with no raises)"},
                 {26, ", 26 deposits per year of 5% of pay (with no raises)"}};
    for (const auto& c : cases) {
        TframePayProjBase::AssignPaycheckToClient(pitCurrent, false, Check(pitCurrent), Client());
        Client().SetPayPerYear(c.PayPerYear);
        const QString text = Print->AccumDescrip();
        EXPECT_TRUE(text.startsWith(QStringLiteral("In ")));
        EXPECT_TRUE(text.contains(QStringLiteral(" account, with a balance of ") + Money(10000) + QLatin1String(c.Deposits) +
                                  QStringLiteral(", and earning a 6% rate of return will grow to an estimated value at "
                                                 "retirement of ")))
            << text.toStdString();
    }
    // Without an elective percent the growth clause follows the balance directly.
    Check(pitCurrent).SetTSAPercent(0);
    TframePayProjBase::AssignPaycheckToClient(pitCurrent, false, Check(pitCurrent), Client());
    EXPECT_TRUE(Print->AccumDescrip().contains(QStringLiteral("with a balance of %1, and earning a 6% rate").arg(Money(10000))));
    EXPECT_DOUBLE_EQ(a.ElectivePercent(), 0);
}

TEST_F(PayProjPrintTest, LabelledValuesAndTheYears)
{
    Prepare(8);
    TProjPromptItems items;
    TdmPayProjPrint::AddAccountLine(items, QStringLiteral("TSA Pre-Tax"), QString(20, QLatin1Char('x')));
    TdmPayProjPrint::AddAccountLine(items, QStringLiteral("TSA Pre-Tax"), QString(21, QLatin1Char('x')));
    EXPECT_EQ(items[0].PromptType(), TProjPromptType::pptNormal);
    EXPECT_EQ(items[0].Value(), QString(20, QLatin1Char('x')));
    EXPECT_EQ(items[1].PromptType(), TProjPromptType::pptMemo);
    EXPECT_EQ(items[1].Prompt(), QStringLiteral("TSA Pre-Tax: ") + QString(21, QLatin1Char('x')));
    EXPECT_TRUE(items[1].Value().isEmpty());

    Print->PreparePrint(pitProposed1);
    QStringList prompts;
    for (int i = 0; i < Print->ProjPrompts().Count(); ++i)
        prompts << Print->PromptsValue(i, QStringLiteral("prompt")).toString();
    for (const char* p : {"Paycheck Summary", "Income per Paycheck", "Net Pay", "Accumulation", "Contributions per Year",
                          "Current Account Balance(s)", "Accumulation Rate of Return", "Annual Raises", "Distribution",
                          "Annual Rate of Return", "Calculated Values", "Years Until Retirement",
                          "Projected Balance(s) at Retirement", "Initial Annual Monthly Distribution"})
        EXPECT_TRUE(prompts.contains(QLatin1String(p))) << p;
    EXPECT_EQ(Print->PromptsValue(0, QStringLiteral("PromptType")).toInt(), int(TProjPromptType::pptHeader));
    EXPECT_EQ(Print->PromptsValue(1, QStringLiteral("Value")).toString(), Money(2000));
    EXPECT_TRUE(Print->PromptsValue(Print->ProjPrompts().Count(), QStringLiteral("Prompt")).isNull());

    // Year 0 shows today's balances and no deposits; the later years chain their deposits.
    const TPayProjAccumYears& years = Print->AccumYears();
    ASSERT_GT(years.Count(), 3);
    EXPECT_EQ(years[0].Age(), 50);
    EXPECT_EQ(years[1].Age(), 51);  // the age at the end of this year
    EXPECT_EQ(years[2].Age(), 52);
    EXPECT_DOUBLE_EQ(years[0].TSA().Balance(), 10000);
    EXPECT_TRUE(Print->ActGrowthValue(0, QStringLiteral("EEAnnualTSADep"), false).isNull());
    EXPECT_DOUBLE_EQ(Print->ActGrowthValue(0, QStringLiteral("TSABalance"), false).toDouble(), 10000);
    EXPECT_GT(years[1].TSA().EEDeposit(), 0);
    EXPECT_DOUBLE_EQ(years[1].TSA().AccumEEDep(), years[1].TSA().EEDeposit());
    EXPECT_DOUBLE_EQ(years[2].TSA().AccumEEDep(), years[1].TSA().EEDeposit() + years[2].TSA().EEDeposit());
    EXPECT_DOUBLE_EQ(years[2].TSA().AccumERDep(), years[1].TSA().ERDeposit() + years[2].TSA().ERDeposit());
    EXPECT_EQ(Print->ActGrowthValue(2, QStringLiteral("year"), true).toInt(), years[10].Year());

    // The first summary payout row shows the first year's distribution beside the balance at retirement.
    const TPayProjDistYears& dist = Print->DistYears();
    ASSERT_GT(dist.Count(), 1);
    EXPECT_DOUBLE_EQ(Print->ActPayoutValue(0, QStringLiteral("MonthlyDist"), true).toDouble(), dist[1].TotalDist());
    EXPECT_DOUBLE_EQ(Print->ActPayoutValue(0, QStringLiteral("EndOfYearBalance"), true).toDouble(),
                     dist[0].TotalBalance());
    EXPECT_EQ(Print->ConfigValue(QStringLiteral("Disclaimer")).toString(), TdmPayProjPrint::Disclaimer());
    EXPECT_EQ(Print->ConfigValue(QStringLiteral("GROWTH_INTEREST_PIC")).toString(), QStringLiteral("6%"));
    EXPECT_TRUE(Print->DistDescrip().startsWith(QStringLiteral("A retirement account balance of ")));
}

// One TSA account, 5 % of a fixed 2,000 biweekly check, 6 % a year, no raise,
// worked by hand: the plan credits interest on each pool for the days between
// paychecks, (1.06)^(days/365) - 1, rounded to cents, and the deposit goes in
// after the interest. The biweekly checks fall every 14 days from 14 January
// to 17 June and from 2 July to 31 December.
TEST_F(PayProjPrintTest, OneAccumulationWorkedByHandToTheCent)
{
    Prepare(5);
    TframePayProjBase::AssignPaycheckToClient(pitCurrent, false, Check(pitCurrent), Client());
    Print->UpdateAccumDistValues();

    const auto payDates = [](int aYear) {
        std::vector<TDateTime> dates;
        for (TDateTime d = DateTime::EncodeDate(aYear, 1, 14); d <= DateTime::EncodeDate(aYear, 6, 17); d += 14)
            dates.push_back(d);
        for (TDateTime d = DateTime::EncodeDate(aYear, 7, 2); d <= DateTime::EncodeDate(aYear, 12, 31); d += 14)
            dates.push_back(d);
        return dates;
    };
    const auto cents = [](double aValue) { return std::round(aValue * 100) / 100; };
    double balance = 10000;  // today's balance, in its own pool
    double deposits = 0;     // the deferrals and their interest
    TDateTime last = DateTime::EncodeDate(2026, 1, 14);
    double yearEnd[2] = {};
    for (int year : {2026, 2027}) {
        for (TDateTime d : payDates(year)) {
            if (d <= last)
                continue;
            const double rate = std::pow(1.06, (d - last) / 365.0) - 1;
            balance += cents(balance * rate);
            deposits += cents(deposits * rate) + 100;
            last = d;
        }
        yearEnd[year - 2026] = balance + deposits;
    }
    EXPECT_NEAR(yearEnd[0], 13144.82, 0.001);

    // The report's first accumulation year after today is the next calendar year.
    const TPayProjAccumYear& y1 = Print->AccumYears()[1];
    EXPECT_EQ(DateTime::YearOf(y1.Date()), 2027);
    EXPECT_NEAR(y1.TSA().Balance(), yearEnd[1], 0.001);
    EXPECT_DOUBLE_EQ(y1.TSA().EEDeposit(), 26 * 100);
    EXPECT_DOUBLE_EQ(y1.TSA().ERDeposit(), 0);
    EXPECT_DOUBLE_EQ(Print->AccumYears()[2].TSA().AccumEEDep(), 52 * 100);
}
