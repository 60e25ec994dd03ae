#pragma once

// Money moved between accounts "today" and "at retirement": the requests a
// savings account makes, the withdrawals carried out on source accounts, the
// deposits recorded on targets, the funding accounts of the bucket strategy,
// and the interfaces through which accounts take part.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TRetireAccount;
class TRetireActMgr;
class TRetireActTxDeposits;
class TRetireActTxRequests;
class TTxWithdrawals;
class TAllocWithdrawalActs;

using TTxTimings = TEnumSet<TTxTiming>;

// Withdrawal methods shared by requests and withdrawals.
enum TTxWithdrawalMethod : quint8 {
    txwmNone = 0,
    txwmFullBalance = 1,
    txwmPercent = 2,
    txwmDollar = 3,
    txwmLeaveBalance = 4
};

// The source side of a transfer.
class ITxWithdrawalAct
{
public:
    virtual ~ITxWithdrawalAct() = default;
    virtual QString GetUniqueName() const = 0;
    virtual QString GetActName(bool aParam) const = 0;
    virtual TTxWithdrawals& GetWithdrawals() = 0;
    virtual TClientSpouse GetOwner() const = 0;
    virtual bool GetDirty() const = 0;
    virtual void Calculate() = 0;
    virtual TRetireActMgr* GetActMgr() const = 0;
    virtual Currency GetRetireBalance() = 0;
    virtual Currency GetTodayBalance() = 0;
    virtual Currency GetTodayBalanceAfterTx() = 0;
    virtual Currency GetRetireBalanceAfterTx() = 0;
    virtual void Changed() = 0;
    virtual TRetireAccount* GetAccount() = 0;
};

// The target side of a transfer.
class IBaseTxDepositAct
{
public:
    virtual ~IBaseTxDepositAct() = default;
    virtual TRetireAccount* GetAccount() = 0;
    virtual int GetActID() const = 0;
    virtual TRetireActTxDeposits& GetDeposits() = 0;
};

// A savings account that asks for transfers.
class ITxDepositAct : public virtual IBaseTxDepositAct
{
public:
    virtual QString GetActName(bool aParam) const = 0;
    virtual TRetireActTxRequests& GetRequests() = 0;
};

// A bucket of the income allocation strategy.
class ITxIncomeAllocDepositAct : public virtual IBaseTxDepositAct
{
public:
    virtual bool GetAccumulates() const = 0;
    virtual TRetireAllocActFundingOccurs GetFundingOccurs() const = 0;
    virtual TDateTime GetDistStartDate() = 0;
    virtual TAllocWithdrawalActs& GetFundingActs() = 0;
    virtual Currency GetFundsNeeded() = 0;
    virtual void MarkFunded() = 0;
};

using TTxNotifyEvent = std::function<void(void* aSender)>;

class TRetireActTxRequest
{
public:
    explicit TRetireActTxRequest(TTxNotifyEvent aOnChange = {}) : FOnChange(std::move(aOnChange)) {}
    TRetireActTxRequest(const TRetireActTxRequest&) = delete;
    TRetireActTxRequest& operator=(const TRetireActTxRequest&) = delete;

    quint8 Method() const { return FMethod; }
    void SetMethod(quint8 aValue);
    Currency Dollar() const { return FDollar; }
    void SetDollar(Currency aValue);
    double Percent() const { return FPercent; }
    void SetPercent(double aValue);
    TTxTiming Timing() const { return FTiming; }
    void SetTiming(TTxTiming aValue);
    TClientSpouse Owner() const { return FOwner; }
    void SetOwner(TClientSpouse aValue);
    QStringList& SourceNames() { return FSourceNames; }
    const QStringList& SourceNames() const { return FSourceNames; }

    // Editors call it after changing SourceNames.
    void Changed();
    bool HasMethod() const { return FMethod != txwmNone; }
    // The percent (method 2) or the dollars (methods 3 and 4); else 0.
    double GetValue() const;
    // Copies everything but the source names.
    void Assign(const TRetireActTxRequest& aItem);
    static bool SourceNameIsOfClass(const QString& aSourceName, const QString& aClassName);
    void SetOnChange(TTxNotifyEvent aEvent) { FOnChange = std::move(aEvent); }

private:
    TTxNotifyEvent FOnChange;
    quint8 FMethod = txwmNone;
    QStringList FSourceNames;
    Currency FDollar;
    double FPercent = 0;
    TTxTiming FTiming = ttRetire;
    TClientSpouse FOwner = csClient;
};

class TRetireActTxRequests
{
public:
    TRetireActTxRequests(ITxDepositAct* aTarget, TTxNotifyEvent aOnChange);
    TRetireActTxRequests(const TRetireActTxRequests&) = delete;
    TRetireActTxRequests& operator=(const TRetireActTxRequests&) = delete;

    TRetireActTxRequest& Add();
    void Assign(const TRetireActTxRequests& aList);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireActTxRequest& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    ITxDepositAct* Target() const { return FTarget; }

private:
    ITxDepositAct* FTarget;
    TTxNotifyEvent FOnChange;
    std::vector<std::unique_ptr<TRetireActTxRequest>> FItems;
};

class TTxWithdrawal
{
public:
    TTxWithdrawal(quint8 aMethod, IBaseTxDepositAct* aTarget, double aValue, TTxTiming aTiming)
        : Timing(aTiming), Method(aMethod), Value(aValue), Target(aTarget)
    {
    }
    QString GetMethodText() const;
    // The share of aBalance the withdrawal takes, 0 to 1.
    double GetFraction(Currency aBalance) const;

    TTxTiming Timing;
    quint8 Method;
    double Value;
    Currency Amount;
    IBaseTxDepositAct* Target;
};

class TTxWithdrawals
{
public:
    explicit TTxWithdrawals(ITxWithdrawalAct* aSource) : FSource(aSource) {}
    TTxWithdrawals(const TTxWithdrawals&) = delete;
    TTxWithdrawals& operator=(const TTxWithdrawals&) = delete;

    TTxWithdrawal& AddWithdrawal(quint8 aMethod, TTxTiming aTiming, IBaseTxDepositAct* aTarget, double aValue);
    void DeleteAt(int aIndex);
    void RemoveTarget(const IBaseTxDepositAct* aTarget);
    // The empty set removes every record silently.
    void ClearTimings(TTxTimings aTimings);
    // Copies method, timing and value, without targets.
    void Assign(const TTxWithdrawals& aList);
    bool HasActiveTiming(TTxTiming aTiming) const;
    bool HasActiveWithdrawals() const { return HasActiveTiming(ttRetire); }
    bool HasActiveTodayWithdrawals() const { return HasActiveTiming(ttToday); }
    bool HasWithdrawnAmounts() const;
    Currency GetWithdrawalTotal(TTxTiming aTiming) const;
    double GetWithdrawnFraction(TTxTiming aTiming, Currency aBalance) const;
    // At retirement before today; then none, percent, dollar, leave-a-balance, full balance;
    // percents and dollars ascending, leave-a-balance descending; then by target ID.
    void Sort();
    // Sorts, then carries out every record of aTiming that is not circular.
    void ProcessAll(TTxTiming aTiming);
    Currency ProcessWithdrawal(TTxWithdrawal& aRecord);
    // Whether following transfers from the record's target comes back to that target.
    bool IsCircular(const TTxWithdrawal& aRecord) const;
    QString GetDescription() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TTxWithdrawal& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    ITxWithdrawalAct* Source() const { return FSource; }

    // Accounts the circularity walk visits at most before it gives up.
    static constexpr int MaxCircularWalkRounds = 10000;

private:
    ITxWithdrawalAct* FSource;
    std::vector<std::unique_ptr<TTxWithdrawal>> FItems;
};

class TRetireActTxDeposit
{
public:
    QString SourceName;
    TTxTiming Timing = ttRetire;
    Currency Amount;
    TClientSpouse Owner = csClient;
};

class TRetireActTxDeposits
{
public:
    explicit TRetireActTxDeposits(TRetireAccount* aAccount) : FAccount(aAccount) {}
    TRetireActTxDeposits(const TRetireActTxDeposits&) = delete;
    TRetireActTxDeposits& operator=(const TRetireActTxDeposits&) = delete;

    // Adds to a record of the same source (any case), timing and owner, else appends.
    void AddDeposit(const QString& aSourceName, TTxTiming aTiming, TClientSpouse aOwner, Currency aAmount);
    // The empty set removes all.
    void ClearTimings(TTxTimings aTimings);
    Currency GetTotal() const;
    Currency GetTotalForTiming(TTxTiming aTiming) const;
    Currency GetTotalForTimingAndOwner(TTxTiming aTiming, TClientSpouse aOwner) const;
    bool HasDeposits() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireActTxDeposit& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TRetireAccount* Account() const { return FAccount; }

private:
    TRetireAccount* FAccount;
    std::vector<std::unique_ptr<TRetireActTxDeposit>> FItems;
};

class TAllocWithdrawalAct
{
public:
    TAllocWithdrawalAct(ITxWithdrawalAct* aAccount, quint8 aAvailable);
    // 0 only today, 1 only at retirement, 2 both.
    bool AppliesTo(TTxTiming aTiming) const;

    ITxWithdrawalAct* Account;
    // The account behind Account, taken while it is whole: an account being
    // destroyed is removed from the lists by this pointer, since its own
    // overrides can no longer be called then.
    const TRetireAccount* RetireAct;
    quint8 Available;
};

class TAllocWithdrawalActs
{
public:
    explicit TAllocWithdrawalActs(TRetireActMgr* aMgr) : FMgr(aMgr) {}
    TAllocWithdrawalActs(const TAllocWithdrawalActs&) = delete;
    TAllocWithdrawalActs& operator=(const TAllocWithdrawalActs&) = delete;

    TAllocWithdrawalAct& Add(ITxWithdrawalAct* aAccount, quint8 aAvailable);
    bool ContainsAct(const TRetireAccount* aAct) const;
    // Drops every entry of aAct, the last first.
    void RemoveAct(const TRetireAccount* aAct);
    // Drops the entries whose account is no longer an active withdrawal account.
    void Prune();
    QString GetNames() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TAllocWithdrawalAct& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TRetireActMgr* Mgr() const { return FMgr; }

private:
    TRetireActMgr* FMgr;
    std::vector<std::unique_ptr<TAllocWithdrawalAct>> FItems;
};
