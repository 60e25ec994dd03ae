#include "NeedsFixtures.h"

#include "foundation/types/MemIniFile.h"
#include "model/needs/RetireIncomePercentModel.h"

namespace {

class PercentModelTest : public NeedsTest
{
protected:
    PercentModelTest() : FModel(&FMgr, {})
    {
        FMgr.Client.FMonthlyIncome = Money(5000);
        FMgr.Spouse.FMonthlyIncome = Money(3000);
        FModel.SetHasSpouse(true);
    }
    TRetireIncomePercentModel FModel;
};

TEST_F(PercentModelTest, FixedPercentsForACoupleRetiringInDifferentYears)
{
    FModel.SetFirstRetired(90);
    FModel.SetBothRetired(80);
    FModel.SetSurvivor(70);
    FModel.UpdateDataAndIncomes(FTable);

    struct TCase
    {
        TDateTime Date;
        double Percent;
        double Client;
        double Spouse;
    };
    const TCase cases[] = {
        {D(2030, 6, 30), 90, 0, 0},       // the client's retirement date itself carries no need
        {D(2030, 7, 31), 90, 4500, 0},    // the spouse still works
        {D(2032, 3, 31), 80, 4000, 0},    // her retirement date: both rate, her need not yet
        {D(2032, 4, 30), 80, 4000, 2400},
        {D(2055, 6, 30), 70, 3500, 2100}, // on the first death date the survivor rate applies
        {D(2055, 7, 31), 70, 0, 2100},    // the client's need stops after his death
    };
    for (const TCase& c : cases) {
        EXPECT_DOUBLE_EQ(FModel.GetPercentForDate(c.Date), c.Percent);
        const TRetireIncomeNeed& p = At(c.Date);
        EXPECT_EQ(p.Need(csClient), Money(c.Client)) << DateTime::YearOf(c.Date) << "-" << DateTime::MonthOf(c.Date);
        EXPECT_EQ(p.Need(csSpouse), Money(c.Spouse)) << DateTime::YearOf(c.Date) << "-" << DateTime::MonthOf(c.Date);
    }
}

TEST_F(PercentModelTest, NeedFollowsEachPersonsIncomeGrowthToTheCent)
{
    FModel.SetFirstRetired(85);
    FModel.SetBothRetired(85);
    FModel.SetSurvivor(85);
    FMgr.Client.FCOLA = 2;
    FModel.UpdateDataAndIncomes(FTable);
    // 5000 raised once on the first anniversary: 5100.00; 85 % of it.
    EXPECT_EQ(At(D(2031, 5, 31)).Need(csClient), Money(4250));
    EXPECT_EQ(At(D(2031, 6, 30)).Need(csClient), Money(4335));
    EXPECT_TRUE(FModel.PercentValuesSame());
}

TEST_F(PercentModelTest, SingleClientUsesTheFirstPercentThroughout)
{
    FMgr.MakeSingle();
    FModel.SetHasSpouse(false);
    FModel.SetFirstRetired(75);
    FModel.SetSurvivor(10);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(FTable.Last().Date(), D(2055, 6, 30));
    EXPECT_EQ(At(D(2050, 1, 31)).Need(csClient), Money(3750));
    EXPECT_EQ(At(D(2050, 1, 31)).Need(csSpouse), Money(0));
}

TEST_F(PercentModelTest, EventsGiveDatedPercentsSortedByDayThenPercent)
{
    FModel.SetPercentMethod(rpimCustom);
    FModel.Model().Events().Add(rieFirstRetire, 90, 0, 0);
    FModel.Model().Events().Add(rieClientAge, 70, 0, 80);
    FModel.Model().Events().Add(rieClientAge, 80, 0, 70);
    struct TCase
    {
        TDateTime Date;
        double Percent;
    };
    const TCase cases[] = {
        {D(2029, 1, 31), 90}, {D(2035, 4, 30), 90}, {D(2035, 5, 31), 80}, {D(2045, 4, 30), 80}, {D(2045, 5, 31), 70},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(FModel.GetPercentForDate(c.Date), c.Percent) << DateTime::YearOf(c.Date);
    // Sorted by date whatever the entry order.
    ASSERT_EQ(FModel.EventDates().Count(), 3);
    EXPECT_EQ(FModel.EventDates()[1].Date, D(2035, 5, 31));
}

TEST_F(PercentModelTest, EqualDaysSortByPercentAndTheFirstDateTakesTheLowest)
{
    TPercentRetireEventDates dates;
    dates.Add(80, D(2031, 1, 31));
    dates.Add(75, D(2031, 1, 31));
    dates.Sort();
    EXPECT_DOUBLE_EQ(dates[0].Percent, 75);
    EXPECT_DOUBLE_EQ(dates.PercentForDate(D(2031, 1, 31)), 75);
    dates.Add(60, D(2030, 1, 31));
    dates.Add(50, D(2040, 1, 31));
    dates.Sort();
    EXPECT_DOUBLE_EQ(dates.PercentForDate(D(2031, 1, 31)), 80);
    EXPECT_DOUBLE_EQ(dates.PercentForDate(D(2029, 1, 1)), 60);
    EXPECT_DOUBLE_EQ(dates.PercentForDate(D(2050, 1, 1)), 50);
}

TEST_F(PercentModelTest, AModelWithoutEventsNeedsNothingAndSaysSo)
{
    FModel.SetPercentMethod(rpimModel);
    ASSERT_NO_THROW(FModel.UpdateDataAndIncomes(FTable));
    EXPECT_DOUBLE_EQ(FModel.GetPercentForDate(D(2035, 1, 31)), 0);
    EXPECT_EQ(At(D(2035, 1, 31)).Need(csClient), Money(0));
    ASSERT_EQ(FModel.Messages().size(), 1);
    EXPECT_TRUE(FModel.Messages().front().contains(QStringLiteral("no income events")));
}

TEST_F(PercentModelTest, OffsetScalesThePercent)
{
    FModel.SetFirstRetired(80);
    FModel.SetBothRetired(80);
    FModel.SetSurvivor(80);
    FModel.SetPercentOffset(10);
    EXPECT_DOUBLE_EQ(FModel.GetPercentForDate(D(2040, 1, 31)), 88);
}

TEST_F(PercentModelTest, ChangeIncomeLevelRoundsToFourDecimals)
{
    FModel.SetFirstRetired(90);
    FModel.SetBothRetired(33.33333);
    FModel.SetSurvivor(50);
    int changes = 0;
    FModel.OnChanged = [&](void*) { ++changes; };
    FModel.ChangeIncomeLevel(0);
    EXPECT_EQ(changes, 0);
    FModel.ChangeIncomeLevel(10);
    EXPECT_DOUBLE_EQ(FModel.FirstRetired(), 99);
    EXPECT_DOUBLE_EQ(FModel.BothRetired(), 36.6667);
    EXPECT_DOUBLE_EQ(FModel.Survivor(), 55);
    EXPECT_EQ(changes, 1);
}

TEST(PercentIncomeModels, NextIdIsOneAboveTheLargest)
{
    TPercentIncomeModels models;
    EXPECT_EQ(models.NextModelID(), 1);
    for (int id : {1, 4, 2})
        models.Add().ID = id;
    EXPECT_EQ(models.Add(QStringLiteral("Late")).ID, 5);
    EXPECT_TRUE(models.ModelExists(QStringLiteral("LATE")));
    EXPECT_EQ(models.IndexByID(4), 1);
    EXPECT_EQ(models.ModelByID(9), nullptr);
}

TEST(PercentIncomeModels, StoredModelRoundTripsAndSkipsUnknownEvents)
{
    TPercentIncomeModel model;
    model.ID = 3;
    model.Name = QStringLiteral("Slow down");
    model.Events().Add(rieYearsAfterFirstRetire, 85, 2.5, 0);
    model.Events().Add(rieClientAge, 70, 0, 78.5);
    TMemIniFile ini;
    model.SaveToINIfile(ini, QStringLiteral("Model_1"));
    TPercentIncomeModel back;
    back.LoadFromINIFile(ini, QStringLiteral("Model_1"));
    EXPECT_EQ(back.ID, 3);
    EXPECT_EQ(back.Name, QStringLiteral("Slow down"));
    ASSERT_EQ(back.Events().Count(), 2);
    EXPECT_DOUBLE_EQ(back.Events()[0].Years, 2.5);
    EXPECT_DOUBLE_EQ(back.Events()[1].Value(), 78.5);

    TMemIniFile damaged;
    damaged.LoadFromBytes("[M]\r\nCount=3\r\nEvent1=6\r\nPercent1=50\r\nEvent2=-1\r\nEvent3=4\r\nAge3=72\r\nPercent3=60\r\n");
    back.LoadFromINIFile(damaged, QStringLiteral("M"));
    EXPECT_EQ(back.Name, QStringLiteral("Untitled"));
    EXPECT_EQ(back.ID, -1);
    ASSERT_EQ(back.Events().Count(), 1);
    EXPECT_EQ(back.Events()[0].EventType, rieClientAge);
    EXPECT_DOUBLE_EQ(back.Events()[0].Percent, 60);
}

} // namespace
