#include "calculators/seventy_two_t/Seventy2Rates.h"

#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
const QString RatesSection = QStringLiteral("72t");
const QString RateSection = QStringLiteral("72t_Rate");
constexpr double HighestPlausibleRate = 25.0;

// Year and month of the month aBack months before aDate's.
TDateTime FirstOfMonthBefore(TDateTime aDate, int aBack)
{
    return DateTime::IncMonth(DateTime::StartOfTheMonth(aDate), -aBack);
}
} // namespace

T72Rate& T72Rates::Add(double aValue, TDateTime aDate)
{
    FItems.push_back(std::make_unique<T72Rate>(aValue, aDate));
    return *FItems.back();
}

int T72Rates::IndexOfDate(TDateTime aDate) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDateTime d = FItems[static_cast<std::size_t>(i)]->Date();
        if (DateTime::YearOf(d) == DateTime::YearOf(aDate) && DateTime::MonthOf(d) == DateTime::MonthOf(aDate))
            return i;
    }
    return -1;
}

double T72Rates::RateForDate(TDateTime aDate) const
{
    for (const auto& rate : FItems)
        if (std::abs(std::trunc(rate->Date()) - std::trunc(aDate)) <= 1)
            return rate->Value();
    return -1;
}

double T72Rates::AllowedRateFor(TDateTime aDate, TDateTime& aRateDate) const
{
    const double r1 = RateForDate(FirstOfMonthBefore(aDate, 1));
    const double r2 = RateForDate(FirstOfMonthBefore(aDate, 2));
    if (r1 < 0 && r2 < 0) {
        aRateDate = -1;
        return -1;
    }
    aRateDate = std::trunc(aDate);
    return std::max({FloorRate, r1, r2});
}

double T72Rates::GetCurrentRate(TDateTime& aRateDate) const { return AllowedRateFor(Clock::Today(), aRateDate); }

void T72Rates::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        return std::trunc(a->Date()) < std::trunc(b->Date());
    });
}

QStringList T72Rates::AcceptDownloaded(const std::vector<T72Rate>& aRates)
{
    QStringList problems;
    const TDateTime lastMonth = DateTime::StartOfTheMonth(Clock::Today());
    std::vector<T72Rate> kept;
    std::set<int> months;
    for (const T72Rate& rate : aRates) {
        const QString when = DateTime::ToQDate(rate.Date()).toString(QStringLiteral("yyyy-MM-dd"));
        if (!(rate.Value() > 0 && rate.Value() < HighestPlausibleRate)) {
            problems << QStringLiteral("The rate of %1 (%2) is not between 0% and 25% and was skipped.")
                            .arg(when)
                            .arg(rate.Value());
            continue;
        }
        if (DateTime::StartOfTheMonth(rate.Date()) > lastMonth) {
            problems << QStringLiteral("The rate of %1 lies in the future and was skipped.").arg(when);
            continue;
        }
        const int month = DateTime::YearOf(rate.Date()) * 12 + DateTime::MonthOf(rate.Date());
        if (!months.insert(month).second) {
            problems << QStringLiteral("A second rate for the month of %1 was skipped.").arg(when);
            continue;
        }
        kept.push_back(rate);
    }
    if (kept.empty()) {
        problems << QStringLiteral("The rate service sent no usable rates; the rate list was left as it was.");
        return problems;
    }
    FItems.clear();
    for (const T72Rate& rate : kept)
        Add(rate.Value(), rate.Date());
    Sort();
    return problems;
}

std::vector<T72Rate> T72Rates::ParseRatesCsv(const QByteArray& aText)
{
    std::vector<T72Rate> rates;
    for (const QByteArray& raw : aText.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("month"))
            continue;
        const QList<QByteArray> cells = line.split(',');
        const QList<QByteArray> ym = cells.value(0).split('-');
        bool okYear = false, okMonth = false, okRate = false;
        const int year = ym.value(0).toInt(&okYear);
        const int month = ym.value(1).toInt(&okMonth);
        const double rate = cells.value(1).toDouble(&okRate);
        TDateTime date = 0;
        if (okYear && okMonth && okRate && DateTime::TryEncodeDate(year, month, 1, date))
            rates.emplace_back(rate, date);
    }
    return rates;
}

void InitSeventy2Resources();

std::vector<T72Rate> T72Rates::ShippedRates()
{
    InitSeventy2Resources();
    QFile file(QStringLiteral(":/calculators/afr_72t_rates.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseRatesCsv(file.readAll());
}

T72tSetup::T72tSetup(TMemIniFile* aINIFile) : TBaseConfig(aINIFile), Link(DefaultLink())
{
    for (const T72Rate& rate : T72Rates::ShippedRates())
        Rates.Add(rate.Value(), rate.Date());
}

QString T72tSetup::DefaultLink()
{
    // The IRS page that publishes 120 % of the federal mid-term rate each month.
    return QStringLiteral("https://www.irs.gov/businesses/small-businesses-self-employed/section-7520-interest-rates");
}

void T72tSetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    Link = aINIFile.ReadString(RatesSection, QStringLiteral("Link"), DefaultLink());
    const int count = aINIFile.ReadInteger(RatesSection, QStringLiteral("Count"), 0);
    if (count > 0) {
        Rates.Clear();
        for (int n = 1; n <= count; ++n) {
            const QString item = RateSection + QString::number(n);
            const TDateTime date = aINIFile.ReadDate(item, QStringLiteral("Date"), -1);
            const double rate = aINIFile.ReadFloat(item, QStringLiteral("Rate"), -1);
            if (date >= 0 && rate >= 0 && Rates.IndexOfDate(date) < 0)
                Rates.Add(rate, date);
        }
    }
    HistoryChartShowAllYears = aINIFile.ReadBool(RatesSection, QStringLiteral("HistoryChartShowAllYears"), false);
    HistoryChartYears = aINIFile.ReadInteger(RatesSection, QStringLiteral("HistoryChartYears"), 5);
    ShowCalcExplainInReport = aINIFile.ReadBool(RatesSection, QStringLiteral("ShowCalcExplainInReport"), false);
}

void T72tSetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    QStringList sections;
    aINIFile.ReadSections(sections);
    for (const QString& name : sections)
        if (name.startsWith(RatesSection))
            aINIFile.EraseSection(name);
    aINIFile.WriteInteger(RatesSection, QStringLiteral("Count"), Rates.Count());
    for (int n = 1; n <= Rates.Count(); ++n) {
        const QString item = RateSection + QString::number(n);
        aINIFile.WriteDate(item, QStringLiteral("Date"), Rates[n - 1].Date());
        aINIFile.WriteFloat(item, QStringLiteral("Rate"), Rates[n - 1].Value());
    }
    aINIFile.WriteString(RatesSection, QStringLiteral("Link"), Link);
    aINIFile.WriteBool(RatesSection, QStringLiteral("HistoryChartShowAllYears"), HistoryChartShowAllYears);
    aINIFile.WriteInteger(RatesSection, QStringLiteral("HistoryChartYears"), HistoryChartYears);
    aINIFile.WriteBool(RatesSection, QStringLiteral("ShowCalcExplainInReport"), ShowCalcExplainInReport);
}

void Register72tSetup() { InstallConfigClass(QStringLiteral("72t"), ConfigClassOf<T72tSetup>()); }
