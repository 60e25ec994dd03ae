// The FERS minimum retirement age of every year of birth, 5 U.S.C. 8412(h):
// 55 before 1948, two months more for each year to 1952, 56 for 1953-1964, two
// months more for each year to 1969, 57 from 1970 (reference fers_csrs/fers_mra.csv:
// PSRETIREMENT, THEBALANCECAREERS, REFERENCE.COM).

#include "model/federal/FedRules.h"

#include <gtest/gtest.h>

TEST(FedPublishedMRA, EveryYearOfBirth)
{
    struct TCase
    {
        int From, To;
        int Years, Months;
    };
    const TCase published[] = {
        {1930, 1947, 55, 0}, {1948, 1948, 55, 2}, {1949, 1949, 55, 4}, {1950, 1950, 55, 6}, {1951, 1951, 55, 8},
        {1952, 1952, 55, 10}, {1953, 1964, 56, 0}, {1965, 1965, 56, 2}, {1966, 1966, 56, 4}, {1967, 1967, 56, 6},
        {1968, 1968, 56, 8}, {1969, 1969, 56, 10}, {1970, 2005, 57, 0},
    };
    for (const TCase& c : published)
        for (int year = c.From; year <= c.To; ++year)
            EXPECT_DOUBLE_EQ(FedCalcMRA(true, year), c.Years + c.Months / 12.0) << year;
}
