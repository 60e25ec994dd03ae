#include "foundation/types/MemIniFile.h"
#include "model/pensionmax/AnnuityProduct.h"

#include <gtest/gtest.h>

namespace {

QStringList AnnuityAges(const TAnnuityProductRates& aRates)
{
    QStringList ages;
    for (int i = 0; i < aRates.Count(); ++i)
        ages << QString::number(aRates.Items(i).Age());
    return ages;
}

TAnnuityProduct AnnuityFromText(const QString& aText)
{
    TAnnuityProduct product;
    product.LoadFromLines(aText.split(QLatin1Char('\n')));
    return product;
}

} // namespace

TEST(AnnuityProductTest, AnEmptyTextGivesTheDefaultsWithOneZeroMinimum)
{
    const TAnnuityProduct p = AnnuityFromText(QString());
    EXPECT_EQ(p.PayoutMethod(), apmTermAndLife);
    EXPECT_EQ(p.Years(), 5);
    EXPECT_EQ(p.StartAge(), 50);
    EXPECT_EQ(p.AgeStep(), 1);
    EXPECT_EQ(p.EndAge(), 80);
    EXPECT_EQ(p.NumDecimals(), 1);
    EXPECT_EQ(p.GenderMethod(), agmUnisex);
    EXPECT_EQ(p.InterpolateMethod(), apimAnnual);
    EXPECT_EQ(p.AnnuityRateMethod(), aprtPercentPerYear);
    ASSERT_EQ(p.Minimums().Count(), 1);
    EXPECT_EQ(p.Minimums().Items(0).MinValue(), Currency());
    EXPECT_EQ(p.Minimums().Items(0).Rates().Count(), 31);
    // All rates zero: the table cannot be used.
    EXPECT_EQ(p.ErrorMsg(), "Error in the annuity rate table");
}

TEST(AnnuityProductTest, StoredSettingsOutsideTheirRangesAreReplaced)
{
    const struct
    {
        const char* Text;
        int Payout, Years, Start, Step, End, Decimals, Table, Interp, RateMethod;
    } cases[] = {
        {"PayoutMethod=1\nPayoutYears=10\nMinAge=60\nAgeStep=5\nMaxAge=90\nNumDecimals=3\nTableType=1\n"
         "InterpolateMethod=4\nAnnuityRateMethod=1",
         1, 10, 60, 5, 90, 3, 1, 4, 1},
        {"PayoutMethod=3\nPayoutYears=51\nMinAge=0\nAgeStep=0\nMaxAge=101\nNumDecimals=9\nTableType=2\n"
         "InterpolateMethod=5\nAnnuityRateMethod=2",
         1, 5, 50, 1, 80, 4, 0, 1, 0},
        {"PayoutMethod=-1\nPayoutYears=0\nMinAge=100\nAgeStep=51\nMaxAge=49\nNumDecimals=-2\nTableType=-1\n"
         "InterpolateMethod=-1\nAnnuityRateMethod=-1",
         1, 5, 50, 5, 80, 1, 0, 1, 0},
        // An ending age below the starting age is raised to it.
        {"MinAge=95\nMaxAge=60", 0, 5, 95, 1, 95, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TAnnuityProduct p = AnnuityFromText(QStringLiteral("[AnnuityProduct]\n") + QString::fromLatin1(c.Text));
        EXPECT_EQ(int(p.PayoutMethod()), c.Payout);
        EXPECT_EQ(p.Years(), c.Years);
        EXPECT_EQ(p.StartAge(), c.Start);
        EXPECT_EQ(p.AgeStep(), c.Step);
        EXPECT_EQ(p.EndAge(), c.End);
        EXPECT_EQ(p.NumDecimals(), c.Decimals);
        EXPECT_EQ(int(p.GenderMethod()), c.Table);
        EXPECT_EQ(int(p.InterpolateMethod()), c.Interp);
        EXPECT_EQ(int(p.AnnuityRateMethod()), c.RateMethod);
    }
}

TEST(AnnuityProductTest, RatesAreReadForTheAgeRangeOnlyAndCutToTheirLimits)
{
    const TAnnuityProduct p = AnnuityFromText(QStringLiteral("[AnnuityProduct]\nMinAge=60\nAgeStep=5\nMaxAge=70\n"
                                                             "[Minimum]\nCount=2\n"
                                                             "[Minimum_0]\nMinValue=100000\n"
                                                             "[Minimum_0_60]\nMale=6.5\nFemale=-1\nUnisex=95\n"
                                                             "[Minimum_0_75]\nMale=9\n"
                                                             "[Minimum_1]\nMinValue=25000.5\n"
                                                             "[Minimum_1_65]\nUnisex=7.25\n"));
    ASSERT_EQ(p.Minimums().Count(), 2);
    // Sorted by purchase amount.
    const TAnnuityProductMinimum& low = p.Minimums().Items(0);
    const TAnnuityProductMinimum& high = p.Minimums().Items(1);
    EXPECT_EQ(low.MinValue(), Currency(25000.5));
    EXPECT_EQ(high.MinValue(), Currency(100000));
    EXPECT_EQ(p.RequiredPrincipal(), Currency(25000.5));
    EXPECT_EQ(p.Minimums().CurrMaxMinimum(), Currency(100000));
    EXPECT_EQ(AnnuityAges(high.Rates()), QStringList({"60", "65", "70"}));
    EXPECT_DOUBLE_EQ(high.Rates().GetRateByAge(60, aprtMale), 6.5);
    EXPECT_DOUBLE_EQ(high.Rates().GetRateByAge(60, aprtFemale), 0);
    EXPECT_DOUBLE_EQ(high.Rates().GetRateByAge(60, aprtUnisex), 90);
    EXPECT_DOUBLE_EQ(high.Rates().GetRateByAge(75, aprtMale), 0); // outside the range: not read
    EXPECT_DOUBLE_EQ(low.Rates().GetRateByAge(65, aprtUnisex), 7.25);
}

TEST(AnnuityProductTest, SavedProductsReadBackTheSame)
{
    TAnnuityProduct p(7, QStringLiteral("Gold"));
    p.SetPayoutMethod(apmTermAndLife);
    p.SetYears(10);
    p.SetStartAge(60);
    p.SetAgeStep(0); // stored as 1
    p.SetAgeStep(2);
    p.SetEndAge(64);
    p.SetNumDecimals(3);
    p.SetGenderMethod(agmGender);
    p.SetInterpolateMethod(apimMonthly);
    p.SetAnnuityRateMethod(aprtDollarPerThousandPerMonth);
    p.Minimums().Add(Currency(50000)).ReconstructRateTable();
    p.Minimums().Add(Currency(10000)).ReconstructRateTable();
    double rate = 5;
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < 3; ++i) {
            p.Minimums().Items(m).Rates().Items(i).SetMale(rate += 0.125);
            p.Minimums().Items(m).Rates().Items(i).SetFemale(rate + 1);
        }
    const QStringList lines = p.SaveToLines();
    TAnnuityProduct back;
    back.LoadFromLines(lines);
    EXPECT_EQ(back.SaveToLines(), p.SaveToLines());
    EXPECT_EQ(back.Years(), 10);
    EXPECT_EQ(back.AgeStep(), 2);
    EXPECT_EQ(back.AnnuityRateMethod(), aprtDollarPerThousandPerMonth);
    // The save sorted the minimums: the first rates written went to 50,000.
    EXPECT_EQ(back.Minimums().Items(0).MinValue(), Currency(10000));
    EXPECT_DOUBLE_EQ(back.Minimums().Items(1).Rates().GetRateByAge(60, aprtMale), 5.125);
    EXPECT_DOUBLE_EQ(back.Minimums().Items(0).Rates().GetRateByAge(64, aprtFemale), 6.75);
    EXPECT_TRUE(back.ErrorMsg().isEmpty());
}

TEST(AnnuityProductTest, AChangedAgeRangeKeepsTheRatesOfTheAgesThatStay)
{
    TAnnuityProduct p;
    p.SetStartAge(60);
    p.SetAgeStep(5);
    p.SetEndAge(70);
    TAnnuityProductMinimum& m = p.Minimums().Add(Currency(1000));
    m.ReconstructRateTable();
    m.Rates().Items(0).SetUnisex(6); // 60
    m.Rates().Items(1).SetUnisex(7); // 65
    m.Rates().Items(2).SetUnisex(8); // 70
    p.SetStartAge(65);
    p.SetEndAge(80);
    p.Minimums().ReconstructRateTable();
    EXPECT_EQ(AnnuityAges(m.Rates()), QStringList({"65", "70", "75", "80"}));
    EXPECT_DOUBLE_EQ(m.Rates().GetRateByAge(65, aprtUnisex), 7);
    EXPECT_DOUBLE_EQ(m.Rates().GetRateByAge(70, aprtUnisex), 8);
    EXPECT_DOUBLE_EQ(m.Rates().GetRateByAge(75, aprtUnisex), 0);
    EXPECT_EQ(m.MinValue(), Currency(1000));
}

TEST(AnnuityProductTest, ErrorsLookOnlyAtTheColumnsInUse)
{
    const struct
    {
        TAnnuityProductGenderMethod Method;
        double Female[3];
        double Male[3];
        double Unisex[3];
        bool Error;
    } cases[] = {
        {agmUnisex, {0, 0, 0}, {0, 0, 0}, {5, 6, 7}, false},
        {agmUnisex, {5, 6, 7}, {5, 6, 7}, {5, 0, 7}, true},
        {agmUnisex, {0, 0, 0}, {0, 0, 0}, {5, 4.9, 7}, true},
        // Only a rate below the first row's is an error, not one below its neighbour.
        {agmUnisex, {0, 0, 0}, {0, 0, 0}, {5, 7, 6}, false},
        {agmGender, {5, 6, 7}, {5, 6, 7}, {0, 0, 0}, false},
        {agmGender, {5, 6, 7}, {5, 6, 0}, {5, 6, 7}, true},
        {agmGender, {5, 4, 7}, {5, 6, 7}, {5, 6, 7}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        TAnnuityProduct p;
        p.SetStartAge(60);
        p.SetAgeStep(1);
        p.SetEndAge(62);
        p.SetGenderMethod(c.Method);
        TAnnuityProductMinimum& m = p.Minimums().Add(Currency(0));
        m.ReconstructRateTable();
        for (int i = 0; i < 3; ++i) {
            m.Rates().Items(i).SetFemale(c.Female[i]);
            m.Rates().Items(i).SetMale(c.Male[i]);
            m.Rates().Items(i).SetUnisex(c.Unisex[i]);
        }
        EXPECT_EQ(m.HasError(), c.Error);
        EXPECT_EQ(p.ErrorMsg(), c.Error ? "Error in the annuity rate table" : "");
    }
    TAnnuityProduct none;
    EXPECT_EQ(none.ErrorMsg(), "The annuity rate table has no minimums.");
    none.Minimums().Add(Currency(0)); // an empty table
    EXPECT_EQ(none.ErrorMsg(), "Error in the annuity rate table");
}

namespace {

// Made up for the tests, not an insurer's figures: male rates 6.0 at 60 and
// 7.0 at 65, by sex, one minimum from 10,000.
void MakeTwoAgeProduct(TAnnuityProduct& aProduct, TAnnuityProductInterpolateMethod aMethod)
{
    aProduct.SetGenderMethod(agmGender);
    aProduct.SetStartAge(60);
    aProduct.SetAgeStep(5);
    aProduct.SetEndAge(65);
    aProduct.SetInterpolateMethod(aMethod);
    TAnnuityProductMinimum& minimum = aProduct.Minimums().Add(Currency(10000));
    minimum.ReconstructRateTable();
    minimum.Rates().Items(0).SetMale(6.0);
    minimum.Rates().Items(0).SetFemale(5.0);
    minimum.Rates().Items(1).SetMale(7.0);
    minimum.Rates().Items(1).SetFemale(6.0);
}

} // namespace

TEST(AnnuityProductTest, RatesBetweenTableAgesStepByTheInterpolationMethod)
{
    const struct
    {
        TAnnuityProductInterpolateMethod Method;
        double Age;
        double Rate;
    } cases[] = {
        {apimNone, 62.3, 6.0},       {apimAnnual, 62.3, 6.4},     {apimSemiAnnual, 62.3, 6.4},
        {apimQuarterly, 62.3, 6.45}, {apimMonthly, 62.3, 6.45},   {apimMonthly, 62.25, 6.45},
        {apimNone, 65, 7.0},         {apimAnnual, 65, 7.0},       {apimMonthly, 65, 7.0},
        {apimAnnual, 60.0005, 6.0},  {apimMonthly, 64.9995, 7.0}, {apimNone, 59.9, 0},
        {apimMonthly, 65.1, 0},      {apimMonthly, 60, 6.0},
    };
    for (const auto& c : cases) {
        TAnnuityProduct p;
        MakeTwoAgeProduct(p, c.Method);
        EXPECT_NEAR(p.GetAnnuityRate(Currency(10000), c.Age, geMale), c.Rate, 1e-9)
            << "method " << int(c.Method) << " age " << c.Age;
    }
    // 60.001 is past the tolerance of a row: one month of twelve per year.
    TAnnuityProduct monthly;
    MakeTwoAgeProduct(monthly, apimMonthly);
    EXPECT_NEAR(monthly.GetAnnuityRate(Currency(10000), 60.001, geMale), 6.0, 1e-9);
    EXPECT_NEAR(monthly.GetAnnuityRate(Currency(10000), 60.09, geMale), 6.0 + 1.0 / 60, 1e-9);
    // The female column by sex; the unisex column is not read.
    EXPECT_NEAR(monthly.GetAnnuityRate(Currency(10000), 62.5, geFemale), 5.5, 1e-9);
}

TEST(AnnuityProductTest, APurchaseUsesTheLargestMinimumAtOrBelowIt)
{
    TAnnuityProduct p;
    MakeTwoAgeProduct(p, apimNone);
    TAnnuityProductMinimum& large = p.Minimums().Add(Currency(100000));
    large.ReconstructRateTable();
    large.Rates().Items(0).SetMale(6.5);
    large.Rates().Items(1).SetMale(7.5);
    EXPECT_EQ(p.Minimums().GetTableForMinimum(Currency(9999.99)), nullptr);
    EXPECT_EQ(p.GetAnnuityRate(Currency(9999.99), 60, geMale), 0);
    EXPECT_EQ(p.GetAnnuityRate(Currency(10000), 60, geMale), 6.0);
    EXPECT_EQ(p.GetAnnuityRate(Currency(99999), 60, geMale), 6.0);
    EXPECT_EQ(p.GetAnnuityRate(Currency(100000), 60, geMale), 6.5);
    EXPECT_EQ(p.GetAnnuityRate(Currency(5000000), 65, geMale), 7.5);
}

TEST(AnnuityProductTest, AStoredCountIsBoundedBeforeAnythingIsRead)
{
    const struct
    {
        const char* Count;
        int Minimums;
    } cases[] = {{"0", 1}, {"-4", 1}, {"3", 3}, {"2000000000", AnnuityProductMaxMinimums}};
    for (const auto& c : cases) {
        const TAnnuityProduct p = AnnuityFromText(
            QStringLiteral("[AnnuityProduct]\nMinAge=60\nAgeStep=5\nMaxAge=70\n[Minimum]\nCount=%1").arg(c.Count));
        EXPECT_EQ(p.Minimums().Count(), c.Minimums) << c.Count;
    }
}
