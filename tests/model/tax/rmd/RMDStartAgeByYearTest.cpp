#include "model/tax/rmd/RMDCalc.h"

#include <gtest/gtest.h>

TEST(RMDStartAgeByYear, ApplicableAgeByBirthYear)
{
    struct Case {
        int birthYear;
        double age;
    };
    // IRC 401(a)(9)(C) as amended by SECURE (2019) and SECURE 2.0 (2022).
    const Case cases[] = {{1940, 70.5}, {1948, 70.5}, {1949, 72}, {1950, 72}, {1951, 73},
                          {1959, 73},   {1960, 75},   {1975, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(RMDStartAge(c.birthYear), c.age) << c.birthYear;
}

TEST(RMDStartAgeByYear, AgeReachedAtOrAfterTheApplicableAge)
{
    EXPECT_FALSE(RMDAgeReached(1955, 72.99));
    EXPECT_TRUE(RMDAgeReached(1955, 73));
    EXPECT_FALSE(RMDAgeReached(1962, 74.5));
    EXPECT_TRUE(RMDAgeReached(1962, 75));
    EXPECT_TRUE(RMDAgeReached(1945, 70.5));
}
