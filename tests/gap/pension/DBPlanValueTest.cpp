// What a defined-benefit pension is worth in money: the balance needed to pay
// its months worked by hand, the horizons, the notes, and the page and report
// data over the single teacher of the sample households.

#include "../../TestPrinters.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/DBCalcDBPlanValue.h"
#include "gap/pension/DBPlanValueMath.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "platform/report/ReportPipeline.h"
#include "../../engine/projection/households/SampleHouseholds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Currency Money(const char* aText)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QLatin1String(aText), c)) << aText;
    return c;
}

TDBPlanValueMonths Months(std::initializer_list<TDBPlanValueMonth> aMonths) { return TDBPlanValueMonths(aMonths); }

} // namespace

// Two payments of 1,000 a month apart (31 days) at 3 %: the first is paid at
// once, so the balance needed is 1,000 + 1,000 / 1.03^(31/365) = 1,997.49.
TEST(DBPlanValueMath, TheFirstPaymentIsDrawnAtOnce)
{
    const TDBPlanValueMonths months = Months({{65.0, Currency(1000), 0, false}, {65.1, Currency(1000), 31, false}});
    const int last = TDBPlanValueMath::LastMonth(months, 70);
    ASSERT_EQ(last, 1);
    const Currency total = TDBPlanValueMath::TotalDist(months, last);
    EXPECT_EQ(total, Currency(2000));
    EXPECT_EQ(TDBPlanValueMath::BalanceNeeded(months, last, 3.0, total), Money("1997.49"));
    // One cent less leaves the second payment short.
    EXPECT_LT(TDBPlanValueMath::RemainingBalance(months, last, 3.0, Money("1997.48"), total), Currency());
    EXPECT_GE(TDBPlanValueMath::RemainingBalance(months, last, 3.0, Money("1997.49"), total), Currency());
}

TEST(DBPlanValueMath, HorizonsEndAtTheLastMonthNotAfterTheTarget)
{
    const TDBPlanValueMonths months = Months({{65.0, Currency(1000), 0, false},
                                              {65.5, Currency(1000), 30, false},
                                              {66.0, Currency(1000), 31, false}});
    struct Case
    {
        double Target;
        int Last;
        const char* Total;
        const char* Needed;
    };
    for (const Case& c : {Case{64.9, -1, "0", "0"},          // before the first payment
                          Case{65.0, 0, "1000", "1000"},     // the first payment alone, paid at once
                          Case{65.4, 0, "1000", "1000"},
                          Case{65.5, 1, "2000", ""},
                          Case{99.0, 2, "3000", ""}}) {
        SCOPED_TRACE(c.Target);
        const int last = TDBPlanValueMath::LastMonth(months, c.Target);
        EXPECT_EQ(last, c.Last);
        const Currency total = TDBPlanValueMath::TotalDist(months, last);
        EXPECT_EQ(total, Money(c.Total));
        const Currency needed = TDBPlanValueMath::BalanceNeeded(months, last, 5.0, total);
        if (*c.Needed)
            EXPECT_EQ(needed, Money(c.Needed));
        else {
            // Less than the payments (the later ones earn interest), and no cent more than enough.
            EXPECT_LT(needed, total);
            EXPECT_GE(TDBPlanValueMath::RemainingBalance(months, last, 5.0, needed, total), Currency());
            EXPECT_LT(TDBPlanValueMath::RemainingBalance(months, last, 5.0, needed - Money("0.01"), total), Currency());
        }
    }
    EXPECT_EQ(TDBPlanValueMath::LastMonth({}, 80), -1);
}

// Thirty years of 1,000 a month of 30 days each at 4 %: the balance needed is
// the present value of an annuity due at the monthly rate 1.04^(30/365) - 1,
// within a few cents of rounding the balance every month.
TEST(DBPlanValueMath, ALongHorizonAgreesWithTheAnnuityDueFormula)
{
    TDBPlanValueMonths months;
    for (int i = 0; i < 360; ++i)
        months.push_back({65.0 + i / 12.0, Currency(1000), i == 0 ? 0 : 30, false});
    const Currency total = TDBPlanValueMath::TotalDist(months, 359);
    const double i = std::pow(1.04, 30.0 / 365.0) - 1;
    const double due = 1000 * (1 - std::pow(1 + i, -360)) / i * (1 + i);
    const Currency needed = TDBPlanValueMath::BalanceNeeded(months, 359, 4.0, total);
    EXPECT_NEAR(needed.ToDouble(), due, 2.0);
    // A leap year's day earns a little less than a common year's.
    EXPECT_LT(TDBPlanValueMath::MonthFactor(4.0, true, 30), TDBPlanValueMath::MonthFactor(4.0, false, 30));
    EXPECT_NEAR(static_cast<double>(TDBPlanValueMath::MonthFactor(4.0, false, 365)), 1.04, 1e-12);
}

TEST(DBPlanValueNotes, FollowTheOptionsSurvivorGuaranteeAndParticipantShare)
{
    struct Case
    {
        double SpousePercent;
        int Guarantee;
        bool Full;
        double ClientPercent;
        const char* Notes;
    };
    for (const Case& c : {
             Case{50, 0, true, 100,
                  "This analysis does not include the benefits your designated beneficiary may receive if you predecease them."},
             Case{0, 120, true, 100,
                  "The selected option does not have a survivor benefit income but does guarantee that 120 payments will be made."},
             Case{0, 0, false, 0, "The selected option does not have a survivor benefit income."},
             Case{100, 0, true, -1,
                  "This analysis does not include the benefits your designated beneficiary may receive if you predecease "
                  "them. If your designated beneficiary dies before you do, your total distributions will be higher."},
             Case{50, 0, true, 75,
                  "This analysis does not include the benefits your designated beneficiary may receive if you predecease "
                  "them. If your designated beneficiary predeceases you, your calculated distributions will be lower."}}) {
        EXPECT_EQ(TdmDBCalcDBPlanValue::OptionNotes(c.SpousePercent, c.Guarantee, c.Full, c.ClientPercent),
                  QLatin1String(c.Notes));
    }
}

// The teacher retires at the end of December 2026 (64) and lives to 67
// (10 December 2029): 3,600 a month from January 2027, raised by 2 % of the
// first pension (72) every October from 2028. To 67 (November 2029):
// 20 x 3,600 + 12 x 3,672 + 3 x 3,744 = 127,296. To 72 (November 2034):
// 72,000 + 12 x (3,672 + 3,744 + 3,816 + 3,888 + 3,960 + 4,032) + 3 x 4,104 = 361,656.
TEST(DBPlanValueData, TheTeachersPensionOverThreeHorizons)
{
    auto h = MakeSingleTeacher();
    ASSERT_NE(h->TeacherDB, nullptr);
    ASSERT_EQ(h->TeacherDB->ActiveOption()->MonthlyValue(), Currency(3600));
    TdmDBCalcDBPlanValue data(*h->Calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Jo Teacher"); };
    data.PreparePrint();
    const TJITPipeline* p = data.Pipeline(QStringLiteral("plDBRetireActValue"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->RecordCount(), 1);
    const auto field = [p](const char* aName) { return p->Value(0, QLatin1String(aName)).toString(); };
    EXPECT_EQ(field("name"), QLatin1String("Jo Teacher"));
    EXPECT_EQ(data.Calcs(csClient).TotalDist[0], Currency(127296));
    EXPECT_EQ(data.Calcs(csClient).TotalDist[1], Currency(361656));
    EXPECT_TRUE(field("TotalDistA").endsWith(QLatin1String("127,296"))) << field("TotalDistA").toStdString();
    EXPECT_EQ(field("RORCaption1"), QLatin1String("3%"));
    EXPECT_EQ(field("RORCaption3"), QLatin1String("5%"));
    EXPECT_EQ(field("LifeExpectA"), QLatin1String("67y"));
    EXPECT_EQ(field("LifeExpectC"), QLatin1String("77y"));
    EXPECT_TRUE(field("Title").startsWith(QLatin1String("Projected Distributions from Your ")));
    EXPECT_EQ(field("Unknown"), QString());
    EXPECT_EQ(p->Value(1, QStringLiteral("Name")).toString(), QString());
    // Balances fall as the rate rises and grow with the horizon, all below the total.
    const TDBValueCalcs& c = data.Calcs(csClient);
    for (int hz = 0; hz < 3; ++hz) {
        EXPECT_GT(c.Balance[hz * 3 + 0], c.Balance[hz * 3 + 1]);
        EXPECT_GT(c.Balance[hz * 3 + 1], c.Balance[hz * 3 + 2]);
        EXPECT_LT(c.Balance[hz * 3 + 0], c.TotalDist[hz]);
    }
    EXPECT_LT(c.Balance[0], c.Balance[3]);
    // The analysis' own option and life expectancy are left as they were.
    EXPECT_EQ(h->TeacherDB->ActiveOption()->MonthlyValue(), Currency(3600));
    EXPECT_DOUBLE_EQ(h->Calcs->Client().RetireLifeExpectAgeCalc(), 67.0);
}

TEST(DBPlanValueData, OnlyPersonsWithAPayingPlanArePrinted)
{
    auto h = MakePrivateCouple();
    TdmDBCalcDBPlanValue data(*h->Calcs);
    data.PreparePrint();
    EXPECT_EQ(data.Pipeline(QStringLiteral("plDBRetireActValue"))->RecordCount(), 0);
}
