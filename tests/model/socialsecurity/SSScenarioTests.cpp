#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSEarningsTest.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "SSClaimingSupport.h"

#include <set>

namespace {

class SSGenerationTest : public SSClaimingTest
{
protected:
    TSocialSecurityCalcs& Calculated()
    {
        FCalcs = std::make_unique<TSocialSecurityCalcs>(&FData);
        FCalcs->Calculate();
        return *FCalcs;
    }
    std::unique_ptr<TSocialSecurityCalcs> FCalcs;
};

std::set<TDateTime> SSFileDates(const TSSGenScenarios& aList, TClientSpouse aCS)
{
    std::set<TDateTime> dates;
    for (int i = 0; i < aList.Count(); ++i)
        if (const TSSAction* a = aList.Items(i).GetPerson(aCS).Actions().GetActionByType(ssaFile))
            dates.insert(a->Date());
    return dates;
}

} // namespace

TEST_F(SSGenerationTest, CoupleOverTheClaimingWindows)
{
    TSocialSecurityCalcs& calcs = Calculated();
    const TSSGenScenarios& list = calcs.GeneratedScenarios();
    // Yearly steps from the earliest start to the month of 70 (the last always
    // visited), plus both at full retirement age; the mirrored pair calls
    // give the same actions and are kept once.
    std::set<TDateTime> client, spouse;
    for (int y = 2026; y <= 2033; ++y)
        client.insert(SSDate(y, 7, 1));
    client.insert(SSDate(2034, 6, 1));
    client.insert(SSDate(2031, 6, 1));
    for (int y = 2027; y <= 2034; ++y)
        spouse.insert(SSDate(y, 10, 1));
    spouse.insert(SSDate(2035, 9, 1));
    spouse.insert(SSDate(2032, 9, 1));
    EXPECT_EQ(SSFileDates(list, csClient), client);
    EXPECT_EQ(SSFileDates(list, csSpouse), spouse);
    EXPECT_EQ(list.Count(), 9 * 9 + 1);
    for (int i = 0; i < list.Count(); ++i)
        for (int j = i + 1; j < list.Count(); ++j)
            ASSERT_FALSE(TSSScenarios::SameScenario(list.Items(i), list.Items(j))) << i << " " << j;

    // The highest lifetime income, the first of equal ones.
    const TSSScenario* highest = list.HighestIncome();
    ASSERT_NE(highest, nullptr);
    for (int i = 0; i < list.Count(); ++i) {
        if (&list.Items(i) == highest)
            break;
        EXPECT_LT(list.Items(i).LifetimeIncome(), highest->LifetimeIncome());
    }
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_LE(list.Items(i).LifetimeIncome(), highest->LifetimeIncome());

    // By time value at 5 % the choice moves to the scenario of the highest present value.
    FData.CalcAnalysis = sscaLumpSumInvestment;
    FData.RetireROR = 5;
    calcs.UpdateScenarioAnalysis();
    calcs.GeneratedScenarios().SetCompareIncomeMethod(sscaLumpSumInvestment);
    TSSScenario* byValue = calcs.GeneratedScenarios().HighestIncome();
    ASSERT_NE(byValue, nullptr);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_LE(list.Items(i).TimeValueOfMoney(), byValue->TimeValueOfMoney());
    EXPECT_LT(byValue->TimeValueOfMoney(), byValue->LifetimeIncome());
}

TEST_F(SSGenerationTest, SpousalAndSurvivorBenefits)
{
    TSocialSecurityCalcs& calcs = Calculated();
    const TSSGenScenarios& list = calcs.GeneratedScenarios();
    int checked = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TSSScenario& s = list.Items(i);
        const TSSAction* clientFile = s.Client().Actions().GetActionByType(ssaFile);
        const TSSAction* spousal = s.Spouse().Actions().GetActionByType(ssaSpousal);
        const TSSAction* survivor = s.Spouse().Actions().GetActionByType(ssaSurvivor);
        ASSERT_NE(spousal, nullptr);
        ASSERT_NE(survivor, nullptr);
        // The spousal claim waits for both filings; the survivor claim follows the client's death.
        EXPECT_EQ(spousal->Date(), std::max(clientFile->Date(), s.Spouse().Actions().GetActionByType(ssaFile)->Date()));
        EXPECT_EQ(survivor->Date(), SSDate(2054, 7, 1));
        EXPECT_EQ(&s.Spouse().Actions().Items(s.Spouse().Actions().Count() - 1), survivor);
        if (clientFile->Date() == SSDate(2026, 7, 1) && spousal->Date() == SSDate(2027, 10, 1)) {
            // Filed at 62 and 1 month the client's benefit is below 82.5 % of the PIA.
            EXPECT_DOUBLE_EQ(survivor->Income, 1650);
            EXPECT_EQ(survivor->Notes,
                      QStringList{"(The benefit was set to the minimum of 82.5% of the deceased spouse's PIA.)"});
            EXPECT_EQ(clientFile->Notes, QStringList{"(The benefit was reduced from $2,000 to $1,408 for filing before "
                                                     "reaching FRA.)"});
            // From the survivor month the spouse is paid the survivor benefit alone, on the 2nd Wednesday.
            const TSSMonthlyIncomes& incomes = s.Spouse().Incomes();
            const int index = incomes.IndexOfYearMonth(2054, 8);
            ASSERT_GE(index, 0);
            EXPECT_EQ(incomes.Items(index).Date(), SSDate(2054, 8, 12));
            EXPECT_DOUBLE_EQ(incomes.Items(index).Income(), 1650);
            EXPECT_EQ(incomes.Items(index).Incomes().Count(), 1);
            // SSA pays on top of the reduced own benefit the excess of half the worker's PIA over
            // the spouse's own PIA, reduced for the spouse's age (POMS RS 00615.020; 20 CFR 404.410).
            // Own claim October 2027, 59 months before the spouse's FRA (September 2032):
            // 800 x (1 - 36 x 5/9 % - 23 x 5/12 %) = 563.33 -> 563.30. Spousal excess 1,000 - 800 = 200,
            // 59 months early: 200 x (1 - 36 x 25/36 % - 23 x 5/12 %) = 130.83 -> 130.80. Each benefit
            // is cut down to the dollar on its own (42 U.S.C. 415(g)): 563 own and 130 spousal, 693
            // (not 694.10 cut once to 694).
            const double own = s.Spouse().Incomes().IncomeByType(SSPaymentDate(ssdom2ndWed, SSDate(2030, 1, 1)), {ssaFile});
            const double top = s.Spouse().Incomes().IncomeByType(SSPaymentDate(ssdom2ndWed, SSDate(2030, 1, 1)), {ssaSpousal});
            EXPECT_DOUBLE_EQ(spousal->Income, 130.80);
            EXPECT_DOUBLE_EQ(own, 563);
            EXPECT_DOUBLE_EQ(top, 130);
            ++checked;
        }
        if (clientFile->Date() == SSDate(2034, 6, 1)) {
            EXPECT_DOUBLE_EQ(survivor->Income, clientFile->Income);
            EXPECT_TRUE(survivor->Notes.isEmpty());
        }
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(SSGenerationTest, GeneratedClaimsCarryWhatAddingSets)
{
    // Generation builds each claim once and adds copies: every copy must carry
    // the age at its date, a filing's months before full retirement age and a
    // survivor claim's month as adding the same claim by hand sets them.
    const TSSGenScenarios& list = Calculated().GeneratedScenarios();
    int checked = 0;
    for (int i = 0; i < list.Count(); ++i)
        for (TClientSpouse cs : {csClient, csSpouse}) {
            const TSSActions& actions = list.Items(i).GetPerson(cs).Actions();
            for (int j = 0; j < actions.Count(); ++j) {
                SCOPED_TRACE(i * 100 + cs * 10 + j);
                const TSSAction& a = actions.Items(j);
                TSSScenario hand(&FData, 0, 0);
                // A survivor claim is dated by the other's death, whatever it was made with.
                const TDateTime made = a.ActionType == ssaSurvivor ? SSDate(2030, 1, 1) : a.Date();
                hand.GetPerson(cs).AddAction(std::make_unique<TSSAction>(a.ActionType, made, a.Income, 0));
                const TSSAction& b = hand.GetPerson(cs).Actions().Items(0);
                EXPECT_EQ(a.Date(), b.Date());
                EXPECT_EQ(a.Years, b.Years);
                EXPECT_EQ(a.Months, b.Months);
                if (a.ActionType == ssaFile) {
                    EXPECT_EQ(a.MonthsEarly, b.MonthsEarly);
                }
                ++checked;
            }
        }
    EXPECT_GT(checked, 3 * list.Count());
    // The client, born 15 June 1964 (full retirement age 67), filing for July
    // 2026 is 62 years and 1 month old and 59 months early.
    for (int i = 0; i < list.Count(); ++i)
        if (const TSSAction* file = list.Items(i).Client().Actions().GetActionByType(ssaFile);
            file && file->Date() == SSDate(2026, 7, 1)) {
            EXPECT_EQ(file->Years, 62);
            EXPECT_EQ(file->Months, 1);
            EXPECT_EQ(file->MonthsEarly, 59);
        }
}

TEST_F(SSGenerationTest, WindowsAtAFrequency)
{
    FData.SetIncludeSpouse(false);
    SetPerson(FData.Client(), SSDate(1968, 2, 15), 2000, 90);
    FData.CalcPersons();
    ASSERT_EQ(FData.Client().EarliestStartDate(), SSDate(2030, 3, 1));
    TSocialSecurityCalcs calcs(&FData);
    calcs.GenerateScenarios(FData.Client().EarliestStartDate(), SSDate(2034, 8, 1), 0, 0);
    std::set<TDateTime> dates;
    for (int i = 0; i < calcs.GeneratedScenarios().Count(); ++i)
        dates.insert(calcs.GeneratedScenarios().Items(i).OrigClientDate1);
    EXPECT_EQ(dates, (std::set<TDateTime>{SSDate(2030, 3, 1), SSDate(2031, 3, 1), SSDate(2032, 3, 1), SSDate(2033, 3, 1),
                                          SSDate(2034, 3, 1), SSDate(2034, 8, 1), FData.Client().FRAFirstDayOfMonth()}));
    // A second generation over the same windows adds nothing.
    const int count = calcs.GeneratedScenarios().Count();
    calcs.GenerateScenarios(FData.Client().EarliestStartDate(), SSDate(2034, 8, 1), 0, 0);
    EXPECT_EQ(calcs.GeneratedScenarios().Count(), count);
    // Quick mode is never a generation step.
    FData.ScenarioFreq = sfQuick;
    TSocialSecurityCalcs quick(&FData);
    quick.Calculate();
    EXPECT_EQ(quick.GeneratedScenarios().Count(), 0);
    EXPECT_EQ(quick.GeneratedScenarios().HighestIncome(), nullptr);
}

TEST_F(SSGenerationTest, SpouseWithoutOwnBenefit)
{
    FData.Spouse().SetBenefitMethod(ssbmNone);
    FData.CalcPersons();
    TSocialSecurityCalcs& calcs = Calculated();
    const TSSGenScenarios& list = calcs.GeneratedScenarios();
    ASSERT_GT(list.Count(), 0);
    for (int i = 0; i < list.Count(); ++i) {
        const TSSActions& spouse = list.Items(i).Spouse().Actions();
        EXPECT_FALSE(spouse.HasAction(ssaFile));
        EXPECT_TRUE(spouse.HasAction(ssaSpousal));
        // Built from the client's side only: the client files no later than the spouse's claim date.
        EXPECT_LE(list.Items(i).Client().Actions().GetActionByType(ssaFile)->Date(), list.Items(i).OrigSpouseDate1);
    }
}

TEST_F(SSGenerationTest, WidowScenarios)
{
    FData.SetIncludeSpouse(false);
    SetPerson(FData.Client(), SSDate(1966, 4, 20), 1000, 90);
    FData.Client().SetHasWidowBenes(true);
    FData.Client().SetPredeceasedPIA(Currency(2000));
    FData.CalcPersons();
    TSocialSecurityCalcs& calcs = Calculated();
    const TSSGenScenarios& list = calcs.GeneratedScenarios();
    // Born 20 April 1966, 60 is attained on 19 April 2026: a widow(er)'s benefit can start that
    // month ("the month he or she attains age 60", POMS RS 00207.009,
    // secure.ssa.gov/apps10/poms.nsf/lnx/0300207009); April 2026 is the first survivor claim.
    TDateTime firstSurvivor = 0;
    bool survivorOnly = false, withOwnAt70 = false;
    for (int i = 0; i < list.Count(); ++i) {
        const TSSActions& actions = list.Items(i).Client().Actions();
        const TSSAction* survivor = actions.GetActionByType(ssaSurvivor);
        const TSSAction* own = actions.GetActionByType(ssaFile);
        if (own) {
            EXPECT_GE(own->Years, 62) << "claims before 62 are dropped";
        }
        if (survivor && (firstSurvivor == 0 || survivor->Date() < firstSurvivor))
            firstSurvivor = survivor->Date();
        if (!survivor || survivor->Date() != SSDate(2026, 4, 1))
            continue;
        // Survivor FRA 67 (born 1966): 28.5 % at 60 spread over its 84 months (20 CFR 404.410(b)(6));
        // at 60, 84 months early: 2,000 x (1 - 0.285) = 1,430.00.
        EXPECT_EQ(survivor->Years, 60);
        EXPECT_EQ(survivor->Months, 0);
        EXPECT_DOUBLE_EQ(survivor->Income, 1430);
        EXPECT_EQ(survivor->Notes.value(0),
                  QStringLiteral("(The benefit was reduced from $2,000 to $1,430 for filing before reaching FRA.)"));
        survivorOnly = survivorOnly || !own;
        withOwnAt70 = withOwnAt70 || (own && own->Date() == SSDate(2036, 4, 1));
    }
    EXPECT_EQ(firstSurvivor, SSDate(2026, 4, 1));
    EXPECT_TRUE(survivorOnly);
    EXPECT_TRUE(withOwnAt70);
}

TEST_F(SSGenerationTest, ExSpouseScenarios)
{
    // Filing for the own retirement benefit is deemed filing for the divorced
    // spouse's benefit too (42 U.S.C. 402(r), as amended by the Bipartisan Budget
    // Act of 2015 section 831; POMS RS 00202.005 divorced spouse's benefits): each
    // own claim carries the excess of half the ex-spouse's PIA over the own PIA
    // from the same month, reduced for each month early (own: 5/9 % for 36
    // months, 5/12 % beyond; spousal: 25/36 % and 5/12 %; 20 CFR 404.410) and
    // less the own claim's delayed credits (42 U.S.C. 402(k)(3)(A)). Born 15 June
    // 1964: full retirement age 67 in June 2031; PIA 1,000, the ex-spouse's 3,000.
    FData.SetIncludeSpouse(false);
    SetPerson(FData.Client(), SSDate(1964, 6, 15), 1000, 90);
    FData.Client().SetHasExSpouseBenes(true);
    FData.Client().SetExSpousePIA(Currency(3000));
    FData.CalcPersons();
    TSocialSecurityCalcs& calcs = Calculated();
    const TSSGenScenarios& list = calcs.GeneratedScenarios();
    struct
    {
        TDateTime Date;
        double Own, Excess;
    } const rows[] = {
        // 59 months early: 1,000 x (1 - 20 % - 23 x 5/12 %) = 704.17 -> 704.10;
        // 500 x (1 - 25 % - 23 x 5/12 %) = 327.08 -> 327.00.
        {SSDate(2026, 7, 1), 704.10, 327.00},
        {SSDate(2031, 6, 1), 1000, 500},
        // 13 months past full retirement age: the 7 months' credits of 2031 (2/3 % each,
        // 1,046.67 -> 1,046.60) are paid from January 2032, the excess loses them.
        {SSDate(2032, 7, 1), 1046.60, 453.40},
        // At 70, 36 months of credits: 1,240 own and 500 - 240 = 260.
        {SSDate(2034, 6, 1), 1240, 260},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(DateTime::YearOf(row.Date));
        const TSSScenario* found = nullptr;
        for (int i = 0; i < list.Count() && !found; ++i)
            if (const TSSAction* own = list.Items(i).Client().Actions().GetActionByType(ssaFile); own && own->Date() == row.Date)
                found = &list.Items(i);
        ASSERT_NE(found, nullptr);
        const TSSActions& actions = found->Client().Actions();
        ASSERT_EQ(actions.Count(), 2);
        EXPECT_DOUBLE_EQ(actions.GetActionByType(ssaFile)->Income, row.Own);
        ASSERT_NE(actions.GetActionByType(ssaSpousal), nullptr);
        EXPECT_EQ(actions.GetActionByType(ssaSpousal)->Date(), row.Date);
        EXPECT_DOUBLE_EQ(actions.GetActionByType(ssaSpousal)->Income, row.Excess);
    }
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_TRUE(list.Items(i).Client().Actions().HasAction(ssaFile)) << "no divorced spouse's benefit alone";
    // Best: both from full retirement age to the death in June 2054, 277 months of 1,500.
    ASSERT_NE(list.HighestIncome(), nullptr);
    EXPECT_EQ(list.HighestIncome()->Client().Actions().GetActionByType(ssaFile)->Date(), SSDate(2031, 6, 1));
    EXPECT_DOUBLE_EQ(list.HighestIncome()->LifetimeIncome(), 277 * 1500.0);
}

TEST_F(SSGenerationTest, ExSpouseScenariosWithoutAnOwnBenefit)
{
    // No own record to file on: the divorced spouse's benefit is claimed alone,
    // half the ex-spouse's PIA (1,500) from full retirement age.
    FData.SetIncludeSpouse(false);
    SetPerson(FData.Client(), SSDate(1964, 6, 15), 0, 90);
    FData.Client().SetBenefitMethod(ssbmNone);
    FData.Client().SetHasExSpouseBenes(true);
    FData.Client().SetExSpousePIA(Currency(3000));
    FData.CalcPersons();
    const TSSGenScenarios& list = Calculated().GeneratedScenarios();
    ASSERT_GT(list.Count(), 0);
    bool atFRA = false;
    for (int i = 0; i < list.Count(); ++i) {
        const TSSActions& actions = list.Items(i).Client().Actions();
        ASSERT_EQ(actions.Count(), 1);
        ASSERT_EQ(actions.Items(0).ActionType, ssaSpousal);
        if (actions.Items(0).Date() >= FData.Client().FRAFirstDayOfMonth()) {
            EXPECT_DOUBLE_EQ(actions.Items(0).Income, 1500);
            atFRA = true;
        }
    }
    EXPECT_TRUE(atFRA);
}

TEST_F(SSClaimingTest, EarningsTestWithholdingAndRefund)
{
    FData.SetIncludeSpouse(false);
    TSSClient& client = FData.Client();
    SetPerson(client, SSDate(1964, 6, 15), 1100, 90);
    client.SetRetireAge(66);
    client.SetRetireMonth(12);
    client.Income().SetPayPerYear(1);
    client.Income().SetIncome(TSSEarningsTest::LoEarningsTest(2027) + Currency(2000));
    FData.CalcPersons();
    ASSERT_EQ(client.EarningsTestReductionForYear(2027), Currency(1000));

    TSSScenario scenario(&FData, 0, 0);
    TSocialSecurityCalcs calcs(&FData);
    scenario.Client().AddAction(calcs.CreateOwnBenefitAction(client, SSDate(2027, 1, 1)));
    scenario.Calculate();
    ASSERT_FALSE(scenario.HasCalcErrors());
    const double benefit = scenario.Client().Actions().GetActionByType(ssaFile)->Income;
    ASSERT_GT(benefit, 500);
    ASSERT_LT(benefit, 1000);
    const TSSMonthlyIncomes& incomes = scenario.Client().Incomes();
    const auto withheld = [&](int aMonth) {
        return incomes.Items(incomes.IndexOfYearMonth(2027, aMonth)).Incomes().IncomeByType(ssaEarnedIncomeFRAAdj);
    };
    // The first month withholds the whole benefit, the second too (over-withholding
    // the rest of the year's reduction); then payments resume.
    EXPECT_DOUBLE_EQ(withheld(1), benefit);
    EXPECT_DOUBLE_EQ(withheld(2), benefit);
    EXPECT_DOUBLE_EQ(incomes.IncomeForMonth(2027, 1), 0);
    EXPECT_DOUBLE_EQ(incomes.IncomeForMonth(2027, 2), 0);
    EXPECT_DOUBLE_EQ(incomes.IncomeForMonth(2027, 3), benefit);
    // The over-withheld amount comes back the next January.
    const TSSMonthlyIncome& january = incomes.Items(incomes.IndexOfYearMonth(2028, 1));
    EXPECT_NEAR(january.Incomes().IncomeByType(ssaEarnedIncomeOverwithheld), 2 * benefit - 1000, 0.005);
    EXPECT_TRUE(scenario.Client().Actions().GetActionByType(ssaFile)->HasEarningsTestNote());

    // The withheld months are credited back at full retirement age.
    auto* adj = dynamic_cast<const TSSPIAAdjAction*>(scenario.Client().Actions().GetActionByType(ssaEaringIncomePIAAdj));
    ASSERT_NE(adj, nullptr);
    EXPECT_EQ(adj->Date(), client.FRAYearMonth());
    EXPECT_GE(adj->EarnedIncomeAdjMonths, 2);
    EXPECT_GT(incomes.IncomeForMonth(2031, 8), benefit);
    EXPECT_LE(incomes.IncomeForMonth(2031, 8), 1100);
    // A second calculation starts the counters again and gives the same payments.
    const double total = scenario.LifetimeIncome();
    const int months = adj->EarnedIncomeAdjMonths;
    scenario.Invalidate();
    scenario.Calculate();
    EXPECT_DOUBLE_EQ(scenario.LifetimeIncome(), total);
    EXPECT_EQ(adj->EarnedIncomeAdjMonths, months);
}

TEST_F(SSClaimingTest, ScenarioChecksAndTexts)
{
    TSSScenario scenario(&FData, 0, 0);
    scenario.Client().AddAction(std::make_unique<TSSAction>(ssaFile, SSDate(2026, 7, 1), 1400, 0));
    Clock::TFixedClock later(SSDate(2027, 3, 15));
    // A claim before now is no scenario to calculate ...
    EXPECT_TRUE(scenario.HasErrors());
    scenario.Calculate();
    EXPECT_TRUE(scenario.HasCalcErrors());
    EXPECT_EQ(scenario.Client().Incomes().Count(), 0);
    // ... unless it is a stored one that has come to lie in the past.
    scenario.AllowPastActions = true;
    EXPECT_TRUE(scenario.IsPast());
    scenario.Invalidate();
    scenario.Calculate();
    EXPECT_FALSE(scenario.HasCalcErrors());
    EXPECT_EQ(scenario.Client().IncomeStartDate(), SSPaymentDate(ssdom3rdWed, SSDate(2027, 3, 1)));
    // Priced from the PIA: 59 months early, 2,000 x (1 - 20 % - 23 x 5/12 %) = 1,408.33 -> 1,408.30,
    // paid as 1,408.
    EXPECT_DOUBLE_EQ(scenario.Client().Incomes().Items(0).Income(), 1408);

    TSSScenario early(&FData, 0, 0);
    early.Client().AddAction(std::make_unique<TSSAction>(ssaFile, SSDate(2026, 5, 1), 1400, 0));
    early.AllowPastActions = true;
    EXPECT_TRUE(early.HasErrors()) << "before 62";

    scenario.TagName = "Earliest Client, Latest Spouse";
    EXPECT_EQ(scenario.WrappedTagName(), "Earliest Client,\rLatest Spouse");
    scenario.TagName = "Highest Total Income";
    EXPECT_EQ(scenario.WrappedTagName(), "Highest Total\rIncome");
    scenario.TagName = "Scenario 2; Client FRA";
    EXPECT_EQ(scenario.WrappedTagName(), "Scenario 2\rClient FRA");
    EXPECT_EQ(scenario.Category(), "Traditional");
}
