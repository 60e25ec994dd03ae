#include "gap/pension/DBOptionValuesClass.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/plans/definitions/DBPlan.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString AtAgesNA = QStringLiteral("N/A");

QString AtAgesShortDate(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

int AtAgesWholeDay(TDateTime aDate) { return static_cast<int>(std::floor(aDate)); }

} // namespace

TSurvivorAnnuity& TSurvivorAnnuities::Add()
{
    FItems.emplace_back();
    return FItems.back();
}

TSurvivorAnnuity& TSurvivorAnnuities::Add(double aMonthlyAnnuity, double aMonthlyCost)
{
    TSurvivorAnnuity& a = Add();
    a.MonthlyAnnuity = Currency(aMonthlyAnnuity);
    a.MonthlyCost = Currency(aMonthlyCost);
    return a;
}

QString TRetirementAgeValues::GetDisplayValueByIdx(int aCode) const
{
    switch (aCode) {
    case dbacDate: return AtAgesShortDate(FDate);
    case dbacAge: return GetYearsDescription(FAge, true, false, true);
    case dbacYOS: return GetYearsDescription(FYOS, true, false, true);
    case dbacFAS: return WholeMoney(FFAS);
    case dbacPercentCrediting: return TrimmedPercent(FPercentCrediting, 4);
    case dbacPrePenalty: return WholeMoney(FPrePenaltyAnnuity);
    case dbacPenaltyDollar: return WholeMoney(FPenaltyDollar);
    case dbacPenaltyPercent: return TrimmedPercent(FPenaltyPercent, 4);
    case dbacDelayedAge: return FDelayedAge > 0 ? TrimmedValue(FDelayedAge, 2) : AtAgesNA;
    case dbacAnnualAnnuity: return WholeMoney(AnnualAnnuity());
    case dbacAnnualChange: return FIsCurrent ? AtAgesNA : WholeMoney(AnnualAnnuityChange());
    case dbacMonthlyAnnuity: return WholeMoney(FMonthlyAnnuity1);
    case dbacMonthlyChange: return FIsCurrent ? AtAgesNA : WholeMoney(FMonthlyAnnuityChange);
    case dbacPercentChange: return TrimmedPercent(FPercentageChange, 4);
    default: break;
    }
    if (aCode >= dbacSurvivorBase && aCode < dbacComparisonBase) {
        const int n = (aCode - dbacSurvivorBase) / 4;
        if (n >= FSurvivorAnnuities.Count())
            return QStringLiteral("Not Available");
        const TSurvivorAnnuity& a = FSurvivorAnnuities.Items(n);
        switch ((aCode - dbacSurvivorBase) % 4) {
        case 0: return WholeMoney(a.AnnualAnnuity());
        case 1: return WholeMoney(a.AnnualCost());
        case 2: return WholeMoney(a.MonthlyAnnuity);
        default: return WholeMoney(a.MonthlyCost);
        }
    }
    if (aCode >= dbacComparisonBase)
        if (const TPensionComparison* c = FComparisons.ByID(aCode - dbacComparisonBase))
            return c->Value;
    return AtAgesNA;
}

TRetirementAgeValues& TRetirementAgeValuesList::Add(bool aIsCurrent)
{
    FItems.push_back(std::make_unique<TRetirementAgeValues>(aIsCurrent));
    return *FItems.back();
}

TRetirementAgeValues& TRetirementAgeValuesList::Add(bool aIsCurrent, TDateTime aDate, double aAge, double aDelayedAge,
                                                    double aYOS, double aFAS, Currency aPrePenaltyValue,
                                                    Currency aPenaltyDollar, double aPenaltyPercent,
                                                    double aPercentageChange, Currency aMonthlyValue,
                                                    Currency aMonthlyChange, double aPercentCrediting)
{
    TRetirementAgeValues& v = Add(aIsCurrent);
    v.FDate = aDate;
    v.FAge = aAge;
    v.FDelayedAge = aDelayedAge;
    v.FYOS = aYOS;
    v.FFAS = aFAS;
    v.FPrePenaltyAnnuity = aPrePenaltyValue;
    v.FPenaltyDollar = aPenaltyDollar;
    v.FPenaltyPercent = aPenaltyPercent;
    v.FPercentageChange = aPercentageChange;
    v.FMonthlyAnnuity1 = aMonthlyValue.ToDouble();
    v.FMonthlyAnnuityChange = aMonthlyChange;
    v.FPercentCrediting = aPercentCrediting;
    return v;
}

void TRetirementAgeValuesList::Clear()
{
    FItems.clear();
    OptionNames.clear();
    PrimaryOptionName.clear();
    Comparisons.Clear();
}

int TRetirementAgeValuesList::CurrentColumnIdx() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).IsCurrent())
            return i;
    return -1;
}

bool TRetirementAgeValuesList::PenaltyOccurs() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& v) { return v->PenaltyDollar() > Currency(); });
}

std::vector<TDateTime> TDBOptionAtAgesCalc::ColumnDates(TDateTime aPlanned, TDateTime aEarliest, TDateTime aNormal,
                                                        TDateTime aToday, const TDBOptionAtAgesOptions& aOptions,
                                                        TDateTime& aRealEarliest, TDateTime& aRealNormal)
{
    std::vector<TDateTime> dates;
    aRealEarliest = 0;
    aRealNormal = 0;
    TDateTime earliest = aEarliest;
    if (earliest > 0) {
        if (earliest < aToday)
            earliest = aToday;
        else
            aRealEarliest = earliest;
        if (aOptions.ShowKeyDBPlanYears)
            dates.push_back(earliest);
    } else
        earliest = std::max(aNormal, aToday);
    TDateTime normal = aNormal;
    if (normal < aToday)
        normal = aToday;
    else
        aRealNormal = normal;
    if (aOptions.ShowKeyDBPlanYears)
        dates.push_back(normal);
    dates.push_back(aPlanned);

    // IncMonth keeps a month end a month end: the last day of the month, whole years away.
    for (int i = 1; static_cast<int>(dates.size()) < MaxDates; ++i) {
        if (i > aOptions.YearsBeforeRetire && i > aOptions.YearsAfterRetire)
            break;
        if (i <= aOptions.YearsBeforeRetire) {
            const TDateTime before = DateTime::IncMonth(aPlanned + 1, -12 * i) - 1;
            if (before > earliest)
                dates.push_back(before);
        }
        if (i <= aOptions.YearsAfterRetire)
            dates.push_back(DateTime::IncMonth(aPlanned + 1, 12 * i) - 1);
    }
    if (dates.size() > MaxDates)
        dates.resize(MaxDates);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end(), [](TDateTime a, TDateTime b) { return AtAgesWholeDay(a) == AtAgesWholeDay(b); }),
                dates.end());
    return dates;
}

bool TDBOptionAtAgesCalc::UpdateValues(TClientSpouse aCS, const TDBOptionAtAgesOptions& aOptions)
{
    FValues.Clear();
    FFootnotes.clear();
    FShowDelayedAge = false;
    FShowPenalties = false;
    FDeferredElection = false;
    const int index = aCS == csSpouse ? 1 : 0;
    if (index > FRC.HighCS())
        return false;
    TRetirePerson& person = FRC.Persons(index);
    TDBAccount* act = person.DBAct();
    if (person.PensionActType() != pptDB || !act || !act->PrimaryOption())
        return false;

    const int election = act->DeferredRetire().Data().Election();
    FDeferredElection = election != 0;
    if (FDeferredElection)
        FFootnotes << QStringLiteral("Values are calculated without the deferred retirement election.");

    // Puts the person's retirement, the option and the election back, and recalculates.
    struct TRestore
    {
        TRetirePerson& Person;
        TDBAccount& Act;
        int Election;
        int RetireAgeInt;
        int RetireMonth;
        int OptionIdx;
        ~TRestore()
        {
            try {
                Act.DeferredRetire().Data().SetElection(Election);
                Person.SetRetireAgeInt(RetireAgeInt);
                Person.SetRetireMonth(RetireMonth);
                Act.SetActiveOptionIdx(OptionIdx);
                Act.Invalidate();
                Person.Update();
            } catch (...) {
                // Put back as far as it goes; the next refresh shows any failure.
            }
        }
    } restore{person, *act, election, person.RetireAgeInt(), person.RetireMonth(), act->ActiveOptionIdx()};

    const TDateTime planned = person.RetireDate();
    act->DeferredRetire().Data().SetElection(0);
    act->Invalidate();

    TDBRetireEligibilityRecord normalRecord;
    act->EarliestNormalRetirement(normalRecord);
    TDateTime earliest = 0;
    const bool earlyAllowed = act->DBPlan() && act->DBPlan()->EarlyRetire && act->DBPlan()->EarlyRetire->Allowed;
    if (earlyAllowed) {
        TDBRetireEligibilityRecord earlyRecord;
        act->EarliestEarlyRetirement(earlyRecord);
        earliest = earlyRecord.LeaveDate;
    }
    TDateTime realEarliest = 0;
    TDateTime realNormal = 0;
    const TDateTime today = LastDayOfMonth(Clock::Today());
    const std::vector<TDateTime> dates =
        ColumnDates(planned, earliest, normalRecord.LeaveDate, today, aOptions, realEarliest, realNormal);

    TDBActBaseOptions& options = act->Options();
    FValues.PrimaryOptionName = act->PrimaryOption()->Name();
    for (int v = 1; v < options.VisibleCount(); ++v)
        FValues.OptionNames << options.VisibleOptions(v)->Name();
    act->SetActiveOptionIdx(0);
    // One base for both changes: the planned date without the election, as every column is.
    const Currency base = CentsHalfEven(act->PrimaryOption()->MonthlyValue().ToExtended());
    // The plan fills its comparisons as it calculates: here at the planned date.
    if (aOptions.ShowPensionComparisons)
        FValues.Comparisons.Assign(act->Comparisons());

    for (TDateTime d : dates) {
        const bool isPlanned = AtAgesWholeDay(d) == AtAgesWholeDay(planned);
        QString caption;
        if (isPlanned) {
            caption = QStringLiteral("Planned Retirement");
            if (realNormal > 0 && AtAgesWholeDay(d) == AtAgesWholeDay(realNormal))
                FFootnotes << QStringLiteral("The Planned Retirement date is the same date as the earliest retirement "
                                             "date without a penalty.");
            else if (realEarliest > 0 && AtAgesWholeDay(d) == AtAgesWholeDay(realEarliest))
                FFootnotes << QStringLiteral("The Planned Retirement date is the same date as the earliest retirement "
                                             "date with a penalty.");
        } else if (realNormal > 0 && AtAgesWholeDay(d) == AtAgesWholeDay(realNormal))
            caption = QStringLiteral("Normal");
        else if (realEarliest > 0 && AtAgesWholeDay(d) == AtAgesWholeDay(realEarliest))
            caption = QStringLiteral("Earliest");
        else
            caption = MonthsToYearsMonthsText(std::abs(CountMonthsBetween(planned, d)))
                      + (d < planned ? QStringLiteral(" Before") : QStringLiteral(" After"));

        person.SetRetireDate(d);
        act->Invalidate();
        TDBActBaseOption& primary = *act->PrimaryOption();
        const Currency monthly = primary.MonthlyValue();
        const double percent = base > Currency() ? (monthly / base - 1) * 100 : 0;
        TDBEarlyRetire& early = act->EarlyRetire();
        TRetirementAgeValues& column =
            FValues.Add(isPlanned, d, person.RetireAgeDbl(), 0, person.RetireYOS(), act->FAS().ToDouble(),
                        act->PrePenaltyValue(), early.PenaltyValue(), early.PenaltyPercent(), static_cast<double>(percent),
                        monthly, monthly - base, act->CreditingValue());
        column.SetCaption(caption);
        if (aOptions.ShowPensionComparisons)
            column.Comparisons().Assign(act->Comparisons());
        for (int v = 1; v < options.VisibleCount(); ++v) {
            TDBActBaseOption* option = options.VisibleOptions(v);
            column.SurvivorAnnuities().Add(option->MonthlyValue().ToDouble(), option->MonthlyCost().ToDouble());
        }
    }
    FShowPenalties = earlyAllowed && (!aOptions.PenaltyOnlyIfValue || FValues.PenaltyOccurs());
    return true;
}
