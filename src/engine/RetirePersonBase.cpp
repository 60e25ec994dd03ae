#include "engine/RetirePersonBase.h"

#include "engine/RetireAccounts.h"
#include "engine/RetireActMgr.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/RMDCalc.h"

TRetirePersonBase::TRetirePersonBase(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse,
                                     TLifeExpectancyValues* aLifeValues)
    : FActMgr(aActMgr), FClientSpouse(aClientSpouse), FLifeValues(aLifeValues),
      FAccounts(std::make_unique<TRetireAccounts>(aActMgr))
{
    if (FActMgr) {
        FActMgr->SetPerson(aClientSpouse, this);
        FCurrentYear = FActMgr->CurrentYear();
    } else {
        FCurrentYear = Clock::CurrentYear();
    }
}

TRetirePersonBase::~TRetirePersonBase()
{
    if (FActMgr) {
        FActMgr->SetPersonsAttached(false);
        if (FActMgr->GetPerson(FClientSpouse) == this)
            FActMgr->SetPerson(FClientSpouse, nullptr);
    }
    // The accounts stay alive; they only lose their owner.
    for (TRetireAccount* act : FAccounts->List())
        act->ClearPerson();
}

QString TRetirePersonBase::FirstName() const
{
    const QString name = FFirstName.trimmed();
    if (!name.isEmpty())
        return name;
    return FClientSpouse == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
}

double TRetirePersonBase::EOYAge(int aYear) const
{
    return CalculateAge(DateTime::EncodeDate(aYear, 12, 31), FDOB);
}

void TRetirePersonBase::StoreDOB(TDateTime aValue)
{
    FDOB = aValue;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    FBirthYear = y;
    FBirthMonth = m;
    // The year the applicable RMD age is reached (70.5 in the year of the half birthday).
    const double age = RMDStartAge(y);
    FRMDYear = age == 70.5 ? y + (m <= 6 ? 70 : 71) : y + static_cast<int>(age);
}

void TRetirePersonBase::RemoveAccount(TRetireAccount* aAccount)
{
    FAccounts->Remove(aAccount);
}

void TRetirePersonBase::ActChanged(TRetireAccount* aAccount)
{
    if (OnActChanged)
        OnActChanged(aAccount);
}

void TRetirePersonBase::ResetRequests()
{
    FAccounts->ResetRequests();
}
