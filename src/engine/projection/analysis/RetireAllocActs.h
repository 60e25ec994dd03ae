#pragma once

// The income-allocation (bucket) accounts of an analysis: an owning list, the
// strategy's setup, its funding accounts and month calendar, the settled flag
// the allocation windows clear while they recalculate, and the two steps of a
// run in which the buckets size and complete their allocation from a
// tax-neutral pass. The buckets themselves live in projection/buckets.

#include "model/accountbase/RetireActTransfers.h"
#include "model/accountbase/RetireBaseAccounts.h"

#include <memory>

class TAllocMonths;
class TIncomeAllocSetup;
class TMemIniFile;
class TRetireAllocAct;
class TRetireValuesMonthlyMonies;

class TRetireAllocActs : public TBaseRetireAccounts<TRetireAccount>
{
public:
    TRetireAllocActs(TRetireActMgr* aActMgr, TRetireValuesMonthlyMonies* aMonthlyValues);
    ~TRetireAllocActs() override;

    static QString ClassName() { return QStringLiteral("TRetireAllocActs"); }
    // The kind name of the buckets.
    static QString KindName() { return QStringLiteral("Bucket"); }

    // True when created; a projection with transfers runs its plain tax-neutral
    // pass only while the allocation is settled.
    bool Settled() const { return FAllocsSettled; }
    void SetSettled(bool aValue) { FAllocsSettled = aValue; }
    // The projection's monthly values (not owned).
    TRetireValuesMonthlyMonies* Monies() const { return FMonies; }

    // Copies the setup and the buckets (same ids) and the settled flag.
    virtual void Assign(const TRetireAllocActs& aSource);
    // True when aAct funds a bucket.
    bool IsWithdrawalSource(const TRetireAccount* aAct) const;
    // Drops every funding entry of aAct, the last first.
    void RemoveWithdrawalAct(const TRetireAccount* aAct);

    // A run's two bucket steps around the transfers; nothing without buckets.
    virtual void DeriveCapitalNeeds() { CalcAllocations(); }
    virtual void CompleteAllocation() { CalcAccumValues(); }

    TIncomeAllocSetup& Setup() const { return *FSetup; }
    TAllocWithdrawalActs& FundingActs() const { return *FFundingActs; }
    TRetireAllocAct* Bucket(int aIndex) const;

    TRetireAllocAct& AddBucket(int aID, const QString& aName);
    // The next free "Bucket #n" and the next id.
    TRetireAllocAct& AddNew();
    // Clears every transfer record of the analysis, then removes the bucket.
    void DeleteBucket(int aIndex);
    bool UseCustomNames() const;
    int GetStartYearIdx(const TRetireAllocAct* aBucket) const;
    int CountBucketsEndingAfter(int aYears) const;
    bool UsesFixedIncomeAct() const;
    // The distribution dates of every bucket after aBucket (after the first when null).
    void RecalcDates(const TRetireAllocAct* aBucket = nullptr);
    void CalcAllocations();
    void CalcAccumValues();
    // Rebuilt when the projection's months or retirement dates moved; empty
    // without monthly values.
    TAllocMonths& GetAllocMonths();

    // Totals for the pages.
    Currency GetTotalFundsNeeded();
    Currency GetTotalFunded();
    Currency GetFundsNeededToday();
    Currency GetFundsNeededAtRetire(TClientSpouse aWho);
    Currency GetClientRetireDeposits() const;
    Currency GetSpouseRetireDeposits() const;
    Currency GetRetireDeposits() const;
    Currency GetTodayDeposits() const;
    // Over the funding accounts; aOwner -1 for all of them.
    Currency GetFundingTodayBalanceAfterTx(int aOwner = -1) const;
    Currency GetFundingRetireBalance(int aOwner = -1) const;
    Currency GetFundingRetireBalanceAfterTx(int aOwner = -1) const;
    Currency GetFundingTodayBalance(int aOwner = -1) const;

    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF);

private:
    void RebuildAllocMonths();

    TRetireValuesMonthlyMonies* FMonies;
    bool FAllocsSettled = true;
    bool FSaving = false;
    std::unique_ptr<TIncomeAllocSetup> FSetup;
    std::unique_ptr<TAllocMonths> FMonths;
    std::unique_ptr<TAllocWithdrawalActs> FFundingActs;
};
