#include "engine/income/LumpSumAct.h"

#include "OtherActsFixture.h"
#include "model/accountbase/RetireActTxs.h"

namespace {

class LumpSumActTest : public OtherActsTest
{
protected:
    TLumpSumActs Acts{&Mgr};

    TLumpSumAct* Add(int aTrigger, double aValue, double aGrowth = 0, double aAmount = 10000)
    {
        return Acts.AddAccount(Acts.Count() + 1, QStringLiteral("Sale %1").arg(Acts.Count() + 1), aTrigger, aValue,
                               aGrowth, C(aAmount));
    }
    Currency Request(TLumpSumAct& aAct, TDateTime aDate, double& aShare)
    {
        TRetireActRequestContext m = Month(aDate);
        return aAct.RequestFunds(m, aShare);
    }
};

} // namespace

TEST_F(LumpSumActTest, GrowsByTheJanuaryFirstsBeforeTheEvent)
{
    Client.SetRetireDate(D(2027, 12, 31));
    TLumpSumAct* act = Add(1, D(2028, 3, 15), 5);
    EXPECT_EQ(act->DistStartDate(), D(2028, 3, 31));
    EXPECT_EQ(act->DistValueAtEventValue(), C(11576.25));
    double share = -1;
    EXPECT_EQ(Request(*act, D(2028, 2, 29), share), Currency());
    EXPECT_EQ(Request(*act, D(2028, 3, 31), share), C(11576.25));
    EXPECT_EQ(share, 0);
    EXPECT_EQ(act->MonthlyValues().Count(), 2);
    EXPECT_EQ(act->DistEndDate(), act->DistStartDate());
}

TEST_F(LumpSumActTest, EventDates)
{
    EXPECT_EQ(Add(2, 0)->DistStartDate(), D(2030, 4, 30));
    EXPECT_EQ(Add(2, 3)->DistStartDate(), D(2033, 3, 31));
    EXPECT_EQ(Add(0, 70)->DistStartDate(), D(2035, 3, 31));
    EXPECT_EQ(Add(3, 0)->DistStartDate(), D(2055, 3, 31));
}

TEST_F(LumpSumActTest, AnEventBeforeRetirementIsMovedOnlyWhenAsked)
{
    TLumpSumAct* act = Add(1, D(2028, 3, 15));
    EXPECT_EQ(act->DistStartDate(), D(2028, 3, 31));
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
        "Lump sum distribution occurs prior to the start of retirement and is not taken into consideration")));
    act->SetMovePreRetireEventToStart(true);
    EXPECT_EQ(act->DistStartDate(), D(2030, 4, 30));
    EXPECT_EQ(act->StartDate(), D(2028, 3, 31));
    EXPECT_EQ(act->Errors().Count(), 0);
    EXPECT_TRUE(act->Active());
}

TEST_F(LumpSumActTest, TaxableShareAboveTheCostBasis)
{
    struct Case
    {
        double Value;
        double Basis;
        double Share;
    };
    for (const Case& c : {Case{10000, 4000, 0.6}, Case{10000, 12000, 0}, Case{0, 500, 0}}) {
        TLumpSumAct* act = Add(2, 1, 0, c.Value);
        act->SetTaxMethod(1);
        act->SetTaxCostBasis(C(c.Basis));
        double share = -1;
        Request(*act, act->DistStartDate(), share);
        EXPECT_NEAR(share, c.Share, 1e-12) << c.Value << " " << c.Basis;
        EXPECT_NEAR(act->TaxableFraction(), c.Share, 1e-12);
    }
}

TEST_F(LumpSumActTest, TriggerValuesAreLimitedToTheirEvent)
{
    TLumpSumAct* act = Add(0, 70);
    act->SetTriggerValue(120);
    EXPECT_EQ(act->TriggerValue(), 99);
    EXPECT_EQ(act->TriggerValueText(), QStringLiteral("99"));
    act->SetTrigger(1);
    act->SetTriggerValue(10);
    EXPECT_EQ(act->TriggerValue(), 40179);
}

TEST_F(LumpSumActTest, TheSpousesLifeExpectancyWithoutASpouseIsTheClients)
{
    TLumpSumAct* act = Add(4, 0);
    EXPECT_EQ(act->DistStartDate(), D(2055, 3, 31));
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
        "The account names the spouse, but the analysis has no spouse; the client's dates are used.")));
    Marry();
    act->Changed();
    EXPECT_EQ(act->DistStartDate(), D(2060, 8, 31));
}

TEST_F(LumpSumActTest, AnOverflowingValueBecomesZeroWithOneWarning)
{
    TLumpSumAct* act = Add(3, 0, 900, 1e9);
    const QString warning = QStringLiteral("Calculation value for lump sum account 'Sale 1' is beyond the range. "
                                           "Distribution value will be zero. Please check account settings.");
    EXPECT_EQ(act->DistValueAtEventValue(), Currency());
    EXPECT_TRUE(HasMessage(*act, warning));
    act->Changed();
    EXPECT_EQ(act->DistValueAtEventValue(), Currency());
    EXPECT_FALSE(HasMessage(*act, warning));
}

TEST_F(LumpSumActTest, DepositsIntoAnotherAccount)
{
    TTxTestAccount target(&Mgr, &Client, QStringLiteral("Brokerage"));
    TLumpSumAct* act = Add(2, 1);
    act->SetDistMethod(1);
    act->SetDistActUniqueName(QStringLiteral("brokerage"));

    // A lump sum that is not fully taxable is not offered fully taxable targets.
    const QString refused = QStringLiteral(
        "Unable to transfer to \"Brokerage\", the account does not accept transfers. The normal distribution method will be used.");
    EXPECT_EQ(act->DistStartDate(), D(2031, 3, 31));
    EXPECT_FALSE(act->TransferActive());
    EXPECT_TRUE(HasMessage(*act, refused));
    EXPECT_EQ(act->GetDistActUniqueName(), QString());

    act->SetTaxMethod(2);
    // A deposit may fall on the retirement date itself.
    EXPECT_EQ(act->DistStartDate(), D(2031, 3, 31));
    EXPECT_TRUE(act->TransferActive());
    EXPECT_EQ(act->DistTarget(), &target);
    EXPECT_EQ(act->GetDistActUniqueName(), QStringLiteral("brokerage"));
    TRetireActTxs txs;
    TRetireActRequestContext m = Month(act->DistStartDate());
    act->AddMonthTxs(m, txs);
    ASSERT_EQ(txs.Count(), 1);
    EXPECT_EQ(txs.Items(0).Target, &target);
    EXPECT_EQ(txs.Items(0).Amount, C(10000));
    double share = -1;
    EXPECT_EQ(Request(*act, act->DistStartDate(), share), Currency());
    EXPECT_EQ(act->MonthlyValues().Last().Dist(rartTransfer), C(10000));

    act->SetDistActUniqueName(QStringLiteral("Gone"));
    EXPECT_EQ(act->DistStartDate(), D(2031, 3, 31));
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
        "Unable to transfer funds: account not found. The normal distribution method will be used.")));
    EXPECT_EQ(Request(*act, act->DistStartDate(), share), C(10000));
}
