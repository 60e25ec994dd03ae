#include "gap/pension/PensionDBCostAnalysisClass.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "gap/pension/DBActiveOptionGuard.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/plans/definitions/DBPlanOptions.h"

#include <cmath>

namespace {

// Growth over a stretch of days in a 365- and a 366-day year; a rate of 0 grows nothing.
class TCostMonthFactors
{
public:
    explicit TCostMonthFactors(double aROR)
    {
        for (int l = 0; l < 2; ++l)
            FDaily[l] = std::pow(1.0L + aROR / 100.0L, 1.0L / (365 + l)) - 1;
    }
    long double Factor(int aDays, bool aLeapYear) const
    {
        return aDays > 0 ? std::pow(1 + FDaily[aLeapYear ? 1 : 0], static_cast<long double>(aDays)) : 1.0L;
    }

private:
    long double FDaily[2]{};
};

// The pension paid in the month, in dollars.
double CostMonthIncome(const TActRetireMonth& aMonth) { return aMonth.TotalDist().ToDouble(); }

// The survivor income comes from the participant's income under an
// unmodified-option method, else from the option's own.
bool CostSurvivorFromPrimary(TDBActBaseOption& aOption)
{
    const auto* plan = dynamic_cast<const TDBPlanOption*>(aOption.PlanOption());
    return plan && plan->SpousePercentMethod == dbspmUmodifiedOption;
}

// The last ledger entry on or before aDate (whole days), -1 when the ledger starts after it.
int CostLastIndexOnOrBefore(const TActRetireMonths& aMonths, TDateTime aDate)
{
    const int key = static_cast<int>(std::floor(aDate));
    int last = -1;
    for (int i = 0; i < aMonths.Count(); ++i) {
        if (aMonths.Items(i).DateInt() > key)
            break;
        last = i;
    }
    return last;
}

void CostRecalculate(TRetireCalcs& aCalcs)
{
    aCalcs.RetireValues().Invalidate();
    aCalcs.RetireValues().RetireSavingsNeeded();
}

} // namespace

void TDBIncomeYear::AssignSecondaryValues(double aMonthly, double aAnnual, double aSpouseMonthly, double aAccumDiff,
                                          double aAccumDiffROR)
{
    FSecondaryMonthlyAnnuity = aMonthly;
    FSecondaryAnnualAnnuity = aAnnual;
    FSecondarySpouseMonthlyAnnuity = aSpouseMonthly;
    FAccumDiff = aAccumDiff;
    FAccumDiffROR = aAccumDiffROR;
}

TDBIncomeYear& TDBIncomeYears::Add(int aAge, double aMonthly, double aAnnual, double aSpouseMonthly)
{
    FItems.emplace_back(aAge, aMonthly, aAnnual, aSpouseMonthly);
    return FItems.back();
}

void TDBCostAnalysisCalc::UpdateCalcs(TClientSpouse aCS, const QString& aPrimaryOption, const QString& aSecondaryOption,
                                      double aROR)
{
    FYears.Clear();
    const int index = aCS == csSpouse ? 1 : 0;
    if (index > FREtireCalcs.HighCS())
        return;
    TRetirePerson& person = FREtireCalcs.Persons(index);
    TDBAccount* act = person.DBAct();
    if (person.PensionActType() != pptDB || !act)
        return;
    const TDateTime lifeExpect = person.RetireLifeExpectDate();
    const int primaryIdx = act->Options().GetIndexByName(aPrimaryOption, true);
    const int secondaryIdx = act->Options().GetIndexByName(aSecondaryOption, true);
    if (primaryIdx < 0 || secondaryIdx < 0)
        return;
    const TCostMonthFactors factors(aROR);

    TDBActiveOptionGuard guard(FREtireCalcs, *act);
    act->SetActiveOptionIdx(primaryIdx);
    CostRecalculate(FREtireCalcs);
    const TActRetireMonths& primary = act->MonthlyValues();
    if (primary.Count() == 0)
        return;
    // A life expectancy between two ledger days ends with the month before it.
    const int last = CostLastIndexOnOrBefore(primary, lifeExpect);
    if (last < 1)
        return;
    std::vector<double> reference(static_cast<std::size_t>(last) + 1, 0.0);
    for (int p = 1; p <= last; ++p)
        reference[static_cast<std::size_t>(p)] = CostMonthIncome(primary.Items(p));

    // Each year's monthly and survivor incomes are those of its first month.
    const auto yearRows = [&](TDBActBaseOption& aOption, const TActRetireMonths& aMonths, int aLast, auto&& aCloseYear) {
        const double share = aOption.SpousePercent() / 100.0;
        const bool fromPrimary = CostSurvivorFromPrimary(aOption);
        double monthly = 0;
        double survivor = 0;
        long double annual = 0;
        for (int p = 1; p <= aLast; ++p) {
            const double v = CostMonthIncome(aMonths.Items(p));
            if (p % 12 == 1) {
                monthly = v;
                const long double base = fromPrimary ? reference[static_cast<std::size_t>(p)] : v;
                // The survivor's rate as the account pays it: a federal one in whole dollars.
                survivor = act->SurvivorMonthlyRate(aOption, CentsHalfEven(base * share)).ToDouble();
            }
            annual += v;
            aCloseYear(p, v, p % 12 == 0 || p == aLast, monthly, static_cast<double>(annual), survivor);
            if (p % 12 == 0 || p == aLast)
                annual = 0;
        }
    };

    int age = person.RetireAgeInt();
    yearRows(*act->ActiveOption(), primary, last,
             [&](int, double, bool aClose, double aMonthly, double aAnnual, double aSurvivor) {
                 if (!aClose)
                     return;
                 FYears.Add(age, aMonthly, aAnnual, aSurvivor);
                 ++age;
             });

    act->SetActiveOptionIdx(secondaryIdx);
    CostRecalculate(FREtireCalcs);
    const TActRetireMonths& secondary = act->MonthlyValues();
    // A shorter ledger of the other option ends its rows where it ends.
    const int secondaryLast = std::min(last, secondary.Count() - 1);
    long double accum = 0;
    long double accumROR = 0;
    int row = 0;
    yearRows(*act->ActiveOption(), secondary, secondaryLast,
             [&](int p, double v, bool aClose, double aMonthly, double aAnnual, double aSurvivor) {
                 const TActRetireMonth& month = secondary.Items(p);
                 // The days since the entry before, from the dates themselves.
                 const int days = month.DateInt() - secondary.Items(p - 1).DateInt();
                 const long double d = reference[static_cast<std::size_t>(p)] - static_cast<long double>(v);
                 accum += d;
                 accumROR = CentsHalfEven(accumROR * factors.Factor(days, month.LeapYear())).ToExtended() + d;
                 if (!aClose || row >= FYears.Count())
                     return;
                 FYears.Items(row).AssignSecondaryValues(aMonthly, aAnnual, aSurvivor, static_cast<double>(accum),
                                                         static_cast<double>(accumROR));
                 ++row;
             });
}

TDBOverviewItem& TDBOverviewItems::Add(TClientSpouse aCS, const QString& aOptionName, const QString& aDescrip)
{
    FItems.emplace_back(aCS, aOptionName, aDescrip);
    return FItems.back();
}

void TDBCostAnalysisOverview::UpdateCalcs(TClientSpouse aCS)
{
    FData.Clear();
    struct TFinal
    {
        TRetireCalcs& RC;
        ~TFinal()
        {
            try {
                RC.RetireValues().SavingsNeededPreTax();
            } catch (...) {
                // The settings are back; a failing recalculation shows on the next refresh.
            }
        }
    } final{FRC};
    for (int i = 0; i <= FRC.HighCS(); ++i) {
        if (!FPrinting && i != (aCS == csSpouse ? 1 : 0))
            continue;
        if (FRC.Persons(i).PensionActType() != pptDB || !FRC.Persons(i).DBAct())
            continue;
        AddPerson(i);
    }
}

void TDBCostAnalysisOverview::AddPerson(int aIndex)
{
    TRetirePerson& person = FRC.Persons(aIndex);
    TDBAccount& act = *person.DBAct();
    const TClientSpouse cs = aIndex == 1 ? csSpouse : csClient;

    // Restores the elected option and, where changed, the life expectancy.
    struct TRestore
    {
        TRetirePerson& Person;
        TDBAccount& Act;
        int OptionID;
        bool LifeChanged = false;
        TLifeExpectMethod Method = lemAge;
        double AgeData = 0;
        ~TRestore()
        {
            try {
                Act.SetActiveOptionID(OptionID);
                if (LifeChanged) {
                    Person.SetRetireLifeExpectMethod(Method);
                    Person.SetRetireLifeExpectAgeData(AgeData);
                }
            } catch (...) {
                // Put back as far as it goes; the final recalculation follows.
            }
        }
    } restore{person, act, act.ActiveOptionID()};
    if (person.RetireLifeExpectYears() < 20) {
        restore.Method = person.RetireLifeExpectMethod();
        restore.AgeData = person.RetireLifeExpectAgeData();
        restore.LifeChanged = true;
        // The ledger then covers at least the 20 years the overview shows.
        person.SetRetireLifeExpectMethod(lemAge);
        person.SetRetireLifeExpectAgeData(person.RetireAgeDbl() + 21);
    }

    const int m = BenefitValue == obvAnnual ? 12 : 1;
    const QString benefitText = BenefitValue == obvAnnual ? QStringLiteral("Annual Benefit") : QStringLiteral("Monthly Benefit");
    std::array<Currency, TDBOverviewItem::colCount> refBenefit{};
    std::array<Currency, TDBOverviewItem::colCount> refAccum{};
    std::array<bool, TDBOverviewItem::colCount> refAvailable{};
    for (int j = 0; j < act.Options().VisibleCount(); ++j) {
        TDBActBaseOption* visible = act.Options().VisibleOptions(j);
        if (!visible)
            continue;
        act.SetActiveOptionID(visible->OptionID());
        FRC.RetireValues().Invalidate();
        FRC.RetireValues().SavingsNeededPreTax();
        TDBActBaseOption& option = *act.ActiveOption();
        const TActRetireMonths& ledger = option.MonthlyValues();
        const QString name = option.ShortName();

        TDBOverviewItem& benefit = FData.Add(cs, name, benefitText);
        benefit.SetValue(TDBOverviewItem::colRetirement, m == 12 ? option.AnnualValue() : option.MonthlyValue());
        TDBOverviewItem& accum = FData.Add(cs, name, QStringLiteral("Accumulated Income"));
        accum.SetAvailable(TDBOverviewItem::colRetirement, false);
        // The payments are entries 1 on, as in the year-by-year comparison; a
        // ledger that ends earlier leaves the later years "N/A".
        Currency running;
        int summed = 0;
        for (std::size_t y = 0; y < YearMonths.size(); ++y) {
            const int col = static_cast<int>(y) + TDBOverviewItem::colYear5;
            const int entry = YearMonths[y];
            const bool exists = entry < ledger.Count();
            benefit.SetAvailable(col, exists);
            accum.SetAvailable(col, exists);
            if (!exists)
                continue;
            benefit.SetValue(col, ledger.Items(entry).TotalDist() * m);
            for (; summed < entry; ++summed)
                running += ledger.Items(summed + 1).TotalDist();
            accum.SetValue(col, running);
        }
        if (j == 0) {
            for (int c = 0; c < TDBOverviewItem::colCount; ++c) {
                refBenefit[static_cast<std::size_t>(c)] = benefit.Value(c);
                refAccum[static_cast<std::size_t>(c)] = accum.Value(c);
                refAvailable[static_cast<std::size_t>(c)] = benefit.Available(c);
            }
            continue;
        }
        const TDBOverviewItem benefitRow = benefit;
        const TDBOverviewItem accumRow = accum;
        TDBOverviewItem& cost = FData.Add(cs, name, QStringLiteral("Monthly Cost"));
        TDBOverviewItem& accumCost = FData.Add(cs, name, QStringLiteral("Accumulated Cost"));
        for (int c = 0; c < TDBOverviewItem::colCount; ++c) {
            const std::size_t k = static_cast<std::size_t>(c);
            const bool available = refAvailable[k] && benefitRow.Available(c);
            cost.SetAvailable(c, available);
            cost.SetValue(c, available ? refBenefit[k] - benefitRow.Value(c) : Currency());
            const bool accumAvailable = c != TDBOverviewItem::colRetirement && available;
            accumCost.SetAvailable(c, accumAvailable);
            accumCost.SetValue(c, accumAvailable ? refAccum[k] - accumRow.Value(c) : Currency());
        }
    }
}
