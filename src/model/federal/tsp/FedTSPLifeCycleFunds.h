#pragma once

// The TSP lifecycle funds: target-date funds whose mix of the G, F, C, S and I
// funds moves quarter by quarter towards safety until the target quarter, after
// which the fund has expired (it keeps its last mix, is nobody's default, and
// its balances move to L Income). Two pseudo-funds stand for the user's own
// mixes. All funds live in one process-wide list filled once at start-up.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <memory>
#include <vector>

ZARQ_DECLARE_EXCEPTION(ETSPFundTableError, Exception)

class TBaseTSPLifeCycleFund;

// One row of a built-in table: the percentages of one quarter.
struct TFedTSPValues
{
    int Year = 0;
    int Quarter = 0;
    double G = 0, F = 0, C = 0, S = 0, I = 0;
};

// One quarter of a fund's table; the shares are fractions.
class TTSPAllocQuarter
{
public:
    explicit TTSPAllocQuarter(const TFedTSPValues& aValues);
    // The sum of the absolute differences of the five shares.
    double Diff(const TTSPAllocQuarter& aOther) const;
    // 0 for a value outside G to I.
    double GetAllocByFundType(int aFundType) const;
    double Total() const { return G + F + C + S + I; }

    TDateTime Date = 0;
    quint16 Year = 0;
    quint16 Quarter = 0;
    double G = 0, F = 0, C = 0, S = 0, I = 0;
};

class TTSPAllocQuarters
{
public:
    explicit TTSPAllocQuarters(TBaseTSPLifeCycleFund* aFund) : FFund(aFund) {}
    void Add(const TFedTSPValues& aValues);
    // Null without rows; the first row up to its date, else the last row dated on or before aDate.
    const TTSPAllocQuarter* ByDate(TDateTime aDate) const;
    // The row nearest to aRow by Diff (the first on ties); -1 without rows.
    int FindClosesMatchIdx(const TTSPAllocQuarter& aRow) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTSPAllocQuarter& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TBaseTSPLifeCycleFund* Fund() const { return FFund; }

private:
    TBaseTSPLifeCycleFund* FFund;
    std::vector<std::unique_ptr<TTSPAllocQuarter>> FItems;
};

class TBaseTSPLifeCycleFund
{
public:
    TBaseTSPLifeCycleFund() : FAllocs(this) {}
    virtual ~TBaseTSPLifeCycleFund() = default;
    TBaseTSPLifeCycleFund(const TBaseTSPLifeCycleFund&) = delete;
    TBaseTSPLifeCycleFund& operator=(const TBaseTSPLifeCycleFund&) = delete;

    // True when the table's last quarter began before today.
    virtual bool GetHasExpired() const;
    virtual int ID() const = 0;
    virtual bool IsMixed() const { return false; }
    virtual bool IsCustom() const { return false; }
    virtual QString Name() const = 0;
    virtual bool IsDefault(int aBirthYear) const { return false; }
    virtual bool IsActive() const { return !(FAllocs.Count() > 0 && GetHasExpired()); }
    // True when the two dates fall into different rows of the table.
    virtual bool AllocationChangeOccurs(TDateTime aDate2, TDateTime aDate1) const;

    bool HasExpired() const { return GetHasExpired(); }
    int EndYear() const { return FAllocs.Count() > 0 ? FAllocs.Items(FAllocs.Count() - 1).Year : 0; }
    // -1 without rows; 0 before the first row; the last index from the last row on.
    int IndexForDate(TDateTime aDate) const;
    // Null for a fund without a table.
    const TTSPAllocQuarter* GetTSPValuesForDate(TDateTime aDate) const;
    // The share of one fund type at a date; -1 for a value outside G to I.
    double GetGFCSIValueForDate(int aFundType, TDateTime aDate) const;
    TTSPAllocQuarters& Allocs() { return FAllocs; }
    const TTSPAllocQuarters& Allocs() const { return FAllocs; }

private:
    TTSPAllocQuarters FAllocs;
};

// "Custom GFCSI": the user's own mix of the single funds.
class TTSPCustom : public TBaseTSPLifeCycleFund
{
public:
    static constexpr int FundID = 1;
    int ID() const override { return FundID; }
    bool IsCustom() const override { return true; }
    QString Name() const override { return QStringLiteral("Custom GFCSI"); }
};

// "Mixed": the user's own mix of lifecycle funds and single funds.
class TTSPMixed : public TTSPCustom
{
public:
    static constexpr int FundID = 2;
    int ID() const override { return FundID; }
    bool IsMixed() const override { return true; }
    QString Name() const override { return QStringLiteral("Mixed"); }
};

// A target-date fund "L <year>", the default of a band of birth years while it is active.
class TTSPLifeCycleFund : public TBaseTSPLifeCycleFund
{
public:
    TTSPLifeCycleFund(int aTargetYear, int aFirstBirthYear, int aLastBirthYear);
    int ID() const override { return FTargetYear; }
    QString Name() const override { return QStringLiteral("L %1").arg(FTargetYear); }
    bool IsDefault(int aBirthYear) const override;

private:
    int FTargetYear;
    int FFirstBirthYear;
    int FLastBirthYear;
};

// "L Income": never expires; the default when no target-date fund is.
class TTSPIncome : public TBaseTSPLifeCycleFund
{
public:
    static constexpr int FundID = 3;
    int ID() const override { return FundID; }
    QString Name() const override { return QStringLiteral("L Income"); }
    bool GetHasExpired() const override { return false; }
};

class TBaseTSPLifeCycleFunds
{
public:
    void Add(std::unique_ptr<TBaseTSPLifeCycleFund> aFund);
    void SortByID();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TBaseTSPLifeCycleFund& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TBaseTSPLifeCycleFund* ByID(int aID) const;
    bool IDExists(int aID) const { return ByID(aID) != nullptr; }
    // The first fund that takes the birth year as its default, else L Income; null when neither is listed.
    TBaseTSPLifeCycleFund* GetDefault(int aBirthYear) const;
    // The target-date fund with the latest end year.
    TBaseTSPLifeCycleFund* LastLCF() const;

private:
    std::vector<std::unique_ptr<TBaseTSPLifeCycleFund>> FItems;
};

// The process-wide list; the first call fills it from the built-in tables.
TBaseTSPLifeCycleFunds& TSPLifeCycleFunds();
// Fills aFunds from the table text (format of data/federal/tsp/lifecycle_funds.csv).
// Raises ETSPFundTableError, leaving aFunds untouched, when the text is malformed.
void RegLifeCycleFunds(TBaseTSPLifeCycleFunds& aFunds, const QString& aTableText);
