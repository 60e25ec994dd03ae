#include "../TestPrinters.h"

#include "foundation/types/Clock.h"
#include "gap/accounts/savings/ContribEditorRules.h"
#include "gap/accounts/savings/SavingsEditorRules.h"

#include <gtest/gtest.h>

using namespace SavingsRules;

namespace {

TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

// The ten-year rule (IRC 401(a)(9)(H), from 2020 deaths): the account must be
// empty by the end of the tenth year after the year of death.
TEST(SecureActRowsTest, RowsRunThroughTheTenthYearAfterTheYearInherited)
{
    struct Case
    {
        int Inherited, Today, Retire;
        TRetireActRMDSecureActDistStartMethod Start;
        bool Applies;
        QList<int> Labels;
    };
    const Case cases[] = {
        {2019, 2026, 2030, rsasImmediate, false, {}},                // inherited before the rule
        {2020, 2026, 2030, rsasImmediate, true, {2027, 2028, 2029, 2030}},
        {2024, 2026, 2030, rsasImmediate, true, {2027, 2028, 2029, 2030, 2031, 2032, 2033, 2034}},
        {2016, 2026, 2030, rsasImmediate, false, {}},
        {2020, 2030, 2035, rsasImmediate, false, {}},                // the deadline has passed
        {2020, 2026, 2028, rsasRetire, true, {1, 2, 3}},             // 2028 to 2030
        {2020, 2026, 2028, rsasYearAfterRetire, true, {1, 2}},       // 2029 and 2030
        {2020, 2026, 2032, rsasRetire, true, {}},                    // retiring after the deadline: none
        {2024, 2026, 2026, rsasRetire, true, {1, 2, 3, 4, 5, 6, 7, 8}}, // retired already: from next year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Inherited << " today " << c.Today << " start " << int(c.Start));
        EXPECT_EQ(UsesSecureActRules(true, c.Inherited, c.Today), c.Applies);
        if (c.Applies) {
            EXPECT_EQ(SecureActRows(c.Start, c.Inherited, c.Today, c.Retire).Labels(), c.Labels);
        }
    }
    EXPECT_FALSE(UsesSecureActRules(false, 2022, 2026)); // only "Inherited RMD"
}

TEST(SecureActRowsTest, EmptyRowsShareWhatIsLeftAndTheStoredSharesKeepTheTotal)
{
    using Rows = QList<std::optional<double>>;
    struct Case
    {
        Rows In;
        QList<double> Proposed;
        QList<int> Stored;
    };
    const Case cases[] = {
        {{40.0, {}, {}}, {40, 30, 30}, {40, 30, 30}},
        {{{}, {}, {}}, {33.3, 33.3, 33.4}, {33, 33, 34}},
        {{70.0, 30.0, {}}, {70, 30, 0}, {70, 30, 0}},
        {{{}, {}, {}, {}, {}, {}, {}}, {14.3, 14.3, 14.3, 14.3, 14.3, 14.3, 14.2}, {14, 14, 14, 14, 15, 15, 14}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        const QList<double> proposed = ProposedShares(c.In);
        ASSERT_EQ(proposed.size(), c.Proposed.size());
        for (int i = 0; i < proposed.size(); ++i)
            EXPECT_NEAR(proposed[i], c.Proposed[i], 1e-9) << i;
        EXPECT_EQ(WholeShares(proposed), c.Stored);
    }
    EXPECT_TRUE(SharesTotalAllowed({60.0, 40.0, {}}));
    EXPECT_FALSE(SharesTotalAllowed({70.0, 50.0, {}}));
}

TEST(DistStartProposalTest, StartMethodsProposeFiveYearsOn)
{
    // Two days before retirement, 60 months on, then the month's end.
    EXPECT_EQ(ProposedDistStartDate(D(2030, 3, 15)), D(2035, 3, 31));
    EXPECT_EQ(ProposedDistStartDate(D(2030, 4, 1)), D(2035, 3, 31));
    EXPECT_EQ(ProposedDistStartDate(D(2028, 3, 1)), D(2033, 2, 28));
    EXPECT_DOUBLE_EQ(ProposedDistStartValue(sdsmOwnersAge, 62.5), 67.5);
    EXPECT_DOUBLE_EQ(ProposedDistStartValue(sdsmYearsAfterRetirement, 62.5), 5);
}

// ---- contribution editors ----------------------------------------------------------

TEST(ContribEditorStateTest, VisibilityFollowsMethodsIncreasesAndModes)
{
    struct Case
    {
        const char* Name;
        std::function<void(TContribEditorInputs&)> Set;
        std::function<void(const TContribEditorState&)> Check;
    };
    const Case cases[] = {
        {"percent of pay", [](TContribEditorInputs&) {},
         [](const TContribEditorState& s) {
             EXPECT_TRUE(s.ContribPercent);
             EXPECT_FALSE(s.ContribDollar);
             EXPECT_FALSE(s.PerYear);
             EXPECT_TRUE(s.AnnualIncMethodShown);
             EXPECT_TRUE(s.NoneOffered);
             EXPECT_TRUE(s.MaximumOffered);
         }},
        {"maximum hides increases, shows deposits per year, drops (None)",
         [](TContribEditorInputs& i) {
             i.ContribMethod = radmMaximum;
             i.AnnualIncMethod = sadimCustomize;
             i.LimitFundTypeID = NoLimitFundTypeID;
         },
         [](const TContribEditorState& s) {
             EXPECT_TRUE(s.PerYear);
             EXPECT_FALSE(s.AnnualIncMethodShown);
             EXPECT_FALSE(s.Detail);
             EXPECT_FALSE(s.NoneOffered);
             EXPECT_EQ(s.LimitFundTypeID, Fallback401kFundTypeID);
             EXPECT_EQ(s.ContribMethod, radmMaximum);
         }},
        {"(None) takes Maximum away; a stored Maximum reads as percent of pay",
         [](TContribEditorInputs& i) {
             i.LimitFundTypeID = NoLimitFundTypeID;
             i.FutureContribMethod = radmMaximum;
         },
         [](const TContribEditorState& s) {
             EXPECT_FALSE(s.MaximumOffered);
             EXPECT_EQ(s.FutureContribMethod, radmPercentOfPay);
         }},
        {"a future change drops Detail Customization",
         [](TContribEditorInputs& i) {
             i.ContribMethod = radmDollar;
             i.ChangeFutureContrib = true;
             i.FutureContribMethod = radmDollar;
         },
         [](const TContribEditorState& s) {
             EXPECT_TRUE(s.ChangeFuture);
             EXPECT_TRUE(s.YearsBeforeChange);
             EXPECT_TRUE(s.FutureDollar);
             EXPECT_FALSE(s.DetailCustomizationOffered);
             EXPECT_TRUE(s.PerYear);
         }},
        {"detail customization hides the future change and shows the grid by age",
         [](TContribEditorInputs& i) { i.AnnualIncMethod = sadimCustomize; },
         [](const TContribEditorState& s) {
             EXPECT_FALSE(s.ChangeFuture);
             EXPECT_TRUE(s.Detail);
             EXPECT_TRUE(s.AgeColumn);
             EXPECT_FALSE(s.YearColumn);
         }},
        {"an increase in value of a dollar deposit with a maximum increase of 0",
         [](TContribEditorInputs& i) {
             i.ContribMethod = radmDollar;
             i.AnnualIncMethod = sadimIncContribValue;
             i.IncLimitMethod = saditMaxIncrease;
             i.HasMaxContrib = true;
             i.MaxContribDollar = 500;
         },
         [](const TContribEditorState& s) {
             EXPECT_TRUE(s.AnnualIncDollar);
             EXPECT_FALSE(s.AnnualIncPercent);
             EXPECT_TRUE(s.IncLimitMethod);
             EXPECT_FALSE(s.IncYears);
             EXPECT_TRUE(s.MaxIncDollar);
             EXPECT_TRUE(s.MaxIncError);
             EXPECT_TRUE(s.MaxContribDollar);
             EXPECT_FALSE(s.MaxContribError);
         }},
        {"a percentage increase limited by years",
         [](TContribEditorInputs& i) { i.AnnualIncMethod = sadimIncContribPercent; },
         [](const TContribEditorState& s) {
             EXPECT_TRUE(s.AnnualIncPercentage);
             EXPECT_TRUE(s.IncYears);
             EXPECT_TRUE(s.HasMaxContrib);
             EXPECT_FALSE(s.MaxContribPercent);
         }},
        {"plan-and-savings mode",
         [](TContribEditorInputs& i) {
             i.PlanAndSavingsMode = true;
             i.AnnualIncMethod = sadimCustomize;
         },
         [](const TContribEditorState& s) {
             EXPECT_FALSE(s.LimitType);
             EXPECT_FALSE(s.AnnualIncMethodShown);
             EXPECT_FALSE(s.Detail);
             EXPECT_FALSE(s.MaximumOffered);
         }},
        {"change events at the maximum keep (None) away",
         [](TContribEditorInputs& i) {
             i.AnnualIncMethod = sadimCustomize;
             i.EventsUseMaximum = true;
         },
         [](const TContribEditorState& s) { EXPECT_FALSE(s.NoneOffered); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TContribEditorInputs in;
        c.Set(in);
        c.Check(ContribEditorState(in));
    }
}

TEST(ContribEventDefaultsTest, NewRowsComeAYearAfterTheLatestWithinTheOfferedYears)
{
    const TDateTime today = D(2026, 12, 17);
    EXPECT_EQ(NewContribEventDate({}, today), D(2027, 12, 17));
    EXPECT_EQ(NewContribEventDate({D(2030, 6, 1), D(2028, 1, 1)}, today), D(2031, 6, 1));
    EXPECT_EQ(NewContribEventDate({D(2099, 6, 1)}, today), D(2099, 12, 31));
    // The offered years move with today's year.
    EXPECT_EQ(ContribEventYears(2026).First, 2000);
    EXPECT_EQ(ContribEventYears(2026).Last, 2099);
    EXPECT_EQ(ContribEventYears(2040).Last, 2113);
    EXPECT_EQ(NewContribEventDate({D(2113, 6, 1)}, D(2040, 1, 1)), D(2113, 12, 31));

    struct Cell
    {
        int Column;
        QVariant Value;
    };
    const Cell cells[] = {{cccAge, 50.0}, {cccCalendarYear, 2027}, {cccDate, D(2027, 1, 1)},
                          {cccYears, 1.0}, {cccMethod, int(radmPercentOfPay)}, {cccValue, 0.0}};
    for (const Cell& c : cells)
        EXPECT_EQ(ContribCellDefault(c.Column, today), c.Value) << c.Column;
}

} // namespace
