#include "DBFixtures.h"

#include "model/accounts/definedbenefit/DBAccountReporting.h"
#include "foundation/model/BirthDates.h"
#include "model/accounts/definedbenefit/DBActOptions.h"

namespace {

// The teachers' plan for a member hired in July 1996, 59 and a half today
// (1 January 2026), paid 5,000 a month.
class DBAccountReporting : public DBTest
{
protected:
    void SetUp() override
    {
        UseLibraryPlan(156);
        SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
        SetSpouse(D(1971, 3, 1));
    }
};

TEST_F(DBAccountReporting, TheReportAccountHoldsTheMembersAccountValues)
{
    Act.Calculate();
    TDBActReportAccount report;
    FillDBActReportAccount(Act, report);
    EXPECT_EQ(report.Plan, Act.Plan());
    EXPECT_TRUE(report.HasPerson);
    EXPECT_EQ(report.DOE, D(1996, 7, 1));
    EXPECT_EQ(report.Salary, C(60000));
    EXPECT_NEAR(report.Age, 59.55, 0.01);
    EXPECT_NEAR(report.YOS, 29.5, 0.01);
    EXPECT_EQ(report.Today, D(2026, 1, 1));
    // With a spouse every option of the plan is visible; the primary one is not listed again.
    EXPECT_EQ(report.VisibleOptionCount, 4);
    ASSERT_EQ(report.VisibleOptions.size(), 3u);
    EXPECT_EQ(report.VisibleOptions[0].Name, QStringLiteral("100% Joint and Survivor"));
    EXPECT_EQ(report.VisibleOptions[1].Name, QStringLiteral("50% Joint and Survivor"));
    EXPECT_EQ(report.VisibleOptions[2].Name, QStringLiteral("Life with 10 Years Certain"));
    EXPECT_EQ(report.FASValue, Act.FAS());
    EXPECT_GT(report.FASValue, Currency());
    EXPECT_TRUE(report.HasActiveCrediting);
    EXPECT_NE(report.ActiveCreditingMethod, dbcmISS);
    EXPECT_EQ(report.Integration.SSILValue, Currency()) << "no integration values without integrated crediting";
    EXPECT_FALSE(report.OverrideCOLA);

    // The account's own COLA replaces the plan's in the report.
    Act.COLA().SetOverrideCOLA(true);
    FillDBActReportAccount(Act, report);
    EXPECT_TRUE(report.OverrideCOLA);
    EXPECT_EQ(report.COLAReportDescription, Act.COLA().ReportDescription());
}

// Without a date of birth the member is born on the fallback day, 1 January
// 1980, as in the paycheck projections: 46 today, 16.5 when hired.
TEST_F(DBAccountReporting, AMemberWithoutADateOfBirthHasTheFallbackDaysAges)
{
    Person.SetDOBOnly(NoBirthDate);
    Act.Calculate();
    TPlanDescripAccount report;
    FillPlanDescripAccount(Act, report);
    EXPECT_DOUBLE_EQ(report.Age, 46.0);
    EXPECT_DOUBLE_EQ(report.DOEAge, 16.5);
}

TEST_F(DBAccountReporting, ThePlanDescriptionSpeaksOfTheMembersPlan)
{
    Act.Calculate();
    const std::vector<TPlanDescriptionItem> items = DBPlanDescription(Act);
    ASSERT_EQ(items.size(), 14u) << "every item but the employer contributions";
    const auto text = [&items](TPensionReportItemType aType) {
        for (const TPlanDescriptionItem& item : items)
            if (item.ItemType == aType)
                return item.Text;
        return QStringLiteral("(missing)");
    };
    EXPECT_EQ(text(pritPrimaryOptionHeader), QStringLiteral("Unmodified Service Retirement Option Calculation"));
    EXPECT_EQ(text(pritFAS), QStringLiteral("<highlight>Final Average Salary</highlight> is calculated using the "
                                            "member's three highest years of compensation."));
    EXPECT_EQ(text(pritNormalRetireRequirements),
              QStringLiteral("Normal retirement (no penalty) is available at age 60 with 5 years of service (YOS) or "
                             "with a combined age and YOS of 85."));
    // Several visible options: the plural forms.
    EXPECT_EQ(text(pritPayoutOptions), QStringLiteral("Retirement Payout Options"));
    EXPECT_EQ(text(pritPayoutPreamble), QStringLiteral("The following options may be available to you at retirement."));
    EXPECT_EQ(text(pritContribEE), QStringLiteral("The pre-tax contribution is 8% of income."));
    EXPECT_EQ(text(pritContribER), QStringLiteral("(missing)"));

    // An account without a plan has no description.
    TRetireActMgr mgr;
    TDBTestPerson person{&mgr};
    TDBAccount empty{&mgr, &person};
    EXPECT_TRUE(DBPlanDescription(empty).empty());
}

} // namespace
