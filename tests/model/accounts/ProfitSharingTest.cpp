#include "model/accounts/DCProfitSharing.h"

#include <gtest/gtest.h>

TEST(ProfitSharingTest, ClassesAndContribution)
{
    TDCProfitSharing ps;
    EXPECT_FALSE(ps.HasContrib());
    ps.Method = epsmEmployeeClass;
    ps.EmployeeClasses().Add(QStringLiteral("Hourly"), 0);
    EXPECT_FALSE(ps.HasContrib());
    ps.EmployeeClasses().Add(QStringLiteral("Salaried"), 3);
    ps.EmployeeClasses().Add(QStringLiteral("Staff"), 3);
    EXPECT_TRUE(ps.HasContrib());
    EXPECT_EQ(ps.EmployeeClasses().RateByClass(QStringLiteral("salaried")), 3);
    EXPECT_EQ(ps.EmployeeClasses().RateByClass(QStringLiteral("none")), 0);
    EXPECT_EQ(ps.EmployeeClasses().LowestRate()->EmployeeClass(), QStringLiteral("Hourly"));

    TDCProfitSharingEmployerClasses equal;
    equal.Add(QStringLiteral("A"), 3);
    equal.Add(QStringLiteral("B"), 3);
    EXPECT_EQ(equal.LowestRate()->EmployeeClass(), QStringLiteral("A"));
    EXPECT_EQ(TDCProfitSharingEmployerClasses().LowestRate(), nullptr);

    ps.Method = epsmFlatRate;
    EXPECT_FALSE(ps.HasContrib());
    ps.FlatPercent = 2;
    EXPECT_TRUE(ps.HasContrib());
}

TEST(ProfitSharingTest, AssignLeavesTheIntegrationSettings)
{
    TDCProfitSharing a;
    a.Method = epsmFlatRate;
    a.FlatPercent = 4;
    a.MaxDollar = 2000;
    a.SSIMethod = depsssimDouble;
    a.SSICustomPercent = 1;
    a.EmployeeClasses().Add(QStringLiteral("X"), 1);
    TDCProfitSharing b;
    b.EmployeeClasses().Add(QStringLiteral("old"), 9);
    b.Assign(a);
    EXPECT_EQ(b.Method, epsmFlatRate);
    EXPECT_EQ(b.FlatPercent, 4);
    EXPECT_EQ(b.MaxDollar, 2000);
    EXPECT_EQ(b.SSIMethod, depsssimNone);
    EXPECT_EQ(b.SSICustomPercent, 0);
    ASSERT_EQ(b.EmployeeClasses().Count(), 1);
    EXPECT_EQ(b.EmployeeClasses().Items(0).EmployeeClass(), QStringLiteral("X"));
}
