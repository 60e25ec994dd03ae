#include "foundation/settings/AccountColors.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountColorRamps, StepsThroughEachRamp)
{
    TAccountColorItems items;
    EXPECT_EQ(items.GetAccountColorByIndex(0), MakeColor(255, 0, 0));
    items.SetColorsPerArray(4);
    for (int i = 0; i < 6; ++i)
        items.Add(MakeColor(0, 0, i), MakeColor(255, 0, i));
    const int expected[] = {0, 85, 170, 255, 0, 85};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ColorRed(items.GetAccountColorByIndex(i)), expected[i]) << i;
    EXPECT_EQ(items.GetAccountColorByIndex(6), MakeColor(170, 0, 0));
    items.SetColorsPerArray(40);
    EXPECT_EQ(items.ColorsPerArray(), 10);
    items.SetColorsPerArray(0);
    EXPECT_EQ(items.ColorsPerArray(), 1);
}

QList<TColor> AccountColorsPalette(int aCount, int aSeed = 0)
{
    QList<TColor> palette;
    for (int i = 0; i < aCount; ++i)
        palette << MakeColor(i, aSeed, 0);
    return palette;
}

TEST(AccountColorDealer, NewAccountsTakeTheLeastUsedColours)
{
    TRetireActColorMgr manager;
    int accounts[8];
    std::vector<TRetireActKey> acts{&accounts[0], &accounts[1], &accounts[2], &accounts[3], &accounts[4]};
    const QList<TColor> palette = AccountColorsPalette(18);
    manager.InitActColors(palette, acts);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager.ActColor(acts[i]), palette[i]);
    acts.erase(acts.begin() + 2);
    acts.push_back(&accounts[5]);
    acts.push_back(&accounts[6]);
    manager.InitActColors(palette, acts);
    EXPECT_EQ(manager.ActColor(&accounts[5]), palette[2]);
    EXPECT_EQ(manager.ActColor(&accounts[6]), palette[5]);
    EXPECT_EQ(manager.ActColor(&accounts[3]), palette[3]);
}

TEST(AccountColorDealer, StaysBalancedAndRedealsOnANewPalette)
{
    TRetireActColorMgr manager;
    std::vector<int> storage(25);
    std::vector<TRetireActKey> acts;
    for (int& a : storage)
        acts.push_back(&a);
    manager.InitActColors(AccountColorsPalette(24), acts);
    EXPECT_EQ(manager.AccountCount(0), 2);
    for (int i = 1; i < 24; ++i)
        EXPECT_EQ(manager.AccountCount(i), 1);
    const QList<TColor> other = AccountColorsPalette(24, 9);
    manager.InitActColors(other, {acts[7], acts[3]});
    EXPECT_EQ(manager.ActColor(acts[7]), other[0]);
    EXPECT_EQ(manager.ActColor(acts[3]), other[1]);
}

TEST(AccountColorDealer, ForgottenAccountsHoldNoColour)
{
    TRetireActColorMgr manager;
    int a = 0;
    int b = 0;
    manager.InitActColors(AccountColorsPalette(3), {&a, &b});
    manager.ForgetAccounts({&a});
    EXPECT_EQ(manager.IndexOfAct(&a), -1);
    EXPECT_EQ(manager.IndexOfAct(&b), 1);
    EXPECT_EQ(manager.ColorByIndex(4), MakeColor(1, 0, 0));
    EXPECT_EQ(TRetireActColorMgr().ColorByIndex(3), clBlack);
}

} // namespace
