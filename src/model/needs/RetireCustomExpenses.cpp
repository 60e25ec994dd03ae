#include "model/needs/RetireCustomExpenses.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/needs/SpecialExpenseItems.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString CustomExpenseUnknownStart(int aMethod) { return QStringLiteral("Unknown event type: %1").arg(aMethod); }

Currency CustomExpenseGrown(Currency aValue, long double aFactor) { return RoundToCents(aValue.ToExtended() * aFactor); }

} // namespace

// ---------------------------------------------------------------- Medicare months

TRetireMedicareExpense::TRetireMedicareExpense(TDateTime aDate) : FDate(aDate), FYear(DateTime::YearOf(aDate)) {}

void TRetireMedicareExpense::Clear()
{
    FPartBIncome = Currency();
    Clear(csClient);
    Clear(csSpouse);
}

void TRetireMedicareExpense::Clear(TClientSpouse aCS)
{
    FRetired[aCS] = false;
    FExpenses[aCS] = {};
}

void TRetireMedicareExpense::Assign(const TRetireMedicareExpense& aSource)
{
    FDate = aSource.FDate;
    FYear = aSource.FYear;
    FPartBIncome = aSource.FPartBIncome;
    FExpenses = aSource.FExpenses;
    FRetired = aSource.FRetired;
}

void TRetireMedicareExpense::AddMonthValues(const TRetireMedicareExpense& aOther)
{
    for (int p = 0; p < 2; ++p) {
        for (int part = 0; part < 5; ++part)
            FExpenses[static_cast<std::size_t>(p)][static_cast<std::size_t>(part)] +=
                aOther.FExpenses[static_cast<std::size_t>(p)][static_cast<std::size_t>(part)];
        // A year's sum covers a person covered in any of its months.
        FRetired[static_cast<std::size_t>(p)] = FRetired[static_cast<std::size_t>(p)] || aOther.FRetired[static_cast<std::size_t>(p)];
    }
}

Currency TRetireMedicareExpense::PersonTotal(TClientSpouse aCS) const
{
    Currency sum;
    for (const Currency& c : FExpenses[aCS])
        sum += c;
    return sum;
}

TRetireMedicareExpense& TRetireMedicareExpenses::Add(TDateTime aDate)
{
    FItems.push_back(std::make_unique<TRetireMedicareExpense>(aDate));
    return *FItems.back();
}

TRetireMedicareExpense* TRetireMedicareExpenses::ByDate(TDateTime aDate) const
{
    const double day = std::floor(aDate);
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const double d = std::floor(FItems[static_cast<std::size_t>(mid)]->Date());
        if (d < day)
            lo = mid + 1;
        else if (d > day)
            hi = mid - 1;
        else
            return FItems[static_cast<std::size_t>(mid)].get();
    }
    return nullptr;
}

int TRetireMedicareExpenses::GetMonthsRetired(TClientSpouse aCS) const
{
    int n = 0;
    for (const auto& e : FItems)
        if (e->Retired(aCS))
            ++n;
    return n;
}

// ---------------------------------------------------------------- Medicare values

TRetireMedicareValues::TRetireMedicareValues(TRetireCustomExpenses* aOwner) : FOwner(aOwner) {}

void TRetireMedicareValues::Assign(const TRetireMedicareValues& aSource)
{
    FPartA40Quarters = aSource.FPartA40Quarters;
    FPartBIncome = aSource.FPartBIncome;
    FPartCPremium = aSource.FPartCPremium;
    FPartDPremium = aSource.FPartDPremium;
    FIncomeCOLA = aSource.FIncomeCOLA;
}

void TRetireMedicareValues::Clear()
{
    FMonthly.Clear();
    FAvgMonthly.Clear();
    FAnnual.Clear();
    FPartBIncomeCalculated = false;
    FTotalPartCost = {};
    FTotalPersonCost = {};
    FTotalCost = Currency();
}

bool TRetireMedicareValues::PartBAutoCalc() const { return FPartBIncome == MedicarePartBFromIncome; }

Currency TRetireMedicareValues::PartBCurrentPremium() const
{
    const TMedicareCostRec costs = GetCurrentMedicareCosts();
    if (!PartBAutoCalc())
        return GetMedicareTierPremium(costs, FPartBIncome);
    IRetireNeedsActMgr* mgr = FOwner ? FOwner->ActMgr() : nullptr;
    const bool married = FOwner && FOwner->HasSpouse();
    // Priced as the schedule prices the year: on the tax return of two years before.
    const Currency income = mgr ? mgr->IncomeForYear(costs.TableYear - 2) : Currency(-1);
    return CalcMedicarePartBPremium(married, costs.TableYear, income.ToDouble(), 0, 0);
}

Currency TRetireMedicareValues::GetInitMonthlyCost(TClientSpouse aCS, TMedicarePart aPart) const
{
    for (int i = 0; i < FMonthly.Count(); ++i)
        if (FMonthly[i].Retired(aCS))
            return FMonthly[i].Expense(aCS, aPart);
    return Currency();
}

Currency TRetireMedicareValues::GetInitMonthlyCostTotal(TClientSpouse aCS) const
{
    for (int i = 0; i < FMonthly.Count(); ++i)
        if (FMonthly[i].Retired(aCS))
            return FMonthly[i].PersonTotal(aCS);
    return Currency();
}

Currency TRetireMedicareValues::GetAvgMonthlyCost(TClientSpouse aCS, TMedicarePart aPart) const
{
    const int months = FMonthly.GetMonthsRetired(aCS);
    if (months == 0)
        return Currency();
    return RoundToCents(FTotalPartCost[aCS][aPart].ToExtended() / months);
}

Currency TRetireMedicareValues::GetAvgMonthlyCostTotal(TClientSpouse aCS) const
{
    Currency sum;
    for (int part = mpA; part <= mpTotal; ++part)
        sum += GetAvgMonthlyCost(aCS, static_cast<TMedicarePart>(part));
    return sum;
}

void TRetireMedicareValues::AfterCalculate()
{
    FAvgMonthly.Clear();
    FAnnual.Clear();
    TRetireMedicareExpense* annual = nullptr;
    std::vector<std::array<int, 2>> coveredMonths;
    for (int i = 0; i < FMonthly.Count(); ++i) {
        const TRetireMedicareExpense& m = FMonthly[i];
        if (!annual || annual->Year() != m.Year()) {
            FAvgMonthly.Add(m.Date()).Assign(m);
            annual = &FAnnual.Add(m.Date());
            annual->Assign(m);
            coveredMonths.push_back({});
        } else {
            annual->AddMonthValues(m);
        }
        for (const TClientSpouse cs : {csClient, csSpouse})
            coveredMonths.back()[cs] += m.Retired(cs) ? 1 : 0;
    }
    // A year's average is over the months the person is covered: a person
    // covered from mid-year, or a premium that changes within the year, is
    // not the year's first month.
    for (int y = 0; y < FAnnual.Count(); ++y) {
        TRetireMedicareExpense& avg = FAvgMonthly[y];
        const TRetireMedicareExpense& sum = FAnnual[y];
        for (const TClientSpouse cs : {csClient, csSpouse}) {
            const int months = coveredMonths[static_cast<std::size_t>(y)][cs];
            avg.SetRetired(cs, months > 0);
            for (int part = mpA; part <= mpTotal; ++part) {
                const auto mp = static_cast<TMedicarePart>(part);
                avg.SetExpense(cs, mp, months > 0 ? RoundToCents(sum.Expense(cs, mp).ToExtended() / months) : Currency());
            }
        }
    }
    FTotalPartCost = {};
    FTotalPersonCost = {};
    FTotalCost = Currency();
    for (int p = csClient; p <= csSpouse; ++p) {
        const auto cs = static_cast<TClientSpouse>(p);
        for (int i = 0; i < FMonthly.Count(); ++i) {
            if (!FMonthly[i].Retired(cs))
                continue;
            for (int part = mpA; part <= mpTotal; ++part)
                FTotalPartCost[cs][static_cast<std::size_t>(part)] += FMonthly[i].Expense(cs, static_cast<TMedicarePart>(part));
        }
        for (const Currency& c : FTotalPartCost[cs])
            FTotalPersonCost[cs] += c;
        FTotalCost += FTotalPersonCost[cs];
    }
}

// ---------------------------------------------------------------- one expense

TRetireCustomExpense::TRetireCustomExpense(TRetireCustomExpenses* aOwner, TRetireCustomExpenseKind aKind, int aID)
    : FOwner(aOwner), FID(aID), FKind(aKind)
{
    if (aKind == rceMedicare)
        FMedicare = std::make_unique<TRetireMedicareValues>(aOwner);
}

TRetireCustomExpense::~TRetireCustomExpense() = default;

void TRetireCustomExpense::Assign(const TRetireCustomExpense& aSource)
{
    if (&aSource == this)
        return;
    FID = aSource.FID;
    FKind = aSource.FKind;
    FPerson = aSource.FPerson;
    FName = aSource.FName;
    FFreq = aSource.FFreq;
    FStartMethod = aSource.FStartMethod;
    FStartValue = aSource.FStartValue;
    FEndMethod = aSource.FEndMethod;
    FEndValue = aSource.FEndValue;
    FExpense = aSource.FExpense;
    FExpenseCOLA = aSource.FExpenseCOLA;
    FEffectveCOLA = 1 + FExpenseCOLA / 100;
    FTaxType = aSource.FTaxType;
    FActive = aSource.FActive;
    FDirty = true;
    if (FMedicare && aSource.FMedicare)
        FMedicare->Assign(*aSource.FMedicare);
}

void TRetireCustomExpense::AssignItem(const TSpecialExpenseItem& aItem, bool aHasSpouse)
{
    FPerson = aHasSpouse ? aItem.Person : csClient;
    FName = aItem.Name;
    FFreq = aItem.Freq;
    FStartMethod = aItem.StartMethod;
    FStartValue = aItem.StartValue();
    FEndMethod = aItem.EndMethod;
    FEndValue = aItem.EndValue();
    FExpense = aItem.Value;
    SetExpenseCOLA(aItem.COLA);
    FTaxType = aItem.Taxable ? cettTaxed : cettNotTaxed;
    FActive = aItem.Active;
    FDirty = true;
    if (FMedicare) {
        for (const TClientSpouse cs : {csClient, csSpouse}) {
            FMedicare->SetPartAQualification(cs, aItem.PartA40Quarters(cs));
            FMedicare->SetPartCPremium(cs, aItem.PartCPremium(cs));
            FMedicare->SetPartDPremium(cs, aItem.PartDPremium(cs));
        }
        FMedicare->SetPartBIncome(aItem.PartBIncome);
        FMedicare->SetIncomeCOLA(aItem.AnnualIncomeTierIncrease);
    }
}

void TRetireCustomExpense::SetActive(bool aValue)
{
    if (aValue == FActive)
        return;
    FActive = aValue;
    if (FOwner)
        FOwner->DoChanged();
}

void TRetireCustomExpense::SetStart(TSpecialExpenseStartMethod aMethod, double aValue)
{
    FStartMethod = aMethod;
    FStartValue = aValue;
    FDirty = true;
}

void TRetireCustomExpense::SetEnd(TSpecialExpenseEndMethod aMethod, double aValue)
{
    FEndMethod = aMethod;
    FEndValue = aValue;
    FDirty = true;
}

void TRetireCustomExpense::SetExpenseCOLA(double aValue)
{
    FExpenseCOLA = aValue;
    FEffectveCOLA = 1 + aValue / 100;
    FDirty = true;
}

IRetireNeedsPerson* TRetireCustomExpense::OwnerPerson() const
{
    IRetireNeedsActMgr* mgr = FOwner ? FOwner->ActMgr() : nullptr;
    if (!mgr)
        return nullptr;
    if (FPerson == csSpouse && mgr->HasSpouse() && mgr->Spouse())
        return mgr->Spouse();
    return mgr->Client();
}

TDateTime TRetireCustomExpense::StartDate()
{
    if (FDirty)
        Recalculate();
    return FStartDate;
}

TDateTime TRetireCustomExpense::EndDate()
{
    if (FDirty)
        Recalculate();
    return FEndDate;
}

TDateTime TRetireCustomExpense::CalcStartDate(const IRetireNeedsPerson& aOwner, TSpecialExpenseStartMethod aStartMethod,
                                              double aStartValue)
{
    const IRetireNeedsPerson* partner = aOwner.HasSpouse() ? aOwner.Partner() : nullptr;
    TDateTime result = aOwner.RetireLifeExpectDate();
    switch (aStartMethod) {
    case resmAge:
        result = CalculateDate(aOwner.DOB(), aStartValue);
        break;
    case resmDate:
        result = aStartValue;
        break;
    case resmYearsAfterRetire:
        result = LastDayOfMonthAfter(1, CalculateDate(aOwner.RetireDate(), aStartValue));
        break;
    case resmRetirement:
        result = LastDayOfMonthAfter(1, aOwner.RetireDate());
        break;
    case resmSecondRetire:
        if (partner)
            result = LastDayOfMonthAfter(1, std::max(LastDayOfMonth(aOwner.RetireDate()),
                                                     LastDayOfMonth(partner->RetireDate())));
        break;
    case resmFirstDeceased:
        if (partner)
            result = std::min(aOwner.RetireLifeExpectDate(), partner->RetireLifeExpectDate());
        break;
    default:
        throw EArgumentError(CustomExpenseUnknownStart(static_cast<int>(aStartMethod)));
    }
    return LastDayOfMonth(result);
}

TDateTime TRetireCustomExpense::CalcEndDate(const IRetireNeedsPerson& aOwner, TSpecialExpenseFreq aFreq,
                                            TDateTime aStartDate, double aEndValue, TSpecialExpenseEndMethod aEndMethod)
{
    if (aFreq == sefLumpSum)
        return aStartDate;
    const IRetireNeedsPerson* partner = aOwner.HasSpouse() ? aOwner.Partner() : nullptr;
    TDateTime result = aOwner.RetireLifeExpectDate();
    switch (aEndMethod) {
    case seemOwnersLife:
        result = aOwner.RetireLifeExpectDate();
        break;
    case seemBothLifeExpect:
        if (partner)
            result = std::max(aOwner.RetireLifeExpectDate(), partner->RetireLifeExpectDate());
        break;
    case seemmMonths:
        result = DateTime::IncMonth(aStartDate + 1, static_cast<int>(std::trunc(aEndValue)) - 1) - 1;
        break;
    case seemNumYears:
        result = DateTime::IncMonth(aStartDate, static_cast<int>(std::trunc(12 * aEndValue))) - 1;
        break;
    case seemSecondRetire:
        if (partner)
            result = std::max(aOwner.RetireDate(), partner->RetireDate());
        break;
    case seemFirstDeceased:
        if (partner)
            result = std::min(aOwner.RetireLifeExpectDate(), partner->RetireLifeExpectDate());
        break;
    case seemAge:
        result = CalculateDate(aOwner.DOB(), aEndValue);
        break;
    case seemDate:
        result = aEndValue;
        break;
    }
    if (!IsLastDayOfMonth(result))
        result = PrevMonthLastDay(result);
    return result;
}

void TRetireCustomExpense::Recalculate()
{
    if (FKind == rceMedicare) {
        RecalculateMedicare();
    } else if (IRetireNeedsPerson* owner = OwnerPerson()) {
        FStartDate = CalcStartDate(*owner, FStartMethod, FStartValue);
        FEndDate = CalcEndDate(*owner, FFreq, FStartDate, FEndValue, FEndMethod);
        FExpenseMonth = DateTime::MonthOf(FStartDate);
    } else {
        FStartDate = 0;
        FEndDate = -1;
    }
    FDirty = false;
}

void TRetireCustomExpense::RecalculateMedicare()
{
    const TMedicareCostRec costs = GetCurrentMedicareCosts();
    FFreq = sefMonthly;
    IRetireNeedsActMgr* mgr = FOwner ? FOwner->ActMgr() : nullptr;
    TRetireMedicareValues& mv = *FMedicare;
    mv.Clear();
    mv.FPartBLastYear = -1;
    mv.FPartBLastMarried = false;
    mv.FPartBLastPremium = Currency();
    mv.FPartBYearIncome = Currency();
    mv.FPartBIncomeCalculated = mv.PartBAutoCalc();
    mv.FLifeExpectDate = {};
    IRetireNeedsPerson* persons[2] = {mgr ? mgr->Client() : nullptr,
                                      mgr && mgr->HasSpouse() ? mgr->Spouse() : nullptr};
    std::array<TDateTime, 2> coverStart{};
    std::array<TDateTime, 2> coverEnd{-1, -1};
    std::array<Currency, 2> partA{};
    bool any = false;
    FStartDate = 0;
    FEndDate = -1;
    for (int p = 0; p < 2; ++p) {
        IRetireNeedsPerson* person = persons[p];
        if (!person)
            continue;
        const auto cs = static_cast<TClientSpouse>(p);
        coverStart[cs] = std::max(LastDayOfMonth(DateTime::IncMonth(person->DOB(), 780)),
                                  LastDayOfMonthAfter(1, person->RetireDate()));
        coverEnd[cs] = person->RetireLifeExpectDate();
        partA[cs] = GetMedicarePartAPremium(costs, mv.FPartA40Quarters[cs]);
        mv.FLifeExpectDate[cs] = coverEnd[cs];
        FStartDate = any ? std::min(FStartDate, coverStart[cs]) : coverStart[cs];
        FEndDate = any ? std::max(FEndDate, coverEnd[cs]) : coverEnd[cs];
        any = true;
    }
    FExpenseMonth = any ? DateTime::MonthOf(FStartDate) : 1;
    if (!any)
        return;
    const Currency fixedPartB = mv.FPartBIncomeCalculated ? Currency()
                                                          : GetMedicareTierPremium(costs, mv.FPartBIncome < 0 || mv.FPartBIncome > 5 ? 0 : mv.FPartBIncome);
    int year = DateTime::YearOf(FStartDate) - 1;
    long double factor = std::pow(static_cast<long double>(FEffectveCOLA), year - costs.TableYear);
    for (TDateTime d = FStartDate; d <= FEndDate; d = LastDayOfMonthAfter(1, d)) {
        TRetireMedicareExpense& e = mv.FMonthly.Add(d);
        if (e.Year() != year) {
            factor *= FEffectveCOLA;
            year = e.Year();
        }
        for (int p = 0; p < 2; ++p) {
            const auto cs = static_cast<TClientSpouse>(p);
            if (!persons[p] || d < coverStart[cs] || d > coverEnd[cs])
                continue;
            e.SetRetired(cs, true);
            e.SetExpense(cs, mpA, CustomExpenseGrown(partA[cs], factor));
            if (!mv.FPartBIncomeCalculated)
                e.SetExpense(cs, mpB, CustomExpenseGrown(fixedPartB, factor));
            e.SetExpense(cs, mpC, CustomExpenseGrown(mv.FPartCPremium[cs], factor));
            e.SetExpense(cs, mpD, CustomExpenseGrown(mv.FPartDPremium[cs], factor));
        }
    }
}

Currency TRetireCustomExpense::ExpenseForDate(const TRetireIncomeNeed& aPeriod, TCustomExpenseTaxTypeSet aTaxTypes)
{
    return ExpenseForDate(aPeriod.Date(), aTaxTypes);
}

Currency TRetireCustomExpense::ExpenseForDate(TDateTime aDate, TCustomExpenseTaxTypeSet aTaxTypes)
{
    if (!FActive)
        return Currency();
    if (aDate < StartDate() || aDate > EndDate())
        return Currency();
    if (!aTaxTypes.IsEmpty() && !aTaxTypes.Contains(FTaxType))
        return Currency();
    if (FFreq == sefAnnaully && DateTime::MonthOf(aDate) != FExpenseMonth)
        return Currency();
    if (FKind == rceMedicare)
        return MedicareExpenseForDate(aDate);
    const int years = AgeAtDateIncl(Clock::Today(), aDate);
    return CustomExpenseGrown(FExpense, std::pow(static_cast<long double>(FEffectveCOLA), years));
}

Currency TRetireCustomExpense::MedicareExpenseForDate(TDateTime aDate)
{
    TRetireMedicareValues& mv = *FMedicare;
    TRetireMedicareExpense* e = mv.FMonthly.ByDate(aDate);
    if (!e)
        return Currency();
    if (mv.FPartBIncomeCalculated) {
        IRetireNeedsActMgr* mgr = FOwner ? FOwner->ActMgr() : nullptr;
        bool married = false;
        if (mgr && mgr->HasSpouse() && mgr->Client() && mgr->Spouse())
            married = aDate <= std::min(mgr->Client()->RetireLifeExpectDate(), mgr->Spouse()->RetireLifeExpectDate());
        const int year = DateTime::YearOf(aDate);
        if (year != mv.FPartBLastYear) {
            // Income-related premiums look at the tax return of two years before.
            mv.FPartBYearIncome = mgr ? mgr->IncomeForYear(year - 2) : Currency(-1);
            e->SetPartBIncome(mv.FPartBYearIncome);
        }
        if (year != mv.FPartBLastYear || married != mv.FPartBLastMarried) {
            mv.FPartBLastYear = year;
            mv.FPartBLastMarried = married;
            // A change of marital status later in the year uses that year's income too.
            mv.FPartBLastPremium = CalcMedicarePartBPremium(married, year, mv.FPartBYearIncome.ToDouble(),
                                                            mv.FIncomeCOLA, FExpenseCOLA);
        }
        for (const TClientSpouse cs : {csClient, csSpouse})
            if (e->Retired(cs))
                e->SetExpense(cs, mpB, mv.FPartBLastPremium);
    }
    return e->TotalExpense();
}

void TRetireCustomExpense::AfterCalculate()
{
    if (FMedicare)
        FMedicare->AfterCalculate();
}

QString TRetireCustomExpense::Description(bool aIncludeInflationNote, bool aIncludeTaxation) const
{
    IRetireNeedsActMgr* mgr = FOwner ? FOwner->ActMgr() : nullptr;
    if (FKind == rceMedicare) {
        const TMedicareCostRec costs = GetCurrentMedicareCosts();
        const bool withSpouse = mgr && mgr->HasSpouse() && mgr->Spouse();
        QString s = FName + QStringLiteral(": ");
        for (int p = 0; p < (withSpouse ? 2 : 1); ++p) {
            const auto cs = static_cast<TClientSpouse>(p);
            if (withSpouse && mgr->GetPerson(p))
                s += mgr->GetPerson(p)->FirstName() + QStringLiteral(": ");
            if (FMedicare->PartA40Quarters(cs))
                s += QStringLiteral("Part A: Qualified with 40 quarters, no premium required; ");
            else
                s += Format(QStringLiteral("Part A: Not qualified for full coverage.  Monthly premium is %.0m; "),
                            {GetMedicarePartAPremium(costs, mpaNonQualified).ToDouble()});
            const QString partB = FMedicare->PartBAutoCalc()
                                      ? QStringLiteral("Part B: Premium is is recalcualted each year based on income. ")
                                      : QStringLiteral("Part B:");
            s += Format(QStringLiteral("%s Premium is %.0m; "), {partB, FMedicare->PartBCurrentPremium().ToDouble()});
            s += Format(QStringLiteral("Part C: Premium is %.0m; and "), {FMedicare->PartCPremium(cs).ToDouble()});
            s += Format(QStringLiteral("Part D: Premium is %.0m. "), {FMedicare->PartDPremium(cs).ToDouble()});
        }
        const QString tiers = FMedicare->PartBAutoCalc()
                                  ? QStringLiteral(" Part B income tiers are indexed at %1 per year.")
                                        .arg(TrimmedPercent(FMedicare->IncomeCOLA(), 4))
                                  : QString();
        return Format(QStringLiteral("%s Medicare premiums shown are for %d and increase at %s per year.%s"),
                      {s, static_cast<int>(costs.TableYear), TrimmedPercent((FEffectveCOLA - 1) * 100, 2), tiers});
    }

    const QString value = WholeMoney(FExpense);
    const QString age = TrimmedValue(FStartValue, 2);
    const QString date = NeedsMonthYearText(FStartValue);
    QString s;
    const int col = FFreq == sefLumpSum ? 0 : (FFreq == sefMonthly ? 1 : 2);
    auto pick = [&](const char* aLump, const char* aMonthly, const char* aAnnual) {
        return QString::fromLatin1(col == 0 ? aLump : (col == 1 ? aMonthly : aAnnual));
    };
    switch (FStartMethod) {
    case resmAge:
        s = Format(pick("%s: At age %s a lump sum expense of %s.", "%s: Starting at age %s a monthly expense of %s",
                        "%s: Starting at age %s an annual expense of %s"),
                   {FName, age, value});
        break;
    case resmDate:
        s = Format(pick("%s: At %s a lump sum expense of %s.", "%s: Starting on %s a monthly expense of %s",
                        "%s: Starting on %s an annual expense of %s"),
                   {FName, date, value});
        break;
    case resmYearsAfterRetire:
        s = Format(pick("%s: %s years after retirement a lump sum expense of %s.",
                        "%s: Starting %s years after retirement, a monthly expense of %s",
                        "%s: Starting %s years after retirement, an annual expense of %s"),
                   {FName, age, value});
        break;
    case resmRetirement:
        s = Format(pick("%s: At retirement a lump sum expense of %s.", "%s: At retirement a monthly expense of %s",
                        "%s: At retirement an annual expense of %s"),
                   {FName, value});
        break;
    case resmSecondRetire:
        s = Format(pick("%s: At the second retirement a lump sum expense of %s.",
                        "%s: Starting at the second retirement a monthly expense of %s",
                        "%s: Starting at the second retirement an annual expense of %s"),
                   {FName, value});
        break;
    case resmFirstDeceased:
        s = Format(pick("%s: At the first death a lump sum expense of %s.",
                        "%s: Starting at the first death a monthly expense of %s",
                        "%s: Starting at the first death an annual expense of %s"),
                   {FName, value});
        break;
    default:
        throw EArgumentError(CustomExpenseUnknownStart(static_cast<int>(FStartMethod)));
    }
    if (FFreq != sefLumpSum) {
        const IRetireNeedsPerson* owner = OwnerPerson();
        const QString possessive = QStringLiteral("%1's").arg(owner ? owner->FirstName() : QString());
        switch (FEndMethod) {
        case seemOwnersLife:
            s = Format(QStringLiteral("%s which continues for %s life."), {s, possessive});
            break;
        case seemBothLifeExpect:
            s = Format(QStringLiteral("%s which continues for all of retirement."), {s});
            break;
        case seemmMonths:
            s = Format(QStringLiteral("%s which continue for %d months."), {s, static_cast<int>(std::trunc(FEndValue))});
            break;
        case seemNumYears:
            s = Format(QStringLiteral("%s which continues for %d years."), {s, static_cast<int>(std::trunc(FEndValue))});
            break;
        case seemSecondRetire:
            s = Format(QStringLiteral("%s which continues until both a retired."), {s});
            break;
        case seemFirstDeceased:
            s = Format(QStringLiteral("%s which continues until the first death."), {s});
            break;
        case seemAge:
            s = Format(QStringLiteral("%s which continues until %s is %s years old."),
                       {s, possessive, TrimmedValue(FEndValue, 2)});
            break;
        case seemDate:
            s = Format(QStringLiteral("%s which continues until %s."), {s, NeedsShortDateText(FEndValue)});
            break;
        default:
            throw EArgumentError(
                QStringLiteral("Unhanled EndMethod in TRetireCustomExpense.Description: %1").arg(static_cast<int>(FEndMethod)));
        }
    }
    if (FExpenseCOLA > 0)
        s = Format(QStringLiteral("%s The value %swill increase by %s annually."),
                   {s, aIncludeInflationNote ? QStringLiteral("(shown in today's dollars) ") : QString(),
                    TrimmedPercent(FExpenseCOLA, 4)});
    if (aIncludeTaxation)
        s += QStringLiteral(" The expense is ") + (FTaxType == cettTaxed ? QString() : QStringLiteral("not "))
             + QStringLiteral("taxable.");
    return s;
}

// ---------------------------------------------------------------- the list

TRetireCustomExpenses::TRetireCustomExpenses(IRetireNeedsActMgr* aActMgr) : FActMgr(aActMgr) {}

TRetireCustomExpenses::~TRetireCustomExpenses() = default;

bool TRetireCustomExpenses::HasSpouse() const { return FActMgr && FActMgr->HasSpouse(); }

TRetireCustomExpense& TRetireCustomExpenses::Add(TRetireCustomExpenseKind aKind, int aID)
{
    FItems.push_back(std::make_unique<TRetireCustomExpense>(this, aKind, aID));
    return *FItems.back();
}

TRetireCustomExpense& TRetireCustomExpenses::Add(const TSpecialExpenseItem& aItem)
{
    TRetireCustomExpense& e = Add(aItem.Kind == sekMedicare ? rceMedicare : rceNormal, aItem.ID());
    e.AssignItem(aItem, HasSpouse());
    return e;
}

void TRetireCustomExpenses::AssignTo(TRetireCustomExpenses& aDest) const
{
    if (&aDest == this)
        return;
    aDest.FItems.clear();
    for (const auto& e : FItems)
        aDest.Add(e->Kind(), e->ID()).Assign(*e);
}

void TRetireCustomExpenses::Invalidate()
{
    for (const auto& e : FItems)
        e->Invalidate();
}

TRetireCustomExpense* TRetireCustomExpenses::ByID(int aID) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->ID() == aID)
            return it->get();
    return nullptr;
}

int TRetireCustomExpenses::CountKind(TRetireCustomExpenseKind aKind) const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [&](const auto& e) { return e->Kind() == aKind; }));
}

TRetireCustomExpense* TRetireCustomExpenses::ByKind(TRetireCustomExpenseKind aKind, int aIndex) const
{
    int n = 0;
    for (const auto& e : FItems)
        if (e->Kind() == aKind && n++ == aIndex)
            return e.get();
    return nullptr;
}

Currency TRetireCustomExpenses::ExpenseForDate(TDateTime aDate, TCustomExpenseTaxTypeSet aTaxTypes)
{
    Currency sum;
    for (const auto& e : FItems)
        sum += e->ExpenseForDate(aDate, aTaxTypes);
    return sum;
}

void TRetireCustomExpenses::ExpensesForDates(TDateTime aDate, TRetireCustomExpenseItems& aItems)
{
    for (const auto& e : FItems) {
        if (!e->Active())
            continue;
        const Currency v = e->ExpenseForDate(aDate);
        if (v > Currency())
            aItems.Add(e->ID(), e->TaxType(), v);
    }
}

void TRetireCustomExpenses::ExpensesForDates(const TRetireIncomeNeed& aPeriod, TRetireCustomExpenseItems& aItems)
{
    ExpensesForDates(aPeriod.Date(), aItems);
}

void TRetireCustomExpenses::AfterCalculate()
{
    for (const auto& e : FItems)
        e->AfterCalculate();
}

void TRetireCustomExpenses::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}

int TRetireCustomExpenses::ActiveCount() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& e) { return e->Active(); }));
}
