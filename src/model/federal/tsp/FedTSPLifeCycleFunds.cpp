#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxDataText.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

int TSPFundsQuarterIndex(int aYear, int aQuarter) { return aYear * 4 + aQuarter - 1; }

// Birth-year bands of the default fund: five years ending nine years before
// the next fund's band; the newest fund takes every later year.
struct TTSPFundsBand
{
    int Target;
    int First;
    int Last;
};
constexpr TTSPFundsBand TSPFundsBands[] = {
    {2010, 0, -1},       {2020, 0, -1},       {2025, 1958, 1964},  {2030, 1965, 1969},
    {2035, 1970, 1974},  {2040, 1975, 1979},  {2045, 1980, 1984},  {2050, 1985, 1989},
    {2055, 1990, 1994},  {2060, 1995, 1999},  {2065, 2000, 2004},  {2070, 2005, 2009},
    {2075, 2010, 99999},
};

} // namespace

TTSPAllocQuarter::TTSPAllocQuarter(const TFedTSPValues& aValues)
    : Date(DateTime::EncodeDate(aValues.Year, 3 * aValues.Quarter - 2, 1)),
      Year(static_cast<quint16>(aValues.Year)),
      Quarter(static_cast<quint16>(aValues.Quarter)),
      G(aValues.G / 100),
      F(aValues.F / 100),
      C(aValues.C / 100),
      S(aValues.S / 100),
      I(aValues.I / 100)
{
}

double TTSPAllocQuarter::Diff(const TTSPAllocQuarter& aOther) const
{
    return std::fabs(G - aOther.G) + std::fabs(F - aOther.F) + std::fabs(C - aOther.C) + std::fabs(S - aOther.S) +
           std::fabs(I - aOther.I);
}

double TTSPAllocQuarter::GetAllocByFundType(int aFundType) const
{
    switch (aFundType) {
    case tspG: return G;
    case tspF: return F;
    case tspC: return C;
    case tspS: return S;
    case tspI: return I;
    default: return 0;
    }
}

void TTSPAllocQuarters::Add(const TFedTSPValues& aValues)
{
    FItems.push_back(std::make_unique<TTSPAllocQuarter>(aValues));
}

const TTSPAllocQuarter* TTSPAllocQuarters::ByDate(TDateTime aDate) const
{
    if (FItems.empty())
        return nullptr;
    if (aDate <= FItems.front()->Date)
        return FItems.front().get();
    const TTSPAllocQuarter* found = FItems.front().get();
    for (const auto& row : FItems) {
        if (row->Date > aDate)
            break;
        found = row.get();
    }
    return found;
}

int TTSPAllocQuarters::FindClosesMatchIdx(const TTSPAllocQuarter& aRow) const
{
    int best = -1;
    double bestDiff = 0;
    for (int i = 0; i < Count(); ++i) {
        const double d = Items(i).Diff(aRow);
        if (best < 0 || d < bestDiff) {
            best = i;
            bestDiff = d;
        }
    }
    return best;
}

bool TBaseTSPLifeCycleFund::GetHasExpired() const
{
    return FAllocs.Count() > 0 && FAllocs.Items(FAllocs.Count() - 1).Date < Clock::Today();
}

bool TBaseTSPLifeCycleFund::AllocationChangeOccurs(TDateTime aDate2, TDateTime aDate1) const
{
    return IndexForDate(aDate2) != IndexForDate(aDate1);
}

int TBaseTSPLifeCycleFund::IndexForDate(TDateTime aDate) const
{
    const int n = FAllocs.Count();
    if (n == 0)
        return -1;
    if (aDate < FAllocs.Items(0).Date)
        return 0;
    if (aDate >= FAllocs.Items(n - 1).Date)
        return n - 1;
    // Rows are consecutive quarters, so the quarter count finds the row.
    const TTSPAllocQuarter& first = FAllocs.Items(0);
    const int idx = TSPFundsQuarterIndex(DateTime::YearOf(aDate), (DateTime::MonthOf(aDate) - 1) / 3 + 1) -
                    TSPFundsQuarterIndex(first.Year, first.Quarter);
    return std::clamp(idx, 0, n - 1);
}

const TTSPAllocQuarter* TBaseTSPLifeCycleFund::GetTSPValuesForDate(TDateTime aDate) const
{
    const int idx = IndexForDate(aDate);
    return idx < 0 ? nullptr : &FAllocs.Items(idx);
}

double TBaseTSPLifeCycleFund::GetGFCSIValueForDate(int aFundType, TDateTime aDate) const
{
    if (aFundType < tspG || aFundType > tspI)
        return -1;
    const TTSPAllocQuarter* row = GetTSPValuesForDate(aDate);
    return row ? row->GetAllocByFundType(aFundType) : 0;
}

TTSPLifeCycleFund::TTSPLifeCycleFund(int aTargetYear, int aFirstBirthYear, int aLastBirthYear)
    : FTargetYear(aTargetYear), FFirstBirthYear(aFirstBirthYear), FLastBirthYear(aLastBirthYear)
{
}

bool TTSPLifeCycleFund::IsDefault(int aBirthYear) const
{
    return aBirthYear >= FFirstBirthYear && aBirthYear <= FLastBirthYear && IsActive();
}

void TBaseTSPLifeCycleFunds::Add(std::unique_ptr<TBaseTSPLifeCycleFund> aFund)
{
    FItems.push_back(std::move(aFund));
}

void TBaseTSPLifeCycleFunds::SortByID()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
}

TBaseTSPLifeCycleFund* TBaseTSPLifeCycleFunds::ByID(int aID) const
{
    for (const auto& f : FItems)
        if (f->ID() == aID)
            return f.get();
    return nullptr;
}

TBaseTSPLifeCycleFund* TBaseTSPLifeCycleFunds::GetDefault(int aBirthYear) const
{
    for (const auto& f : FItems)
        if (f->IsDefault(aBirthYear))
            return f.get();
    for (const auto& f : FItems)
        if (dynamic_cast<TTSPIncome*>(f.get()))
            return f.get();
    return nullptr;
}

TBaseTSPLifeCycleFund* TBaseTSPLifeCycleFunds::LastLCF() const
{
    TBaseTSPLifeCycleFund* last = nullptr;
    for (const auto& f : FItems) {
        if (f->IsMixed() || f->IsCustom())
            continue;
        if (!last || f->EndYear() > last->EndYear())
            last = f.get();
    }
    return last;
}

void RegLifeCycleFunds(TBaseTSPLifeCycleFunds& aFunds, const QString& aTableText)
{
    // Key rows per fund, in file order.
    std::map<int, std::vector<TFedTSPValues>> keys;
    try {
        const TTaxDataCsv csv = TTaxDataCsv::Parse(aTableText.toUtf8(), QStringLiteral("Lifecycle fund table"), 1 << 20);
        const int cID = csv.Column(QStringLiteral("fund_id"));
        const int cYear = csv.Column(QStringLiteral("year"));
        const int cQuarter = csv.Column(QStringLiteral("quarter"));
        const int cShares[] = {csv.Column(QStringLiteral("g")), csv.Column(QStringLiteral("f")),
                               csv.Column(QStringLiteral("c")), csv.Column(QStringLiteral("s")),
                               csv.Column(QStringLiteral("i"))};
        for (const TTaxDataCsv::TRow& row : csv.Rows()) {
            const int id = csv.Integer(row, cID, 0, 1000000);
            TFedTSPValues v;
            v.Year = csv.Integer(row, cYear, 2000, 2200);
            v.Quarter = csv.Integer(row, cQuarter, 1, 4);
            double* shares[] = {&v.G, &v.F, &v.C, &v.S, &v.I};
            for (int k = 0; k < 5; ++k)
                *shares[k] = csv.Number(row, cShares[k], 0, 100);
            if (std::fabs(v.G + v.F + v.C + v.S + v.I - 100) > 0.005)
                csv.Fail(row, QStringLiteral("the shares do not add up to 100"));
            auto& fundKeys = keys[id];
            if (!fundKeys.empty() && TSPFundsQuarterIndex(v.Year, v.Quarter) <=
                                         TSPFundsQuarterIndex(fundKeys.back().Year, fundKeys.back().Quarter))
                csv.Fail(row, QStringLiteral("key rows must ascend by quarter"));
            fundKeys.push_back(v);
        }
    } catch (const ETaxDataError& e) {
        throw ETSPFundTableError(e.Message());
    }

    TBaseTSPLifeCycleFunds built;
    auto fill = [&](TBaseTSPLifeCycleFund& aFund) {
        const auto it = keys.find(aFund.ID());
        if (it == keys.end() || it->second.size() < 2)
            throw ETSPFundTableError(QStringLiteral("The lifecycle fund table lacks the rows of \"%1\".").arg(aFund.Name()));
        const auto& k = it->second;
        for (std::size_t j = 0; j + 1 < k.size(); ++j) {
            const int q0 = TSPFundsQuarterIndex(k[j].Year, k[j].Quarter);
            const int q1 = TSPFundsQuarterIndex(k[j + 1].Year, k[j + 1].Quarter);
            for (int q = q0; q < q1 || (j + 2 == k.size() && q == q1); ++q) {
                const double t = static_cast<double>(q - q0) / (q1 - q0);
                TFedTSPValues row;
                row.Year = q / 4;
                row.Quarter = q % 4 + 1;
                row.G = k[j].G + (k[j + 1].G - k[j].G) * t;
                row.F = k[j].F + (k[j + 1].F - k[j].F) * t;
                row.C = k[j].C + (k[j + 1].C - k[j].C) * t;
                row.S = k[j].S + (k[j + 1].S - k[j].S) * t;
                row.I = k[j].I + (k[j + 1].I - k[j].I) * t;
                aFund.Allocs().Add(row);
            }
        }
    };
    for (const TTSPFundsBand& band : TSPFundsBands) {
        auto fund = std::make_unique<TTSPLifeCycleFund>(band.Target, band.First, band.Last);
        fill(*fund);
        built.Add(std::move(fund));
    }
    built.Add(std::make_unique<TTSPCustom>());
    built.Add(std::make_unique<TTSPMixed>());
    auto income = std::make_unique<TTSPIncome>();
    fill(*income);
    built.Add(std::move(income));
    built.SortByID();
    aFunds = std::move(built);
}

TBaseTSPLifeCycleFunds& TSPLifeCycleFunds()
{
    static TBaseTSPLifeCycleFunds funds;
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(federaltsp);
        QFile file(QStringLiteral(":/federal/tsp/lifecycle_funds.csv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ETSPFundTableError(QStringLiteral("The built-in lifecycle fund table is missing."));
        RegLifeCycleFunds(funds, QString::fromUtf8(file.readAll()));
    });
    return funds;
}
