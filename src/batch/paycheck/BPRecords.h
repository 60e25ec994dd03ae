#pragma once

// The tables of a participant's Contribution Analysis report: accumulation,
// cost-to-wait and payout tables, and the cells of the paycheck comparison.
// Money here is a dollar amount beside its shown text; the report only reads.

#include "batch/gap/BatchGapPaychecks.h"

#include <QString>
#include <memory>
#include <vector>

struct TBPFootnote;

// An owning list whose items keep their addresses.
template <typename T>
class TBPOwnedList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    T& Item(int aIdx) const { return *FItems.at(static_cast<size_t>(aIdx)); }
    T& Last() const { return *FItems.back(); }
    void Clear() { FItems.clear(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    T* Append(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return FItems.back().get();
    }
    std::vector<std::unique_ptr<T>> FItems;
};

// One cell: -1 for header cells and for a new cell.
struct TBPRecordValue
{
    QString DisplayValue;
    double Value = -1;
    const TBPFootnote* FootNote = nullptr;
};

class TBPRecordValues : public TBPOwnedList<TBPRecordValue>
{
public:
    TBPRecordValue* Add() { return Append(std::make_unique<TBPRecordValue>()); }
    TBPRecordValue* Add(const QString& aTitle, double aValue);
};

class TBPRecord
{
public:
    virtual ~TBPRecord() = default;
    void SetValues(const QString& aTitle, bool aIsHeader, double aRecordValue);

    TBPRecordValues Values;
    QString Title;
    int Tag = 0;
    double RecordValue = 0;
    bool IsHeader = false;
};

class TBPRecords : public TBPOwnedList<TBPRecord>
{
public:
    TBPRecord* Add() { return Append(std::make_unique<TBPRecord>()); }
};

class TBPAccumRecord : public TBPRecord
{
public:
    QString SubTitle() const;

    bool ShowTitle = true;
    TBPActType ActType = bpatNA;
};

class TBPAccumRecords : public TBPOwnedList<TBPAccumRecord>
{
public:
    TBPAccumRecord* Add() { return Append(std::make_unique<TBPAccumRecord>()); }
    TBPAccumRecord* Add(std::unique_ptr<TBPAccumRecord> aItem) { return Append(std::move(aItem)); }
    // The first row of that type whose key lies within 0.02.
    TBPAccumRecord* Find(TBPActType aActType, double aValue) const;
};

enum TBPPayoutMethod : int { bppmDepleteNoInflation, bppmRetainNoInflation, bppmDepleteInflation, bppmRetainInflation };
inline constexpr int BPPayoutMethodCount = 4;

class TBPPayoutRate
{
public:
    TBPPayoutRate(const QString& aRateDescrip, double aRate);
    QString Description() const;

    double Rate1 = 0;
    QString RateDescrip;
    QString SubTitle;
    TBPRecords Records;
};

class TBPPayoutRates : public TBPOwnedList<TBPPayoutRate>
{
public:
    TBPPayoutRate* Add(const QString& aRateDescrip, double aRate)
    {
        return Append(std::make_unique<TBPPayoutRate>(aRateDescrip, aRate));
    }
    TBPPayoutRate* FindRate(double aRate) const;
};

class TBPPayoutMethodGroup
{
public:
    // aCOLA in percent, shown in the inflation methods' description.
    TBPPayoutMethodGroup(TBPPayoutMethod aPayoutMethod, double aCOLA);

    TBPPayoutMethod PayoutMethod;
    TBPPayoutRates Rates;
    QString Title;
    QString Description;
};

class TBPPayoutMethodGroups : public TBPOwnedList<TBPPayoutMethodGroup>
{
public:
    TBPPayoutMethodGroup* Add(TBPPayoutMethod aPayoutMethod, double aCOLA)
    {
        return Append(std::make_unique<TBPPayoutMethodGroup>(aPayoutMethod, aCOLA));
    }
    TBPPayoutMethodGroup* FindGroup(TBPPayoutMethod aPayoutMethod) const;
};

class TBPAccumGroups;

class TBPAccumGroup
{
public:
    TBPAccumGroup();
    virtual ~TBPAccumGroup();
    virtual bool IsRetireYear() const { return false; }

    QString Title;
    QString SubTitle;
    QString Description;
    TBPAccumRecords Records;
    TBPPayoutMethodGroups PayoutMethods;
    // The projection year, 0 for the single abridged table, or the rate of a cost-to-wait table.
    double Years = 0;
};

class TBPAccumGroups : public TBPOwnedList<TBPAccumGroup>
{
public:
    TBPAccumGroup* Add(std::unique_ptr<TBPAccumGroup> aItem);
    TBPAccumGroup* Add(bool aIsRetirement, double aYears);
    TBPAccumGroup* Add(double aYears) { return Add(false, aYears); }
    TBPAccumGroup* FindGroup(double aYears) const;
    TBPAccumGroup* FindGroup(bool aIsRetirement, double aYears) const;
    int IndexOfRetirement() const;
    int IndexOf(const TBPAccumGroup* aItem) const;
    // The last retirement group added; null until one is.
    class TBPRetireAccumGroup* Retirement() const { return FRetirement; }
    void Clear()
    {
        FRetirement = nullptr;
        TBPOwnedList::Clear();
    }

private:
    class TBPRetireAccumGroup* FRetirement = nullptr;
};

class TBPRetireAccumGroup : public TBPAccumGroup
{
public:
    bool IsRetireYear() const override { return true; }
    // One cost-to-wait table per accumulation rate.
    TBPAccumGroups CostToWait;
};

// One cell of the paycheck comparison table.
struct TBPPaycheckFieldValue
{
    QString Text;
    int FontColor = 0;
    const TBPFootnote* Footnote = nullptr;
};

class TBPPaycheckFieldValues : public TBPOwnedList<TBPPaycheckFieldValue>
{
public:
    TBPPaycheckFieldValue* Add() { return Append(std::make_unique<TBPPaycheckFieldValue>()); }
};

enum TPaycheckRecordType : int { prtColumnHeader, prtSectionHeader, prtOddSection, prtEvenSection };

// One line of the paycheck comparison table.
struct TBPPaycheckRecord
{
    TPaycheckRecordType RecordType = prtOddSection;
    QString LeftText;
    QString IndentText;
    QString StdText;
    QString RightText;
    bool Bold = false;
    const TBPFootnote* Footnote = nullptr;
    TBPPaycheckFieldValues Values;
};

class TBPPaycheckRecords : public TBPOwnedList<TBPPaycheckRecord>
{
public:
    TBPPaycheckRecord* Add() { return Append(std::make_unique<TBPPaycheckRecord>()); }
};
