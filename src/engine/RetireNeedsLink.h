#pragma once

// The account manager and its persons as the income needs see them: the
// adapter an analysis hands to its income-need models.

#include "model/needs/NeedsHost.h"

#include <memory>

class TRetireActMgr;
class TRetirePersonBase;

class TRetireNeedsPersonLink : public IRetireNeedsPerson
{
public:
    TRetireNeedsPersonLink(TRetireActMgr& aMgr, int aIndex) : FMgr(aMgr), FIndex(aIndex) {}

    TDateTime DOB() const override;
    int BirthYear() const override;
    TDateTime RetireDate() const override;
    TDateTime RetireLifeExpectDate() const override;
    QString FirstName() const override;
    bool HasSpouse() const override;
    IRetireNeedsPerson* Partner() const override;
    Currency RetireMonthlyIncomeForDate(TDateTime aDate) override;

    void SetPartner(IRetireNeedsPerson* aPartner) { FPartner = aPartner; }

private:
    TRetirePersonBase& Person() const;

    TRetireActMgr& FMgr;
    int FIndex;
    IRetireNeedsPerson* FPartner = nullptr;
};

class TRetireNeedsActMgrLink : public IRetireNeedsActMgr
{
public:
    explicit TRetireNeedsActMgrLink(TRetireActMgr& aMgr);

    bool HasSpouse() const override;
    // Null while the manager has no such person.
    IRetireNeedsPerson* GetPerson(int aIndex) const override;
    TRetireTaxMethod TaxMethod() const override;
    bool IsUpdating() const override;
    TClientSpouseSet RetireStatusAt(TDateTime aDate) const override;
    Currency IncomeForYear(int aYear) override;

private:
    TRetireActMgr& FMgr;
    std::unique_ptr<TRetireNeedsPersonLink> FClient;
    std::unique_ptr<TRetireNeedsPersonLink> FSpouse;
};
