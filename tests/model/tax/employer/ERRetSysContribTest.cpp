#include "EmployerFixture.h"

#include "foundation/settings/QualifiedPlansSetup.h"
#include "model/tax/employer/ERCustomPlan.h"

namespace {

// A custom plan whose answers a test sets.
class FakeCustomPlan : public TERCustomPlan
{
public:
    std::unique_ptr<TERCustomPlan> Clone() const override { return std::make_unique<FakeCustomPlan>(*this); }
    TBaseRetireFundTypeClass FundClass() const override { return Fund; }
    QString FundName() const override { return QStringLiteral("District Plan"); }
    bool HasRothAct() const override { return Roth; }
    bool RothMatchesWithPreTax() const override { return Combined; }
    bool HasERContrib() const override { return true; }
    bool HasERRothContrib() const override { return true; }
    bool RequiresDOEDOB() const override { return true; }
    double MaxYOSRequired() const override { return 2; }
    bool AllowElective() const override { return false; }
    bool ESOPActive() const override { return true; }
    bool CustomAllowERContrib() const override { return Limit >= Currency(); }
    Currency CustomERLimit() const override { return Limit; }
    Currency ERContribution(const TERCustomPlanCheck& aCheck, Currency, Currency, Currency aEEContrib) override
    {
        LastCheck = aCheck;
        return aEEContrib * 0.5 + Currency(0.005);
    }
    Currency RothMatchContribution(double, Currency, Currency, Currency aEEContrib, Currency) override
    {
        return aEEContrib * 0.25;
    }
    void MatchingMaxPercent(double, Currency, double& c, double& p, double& r) override
    {
        c = 8;
        p = 6;
        r = 2;
    }
    QString ERContribDescrip(const QString& aClass, bool) const override { return QStringLiteral("custom ") + aClass; }

    TBaseRetireFundTypeClass Fund = T401kFund::Class();
    bool Roth = true;
    bool Combined = false;
    Currency Limit = Currency(-1);
    TERCustomPlanCheck LastCheck;
};

double SimpleContrib(TERRetSysContrib& aPlan, double aEEIncome, double aEEContrib)
{
    return aPlan.Contrib(0, 0, false, Currency(aEEIncome), Currency(), Currency(aEEContrib), Currency(), Currency(), 0,
        0, 26);
}

} // namespace

class PlanFixture : public EmployerFixture
{
protected:
    TERRetSysContrib& Plan() { return Employer->TSA(); }
};

TEST_F(PlanFixture, SimpleTermsByCase)
{
    struct Case
    {
        double matching, maxMatchPercent, maxMatchDollar, percent, dollar, income, ee, expected;
    } cases[] = {
        {50, 6, 0, 0, 0, 1000, 100, 30.00},      // match capped at 0.5 x 6 % of pay
        {50, 6, 25, 0, 0, 1000, 100, 25.00},     // then at the dollar cap
        {100, 0, 0, 0, 0, 1000, 80, 80.00},      // no percent cap
        {0, 0, 50, 0, 0, 1000, 100, 0.00},       // a dollar cap alone is no match
        {0, 0, 0, 3, 0, 1234.56, 0, 37.04},      // the percent part keeps its cents
        {0, 0, 0, 2.5, 0, 1000, 0, 25.00},
        {50, 6, 0, 3, 10, 1000, 100, 30 + 30 + 10},
        {33.333, 0, 0, 0, 0, 1000, 10.01, 3.34}, // the match rounds to cents
        // Exact half cents go to the even cent.
        {50, 0, 0, 0, 0, 1000, 128.21, 64.10},   // a match of 64.105
        {50, 6, 0, 0, 0, 1010.50, 100, 30.32},   // a cap of 30.315
        {0, 0, 0, 2.5, 0, 1281.00, 0, 32.02},    // a percent part of 32.025
        {0, 0, 0, 5, 0, 1281.50, 0, 64.08},      // 64.075
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matching << "/" << c.maxMatchPercent << "/" << c.percent);
        Plan().SetMatchingPercent(c.matching);
        Plan().SetMaxMatchPercent(c.maxMatchPercent);
        Plan().SetMaxMatchDollar(c.maxMatchDollar);
        Plan().SetPercent(c.percent);
        Plan().SetDollarPerPaycheck(c.dollar);
        EXPECT_NEAR(SimpleContrib(Plan(), c.income, c.ee), c.expected, 1e-9);
    }
}

TEST_F(PlanFixture, HasERContribAndMatchingMaxPercent)
{
    EXPECT_FALSE(Plan().HasERContrib());
    Plan().SetMatchingPercent(100);
    // A match without a cap is still a match.
    EXPECT_TRUE(Plan().HasERContrib());

    double combined = -1, preTax = -1, roth = -1;
    Plan().MatchingMaxPercent(1000, 0, combined, preTax, roth);
    EXPECT_EQ(preTax, 0);
    EXPECT_EQ(combined, 0);
    EXPECT_EQ(roth, 0);
    Plan().SetMaxMatchPercent(6);
    combined = -1;
    Plan().MatchingMaxPercent(1000, 0, combined, preTax, roth);
    EXPECT_EQ(preTax, 6);
    EXPECT_EQ(combined, 6);
}

TEST_F(PlanFixture, SettersAndMethods)
{
    Plan().SetSchedule(QStringLiteral("TTF"));
    const int before = Changes;
    Plan().SetSchedule(QStringLiteral("ttf"));
    EXPECT_EQ(Plan().Schedule(), QStringLiteral("TTF"));
    EXPECT_EQ(Changes, before);
    Plan().SetEEMethodID(5);
    EXPECT_EQ(Plan().PreTaxContribMethod(), ecmDollar);
    Plan().SetEEMethodID(1);
    EXPECT_EQ(Plan().PreTaxContribMethod(), ecmPercent);
    Plan().SetMatchingPercent(50);
    Plan().SetMatchingPercent(50);
    EXPECT_EQ(Changes, before + 2);
    Employer->SetPayPerYear(4);
    EXPECT_EQ(Plan().CountActive(), 3);
}

TEST_F(PlanFixture, FundTypesHiddenOrUnknownFallBackToTheFirst)
{
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    Plan().SetFundTypeID(4);
    EXPECT_EQ(Plan().FundTypeID(), 4);
    EXPECT_TRUE(Plan().SupportsRoth());
    Plan().SetFundTypeID(999);
    EXPECT_EQ(Plan().FundClass(), types.Items(0));
    Config().Get<TQualifiedPlansSetup>(QStringLiteral("QualifedPlans")).AddHiddenPlanID(1);
    Plan().SetFundTypeID(1);
    EXPECT_EQ(Plan().FundClass(), types.Items(0));
}

TEST_F(PlanFixture, CustomPlanAnswersThroughItsRules)
{
    auto fake = std::make_unique<FakeCustomPlan>();
    FakeCustomPlan* planRules = fake.get();
    SetCustomPlanLoader([&](int aID) -> std::unique_ptr<TERCustomPlan> {
        return aID == 42 && fake ? std::move(fake) : nullptr;
    });
    Plan().SetFundTypeID(TCustomFund::Class()->ID());
    Plan().SetCustomPlanID(42);
    SetCustomPlanLoader({});
    ASSERT_EQ(Plan().DCPlan(), planRules);
    EXPECT_TRUE(Plan().IsCustomPlan());
    EXPECT_EQ(Plan().FundName(), QStringLiteral("District Plan"));
    EXPECT_TRUE(Plan().SupportsRoth());
    EXPECT_TRUE(Plan().RequiresDOEDOB());
    EXPECT_TRUE(Plan().RequiresYOS());
    EXPECT_FALSE(Plan().AllowEEElectiveContrib());
    EXPECT_FALSE(Plan().CombinedPreTaxRothERMatching());
    EXPECT_TRUE(Employer->AllowESOP());
    EXPECT_TRUE(Employer->UsesCustomPlan());
    EXPECT_EQ(Plan().Description(QStringLiteral("A"), false), QStringLiteral("custom A"));

    // Half of 100.00 plus half a cent rounds to the even cent.
    EXPECT_DOUBLE_EQ(Plan().Contrib(45000, 45014, true, Currency(2000), Currency(10000), Currency(100), Currency(),
                         Currency(), 50, 3, 26),
        50.00);
    EXPECT_TRUE(planRules->LastCheck.IsLastCheck);
    EXPECT_EQ(planRules->LastCheck.NextDate, 45014);
    planRules->Limit = Currency(20);
    EXPECT_DOUBLE_EQ(Plan().Contrib(45000, 45014, false, Currency(2000), Currency(), Currency(100), Currency(),
                         Currency(), 50, 3, 26),
        20.00);
    EXPECT_EQ(Plan().Contrib(45000, 45014, false, Currency(2000), Currency(), Currency(100), Currency(), Currency(),
                  50, 3, 0),
        0);
    EXPECT_DOUBLE_EQ(Plan().RothContrib(3, 2000, 10000, 100, 0), 25.00);
    double c, p, r;
    Plan().MatchingMaxPercent(2000, 3, c, p, r);
    EXPECT_EQ(c, 8);
    EXPECT_EQ(r, 2);

    // A copy owns its own copy of the rules.
    TEmployer other;
    other.TSA().Assign1(Plan());
    ASSERT_NE(other.TSA().DCPlan(), nullptr);
    EXPECT_NE(other.TSA().DCPlan(), Plan().DCPlan());

    // Leaving the custom type drops the plan.
    Plan().SetFundTypeID(4);
    EXPECT_EQ(Plan().DCPlan(), nullptr);
    EXPECT_EQ(Plan().CustomPlanID(), 0);
}

TEST_F(PlanFixture, CustomPlanThatCannotLoadFallsBackToDefaultType)
{
    Plan().SetFundTypeID(TCustomFund::Class()->ID());
    Plan().SetPreTaxContribMethod(ecmDollar);
    Plan().SetCustomPlanID(77);
    EXPECT_EQ(Plan().DCPlan(), nullptr);
    EXPECT_EQ(Plan().PreTaxContribMethod(), ecmPercent);
    EXPECT_EQ(Plan().FundClass(), RetireFundTypeClasses().DefaultFundClass());
}
