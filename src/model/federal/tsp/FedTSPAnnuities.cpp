#include "model/federal/tsp/FedTSPAnnuities.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/federal/FedCents.h"
#include "model/tax/tables/TaxDataText.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

int TSPAnnuityOptionIndex(const QString& aCode)
{
    for (int i = 0; i < TSPAnnuityOptionCount; ++i)
        if (EnumName(static_cast<TFedTSPAnnuityOption>(i)).mid(3).compare(aCode, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Fills the whole ages between neighbouring keys by straight lines.
std::map<int, double> TSPAnnuityInterpolate(const std::map<int, double>& aKeys)
{
    std::map<int, double> out;
    for (auto it = aKeys.begin(); it != aKeys.end(); ++it) {
        auto next = std::next(it);
        out[it->first] = it->second;
        if (next == aKeys.end())
            break;
        for (int age = it->first + 1; age < next->first; ++age)
            out[age] = it->second + (next->second - it->second) * (age - it->first) / (next->first - it->first);
    }
    return out;
}

} // namespace

bool TSPAnnuityIsIncreasing(TFedTSPAnnuityOption aOption)
{
    switch (aOption) {
    case tao2A: case tao2B: case tao2C: case tao4A: case tao4B: case tao4C: case tao4D: return true;
    default: return false;
    }
}

bool TSPAnnuityIsSingleLife(TFedTSPAnnuityOption aOption) { return aOption <= tao2C; }
bool TSPAnnuityIsOtherJoint(TFedTSPAnnuityOption aOption) { return aOption >= tao5A; }

bool TSPAnnuityHalfToSurvivor(TFedTSPAnnuityOption aOption)
{
    switch (aOption) {
    case tao3B: case tao3D: case tao4B: case tao4D: case tao5B: case tao5D: return true;
    default: return false;
    }
}

TTSPAnnuityFactors TTSPAnnuityFactors::FromText(const QString& aText)
{
    std::array<std::map<int, double>, TSPAnnuityOptionCount> single;
    std::array<std::map<int, std::map<int, double>>, TSPAnnuityOptionCount> joint;
    try {
        const TTaxDataCsv csv = TTaxDataCsv::Parse(aText.toUtf8(), QStringLiteral("Annuity factor table"), 1 << 20);
        const int cOption = csv.Column(QStringLiteral("option"));
        const int cAge = csv.Column(QStringLiteral("client_age"));
        const int cOther = csv.Column(QStringLiteral("other_age"));
        const int cFactor = csv.Column(QStringLiteral("factor"));
        for (const TTaxDataCsv::TRow& row : csv.Rows()) {
            const int option = TSPAnnuityOptionIndex(csv.Text(row, cOption));
            if (option < 0 || option >= tao5A)
                csv.Fail(row, QStringLiteral("unknown option \"%1\"").arg(csv.Text(row, cOption)));
            const int age = csv.Integer(row, cAge, TSPAnnuityMinAge, TSPAnnuityMaxAge);
            const double factor = csv.Number(row, cFactor, 0, 1000);
            const bool isSingle = TSPAnnuityIsSingleLife(static_cast<TFedTSPAnnuityOption>(option));
            if (isSingle != csv.IsEmpty(row, cOther))
                csv.Fail(row, QStringLiteral("the other age does not fit the option"));
            if (isSingle)
                single[option][age] = factor;
            else
                joint[option][age][csv.Integer(row, cOther, 0, 99)] = factor;
        }
    } catch (const ETaxDataError& e) {
        throw ETSPAnnuityTableError(e.Message());
    }
    TTSPAnnuityFactors t;
    for (int o = 0; o < TSPAnnuityOptionCount; ++o) {
        for (const auto& [age, factor] : TSPAnnuityInterpolate(single[o]))
            t.FFactors[o][age][-1] = factor;
        for (const auto& [age, others] : joint[o])
            t.FFactors[o][age] = TSPAnnuityInterpolate(others);
    }
    return t;
}

const TTSPAnnuityFactors& TTSPAnnuityFactors::BuiltIn()
{
    static TTSPAnnuityFactors table;
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(federaltsp);
        QFile file(QStringLiteral(":/federal/tsp/annuity_factors.csv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ETSPAnnuityTableError(QStringLiteral("The built-in annuity factor table is missing."));
        table = FromText(QString::fromUtf8(file.readAll()));
    });
    return table;
}

double TTSPAnnuityFactors::Factor(TFedTSPAnnuityOption aOption, int aClientAge, int aOtherAge) const
{
    int o = aOption;
    if (TSPAnnuityIsOtherJoint(aOption))
        o = aOption - tao5A + tao3A;
    const auto& byAge = FFactors[static_cast<std::size_t>(o)];
    const auto it = byAge.find(aClientAge);
    if (it == byAge.end())
        return 0;
    const auto f = it->second.find(TSPAnnuityIsSingleLife(aOption) ? -1 : aOtherAge);
    return f == it->second.end() ? 0 : f->second;
}

double TSPAnnuityRateAdjustment(TFedTSPAnnuityOption aOption, int aClientAge, int aSpouseAge)
{
    int band;
    if (aClientAge < 45) band = 0;
    else if (aClientAge <= 54) band = 1;
    else if (aClientAge <= 59) band = 2;
    else if (aClientAge <= 64) band = 3;
    else if (aClientAge <= 99) band = 4;
    else return 0;
    static const double single[4][5] = {
        {0.150, 0.125, 0.113, 0.100, 0.088}, // 1A, 1B
        {0.151, 0.124, 0.111, 0.099, 0.087}, // 1C
        {0.215, 0.165, 0.139, 0.122, 0.105}, // 2A, 2B
        {0.215, 0.162, 0.138, 0.120, 0.105}, // 2C
    };
    // Per age band: the difference bands d >= 6, -10 <= d <= 5, d < -10.
    static const double joint[4][5][3] = {
        {{0.155, 0.163, 0.175}, {0.130, 0.140, 0.158}, {0.116, 0.126, 0.149}, {0.103, 0.115, 0.142}, {0.092, 0.102, 0.132}},
        {{0.143, 0.151, 0.160}, {0.115, 0.129, 0.160}, {0.100, 0.113, 0.131}, {0.090, 0.104, 0.122}, {0.078, 0.092, 0.113}},
        {{0.220, 0.237, 0.281}, {0.169, 0.188, 0.231}, {0.144, 0.161, 0.210}, {0.125, 0.142, 0.188}, {0.108, 0.123, 0.174}},
        {{0.200, 0.218, 0.244}, {0.147, 0.169, 0.198}, {0.124, 0.144, 0.177}, {0.108, 0.127, 0.162}, {0.092, 0.112, 0.145}},
    };
    switch (aOption) {
    case tao1A: case tao1B: return single[0][band];
    case tao1C: return single[1][band];
    case tao2A: case tao2B: return single[2][band];
    case tao2C: return single[3][band];
    default: break;
    }
    const int d = aClientAge - aSpouseAge;
    const int dBand = d >= 6 ? 0 : (d >= -10 ? 1 : 2);
    switch (aOption) {
    case tao3A: case tao3C: case tao5A: case tao5C: return joint[0][band][dBand];
    case tao3B: case tao3D: case tao5B: case tao5D: return joint[1][band][dBand];
    case tao4A: case tao4C: return joint[2][band][dBand];
    default: return joint[3][band][dBand];
    }
}

int TSPAnnuityBreakEvenMonths(TFedTSPAnnuityOption aOption, double aCOLA, Currency aPayment, Currency aBalance)
{
    if (aPayment <= Currency())
        return -1;
    if (!TSPAnnuityIsIncreasing(aOption))
        return static_cast<int>(std::ceil(static_cast<double>(aBalance / aPayment) - 1e-12));
    const double factor = 1 + std::min(aCOLA, 3.0) / 100;
    Currency sum;
    Currency payment = aPayment;
    int months = 0;
    while (sum < aBalance) {
        sum += payment;
        ++months;
        if (months % 12 == 0)
            payment = FedCents(payment.ToExtended() * factor);
    }
    return months;
}

TTSPAnnuities::TTSPAnnuities(TRetirePersonBase* aPerson, const TTSPAnnuityFactors* aFactors)
    : FPerson(aPerson), FFactors(aFactors)
{
    Reset();
}

void TTSPAnnuities::Reset()
{
    FTSPDirty = true;
    FPayoutErrorMsg.clear();
    FPayoutValues.fill(Currency(-1));
    FBreakEvenMonths.fill(-1);
}

void TTSPAnnuities::Assign(const TTSPAnnuities& aOther)
{
    FAnnuityInterestRate = aOther.FAnnuityInterestRate;
    FBalance = aOther.FBalance;
    FAnnuityDate = aOther.FAnnuityDate;
    FRetireCOLA = aOther.FRetireCOLA;
    FTSPDirty = aOther.FTSPDirty;
    FPayoutErrorMsg = aOther.FPayoutErrorMsg;
    FPayoutValues = aOther.FPayoutValues;
    FBreakEvenMonths = aOther.FBreakEvenMonths;
    FOtherDOB = aOther.FOtherDOB;
}

void TTSPAnnuities::SetAnnuityInterestRate(double aValue)
{
    if (FloatDiffers(FAnnuityInterestRate, aValue)) {
        FAnnuityInterestRate = aValue;
        FTSPDirty = true;
    }
}

void TTSPAnnuities::SetBalance(Currency aValue)
{
    if (CurrencyDiffers(FBalance, aValue)) {
        FBalance = aValue;
        FTSPDirty = true;
    }
}

void TTSPAnnuities::SetAnnuityDate(TDateTime aValue)
{
    aValue = std::floor(aValue);
    if (aValue != FAnnuityDate) {
        FAnnuityDate = aValue;
        FTSPDirty = true;
    }
}

void TTSPAnnuities::SetRetireCOLA(double aValue)
{
    if (FloatDiffers(FRetireCOLA, aValue)) {
        FRetireCOLA = aValue;
        FTSPDirty = true;
    }
}

void TTSPAnnuities::SetOtherDOB(TDateTime aValue)
{
    aValue = std::floor(aValue);
    if (aValue != FOtherDOB) {
        FOtherDOB = aValue;
        FTSPDirty = true;
    }
}

TDateTime TTSPAnnuities::MinAnnuityDate() const
{
    const TDateTime tomorrow = std::floor(Clock::Today()) + 1;
    return FPerson ? std::max(tomorrow, DateTime::IncMonth(FPerson->DOB(), 300)) : tomorrow;
}

TDateTime TTSPAnnuities::MaxAnnuityDate() const
{
    return FPerson ? DateTime::IncMonth(FPerson->DOB(), 1140) - 1 : 0;
}

bool TTSPAnnuities::AnnuityDateInRange() const
{
    return FAnnuityDate >= MinAnnuityDate() && FAnnuityDate <= MaxAnnuityDate();
}

int TTSPAnnuities::ClientsAnnuityAge() const
{
    return FPerson ? AgeAtDate(FPerson->DOB(), FAnnuityDate) : -1;
}

bool TTSPAnnuities::SpousesDOBValid() const { return FPerson && FPerson->SpousesDOBValid(); }

int TTSPAnnuities::SpousesAnnuityAge() const
{
    return SpousesDOBValid() ? AgeAtDate(FPerson->SpousesDOB(), FAnnuityDate) : -1;
}

bool TTSPAnnuities::SpousesDOBInRange() const
{
    const int age = SpousesAnnuityAge();
    return SpousesDOBValid() && age >= MinSpouseAge && age <= MaxSpouseAge;
}

bool TTSPAnnuities::OtherDOBValid() const
{
    // A real birth date: from 1920 on and not in the future, so a young joint annuitant counts too.
    return FOtherDOB >= DateTime::EncodeDate(1920, 1, 1) && FOtherDOB <= std::floor(Clock::Today());
}

int TTSPAnnuities::OtherAnnuityAge() const
{
    return OtherDOBValid() ? AgeAtDate(FOtherDOB, FAnnuityDate) : -1;
}

bool TTSPAnnuities::OtherDOBInRange() const
{
    const int age = OtherAnnuityAge();
    return OtherDOBValid() && age >= MinSpouseAge && age <= MaxSpouseAge;
}

Currency TTSPAnnuities::MonthlyPayout(TFedTSPAnnuityOption aOption)
{
    if (FTSPDirty)
        CalcMonthlyPayouts();
    return FPayoutValues[aOption];
}

int TTSPAnnuities::BreakevenMonths(TFedTSPAnnuityOption aOption)
{
    if (FTSPDirty)
        CalcMonthlyPayouts();
    return FBreakEvenMonths[aOption];
}

void TTSPAnnuities::CalcMonthlyPayouts()
{
    FPayoutErrorMsg.clear();
    FPayoutValues.fill(Currency(-1));
    FBreakEvenMonths.fill(-1);
    const int a = ClientsAnnuityAge();
    if (a < TSPAnnuityMinAge || a > TSPAnnuityMaxAge) {
        FPayoutErrorMsg = QStringLiteral("The client's age at retirement (%1) must be between %2 and %3.")
                              .arg(a)
                              .arg(TSPAnnuityMinAge)
                              .arg(TSPAnnuityMaxAge);
        return;
    }
    const int s = SpousesDOBInRange() ? SpousesAnnuityAge() : -1;
    const int o = OtherDOBInRange() ? OtherAnnuityAge() : -1;
    const TTSPAnnuityFactors& factors = FFactors ? *FFactors : TTSPAnnuityFactors::BuiltIn();
    for (int i = 0; i < TSPAnnuityOptionCount; ++i) {
        const auto option = static_cast<TFedTSPAnnuityOption>(i);
        const bool singleLife = TSPAnnuityIsSingleLife(option);
        const bool other = TSPAnnuityIsOtherJoint(option);
        if (!singleLife && (s < 0 || s > 99))
            continue;
        if (other && (o < 0 || o > 99))
            continue;
        const double f = factors.Factor(option, a, other ? o : s);
        if (f <= 0)
            continue;
        const Currency base = FedCents(static_cast<long double>(f) * FBalance.ToExtended() / 1000);
        const double k = TSPAnnuityRateAdjustment(option, a, s);
        const Currency payment =
            base + FedCents(base.ToExtended() * static_cast<long double>((FAnnuityInterestRate - 5) * k));
        FPayoutValues[i] = payment;
        FBreakEvenMonths[i] = TSPAnnuityBreakEvenMonths(option, FRetireCOLA, payment, FBalance);
    }
    FTSPDirty = false;
}
