#pragma once

// The client or the spouse inside one analysis: the dates, ages and pay rules
// the accounts read, the spouse link and the accounts the person owns. This is
// the part of the person the accounts and the account manager rely on; the
// date, pay and life-expectancy calculations fill these values.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <functional>
#include <memory>

class TRetireAccount;
class TRetireAccounts;
class TRetireActMgr;
class TLifeExpectancyValues;

class TRetirePersonBase
{
public:
    using TNotifyEvent = std::function<void(void* aSender)>;

    TRetirePersonBase(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse, TLifeExpectancyValues* aLifeValues = nullptr);
    virtual ~TRetirePersonBase();
    TRetirePersonBase(const TRetirePersonBase&) = delete;
    TRetirePersonBase& operator=(const TRetirePersonBase&) = delete;

    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    // The trimmed name, or "Client" / "Spouse" when it is empty.
    QString FirstName() const;
    void SetFirstName(const QString& aValue) { FFirstName = aValue; }
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue) { FHasSpouse = aValue; }
    TRetirePersonBase* Spouse() const { return FSpouse; }
    void SetSpouse(TRetirePersonBase* aValue) { FSpouse = aValue; }
    TRetireActMgr* ActMgr() const { return FActMgr; }
    // The manager goes before the person.
    void ClearActMgr() { FActMgr = nullptr; }
    int CurrentYear() const { return FCurrentYear; }

    TDateTime DOB() const { return FDOB; }
    int BirthYear() const { return FBirthYear; }
    int BirthMonth() const { return FBirthMonth; }
    int RMDYear() const { return FRMDYear; }
    TDateTime RetireDate() const { return FRetireDate; }
    int RetireYear() const { return DateTime::YearOf(RetireDate()); }
    TDateTime RetireLifeExpectDate() const { return FRetireLifeExpectDate; }
    int RetireMonths() const { return FRetireMonths; }
    double PreRetireCOLA() const { return FPreRetireCOLA; }
    double RetireCOLA() const { return FRetireCOLA; }
    // Age at December 31 of aYear on the 30/360 basis.
    double EOYAge(int aYear) const;

    TRetireAccounts& Accounts() const { return *FAccounts; }
    // Takes an account out of Accounts without freeing it.
    void RemoveAccount(TRetireAccount* aAccount);
    // Fired by the Changed of an account in Accounts.
    TNotifyEvent OnActChanged;
    void ActChanged(TRetireAccount* aAccount);
    void ResetRequests();

protected:
    TRetireActMgr* FActMgr;
    TClientSpouse FClientSpouse;
    TLifeExpectancyValues* FLifeValues;
    int FCurrentYear = 0;
    QString FFirstName;
    bool FHasSpouse = false;
    TRetirePersonBase* FSpouse = nullptr;
    TDateTime FDOB = 0;
    int FBirthYear = 0;
    int FBirthMonth = 0;
    int FRMDYear = 0;
    TDateTime FRetireDate = 0;
    TDateTime FRetireLifeExpectDate = 0;
    int FRetireMonths = 0;
    double FPreRetireCOLA = 0;
    double FRetireCOLA = 0;
    void StoreDOB(TDateTime aValue);

private:
    std::unique_ptr<TRetireAccounts> FAccounts;
};
