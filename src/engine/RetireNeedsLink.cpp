#include "engine/RetireNeedsLink.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/settings/RetireCalcSettings.h"

TRetirePersonBase& TRetireNeedsPersonLink::Person() const { return *FMgr.GetPerson(FIndex); }

TDateTime TRetireNeedsPersonLink::DOB() const { return Person().DOB(); }
int TRetireNeedsPersonLink::BirthYear() const { return Person().BirthYear(); }
TDateTime TRetireNeedsPersonLink::RetireDate() const { return Person().RetireDate(); }
TDateTime TRetireNeedsPersonLink::RetireLifeExpectDate() const { return Person().RetireLifeExpectDate(); }
QString TRetireNeedsPersonLink::FirstName() const { return Person().FirstName(); }
bool TRetireNeedsPersonLink::HasSpouse() const { return Person().HasSpouse() && FPartner; }
IRetireNeedsPerson* TRetireNeedsPersonLink::Partner() const { return HasSpouse() ? FPartner : nullptr; }

Currency TRetireNeedsPersonLink::RetireMonthlyIncomeForDate(TDateTime aDate)
{
    return Person().GetRetireMonthlyIncomeForDate(aDate);
}

TRetireNeedsActMgrLink::TRetireNeedsActMgrLink(TRetireActMgr& aMgr)
    : FMgr(aMgr), FClient(std::make_unique<TRetireNeedsPersonLink>(aMgr, 0)),
      FSpouse(std::make_unique<TRetireNeedsPersonLink>(aMgr, 1))
{
    FClient->SetPartner(FSpouse.get());
    FSpouse->SetPartner(FClient.get());
}

bool TRetireNeedsActMgrLink::HasSpouse() const { return FMgr.HasSpouse() && FMgr.Spouse(); }

IRetireNeedsPerson* TRetireNeedsActMgrLink::GetPerson(int aIndex) const
{
    if (aIndex == 0)
        return FMgr.Client() ? FClient.get() : nullptr;
    return FMgr.Spouse() ? FSpouse.get() : nullptr;
}

TRetireTaxMethod TRetireNeedsActMgrLink::TaxMethod() const { return FMgr.Settings().TaxMethod(); }
bool TRetireNeedsActMgrLink::IsUpdating() const { return FMgr.IsUpdating(); }
TClientSpouseSet TRetireNeedsActMgrLink::RetireStatusAt(TDateTime aDate) const { return FMgr.GetRetiredPersons(aDate); }
Currency TRetireNeedsActMgrLink::IncomeForYear(int aYear) { return FMgr.GetIncomeForYear(static_cast<quint16>(aYear)); }
