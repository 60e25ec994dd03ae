#include "calculators/contribution_limit/MEAInputs.h"

#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/tax/limits/DeferralLimits.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Years of service before the calculation year of the tables hold nothing useful.
constexpr int FirstCalcYear = 1990;
// 457 limits before 2002 were also capped at a share of pay.
constexpr int LastCompCappedYear = 2001;
constexpr int FirstHistoryYear = 1997;
} // namespace

TMEAInputClass::TMEAInputClass()
    : FEmplTiers([this](void*) { Changed(); }), FActMgr(std::make_unique<TRetireActMgr>()),
      FPerson(std::make_unique<TRetirePerson>(FActMgr.get(), csClient))
{
}

// The person goes before the manager its accounts report to.
TMEAInputClass::~TMEAInputClass() { FPerson.reset(); }

void TMEAInputClass::SetInitializing(bool aValue)
{
    if (aValue) {
        ++FInitializing;
        return;
    }
    if (FInitializing > 0)
        --FInitializing;
    if (FInitializing == 0 && FDirty)
        Changed();
}

void TMEAInputClass::Changed()
{
    FDirty = true;
    if (FInitializing == 0 && OnChanged)
        OnChanged(*this);
}

void TMEAInputClass::SetMoney(Currency& aField, Currency aValue)
{
    if (CurrencyDiffers(aField, aValue)) {
        aField = aValue;
        Changed();
    }
}

void TMEAInputClass::SetDOB(TDateTime aValue)
{
    if (aValue != FDOB) {
        FDOB = aValue;
        FBirthYear = DateTime::YearOf(aValue);
        Changed();
    }
}

void TMEAInputClass::SetNormalRetireAge(int aValue) { SetPlain(FNormalRetireAge, aValue); }
void TMEAInputClass::SetMEAYear(int aValue) { SetPlain(FMEAYear, aValue); }

void TMEAInputClass::SetDOE(TDateTime aValue)
{
    if (aValue != FDOE) {
        FDOE = aValue;
        FEmplTiers.SetStartDate(aValue);
        Changed();
    }
}

void TMEAInputClass::SetWorkStatus(TWorkStatus aValue)
{
    if (aValue != FWorkStatus) {
        FWorkStatus = aValue;
        if (aValue == TWorkStatus::wsFullTime)
            FWorkPercent = 1.0;
        Changed();
    }
}

void TMEAInputClass::SetWorkPercent(double aPercent)
{
    if (FloatDiffers(FWorkPercent * 100, aPercent)) {
        FWorkPercent = aPercent * 0.01;
        Changed();
    }
}

void TMEAInputClass::SetCalcEndOfYearYOS(bool aValue) { SetPlain(FCalcEndOfYearYOS, aValue); }

double TMEAInputClass::EndOfYearYOS()
{
    if (FDirty)
        Recalculate();
    return FEndOfYearYOS;
}

void TMEAInputClass::SetEndOfYearYOS(double aValue)
{
    if (FloatDiffers(FEndOfYearYOS, aValue) || FCalcEndOfYearYOS) {
        FEndOfYearYOS = aValue;
        FCalcEndOfYearYOS = false;
        Changed();
    }
}

double TMEAInputClass::EmploymentAge() const { return CalculateAge(FDOB, FDOE); }

void TMEAInputClass::SetCalcType(TMEACalcType aValue) { SetPlain(FCalcType, aValue); }
void TMEAInputClass::SetMatureSaverAppliedTo(TMatureSaverAppliedTo aValue) { SetPlain(FMSAT, aValue); }
void TMEAInputClass::SetEmployerNonProfit(bool aValue) { SetPlain(FEmployerNonProfit, aValue); }
void TMEAInputClass::SetAllows15YearCatchup(bool aValue) { SetPlain(FAllows15YearCatchup, aValue); }
void TMEAInputClass::SetEEDoubleUpParticipation(bool aValue) { SetPlain(FEEDoubleUpParticipation, aValue); }
void TMEAInputClass::SetFour57HasCatchUp(bool aValue) { SetPlain(FFour57HasCatchUp, aValue); }
void TMEAInputClass::SetIncludeBenefitPackageAsIncome(bool aValue) { SetPlain(FIncludeBenefitPackageAsIncome, aValue); }

void TMEAInputClass::SetEmployerContribsExcessFring(bool aValue)
{
    if (aValue != FEmployerContribsExcessFring) {
        FEmployerContribsExcessFring = aValue;
        if (!aValue)
            FExcessFringeToTSA = Currency();
        Changed();
    }
}

void TMEAInputClass::SetAnnualGrossComp(Currency aValue) { SetMoney(FAnnualGrossComp, aValue); }
void TMEAInputClass::SetBenePkgValue(Currency aValue) { SetMoney(FBenePackageValue, aValue); }
void TMEAInputClass::SetUnused457Contribs(Currency aValue) { SetMoney(FUnused457Contribs, aValue); }
void TMEAInputClass::SetPreTaxDollarsToBuyYOS(Currency aValue) { SetMoney(FPreTaxDollarsToBuyYOS, aValue); }
void TMEAInputClass::SetOwnerDCContrib(Currency aValue) { SetMoney(FOwnerDCContrib, aValue); }
void TMEAInputClass::SetExcess402gContrib(Currency aValue) { SetMoney(FExcess402gContrib, aValue); }
void TMEAInputClass::SetExcessFringeToTSA(Currency aValue) { SetMoney(FExcessFringeToTSA, aValue); }
void TMEAInputClass::SetEEThisYear403b(Currency aValue) { SetMoney(FEEThisYear403b, aValue); }
void TMEAInputClass::SetEEThisYear401k(Currency aValue) { SetMoney(FEEThisYear401k, aValue); }
void TMEAInputClass::SetEEThisYear457(Currency aValue) { SetMoney(FEEThisYear457, aValue); }
void TMEAInputClass::SetEEThisYearOther(Currency aValue) { SetMoney(FEEThisYearOther, aValue); }
void TMEAInputClass::SetERThisYear403b(Currency aValue) { SetMoney(FERThisYear403b, aValue); }
void TMEAInputClass::SetERThisYear457(Currency aValue) { SetMoney(FERThisYear457, aValue); }
void TMEAInputClass::SetTtlEEPriorOp403b(Currency aValue) { SetMoney(FTtlEEPriorOp403b, aValue); }
void TMEAInputClass::SetTtlEEPrior401k(Currency aValue) { SetMoney(FTtlEEPrior401k, aValue); }

double TMEAInputClass::CurrAge()
{
    if (FDirty)
        Recalculate();
    return FCurrAge;
}

int TMEAInputClass::RetireYear()
{
    if (FDirty)
        Recalculate();
    return FRetireYear;
}

int TMEAInputClass::YearsUntilRetire()
{
    if (FDirty)
        Recalculate();
    return FYearsUntilRetireCalc;
}

bool TMEAInputClass::Within3YearsOfNormalRetire() const
{
    const int offset = FMEAYear - DoubleUpFirstYear();
    return offset >= 0 && offset <= 2;
}

QString TMEAInputClass::Four57DoubleUpYears() const
{
    return QStringLiteral("%1-%2").arg(DoubleUpFirstYear()).arg(DoubleUpFirstYear() + 2);
}

void TMEAInputClass::Recalculate()
{
    if (FMEAYear < FirstCalcYear)
        return;
    const TDateTime endDate = DateTime::EncodeDate(FMEAYear, 12, 31);
    FCurrAge = CalculateAge(endDate, FDOB);
    FRetireYear = FBirthYear + FNormalRetireAge;
    FYearsUntilRetireCalc = FRetireYear - Clock::CurrentYear();
    if (FCalcEndOfYearYOS) {
        if (FEmplTiers.Count() < 1) {
            // No service without a date of employment, nor from one after the
            // year's end: the 30/360 count would run backwards from it.
            FEndOfYearYOS = FDOE > 0 && FDOE <= endDate ? CalculateYears(FDOE, endDate) : 0;
            if (FWorkStatus == TWorkStatus::wsPartTime)
                FEndOfYearYOS *= FWorkPercent;
        } else {
            FEndOfYearYOS = FEmplTiers.YOSThrough(endDate);
        }
    }
    FEndOfYearYOS = RoundToDecimals(FEndOfYearYOS, 4);
    // The plan's rules see the client retiring in June of the normal retirement age.
    FPerson->SetDOB(FDOB);
    FPerson->SetRetireAgeInt(FNormalRetireAge);
    FPerson->SetRetireMonth(6);
    if (FInitializing == 0)
        FDirty = false;
}

double TMEA457HistoricComp::Unused() const
{
    double limit = FLimit;
    if (FYear <= LastCompCappedYear)
        limit = std::min(limit, FComp * 0.25);
    return static_cast<double>(RoundHalfEven(std::max(0.0, limit - FContrib)));
}

double Four57BasicLimit(int aYear) { return Section457Limit(aYear).ToDouble(); }

TMEA457HistoricComps::TMEA457HistoricComps(TLimitOf aLimitOf)
    : FLimitOf(aLimitOf ? std::move(aLimitOf) : TLimitOf(&Four57BasicLimit))
{
}

TMEA457HistoricComp& TMEA457HistoricComps::Add(int aYear, double aLimit, double aComp, double aContrib)
{
    FItems.push_back(std::make_unique<TMEA457HistoricComp>(aYear, aLimit, aComp, aContrib));
    return *FItems.back();
}

int TMEA457HistoricComps::IndexOfYear(int aYear) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->Year() == aYear)
            return i;
    return -1;
}

void TMEA457HistoricComps::SetFirstyear(int aValue)
{
    if (aValue == FFirstYear)
        return;
    FFirstYear = std::max(aValue, FirstHistoryYear);
    CheckYearList();
    DoChanged();
}

void TMEA457HistoricComps::CheckYearList()
{
    std::erase_if(FItems, [this](const auto& aItem) {
        return aItem->Year() < FFirstYear || aItem->Year() > FMEACalcYear;
    });
    for (int year = FFirstYear; year <= FMEACalcYear; ++year)
        if (IndexOfYear(year) < 0)
            Add(year, FLimitOf(year), 0, 0);
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->Year() < b->Year(); });
}

double TMEA457HistoricComps::TotalUnusedContrib() const
{
    double total = 0;
    for (const auto& item : FItems)
        total += item->Unused();
    return total;
}

void TMEA457HistoricComps::LoadFromText(int aFirstYear, int aMEACalcYear, const QString& aText)
{
    FItems.clear();
    FFirstYear = aFirstYear;
    FMEACalcYear = aMEACalcYear;
    QMap<QString, QString> values;
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    auto number = [&values](const QString& aName) {
        bool ok = false;
        const double value = values.value(aName.toLower()).toDouble(&ok);
        return ok ? value : 0.0;
    };
    for (int year = aFirstYear; year <= aMEACalcYear; ++year) {
        const double comp = year > LastCompCappedYear ? 0.0 : number(QStringLiteral("Comp%1").arg(year));
        Add(year, FLimitOf(year), comp, number(QStringLiteral("Year%1").arg(year)));
    }
    DoChanged();
}

QString TMEA457HistoricComps::SaveToText() const
{
    QStringList lines;
    for (const auto& item : FItems) {
        if (item->Year() <= LastCompCappedYear)
            lines << QStringLiteral("Comp%1=%2").arg(item->Year()).arg(RoundHalfEven(item->Comp()));
        lines << QStringLiteral("Year%1=%2").arg(item->Year()).arg(RoundHalfEven(item->Contrib()));
    }
    return lines.join(QLatin1Char('\n')) + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}

void TMEA457HistoricComps::DoChanged()
{
    if (OnChanged)
        OnChanged();
}

Currency TMEAEmployerContrib::Amount(Currency aGrossComp, Currency aEEDollars, bool* aFirstRewritten)
{
    if (aFirstRewritten)
        *aFirstRewritten = false;
    const double gross = aGrossComp.ToDouble();
    if (Matched) {
        const double cap = Second * gross * 0.01;
        const double match = First * aEEDollars.ToDouble() * 0.01;
        return RoundCurrencyToCents(Currency(std::min(cap, match)));
    }
    const double fromPercent = RoundToDecimals(Second * gross * 0.01, 2);
    if (std::abs(fromPercent - First) >= 0.01 - 1e-9) {
        First = fromPercent;
        if (aFirstRewritten)
            *aFirstRewritten = true;
    }
    return RoundCurrencyToCents(Currency(First));
}

double TMEAEmployerContrib::PercentOfPay(double aDollars, Currency aGrossComp)
{
    return aGrossComp > Currency() ? aDollars / aGrossComp.ToDouble() * 100 : 0;
}
