#pragma once

// The funding side of a bucket strategy, free of any window: which accounts
// pay into the buckets, in which order and from when. The choices live in
// three sections of the client's strategy text and are mirrored into the
// strategy's funding list, which the transfers read.

#include <QString>
#include <functional>
#include <vector>

class ITxWithdrawalAct;
class TMemIniFile;
class TRetireCalcs;

struct TAllocFundingRow
{
    ITxWithdrawalAct* Act = nullptr;
    QString Name;
    // "ClassName_id": the key the stored sections use.
    QString Key;
    int Order = 0;
    // 0 today, 1 the owner's retirement, 2 either.
    int Available = 0;
};
using TAllocFundingRows = std::vector<TAllocFundingRow>;

class TAllocFundingLists
{
public:
    explicit TAllocFundingLists(TRetireCalcs& aCalcs);

    static inline const QString SecActsForAllocs = QStringLiteral("ActsForAllocs");
    static inline const QString SecActAllocOrder = QStringLiteral("ActAllocOrder");
    static inline const QString SecActAvailability = QStringLiteral("ActAvailability");

    // Rows in list order.
    const TAllocFundingRows& Funding() const { return FFunding; }
    const TAllocFundingRows& NotUsed() const { return FNotUsed; }

    // 1 today, 2 at retirement, 3 chosen per account.
    int FundingOccurs() const { return FFundingOccurs; }
    void SetFundingOccurs(int aValue);
    void SetAvailable(int aRow, int aValue);

    // Rebuilds both lists from the accounts that can fund buckets; a new
    // account funds when the stored choice (or, without one, its default) says so.
    void UpdateActList(const TMemIniFile* aIni);
    // The setup's funding time, the lists, the stored order and availability.
    void LoadData(const TMemIniFile& aIni);
    void SaveData(TMemIniFile& aIni) const;
    // Mirrors the funding list into the strategy's funding list.
    void ApplyFunding();

    // Moves rows between (or within) the lists; aTarget -1 or past the end appends.
    bool Move(bool aFromFunding, std::vector<int> aRows, bool aToFunding, int aTarget);
    // Whether a drag from one list may drop on the other at aOverRow (-1: no row).
    static bool CanDrop(bool aFromFunding, bool aToFunding, int aFocusedRow, int aOverRow);
    // What the engine is handed for a row's cell under each funding time.
    static int EffectiveAvailability(int aFundingOccurs, int aRowValue);
    // The text of availability 1 depends on a spouse retiring on another date.
    QString AvailabilityText(int aValue) const;
    bool RetireDatesDiffer() const;

private:
    std::vector<ITxWithdrawalAct*> Candidates() const;
    void Renumber();

    TRetireCalcs& FCalcs;
    TAllocFundingRows FFunding;
    TAllocFundingRows FNotUsed;
    int FFundingOccurs = 1;
};

// The first of aName, aName_1, aName_2 ... that no account of the analysis
// bears; "Shortfall" (the chart's series) is never free.
QString UniqueAllocActName(const TRetireCalcs& aCalcs, const QString& aName, const void* aSelf = nullptr);
// Annual fee items as typed, rewritten as numbers ("3, 2.5, x" -> "3,2.5,0").
QString NormalizeFeeCommaText(const QString& aText);
// The warning when buckets run past life expectancy; empty for none.
QString LifeExpectancyWarning(int aCount);

// The bucket window's recalculation: the projection without the buckets
// (transfers off; aWithoutBuckets reads it), then the allocation run with them.
// Transfers and the settled mark come back also when the engine throws.
void RecalcBucketStrategy(TRetireCalcs& aCalcs, const std::function<void()>& aWithoutBuckets = {});
