#include "model/accounts/accumulation/CashContribDescription.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/plans/definitions/DCPlan.h"

#include "AccumFixtures.h"

namespace {

// An account of a plan that takes a mandatory percent of pay before the
// elective contribution.
class TMandatoryCashAccount : public TAccumTestAccount, public ICashAccount
{
public:
    TMandatoryCashAccount(TRetireActMgr* aMgr, TRetirePersonBase* aPerson)
        : TAccumTestAccount(aMgr, aPerson), Changes(aPerson) {}
    TRetireActDepMethod ContribMethod() const override { return radmPercentOfPay; }
    double ContribPercent() const override { return Elective; }
    Currency ContribDollar() const override { return {}; }
    const TCashContribDepositInc& ContribDepositInc() const override { return Inc; }
    const TCustomContribConfig& ContribChanges() const override { return Changes; }
    double MandatoryContribPercent() const override { return 5; }

    double Elective = 0;
    TCashContribDepositInc Inc;
    TCustomContribConfig Changes;
};

// The increase rule of a case; Method sadimNone leaves it unset.
struct TCashDescripInc
{
    TSavingsActDepIncMethod Method = sadimNone;
    double Value = 0;
    TSavingsActIncLimiitMethod Limit = saditYears;
    int Years = 0;
    double MaxInc = 0;
    double MaxContrib = 0;
};

void ApplyInc(TCashContribDepositInc& aInc, const TCashDescripInc& aCase, TRetireActDepMethod aMethod)
{
    aInc.SetMethod(aCase.Method);
    if (aCase.Method == sadimIncContribPercent)
        aInc.SetIncPercentage(aCase.Value);
    else if (aMethod == radmDollar)
        aInc.SetIncDollar(Currency(aCase.Value));
    else
        aInc.SetIncPercent(aCase.Value);
    aInc.SetIncLimitMethod(aCase.Limit);
    aInc.SetIncYears(aCase.Years);
    aInc.SetMaxIncValue(aCase.MaxInc);
    aInc.SetHasMaxContrib(aCase.MaxContrib > 0);
    aInc.SetMaxContrib(aCase.MaxContrib);
}

class CashContribDescriptionTest : public AccumTest
{
protected:
    // Dollars read in the US form.
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};

    void SetUp() override
    {
        AccumTest::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Person.SetPayPerYear(12);
    }
    std::unique_ptr<TSavingsAct> NewSavings(TRetireActDepMethod aMethod, double aValue, int aDepPerYear = 12)
    {
        auto act = std::make_unique<TSavingsAct>(&Mgr, &Person, 0, sdsmAtRetirement, rpmAnnuitize, 5, 0,
                                                 Currency(), C(50000), aDepPerYear, aMethod, 0,
                                                 QStringLiteral("Savings"), 3);
        if (aMethod == radmDollar)
            act->SetDepDollar(Currency(aValue));
        else
            act->SetDepPercent(aValue);
        return act;
    }
    // One dated change aYears from now, with its own increase rule.
    static void AddChange(TSavingsAct& aAct, double aYears, TRetireActDepMethod aMethod, double aValue,
                          const TCashDescripInc& aInc = {})
    {
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        TContribChangeEvent& event = aAct.CustomContribChanges().Events().Add();
        event.SetYears(aYears);
        event.SetContribMethod(aMethod);
        event.SetContribValue(aValue);
        ApplyInc(event.IncInfo(), aInc, aMethod);
    }
    std::unique_ptr<TDCAccount> NewDC()
    {
        auto plan = std::make_unique<TDCPlan>();
        plan->PlanName = QStringLiteral("Acme 401(k)");
        plan->SetFundClass(RetireFundTypeClasses().GetByID(1));
        plan->EEContrib->AllowElective = true;
        auto act = std::make_unique<TDCAccount>(&Mgr, &Person);
        act->SetPlan(std::move(plan));
        return act;
    }
};

TEST_F(CashContribDescriptionTest, CurrentContributionAndIncreaseRule)
{
    struct Case
    {
        TRetireActDepMethod method;
        double value;
        int depPerYear;
        TCashDescripInc inc;
        const char* text;
    };
    const Case cases[] = {
        {radmPercentOfPay, 6, 12, {}, "Contributes 6% of gross pay."},
        {radmPercentOfPay, 6.125, 12, {}, "Contributes 6.125% of gross pay."},
        {radmPercentOfPay, 0, 12, {}, "No contributions are made."},
        {radmDollar, 100, 12, {}, "Contributes $100 per paycheck."},
        {radmDollar, 250.5, 26, {}, "Contributes $250.50 twenty six times per year."},
        {radmDollar, 100, 1, {}, "Contributes $100 once per year."},
        {radmDollar, 100, 2, {}, "Contributes $100 twice per year."},
        {radmDollar, 100, 104, {}, "Contributes $100 104 times per year."},
        {radmMaximum, 0, 12, {}, "Contributes the maximum allowable contribution."},
        {radmPercentOfPay, 6, 12, {sadimIncContribValue, 1, saditYears, 3},
         "Contributes 6% of gross pay and increases the value of the contribution by 1% with the next 3 raises."},
        {radmPercentOfPay, 6, 12, {sadimIncContribValue, 1, saditYears, 1},
         "Contributes 6% of gross pay and increases the value of the contribution by 1% with the next raise."},
        {radmDollar, 100, 12, {sadimIncContribValue, 25, saditMaxIncrease, 0, 200},
         "Contributes $100 per paycheck and increases the value of the contribution by $25 per paycheck with each "
         "raise, with the contribution not increasing more than $200."},
        {radmPercentOfPay, 6, 12, {sadimIncContribPercent, 3, saditMaxIncrease, 0, 2.5, 10},
         "Contributes 6% of gross pay and increases the contribution by 3% with each raise, with the contribution "
         "not increasing more than 2.5%. The contribution will not exceed 10%."},
        // An increase without its limit is no increase.
        {radmPercentOfPay, 6, 12, {sadimIncContribValue, 1, saditYears, 0}, "Contributes 6% of gross pay."},
        // The maximum takes neither an increase nor a cap.
        {radmMaximum, 0, 12, {sadimIncContribValue, 1, saditYears, 2, 0, 5},
         "Contributes the maximum allowable contribution."},
    };
    for (const Case& c : cases) {
        auto act = NewSavings(c.method, c.value, c.depPerYear);
        ApplyInc(act->IncInfo(), c.inc, c.method);
        EXPECT_EQ(GetCashAccountContribDescription(act.get()), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(CashContribDescriptionTest, DatedChange)
{
    struct Case
    {
        TRetireActDepMethod method;
        double value;
        double years;
        TRetireActDepMethod newMethod;
        double newValue;
        TCashDescripInc inc;
        const char* text;
    };
    const Case cases[] = {
        {radmPercentOfPay, 6, 1, radmPercentOfPay, 8, {},
         "Contributes 6% of gross pay, and in a year increase the contributions to 8% of pay."},
        {radmPercentOfPay, 6, 2.5, radmPercentOfPay, 4, {},
         "Contributes 6% of gross pay, and in 2.5 years decrease the contributions to 4% of pay."},
        {radmPercentOfPay, 6, 3, radmDollar, 150, {},
         "Contributes 6% of gross pay, and in 3 years change the contributions to $150 per paycheck."},
        {radmPercentOfPay, 6, 2, radmMaximum, 0, {},
         "Contributes 6% of gross pay, and in 2 years change the contributions to the maximum allowable "
         "contribution."},
        {radmPercentOfPay, 6, 2, radmPercentOfPay, 0, {},
         "Contributes 6% of gross pay, and in 2 years stop making contributions to the account."},
        {radmPercentOfPay, 0, 2, radmDollar, 150, {},
         "No contributions are made, and in 2 years change the contributions to $150 per paycheck."},
        {radmPercentOfPay, 6, 2, radmPercentOfPay, 8, {sadimIncContribValue, 0.5, saditYears, 2},
         "Contributes 6% of gross pay, and in 2 years increase the contributions to 8% of pay, then increases the "
         "value of the contribution by 0.5% with the next 2 raises."},
        {radmPercentOfPay, 6, 2, radmPercentOfPay, 6, {sadimIncContribValue, 1, saditYears, 4},
         "Contributes 6% of gross pay, and in 2 years increases the value of the contribution by 1% with the next "
         "4 raises."},
        // The same contribution without an increase is no change.
        {radmPercentOfPay, 6, 2, radmPercentOfPay, 6, {}, "Contributes 6% of gross pay."},
    };
    for (const Case& c : cases) {
        auto act = NewSavings(c.method, c.value);
        AddChange(*act, c.years, c.newMethod, c.newValue, c.inc);
        EXPECT_EQ(GetCashAccountContribDescription(act.get()), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(CashContribDescriptionTest, ChangeFillsTheRecordFromTheFirstEvent)
{
    auto act = NewSavings(radmPercentOfPay, 6);
    AddChange(*act, 2, radmDollar, 150, {sadimIncContribValue, 10, saditYears, 3});
    TCashContribDescripRec rec;
    FillCashContribDescripRec(*act, rec);
    EXPECT_DOUBLE_EQ(rec.EventYears, 2);
    EXPECT_EQ(rec.ContribMethod, radmDollar);
    EXPECT_EQ(rec.DollarContrib, C(150));
    EXPECT_EQ(rec.IncMethod, sadimIncContribValue);
    EXPECT_DOUBLE_EQ(CashContribRecValue(rec), 150);
    EXPECT_DOUBLE_EQ(CashContribRecIncValue(rec), 10);
    EXPECT_TRUE(CashContribRecHasIncrease(rec));
    EXPECT_FALSE(rec.HasRothSplit);

    // Events count only while the increase rule is customized.
    act->IncInfo().SetMethod(sadimNone);
    FillCashContribDescripRec(*act, rec);
    EXPECT_DOUBLE_EQ(rec.EventYears, 0);
    EXPECT_EQ(rec.ContribMethod, radmPercentOfPay);
    EXPECT_DOUBLE_EQ(CashContribRecValue(rec), 6);
    EXPECT_FALSE(CashContribRecHasIncrease(rec));
}

TEST_F(CashContribDescriptionTest, RothSplitOfTheMaximum)
{
    auto dc = NewDC();
    ASSERT_TRUE(dc->DCPlan()->HasRothAct());
    dc->SetContribMethod(radmMaximum);
    dc->SetPreTaxPercentOfMax(60);
    dc->RothAct().SetContribMethod(radmMaximum);
    EXPECT_EQ(GetCashAccountContribDescription(dc.get()),
              QStringLiteral("Contributes 60% of the maximum allowable contribution."));
    EXPECT_EQ(GetCashAccountContribDescription(&dc->RothAct()),
              QStringLiteral("Contributes 40% of the maximum allowable contribution."));

    TCashContribDescripRec rec;
    FillCashContribDescripRec(dc->RothAct(), rec);
    EXPECT_TRUE(rec.HasRothSplit);
    EXPECT_FALSE(rec.IsPreTaxSide);
    EXPECT_DOUBLE_EQ(rec.MaxSplitPercent, 60);

    dc->RothAct().SetContribMethod(radmPercentOfPay);
    dc->RothAct().SetElectivePercent(5);
    EXPECT_EQ(GetCashAccountContribDescription(&dc->RothAct()), QStringLiteral("Contributes 5% of gross pay."));

    // Without a Roth account in the plan the maximum is the account's whole.
    dc->DCPlan()->SetHasRothAct(false);
    EXPECT_EQ(GetCashAccountContribDescription(dc.get()),
              QStringLiteral("Contributes the maximum allowable contribution."));
}

TEST_F(CashContribDescriptionTest, MandatoryPartLeads)
{
    TMandatoryCashAccount act(&Mgr, &Person);
    EXPECT_EQ(GetCashAccountContribDescription(&act), QStringLiteral("Contributes a mandatory 5%."));
    act.Elective = 3;
    ApplyInc(act.Inc, {sadimIncContribValue, 1, saditYears, 1}, radmPercentOfPay);
    EXPECT_EQ(GetCashAccountContribDescription(&act),
              QStringLiteral("Contributes a mandatory 5%, and an additional elective 3% of gross pay and increases "
                             "the value of the elective contribution by 1% with the next raise."));
}

TEST_F(CashContribDescriptionTest, AccountWithoutContributionSettings)
{
    TAccumTestAccount act(&Mgr, &Person);
    act.SetName(QStringLiteral("Pension"));
    EXPECT_EQ(GetCashAccountContribDescription(&act), QString());
    EXPECT_EQ(GetCashAccountContribDescription(nullptr), QString());
    TCashContribDescripRec rec;
    try {
        FillCashContribDescripRec(act, rec);
        FAIL() << "no error";
    } catch (const ERetireAccountError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Account Pension [TAccumTestAccount] does not support ICashAccount"));
    }
}

} // namespace
