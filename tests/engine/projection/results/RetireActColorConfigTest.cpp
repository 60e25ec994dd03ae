#include "engine/projection/results/RetireActColorConfig.h"

#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "foundation/settings/AccountColors.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include "../analysis/AnalysisFixtures.h"

#include <gtest/gtest.h>

namespace {

class RetireActColorConfigTest : public AnalysisTest
{
protected:
    TGapChartConfig FChart;
    TRetireActColorMgr FMgr;
    TRetireActColorConfig FConfig{FChart, FMgr};
};

TEST_F(RetireActColorConfigTest, PerAccountColoursRunOverTheOtherAccountListsInOrder)
{
    FChart.SetColorMethod(racmPerAct);
    TSavingsAct* s1 = Calcs->SavingsActs().AddNew(1);
    TSavingsAct* s2 = Calcs->SavingsActs().AddNew(2);
    TKnownIncomeAct* known = Calcs->KnownIncomeActs().AddDefaultAct(3);
    TLumpSumAct* lump = Calcs->LumpSumActs().AddDefaultAct(4);
    const struct { const TRetireAccount* Act; int Position; } cases[] = {
        {s1, 0}, {s2, 1}, {known, 2}, {lump, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(FConfig.GetActChartColor(*Calcs, *c.Act), FChart.AccountColorByIndex(c.Position)) << c.Position;
    // A spouse's pension takes the spouse's series colour.
    SetUpPerson(Calcs->Spouse(), AD(1967, 2, 10));
    TScheduledIncomeAct pension(&Calcs->ActMgr(), &Calcs->Spouse(), QStringLiteral("Pension"));
    pension.Type = ratPension;
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, pension), FChart.SpousePension());
    pension.Type = ratSideFund;
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, pension), FChart.SideFund());
}

TEST_F(RetireActColorConfigTest, AKindWithoutAChartColourRaises)
{
    FChart.SetColorMethod(racmPerAct);
    TScheduledIncomeAct life(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("Life"));
    life.Type = ratLifeIns;
    try {
        FConfig.GetActChartColor(*Calcs, life);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown RetireAccountType: Class: TAnalysisTestAct; Type: ratLifeIns"));
    }
}

TEST_F(RetireActColorConfigTest, PaletteColoursStayWithTheirAccountsAcrossCalls)
{
    FChart.SetColorMethod(racmArray);
    TScheduledIncomeAct a(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("A"));
    TScheduledIncomeAct b(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("B"));
    TScheduledIncomeAct c(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("C"));
    FConfig.InitActColors({&a, &b, &c});
    TColorList palette;
    FChart.AssignColorArray(palette);
    ASSERT_GE(palette.size(), 3);
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, a), palette[0]);
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, b), palette[1]);
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, c), palette[2]);
    // B leaves the analysis; A and C keep theirs, and a new account takes the free colour.
    TScheduledIncomeAct d(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("D"));
    FConfig.InitActColors({&a, &c, &d});
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, a), palette[0]);
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, c), palette[2]);
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, d), palette[1]);
    // The side fund keeps its own colour under the palette too.
    d.Type = ratSideFund;
    EXPECT_EQ(FConfig.GetActChartColor(*Calcs, d), FChart.SideFund());
}

} // namespace

namespace {

TEST_F(RetireActColorConfigTest, AFreedAccountLeavesTheSharedDealer)
{
    TRetireActColorMgr& shared = GetRetireActColorMgr();
    auto act = std::make_unique<TScheduledIncomeAct>(&Calcs->ActMgr(), &Calcs->Client(), QStringLiteral("Gone"));
    const TRetireActKey key = act.get();
    shared.InitActColors({0x112233, 0x445566}, {key});
    ASSERT_GE(shared.IndexOfAct(key), 0);
    act.reset();
    EXPECT_EQ(shared.IndexOfAct(key), -1);
    EXPECT_EQ(shared.AccountCount(0) + shared.AccountCount(1), 0);
}

} // namespace
