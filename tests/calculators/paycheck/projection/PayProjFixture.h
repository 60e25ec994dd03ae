#pragma once

// A stored client paid biweekly by a school district whose TSA plan feeds the
// projection, loaded through the paycheck data module; the analysis client is
// set up from the current paycheck with the generic DC plan of the library.

#include "../PaycheckHostFixture.h"

#include "calculators/paycheck/projection/PayProjBase.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/paycheck/Paycheck.h"

class PayProjTest : public PaycheckSettingsTest
{
protected:
    static constexpr int GenericDCPlanID = 426;

    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        Frozen = std::make_unique<Clock::TFixedClock>(DateTime::EncodeDate(2026, 1, 15));
        EmployerID = AddEmployer(QStringLiteral("Lakeside Schools"));
    }
    void TearDown() override
    {
        PaycheckSettingsTest::TearDown();
        Frozen.reset();
    }
    // The stored client, born 2 April 1975, paid aIncome a check with aTSAPercent to the TSA.
    TdmPayCalc& StoreAndLoad(double aIncome, double aTSAPercent)
    {
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetDOB(DateTime::EncodeDate(1975, 4, 2));
        cur.SetIncome(Currency(aIncome));
        cur.SetTSAContribConfig(pccPercent);
        cur.SetTSAPercent(aTSAPercent);
        pc.ResetCalcedPaychecks(csClient);
        pc.SaveClient();
        PayCalc.reset();
        return LoadPayCalc();
    }
    TPaycheck& Check(TPaycheckIllustrationType aType) { return PayCalc->Paycheck(csClient, aType); }
    TEmployer& Employer() { return *Check(pitCurrent).Employer(); }
    TRetirePerson& Client() { return PayCalc->RetireCalcs().Client(); }
    // The analysis client retiring at aRetireAge at the end of its birth month, living to 90;
    // the TSA account on the generic DC plan growing at aROR without raises.
    TDCAccount& SetUpAnalysis(int aRetireAge, double aROR, double aBalance)
    {
        TRetirePerson& c = Client();
        c.SetDOB(Check(pitCurrent).DOB());
        c.SetRetireAgeInt(aRetireAge);
        c.SetRetireLifeExpectMethod(lemAge);
        c.SetRetireLifeExpectAgeData(90);
        c.SetRaises(0);
        c.SetRetireCOLA(0);
        c.SetPlanID(GenericDCPlanID);
        // A need of a dollar a month: the years in retirement are projected.
        RegisterIncomeNeedModels();
        TRetireIncomeModels& models = PayCalc->RetireCalcs().RetireValues().IncomeModels();
        models.SetIncomeMethod(ritnmDollar);
        models.DollarModel().SetClientIncome(Currency(1));
        models.DollarModel().SetFirstRetireIncome(Currency(1));
        models.DollarModel().SetBothRetiredIncome(Currency(1));
        models.DollarModel().SetSurvivorIncome(Currency(1));
        TDCAccount* dc = c.DCAct();
        EXPECT_NE(dc, nullptr);
        dc->SetActBalance(Currency(aBalance));
        dc->SetAccumROR(aROR);
        dc->Payout().SetPayoutROR(aROR);
        // Paid out over the years to life expectancy, whatever the need.
        dc->Payout().SetPayoutMethod(rpmAmortizeNoInflation);
        return *dc;
    }
    // A 457 account beside the TSA: the person's only further pension account.
    TDCAccount& Add457(double aBalance)
    {
        auto* f = dynamic_cast<TDCAccount*>(Client().AddPensionAct(GenericDCPlanID));
        EXPECT_NE(f, nullptr);
        f->SetActBalance(Currency(aBalance));
        return *f;
    }

    static QString Money(double aDollars) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aDollars))}); }

    std::unique_ptr<Clock::TFixedClock> Frozen;
};
