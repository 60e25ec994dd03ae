#include "model/tax/rmd/RMDAccount.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeTables.h"
#include "model/tax/timevalue/TimeValue.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

const Currency RMDAccountCent = Currency::FromRaw(100);
constexpr double RMDAccountRateTolerance = 0.0001;
// The target-age search stops when its bounds are this close.
constexpr long double TargetTolerance = 0.05L;
// The distribution of a year is stored to the fourth decimal, so it may fall
// that much short of its exact growth without being cut by the balance.
constexpr long double CentTolerance = 0.01L;
// A beneficiary other than the spouse who is more than this many years younger
// than the owner is not an eligible designated beneficiary (IRC
// 401(a)(9)(E)(ii)(V)): the account must be empty by the end of the tenth year
// after the year of the owner's death (401(a)(9)(H)(i), (B)(i)).
constexpr int EligibleBeneficiaryYears = 10;
constexpr int BeneficiaryDeadlineYears = 10;

bool MoneyDiffers(Currency a, Currency b) { return (a - b).Abs() >= RMDAccountCent; }
bool RateDiffers(double a, double b) { return std::fabs(a - b) >= RMDAccountRateTolerance; }

Currency RoundToCents(long double aValue) { return Currency(RoundMoneyExt(aValue)); }

// Whole years of a life expectancy, rounded up, within the schedule's bound.
int YearsOf(double aLifeExpect)
{
    if (!std::isfinite(aLifeExpect) || aLifeExpect <= 0)
        return 0;
    return static_cast<int>(std::min(std::ceil(aLifeExpect), static_cast<double>(TRMDAccount::MaxYears)));
}

// A life expectancy as the years a schedule can span.
double SpanOf(double aLifeExpect)
{
    return std::isfinite(aLifeExpect) ? std::clamp(aLifeExpect, 0.0, static_cast<double>(TRMDAccount::MaxYears)) : 0.0;
}

double PeriodRate(double aYearlyPercent, int aDepPerYear)
{
    if (aDepPerYear < 2)
        return aYearlyPercent / 100;
    return std::pow(1 + aYearlyPercent / 100, 1.0 / aDepPerYear) - 1;
}

} // namespace

void TRMDYearValues::AssignValues(Currency aBOYValue, Currency aRMD, Currency aInterestEarned, Currency aEOYValue)
{
    BOYValue = aBOYValue;
    RMD = aRMD;
    InterestEarned = aInterestEarned;
    EOYValue = aEOYValue;
}

TRMDYear::TRMDYear(TClientBene aClientBene, TDateTime aDate, double aClientAge, double aBeneAge, double aRMDFactor,
                   Currency aTotalDep)
    : Deposit(aTotalDep), ClientAge(aClientAge), BeneAge(aBeneAge), Date(aDate),
      Year(static_cast<std::uint16_t>(DateTime::YearOf(aDate))), RMDFactor(aRMDFactor > 0 ? aRMDFactor : 0),
      ClientBene(aClientBene)
{
}

TRMDYear& TRMDYears::Add(std::unique_ptr<TRMDYear> aYear)
{
    FItems.push_back(std::move(aYear));
    return *FItems.back();
}

int TRMDYears::IndexOfAge(int aAge) const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<int>(std::trunc(FItems[static_cast<std::size_t>(i)]->ClientAge)) == aAge)
            return i;
    return -1;
}

TRMDAccount::TRMDAccount() : TRMDAccount(LifeTables()) {}

TRMDAccount::TRMDAccount(const TLifeTables& aTables) : FTables(&aTables), FRMDCalc(aTables), FLifeExpect(aTables)
{
    FLifeExpect.SetAgeMethod(amTruncateAge);
}

void TRMDAccount::Changed()
{
    FDirty = true;
    FRMDYears.Clear();
}

void TRMDAccount::RebuildIfDirty()
{
    if (FDirty && !FCalculating)
        Calculate();
}

// A beneficiary's value after the rebuild; raises without a beneficiary.
double TRMDAccount::BeneValue(const double& aField)
{
    if (!FHasBene)
        throw ERMDAccountError(QStringLiteral("Unable to access beneficiary's information."));
    RebuildIfDirty();
    return aField;
}

int TRMDAccount::YearCount()
{
    RebuildIfDirty();
    return FRMDYears.Count();
}

double TRMDAccount::ClientsEOYAge()
{
    RebuildIfDirty();
    return FClientsEOYAge;
}

double TRMDAccount::BenesEOYAge()
{
    return BeneValue(FBenesEOYAge);
}

double TRMDAccount::ClientsLifeExpect()
{
    RebuildIfDirty();
    return FClientsLifeExpect;
}

double TRMDAccount::BenesLifeExpect()
{
    return BeneValue(FBenesLifeExpect);
}

double TRMDAccount::ClientsLifeExpectAge()
{
    RebuildIfDirty();
    return FClientsLifeExpectAge;
}

double TRMDAccount::BenesLifeExpectAge()
{
    return BeneValue(FBenesLifeExpectAge);
}

#define ZARQ_RMD_SETTER(Name, Type, Field, Differs)  \
    void TRMDAccount::Set##Name(Type aValue)          \
    {                                                 \
        if (Differs(Field, aValue)) {                 \
            Field = aValue;                           \
            Changed();                                \
        }                                             \
    }

namespace {
template <typename T>
bool Differs(const T& a, const T& b) { return !(a == b); }
} // namespace

ZARQ_RMD_SETTER(HasBene, bool, FHasBene, Differs)
ZARQ_RMD_SETTER(CalcClientsLifeExpect, bool, FCalcClientsLifeExpect, Differs)
ZARQ_RMD_SETTER(CalcBenesLifeExpect, bool, FCalcBenesLifeExpect, Differs)
ZARQ_RMD_SETTER(DepValue, Currency, FDepValue, MoneyDiffers)
ZARQ_RMD_SETTER(DepIncreaseValue, double, FDepIncreaseValue, RateDiffers)
ZARQ_RMD_SETTER(PreRetireInterestRate, double, FPreRetireInterestRate, RateDiffers)
ZARQ_RMD_SETTER(PostRetireInterestRate, double, FPostRetireInterestRate, RateDiffers)
ZARQ_RMD_SETTER(AccountValue, Currency, FAccountValue, MoneyDiffers)
ZARQ_RMD_SETTER(DepPerYear, int, FDepPerYear, Differs)
ZARQ_RMD_SETTER(RetireAge, int, FRetireAge, Differs)
ZARQ_RMD_SETTER(BeneIsSpouse, bool, FBeneIsSpouse, Differs)
ZARQ_RMD_SETTER(Is403bAct, bool, FIs403bAct, Differs)
ZARQ_RMD_SETTER(YTDDistributoins, Currency, FYTDDistributoins, MoneyDiffers)
ZARQ_RMD_SETTER(Dec311986Balance, Currency, FDec311986Balance, MoneyDiffers)
ZARQ_RMD_SETTER(ShowBeneDist, bool, FShowBeneDist, Differs)
ZARQ_RMD_SETTER(DistributionTime, TRMDDistributionTime, FDistributionTime, Differs)
ZARQ_RMD_SETTER(CalcType, TRMDCalcType, FCalcType, Differs)
ZARQ_RMD_SETTER(CompareType, TRMDCompareType, FCompareType, Differs)
ZARQ_RMD_SETTER(CustomDistStartAge, int, FCustomDistStartAge, Differs)
ZARQ_RMD_SETTER(CustomDistEndAge, int, FCustomDistEndAge, Differs)
ZARQ_RMD_SETTER(CustomDistCOLA, double, FCustomDistCOLA, RateDiffers)
ZARQ_RMD_SETTER(TargetMatchStartAge, int, FTargetMatchStartAge, Differs)
ZARQ_RMD_SETTER(TargetMatchTargetAge, int, FTargetMatchTargetAge, Differs)
ZARQ_RMD_SETTER(TargetMatchCOLA, double, FTargetMatchCOLA, RateDiffers)
ZARQ_RMD_SETTER(CustomDistValue, Currency, FCustomDistValue, Differs)

#undef ZARQ_RMD_SETTER

void TRMDAccount::SetClientsLifeExpect(double aValue)
{
    FCalcClientsLifeExpect = false;
    if (aValue != FClientsLifeExpect) {
        FClientsLifeExpect = aValue;
        Changed();
    }
}

void TRMDAccount::SetBenesLifeExpect(double aValue)
{
    FCalcBenesLifeExpect = false;
    if (aValue != FBenesLifeExpect) {
        FBenesLifeExpect = aValue;
        Changed();
    }
}

void TRMDAccount::SetRateOfReturn(double aValue)
{
    SetPreRetireInterestRate(aValue);
    SetPostRetireInterestRate(aValue);
}

void TRMDAccount::SetClientsDOB(TDateTime aValue)
{
    if (aValue != FClientsDOB) {
        FClientsDOB = aValue;
        FClientsBirthYear = static_cast<std::uint16_t>(DateTime::YearOf(aValue));
        Changed();
    }
}

void TRMDAccount::SetBenesDOB(TDateTime aValue)
{
    if (std::fabs(aValue - FBenesDOB) >= 1) {
        FBenesDOB = aValue;
        Changed();
    }
}

void TRMDAccount::SetDepIncreaseMethod(TIncreaseMethod aValue)
{
    if (aValue != FDepIncreaseMethod) {
        FDepIncreaseMethod = aValue;
        FDepIncreaseValue = 0;
        Changed();
    }
}

void TRMDAccount::Calculate()
{
    if (FCalculating)
        return;
    FCalculating = true;
    const auto done = qScopeGuard([this] { FCalculating = false; });

    if (!BuildSchedule())
        return; // stays dirty
    if (FCalcType == rmdctCompare && FCompareType == rmdctTargetRMDAge && !FInCompareMode)
        TargetSearch();
    FDirty = false;
}

bool TRMDAccount::BuildSchedule()
{
    const TLifeTables& tables = *FTables;
    double previousDivisor = -1;
    FRMDYears.Clear();
    FTargetMatchErrorMsg.clear();
    if (FCalcType == rmdctCompare) {
        FIs403bAct = false;
        FDepPerYear = 0;
        FDepValue = Currency();
    }

    FRMDCalc.SetHasBene(FHasBene);
    FRMDCalc.SetBeneIsSpouse(FBeneIsSpouse);
    FRMDCalc.SetIs403bAct(FIs403bAct);
    FRMDCalc.SetDec311986Balance(FDec311986Balance);

    int year = Clock::CurrentYear();
    const TDateTime firstEnd = DateTime::EncodeDate(year, 12, 31);
    FClientsEOYAge = YearsToYear(static_cast<std::uint16_t>(year), FClientsDOB);
    double clientAge = FClientsEOYAge;
    if (FCalcClientsLifeExpect)
        FClientsLifeExpect = MoneyRound(FLifeExpect.GetLifeExpectancy(FClientsEOYAge, gtNeutral));

    double beneAge = 0;
    int beneBirthYear = 0;
    if (FHasBene) {
        FBenesEOYAge = YearsToYear(static_cast<std::uint16_t>(year), FBenesDOB);
        beneAge = FBenesEOYAge;
        if (FCalcBenesLifeExpect)
            FBenesLifeExpect = MoneyRound(FLifeExpect.GetLifeExpectancy(FBenesEOYAge, gtNeutral));
        beneBirthYear = DateTime::YearOf(FBenesDOB);
    } else {
        FBenesEOYAge = 0;
        FBenesLifeExpect = 0;
    }

    const double preRate = PeriodRate(FPreRetireInterestRate, FDepPerYear);
    const double postRate = PeriodRate(FPostRetireInterestRate, FDepPerYear);

    if (FCalcType == rmdctCompare && FCompareType == rmdctTargetRMDAge && !FInCompareMode) {
        FCustomDistStartAge = 65;
        FCustomDistEndAge = 64;
        FCustomDistValue = Currency();
        FCustomDistCOLA = 0;
    }

    const double colaFactor = 1 + FCustomDistCOLA / 100;
    Currency stdBalance = FAccountValue;
    Currency cmpBalance = FAccountValue;
    Currency deposit = FDepValue;
    double divisor = 0;

    const int clientYears = YearsOf(FClientsLifeExpect);
    const TDateTime clientEnd = CalculateDate(firstEnd, SpanOf(FClientsLifeExpect));
    FClientsLifeExpectAge = CalculateAge(FClientsDOB, clientEnd);
    const int clientLastYear = DateTime::YearOf(clientEnd);
    int beneLastYear = year;
    FBenesLifeExpectAge = 0;
    if (FHasBene) {
        const TDateTime beneEnd = CalculateDate(firstEnd, SpanOf(FBenesLifeExpect));
        FBenesLifeExpectAge = CalculateAge(FBenesDOB, beneEnd);
        beneLastYear = DateTime::YearOf(beneEnd);
    }
    const bool tenYearRule =
        FHasBene && !FBeneIsSpouse &&
        std::floor(FBenesDOB) > std::floor(DateTime::IncYear(FClientsDOB, EligibleBeneficiaryYears));
    const int yearCount = FShowBeneDist ? std::max(clientYears, YearsOf(FBenesLifeExpect)) : clientYears;

    for (int n = 0; n < yearCount; ++n) {
        const TDateTime end = DateTime::EncodeDate(year, 12, 31);
        TClientBene clientBene = cbClient;
        if (FHasBene && FShowBeneDist && year > beneLastYear)
            beneAge = -1;

        bool deadlineYear = false;
        if (FHasBene && FShowBeneDist && year > clientLastYear && year <= beneLastYear) {
            // The beneficiary's years.
            FRMDCalc.SetIsBene(true);
            FRMDCalc.SetBirthYear(static_cast<std::uint16_t>(beneBirthYear));
            FRMDCalc.SetAge(beneAge);
            if (FBeneIsSpouse) {
                deposit = Currency();
                divisor = FRMDCalc.IRSTableFactor();
                clientBene = cbBene;
            } else {
                previousDivisor = previousDivisor < 0 ? FRMDCalc.IRSTableFactor() : std::max(previousDivisor - 1, 1.0);
                divisor = previousDivisor;
                // The owner dies after the required beginning date, so the yearly
                // minimums go on until the ten-year rule takes the rest.
                deadlineYear = tenYearRule && year >= clientLastYear + BeneficiaryDeadlineYears;
                if (deadlineYear)
                    divisor = 1;
            }
            clientAge = -1;
        } else if (RMDAgeReached(tables, FClientsBirthYear, clientAge)) {
            FRMDCalc.SetIsBene(false);
            FRMDCalc.SetBirthYear(FClientsBirthYear);
            FRMDCalc.SetAge(clientAge);
            if (FHasBene) {
                if (beneAge > -1) {
                    FRMDCalc.SetBenesEOYAge(beneAge);
                    FRMDCalc.SetHasBene(true);
                } else {
                    FRMDCalc.SetHasBene(false);
                }
            }
            divisor = FRMDCalc.IRSTableFactor();
            deposit = Currency();
        }

        // The year's divisor applies to both balances; a non-spouse beneficiary's
        // divisor falls by one a year rather than being read again.
        Currency stdRMD;
        Currency cmpRMD;
        if (divisor > 0) {
            stdRMD = FRMDCalc.DistributionFor(stdBalance, divisor);
            cmpRMD = FRMDCalc.DistributionFor(cmpBalance, divisor);
        }

        const double rate = (clientAge >= 0 && clientAge <= FRetireAge) ? preRate : postRate;
        const int wholeClientAge = static_cast<int>(std::trunc(clientAge));

        if (FCalcType == rmdctCompare && FCustomDistStartAge <= wholeClientAge && wholeClientAge <= FCustomDistEndAge) {
            Currency custom = FCustomDistValue;
            if (colaFactor > 1)
                custom = FCustomDistValue * std::pow(static_cast<long double>(colaFactor),
                                                     static_cast<long double>(wholeClientAge - FCustomDistStartAge));
            cmpRMD = std::max(custom, cmpRMD);
        }

        if (FDistributionTime == rmddtBOY) {
            stdBalance -= stdRMD;
            cmpRMD = std::min(cmpRMD, cmpBalance);
            cmpBalance -= cmpRMD;
        }

        TRMDYear& y = FRMDYears.Add(
            std::make_unique<TRMDYear>(clientBene, end, clientAge, beneAge, divisor, deposit * FDepPerYear));

        // The standard schedule; deposits are made at the start of each period.
        Currency eoy = FDepPerYear < 1
                           ? RoundToCents((1 + static_cast<long double>(rate)) * stdBalance.ToExtended())
                           : RoundToCents(-CalcFutureValue(rate, FDepPerYear, deposit.ToExtended(),
                                                           stdBalance.ToExtended(), 1));
        const Currency interest = eoy - stdBalance - deposit * FDepPerYear;
        // By the deadline the year's growth goes out too.
        if (deadlineYear && FDistributionTime == rmddtEOY)
            stdRMD = eoy;
        if (FDistributionTime == rmddtEOY)
            eoy -= stdRMD;
        y.StdRMD.AssignValues(stdBalance, stdRMD, interest, eoy);
        stdBalance = eoy;

        if (FCalcType == rmdctCompare) {
            Currency cmpEOY = FDepPerYear < 2
                                  ? RoundToCents((1 + static_cast<long double>(rate)) * cmpBalance.ToExtended())
                                  : RoundToCents(-CalcFutureValue(rate, FDepPerYear, deposit.ToExtended(),
                                                                  cmpBalance.ToExtended(), 1));
            const Currency cmpInterest = cmpEOY - cmpBalance;
            if (FDistributionTime == rmddtEOY) {
                cmpRMD = deadlineYear ? cmpEOY : std::min(cmpRMD, cmpEOY);
                cmpEOY -= cmpRMD;
            }
            y.CompareRMD.AssignValues(cmpBalance, cmpRMD, cmpInterest, cmpEOY);
            cmpBalance = cmpEOY;
        }

        // The deadline year completes the schedule; it does not cut it short.
        if (deadlineYear)
            break;
        if (eoy <= Currency() || divisor == 1)
            return false;

        if (clientAge > 0 && !RMDAgeReached(tables, FClientsBirthYear, clientAge)) {
            if (FDepIncreaseMethod == imPercent)
                deposit = deposit * (1 + FDepIncreaseValue / 100);
            else if (FDepIncreaseMethod == imDollar)
                deposit += Currency(FDepIncreaseValue);
        }
        clientAge += 1;
        beneAge += 1;
        ++year;
    }
    return true;
}

void TRMDAccount::RunTargetRMDAge()
{
    if (FCalculating)
        return;
    FCalculating = true;
    const auto done = qScopeGuard([this] { FCalculating = false; });
    if (FDirty)
        BuildSchedule();
    TargetSearch();
    FDirty = false;
}

void TRMDAccount::TargetSearch()
{
    struct TCompareMode
    {
        bool& Flag;
        explicit TCompareMode(bool& aFlag) : Flag(aFlag) { Flag = true; }
        ~TCompareMode() { Flag = false; }
    } compareMode(FInCompareMode);

    const int count = FRMDYears.Count();
    int startIndex = -1;
    if (count > 0)
        startIndex = FRMDYears[0].ClientAge > FTargetMatchStartAge ? 0 : FRMDYears.IndexOfAge(FTargetMatchStartAge);
    int endIndex = FRMDYears.IndexOfAge(FTargetMatchTargetAge);
    if (endIndex < 0)
        endIndex = count - 1;

    if (startIndex < 0)
        FTargetMatchErrorMsg = QStringLiteral("Unable to find starting age");
    else if (endIndex < 0)
        FTargetMatchErrorMsg = QStringLiteral("Unable to find ending age");
    else if (startIndex >= endIndex)
        FTargetMatchErrorMsg = QStringLiteral("Target age must be greater then starting age");
    if (!FTargetMatchErrorMsg.isEmpty())
        return;

    const Currency endYearRMD = FRMDYears[endIndex].StdRMD.RMD;
    SetCustomDistStartAge(FTargetMatchStartAge);
    SetCustomDistEndAge(FTargetMatchTargetAge - 1);
    SetCustomDistCOLA(FTargetMatchCOLA);
    const long double growth = 1 + static_cast<long double>(FTargetMatchCOLA) / 100;
    const long double g1 = std::pow(growth, static_cast<long double>(FTargetMatchTargetAge - FTargetMatchStartAge - 1));
    const long double g2 = std::pow(growth, static_cast<long double>(FTargetMatchTargetAge - FTargetMatchStartAge));

    long double low = 0;
    long double high = endYearRMD.ToExtended();
    for (int pass = 0; pass < MaxTargetPasses; ++pass) {
        SetCustomDistValue(RoundToCents((low + high) / 2));
        BuildSchedule();
        const long double value = FCustomDistValue.ToExtended();
        if (endIndex >= FRMDYears.Count()) {
            high = value; // the account ran out before the target age
        } else if (FRMDYears[endIndex - 1].CompareRMD.RMD.ToExtended() < value * g1 - CentTolerance) {
            high = value; // the account could not pay the distribution before the target age
        } else {
            const long double d = value * g2 - FRMDYears[endIndex].CompareRMD.RMD.ToExtended();
            if (d > 0)
                high = value;
            else if (d < 0)
                low = value;
            else
                break;
        }
        if (high - low <= TargetTolerance)
            break;
    }
}
