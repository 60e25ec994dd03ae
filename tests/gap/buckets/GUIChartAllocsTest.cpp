#include "gap/buckets/GUIChartAllocs.h"

#include "BucketGapFixtures.h"

namespace {

std::vector<std::pair<double, double>> Spans(const TGUIChartAllocs& aBands)
{
    std::vector<std::pair<double, double>> s;
    for (int i = 0; i < aBands.Count(); ++i)
        s.emplace_back(aBands.Items(i).StartValue(), aBands.Items(i).EndValue());
    return s;
}

using Spanned = std::vector<std::pair<double, double>>;

class GUIChartAllocsTest : public BucketGapTest
{
protected:
    GUIChartAllocsTest()
    {
        Bands.AxisMax = 24.5;
        Bands.OnGetShift = [this] { return Shift; };
        Bands.OnAllocationsChanged = [this] { ++Changes; };
    }

    void ThreeBands()
    {
        Bands.BeginUpdate();
        Bands.Add(1, "A", true, 2);
        Bands.Add(2, "B", true, 3);
        Bands.Add(3, "C", true, 4);
        Bands.EndUpdate();
        Changes = 0;
    }

    TGUIChartAllocs Bands;
    bool Shift = false;
    int Changes = 0;
};

TEST_F(GUIChartAllocsTest, AClickPastTheLastBandAddsABucketOfTheYearsBetween)
{
    TRetireAllocAct* added = Bands.ClickAdd(Allocs(), 3.0, 3, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Allocs().Count(), 1);
    EXPECT_EQ(added->Dist().NumYears(), 4);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 3.5}}));
    EXPECT_EQ(Bands.FocusedGUIAllocIdx(), 0);

    // On or left of the last band nothing is added.
    for (auto [x, bar] : {std::pair{3.2, 3}, std::pair{2.0, 2}, std::pair{-0.4, 0}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bands.ClickAdd(Allocs(), x, bar, true), nullptr);
    }
    EXPECT_EQ(Bands.ClickAdd(Allocs(), 6.1, 6, false), nullptr) << "only the left button adds";
    EXPECT_EQ(Allocs().Count(), 1);

    TRetireAllocAct* second = Bands.ClickAdd(Allocs(), 6.1, 6, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Dist().NumYears(), 3);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 3.5}, {3.5, 6.5}}));
}

TEST_F(GUIChartAllocsTest, DraggingAnEndMovesTheLaterBandsOrWithShiftOnlyTheNextStart)
{
    ThreeBands();
    ASSERT_EQ(Spans(Bands), (Spanned{{-0.5, 1.5}, {1.5, 4.5}, {4.5, 8.5}}));
    Bands.DragEnd(1, 6.2);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 1.5}, {1.5, 6.5}, {6.5, 10.5}})) << "the third keeps its four years";
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Bands.ResizedGUIAlloc(), &Bands.Items(1));
    Bands.ClickBand(1);
    EXPECT_EQ(Bands.FocusedGUIAllocIdx(), -1) << "the click that ends a drag focuses nothing";

    Shift = true;
    Bands.DragEnd(1, 8.7);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 1.5}, {1.5, 8.5}, {8.5, 10.5}})) << "only the next start follows";
    Bands.DragEnd(1, 12.0);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 1.5}, {1.5, 12.5}, {12.5, 13.5}})) << "at least one year remains";
}

TEST_F(GUIChartAllocsTest, AnEndIsNeverPulledToOrBeforeItsStart)
{
    ThreeBands();
    Bands.DragEnd(1, 0.2);
    EXPECT_EQ(Spans(Bands)[1], (std::pair{1.5, 2.5}));
    Bands.DragEnd(0, -3);
    EXPECT_EQ(Spans(Bands)[0], (std::pair{-0.5, 0.5}));
}

TEST_F(GUIChartAllocsTest, ABandPastTheAxisShowsNoEndLine)
{
    Bands.AxisMax = 9.5;
    ThreeBands();
    Bands.DragEnd(1, 7.0);
    EXPECT_TRUE(Bands.Items(1).ShowEndLine());
    EXPECT_FALSE(Bands.Items(2).ShowEndLine());
}

TEST_F(GUIChartAllocsTest, LockedBandsIgnoreDragsAndClicks)
{
    ThreeBands();
    Bands.SetEnabled(false);
    Bands.DragEnd(1, 6.2);
    EXPECT_EQ(Spans(Bands), (Spanned{{-0.5, 1.5}, {1.5, 4.5}, {4.5, 8.5}}));
    EXPECT_EQ(Bands.ClickAdd(Allocs(), 12.0, 12, true), nullptr);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Bands.Items(0).Enabled());
}

TEST_F(GUIChartAllocsTest, FocusFollowsClicksAndClearingTheLastBand)
{
    ThreeBands();
    int focusChanges = 0;
    Bands.OnFocusedAllocChanged = [&] { ++focusChanges; };
    Bands.ClickBand(2);
    EXPECT_TRUE(Bands.Items(2).Focused());
    EXPECT_EQ(focusChanges, 1);
    Bands.ClearLast();
    EXPECT_EQ(Bands.FocusedGUIAllocIdx(), 1);
    Bands.SetFocusedGUIAllocIdx(7);
    EXPECT_EQ(Bands.FocusedGUIAlloc(), nullptr);
}

} // namespace
