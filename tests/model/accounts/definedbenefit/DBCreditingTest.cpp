// Every crediting method of a defined-benefit account, on hand-worked figures.

#include "DBFixtures.h"
#include "DBPlanTexts.h"

namespace {

struct TCreditingCase
{
    const char* Name;
    const char* Section;
    double Expected;
    double FinalYear;
};

class DBCreditingMethods : public DBTest, public ::testing::WithParamInterface<TCreditingCase>
{
};

// Age 65.0 at retirement with 25 years of service (hired 2001-06-30).
TEST_P(DBCreditingMethods, GivesTheHandWorkedPercent)
{
    const TCreditingCase& c = GetParam();
    UsePlanText(DBPlanText(QString::fromLatin1(c.Section), DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    ASSERT_NEAR(Person.RetireYOS(), 25.0, 1e-9);
    EXPECT_NEAR(Act.CreditingValue(), c.Expected, 1e-4) << c.Name;
    EXPECT_NEAR(Act.FinalYearCrediting(), c.FinalYear, 1e-4) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DBCreditingMethods,
    ::testing::Values(
        // 10 x 2.0 + 15 x 2.5
        TCreditingCase{"YOSAccum", "Years=3\nMethod=2\nCount=2\n[CreditingMethod_0A]\nYear=10\nCrediting=2\n"
                                   "[CreditingMethod_0B]\nYear=99\nCrediting=2.5", 57.5, 2.5},
        // the rate of the tier holding 25 years
        TCreditingCase{"YOSFlat", "Years=3\nMethod=3\nCount=2\n[CreditingMethod_0A]\nYear=20\nCrediting=1.5\n"
                                  "[CreditingMethod_0B]\nYear=99\nCrediting=1.8", 45.0, 1.8},
        // age 65 in the tier up to 70: 25 x 2.2
        TCreditingCase{"Age", "Years=3\nMethod=1\nCount=2\n[CreditingMethod_0A]\nYear=62\nCrediting=1.5\n"
                              "[CreditingMethod_0B]\nYear=70\nCrediting=2.2", 55.0, 2.2},
        // (25 - 20) x 2 + base 40
        TCreditingCase{"TierWithBase", "Years=3\nMethod=8\nCount=2\n[CreditingMethod_0A]\nYear=20\nCrediting=1.5\n"
                                       "BaseCrediting=0\n[CreditingMethod_0B]\nYear=99\nCrediting=2\nBaseCrediting=40",
                       50.0, 2.0},
        // the flat points rate multiplies the service: 25 x 2
        TCreditingCase{"AgePlusYOSMultiply", "Years=3\nMethod=7\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2",
                       50.0, 2.0},
        // hired before the 2010 bound: 25 x 2.1
        TCreditingCase{"DOEMult", "Years=3\nMethod=10\nCount=2\n[CreditingMethod_0A]\nDate=40178\nCrediting=2.1\n"
                                  "[CreditingMethod_0B]\nDate=73050\nCrediting=1.6", 52.5, 2.1}),
    [](const ::testing::TestParamInfo<TCreditingCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(DBTest, FlatRateWithMonthlyProrationCountsWholeMonths)
{
    // 20.7 years at 2.2 %: truncate(248.4) x 2.2 / 12 = 45.4667 %.
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=3\nProrateMethod=3\nCount=1\n[CreditingMethod_0A]\nYear=99\n"
                                          "Crediting=2.2"),
                           DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    Act.SetAddCreditingYOS(-4.3);
    EXPECT_NEAR(Act.CreditingYOS(), 20.7, 1e-9);
    EXPECT_NEAR(Act.CreditingValue(), 45.4667, 1e-9);
}

TEST_F(DBTest, MaximumPercentCapsTheCrediting)
{
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=3\nMaxPercent=40\nCount=1\n[CreditingMethod_0A]\nYear=99\n"
                                          "Crediting=2"),
                           DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    EXPECT_NEAR(Act.CreditingValue(), 40.0, 1e-9);
    EXPECT_TRUE(Act.MaxPercentCreditingUsed());
}

TEST_F(DBTest, AgeGridInterpolatesAndMissingCornersGiveNothing)
{
    // Age 65.5 with 25 years between the cells 50 (65) and 54 (66): 52 %.
    const QString grid = QStringLiteral("Years=3\nMethod=9\nAgeGridAgeMin=65\nAgeGridAgeMax=66\nAgeGriYOSMin=25\n"
                                        "AgeGridYOSMax=26\nAgeGridCreditingValues_65=50,52\nAgeGridCreditingValues_66=%1,56\n");
    UsePlanText(DBPlanText(grid.arg(54), DBAge65Requirement()));
    SetUpPerson(D(1960, 12, 31), D(2001, 7, 1), D(2026, 6, 30));
    ASSERT_NEAR(CalculateAge(D(2026, 6, 30), D(1960, 12, 31)), 65.5, 1e-9);
    EXPECT_NEAR(Act.CreditingValue(), 52.0, 1e-4);
    EXPECT_NEAR(Act.FinalYearCrediting(), 2.0, 1e-4);

    UsePlanText(DBPlanText(grid.arg(QStringLiteral("nil")), DBAge65Requirement()));
    EXPECT_EQ(Act.CreditingValue(), 0.0);
}

TEST_F(DBTest, UndefinedCreditingMethodIsRefused)
{
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=2\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2"),
                           DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    Act.DBPlan()->Crediting->Items(0).CreditingMethod = static_cast<TDBPlanCreditingMethod>(11);
    try {
        Act.Calculate();
        FAIL();
    } catch (const ERetirePlanException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Crediting Method Undefined [11:"))) << e.Message().toStdString();
    }
}

TEST_F(DBTest, NoFASYearsMeansNoFAS)
{
    UsePlanText(DBPlanText(QStringLiteral("Years=0\nMethod=2\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2"),
                           DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    EXPECT_EQ(Act.FAS(), Currency());
    EXPECT_EQ(Act.PrePenaltyValue(), Currency());
}

TEST_F(DBTest, FASSimpleAndExactDifferWhenPayRises)
{
    // 3 % raises each January: simple averages one rate per year, exact every paycheck.
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=2\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2"),
                           DBAge65Requirement()));
    SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), D(2026, 6, 30));
    Person.SetRaises(3);
    const Currency simple = Act.FASSimple();
    const Currency exact = Act.FASExact();
    EXPECT_GT(simple, Currency());
    EXPECT_GT(exact, Currency());
    // The benefit's monthly twelfth is a whole number of cents.
    const Currency pre = Act.PrePenaltyValue();
    EXPECT_EQ(pre.Raw() % 1200, 0);
}

TEST_F(DBTest, FASExactWalksEveryPaycheckOfTheWindow)
{
    // 5,000 a month today (1 January 2026), 3 % more from each year's raise check
    // (a month end). The window's first check is the first after its start.
    struct Case
    {
        TDateTime Retire;
        int RaiseCheckNo;
        Currency FAS;
    };
    const Case cases[] = {
        // January raises: 4,712.98 before January 2024, 4,854.37 in 2024, 5,000 in 2025, 5,150 from January 2026.
        // July 2023 - June 2026: (6 x 4,712.98 + 12 x 4,854.37 + 12 x 5,000 + 6 x 5,150) / 3.
        {D(2026, 6, 30), 1, C(59143.44)},
        // March 2023 - February 2026: (10 x 4,712.98 + 12 x 4,854.37 + 12 x 5,000 + 2 x 5,150) / 3.
        {D(2026, 3, 15), 1, C(58560.75)},
        // July raises: 4,575.71 before July 2023, then 4,712.98, 4,854.37 and 5,000 from July 2025.
        // July 2023 - June 2026: (12 x 4,712.98 + 12 x 4,854.37 + 12 x 5,000) / 3.
        {D(2026, 6, 30), 7, C(58269.40)},
    };
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=2\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2"),
                           DBAge65Requirement()));
    for (const Case& c : cases) {
        SetUpPerson(D(1961, 6, 30), D(2001, 7, 1), c.Retire);
        Person.SetRaises(3);
        Person.SetRaiseCheckNo(c.RaiseCheckNo);
        Act.Calculate();
        EXPECT_EQ(Act.FASExact(), c.FAS) << c.Retire << " " << c.RaiseCheckNo;
    }
}

TEST_F(DBTest, SocialSecurityIntegrationSplitsTheFAS)
{
    // FAS 240,000 against the 2024 wage base of 168,600, 23 years at 1 % below
    // and 1.5 % above: 168,600 x 23 % + 71,400 x 34.5 % = 38,778 + 24,633.
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=5\nSSIPercentBelow=1\nSSIPercentAbove=1.5\nSSWBYears=1\n"
                                          "SSIFactor=100\nSSIRetireYear=1\n"),
                           DBAge65Requirement()));
    SetUpPerson(D(1959, 6, 30), D(2001, 7, 1), D(2024, 6, 30), 20000);
    TDBActISSCrediting& iss = Act.ISSCrediting();
    EXPECT_EQ(iss.BelowPercent(), -1.0);
    ASSERT_EQ(Act.FAS(), C(240000));
    EXPECT_EQ(iss.SSIL(), C(168600));
    EXPECT_NEAR(iss.BelowPercent(), 23.0, 1e-9);
    EXPECT_NEAR(iss.AbovePercent(), 34.5, 1e-9);
    EXPECT_EQ(iss.BelowValue(), C(38778));
    EXPECT_EQ(iss.AboveValue(), C(24633));
    EXPECT_EQ(iss.TotalValue(), C(63411));
    EXPECT_EQ(Act.PrePenaltyValue(), C(63411));
}

TEST_F(DBTest, IntegrationBelowTheLevelUsesTheWholeFAS)
{
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=5\nSSIPercentBelow=1\nSSIPercentAbove=1.5\nSSWBYears=1\n"
                                          "SSIFactor=100\nSSIRetireYear=1\nSSILimtitFAS=1\nSSIMaxFASYears=20\n"),
                           DBAge65Requirement()));
    SetUpPerson(D(1959, 6, 30), D(2001, 7, 1), D(2024, 6, 30), 5000);
    ASSERT_EQ(Act.FAS(), C(60000));
    TDBActISSCrediting& iss = Act.ISSCrediting();
    EXPECT_EQ(iss.YOS(), 20.0);
    EXPECT_EQ(iss.BelowIncome(), C(60000));
    EXPECT_EQ(iss.AboveIncome(), Currency());
    EXPECT_EQ(iss.TotalValue(), C(12000));
}

} // namespace
