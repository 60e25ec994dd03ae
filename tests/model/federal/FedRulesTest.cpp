#include "model/federal/FedRules.h"

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/DateRoutines.h"

#include "FedFixtures.h"

#include <gtest/gtest.h>

namespace {

TFedCreditingInput FedByYears(bool aFERS, TFedEmployeeType aType, double aYOS, double aRetireAge)
{
    TFedCreditingInput in;
    in.IsFERS = aFERS;
    in.EEType = aType;
    in.CrediteeYOS = aYOS;
    in.PersonRetireYOS = aYOS;
    in.RetireAge = aRetireAge;
    return in;
}

TFedCreditingInput FedByDates(bool aFERS, TFedEmployeeType aType, TFedDurRec aService, double aRetireAge)
{
    TFedCreditingInput in;
    in.IsFERS = aFERS;
    in.ByDates = true;
    in.EEType = aType;
    in.CreditableService = aService;
    in.ServiceThroughRetire = aService;
    in.RetireAge = aRetireAge;
    return in;
}

} // namespace

TEST(FedCreditingTest, FERSOnePointOnePercentRuleInEveryBranch)
{
    struct TCase
    {
        const char* Name;
        TFedCreditingInput In;
        double Crediting;
        double LastRate;
    };
    TFedCreditingInput transferYears = FedByYears(true, fetRegular, 25, 62);
    transferYears.TransferMethod = ftmDate;
    transferYears.CSRSYearsBeforeTransfer = 4;
    TFedCreditingInput transferDates = FedByDates(true, fetRegular, FedDurSet(20, 0, 0), 62);
    transferDates.TransferMethod = ftmDate;
    transferDates.CSRSServiceBeforeTransfer = FedDurSet(2, 0, 0);
    TFedCreditingInput transferShort = transferDates;
    transferShort.CreditableService = transferShort.ServiceThroughRetire = FedDurSet(19, 11, 29);
    const TCase cases[] = {
        {"62 with exactly 20 years", FedByYears(true, fetRegular, 20, 62), 22, 1.1},
        {"under 62 with 20 years", FedByYears(true, fetRegular, 20, 61.9), 20, 1.0},
        {"62 with 19.9 years", FedByYears(true, fetRegular, 19.9, 62), 19.9, 1.0},
        {"by dates, 20 years at 62", FedByDates(true, fetRegular, FedDurSet(20, 0, 0), 62), 22, 1.1},
        // Service counts in years and months: 19 years 6 months is short of 20.
        {"by dates, 19 years 6 months", FedByDates(true, fetRegular, FedDurSet(19, 6, 0), 63), 19.5, 1.0},
        // A transfer: CSRS for 4 years (6 percent), FERS for 21 at 1.1.
        {"transfer by years", transferYears, 6 + 21 * 1.1, 1.1},
        {"transfer by dates, 20 years in all", transferDates, 3 + 18 * 1.1, 1.1},
        {"transfer by dates, short of 20", transferShort, 3 + (17 + 11 / 12.0), 1.0},
    };
    for (const auto& c : cases) {
        const TFedCreditingResult r = CalcFedCrediting(c.In);
        EXPECT_NEAR(r.CreditingValue, c.Crediting, 1e-9) << c.Name;
        EXPECT_DOUBLE_EQ(r.FinalYearCrediting, c.LastRate) << c.Name;
    }
    EXPECT_DOUBLE_EQ(FERSRegularMultiplier(62, 20), 1.1);
    EXPECT_DOUBLE_EQ(FERSRegularMultiplier(62, 19.99), 1.0);
    EXPECT_DOUBLE_EQ(FERSRegularMultiplier(61.99, 30), 1.0);
}

TEST(FedCreditingTest, CSRSGeneralFormulaAndTheEightyPercentCap)
{
    double last = 0;
    EXPECT_DOUBLE_EQ(CSRSGeneralCrediting(4, last), 6);
    EXPECT_DOUBLE_EQ(last, 1.5);
    EXPECT_DOUBLE_EQ(CSRSGeneralCrediting(8, last), 7.5 + 5.25);
    EXPECT_DOUBLE_EQ(last, 1.75);
    EXPECT_DOUBLE_EQ(CSRSGeneralCrediting(30, last), 56.25);
    EXPECT_DOUBLE_EQ(last, 2.0);
    EXPECT_DOUBLE_EQ(CSRSGeneralCrediting(42, last), 80.25);

    // 42 years reach the cap; sick leave may go above it.
    EXPECT_DOUBLE_EQ(CalcFedCrediting(FedByYears(false, fetRegular, 42, 65)).CreditingValue, 80);
    TFedCreditingInput sick = FedByYears(false, fetRegular, 42, 65);
    sick.RetireYOSAdjust = 0.5;
    EXPECT_DOUBLE_EQ(CalcFedCrediting(sick).CreditingValue, 81);
    EXPECT_DOUBLE_EQ(CalcFedCrediting(FedByYears(false, fetRegular, 30, 60)).CreditingValue, 56.25);

    TFedCreditingInput dates = FedByDates(false, fetRegular, FedDurSet(43, 0, 0), 66);
    EXPECT_DOUBLE_EQ(CalcFedCrediting(dates).CreditingValue, 80);
    dates.RetireSickTime = FedDurSet(1, 0, 0);
    EXPECT_DOUBLE_EQ(CalcFedCrediting(dates).CreditingValue, 82);
    // Days of sick leave alone do not lift the cap.
    dates.RetireSickTime = FedDurSet(0, 0, 20);
    EXPECT_DOUBLE_EQ(CalcFedCrediting(dates).CreditingValue, 80);
}

TEST(FedCreditingTest, SpecialCategoriesCBPOAndOpenCases)
{
    // CSRS law enforcement: 2.5 for 20 years, 2.0 above.
    EXPECT_DOUBLE_EQ(CalcFedCrediting(FedByYears(false, fetLawEnforecement, 25, 55)).CreditingValue, 60);
    // A CSRS controller with 20 years gets at least 50 percent.
    const TFedCreditingResult atc = CalcFedCrediting(FedByYears(false, fetATC, 20, 50));
    EXPECT_DOUBLE_EQ(atc.CreditingValue, 50);
    EXPECT_DOUBLE_EQ(atc.FinalYearCrediting, 2.5);
    // FERS special categories: 1.7 for 20 years, 1.0 above; Vision 100 moves the threshold.
    EXPECT_DOUBLE_EQ(CalcFedCrediting(FedByYears(true, fetFirefighter, 25, 55)).CreditingValue, 39);
    TFedCreditingInput vision = FedByYears(true, fetATC, 25, 56);
    vision.ATCVision100Qualified = true;
    vision.ATCVision100TotalTime = 22;
    EXPECT_DOUBLE_EQ(CalcFedCrediting(vision).CreditingValue, 1.7 * 22 + 3);
    TFedCreditingInput byDates = FedByDates(true, fetLawEnforecement, FedDurSet(22, 6, 0), 57);
    const TFedCreditingResult leo = CalcFedCrediting(byDates);
    EXPECT_DOUBLE_EQ(leo.CreditingValue, 34 + 2.5);
    EXPECT_DOUBLE_EQ(leo.FinalYearCrediting, 1.0);

    // CBPO: 1.7 on the service from July 2008, 1.0 before it.
    TFedCreditingInput cbpo = FedByYears(true, fetCBPO, 25, 57);
    cbpo.CBPOServiceBefore2008 = 5;
    EXPECT_DOUBLE_EQ(CalcFedCrediting(cbpo).CreditingValue, 5 + 1.7 * 20);
    cbpo.CBPOOptOut = true;
    EXPECT_DOUBLE_EQ(CalcFedCrediting(cbpo).CreditingValue, 25);
    // With a transfer the CBPO rule covers the whole service: no CSRS part on top.
    TFedCreditingInput cbpoTransfer = FedByYears(true, fetCBPO, 25, 57);
    cbpoTransfer.TransferMethod = ftmDate;
    cbpoTransfer.CSRSYearsBeforeTransfer = 3;
    const TFedCreditingResult ct = CalcFedCrediting(cbpoTransfer);
    EXPECT_DOUBLE_EQ(ct.CSRSCrediting, 0);
    EXPECT_DOUBLE_EQ(ct.CreditingValue, ct.FERSCrediting);
    EXPECT_DOUBLE_EQ(ct.CreditingValue, 1.7 * 25);

    // A CSRS military reserve technician earns the general rate: 7.5 + 8.75 + 2 x 15.
    const TFedCreditingResult tech = CalcFedCrediting(FedByYears(false, fetMilitaryReserveTech, 25, 60));
    EXPECT_DOUBLE_EQ(tech.CreditingValue, 46.25);
    EXPECT_DOUBLE_EQ(tech.FinalYearCrediting, 2.0);
    const TFedCreditingResult plain = CalcFedCrediting(FedByYears(true, fetRegular, 20, 60));
    EXPECT_DOUBLE_EQ(plain.CSRSCrediting, -1);
    EXPECT_DOUBLE_EQ(plain.FERSCrediting, -1);
}

TEST(FedEligibilityRulesTest, MinimumRetirementAgeByBirthYear)
{
    const std::pair<int, double> cases[] = {
        {1940, 55}, {1947, 55}, {1948, 55 + 2 / 12.0}, {1952, 55 + 10 / 12.0}, {1953, 56}, {1964, 56},
        {1965, 56 + 2 / 12.0}, {1969, 56 + 10 / 12.0}, {1970, 57}, {1995, 57}};
    for (const auto& [year, mra] : cases)
        EXPECT_DOUBLE_EQ(FedCalcMRA(true, year), mra) << year;
    EXPECT_DOUBLE_EQ(FedCalcMRA(false, 1970), 55);
}

TEST(FedEarlyRetireTest, ReductionsAndRefusals)
{
    // FERS, born 1958, 12 years at 58, earliest start: MRA+10 reduction of 5 percent a year under 62.
    TFedEarlyRetireInput fers;
    fers.PlanID = FERS_ID;
    fers.DOB = D(1958, 3, 15);
    fers.RetireDate = D(2016, 3, 15);
    fers.QualifyingYOS = 12;
    fers.NoPenaltyAge = 62;
    fers.MinRetireAge = 56;
    fers.StartDistMethod = 1;
    fers.PrePenaltyValue = Currency(18000);
    TFedEarlyRetireResult r = CalcFedEarlyRetire(fers);
    EXPECT_TRUE(r.RetireAllowed);
    EXPECT_TRUE(r.IsEarly);
    EXPECT_DOUBLE_EQ(r.AnnuityStartAge, 58);
    EXPECT_EQ(r.MonthsEarly, 48);
    EXPECT_NEAR(r.PenaltyPercent, 20, 1e-9);
    EXPECT_EQ(r.PenaltyValue, Currency(3600));
    EXPECT_EQ(r.AnnuityStartDate, D(2016, 3, 31));

    // Postponed to the no-penalty age: no reduction.
    fers.StartDistMethod = 0;
    r = CalcFedEarlyRetire(fers);
    EXPECT_FALSE(r.IsEarly);
    EXPECT_DOUBLE_EQ(r.AnnuityStartAge, 62);
    EXPECT_DOUBLE_EQ(r.PenaltyPercent, 0);

    // A chosen start age is capped at 62 and not before the earliest age.
    fers.StartDistMethod = 2;
    fers.DistStartAge = 60;
    r = CalcFedEarlyRetire(fers);
    EXPECT_DOUBLE_EQ(r.AnnuityStartAge, 60);
    EXPECT_NEAR(r.PenaltyPercent, 10, 1e-9);
    fers.DistStartAge = 64;
    EXPECT_DOUBLE_EQ(CalcFedEarlyRetire(fers).AnnuityStartAge, 62);

    // Fewer than 5 years: not allowed, with the 5-year text.
    fers.QualifyingYOS = 4.5;
    r = CalcFedEarlyRetire(fers);
    EXPECT_FALSE(r.RetireAllowed);
    EXPECT_FALSE(r.RetireEligible);
    EXPECT_EQ(r.Descrip, QStringLiteral("Client is ineligible to retire. To retire the client must have 5 years of "
                                        "service at retirement."));

    // CSRS with an agency offer at 52.5: 30 months early, 2 percent a year under 55.
    TFedEarlyRetireInput csrs;
    csrs.PlanID = CSRS_ID;
    csrs.RetireType = frtOptionalGovtOffer;
    csrs.DOB = D(1960, 1, 1);
    csrs.RetireDate = D(2012, 7, 1);
    csrs.QualifyingYOS = 25;
    csrs.NoPenaltyAge = 54;
    csrs.MinRetireAge = 50;
    csrs.StartDistMethod = 1;
    csrs.PrePenaltyValue = Currency(24000);
    r = CalcFedEarlyRetire(csrs);
    EXPECT_TRUE(r.RetireAllowed);
    EXPECT_EQ(r.MonthsEarly, 30);
    EXPECT_NEAR(r.PenaltyPercent, 5, 1e-9);
    EXPECT_EQ(r.PenaltyValue, Currency(1200));
    // Not offered early retirement and below the no-penalty age: refused.
    csrs.NoPenaltyAge = 55;
    EXPECT_FALSE(CalcFedEarlyRetire(csrs).RetireAllowed);
}

TEST(FedCOLATest, FERSRateAndTheJanuaryRules)
{
    const std::pair<double, double> rates[] = {{1.5, 0.015}, {2.0, 0.02}, {2.5, 0.02}, {3.0, 0.02}, {3.5, 0.025}};
    for (const auto& [cpi, rate] : rates)
        EXPECT_NEAR(FERSCOLARate(cpi), rate, 1e-12) << cpi;

    // A FERS regular annuitant retiring at 57 (born May 1970) gets no COLA until the year after 62.
    TFedCOLAInput fers;
    fers.IsFERS = true;
    fers.RetireCOLA = 3.5;
    fers.RetireYear = 2027;
    fers.RetireMonth = 5;
    TDateTime yearEnd = 0;
    FedAge62(true, fetRegular, 57, 1970, 5, fers.Age62Year, fers.Age62Month, yearEnd);
    EXPECT_EQ(fers.Age62Year, 2032);
    EXPECT_EQ(yearEnd, D(2032, 12, 31));
    const Currency a(2000);
    EXPECT_EQ(FedApplyYearCOLA(fers, 2028, 1, a), a);
    EXPECT_EQ(FedApplyYearCOLA(fers, 2032, 1, a), a);
    // The year after 62: (12 - 5) / 12 of the 2.5 percent step.
    EXPECT_EQ(FedApplyYearCOLA(fers, 2033, 1, a), Currency(2029.17));
    EXPECT_EQ(FedApplyYearCOLA(fers, 2034, 1, a), Currency(2050));
    EXPECT_EQ(FedApplyYearCOLA(fers, 2034, 2, a), a);

    // A law-enforcement annuitant: prorated in the year after retirement.
    fers.EEType = fetLawEnforecement;
    fers.Age62Year = 0;
    EXPECT_EQ(FedApplyYearCOLA(fers, 2028, 1, a), Currency(2029.17));

    // CSRS: the full CPI, prorated once.
    TFedCOLAInput csrs;
    csrs.RetireCOLA = 3;
    csrs.RetireYear = 2027;
    csrs.RetireMonth = 9;
    EXPECT_EQ(FedApplyYearCOLA(csrs, 2028, 1, a), Currency(2015));
    EXPECT_EQ(FedApplyYearCOLA(csrs, 2029, 1, a), Currency(2060));
}

TEST(FedNotationTest, PenaltiesAndMandatoryAges)
{
    EXPECT_EQ(CSRSDepositMonthlyReduction(Currency(6000)), Currency(50));
    EXPECT_EQ(CSRSRedepositMonthlyReduction(Currency(23480), 234.8), Currency(8.33));
    EXPECT_EQ(CSRSRedepositMonthlyReduction(Currency(23480), -1), Currency());
    EXPECT_EQ(FedRedepositOutOfRangeNotation(91),
              QStringLiteral("Unable to calculate the reduction from the Redeposit not begin made: the retirement age "
                             "of 91 was out of the CSRS Present Value Factor range."));
    EXPECT_TRUE(FedDepositPenaltyNotation(QStringLiteral("Basic Annuity"), Currency(50), Currency(6000),
                                          Currency(24000), Currency(23400))
                    .startsWith(QStringLiteral("The CSRS Deposit was not made resulting in the Basic Annuity being "
                                               "reduced annually by ")));

    const TDateTime dob = D(1970, 6, 10);
    // Law enforcement past the end of the month of 57 with more than 20 years.
    EXPECT_FALSE(FedMandatoryRetireNotation(fetLawEnforecement, 25, D(2027, 7, 31), dob, D(2000, 1, 1), 0).isEmpty());
    EXPECT_TRUE(FedMandatoryRetireNotation(fetLawEnforecement, 25, D(2027, 6, 30), dob, D(2000, 1, 1), 0).isEmpty());
    // A controller reaching 20 years after 57 may work to that month's end.
    EXPECT_TRUE(FedMandatoryRetireNotation(fetATC, 20, D(2029, 3, 31), dob, D(2009, 3, 1), D(2029, 3, 1)).isEmpty());
    EXPECT_FALSE(FedMandatoryRetireNotation(fetATC, 20, D(2029, 4, 30), dob, D(2009, 3, 1), D(2029, 3, 1)).isEmpty());
    // CBPO hired after July 2008: never past 60.
    EXPECT_FALSE(FedMandatoryRetireNotation(fetCBPO, 15, D(2030, 7, 31), dob, D(2018, 1, 1), D(2038, 1, 1)).isEmpty());
    EXPECT_TRUE(FedMandatoryRetireNotation(fetCBPO, 15, D(2030, 6, 30), dob, D(2018, 1, 1), D(2038, 1, 1)).isEmpty());
    EXPECT_TRUE(FedMandatoryRetireNotation(fetRegular, 40, D(2040, 6, 30), dob, D(2000, 1, 1), 0).isEmpty());
}
