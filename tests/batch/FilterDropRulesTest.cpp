#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterDropRules.h"

#include <gtest/gtest.h>

namespace {

TAndOrFilter* Group(TBaseFilter* aNode) { return dynamic_cast<TAndOrFilter*>(aNode); }

} // namespace

TEST(FilterDropRulesTest, IncomeThenAgeMakeAnAndAndIncomeOnIncomeANestedOr)
{
    TFilterManager m;
    TBaseFilter* income = FilterDropRules::DropNew(m, QStringLiteral("TIncomeFilter"), nullptr);
    EXPECT_EQ(m.RootFilter, income) << "the first drop on the empty work area is the root";
    TBaseFilter* age = FilterDropRules::DropNew(m, QStringLiteral("TAgeFilter"), income);
    TAndOrFilter* root = Group(m.RootFilter);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FuncType, ftAnd);
    ASSERT_EQ(root->Filters, (std::vector<TBaseFilter*>{income, age}));

    TBaseFilter* income2 = FilterDropRules::DropNew(m, QStringLiteral("TIncomeFilter"), income);
    ASSERT_EQ(root->Filters.size(), 2u);
    TAndOrFilter* nested = Group(root->Filters[0]);
    ASSERT_TRUE(nested) << "in the first Income's place";
    EXPECT_EQ(nested->FuncType, ftOr);
    EXPECT_EQ(nested->Filters, (std::vector<TBaseFilter*>{income, income2}));
    EXPECT_EQ(root->Filters[1], age);

    // A third Income on a member of the plain Or group joins it.
    TBaseFilter* income3 = FilterDropRules::DropNew(m, QStringLiteral("TIncomeFilter"), income2);
    EXPECT_EQ(nested->Filters.size(), 3u);
    EXPECT_NE(std::find(nested->Filters.begin(), nested->Filters.end(), income3), nested->Filters.end());
}

TEST(FilterDropRulesTest, ANegatedGroupIsNotJoinedAndDropsIntoItselfChangeNothing)
{
    TFilterManager m;
    TBaseFilter* a = FilterDropRules::DropNew(m, QStringLiteral("TAgeFilter"), nullptr);
    TBaseFilter* b = FilterDropRules::DropNew(m, QStringLiteral("TAgeFilter"), a);
    TAndOrFilter* orGroup = Group(m.RootFilter);
    ASSERT_TRUE(orGroup);
    orGroup->SetNegate(true);
    TBaseFilter* c = FilterDropRules::DropNew(m, QStringLiteral("TAgeFilter"), b);
    EXPECT_EQ(orGroup->Filters.size(), 2u) << "the negated group keeps its members";
    TAndOrFilter* made = Group(orGroup->Filters[1]);
    ASSERT_TRUE(made) << "a new group takes b's place";
    EXPECT_EQ(made->Filters, (std::vector<TBaseFilter*>{b, c}));

    EXPECT_FALSE(FilterDropRules::Drop(m, orGroup, c)) << "a group into its own member";
    EXPECT_FALSE(FilterDropRules::Drop(m, a, a));
    const QString before = m.FilterText();
    FilterDropRules::Remove(m, c);
    EXPECT_EQ(made->Filters, std::vector<TBaseFilter*>{b}) << "a group whose member left stays in place";
    EXPECT_NE(m.FilterText(), before);
}

TEST(FilterDropRulesTest, AWorkNodeMovedOntoAGroupLeavesItsOldPlace)
{
    TFilterManager m;
    TBaseFilter* income = FilterDropRules::DropNew(m, QStringLiteral("TIncomeFilter"), nullptr);
    TBaseFilter* state = FilterDropRules::DropNew(m, QStringLiteral("TStateFilter"), income);
    TAndOrFilter* root = Group(m.RootFilter);
    TBaseFilter* group = FilterDropRules::DropNew(m, TAndOrFilter::StaticClassName(), root);
    ASSERT_EQ(root->Filters.size(), 3u);
    EXPECT_TRUE(FilterDropRules::Drop(m, state, group));
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{income, group}));
    EXPECT_EQ(Group(group)->Filters, std::vector<TBaseFilter*>{state});
}

// A drop on a row's edge puts the node beside that row in its group, moving
// it out of its old place; beside the root, or into itself, nothing changes.
TEST(FilterDropRulesTest, ANodePutBesideARowTakesItsPlaceInThatRowsGroup)
{
    TFilterManager m;
    TBaseFilter* income = FilterDropRules::DropNew(m, QStringLiteral("TIncomeFilter"), nullptr);
    TBaseFilter* age = FilterDropRules::DropNew(m, QStringLiteral("TAgeFilter"), income);
    TAndOrFilter* root = Group(m.RootFilter);
    ASSERT_TRUE(root);
    EXPECT_FALSE(FilterDropRules::DropNewBeside(m, QStringLiteral("TAgeFilter"), root, false)) << "beside the root";
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{income, age}));

    TBaseFilter* above = FilterDropRules::DropNewBeside(m, QStringLiteral("TStateFilter"), income, false);
    ASSERT_TRUE(above);
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{above, income, age}));
    TBaseFilter* below = FilterDropRules::DropNewBeside(m, TAndOrFilter::StaticClassName(), income, true);
    ASSERT_TRUE(Group(below));
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{above, income, below, age}));

    // Moved within its own group: from the first place to below the last.
    EXPECT_TRUE(FilterDropRules::DropBeside(m, above, age, true));
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{income, below, age, above}));
    // Into another group: below's member, then a row put beside it.
    ASSERT_TRUE(FilterDropRules::Drop(m, age, below));
    EXPECT_TRUE(FilterDropRules::DropBeside(m, income, age, false));
    EXPECT_EQ(Group(below)->Filters, (std::vector<TBaseFilter*>{income, age}));
    EXPECT_EQ(root->Filters, (std::vector<TBaseFilter*>{below, above}));

    const QString before = m.FilterText();
    EXPECT_FALSE(FilterDropRules::DropBeside(m, below, age, false)) << "a group beside its own member";
    EXPECT_FALSE(FilterDropRules::DropBeside(m, age, age, true));
    EXPECT_FALSE(FilterDropRules::DropBeside(m, nullptr, age, true));
    EXPECT_EQ(m.FilterText(), before);
}
