#include "gap/buckets/AllocEditors.h"
#include "gap/buckets/AllocFunding.h"

#include "foundation/types/MemIniFile.h"

#include "BucketGapFixtures.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace {

class AllocFundingTest : public BucketGapTest
{
protected:
    AllocFundingTest()
    {
        Brokerage = AddFunding(2, QStringLiteral("Brokerage"), 150000);
        Savings = AddFunding(3, QStringLiteral("Savings"), 20000);
    }

    QStringList Names(const TAllocFundingRows& aRows) const
    {
        QStringList names;
        for (const TAllocFundingRow& r : aRows)
            names << r.Name;
        return names;
    }

    QStringList EngineList() const
    {
        QStringList items;
        TAllocWithdrawalActs& list = const_cast<AllocFundingTest*>(this)->Allocs().FundingActs();
        for (int i = 0; i < list.Count(); ++i)
            items << QStringLiteral("%1:%2").arg(list.Items(i).Account->GetActName(false)).arg(list.Items(i).Available);
        return items;
    }

    TFundingTestAct* Brokerage = nullptr;
    TFundingTestAct* Savings = nullptr;
};

TEST_F(AllocFundingTest, WithoutStoredChoicesEveryAccountFundsInTheEnginesOrder)
{
    TAllocFundingLists lists(*Calcs);
    TMemIniFile ini;
    lists.LoadData(ini);
    EXPECT_EQ(Names(lists.Funding()), (QStringList{"Brokerage", "Savings"}));
    EXPECT_TRUE(lists.NotUsed().empty());
    EXPECT_EQ(EngineList(), (QStringList{"Brokerage:0", "Savings:0"}));
}

TEST_F(AllocFundingTest, TheThreeSectionsRoundTrip)
{
    TMemIniFile ini;
    {
        TAllocFundingLists lists(*Calcs);
        lists.LoadData(ini);
        lists.SetFundingOccurs(3);
        ASSERT_TRUE(lists.Move(true, {0}, true, -1)) << "Brokerage goes last";
        lists.SetAvailable(1, 2);
        lists.SaveData(ini);
    }
    EXPECT_TRUE(ini.ReadBool("ActsForAllocs", "TFundingTestAct_2", false));
    EXPECT_TRUE(ini.ReadBool("ActsForAllocs", "TFundingTestAct_3", false));
    EXPECT_EQ(ini.ReadInteger("ActAllocOrder", "Count", 0), 2);
    EXPECT_EQ(ini.ReadString("ActAllocOrder", "Item_0", ""), "TFundingTestAct_3");
    EXPECT_EQ(ini.ReadString("ActAllocOrder", "Item_1", ""), "TFundingTestAct_2");
    EXPECT_EQ(ini.ReadInteger("ActAvailability", "TFundingTestAct_2", -1), 2);

    Strategy().SetFundingOccurs(3);
    TAllocFundingLists again(*Calcs);
    again.LoadData(ini);
    EXPECT_EQ(Names(again.Funding()), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(again.Funding()[1].Available, 2);
    EXPECT_EQ(EngineList(), (QStringList{"Savings:0", "Brokerage:2"}));

    // An account kept out of funding stays out.
    ASSERT_TRUE(again.Move(true, {0}, false, -1));
    TMemIniFile second;
    again.SaveData(second);
    EXPECT_FALSE(second.ReadBool("ActsForAllocs", "TFundingTestAct_3", true));
    TAllocFundingLists third(*Calcs);
    third.LoadData(second);
    EXPECT_EQ(Names(third.Funding()), QStringList{"Brokerage"});
    EXPECT_EQ(Names(third.NotUsed()), QStringList{"Savings"});
}

// An account stored again in a new row takes that row's key while the lists
// hold it: the order and the availability are saved under the key it has now.
TEST_F(AllocFundingTest, AnAccountThatTookANewKeyIsSavedUnderIt)
{
    TMemIniFile ini;
    TAllocFundingLists lists(*Calcs);
    lists.LoadData(ini);
    lists.SetFundingOccurs(3);
    ASSERT_TRUE(lists.Move(true, {0}, true, -1)) << "Brokerage goes last";
    lists.SetAvailable(1, 2);
    Brokerage->SetActID(9);
    lists.SaveData(ini);
    EXPECT_EQ(ini.ReadString("ActAllocOrder", "Item_1", ""), "TFundingTestAct_9");
    EXPECT_EQ(ini.ReadInteger("ActAvailability", "TFundingTestAct_9", -1), 2);
    EXPECT_FALSE(ini.ValueExists("ActAvailability", "TFundingTestAct_2"));

    Strategy().SetFundingOccurs(3);
    TAllocFundingLists again(*Calcs);
    again.LoadData(ini);
    EXPECT_EQ(Names(again.Funding()), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(again.Funding()[1].Available, 2);
}

TEST_F(AllocFundingTest, StoredOrderSkipsEmptyItemsAndBadAvailabilityReadsAsZero)
{
    TMemIniFile ini;
    ini.WriteInteger("ActAllocOrder", "Count", 3);
    ini.WriteString("ActAllocOrder", "Item_0", "tfundingtestact_3");
    ini.WriteString("ActAllocOrder", "Item_1", "");
    ini.WriteString("ActAllocOrder", "Item_2", "TFundingTestAct_2");
    ini.WriteInteger("ActAvailability", "TFundingTestAct_2", 7);
    ini.WriteInteger("ActAvailability", "TFundingTestAct_3", 1);
    Strategy().SetFundingOccurs(3);
    TAllocFundingLists lists(*Calcs);
    lists.LoadData(ini);
    ASSERT_EQ(Names(lists.Funding()), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(lists.Funding()[0].Order, 0);
    EXPECT_EQ(lists.Funding()[1].Order, 1);
    EXPECT_EQ(lists.Funding()[0].Available, 1);
    EXPECT_EQ(lists.Funding()[1].Available, 0);
}

TEST_F(AllocFundingTest, TheFundingTimeDecidesWhatTheEngineIsHanded)
{
    struct Case
    {
        int FundingOccurs;
        int Cell;
        int Handed;
    };
    for (const Case& c : {Case{1, 2, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{2, 2, 1}, Case{3, 2, 2}, Case{3, 1, 1},
                          Case{3, 9, 0}}) {
        SCOPED_TRACE(testing::Message() << "funding " << c.FundingOccurs << " cell " << c.Cell);
        EXPECT_EQ(TAllocFundingLists::EffectiveAvailability(c.FundingOccurs, c.Cell), c.Handed);
    }
    TAllocFundingLists lists(*Calcs);
    TMemIniFile ini;
    lists.LoadData(ini);
    lists.SetAvailable(0, 2);
    lists.SetFundingOccurs(2);
    lists.ApplyFunding();
    EXPECT_EQ(Strategy().FundingOccurs(), 2);
    EXPECT_EQ(EngineList(), (QStringList{"Brokerage:1", "Savings:1"}));
    lists.SetFundingOccurs(1);
    lists.ApplyFunding();
    EXPECT_EQ(EngineList(), (QStringList{"Brokerage:0", "Savings:0"}));
}

TEST_F(AllocFundingTest, DragAndDropRules)
{
    // From one list to the other always; within the funding list only onto another row.
    EXPECT_TRUE(TAllocFundingLists::CanDrop(false, true, 0, -1));
    EXPECT_TRUE(TAllocFundingLists::CanDrop(true, false, 0, 0));
    EXPECT_TRUE(TAllocFundingLists::CanDrop(true, true, 0, 1));
    EXPECT_FALSE(TAllocFundingLists::CanDrop(true, true, 1, 1));
    EXPECT_FALSE(TAllocFundingLists::CanDrop(false, false, 0, 1));

    TAllocFundingLists lists(*Calcs);
    TMemIniFile ini;
    lists.LoadData(ini);
    EXPECT_FALSE(lists.Move(true, {1}, true, 1)) << "a drop on itself is refused";
    EXPECT_FALSE(lists.Move(true, {}, false, -1)) << "nothing selected moves nothing";
    ASSERT_TRUE(lists.Move(true, {0, 1}, false, -1));
    EXPECT_TRUE(lists.Funding().empty());
    EXPECT_TRUE(EngineList().isEmpty());
    ASSERT_TRUE(lists.Move(false, {1, 0}, true, 5)) << "onto an empty list: appended";
    EXPECT_EQ(Names(lists.Funding()), (QStringList{"Brokerage", "Savings"}));
    ASSERT_TRUE(lists.Move(true, {1}, true, 0)) << "reordered onto the first row";
    EXPECT_EQ(Names(lists.Funding()), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(lists.Funding()[0].Order, 0);
}

// A drag with the mouse: pressed on a row of aFrom, moved past the drag
// distance and over aTo (the list pressed keeps the mouse, as a real drag),
// and let go over aToRow, or below the last row for -1.
void MouseDrag(QTableWidget* aFrom, int aRow, QTableWidget* aTo, int aToRow)
{
    QWidget* source = aFrom->viewport();
    QWidget* target = aTo->viewport();
    const QPoint start = aFrom->visualRect(aFrom->model()->index(aRow, 0)).center();
    const QPoint end = aToRow >= 0 ? aTo->visualRect(aTo->model()->index(aToRow, 0)).center()
                                   : QPoint(8, target->height() - 4);
    const QPoint over = source->mapFromGlobal(target->mapToGlobal(end));
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QTest::mouseMove(source, start + QPoint(0, QApplication::startDragDistance() + 2));
    QTest::mouseMove(source, over - QPoint(0, 2));
    QTest::mouseMove(source, over);
    QTest::mouseRelease(source, Qt::LeftButton, {}, over);
    QApplication::processEvents();
}

TEST_F(AllocFundingTest, FundingRowsAreDraggedWithTheMouse)
{
    Strategy().SetCalcMode(raacmAllowRecalc);
    Strategy().SetEditorActive(true);
    TMemIniFile ini;
    TframeRetireIncomeAllocFunding frame(nullptr, *Calcs);
    frame.FINIFile = &ini;
    int changes = 0;
    frame.OnDataChanged = [&changes] { ++changes; };
    frame.LoadData();
    frame.resize(360, 640);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTableWidget* funding = frame.Funding();
    QTableWidget* notUsed = frame.NotUsed();
    ASSERT_EQ(funding->rowCount(), 2);
    const auto names = [](QTableWidget* aGrid) {
        QStringList list;
        for (int r = 0; r < aGrid->rowCount(); ++r)
            list << aGrid->item(r, 0)->text();
        return list;
    };

    // Reordered: Savings dropped on Brokerage takes its place.
    MouseDrag(funding, 1, funding, 0);
    EXPECT_EQ(names(funding), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(EngineList(), (QStringList{"Savings:0", "Brokerage:0"}));
    EXPECT_EQ(changes, 1);
    // A drop on itself is refused.
    MouseDrag(funding, 0, funding, 0);
    EXPECT_EQ(names(funding), (QStringList{"Savings", "Brokerage"}));
    EXPECT_EQ(changes, 1);
    // Out of the funding list, then back onto the free space below its last row.
    MouseDrag(funding, 0, notUsed, -1);
    EXPECT_EQ(names(funding), QStringList{"Brokerage"});
    EXPECT_EQ(names(notUsed), QStringList{"Savings"});
    EXPECT_EQ(EngineList(), QStringList{"Brokerage:0"});
    MouseDrag(notUsed, 0, funding, -1);
    EXPECT_EQ(names(funding), (QStringList{"Brokerage", "Savings"}));
    EXPECT_EQ(changes, 3);
    // The order dragged is the order stored.
    MouseDrag(funding, 1, funding, 0);
    frame.SaveData();
    EXPECT_EQ(ini.ReadString("ActAllocOrder", "Item_0", QString()), "TFundingTestAct_3");
    EXPECT_EQ(ini.ReadString("ActAllocOrder", "Item_1", QString()), "TFundingTestAct_2");
}

TEST_F(AllocFundingTest, AvailabilityOneNamesTheOwnerOnlyWhenRetirementsDiffer)
{
    TAllocFundingLists lists(*Calcs);
    EXPECT_EQ(lists.AvailabilityText(0), "Today");
    EXPECT_EQ(lists.AvailabilityText(1), "Retirement");
    EXPECT_EQ(lists.AvailabilityText(2), "Either");
}

TEST_F(AllocFundingTest, BucketNamesAreMadeUnique)
{
    EXPECT_EQ(UniqueAllocActName(*Calcs, "Reserve"), "Reserve");
    EXPECT_EQ(UniqueAllocActName(*Calcs, "Brokerage"), "Brokerage_1");
    AddFunding(4, QStringLiteral("Brokerage_1"), 0);
    EXPECT_EQ(UniqueAllocActName(*Calcs, "brokerage"), "brokerage_2");
    EXPECT_EQ(UniqueAllocActName(*Calcs, "Shortfall"), "Shortfall_1");
    EXPECT_EQ(UniqueAllocActName(*Calcs, "SHORTFALL"), "SHORTFALL_1");
    EXPECT_EQ(UniqueAllocActName(*Calcs, "Brokerage", Brokerage), "Brokerage") << "an account keeps its own name";
}

TEST(AllocEditText, FeeItemsBecomeNumbers)
{
    struct Case
    {
        const char* Typed;
        const char* Stored;
    };
    for (const Case& c : {Case{"3, 2.5, x", "3,2.5,0"}, Case{"7,6,5", "7,6,5"}, Case{" 1.50 ,,2", "1.5,0,2"}}) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(NormalizeFeeCommaText(QString::fromLatin1(c.Typed)), QString::fromLatin1(c.Stored));
    }
}

TEST_F(AllocFundingTest, LifeExpectancyWarningCountsRunningTotalsPastTheYears)
{
    for (int i = 0; i < 3; ++i)
        AddBucket(10);
    EXPECT_EQ(Allocs().CountBucketsEndingAfter(25), 1);
    EXPECT_EQ(LifeExpectancyWarning(Allocs().CountBucketsEndingAfter(25)),
              "The end of the last bucket occur after life expectancy and will not be included in the analysis.");
    AddBucket(10);
    EXPECT_EQ(LifeExpectancyWarning(Allocs().CountBucketsEndingAfter(25)),
              "2 buckets occur after life expectancy and will not be included in the analysis.");
    EXPECT_TRUE(LifeExpectancyWarning(0).isEmpty());
}

} // namespace
