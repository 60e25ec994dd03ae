#pragma once

// TSP market data kept with the settings: the monthly returns of the G, F, C,
// S and I funds with their yearly figures and n-year averages
// ("TSPHistoricalData"), and the interest rate of the TSP annuity with where
// it came from ("TSPAnnuity").

#include "foundation/model/PensionTypes.h"
#include "foundation/settings/BaseConfig.h"

#include <functional>
#include <memory>
#include <vector>

// One set of returns (a month or a year), in percent.
class TTSPValues
{
public:
    double GetRate(int aFundType) const;
    bool HasRate(int aFundType) const;

    double SRate = 0;
    bool HasSRate = false;
    double IRate = 0;
    bool HasIRate = false;
    double CRate = 0, FRate = 0, GRate = 0;
    int Date = 0;
    int Year = 0;
};

class TTSPValuesList
{
public:
    TTSPValues& Add();
    TTSPValues& Add(TDateTime aDate, bool aHasS, bool aHasI, double aI, double aS, double aC, double aF, double aG);
    void Sort();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTSPValues& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TTSPValues> FItems;
};

// What the TSP history service answers for one month.
struct TSPHistoricalInfo
{
    int TSPRATE_ID = 0;
    TDateTime RateDate = 0;
    double GRate = 0, FRate = 0, CRate = 0, SRate = 0, IRate = 0;
    bool HasSRate = false;
    bool HasIRate = false;
};

// The online source of the monthly history. No network client is built yet.
class ITSPHistorySource
{
public:
    virtual ~ITSPHistorySource() = default;
    // aStartDate -1: all months. False with an error text when the call failed.
    virtual bool GetTSPRateList(TDateTime aStartDate, std::vector<::TSPHistoricalInfo>& aRates, QString& aError) = 0;
};

// What the annuity rate service answers: the rate (percent) and its date.
struct TTSPAnnuityInterestRate
{
    qint64 RateID = 0;
    TDateTime RateDate = 0;
    double ROR = 0;
};

// The online source of the current TSP annuity interest rate ("GetCurrentRate").
class ITSPAnnuityRateSource
{
public:
    virtual ~ITSPAnnuityRateSource() = default;
    // False with the service's error text when it refused; a failed call raises.
    virtual bool GetCurrentRate(TTSPAnnuityInterestRate& aRate, QString& aWarningMsg, QString& aErrorMsg) = 0;
};

class TTSPHistoricalData : public TBaseConfig
{
public:
    explicit TTSPHistoricalData(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TTSPHistoricalData"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // The compounded yearly return of the last aYears years (all months when 0), in percent.
    double GetHistoricalAverage(int aFundType, int aYears) const;
    // Checks the months (dates, ranges, no repeats) and, only when they pass,
    // replaces the history with them. False with the reason otherwise; the
    // stored history is then left as it was.
    bool ReplaceMonthlyData(const std::vector<::TSPHistoricalInfo>& aRates, QString& aError);
    // Reads the months from a text file of lines "yyyy-mm-dd,G,F,C,S,I" (returns in
    // percent; S and I may be empty; a first line starting with "date" is a header)
    // and replaces the history with them when the whole file passes the checks.
    // False with the reason otherwise; the stored history is then left as it was.
    bool ImportFromFile(const QString& aFileName, QString& aError);
    // Fetches all months from the source and replaces the history on success;
    // a failure goes to aOnError and changes nothing.
    bool UpdateHistoricalData(ITSPHistorySource& aSource, const std::function<void(const QString&)>& aOnError);

    bool HasTSPData() const { return FHasTSPData; }
    bool DataChanged() const { return FDataChanged; }
    const TTSPValuesList& MonthlyData() const { return FMonthlyData; }
    const TTSPValuesList& AnnualData() const { return FAnnualData; }

private:
    void UpdateAnnualData();

    bool FHasTSPData = false;
    TTSPValuesList FMonthlyData;
    bool FDataChanged = false;
    TTSPValuesList FAnnualData;
};

ZARQ_ENUM(TTSPAnnuityRateType,
    tartAutomatic, tartManual)

class TTSPAnnuityInterestRateConfig : public TBaseConfig
{
public:
    explicit TTSPAnnuityInterestRateConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TTSPAnnuityInterestRateConfig"); }
    static constexpr double DefaultRate = 2.0;

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    static QString GetRateSourceDescrip(TTSPAnnuityRateType aDataType, TDateTime aDate);
    QString GetRateSourceDescrip() const { return GetRateSourceDescrip(DataType, AnnuityRateDate); }
    bool AutoCheckForUpdate() const;
    // A rate typed by hand: dated today.
    void SetManualRate(double aRate);

    double AnnuityRate = DefaultRate;
    TDateTime AnnuityRateDate = 0;
    TDateTime LastAutoUpdate = 0;
    bool UpdateAutomatically = true;
    TTSPAnnuityRateType DataType = tartAutomatic;
    TDateTime LastAutoUpdteChecked = 0;
};
