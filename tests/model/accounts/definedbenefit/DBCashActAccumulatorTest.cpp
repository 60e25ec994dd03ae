// The cash-balance accumulator of a defined-benefit plan: contribution
// methods, start and stop dates, the yearly dollar increase and interest accrual.

#include "DBFixtures.h"
#include "model/accounts/definedbenefit/DBCashActAccumulator.h"

namespace {

// The employer step is the run's; the tests call it directly.
class TProbeCashAccum : public TDBCashActAccumulator
{
public:
    using TDBCashActAccumulator::TDBCashActAccumulator;
    using TDBCashActAccumulator::GetERContrib;
};

class DBCashAccum : public DBTest
{
protected:
    void SetUp() override
    {
        SetUpPerson(D(1970, 1, 1), D(2000, 1, 1), D(2027, 3, 31));
        Accum.SetRetireDate(D(2027, 3, 31));
    }

    TAccumDate Paycheck(TDateTime aDate, double aSalary, double aYTD)
    {
        TAccumDate d;
        d.FNumber = 2;
        d.Date = aDate;
        d.Salary = C(aSalary);
        d.YTDSalary = C(aYTD);
        d.MTDSalary = C(aSalary);
        d.SSWB = C(168600);
        d.Age = 56.5;
        d.YOS = 26.5;
        return d;
    }

    TProbeCashAccum Accum{&Act, nullptr};
};

TEST_F(DBCashAccum, ContributionMethods)
{
    TDBEECashActContrib rule(&Act);
    const TAccumDate d = Paycheck(D(2026, 6, 30), 1000, 6000);
    struct TCase
    {
        TCashActContribMethod Method;
        double Percent;
        double Dollar;
        double Expected;
    };
    const TCase cases[] = {
        {cacmNone, 5, 50, 0},       {cacmPercent, 5, 50, 50},     {cacmDollar, 5, 75.5, 75.5},
        {cacmDollarPercent, 5, 25, 75}, {cacmERMatch, 5, 50, 0},
    };
    Accum.Initialize(D(2025, 12, 31));
    for (const TCase& c : cases) {
        rule.ContribMethod = c.Method;
        rule.Percent = c.Percent;
        rule.SetDollar(C(c.Dollar));
        EXPECT_EQ(Accum.GetContrib(d, rule), C(c.Expected)) << static_cast<int>(c.Method);
    }
    // Above the wage base only the excess of the paycheck that crosses it counts.
    rule.ContribMethod = cacmPercentAboveSSWB;
    rule.Percent = 10;
    EXPECT_EQ(Accum.GetContrib(Paycheck(D(2026, 11, 30), 20000, 170000), rule), C(140));
    EXPECT_EQ(Accum.GetContrib(Paycheck(D(2026, 12, 31), 20000, 190000), rule), C(2000));
    EXPECT_EQ(Accum.GetContrib(Paycheck(D(2026, 10, 31), 20000, 150000), rule), Currency());
    // Nothing after the stop date.
    rule.ContribMethod = cacmPercent;
    rule.Percent = 5;
    EXPECT_EQ(Accum.GetContrib(Paycheck(D(2027, 4, 30), 1000, 4000), rule), Currency());
}

TEST_F(DBCashAccum, EmployerMatchIsCappedByItsMaximum)
{
    // 50 % of an 8 % deferral (80) is 40, capped at 50 % of 6 % of pay (30).
    Accum.ERContrib().ContribMethod = cacmERMatch;
    Accum.ERContrib().ERMatchPercent = 50;
    Accum.ERContrib().ERMaxMatchPercent = 6;
    Accum.Initialize(D(2025, 12, 31));
    TAccumDate d = Paycheck(D(2026, 6, 30), 1000, 6000);
    EXPECT_EQ(Accum.GetERContrib(d, C(80), Currency(), Currency(), Currency()), C(30));
}

TEST_F(DBCashAccum, StartDates)
{
    Accum.StartMonthsBeforeRetire = 12;
    EXPECT_EQ(Accum.CalcInitialDate(D(2025, 12, 31)), D(2026, 3, 31));
    Accum.StartMonthsBeforeRetire = 0;
    Accum.StartMonthsFromNow = 1;
    {
        Clock::TFixedClock late{D(2026, 1, 30)};
        EXPECT_EQ(Accum.CalcInitialDate(D(2025, 12, 31)), D(2026, 2, 27));
    }
    {
        Clock::TFixedClock early{D(2026, 1, 10)};
        EXPECT_EQ(Accum.CalcInitialDate(D(2025, 12, 31)), D(2026, 2, 10));
    }
    Accum.StartMonthsFromNow = 0;
    EXPECT_EQ(Accum.CalcInitialDate(D(2025, 12, 31)), D(2025, 12, 31));
    Accum.StartDate = D(2026, 5, 1);
    EXPECT_EQ(Accum.CalcInitialDate(D(2025, 12, 31)), D(2026, 5, 1));
}

TEST_F(DBCashAccum, YearlyDollarIncreaseNeverCompoundsAcrossRuns)
{
    TDBEECashActContrib& rule = Accum.EEContrib();
    rule.ContribMethod = cacmDollar;
    rule.SetDollar(C(100));
    rule.AnnualDollarContribInc = 3;
    rule.AnnualDollarContribIncCheckNo = 1;
    for (int run = 0; run < 2; ++run) {
        Accum.Initialize(D(2025, 12, 31));
        TAccumDate first = Paycheck(D(2026, 1, 31), 1000, 1000);
        first.FNumber = 1;
        first.PaycheckNo = 1;
        Accum.InitForDate(first);
        EXPECT_EQ(Accum.RunEEContrib().Dollar(), C(100));
        TAccumDate next = Paycheck(D(2027, 1, 31), 1000, 1000);
        next.PaycheckNo = 1;
        Accum.InitForDate(next);
        EXPECT_EQ(Accum.RunEEContrib().Dollar(), C(103)) << run;
    }
    EXPECT_EQ(rule.Dollar(), C(100));
}

TEST_F(DBCashAccum, PlanRuleIsTakenOver)
{
    TEEContrib plan;
    plan.PreTaxMethod = ptmPercent;
    plan.PreTaxPercent = 5;
    TDBEECashActContrib rule(&Act);
    rule.AssignPlanContrib(plan);
    EXPECT_EQ(rule.ContribMethod, cacmPercent);
    EXPECT_EQ(rule.Percent, 5);
    plan.PreTaxMethod = ptmDollar;
    plan.DollarContrib = C(42.5);
    rule.AssignPlanContrib(plan);
    EXPECT_EQ(rule.ContribMethod, cacmDollar);
    EXPECT_EQ(rule.Dollar(), C(42.5));
}

} // namespace
