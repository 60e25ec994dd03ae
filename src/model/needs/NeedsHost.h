#pragma once

// What the income needs ask of the analysis they belong to: the client and
// the spouse with their dates, the tax method, whether the analysis is being
// loaded (no change events then), who is retired at a date, and the income of
// a calendar year. The engine's account manager answers through these; the
// models hold only the interface, so they sit below the engine.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

class IRetireNeedsPerson
{
public:
    virtual ~IRetireNeedsPerson() = default;
    virtual TDateTime DOB() const = 0;
    virtual int BirthYear() const = 0;
    // A month end.
    virtual TDateTime RetireDate() const = 0;
    // The date of death the projection assumes.
    virtual TDateTime RetireLifeExpectDate() const = 0;
    virtual QString FirstName() const = 0;
    // The person's own flag: the client of a couple has a spouse.
    virtual bool HasSpouse() const = 0;
    // The linked partner; null without one.
    virtual IRetireNeedsPerson* Partner() const = 0;
    // The prorated monthly retirement income raised by the person's retirement COLA.
    virtual Currency RetireMonthlyIncomeForDate(TDateTime aDate) = 0;
};

class IRetireNeedsActMgr
{
public:
    virtual ~IRetireNeedsActMgr() = default;
    // The client's spouse flag.
    virtual bool HasSpouse() const = 0;
    // 0 the client, 1 the spouse; null when the analysis has no such person.
    virtual IRetireNeedsPerson* GetPerson(int aIndex) const = 0;
    virtual TRetireTaxMethod TaxMethod() const = 0;
    // Inside a BeginUpdate/EndUpdate bracket.
    virtual bool IsUpdating() const = 0;
    // Without a spouse {csClient}; with one, each person retired on or before the date.
    virtual TClientSpouseSet RetireStatusAt(TDateTime aDate) const = 0;
    // Both persons' pay and retirement income of a calendar year; -1 when the analysis has none.
    virtual Currency IncomeForYear(int aYear) = 0;

    IRetireNeedsPerson* Client() const { return GetPerson(0); }
    IRetireNeedsPerson* Spouse() const { return GetPerson(1); }
};
