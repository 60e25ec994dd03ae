#include "PayProjFixture.h"

#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"

class PayProjAssignTest : public PayProjTest
{
};

TEST_F(PayProjAssignTest, AdditionalIncomeIsFoldedIntoPayOnlyWhenEveryCheckCarriesIt)
{
    StoreAndLoad(2000, 5);
    SetUpAnalysis(65, 6, 10000);
    struct TCase
    {
        const char* Schedule;  // "" = every check
        bool Subject;
        double Payroll, AddIncome;
        int Checks;
    };
    const QString someChecks = QStringLiteral("T") + QString(25, QLatin1Char('F'));
    const TCase cases[] = {
        {"", true, 2300, 0, 0},
        {"some", true, 2000, 300, 1},
        {"", false, 2000, 0, 0},
    };
    for (const TCase& c : cases) {
        Employer().SetScheduleAddIncome(QLatin1String(c.Schedule) == QLatin1String("some") ? someChecks : QString());
        Employer().SetAddIncomeSubjectToRetCont(c.Subject);
        TPaycheck& p = Check(pitProposed1);
        p.SetAddIncome(Currency(300));
        TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, p, Client());
        EXPECT_EQ(Client().PayrollIncome(), Currency(c.Payroll)) << c.Schedule << c.Subject;
        EXPECT_EQ(Client().AddIncome(), Currency(c.AddIncome)) << c.Schedule << c.Subject;
        EXPECT_EQ(Client().AddIncomeChecks().Count(), c.Checks) << c.Schedule << c.Subject;
        EXPECT_EQ(Client().PayPerYear(), 26);
    }
}

TEST_F(PayProjAssignTest, ContributionsBecomeAccountSettingsOrFirstEvents)
{
    StoreAndLoad(2000, 5);
    TDCAccount& a = SetUpAnalysis(65, 6, 10000);
    Check(pitProposed1).SetTSAContribConfig(pccPercent);
    Check(pitProposed1).SetTSAPercent(8);

    TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, Check(pitProposed1), Client());
    EXPECT_EQ(a.ContribMethod(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(a.ElectivePercent(), 8);
    EXPECT_EQ(a.CustomContribChanges().Events().Count(), 0);

    TframePayProjBase::AssignPaycheckToClient(pitProposed1, true, Check(pitProposed1), Client());
    ASSERT_EQ(a.CustomContribChanges().Events().Count(), 1);
    const TContribChangeEvent& ev = a.CustomContribChanges().Events().Items(0);
    EXPECT_EQ(a.IncInfo().Method(), sadimCustomize);
    EXPECT_EQ(a.CustomContribChanges().ChangeEventType(), ccetYears);
    EXPECT_EQ(ev.ContribMethod(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(ev.ContribValue(), 8);
    EXPECT_EQ(ev.Years(), 0);
    EXPECT_TRUE(ev.AlwaysFirst());

    // The maximum paycheck puts both accounts on the maximum in the plain form.
    TframePayProjBase::AssignPaycheckToClient(pitMaximum, false, Check(pitMaximum), Client());
    EXPECT_EQ(a.ContribMethod(), radmMaximum);
    if (TframePayProjBase::GetHasTSARoth(Employer())) {
        EXPECT_EQ(a.RothAct().ContribMethod(), radmMaximum);
    }
}

TEST_F(PayProjAssignTest, ScheduledChangesApplyToTheProposalsOnly)
{
    StoreAndLoad(2000, 5);
    TDCAccount& a = SetUpAnalysis(65, 6, 10000);
    struct TCase
    {
        TPaycheckIllustrationType Scenario;
        double Years;
        TRetireActDepMethod Future;
        int Events;
        TSavingsActDepIncMethod Increase;  // of the last event
    };
    const TCase cases[] = {
        {pitProposed1, 2, radmPercentOfPay, 2, sadimIncContribPercent},
        {pitProposed2, 0, radmPercentOfPay, 1, sadimIncContribPercent},  // the one event is reused
        {pitWholeYear, 3, radmMaximum, 2, sadimNone},                    // the maximum takes no increase
        {pitCurrent, 2, radmPercentOfPay, 1, sadimNone},
        {pitMaximum, 2, radmPercentOfPay, 1, sadimNone},
    };
    for (const TCase& c : cases) {
        TPaycheck& p = Check(c.Scenario);
        TPayActContribChange& ch = p.ContribChanges().GetChanges(praTSAPreTax);
        ch.SetChangeContrib(true);
        ch.SetChangeContribYears(c.Years);
        ch.SetFutureContribMethod(c.Future);
        ch.SetFutureContribPercent(10);
        ch.SetIncContribMethod(sadimIncContribPercent);
        ch.SetIncPercent(1);
        TframePayProjBase::AssignPaycheckToClient(c.Scenario, true, p, Client());
        const TContribChangeEvents& events = a.CustomContribChanges().Events();
        ASSERT_EQ(events.Count(), c.Events) << int(c.Scenario);
        EXPECT_EQ(events.Items(events.Count() - 1).IncInfo().Method(), c.Increase) << int(c.Scenario);
        if (c.Events == 2 || c.Years == 0) {
            EXPECT_DOUBLE_EQ(events.Items(events.Count() - 1).Years(), c.Years) << int(c.Scenario);
            EXPECT_EQ(events.Items(events.Count() - 1).ContribMethod(), c.Future) << int(c.Scenario);
        }
        ch.SetChangeContrib(false);
    }
}

TEST_F(PayProjAssignTest, The457AccountIsWrittenOnlyWhenItIsTheLoneDCAccount)
{
    StoreAndLoad(2000, 5);
    SetUpAnalysis(65, 6, 10000);
    TDCAccount& f = Add457(5000);
    TPaycheck& p = Check(pitProposed1);
    p.SetFour57ContribConfig(pccPercent);
    p.SetFour57Percent(4);
    Employer().HiddenFields().SetHide457(false);
    TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, p, Client());
    EXPECT_EQ(f.ContribMethod(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(f.ElectivePercent(), 4);
    EXPECT_EQ(f.ActBalance(), Currency(5000));

    // A second account: neither is taken for the 457.
    TDCAccount& other = Add457(700);
    p.SetFour57Percent(6);
    TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, p, Client());
    EXPECT_DOUBLE_EQ(f.ElectivePercent(), 4);
    EXPECT_EQ(other.ActBalance(), Currency(700));

    // An employer that hides the 457 empties the list.
    Employer().HiddenFields().SetHide457(true);
    TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, p, Client());
    EXPECT_EQ(Client().PensionAccounts().Count(), 0);
}

TEST_F(PayProjAssignTest, RothAccountsFollowTheHiddenFieldsAndTheCustomPlan)
{
    StoreAndLoad(2000, 5);
    Employer().HiddenFields().SetHideTSARoth(true);
    EXPECT_FALSE(TframePayProjBase::GetHasTSARoth(Employer()));
    Employer().HiddenFields().SetHideTSARoth(false);
    EXPECT_EQ(TframePayProjBase::GetHasTSARoth(Employer()), Employer().TSA().SupportsRoth());
    EXPECT_FALSE(TERRothActVisible::IsRothVisible(true, Employer().TSA()));
    EXPECT_EQ(TframePayProjBase::GetTSARothName(Employer()), Employer().TSA().FundName() + QStringLiteral(" Roth"));
}
