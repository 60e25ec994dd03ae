#include "foundation/settings/SetupTSPData.h"

#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

const QString TSPHistSection = QStringLiteral("TSPHistoricData");
const QString TSPRateSection = QStringLiteral("TSPAnnuityRate");

// A monthly return beyond these bounds is no return a fund can have.
constexpr double TSPHistMinReturn = -100;
constexpr double TSPHistMaxReturn = 100;

bool TSPHistRateOK(double aRate) { return std::isfinite(aRate) && aRate > TSPHistMinReturn && aRate < TSPHistMaxReturn; }

} // namespace

double TTSPValues::GetRate(int aFundType) const
{
    switch (aFundType) {
    case tspG: return GRate;
    case tspF: return FRate;
    case tspC: return CRate;
    case tspS: return SRate;
    case tspI: return IRate;
    default: return 0;
    }
}

bool TTSPValues::HasRate(int aFundType) const
{
    return aFundType == tspS ? HasSRate : aFundType == tspI ? HasIRate : true;
}

TTSPValues& TTSPValuesList::Add()
{
    FItems.emplace_back();
    return FItems.back();
}

TTSPValues& TTSPValuesList::Add(TDateTime aDate, bool aHasS, bool aHasI, double aI, double aS, double aC, double aF,
                                double aG)
{
    TTSPValues& v = Add();
    v.Date = static_cast<int>(std::floor(aDate));
    v.Year = DateTime::YearOf(v.Date);
    v.HasSRate = aHasS;
    v.HasIRate = aHasI;
    v.IRate = aI;
    v.SRate = aS;
    v.CRate = aC;
    v.FRate = aF;
    v.GRate = aG;
    return v;
}

void TTSPValuesList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TTSPValues& a, const TTSPValues& b) { return a.Date < b.Date; });
}

void TTSPHistoricalData::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    FMonthlyData.Clear();
    FAnnualData.Clear();
    const int count = aINIFile.ReadInteger(TSPHistSection, QStringLiteral("Count"), 0);
    FHasTSPData = count > 0;
    for (int i = 0; i < count; ++i) {
        const QString s = TSPHistSection + QString::number(i);
        const int date = aINIFile.ReadInteger(s, QStringLiteral("Date"), -1);
        if (date < 0)
            continue;
        const bool hasS = aINIFile.ValueExists(s, QStringLiteral("S"));
        const bool hasI = aINIFile.ValueExists(s, QStringLiteral("I"));
        FMonthlyData.Add(date, hasS, hasI, aINIFile.ReadFloat(s, QStringLiteral("I"), -1),
                         aINIFile.ReadFloat(s, QStringLiteral("S"), -1), aINIFile.ReadFloat(s, QStringLiteral("C"), -1),
                         aINIFile.ReadFloat(s, QStringLiteral("F"), -1), aINIFile.ReadFloat(s, QStringLiteral("G"), -1));
    }
    FMonthlyData.Sort();
    UpdateAnnualData();
    FDataChanged = false;
}

void TTSPHistoricalData::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    if (!FDataChanged)
        return;
    const int oldCount = aINIFile.ReadInteger(TSPHistSection, QStringLiteral("Count"), 0);
    aINIFile.WriteInteger(TSPHistSection, QStringLiteral("Count"), FMonthlyData.Count());
    // Rows of a longer earlier history would otherwise linger.
    for (int i = FMonthlyData.Count(); i < oldCount; ++i)
        aINIFile.EraseSection(TSPHistSection + QString::number(i));
    for (int i = 0; i < FMonthlyData.Count(); ++i) {
        const TTSPValues& v = FMonthlyData.Items(i);
        const QString s = TSPHistSection + QString::number(i);
        aINIFile.EraseSection(s);
        aINIFile.WriteInteger(s, QStringLiteral("Date"), v.Date);
        aINIFile.WriteFloat(s, QStringLiteral("G"), v.GRate);
        aINIFile.WriteFloat(s, QStringLiteral("F"), v.FRate);
        aINIFile.WriteFloat(s, QStringLiteral("C"), v.CRate);
        if (v.HasSRate)
            aINIFile.WriteFloat(s, QStringLiteral("S"), v.SRate);
        if (v.HasIRate)
            aINIFile.WriteFloat(s, QStringLiteral("I"), v.IRate);
    }
    FDataChanged = false;
}

void TTSPHistoricalData::UpdateAnnualData()
{
    FAnnualData.Clear();
    if (FMonthlyData.Count() == 0)
        return;
    FMonthlyData.Sort();
    int i = 0;
    while (i < FMonthlyData.Count()) {
        const int year = FMonthlyData.Items(i).Year;
        double g = 1, f = 1, c = 1, s = 1, in = 1;
        bool hasS = false, hasI = false;
        for (; i < FMonthlyData.Count() && FMonthlyData.Items(i).Year == year; ++i) {
            const TTSPValues& m = FMonthlyData.Items(i);
            g *= 1 + m.GRate / 100;
            f *= 1 + m.FRate / 100;
            c *= 1 + m.CRate / 100;
            if (m.HasSRate) {
                s *= 1 + m.SRate / 100;
                hasS = true;
            }
            if (m.HasIRate) {
                in *= 1 + m.IRate / 100;
                hasI = true;
            }
        }
        FAnnualData.Add(DateTime::EncodeDate(year, 1, 1), hasS, hasI, (in - 1) * 100, (s - 1) * 100, (c - 1) * 100,
                        (f - 1) * 100, (g - 1) * 100);
    }
}

double TTSPHistoricalData::GetHistoricalAverage(int aFundType, int aYears) const
{
    int start = 0;
    if (aYears > 0) {
        start = FMonthlyData.Count() - 12 * aYears;
        if (start < 1)
            start = 0;
    }
    long double product = 1;
    int n = 0;
    for (int i = start; i < FMonthlyData.Count(); ++i) {
        const TTSPValues& m = FMonthlyData.Items(i);
        if (!m.HasRate(aFundType))
            continue;
        product *= 1 + m.GetRate(aFundType) / 100.0L;
        ++n;
    }
    if (n == 0)
        return 0;
    product = std::pow(product, 12.0L / n);
    return std::round(static_cast<double>((product - 1) * 100) * 10000) / 10000;
}

bool TTSPHistoricalData::ReplaceMonthlyData(const std::vector<TSPHistoricalInfo>& aRates, QString& aError)
{
    std::set<int> months;
    const int lastMonth = DateTime::YearOf(Clock::Today()) * 12 + DateTime::MonthOf(Clock::Today());
    for (std::size_t k = 0; k < aRates.size(); ++k) {
        const TSPHistoricalInfo& r = aRates[k];
        const QString where = QStringLiteral("Month %1").arg(k + 1);
        if (!std::isfinite(r.RateDate) || r.RateDate < DateTime::EncodeDate(1980, 1, 1) ||
            r.RateDate > Clock::Today() + 31) {
            aError = where + QStringLiteral(": the date is not a plausible month of the fund history.");
            return false;
        }
        const int month = DateTime::YearOf(r.RateDate) * 12 + DateTime::MonthOf(r.RateDate);
        if (month > lastMonth) {
            aError = where + QStringLiteral(": the date lies in the future.");
            return false;
        }
        if (!months.insert(month).second) {
            aError = where + QStringLiteral(": the month appears twice.");
            return false;
        }
        if (!TSPHistRateOK(r.GRate) || !TSPHistRateOK(r.FRate) || !TSPHistRateOK(r.CRate) ||
            (r.HasSRate && !TSPHistRateOK(r.SRate)) || (r.HasIRate && !TSPHistRateOK(r.IRate))) {
            aError = where + QStringLiteral(": a return lies outside -100 to 100 percent.");
            return false;
        }
    }
    FMonthlyData.Clear();
    for (const TSPHistoricalInfo& r : aRates)
        FMonthlyData.Add(r.RateDate, r.HasSRate, r.HasIRate, r.IRate, r.SRate, r.CRate, r.FRate, r.GRate);
    FMonthlyData.Sort();
    UpdateAnnualData();
    FHasTSPData = FMonthlyData.Count() > 0;
    FDataChanged = true;
    aError.clear();
    return true;
}

bool TTSPHistoricalData::ImportFromFile(const QString& aFileName, QString& aError)
{
    // Forty years of months fit in well under this; anything larger is no history file.
    constexpr qint64 maxSize = 1024 * 1024;
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        aError = QStringLiteral("The file \"%1\" cannot be read.").arg(aFileName);
        return false;
    }
    if (file.size() > maxSize) {
        aError = QStringLiteral("The file \"%1\" is too large for a TSP history.").arg(aFileName);
        return false;
    }
    std::vector<TSPHistoricalInfo> rates;
    int lineNo = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || (lineNo == 1 && line.startsWith(QLatin1String("date"), Qt::CaseInsensitive)))
            continue;
        const QStringList cells = line.split(QLatin1Char(','));
        const QDate date = QDate::fromString(cells.value(0).trimmed(), Qt::ISODate);
        if (cells.size() != 6 || !date.isValid()) {
            aError = QStringLiteral("Line %1: a date (yyyy-mm-dd) and five returns expected.").arg(lineNo);
            return false;
        }
        TSPHistoricalInfo r;
        r.RateDate = DateTime::FromQDate(date);
        double* rates5[] = {&r.GRate, &r.FRate, &r.CRate, &r.SRate, &r.IRate};
        for (int k = 0; k < 5; ++k) {
            const QString cell = cells[k + 1].trimmed();
            if (cell.isEmpty() && k >= 3)
                continue;
            bool ok = false;
            *rates5[k] = cell.toDouble(&ok);
            if (!ok) {
                aError = QStringLiteral("Line %1: \"%2\" is not a number.").arg(lineNo).arg(cell);
                return false;
            }
            if (k == 3)
                r.HasSRate = true;
            if (k == 4)
                r.HasIRate = true;
        }
        rates.push_back(r);
    }
    if (rates.empty()) {
        aError = QStringLiteral("The file holds no months.");
        return false;
    }
    return ReplaceMonthlyData(rates, aError);
}

bool TTSPHistoricalData::UpdateHistoricalData(ITSPHistorySource& aSource,
                                              const std::function<void(const QString&)>& aOnError)
{
    std::vector<TSPHistoricalInfo> rates;
    QString error;
    bool ok = false;
    try {
        ok = aSource.GetTSPRateList(-1, rates, error) && error.isEmpty();
    } catch (const std::exception& e) {
        error = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
    if (ok && ReplaceMonthlyData(rates, error))
        return true;
    if (aOnError)
        aOnError(QStringLiteral("The following error occurred accessing historical data on the server: ") + error);
    return false;
}

void TTSPAnnuityInterestRateConfig::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    UpdateAutomatically = aINIFile.ReadBool(TSPRateSection, QStringLiteral("UpdateAutomatically"), true);
    LastAutoUpdate = aINIFile.ReadDate(TSPRateSection, QStringLiteral("LastAutoUpdate"), 0);
    LastAutoUpdteChecked = aINIFile.ReadDateTime(TSPRateSection, QStringLiteral("LastAutoUpdateChecked"), 0);
    const int type = aINIFile.ReadInteger(TSPRateSection, QStringLiteral("DATA_TYPE"), 0);
    DataType = type == tartManual ? tartManual : tartAutomatic;
    AnnuityRateDate = aINIFile.ReadDate(TSPRateSection, QStringLiteral("Date"), 0);
    AnnuityRate = aINIFile.ReadFloat(TSPRateSection, QStringLiteral("Rate"), DefaultRate);
}

void TTSPAnnuityInterestRateConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteBool(TSPRateSection, QStringLiteral("UpdateAutomatically"), UpdateAutomatically);
    aINIFile.WriteDate(TSPRateSection, QStringLiteral("LastAutoUpdate"), LastAutoUpdate);
    aINIFile.WriteDateTime(TSPRateSection, QStringLiteral("LastAutoUpdateChecked"), LastAutoUpdteChecked);
    aINIFile.WriteInteger(TSPRateSection, QStringLiteral("DATA_TYPE"), DataType);
    aINIFile.WriteDate(TSPRateSection, QStringLiteral("Date"), AnnuityRateDate);
    aINIFile.WriteFloat(TSPRateSection, QStringLiteral("Rate"), AnnuityRate);
}

QString TTSPAnnuityInterestRateConfig::GetRateSourceDescrip(TTSPAnnuityRateType aDataType, TDateTime aDate)
{
    if (aDate <= 0)
        return QStringLiteral("The TSP Annuity Interest Rate is using the default value.  It should be updated.");
    const QLocale c = QLocale::c();
    if (aDataType == tartManual)
        return QStringLiteral("The TSP Annuity Interest Rate has been mannually entered on %1.")
            .arg(c.toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM d, yyyy")));
    return QStringLiteral("The TSP Annuity Interest Rate from %1.")
        .arg(c.toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy")));
}

bool TTSPAnnuityInterestRateConfig::AutoCheckForUpdate() const
{
    if (!UpdateAutomatically)
        return false;
    const TDateTime today = std::floor(Clock::Today());
    if (std::floor(LastAutoUpdteChecked) > today)
        return false;
    // A rate the adviser typed stands until the adviser changes it.
    if (DataType == tartManual)
        return false;
    return DateTime::MonthOf(AnnuityRateDate) != DateTime::MonthOf(today) ||
           DateTime::YearOf(AnnuityRateDate) != DateTime::YearOf(today);
}

void TTSPAnnuityInterestRateConfig::SetManualRate(double aRate)
{
    AnnuityRate = aRate;
    AnnuityRateDate = std::floor(Clock::Today());
    DataType = tartManual;
}
