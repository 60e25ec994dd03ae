#include "model/federal/FedEligibility.h"

#include "foundation/routines/DateRoutines.h"

#include "FedFixtures.h"

#include <gtest/gtest.h>

namespace {

// Full-time service from aHire: n years are reached n years after the hire date.
TFedEligibilityInput FedEligInput(TDateTime aDOB, TDateTime aHire, TDateTime aNow, bool aFERS, TFedEmployeeType aType)
{
    TFedEligibilityInput in;
    in.Now = aNow;
    in.DOB = aDOB;
    in.BirthYear = DateTime::YearOf(aDOB);
    in.BirthMonth = DateTime::MonthOf(aDOB);
    in.IsFERS = aFERS;
    in.EEType = aType;
    in.MRA = aFERS ? 56 : 55;
    in.DateAtYOSNoSick = [aHire](double aYOS) { return CalculateDate(aHire, aYOS); };
    in.YOSThrough = [aHire](TDateTime aDate) { return CalculateAge(aHire, aDate); };
    in.QualifyingYOSNow = CalculateAge(aHire, aNow);
    return in;
}

} // namespace

TEST(FedNoPenaltyTest, ThirtyYearsAtTheMinimumRetirementAge)
{
    // Born May 1960 (MRA 56), hired May 1986: 30 years and the MRA both in May 2016.
    const TFedEligibilityInput in = FedEligInput(D(1960, 5, 10), D(1986, 5, 1), D(2015, 12, 31), true, fetRegular);
    const TFedEligibilityDates np = CalcFedNoPenaltyEligibility(in);
    EXPECT_EQ(np.EligibleDate, D(2016, 5, 31));
    EXPECT_NEAR(np.EligibleAge, 56 + 20 / 360.0, 1.0 / 365);
    EXPECT_DOUBLE_EQ(np.EligibleYOS, in.YOSThrough(D(2016, 5, 31)));
    // Between 20 and 30 years today: the deferred window runs to 60; no election, so it repeats the eligible date.
    EXPECT_EQ(np.FirstDate, D(2015, 12, 31));
    EXPECT_EQ(np.LastDate, D(2020, 5, 31));
    EXPECT_EQ(np.ElectionDate, np.EligibleDate);

    // Never before the analysis month.
    TFedEligibilityInput later = in;
    later.Now = D(2017, 3, 31);
    later.QualifyingYOSNow = 30.9;
    EXPECT_EQ(CalcFedNoPenaltyEligibility(later).EligibleDate, D(2017, 3, 31));

    // The earliest date is the MRA with ten years; here it is the no-penalty date itself.
    const TFedEligibilityDates min = CalcFedMinAgeEligibility(in, np);
    EXPECT_EQ(min.EligibleDate, 0);
    EXPECT_EQ(min.LastDate, D(2016, 5, 31));
}

TEST(FedNoPenaltyTest, RulesByTypeOfEmployee)
{
    // FERS regular with 12 years at 58 (hired 2004, born 1958): 62 with 5 years; MRA+10 earlier.
    TFedEligibilityInput reg = FedEligInput(D(1958, 3, 15), D(2004, 3, 1), D(2012, 12, 31), true, fetRegular);
    const TFedEligibilityDates np = CalcFedNoPenaltyEligibility(reg);
    EXPECT_EQ(np.EligibleDate, D(2020, 3, 31));
    const TFedEligibilityDates min = CalcFedMinAgeEligibility(reg, np);
    EXPECT_EQ(min.EligibleDate, D(2014, 3, 31));
    EXPECT_NEAR(min.EligibleAge, 56 + 15 / 360.0, 1e-9);
    // Fewer than 10 years today: the window starts at 10 years.
    EXPECT_EQ(min.FirstDate, D(2014, 3, 1));

    // Law enforcement: 50 with 20 years, or 25 years at any age.
    TFedEligibilityInput leo = FedEligInput(D(1975, 8, 20), D(1997, 2, 1), D(2016, 12, 31), true, fetLawEnforecement);
    EXPECT_EQ(CalcFedNoPenaltyEligibility(leo).EligibleDate, D(2022, 2, 28));
    leo.DateAtYOSNoSick = [](double aYOS) { return CalculateDate(D(2005, 2, 1), aYOS); };
    EXPECT_EQ(CalcFedNoPenaltyEligibility(leo).EligibleDate, D(2025, 8, 31));

    // CSRS: 55 with 30, 60 with 20, 62 with 5; the earliest date is 25 years.
    TFedEligibilityInput csrs = FedEligInput(D(1962, 1, 15), D(1983, 6, 1), D(2016, 12, 31), false, fetRegular);
    const TFedEligibilityDates cnp = CalcFedNoPenaltyEligibility(csrs);
    EXPECT_EQ(cnp.EligibleDate, D(2017, 1, 31));
    // 25 years are long past: the earliest date is today.
    EXPECT_EQ(CalcFedMinAgeEligibility(csrs, cnp).EligibleDate, D(2016, 12, 31));
}

TEST(FedNoPenaltyTest, SpecialCategoriesAlsoRetireUnderTheGeneralRules)
{
    // A firefighter, law enforcement officer or controller retires unreduced
    // at 50 with 20 years (FERS 5 U.S.C. 8412(d); CSRS 8336(c)), a controller
    // under CSRS and all of them under FERS also with 25 years at any age
    // (8336(e), 8412(d)); like any employee they may also retire at 62 with 5
    // (8336(f), 8412(a)). The earliest of these dates is the no-penalty date,
    // as the annuity's start follows the same rules at separation.
    struct TCase
    {
        const char* Name;
        bool FERS;
        TFedEmployeeType Type;
        TDateTime DOB, Hire, Eligible;
    } const cases[] = {
        // Hired at 44: 20 years come at 64, 62 with 5 years in August 2037.
        {"FERS officer hired late", true, fetLawEnforecement, D(1975, 8, 20), D(2020, 1, 1), D(2037, 8, 31)},
        {"FERS officer with 20 years at 50", true, fetLawEnforecement, D(1975, 8, 20), D(1997, 2, 1), D(2022, 2, 28)},
        // CSRS: 20 years in February 2017, 50 in August 2025.
        {"CSRS officer 50 with 20", false, fetLawEnforecement, D(1975, 8, 20), D(1997, 2, 1), D(2025, 8, 31)},
        {"CSRS firefighter 50 with 20", false, fetFirefighter, D(1975, 8, 20), D(1997, 2, 1), D(2025, 8, 31)},
        // A CSRS controller's 25 years come at 46, before 50 with 20.
        {"CSRS controller 25 years", false, fetATC, D(1975, 8, 20), D(1996, 6, 1), D(2021, 6, 30)},
        {"CSRS officer hired late", false, fetLawEnforecement, D(1975, 8, 20), D(2020, 1, 1), D(2037, 8, 31)},
    };
    for (const auto& c : cases) {
        const TFedEligibilityInput in = FedEligInput(c.DOB, c.Hire, D(2016, 12, 31), c.FERS, c.Type);
        EXPECT_EQ(CalcFedNoPenaltyEligibility(in).EligibleDate, c.Eligible) << c.Name;
    }
}

TEST(FedEligibilityCacheTest, AnswersFromTheLatestMatchingSet)
{
    TFedRetireElgibility cache;
    TFedRetireElgibilitySet key;
    key.PlanID = FERS_ID;
    key.DOB = D(1960, 1, 1);
    key.History = {{D(1990, 1, 1), D(2000, 1, 1), 100}, {D(2001, 1, 1), 0, 50}};
    int calls = 0;
    auto calc = [&] {
        ++calls;
        TFedEligibilityDates d;
        d.EligibleDate = 40000 + calls;
        return d;
    };
    EXPECT_EQ(cache.Answer(key, calc).EligibleDate, 40001);
    EXPECT_EQ(cache.Answer(key, calc).EligibleDate, 40001);
    EXPECT_EQ(calls, 1);
    // A history percent within the tolerance is the same input; any other change is not.
    TFedRetireElgibilitySet near = key;
    near.History[1].Percent = 50.00001;
    EXPECT_EQ(cache.Answer(near, calc).EligibleDate, 40001);
    TFedRetireElgibilitySet other = key;
    other.SickLeaveHoursSaved = 8;
    EXPECT_EQ(cache.Answer(other, calc).EligibleDate, 40002);
    TFedRetireElgibilitySet shorter = key;
    shorter.History.pop_back();
    EXPECT_EQ(cache.Answer(shorter, calc).EligibleDate, 40003);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cache.Sets().size(), 3u);
}

TEST(FedNoPenaltyTest, DeferredElectionGivesItsOwnWindowStart)
{
    // Under 5 years today: the separation window opens at 5 years and runs to 62.
    TFedEligibilityInput in = FedEligInput(D(1980, 4, 5), D(2014, 4, 1), D(2016, 12, 31), true, fetRegular);
    const TFedEligibilityDates without = CalcFedNoPenaltyEligibility(in);
    EXPECT_EQ(without.FirstDate, D(2019, 4, 1));
    EXPECT_EQ(without.LastDate, D(2042, 4, 30));
    EXPECT_EQ(without.ElectionDate, without.EligibleDate);

    // The election's own service dates give the election's start.
    in.ElectionDateAtYOSNoSick = [](double aYOS) { return CalculateDate(D(2015, 4, 1), aYOS); };
    const TFedEligibilityDates with = CalcFedNoPenaltyEligibility(in);
    EXPECT_EQ(with.FirstDate, D(2019, 4, 1));
    EXPECT_EQ(with.ElectionDate, D(2020, 4, 1));
    EXPECT_NE(with.ElectionDate, with.EligibleDate);

    // A special category whose 20 years come after 50 has no window.
    const TFedEligibilityInput leo = FedEligInput(D(1980, 4, 5), D(2012, 4, 1), D(2016, 12, 31), true, fetFirefighter);
    EXPECT_EQ(CalcFedNoPenaltyEligibility(leo).FirstDate, 0);
}
