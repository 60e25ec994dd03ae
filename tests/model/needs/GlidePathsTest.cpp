#include "NeedsFixtures.h"

#include "foundation/model/PensionRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "model/needs/GlidePaths.h"

#include <QMap>
#include <cmath>

namespace {

double DayFactor(double aRate, int aDays, bool aLeap)
{
    return std::pow(std::pow(1 + aRate / 100, 1.0 / (aLeap ? 366 : 365)), aDays);
}

class GlidePathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGlidePathTextSource([](const QString& aKey) { return Book.value(aKey); });
    }
    void TearDown() override { SetGlidePathTextSource({}); }

    TGlidePath& Path(std::initializer_list<std::pair<double, double>> aSteps)
    {
        TGlidePath& p = FPaths.Add(FPaths.Count() + 1, QStringLiteral("Target 2030"), nullptr);
        for (const auto& s : aSteps)
            p.YearsAndRORs().Add(s.first, s.second);
        return p;
    }

    static inline const QMap<QString, QString> Book{
        {QStringLiteral("PrefixName"), QStringLiteral("The <name> glide path")},
        {QStringLiteral("PrefixAnalysis"), QStringLiteral("The analysis")},
        {QStringLiteral("NotConfigured"), QStringLiteral("%s has no rates")},
        {QStringLiteral("NotFound"), QStringLiteral(" has no rates within the years")},
        {QStringLiteral("RateAllSame"), QStringLiteral("%s earns %s in all years")},
        {QStringLiteral("AssumesInitial"), QStringLiteral(" assumes an initial")},
        {QStringLiteral("HasA"), QStringLiteral(" has a")},
        {QStringLiteral("PreRetireRor"), QStringLiteral(" rate of %s")},
        {QStringLiteral("And"), QStringLiteral(" and")},
        {QStringLiteral("Changes"), QStringLiteral(" changing to")},
        {QStringLiteral("RateWithYears"), QStringLiteral("%s at %s year%s before retirement")},
        {QStringLiteral("ConfiguredByAct"), QStringLiteral("the account's own rate")},
        {QStringLiteral("DuringRetireRor"), QStringLiteral("During retirement it earns ")},
    };

    TROREquivalents FRates;
    TGlidePaths FPaths{&FRates};
};

TEST_F(GlidePathsTest, PeriodsAreSplitAtTheStepDates)
{
    TGlidePath& p = Path({{5, 5}, {10, 7}});
    const TDateTime retire = D(2030, 6, 30);
    EXPECT_NEAR(p.RORForPeriod(30, D(2025, 6, 30), retire, false, 0, 0), DayFactor(7, 30, false), 1e-10);
    EXPECT_NEAR(p.RORForPeriod(31, D(2025, 7, 31), retire, false, 0, 0), DayFactor(5, 31, false), 1e-10);
    EXPECT_NEAR(p.RORForPeriod(30, D(2025, 7, 15), retire, false, 0, 0),
                DayFactor(7, 15, false) * DayFactor(5, 15, false), 1e-10);
    // Steps sorted most years first; the first covers all earlier time.
    EXPECT_DOUBLE_EQ(p.YearsAndRORs()[0].Years(), 10);
    EXPECT_EQ(p.YearsAndRORs()[1].StartDate(), D(2025, 6, 30));
    EXPECT_NEAR(p.RORForPeriod(31, D(2001, 1, 31), retire, false, 0, 0), DayFactor(7, 31, false), 1e-10);
    // An offset in percentage points is added to the step rates.
    EXPECT_NEAR(p.RORForPeriod(31, D(2025, 7, 31), retire, true, 1, 0), DayFactor(6, 31, true), 1e-10);
}

TEST_F(GlidePathsTest, RetirementRateAndTheBoundaryDay)
{
    TGlidePath& p = Path({{10, 7}});
    p.SetIncludesRetireROR(true);
    p.SetRetireROR(4);
    const TDateTime retire = D(2030, 6, 30);
    EXPECT_NEAR(p.RORForPeriod(30, retire, retire, false, 0, 0), DayFactor(7, 30, false), 1e-10);
    EXPECT_DOUBLE_EQ(p.RORForPeriod(0, retire, retire, false, 0, 0), 1.0);
    EXPECT_NEAR(p.RORForPeriod(31, D(2030, 7, 31), retire, false, 0, 0.5), DayFactor(4.5, 31, false), 1e-10);
    // Longer than a year: the one-day factor raised to the days.
    EXPECT_NEAR(p.RORForPeriod(400, D(2032, 1, 31), retire, false, 0, 0), DayFactor(4, 400, false), 1e-9);
    EXPECT_TRUE(FPaths.GetPathUsesRetireROR(p.ID()));
    EXPECT_FALSE(FPaths.GetPathUsesRetireROR(99));
    TGlidePath& none = Path({});
    EXPECT_DOUBLE_EQ(none.RORForPeriod(31, D(2025, 7, 31), retire, false, 0, 0), 1.0);
}

TEST_F(GlidePathsTest, ChangeFlagsAndTolerances)
{
    TGlidePath& p = Path({});
    p.ClearChangedFlag();
    p.SetName(QStringLiteral("TARGET 2030"));
    EXPECT_FALSE(p.Changed());
    TGlidePathYearAndROR& step = p.YearsAndRORs().Add(10, 6.5);
    EXPECT_TRUE(p.Changed());
    p.ClearChangedFlag();
    step.SetYears(10.05);
    step.SetROR(6.50005);
    EXPECT_FALSE(p.Changed());
    EXPECT_DOUBLE_EQ(step.Years(), 10);
    step.SetYears(10.5);
    EXPECT_TRUE(p.Changed());
    EXPECT_EQ(TGlidePathYearAndROR().Data(), QStringLiteral("0,0%"));
    step.SetYears(10);
    EXPECT_EQ(step.Data(), QStringLiteral("10,6.5%"));
    EXPECT_EQ(p.YearsAndRORs().Data(), QStringLiteral("Years,Percent\r\n10,6.5%"));
    EXPECT_THROW(p.YearsAndRORs().Delete(3), ERangeError);
}

TEST_F(GlidePathsTest, SettingsTextRoundTripsAndSkipsBadSteps)
{
    TGlidePath& p = Path({{15, 8}, {5, 4.25}});
    p.SetIncludesRetireROR(true);
    p.SetRetireROR(3.5);
    p.SetVisible(false);
    TMemIniFile ini;
    p.SaveData(ini);
    QStringList lines;
    ini.GetStrings(lines);
    TGlidePath& back = FPaths.Add(7, QStringLiteral("Copy"), &lines);
    EXPECT_FALSE(back.Changed());
    EXPECT_TRUE(back.IncludesRetireROR());
    EXPECT_DOUBLE_EQ(back.RetireROR(), 3.5);
    EXPECT_FALSE(back.Visible());
    ASSERT_EQ(back.YearsAndRORs().Count(), 2);
    EXPECT_DOUBLE_EQ(back.YearsAndRORs()[1].ROR(), 4.25);

    const QStringList damaged{QStringLiteral("[GlidePaths]"), QStringLiteral("Count=2"),
                              QStringLiteral("[GlidePath_0]"), QStringLiteral("Years=-3"), QStringLiteral("ROR=5"),
                              QStringLiteral("[GlidePath_1]"), QStringLiteral("Years=4"), QStringLiteral("ROR=6"),
                              QStringLiteral("[GlidePath_2]"), QStringLiteral("Years=2"), QStringLiteral("ROR=3")};
    TGlidePath& partial = FPaths.Add(8, QStringLiteral("Partial"), &damaged);
    ASSERT_EQ(partial.YearsAndRORs().Count(), 1);
    EXPECT_DOUBLE_EQ(partial.YearsAndRORs()[0].Years(), 4);
    EXPECT_TRUE(partial.Visible());

    TGlidePaths copy(&FRates);
    copy.Assign(FPaths);
    ASSERT_EQ(copy.Count(), FPaths.Count());
    EXPECT_EQ(copy.ByName(QStringLiteral("copy"))->ID(), 7);
    EXPECT_EQ(copy.IndexByID(8), 2);
    EXPECT_EQ(copy.ByID(42), nullptr);
}

TEST_F(GlidePathsTest, DescriptionsFromTheLanguageBook)
{
    TGlidePath& p = Path({{5, 5}, {15, 8}, {1, 4}});
    EXPECT_EQ(p.Descrip(),
              QStringLiteral("The Target 2030 glide path assumes an initial rate of 8%, changing to 5% at 5 years "
                             "before retirement, and 4% at 1 year before retirement. During retirement it earns the "
                             "account's own rate."));
    EXPECT_EQ(p.GetPreRetireDescrip(6), QStringLiteral("8%, changing to 5% at 5 years before retirement, and 4% at 1 "
                                                       "year before retirement"));
    TGlidePath& same = Path({{10, 6}});
    same.SetIncludesRetireROR(true);
    same.SetRetireROR(6);
    EXPECT_EQ(same.Descrip(), QStringLiteral("The Target 2030 glide path earns 6% in all years"));
    TGlidePath& empty = Path({});
    EXPECT_EQ(empty.GetRORDescrip(gpptAnalysis, true, 10),
              QStringLiteral("The analysis has no rates. During retirement it earns the account's own rate."));
}

} // namespace
