#pragma once

// The federal couple of the sample households, calculated, with the client
// comparing the FERS self-only annuity (option 1) with the first survivor
// option; and the names the letter speaks with.

#include "../../engine/projection/households/SampleHouseholds.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "reports/pensionmax/PMaxPrintingDM.h"

#include <memory>

struct TPMaxCoupleCase
{
    std::unique_ptr<TSampleHousehold> Household;
    std::unique_ptr<TPensionMaxCalcs> Calcs;
    TDBAccount* Act = nullptr;
};

// Act stays null when the household has no FERS annuity.
inline TPMaxCoupleCase MakePMaxCoupleCase(bool aUpdate = true)
{
    TPMaxCoupleCase c;
    c.Household = MakeFederalCouple();
    if (!c.Household->FERS)
        return c;
    c.Calcs = std::make_unique<TPensionMaxCalcs>(c.Household->Calcs.get());
    c.Household->Calcs->Calculate();
    TPMaxPerson& client = c.Calcs->GetPerson(csClient);
    c.Act = client.PensionMax().DBAct();
    if (!c.Act)
        return c;
    client.SetOption1(&c.Act->Options().Items(0));
    client.SetOption2(&c.Act->Options().Items(1));
    if (aUpdate)
        client.UpdateCalcs(false);
    return c;
}

// Pat and Sam Federal; a name left empty takes the default asked for.
struct TPMaxTestNames : IPMaxPrintNames
{
    QString Client = QStringLiteral("Pat");
    QString Spouse = QStringLiteral("Sam");
    QString ClientSalutation = QStringLiteral("Mr.");
    QString Pronoun;  // empty: the first name
    QString PersonName(TClientSpouse aCS) override { return FirstName(aCS, {}) + QStringLiteral(" Federal"); }
    QString FirstName(TClientSpouse aCS, const QString& aDefault) override
    {
        const QString name = aCS == csClient ? Client : Spouse;
        return name.isEmpty() ? (aDefault.isEmpty() ? QStringLiteral("Client") : aDefault) : name;
    }
    QString LastName(TClientSpouse) override { return QStringLiteral("Federal"); }
    QString Salutation(TClientSpouse aCS) override { return aCS == csClient ? ClientSalutation : QString(); }
    QString HeShe(TClientSpouse aCS, const QString& aDefault) override { return Pronoun.isEmpty() ? FirstName(aCS, aDefault) : Pronoun; }
    QString HisHer(TClientSpouse aCS, const QString& aDefault) override { return Pronoun.isEmpty() ? FirstName(aCS, aDefault) : Pronoun; }
    QString HimHer(TClientSpouse aCS) override { return Pronoun.isEmpty() ? FirstName(aCS, {}) : Pronoun; }
    QString AdvisorName() override { return QStringLiteral("Alex Adviser"); }
    QString ContactInfo() override { return QStringLiteral("Alex Adviser\r\n1 Main St"); }
};

// Both of the couple on FERS: the spouse hired in 2000 and born in June 1967,
// living to 88 and the client to 84, so the two persons' rows differ.
inline TPMaxCoupleCase MakePMaxBothOnFERSCase(TPM_ManualPayoutMethod aClientPayout, TPM_ManualPayoutMethod aSpousePayout)
{
    TPMaxCoupleCase c = MakePMaxCoupleCase(false);
    if (!c.Act)
        return c;
    TRetirePerson& spouse = c.Household->Calcs->Spouse();
    spouse.SetDOB(DateTime::EncodeDate(1967, 6, 5));
    spouse.SetDOE(DateTime::EncodeDate(2000, 1, 1));
    spouse.SetPayrollIncome(Currency(8000));
    spouse.SetPlanID(c.Household->Calcs->Client().PlanID());
    // Each outlives the other's retirement by some years.
    c.Household->Calcs->Client().SetRetireLifeExpectAgeData(84);
    spouse.SetRetireLifeExpectAgeData(88);
    c.Household->Calcs->Calculate();
    const std::pair<TClientSpouse, TPM_ManualPayoutMethod> persons[] = {{csClient, aClientPayout},
                                                                       {csSpouse, aSpousePayout}};
    for (const auto& [cs, payout] : persons) {
        TPMaxPerson& p = c.Calcs->GetPerson(cs);
        TDBAccount* act = p.PensionMax().DBAct();
        if (!act) {
            c.Act = nullptr;
            return c;
        }
        p.PensionMax().SetManualPayoutMethod(payout);
        p.PensionMax().SetManualPayoutRate(payout == pmmpmInterest ? 4 : 5);
        p.SetOption1(&act->Options().Items(0));
        p.SetOption2(&act->Options().Items(1));
        p.UpdateCalcs(false);
    }
    return c;
}
