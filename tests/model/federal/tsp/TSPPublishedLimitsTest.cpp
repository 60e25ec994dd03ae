// The employee limit a TSP projection applies, by the owner's age at the year's
// end, against the published 2026 limits (IRS "COLA increases for dollar
// limitations on benefits and contributions", Notice 2025-67): elective deferral
// 24,500; age-50 catch-up 8,000; the SECURE 2.0 catch-up of ages 60 to 63
// 11,250 in its place. With no cost-of-living growth a later year keeps them.

#include "TSPTestSupport.h"

#include "model/accountbase/PreRetireBalances.h"

namespace {

class TSPPublishedLimitsTest : public TSPTest
{
protected:
    Currency ContributedIn(int aYear)
    {
        Currency sum;
        const TPreRetireBalances& rows = Rows(Act);
        for (int i = 1; i < rows.Count(); ++i)
            if (rows.Items(i).Year() == aYear)
                sum += rows.Items(i).EEContrib;
        return sum;
    }
};

} // namespace

TEST_F(TSPPublishedLimitsTest, ContributionsStopAtTheDeferralAndTheCatchUpOfTheAge)
{
    struct TCase
    {
        int BirthYear; // age at the end of 2027 = 2027 - birth year
        int Limit;
    };
    const TCase cases[] = {
        {1978, 24500}, // 49: no catch-up
        {1977, 32500}, // 50: 24,500 + 8,000
        {1967, 35750}, // 60: 24,500 + 11,250
        {1964, 35750}, // 63
        {1963, 32500}, // 64: the age-50 catch-up again
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BirthYear);
        Person.SetDOBOnly(TSPDate(c.BirthYear, 6, 15));
        Act.SetTSPContribMethod(TSPContribDollar);
        Act.SetContribDollar(Currency(2000)); // 26 x 2,000 = 52,000 asked for
        Act.Calculate();
        EXPECT_EQ(ContributedIn(2027), Currency(c.Limit));
    }
}
