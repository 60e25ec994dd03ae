#include "model/accounts/RetireActMsgs.h"

#include <gtest/gtest.h>

TEST(RetireActMsgsTest, AssignReplacesTheWholeList)
{
    TRetireActMsgs three;
    three.Add(rmtInfo, QStringLiteral("A"), QStringLiteral("one"));
    three.Add(rmtWarning, QStringLiteral("B"), QStringLiteral("two"));
    three.Add(rmtError, QStringLiteral("C"), QStringLiteral("three"));
    TRetireActMsgs five;
    for (int i = 0; i < 5; ++i)
        five.Add(rmtInfo, QStringLiteral("X"), QStringLiteral("x"));
    five.Assign(three);
    ASSERT_EQ(five.Count(), 3);
    EXPECT_EQ(five.Items(2).Msg(), QStringLiteral("three"));
    EXPECT_EQ(five.Items(1).ActName, QStringLiteral("B"));
    EXPECT_TRUE(five.HasErrors());
}

TEST(RetireActMsgsTest, TextAndStrings)
{
    TRetireActMsgs msgs;
    EXPECT_EQ(msgs.Text(), QString());
    const TRetireActMsg& first = msgs.Add(rmtWarning, QStringLiteral("IRA"), QStringLiteral("First."));
    msgs.Add(rmtInfo, QStringLiteral("IRA"), QStringLiteral("Second."));
    EXPECT_EQ(first.Msg(), QStringLiteral("First."));
    EXPECT_EQ(msgs.Text(), QStringLiteral("First.Second."));
    const QStringList* lines = &msgs.Strings();
    msgs.Add(rmtError, QStringLiteral("IRA"), QStringLiteral("Third."));
    EXPECT_EQ(&msgs.Strings(), lines);
    EXPECT_EQ(msgs.Strings(), (QStringList{QStringLiteral("First."), QStringLiteral("Second."), QStringLiteral("Third.")}));
    EXPECT_EQ(TRetireActMsg::ImageName(rmtError), QStringLiteral("ERROR_16"));
}
