// The options-at-ages columns: which retirement dates get a column (worked
// on dates alone), and over the projection tests' single teacher (plan 156,
// 2 % of a 72,000 final average salary a year of service, 64 with 30 years at
// the end of 2026) the values of each column, the analysis put back after.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/DBCalcDBOptionsAtAges.h"
#include "gap/pension/DBOptionValuesClass.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"

#include <gtest/gtest.h>

namespace {

TDateTime AtAgesDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

std::vector<TDateTime> AtAgesColumnDates(TDateTime aPlanned, TDateTime aEarliest, TDateTime aNormal, const TDBOptionAtAgesOptions& aOptions,
                             TDateTime& aRealEarliest, TDateTime& aRealNormal)
{
    return TDBOptionAtAgesCalc::ColumnDates(aPlanned, aEarliest, aNormal, AtAgesDate(2026, 12, 31), aOptions, aRealEarliest,
                                            aRealNormal);
}

} // namespace

TEST(DBOptionAtAgesDatesTest, AtMostNineDatesWithoutRepeats)
{
    TDBOptionAtAgesOptions options;
    options.YearsBeforeRetire = 9;
    options.YearsAfterRetire = 9;
    TDateTime realEarliest = 0, realNormal = 0;
    // Planned at the end of 2032, earliest 2029, normal 2034: both key dates real.
    std::vector<TDateTime> dates = AtAgesColumnDates(AtAgesDate(2032, 12, 31), AtAgesDate(2029, 6, 30), AtAgesDate(2034, 12, 31), options, realEarliest, realNormal);
    EXPECT_EQ(realEarliest, AtAgesDate(2029, 6, 30));
    EXPECT_EQ(realNormal, AtAgesDate(2034, 12, 31));
    // Nine dates were gathered; the normal date is also "2 years after": eight columns.
    ASSERT_EQ(dates.size(), 8u);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    const std::vector<TDateTime> expected{AtAgesDate(2029, 6, 30), AtAgesDate(2029, 12, 31), AtAgesDate(2030, 12, 31), AtAgesDate(2031, 12, 31),
                                          AtAgesDate(2032, 12, 31), AtAgesDate(2033, 12, 31), AtAgesDate(2034, 12, 31), AtAgesDate(2035, 12, 31)};
    EXPECT_EQ(dates, expected);

    // Years before the earliest date are not shown; after it they are.
    options.ShowKeyDBPlanYears = false;
    options.YearsBeforeRetire = 3;
    options.YearsAfterRetire = 1;
    dates = AtAgesColumnDates(AtAgesDate(2032, 12, 31), AtAgesDate(2030, 6, 30), AtAgesDate(2034, 12, 31), options, realEarliest, realNormal);
    const std::vector<TDateTime> noKeys{AtAgesDate(2030, 12, 31), AtAgesDate(2031, 12, 31), AtAgesDate(2032, 12, 31), AtAgesDate(2033, 12, 31)};
    EXPECT_EQ(dates, noKeys);

    // A month end in February stays the month end a year later.
    options.YearsBeforeRetire = 0;
    options.YearsAfterRetire = 1;
    dates = AtAgesColumnDates(AtAgesDate(2028, 2, 29), 0, AtAgesDate(2027, 1, 31), options, realEarliest, realNormal);
    EXPECT_EQ(dates.back(), AtAgesDate(2029, 2, 28));
}

TEST(DBOptionAtAgesDatesTest, KeyDatesAlreadyPastBecomeTheEndOfThisMonth)
{
    TDBOptionAtAgesOptions options;
    options.YearsBeforeRetire = 0;
    options.YearsAfterRetire = 1;
    TDateTime realEarliest = 0, realNormal = 0;
    const std::vector<TDateTime> dates = AtAgesColumnDates(AtAgesDate(2027, 12, 31), AtAgesDate(2020, 1, 31), AtAgesDate(2024, 3, 31), options, realEarliest, realNormal);
    // Neither is a real key date any more; both are this month's end.
    EXPECT_EQ(realEarliest, 0);
    EXPECT_EQ(realNormal, 0);
    const std::vector<TDateTime> expected{AtAgesDate(2026, 12, 31), AtAgesDate(2027, 12, 31), AtAgesDate(2028, 12, 31)};
    EXPECT_EQ(dates, expected);
}

namespace {

class DBOptionAtAgesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        Calcs = H->Calcs.get();
        Saved = Calcs->RetireValues().SavingsNeededPreTax();
    }
    std::unique_ptr<TSampleHousehold> H;
    TRetireCalcs* Calcs = nullptr;
    Currency Saved;
};

} // namespace

TEST_F(DBOptionAtAgesTest, ColumnsOfTheTeacherWorkedByHand)
{
    TDBOptionAtAgesCalc calc(*Calcs);
    ASSERT_TRUE(calc.UpdateValues(csClient, TDBOptionAtAgesOptions()));
    const TRetirementAgeValuesList& values = calc.Values();
    // The earliest and normal dates are long past (end of this month, the
    // planned date itself), and a year before would be before them: the planned
    // date and three years after.
    ASSERT_EQ(values.Count(), 4);
    ASSERT_EQ(values.CurrentColumnIdx(), 0);
    const TRetirementAgeValues& planned = values.Items(0);
    EXPECT_EQ(planned.Caption(), QStringLiteral("Planned Retirement"));
    EXPECT_DOUBLE_EQ(planned.MonthlyAnnuity(), 3600);   // 2 % x 30 x 72,000 / 12
    EXPECT_DOUBLE_EQ(planned.AnnualAnnuity(), 43200);
    EXPECT_DOUBLE_EQ(planned.FAS(), 72000);
    EXPECT_NEAR(planned.YOS(), 30, 0.01);
    EXPECT_EQ(planned.GetDisplayValueByIdx(dbacMonthlyChange), QStringLiteral("N/A"));
    EXPECT_EQ(planned.GetDisplayValueByIdx(dbacAnnualChange), QStringLiteral("N/A"));
    EXPECT_DOUBLE_EQ(planned.PercentageChange(), 0);
    EXPECT_EQ(planned.GetDisplayValueByIdx(dbacDelayedAge), QStringLiteral("N/A"));

    // A year later: 31 years, 3,720 a month, 120 more, 3 1/3 % more.
    const TRetirementAgeValues& later = values.Items(1);
    EXPECT_TRUE(later.Caption().endsWith(QLatin1String(" After")));
    EXPECT_DOUBLE_EQ(later.MonthlyAnnuity(), 3720);
    EXPECT_EQ(later.MonthlyAnnuityChange(), Currency(120));
    EXPECT_DOUBLE_EQ(later.AnnualAnnuityChange(), 1440);
    EXPECT_NEAR(later.PercentageChange(), 10.0 / 3, 1e-9);
    EXPECT_NEAR(later.YOS(), 31, 0.01);
    EXPECT_DOUBLE_EQ(values.Items(3).MonthlyAnnuity(), 3960);
    EXPECT_FALSE(values.PenaltyOccurs());
    EXPECT_FALSE(calc.ShowPenalties());

    // The survivor options come for every column, the certain option at 96 %.
    EXPECT_EQ(values.PrimaryOptionName, QStringLiteral("Unmodified Service Retirement"));
    ASSERT_EQ(values.OptionNames.size(), planned.SurvivorAnnuities().Count());
    const int certain = static_cast<int>(values.OptionNames.indexOf(QStringLiteral("Life with 10 Years Certain")));
    ASSERT_GE(certain, 0);
    EXPECT_EQ(later.SurvivorAnnuities().Items(certain).MonthlyAnnuity, Currency(3571.2));
    EXPECT_TRUE(later.GetDisplayValueByIdx(dbacSurvivorBase + 4 * certain + 2).endsWith(QLatin1String("3,571")));
    EXPECT_EQ(later.GetDisplayValueByIdx(dbacSurvivorBase + 4 * 40), QStringLiteral("Not Available"));

    // Put back: the planned date, the option and the figures.
    EXPECT_EQ(Calcs->Client().RetireAgeInt(), 64);
    EXPECT_EQ(Calcs->Client().RetireMonth(), 12);
    Calcs->RetireValues().Invalidate();
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);
}

TEST_F(DBOptionAtAgesTest, APersonWithoutADefinedBenefitPlanGetsNoColumns)
{
    TDBOptionAtAgesCalc calc(*Calcs);
    EXPECT_FALSE(calc.UpdateValues(csSpouse, TDBOptionAtAgesOptions()));
    EXPECT_EQ(calc.Values().Count(), 0);
    auto couple = MakeFederalCouple();
    TDBOptionAtAgesCalc federal(*couple->Calcs);
    EXPECT_FALSE(federal.UpdateValues(csSpouse, TDBOptionAtAgesOptions()));
}

// The plan's comparison values take groups of their own, one per run of a
// category (case ignored), between the calculations and the primary option;
// a column without a value reads "N/A", and switched off they leave the
// primary option in group 1.
TEST(DBOptionAtAgesRowsTest, ComparisonsGroupByCategoryBeforeThePrimaryOption)
{
    TRetirementAgeValuesList list;
    list.PrimaryOptionName = QStringLiteral("Unmodified");
    list.OptionNames = {QStringLiteral("Certain")};
    TRetirementAgeValues& planned = list.Add(true, AtAgesDate(2026, 12, 31), 64, 0, 30, 72000, Currency(43200),
                                             Currency(), 0, 0, Currency(3600), Currency(), 2);
    planned.Comparisons().Add(1, QStringLiteral("Service"), QStringLiteral("Credited Years"), QStringLiteral("30"));
    planned.Comparisons().Add(2, QStringLiteral("service"), QStringLiteral("Sick Leave"), QStringLiteral("0.5"));
    planned.Comparisons().Add(3, QStringLiteral("Salary"), QStringLiteral("High-3"), QStringLiteral("$72,000"));
    TRetirementAgeValues& later = list.Add(false, AtAgesDate(2027, 12, 31), 65, 0, 31, 74000, Currency(45880),
                                           Currency(), 0, 6, Currency(3823), Currency(223), 2);
    later.Comparisons().Add(1, QStringLiteral("Service"), QStringLiteral("Credited Years"), QStringLiteral("31"));
    later.Comparisons().Add(3, QStringLiteral("Salary"), QStringLiteral("High-3"), QStringLiteral("$74,000"));
    list.Comparisons.Assign(planned.Comparisons());

    TDBOptionDisplayGridData grid;
    grid.ShowDate = false;
    grid.ShowCalcValues = false;
    grid.DisplayValues = dbpgdMonthly;
    // Each row as "group | caption | planned | later".
    const auto rows = [&grid] {
        QStringList out;
        for (int r = 0; r < grid.RecordCount(); ++r)
            out << QStringList{grid.GroupCaption(grid.Indexes()[std::size_t(r)].CategoryIdx), grid.RowCaption(r),
                               grid.CellText(r, 0), grid.CellText(r, 1)}
                       .join(QStringLiteral(" | "));
        return out;
    };
    grid.DataChanged(&list, true, {}, {});
    // Money in the locale's whole-dollar form, as the page shows it.
    EXPECT_EQ(rows(), (QStringList{"Calculations | Age | 64y | 65y",
                                   "Calculations | Years of Service | 30y | 31y",
                                   "Service | Credited Years | 30 | 31",
                                   "Service | Sick Leave | 0.5 | N/A",
                                   "Salary | High-3 | $72,000 | $74,000",
                                   "Unmodified | Initial Monthly Annuity | " + WholeMoney(3600) + " | " + WholeMoney(3823),
                                   "Unmodified | Monthly Change | N/A | " + WholeMoney(223),
                                   "Unmodified | Percent Change | 0% | 6%",
                                   "Certain | Initial Monthly Annuity | Not Available | Not Available",
                                   "Certain | Initial Monthly Cost | Not Available | Not Available"}));
    // Two category groups: the primary option is group 3.
    EXPECT_EQ(grid.Indexes()[5].CategoryIdx, 3);

    grid.ShowPensionComparisons = false;
    grid.DataChanged(&list, true, {}, {});
    ASSERT_EQ(grid.RecordCount(), 7);
    EXPECT_EQ(grid.Indexes()[2].CategoryIdx, 1);
    EXPECT_EQ(grid.GroupCaption(1), QStringLiteral("Unmodified"));
    EXPECT_EQ(grid.GroupCaption(2), QStringLiteral("Certain"));
}
