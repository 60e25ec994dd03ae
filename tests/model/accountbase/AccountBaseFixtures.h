#pragma once

// Small concrete accounts and persons for the account-base and engine tests.

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/DateTime.h"

#include "../../TestPrinters.h"

#include <functional>

inline TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }
inline Currency C(double aValue) { return Currency(aValue); }

// A person whose derived dates the test sets directly.
class TTestPerson : public TRetirePersonBase
{
public:
    TTestPerson(TRetireActMgr* aMgr, TClientSpouse aCS) : TRetirePersonBase(aMgr, aCS) { FDatesDirty = false; }

    void SetDOB(TDateTime aDate) { StoreDOB(aDate); FDatesDirty = false; }
    void SetRetireDate(TDateTime aDate) { FRetireDate = aDate; FRetireYear = DateTime::YearOf(aDate); FDatesDirty = false; }
    void SetLifeExpectDate(TDateTime aDate) { FRetireLifeExpectDate = aDate; FDatesDirty = false; }
    void SetRetireMonths(int aMonths) { FRetireMonths = aMonths; FDatesDirty = false; }
    void SetRetireCOLA(double aValue) { FRetireCOLA = aValue; FRetireEffectiveCOLA = 1 + aValue / 100; }
};

// An account with no money rules of its own.
class TTestAccount : public TRetireAccount
{
public:
    using TRetireAccount::TRetireAccount;

    static QString ClassName() { return QStringLiteral("TTestAccount"); }
    QString GetClassName() const override { return ClassName(); }

    bool IsAsNeededSource() const override { return AsNeeded; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return true; }
    bool HasRetireBalance() const override { return true; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    QString UniqueName() const override { return InternalName(); }
    TRetireAccountType RetireAccountType() const override { return Type; }
    bool Active() const override { return IsActive; }
    double TaxableFraction() const override { return Fraction; }
    bool HasRMDMoney() const override { return RMDMoney; }
    double RateForDate(bool aFlag, double aRate, TDateTime aDate) const override
    {
        return DayRate ? DayRate(aRate) : aRate;
    }
    Currency RequestFunds(TRetireActRequestContext&, double& aPercentTaxable) override
    {
        aPercentTaxable = 1;
        return Currency();
    }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return Currency();
    }
    void Changed() override
    {
        ++ChangedCount;
        TRetireAccount::Changed();
    }
    void SetCalculated(TDateTime aStart, TDateTime aDistStart)
    {
        FStartDate = aStart;
        FDistStartDateValue = aDistStart;
        FDirty = false;
    }

    bool AsNeeded = false;
    bool IsActive = true;
    bool RMDMoney = false;
    double Fraction = 1.0;
    TRetireAccountType Type = ratSavings;
    int ChangedCount = 0;
    std::function<double(double)> DayRate;
};

// A cash account that can be a source and a target of transfers, with fixed
// balances today and at retirement.
class TTxTestAccount : public TTestAccount, public ITxWithdrawalAct, public ITxDepositAct
{
public:
    TTxTestAccount(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName)
        : TTestAccount(aMgr, aPerson), FWithdrawals(this), FDeposits(this), FRequests(this, {})
    {
        SetName(aName);
    }

    static QString ClassName() { return QStringLiteral("TTxTestAccount"); }
    QString GetClassName() const override { return ClassName(); }
    QString UniqueName() const override { return Name(); }
    bool SupportsTransferWithdrawals() const override { return true; }
    bool SupportsTransferDeposits() const override { return true; }

    // ITxWithdrawalAct
    QString GetUniqueName() const override { return UniqueName(); }
    QString GetActName(bool) const override { return Name(); }
    TTxWithdrawals& GetWithdrawals() override { return FWithdrawals; }
    TClientSpouse GetOwner() const override { return Person() ? Person()->ClientSpouse() : csClient; }
    bool GetDirty() const override { return Dirty(); }
    void Calculate() override { TTestAccount::Calculate(); }
    TRetireActMgr* GetActMgr() const override { return ActMgr(); }
    Currency GetRetireBalance() override { return RetireBalance; }
    Currency GetTodayBalance() override { return TodayBalance; }
    // The balance plus this account's own net records, as the cash accounts see it during a pass.
    Currency GetTodayBalanceAfterTx() override { return TodayBalance + Net(ttToday); }
    Currency GetRetireBalanceAfterTx() override { return RetireBalance + Net(ttRetire); }
    void Changed() override { TTestAccount::Changed(); }
    TRetireAccount* GetAccount() override { return this; }

    // ITxDepositAct
    int GetActID() const override { return ActID(); }
    TRetireActTxDeposits& GetDeposits() override { return FDeposits; }
    TRetireActTxRequests& GetRequests() override { return FRequests; }

    // Adds a request for money from aSources.
    TRetireActTxRequest& Request(quint8 aMethod, TTxTiming aTiming, double aValue, const QStringList& aSources)
    {
        TRetireActTxRequest& r = FRequests.Add();
        r.SetMethod(aMethod);
        r.SetTiming(aTiming);
        if (aMethod == txwmPercent)
            r.SetPercent(aValue);
        else
            r.SetDollar(Currency(aValue));
        r.SourceNames() = aSources;
        return r;
    }

    Currency TodayBalance;
    Currency RetireBalance;

private:
    Currency Net(TTxTiming aTiming) const
    {
        return FDeposits.GetTotalForTiming(aTiming) - FWithdrawals.GetWithdrawalTotal(aTiming);
    }

    TTxWithdrawals FWithdrawals;
    TRetireActTxDeposits FDeposits;
    TRetireActTxRequests FRequests;
};
