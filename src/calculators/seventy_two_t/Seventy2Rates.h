#pragma once

// The monthly published rates that bound the 72(t) interest rate, the rate
// allowed for a series starting this month, and the 72(t) settings that keep
// the list with the report option and the address of the published rates.

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class T72Rate
{
public:
    T72Rate(double aValue, TDateTime aDate) : FValue(aValue), FDate(aDate) {}
    // Percent.
    double Value() const { return FValue; }
    TDateTime Date() const { return FDate; }

private:
    double FValue;
    TDateTime FDate;
};

class T72Rates
{
public:
    // Notice 2022-6: a rate up to 5 percent is always reasonable.
    static constexpr double FloorRate = 5.0;

    T72Rate& Add(double aValue, TDateTime aDate);
    int Count() const { return static_cast<int>(FItems.size()); }
    const T72Rate& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    // First rate of aDate's year and month; -1 when none.
    int IndexOfDate(TDateTime aDate) const;
    // First rate dated within one day of aDate; -1 when none.
    double RateForDate(TDateTime aDate) const;
    // The highest rate allowed for a series starting in aDate's month: the
    // greater of 5 % and the published rate of either of the two months
    // before. -1 (and aRateDate -1) when neither month is in the list.
    double AllowedRateFor(TDateTime aDate, TDateTime& aRateDate) const;
    // The same for a series starting today.
    double GetCurrentRate(TDateTime& aRateDate) const;
    void Sort();

    // Takes a downloaded list in place of this one: keeps entries with a rate
    // above 0 and below 25 %, one per month, none after this month; the others
    // are skipped and described in the answer. An empty acceptable list
    // changes nothing and says so.
    QStringList AcceptDownloaded(const std::vector<T72Rate>& aRates);

    // The published months the program ships ("month,rate,..." lines).
    static std::vector<T72Rate> ShippedRates();
    static std::vector<T72Rate> ParseRatesCsv(const QByteArray& aText);

private:
    std::vector<std::unique_ptr<T72Rate>> FItems;
};

class T72tSetup : public TBaseConfig
{
public:
    explicit T72tSetup(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("T72tSetup"); }
    static QString DefaultLink();

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    QString Link;
    T72Rates Rates;
    int HistoryChartYears = 5;
    bool HistoryChartShowAllYears = false;
    bool ShowCalcExplainInReport = false;
};

// Registers the settings object as "72t".
void Register72tSetup();
