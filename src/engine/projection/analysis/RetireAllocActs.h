#pragma once

// The income-allocation (bucket) accounts of an analysis as the analysis and
// the projection use them: an owning list, the settled flag the allocation
// windows clear while they recalculate, the funding entries of the buckets,
// and the two steps of a run in which the buckets size and complete their
// allocation from a tax-neutral pass.

#include "engine/RetireBaseAccounts.h"

class TRetireValuesMonthlyMonies;

class TRetireAllocActs : public TBaseRetireAccounts<TRetireAccount>
{
public:
    TRetireAllocActs(TRetireActMgr* aActMgr, TRetireValuesMonthlyMonies* aMonthlyValues);
    ~TRetireAllocActs() override;

    static QString ClassName() { return QStringLiteral("TRetireAllocActs"); }

    // True when created; a projection with transfers runs its plain tax-neutral
    // pass only while the allocation is settled.
    bool Settled() const { return FSettled; }
    void SetSettled(bool aValue) { FSettled = aValue; }
    TRetireValuesMonthlyMonies* MonthlyValues() const { return FMonthlyValues; }

    // Copies the settled flag; the buckets are copied by their own list.
    virtual void Assign(const TRetireAllocActs& aSource);
    // True when aAct funds a bucket.
    bool IsWithdrawalSource(const TRetireAccount* aAct) const;
    // Drops every funding entry of aAct, the last first.
    void RemoveWithdrawalAct(const TRetireAccount* aAct);

    // A run's two bucket steps around the transfers; nothing without buckets.
    virtual void DeriveCapitalNeeds() {}
    virtual void CompleteAllocation() {}

private:
    TRetireValuesMonthlyMonies* FMonthlyValues;
    bool FSettled = true;
};
