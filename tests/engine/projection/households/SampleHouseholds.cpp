#include "SampleHouseholds.h"

#include "engine/SocialSecurityAct.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

// Born aDOB, hired aDOE (0: never), retiring at aRetireAge at the end of
// December 2026 and living to aLifeAge; paid aMonthly without raises.
void SampleSetUpPerson(TRetirePerson& aPerson, TDateTime aDOB, TDateTime aDOE, int aRetireAge, double aLifeAge,
                       double aMonthly)
{
    aPerson.SetDOB(aDOB);
    if (aDOE > 0)
        aPerson.SetDOE(aDOE);
    aPerson.SetRetireAgeInt(aRetireAge);
    aPerson.SetRetireMonth(12);
    aPerson.SetRetireLifeExpectMethod(lemAge);
    aPerson.SetRetireLifeExpectAgeData(aLifeAge);
    aPerson.SetPayPerYear(12);
    aPerson.SetPayrollIncome(Currency(aMonthly));
    aPerson.SetRaises(0);
    aPerson.SetRetireCOLA(0);
}

// A DC account of a library plan with a balance that no longer grows or
// takes deposits, drawn as needed.
TDCAccount* SampleAddDC(TRetirePerson& aPerson, int aPlanID, double aBalance)
{
    auto* act = dynamic_cast<TDCAccount*>(aPerson.AddPensionAct(aPlanID));
    if (!act)
        return nullptr;
    act->SetActBalance(Currency(aBalance));
    act->SetAccumROR(0);
    act->SetContribMethod(radmDollar);
    act->SetElectiveDollar(Currency());
    act->SetAllowRothAct(false);
    act->Payout().SetPayoutMethod(rpmAsNeeded);
    act->Payout().SetPayoutROR(0);
    return act;
}

TSavingsAct* SampleAddIRA(TRetireCalcs& aCalcs, int aID, TClientSpouse aOwner, const QString& aName, double aBalance)
{
    TSavingsAct* act = aCalcs.SavingsActs().AddNew(aID);
    act->SetName(aName);
    act->SetOwner(aOwner);
    act->SetBalance(Currency(aBalance));
    act->SetTaxMethod(rstbFullyTaxable);
    act->SetDepType(radmDollar);
    act->SetDepDollar(Currency());
    act->SetPreRetireInt(0);
    act->SetPayoutMethod(rpmAsNeeded);
    act->SetPayoutROR(0);
    return act;
}

void SampleDollarNeed(TRetireCalcs& aCalcs, double aMonthly)
{
    TRetireIncomeModels& models = aCalcs.RetireValues().IncomeModels();
    models.SetIncomeMethod(ritnmDollar);
    TRetireIncomeDollarModel& dollar = models.DollarModel();
    dollar.SetClientIncome(Currency(aMonthly));
    dollar.SetFirstRetireIncome(Currency(aMonthly));
    dollar.SetBothRetiredIncome(Currency(aMonthly));
    dollar.SetSurvivorIncome(Currency(aMonthly));
}

namespace {

void SampleManualSS(TSocialSecurityAct& aAct, double aMonthly)
{
    aAct.SetStartMethod(sssmRetireAge);
    aAct.SetValueMethod(ssvmManualRetirement);
    aAct.SetManualValue(Currency(aMonthly));
    aAct.SetPreRetirePercentCOLA(0);
    aAct.SetPercentTaxable(85);
}

} // namespace

TRetireCalcs& SampleNewCalcs(TSampleHousehold& aHousehold)
{
    RegisterIncomeNeedModels();
    aHousehold.Calcs = std::make_unique<TRetireCalcs>(false);
    TRetireCalcs& calcs = *aHousehold.Calcs;
    calcs.SetPreRetireInflation(0);
    calcs.SetRetireInflation(0);
    calcs.RetireValues().SetPreRetireROR(0);
    calcs.RetireValues().SetRetireROR(0);
    return calcs;
}

TSampleHousehold::TSampleHousehold() : Today(SampleDate(2026, 12, 15)) {}

TSampleHousehold::~TSampleHousehold() = default;

std::unique_ptr<TSampleHousehold> MakeSingleTeacher()
{
    auto h = std::make_unique<TSampleHousehold>();
    TRetireCalcs& calcs = SampleNewCalcs(*h);
    calcs.Settings().SetTaxMethod(rtmFlatTax);
    calcs.RetireValues().IncomeModels().SetFlatTaxRate(10);
    SampleDollarNeed(calcs, 5000);

    // Born December 1962, hired January 1997: 64 with 30 years at retirement.
    TRetirePerson& client = calcs.Client();
    SampleSetUpPerson(client, SampleDate(1962, 12, 10), SampleDate(1997, 1, 1), 64, 67, 6000);
    client.SetPlanID(SampleTeacherPlanID);
    h->TeacherDB = client.DBAct();
    h->Teacher403b = SampleAddDC(client, Sample403bPlanID, 60000);
    return h;
}

std::unique_ptr<TSampleHousehold> MakeFederalCouple()
{
    auto h = std::make_unique<TSampleHousehold>();
    TRetireCalcs& calcs = SampleNewCalcs(*h);
    calcs.SetHasSpouse(true);
    UseSampleTaxSchedule();
    calcs.Settings().SetTaxMethod(rtmTaxWise);
    SampleDollarNeed(calcs, 7000);
    TRetireIncomeDollarModel& dollar = calcs.RetireValues().IncomeModels().DollarModel();
    dollar.SetFedTaxMethod(ftmCustomModel);
    dollar.SetFedTaxModelID(SampleTaxScheduleID);

    // Born December 1964, hired January 1997: 62 with 30 years at retirement.
    TRetirePerson& client = calcs.Client();
    SampleSetUpPerson(client, SampleDate(1964, 12, 10), SampleDate(1997, 1, 1), 62, 65, 10000);
    TRetirePerson& spouse = calcs.Spouse();
    SampleSetUpPerson(spouse, SampleDate(1964, 12, 5), 0, 62, 65, 0);
    client.SetPlanID(FERS_ID);
    h->FERS = dynamic_cast<TFederalAccount*>(client.PlanAccount());
    if (h->FERS) {
        h->TSP = h->FERS->TSPAct();
        h->TSP->SetCurrentBalance(Currency(300000));
        h->TSP->SetAccumROR(0);
        h->TSP->SetContribPercent(0);
        h->TSP->SetContribDollar(Currency());
        h->TSP->SetPayoutMethod(rpmAsNeeded);
        h->TSP->SetPayoutROR(0);
    }
    h->ClientSS = &client.SocialSecurity();
    h->SpouseSS = &spouse.SocialSecurity();
    SampleManualSS(*h->ClientSS, 2000);
    SampleManualSS(*h->SpouseSS, 1000);
    return h;
}

std::unique_ptr<TSampleHousehold> MakePrivateCouple()
{
    auto h = std::make_unique<TSampleHousehold>();
    TRetireCalcs& calcs = SampleNewCalcs(*h);
    calcs.SetHasSpouse(true);
    calcs.Settings().SetTaxMethod(rtmFlatTax);
    calcs.RetireValues().IncomeModels().SetFlatTaxRate(20);
    SampleDollarNeed(calcs, 8000);

    TRetirePerson& client = calcs.Client();
    SampleSetUpPerson(client, SampleDate(1961, 12, 10), SampleDate(2000, 1, 1), 65, 68, 9000);
    TRetirePerson& spouse = calcs.Spouse();
    SampleSetUpPerson(spouse, SampleDate(1963, 12, 5), SampleDate(2005, 1, 1), 63, 66, 5000);
    h->Client401k = SampleAddDC(client, Sample401kPlanID, 90000);
    h->Spouse401k = SampleAddDC(spouse, Sample401kPlanID, 40000);
    h->ClientIRA = SampleAddIRA(calcs, 1, csClient, QStringLiteral("Client IRA"), 30000);
    h->SpouseIRA = SampleAddIRA(calcs, 2, csSpouse, QStringLiteral("Spouse IRA"), 20000);

    // The adviser's order: the IRAs first (the spouse's, then the client's), then the 401(k)s.
    if (h->Client401k && h->Spouse401k)
        calcs.RetireValues().DistMgr().TaxNeutral().SetOrder(
            0, {h->SpouseIRA->InternalName(), h->ClientIRA->InternalName(), h->Spouse401k->InternalName(),
                h->Client401k->InternalName()});

    // 1,500 a month, fully taxable, from the month after retirement.
    h->Annuity = calcs.AnnuityIncomeActs().AddAccount(3);
    h->Annuity->SetName(QStringLiteral("Annuity"));
    h->Annuity->SetCurrBalance(Currency(200000));
    h->Annuity->SetPayoutFreq(0);
    h->Annuity->SetTaxBasis(2);
    h->Annuity->SetPayoutMethod(1);
    h->Annuity->SetPayoutDollarMonthly(Currency(1500));
    h->Annuity->SetStartMethod(3);
    h->Annuity->SetPayoutStartDate(SampleDate(2026, 12, 15));

    // 40,000 tax-free (a home sale) in June 2028.
    h->LumpSum = calcs.LumpSumActs().AddAccount(4, QStringLiteral("Home sale"), 1, SampleDate(2028, 6, 15), 0,
                                                Currency(40000));
    h->LumpSum->SetTaxMethod(0);
    return h;
}

std::unique_ptr<TSampleHousehold> MakeBucketRetiree()
{
    auto h = std::make_unique<TSampleHousehold>();
    TRetireCalcs& calcs = SampleNewCalcs(*h);
    calcs.Settings().SetTaxMethod(rtmNone);
    SampleDollarNeed(calcs, 4800);
    TRetirePerson& client = calcs.Client();
    SampleSetUpPerson(client, SampleDate(1965, 1, 10), 0, 65, 70, 0);
    client.SetRetireMonth(6);
    h->ClientSS = &client.SocialSecurity();
    SampleManualSS(*h->ClientSS, 0);
    h->ClientIRA = SampleAddIRA(calcs, 1, csClient, QStringLiteral("Brokerage"), 150000);
    h->Annuity = calcs.AnnuityIncomeActs().AddAccount(3);
    h->Annuity->SetName(QStringLiteral("Pension"));
    h->Annuity->SetCurrBalance(Currency(200000));
    h->Annuity->SetPayoutFreq(0);
    h->Annuity->SetTaxBasis(2);
    h->Annuity->SetPayoutMethod(1);
    h->Annuity->SetPayoutDollarMonthly(Currency(1000));
    h->Annuity->SetStartMethod(3);
    h->Annuity->SetPayoutStartDate(SampleDate(2031, 7, 15));
    return h;
}

const TCustomTaxTableModels& SampleTaxSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(SampleTaxScheduleID);
        m.SetYear(2026);
        m.AddTier(20000, 12);
        m.AddTier(50000, 22);
        m.AddTier(-1, 32);
        m.TaxTableTiers().Configure();
    }
    return models;
}

void UseSampleTaxSchedule()
{
    SetRetireCustomTaxModels([](TTaxTableType aType) { return aType == tttFederal ? &SampleTaxSchedule() : nullptr; });
}

void DropSampleTaxSchedule()
{
    SetRetireCustomTaxModels({});
}
