#include "model/socialsecurity/SSClaimSearch.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPIACalc.h"
#include "model/socialsecurity/SocialSecurityDM.h"

#include <algorithm>
#include <cmath>

namespace {

// Each benefit is paid cut to the dollar on its own, as the scenario's months cut it.
double SSClaimDollars(Currency aValue)
{
    return std::floor(aValue.ToDouble() + 1e-9);
}

} // namespace

double TSSClaimTables::TSeries::Through(int aMonth) const
{
    const auto year = static_cast<std::size_t>((aMonth - From) / 12);
    if (year >= Price.size())
        return YearSum.back();
    return YearSum[year] + Price[year] * ((aMonth - From) % 12);
}

TSSClaimTables::TRun TSSClaimTables::TSeries::Range(int aFrom, int aTo) const
{
    if (Price.empty())
        return {};
    const int a = std::clamp(aFrom, From, End), b = std::clamp(aTo, From, End);
    if (a >= b)
        return {};
    const double total = Through(b) - Through(a);
    if (TimeValue.empty())
        return {total, total};
    const auto i = static_cast<std::size_t>(a - From), j = static_cast<std::size_t>(b - From);
    return {total, TimeValue[j] - TimeValue[i]};
}

TSSClaimTables::TSSClaimTables(const TSocialSecurityData& aData, TSSScoreTables& aScores, int aCurrYear, double aRate)
    : FData(aData), FScores(aScores), FCurrYear(aCurrYear), FRate(aRate),
      FAge(aData.Client().DOBValid() ? CalculateAge(aData.Client().DOB(), Clock::Now()) : 0), FPricing(aData, aCurrYear),
      FNow(Clock::Now()), FToday(Clock::Today())
{
    FFirstDay = static_cast<int>(FirstDayOfMonth(FToday));
    FFirstIndex = IndexOf(FFirstDay);
    for (TClientSpouse cs : {csClient, csSpouse}) {
        TPerson& p = FPersons[cs];
        p.Data = &aData.GetPerson(cs);
        p.LifeIndex = IndexOf(FirstDayOfMonth(p.Data->LifeExpectDate()));
        const TSSPerson& other = aData.GetPerson(cs == csClient ? csSpouse : csClient);
        p.OnRecord = other.GetSpousalBenefit(*p.Data, true) > Currency();
        p.CreditFrom = SSFirstCreditedClaim(*p.Data);
    }
    // The longer-lived takes a survivor's benefit from the month after the other's death.
    const TSSPerson& client = aData.Client();
    const TSSPerson& spouse = aData.Spouse();
    if (client.LifeExpectDate() != spouse.LifeExpectDate()) {
        const bool clientSurvives = client.LifeExpectDate() > spouse.LifeExpectDate();
        const TSSPerson& survivor = clientSurvives ? client : spouse;
        const TSSPerson& deceased = clientSurvives ? spouse : client;
        FSurvivorDate = FirstDayOfNextMonth(deceased.LifeExpectDate());
        if (!(survivor.LifeExpectDate() < LastDayOfMonth(FSurvivorDate))) {
            FSurvivorCS = survivor.CS();
            TSSAction claim(ssaSurvivor, FSurvivorDate, 0, 0);
            TSSPersonScenario::PrepareAction(survivor, claim);
            FSurvivorClaim = IndexOf(claim.Date());
            FDeceasedActions = std::make_unique<TSSActions>(&deceased);
        }
    }
}

bool TSSClaimTables::Supported(const TSocialSecurityData& aData)
{
    if (!aData.IncludeSpouse())
        return false;
    for (TClientSpouse cs : {csClient, csSpouse}) {
        const TSSPerson& p = aData.GetPerson(cs);
        if (p.BenefitMethod() != ssbmProjectedValue || p.Pension().SubjectToGPO() || !p.DOBValid())
            return false;
    }
    return true;
}

int TSSClaimTables::IndexOf(TDateTime aFirstOfMonth)
{
    const int day = static_cast<int>(aFirstOfMonth);
    const auto slot = static_cast<std::size_t>(day - FFirstDay);
    if (day >= FFirstDay && slot < FIndexByDay.size() && FIndexByDay[slot] >= 0)
        return FIndexByDay[slot];
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aFirstOfMonth, y, m, d);
    const int index = (y - FCurrYear + 1) * 12 + m - 1;
    // Claims fall in the next few decades: their days are kept.
    if (day >= FFirstDay && slot < 40000) {
        if (slot >= FIndexByDay.size())
            FIndexByDay.resize(slot + 1, -1);
        FIndexByDay[slot] = index;
    }
    return index;
}

TDateTime TSSClaimTables::MonthDate(int aIndex) const
{
    return DateTime::EncodeDate(FCurrYear - 1 + aIndex / 12, aIndex % 12 + 1, 1);
}

int TSSClaimTables::MonthsEarly(TClientSpouse aCS, int aClaim)
{
    std::vector<int>& known = FPersons[aCS].MonthsEarly;
    const auto slot = static_cast<std::size_t>(aClaim - FFirstIndex);
    if (slot >= known.size())
        known.resize(slot + 1, -1);
    if (known[slot] < 0) {
        known[slot] = std::max(0, CountMonthsBetween(MonthDate(aClaim), FPersons[aCS].Data->FRADate()));
    }
    return known[slot];
}

bool TSSClaimTables::EarningsTest(TClientSpouse aCS, int aStart, TDateTime aStartDate)
{
    std::vector<signed char>& known = FPersons[aCS].EarningsTest;
    const auto slot = static_cast<std::size_t>(aStart - FFirstIndex);
    if (slot >= known.size())
        known.resize(slot + 1, -1);
    if (known[slot] < 0)
        known[slot] = FScores.EarningsTestActive(aCS, aStartDate) ? 1 : 0;
    return known[slot] != 0;
}

double TSSClaimTables::Discount(TClientSpouse aCS, int aIndex) { return FScores.Discount(aCS, aIndex, FRate, FAge); }

template <class TPrice>
void TSSClaimTables::Fill(TSeries& aSeries, TClientSpouse aCS, int aFrom, TPrice aPrice)
{
    aSeries.From = aFrom - aFrom % 12;
    aSeries.End = std::max(aSeries.From, FPersons[aCS].LifeIndex + 1);
    const int years = (aSeries.End - aSeries.From + 11) / 12;
    aSeries.Price.clear();
    aSeries.YearSum.assign(1, 0.0);
    for (int k = 0; k < years; ++k) {
        aSeries.Price.push_back(aPrice(FCurrYear - 1 + aSeries.From / 12 + k));
        aSeries.YearSum.push_back(aSeries.YearSum.back() + aSeries.Price.back() * 12);
    }
    if (FRate == 0)
        return;
    const auto months = static_cast<std::size_t>(aSeries.End - aSeries.From);
    aSeries.TimeValue.assign(months + 1, 0.0);
    for (std::size_t k = 0; k < months; ++k) {
        const int index = aSeries.From + static_cast<int>(k);
        aSeries.TimeValue[k + 1] = aSeries.TimeValue[k] + aSeries.Price[k / 12] / Discount(aCS, index);
    }
}

template <class TPrice>
const std::vector<double>& TSSClaimTables::Prices(int aFirstYear, int aLastYear, TPrice aPrice)
{
    FPrices.clear();
    for (int year = aFirstYear; year <= aLastYear; ++year)
        FPrices.push_back(aPrice(year));
    return FPrices;
}

TSSClaimTables::TRun TSSClaimTables::Run(TClientSpouse aCS, const std::vector<double>& aPrices, int aFirstYear, int aFrom,
                                         int aTo)
{
    TRun run;
    const int end = std::min(aTo, FPersons[aCS].LifeIndex + 1);
    for (int m = aFrom; m < end;) {
        // The rest of the month's year at that year's payment.
        const int next = std::min(end, (m / 12 + 1) * 12);
        const double paid = aPrices[static_cast<std::size_t>(FCurrYear - 1 + m / 12 - aFirstYear)];
        run.Total += paid * (next - m);
        if (FRate != 0)
            for (int k = m; k < next; ++k)
                run.TimeValue += paid / Discount(aCS, k);
        m = next;
    }
    if (FRate == 0)
        run.TimeValue = run.Total;
    return run;
}

TSSClaimTables::TOwn& TSSClaimTables::MakeOwn(TClientSpouse aCS, int aIndex)
{
    TPerson& p = FPersons[aCS];
    const auto slot = static_cast<std::size_t>(aIndex - FFirstIndex);
    if (slot >= p.Own.size())
        p.Own.resize(slot + 1);
    TOwn& own = p.Own[slot];
    if (own.Known)
        return own;
    own.Known = true;
    const TSSPerson& person = *p.Data;
    const int year = FCurrYear - 1 + aIndex / 12;
    const TDateTime date = MonthDate(aIndex);
    own.Income = FPricing.OwnBenefit(person, person.PIA(), date, year, aIndex % 12 + 1).ToDouble();
    own.Error = date > person.LifeExpectDate() || date < FNow || date < person.FirstMonthAt62();
    if (own.Error)
        return own;
    // A claim that pays nothing in its first month is never in effect.
    const bool pays = own.Income > 0;
    // The credits earned in the year of filing come the January after; then the months stay.
    const int later = TSSClaimPricing::OwnClaimMonths(person, date, year + 1);
    const auto& prices = Prices(year, FCurrYear - 1 + p.LifeIndex / 12, [&](int aYear) {
        const int months = aYear == year ? TSSClaimPricing::OwnClaimMonths(person, date, aYear) : later;
        if (!pays || months == INT_MIN)
            return 0.0;
        return SSClaimDollars(SSAdjustBenefit(PIAInEffect(aCS, aYear), months, person.SSBirthYear()));
    });
    own.Paid = Run(aCS, prices, year, aIndex, p.LifeIndex + 1);
    own.PaidUntilSurvivor = Run(aCS, prices, year, aIndex, FSurvivorClaim);
    return own;
}

Currency TSSClaimTables::PIAInEffect(TClientSpouse aCS, int aYear)
{
    TPerson& p = FPersons[aCS];
    const auto slot = static_cast<std::size_t>(aYear - FCurrYear);
    if (slot >= p.PIAByYear.size()) {
        const auto from = p.PIAByYear.size();
        p.PIAByYear.resize(slot + 1);
        for (std::size_t k = from; k <= slot; ++k)
            p.PIAByYear[k] = FPricing.InEffect(*p.Data, p.Data->PIA(), FCurrYear + static_cast<int>(k), 1);
    }
    return p.PIAByYear[slot];
}

double TSSClaimTables::MakeSpousalIncome(TClientSpouse aCS, int aClaim, int aCredited)
{
    TPerson& p = FPersons[aCS];
    const auto row = static_cast<std::size_t>(aClaim - FFirstIndex);
    const auto column = static_cast<std::size_t>(aCredited < 0 ? 0 : aCredited - FFirstIndex + 1);
    if (row >= p.SpousalIncome.size())
        p.SpousalIncome.resize(row + 1);
    std::vector<double>& incomes = p.SpousalIncome[row];
    if (column >= incomes.size())
        incomes.resize(column + 1, std::nan(""));
    if (!std::isnan(incomes[column]))
        return incomes[column];
    const double income = SpousalExcess(aCS, MonthsEarly(aCS, aClaim), aCredited, FCurrYear - 1 + aClaim / 12).ToDouble();
    p.SpousalIncome[row][column] = income;
    return income;
}

Currency TSSClaimTables::OwnCredits(TClientSpouse aCS, int aClaim, int aYear)
{
    if (aClaim < 0)
        return {};
    TPerson& p = FPersons[aCS];
    const auto row = static_cast<std::size_t>(aClaim - FFirstIndex);
    const auto column = static_cast<std::size_t>(aYear - FCurrYear);
    if (row >= p.Credits.size())
        p.Credits.resize(row + 1);
    std::vector<Currency>& credits = p.Credits[row];
    if (column >= credits.size())
        credits.resize(column + 1, UnknownCredits);
    if (credits[column] != UnknownCredits)
        return credits[column];
    const int months = TSSClaimPricing::OwnClaimMonths(*p.Data, MonthDate(aClaim), aYear);
    const Currency pia = PIAInEffect(aCS, aYear);
    credits[column] = months <= 0 ? Currency() : SSAdjustBenefit(pia, months, p.Data->SSBirthYear()) - pia;
    return credits[column];
}

Currency TSSClaimTables::SpousalExcess(TClientSpouse aCS, int aMonthsEarly, int aCredited, int aYear)
{
    // Both benefits projected: the worker's and the own PIA in effect.
    const Currency worker = PIAInEffect(aCS == csClient ? csSpouse : csClient, aYear);
    return SSSpousalBenefit(worker, PIAInEffect(aCS, aYear), aMonthsEarly, OwnCredits(aCS, aCredited, aYear));
}

const TSSClaimTables::TSeries& TSSClaimTables::MakeSpousal(TClientSpouse aCS, int aMonthsEarly, int aCredited)
{
    TPerson& p = FPersons[aCS];
    const auto row = static_cast<std::size_t>(aMonthsEarly);
    const auto column = static_cast<std::size_t>(aCredited < 0 ? 0 : aCredited - FFirstIndex + 1);
    if (row >= p.Spousal.size())
        p.Spousal.resize(row + 1);
    if (column >= p.Spousal[row].size())
        p.Spousal[row].resize(column + 1, -1);
    if (p.Spousal[row][column] >= 0)
        return p.SpousalSeries[static_cast<std::size_t>(p.Spousal[row][column])];
    p.Spousal[row][column] = static_cast<int>(p.SpousalSeries.size());
    TSeries& series = p.SpousalSeries.emplace_back();
    Fill(series, aCS, FFirstIndex,
         [&](int aYear) { return SSClaimDollars(SpousalExcess(aCS, aMonthsEarly, aCredited, aYear)); });
    return series;
}

const TSSClaimTables::TSurvivor& TSSClaimTables::Survivor(int aDeceasedClaim)
{
    const auto slot = static_cast<std::size_t>(aDeceasedClaim - FFirstIndex);
    if (slot >= FSurvivors.size())
        FSurvivors.resize(slot + 1);
    TSurvivor& survivor = FSurvivors[slot];
    if (survivor.Known)
        return survivor;
    survivor.Known = true;
    const auto cs = static_cast<TClientSpouse>(FSurvivorCS);
    const TSSPerson& me = *FPersons[cs].Data;
    const TSSPerson& deceased = *FPersons[1 - FSurvivorCS].Data;
    FDeceasedActions->Clear();
    FDeceasedActions->AddPrepared(std::make_unique<TSSAction>(ssaFile, MonthDate(aDeceasedClaim), 0, 0));
    survivor.Benefit = FPricing
                           .SurvivorBenefit(me, &deceased, FDeceasedActions.get(), FSurvivorDate,
                                            DateTime::YearOf(FSurvivorDate), DateTime::MonthOf(FSurvivorDate))
                           .ToDouble();
    const TDateTime claim = MonthDate(FSurvivorClaim);
    const int first = DateTime::YearOf(claim);
    const auto& prices = Prices(first, FCurrYear - 1 + FPersons[cs].LifeIndex / 12, [&](int aYear) {
        return SSClaimDollars(FPricing.SurvivorBenefit(me, &deceased, FDeceasedActions.get(), claim, aYear, 1));
    });
    survivor.Paid = Run(cs, prices, first, FSurvivorClaim, FPersons[cs].LifeIndex + 1);
    return survivor;
}

TSSClaimTables::TResult TSSClaimTables::Score(TDateTime aClientDate, TDateTime aSpouseDate, TSSClaimRecord& aRecord)
{
    aRecord.ClientDate = aClientDate;
    aRecord.SpouseDate = aSpouseDate;
    const TDateTime dates[2] = {aClientDate, aSpouseDate};
    if (aClientDate < FNow || aSpouseDate < FNow)
        return crNone;
    const int claims[2] = {IndexOf(aClientDate), IndexOf(aSpouseDate)};
    TOwn* own[2] = {&Own(csClient, claims[0]), &Own(csSpouse, claims[1])};
    if (own[0]->Error || own[1]->Error)
        return crNone;
    // The spousal claim comes with the later of the two filings.
    const int spousalClaim = std::max(claims[0], claims[1]);
    const TDateTime spousalDate = std::max(aClientDate, aSpouseDate);
    int credited[2] = {-1, -1};
    bool spousal[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        const TPerson& p = FPersons[i];
        if (!p.OnRecord)
            continue;
        credited[i] = dates[i] >= p.CreditFrom ? claims[i] : -1;
        spousal[i] = SpousalIncome(static_cast<TClientSpouse>(i), spousalClaim, credited[i]) > 0;
        if (spousal[i] && spousalDate > p.Data->LifeExpectDate())
            return crNone;
    }
    const TSurvivor* survivor = nullptr;
    if (FSurvivorCS >= 0) {
        const TSurvivor& s = Survivor(claims[1 - FSurvivorCS]);
        if (s.Benefit > own[FSurvivorCS]->Income) {
            // A claim on or after the survivor's is dropped from the scenario: its scenario scores it.
            if (claims[FSurvivorCS] >= FSurvivorClaim || (spousal[FSurvivorCS] && spousalClaim >= FSurvivorClaim))
                return crScenario;
            survivor = &s;
        }
    }
    // Both claims lie ahead: the scenario starts with the earlier.
    const int first = std::min(claims[0], claims[1]);
    const TDateTime start = std::min(aClientDate, aSpouseDate);
    if (EarningsTest(csClient, first, start) || EarningsTest(csSpouse, first, start))
        return crScenario;

    double lifetime = 0, timeValue = 0;
    const auto add = [&](const TRun& aRun) {
        lifetime += aRun.Total;
        timeValue += aRun.TimeValue;
    };
    for (int i = 0; i < 2; ++i) {
        const auto cs = static_cast<TClientSpouse>(i);
        const bool survives = survivor && i == FSurvivorCS;
        const int end = survives ? FSurvivorClaim : FPersons[i].LifeIndex + 1;
        add(survives ? own[i]->PaidUntilSurvivor : own[i]->Paid);
        if (spousal[i]) {
            add(Spousal(cs, MonthsEarly(cs, spousalClaim), credited[i]).Range(spousalClaim, end));
        }
        if (survives)
            add(survivor->Paid);
    }
    aRecord.Lifetime = lifetime;
    aRecord.TimeValue = FRate != 0 ? timeValue : lifetime;
    // Each own claim, paid from its month, comes before the person's other claims.
    aRecord.StartsKnown = own[0]->Income > 0 && own[1]->Income > 0;
    if (aRecord.StartsKnown) {
        aRecord.ClientStart = SSPaymentDate(FPersons[csClient].Data->SSDayOfMonth(), aClientDate);
        aRecord.SpouseStart = SSPaymentDate(FPersons[csSpouse].Data->SSDayOfMonth(), aSpouseDate);
    }
    return crScored;
}
