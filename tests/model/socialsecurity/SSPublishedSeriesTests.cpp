// Social Security figures of every published year, and a worked maximum-earner
// benefit built from them. Sources (reference ids): average wage index 1951-2024,
// taxable maximum 1937-2026 and benefit increases 1975-2025 from SSA OACT's AnyPIA
// program data (ANYPIA; 1975-2001 increases also in SSA's fact sheet "History of
// Automatic Cost-Of-Living Adjustments", SSA-COLA-FS, with December 1999 at 2.5 %
// after P.L. 106-554); PIA bend points 1979-2026 from SSA's bend point page
// (PE-BP, several years read on SSA-BP-PAGES); earnings-test exempt amounts
// 2000-2026 from AnyPIA rtgenrl.cpp and SSA's rtea pages (SSA-RTEA, PE-RTEA).

#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "SSTestSupport.h"

#include <optional>
#include <utility>

namespace {

struct TYearMoney
{
    int Year;
    const char* Amount;
};

struct TYearPair
{
    int Year;
    int First, Second;
};

struct TYearRate
{
    int Year;
    double Percent;
};

constexpr std::pair<int, int> PublishedTaxableMaximum[] = {
    {1937, 3000}, {1938, 3000}, {1939, 3000}, {1940, 3000}, {1941, 3000}, {1942, 3000}, {1943, 3000}, {1944, 3000},
    {1945, 3000}, {1946, 3000}, {1947, 3000}, {1948, 3000}, {1949, 3000}, {1950, 3000}, {1951, 3600}, {1952, 3600},
    {1953, 3600}, {1954, 3600}, {1955, 4200}, {1956, 4200}, {1957, 4200}, {1958, 4200}, {1959, 4800}, {1960, 4800},
    {1961, 4800}, {1962, 4800}, {1963, 4800}, {1964, 4800}, {1965, 4800}, {1966, 6600}, {1967, 6600}, {1968, 7800},
    {1969, 7800}, {1970, 7800}, {1971, 7800}, {1972, 9000}, {1973, 10800}, {1974, 13200}, {1975, 14100}, {1976, 15300},
    {1977, 16500}, {1978, 17700}, {1979, 22900}, {1980, 25900}, {1981, 29700}, {1982, 32400}, {1983, 35700}, {1984, 37800},
    {1985, 39600}, {1986, 42000}, {1987, 43800}, {1988, 45000}, {1989, 48000}, {1990, 51300}, {1991, 53400}, {1992, 55500},
    {1993, 57600}, {1994, 60600}, {1995, 61200}, {1996, 62700}, {1997, 65400}, {1998, 68400}, {1999, 72600}, {2000, 76200},
    {2001, 80400}, {2002, 84900}, {2003, 87000}, {2004, 87900}, {2005, 90000}, {2006, 94200}, {2007, 97500}, {2008, 102000},
    {2009, 106800}, {2010, 106800}, {2011, 106800}, {2012, 110100}, {2013, 113700}, {2014, 117000}, {2015, 118500}, {2016, 118500},
    {2017, 127200}, {2018, 128400}, {2019, 132900}, {2020, 137700}, {2021, 142800}, {2022, 147000}, {2023, 160200}, {2024, 168600},
    {2025, 176100}, {2026, 184500},
};

} // namespace

TEST(SSPublishedSeries, AverageWageIndexEveryYear)
{
    const TYearMoney published[] = {
        {1951, "2799.16"}, {1952, "2973.32"}, {1953, "3139.44"}, {1954, "3155.64"}, {1955, "3301.44"}, {1956, "3532.36"},
        {1957, "3641.72"}, {1958, "3673.80"}, {1959, "3855.80"}, {1960, "4007.12"}, {1961, "4086.76"}, {1962, "4291.40"},
        {1963, "4396.64"}, {1964, "4576.32"}, {1965, "4658.72"}, {1966, "4938.36"}, {1967, "5213.44"}, {1968, "5571.76"},
        {1969, "5893.76"}, {1970, "6186.24"}, {1971, "6497.08"}, {1972, "7133.80"}, {1973, "7580.16"}, {1974, "8030.76"},
        {1975, "8630.92"}, {1976, "9226.48"}, {1977, "9779.44"}, {1978, "10556.03"}, {1979, "11479.46"}, {1980, "12513.46"},
        {1981, "13773.10"}, {1982, "14531.34"}, {1983, "15239.24"}, {1984, "16135.07"}, {1985, "16822.51"}, {1986, "17321.82"},
        {1987, "18426.51"}, {1988, "19334.04"}, {1989, "20099.55"}, {1990, "21027.98"}, {1991, "21811.60"}, {1992, "22935.42"},
        {1993, "23132.67"}, {1994, "23753.53"}, {1995, "24705.66"}, {1996, "25913.90"}, {1997, "27426.00"}, {1998, "28861.44"},
        {1999, "30469.84"}, {2000, "32154.82"}, {2001, "32921.92"}, {2002, "33252.09"}, {2003, "34064.95"}, {2004, "35648.55"},
        {2005, "36952.94"}, {2006, "38651.41"}, {2007, "40405.48"}, {2008, "41334.97"}, {2009, "40711.61"}, {2010, "41673.83"},
        {2011, "42979.61"}, {2012, "44321.67"}, {2013, "44888.16"}, {2014, "46481.52"}, {2015, "48098.63"}, {2016, "48642.15"},
        {2017, "50321.89"}, {2018, "52145.80"}, {2019, "54099.99"}, {2020, "55628.60"}, {2021, "60575.07"}, {2022, "63795.13"},
        {2023, "66621.80"}, {2024, "69846.57"},
    };
    for (const TYearMoney& y : published)
        EXPECT_EQ(SocialSecurityConsts::AvgWageForYear(y.Year), SSMoney(y.Amount)) << y.Year;
}

TEST(SSPublishedSeries, TaxableMaximumEveryYear)
{
    for (const auto& [year, base] : PublishedTaxableMaximum)
        EXPECT_EQ(SocialSecurityConsts::SSWageBaseForYear(year), Currency(base)) << year;
}

TEST(SSPublishedSeries, BendPointsEveryYearOfEligibility)
{
    const TYearPair published[] = {
        {1979, 180, 1085}, {1980, 194, 1171}, {1981, 211, 1274}, {1982, 230, 1388}, {1983, 254, 1528}, {1984, 267, 1612},
        {1985, 280, 1691}, {1986, 297, 1790}, {1987, 310, 1866}, {1988, 319, 1922}, {1989, 339, 2044}, {1990, 356, 2145},
        {1991, 370, 2230}, {1992, 387, 2333}, {1993, 401, 2420}, {1994, 422, 2545}, {1995, 426, 2567}, {1996, 437, 2635},
        {1997, 455, 2741}, {1998, 477, 2875}, {1999, 505, 3043}, {2000, 531, 3202}, {2001, 561, 3381}, {2002, 592, 3567},
        {2003, 606, 3653}, {2004, 612, 3689}, {2005, 627, 3779}, {2006, 656, 3955}, {2007, 680, 4100}, {2008, 711, 4288},
        {2009, 744, 4483}, {2010, 761, 4586}, {2011, 749, 4517}, {2012, 767, 4624}, {2013, 791, 4768}, {2014, 816, 4917},
        {2015, 826, 4980}, {2016, 856, 5157}, {2017, 885, 5336}, {2018, 895, 5397}, {2019, 926, 5583}, {2020, 960, 5785},
        {2021, 996, 6002}, {2022, 1024, 6172}, {2023, 1115, 6721}, {2024, 1174, 7078}, {2025, 1226, 7391}, {2026, 1286, 7749},
    };
    for (const TYearPair& y : published) {
        const SocialSecurityConsts::TSSBendPoints points = SocialSecurityConsts::BendPointsForYear(y.Year);
        EXPECT_EQ(points.First, y.First) << y.Year;
        EXPECT_EQ(points.Second, y.Second) << y.Year;
    }
}

TEST(SSPublishedSeries, EarningsTestExemptAmountsSince2000)
{
    // Under full retirement age all year; in the year full retirement age is reached.
    const TYearPair published[] = {
        {2000, 10080, 17000}, {2001, 10680, 25000}, {2002, 11280, 30000}, {2003, 11520, 30720}, {2004, 11640, 31080},
        {2005, 12000, 31800}, {2006, 12480, 33240}, {2007, 12960, 34440}, {2008, 13560, 36120}, {2009, 14160, 37680},
        {2010, 14160, 37680}, {2011, 14160, 37680}, {2012, 14640, 38880}, {2013, 15120, 40080}, {2014, 15480, 41400},
        {2015, 15720, 41880}, {2016, 15720, 41880}, {2017, 16920, 44880}, {2018, 17040, 45360}, {2019, 17640, 46920},
        {2020, 18240, 48600}, {2021, 18960, 50520}, {2022, 19560, 51960}, {2023, 21240, 56520}, {2024, 22320, 59520},
        {2025, 23400, 62160}, {2026, 24480, 65160},
    };
    for (const TYearPair& y : published) {
        EXPECT_EQ(TSSEarningsTest::LoEarningsTest(y.Year), Currency(y.First)) << y.Year;
        EXPECT_EQ(TSSEarningsTest::HiEarningsTest(y.Year), Currency(y.Second)) << y.Year;
    }
}

TEST(SSPublishedSeries, BenefitIncreasesEveryYear)
{
    const TYearRate published[] = {
        {1975, 8.0}, {1976, 6.4}, {1977, 5.9}, {1978, 6.5}, {1979, 9.9}, {1980, 14.3}, {1981, 11.2}, {1982, 7.4},
        {1983, 3.5}, {1984, 3.5}, {1985, 3.1}, {1986, 1.3}, {1987, 4.2}, {1988, 4.0}, {1989, 4.7}, {1990, 5.4},
        {1991, 3.7}, {1992, 3.0}, {1993, 2.6}, {1994, 2.8}, {1995, 2.6}, {1996, 2.9}, {1997, 2.1}, {1998, 1.3},
        {1999, 2.5}, {2000, 3.5}, {2001, 2.6}, {2002, 1.4}, {2003, 2.1}, {2004, 2.7}, {2005, 4.1}, {2006, 3.3},
        {2007, 2.3}, {2008, 5.8}, {2009, 0.0}, {2010, 0.0}, {2011, 3.6}, {2012, 1.7}, {2013, 1.5}, {2014, 1.7},
        {2015, 0.0}, {2016, 0.3}, {2017, 2.0}, {2018, 2.8}, {2019, 1.6}, {2020, 1.3}, {2021, 5.9}, {2022, 8.7},
        {2023, 3.2}, {2024, 2.5}, {2025, 2.8},
    };
    for (const TYearRate& y : published) {
        const std::optional<double> cola = SocialSecurityConsts::COLAForYear(y.Year);
        ASSERT_TRUE(cola.has_value()) << y.Year;
        EXPECT_DOUBLE_EQ(*cola, y.Percent) << y.Year;
    }
}

namespace {

struct TMaximumEarner
{
    int BornYear, BornMonth, BornDay;
    int FirstYear, LastYear; // ages 22 to 61, each at the year's taxable maximum
    int AIME;
    const char* PIA;
};

} // namespace

// A worker who earns the taxable maximum every year from 22 to 61. Each year is
// indexed by AWI(year of 60) / AWI(year), to the cent; the years from 60 on count at
// face value; the highest 35 over 420 months, cut to the dollar, give the AIME; the
// 90/32/15 % formula with the bend points of the year of 62, cut to the dime, the PIA.
TEST_F(SSClockTest, MaximumEarnerBenefitFromThePublishedSeries)
{
    const TMaximumEarner cases[] = {
        // Indexing year 2022 (AWI 63,795.13), eligible 2024 (1,174 / 7,078): the 35 highest
        // indexed years sum to 5,502,266.15, / 420 = 13,100.63 -> 13,100;
        // 1,056.60 + 0.32 x 5,904 = 1,889.28 + 0.15 x 6,022 = 903.30 -> 3,849.18.
        {1962, 5, 20, 1984, 2023, 13100, "3849.10"},
        // Indexing year 2024 (AWI 69,846.57), eligible 2026 (1,286 / 7,749): 6,030,401.17,
        // / 420 = 14,358.10 -> 14,358; 1,157.40 + 2,068.16 + 0.15 x 6,609 = 991.35 -> 4,216.91.
        {1964, 6, 15, 1986, 2025, 14358, "4216.90"},
    };
    for (const TMaximumEarner& c : cases) {
        SCOPED_TRACE(c.BornYear);
        TSSPerson p(csClient);
        p.SetDOB(SSDate(c.BornYear, c.BornMonth, c.BornDay));
        p.SetRetireAge(70);
        p.SetRetireMonth(12);
        p.SetLifeExpectAge(90);
        for (const auto& [year, base] : PublishedTaxableMaximum)
            if (year >= c.FirstYear && year <= c.LastYear)
                p.Earnings().Add(year, Currency(base));
        ASSERT_EQ(p.Earnings().Count(), c.LastYear - c.FirstYear + 1);
        EXPECT_EQ(p.Earnings().CalcAvgIndexedMonthlyEarnings(SSDate(2040, 1, 1)), Currency(c.AIME));
        p.SetBenefitMethod(ssbmHistoricalIncome);
        p.Calculate();
        EXPECT_EQ(p.PIA(), SSMoney(c.PIA));
    }
}
