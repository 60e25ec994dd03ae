#include "foundation/model/PensionRoutines.h"

#include "foundation/types/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

// Rates count as the same within this tolerance.
constexpr double RateTolerance = 0.0000999999999;

struct TDBOptionCalcRow
{
    const char* ProcName;
    int SortOrder;
    const char* Variables;
    const char* Descrip;
};

constexpr TDBOptionCalcRow DBOptionCalcRows[] = {
    {"", 0, "", ""}, // dboscNone
    {"CalcPercentOfPrimary", 100, "", ""}, // dboscPercentOfPrmary
    {"CalcMonthlyDollar", 200, "", ""}, // dboscCalcMonthlyDollar
    {"AfterCalcMonthly", 300, "", ""}, // dboscAfterCalcMonthly
    {"CalcClientPercent", 400, "", ""}, // dboscCalcClientPercent
    {"CalcClientDollar", 500, "", ""}, // dboscCalcClientDollar
    {"CalcSpousePercent", 600, "", ""}, // dboscCalcSpousePercent
    {"CalcSpouseDollar", 700, "", ""}, // dboscCalcSpouseDollar
    {"GetOptionVisible", 800, "", ""}, // dboscGetOptionVisible
    {"CalcMinActDist", 900, "", ""}, // dboscCalcMinDist
    {"AfterCalcOption", 1000, "", ""}, // dboscAfterCalcOption
    {"LastParticipantRequest", 1100, "aTotalDist,aCurrDist",
     "Last distribution for particpant, but may have survivor distributions after this."}, // dboscLastParticipantRequest
    {"LastRequest", 1200, "aTotalDist,aCurrDist",
     "Last distribution from the account, may be survivor benefit request."}, // dboscLastRequest
};

} // namespace

TROREquivalent::TROREquivalent(double aROR) : FROR(aROR)
{
    const long double growth = 1.0L + static_cast<long double>(aROR) / 100.0L;
    for (int leap = 0; leap < 2; ++leap) {
        const long double daily = std::pow(growth, 1.0L / (leap ? 366.0L : 365.0L));
        FDailyRORs[static_cast<std::size_t>(leap)] = static_cast<double>(daily);
        for (int days = TMonthlyRORs::MinDays; days <= TMonthlyRORs::MaxDays; ++days)
            FMonthlyRORs.At(days, leap != 0) = static_cast<double>(std::pow(daily, static_cast<long double>(days)));
    }
}

double TROREquivalent::Rate(int aDays, bool aLeapYear) const
{
    if (aDays >= TMonthlyRORs::MinDays && aDays <= TMonthlyRORs::MaxDays)
        return FMonthlyRORs.At(aDays, aLeapYear);
    return std::pow(FDailyRORs[aLeapYear ? 1 : 0], aDays);
}

const TROREquivalent& TROREquivalents::Add(double aROR)
{
    for (const auto& item : FItems)
        if (std::fabs(item->ROR() - aROR) <= RateTolerance)
            return *item;
    FItems.push_back(std::make_unique<TROREquivalent>(aROR));
    return *FItems.back();
}

const TROREquivalent& TROREquivalents::GetRates(double aROR)
{
    return Add(aROR);
}

double TROREquivalents::GetRates(double aROR, int aDays, bool aLeapYear)
{
    return GetRates(aROR).Rate(aDays, aLeapYear);
}

TRetireActOffset* TRetireActOffsets::Find(const TRetireBaseAct* aAct) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Act() == aAct)
            return it->get();
    return nullptr;
}

TRetireActOffset& TRetireActOffsets::AddByAct(const TRetireBaseAct* aAct, double aOffset)
{
    if (TRetireActOffset* item = Find(aAct)) {
        item->SetOffset(aOffset);
        return *item;
    }
    FItems.push_back(std::make_unique<TRetireActOffset>(aAct, aOffset));
    return *FItems.back();
}

double TRetireActOffsets::OffsetByAct(const TRetireBaseAct* aAct) const
{
    const TRetireActOffset* item = Find(aAct);
    return item ? item->Offset() : 0.0;
}

quint16 GetRaiseOffsetYear(TPreRetireRaiseMethod aRaiseMethod, bool aHadRaiseThisYear)
{
    int year = 0;
    if (aRaiseMethod == prrmEveryOtherYear)
        year = Clock::CurrentYear() + 2;
    else if (aRaiseMethod == prrmEveryThirdYear)
        year = Clock::CurrentYear() + 3;
    if (year > 0 && !aHadRaiseThisYear)
        --year;
    return static_cast<quint16>(year);
}

void GetRestrictDistDateRange(quint16 aRetireYear, TDateTime& aMinDate, TDateTime& aMaxDate)
{
    aMinDate = Clock::Today();
    aMaxDate = DateTime::EncodeDate(aRetireYear + 50, 12, 31);
}

int GetAnnualIncMethodCount(TSavingsActDepIncMethodSet aIncMethodSet)
{
    return aIncMethodSet.Count();
}

TSavingsActDepIncMethod GetAnnualIncMethodFromSet(TSavingsActDepIncMethodSet aIncMethodSet)
{
    for (int i = TEnumTraits<TSavingsActDepIncMethod>::Low; i <= TEnumTraits<TSavingsActDepIncMethod>::High; ++i)
        if (aIncMethodSet.Contains(static_cast<TSavingsActDepIncMethod>(i)))
            return static_cast<TSavingsActDepIncMethod>(i);
    return sadimNone;
}

TSavingsActDepIncMethodSet GetAnnualIncMethodsFromID(int aID)
{
    if (aID >= TEnumTraits<TSavingsActDepIncMethod>::Low && aID <= TEnumTraits<TSavingsActDepIncMethod>::High)
        return {static_cast<TSavingsActDepIncMethod>(aID)};
    return {sadimNone};
}

void GetFullRetirementAge(int aBirthYear, int& aYears, int& aMonths)
{
    aYears = aBirthYear <= 1942 ? 65 : aBirthYear <= 1959 ? 66 : 67;
    aMonths = aBirthYear >= FullRetireAgeFirstYear && aBirthYear <= FullRetireAgeLastYear
        ? FullRetireAgeMonths[static_cast<std::size_t>(aBirthYear - FullRetireAgeFirstYear)]
        : 0;
}

const TDBOptionCalcInfo& TDBOptionCalcProcTable::operator[](TDBOptionScriptCalc aCalc) const
{
    static const std::vector<TDBOptionCalcInfo> table = [] {
        std::vector<TDBOptionCalcInfo> rows;
        for (const TDBOptionCalcRow& r : DBOptionCalcRows)
            rows.push_back({QString::fromLatin1(r.ProcName), r.SortOrder, QString::fromLatin1(r.Variables),
                            QString::fromLatin1(r.Descrip)});
        return rows;
    }();
    static_assert(std::size(DBOptionCalcRows) == TEnumTraits<TDBOptionScriptCalc>::Count);
    return table.at(static_cast<std::size_t>(aCalc));
}

TDateTime FarFutureDate()
{
    static const TDateTime date = DateTime::EncodeDate(2050, 12, 31);
    return date;
}
