#include "calculators/split_annuity/NTierCalc.h"

#include "calculators/split_annuity/NTierSolvers.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/SettingsText.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <cmath>

namespace NTierNames {
const QStringList AnnuityStartTime = {QStringLiteral("Immediately"), QStringLiteral("Future Age")};
const QStringList PayoutMethod = {QStringLiteral("Annuity Rate"), QStringLiteral("Interest Rate")};
const QStringList SolveFor = {QStringLiteral("Monthly Income with Return of Principal"),
                              QStringLiteral("Defined Ending Balance"),
                              QStringLiteral("Lifetime Income Rider"),
                              QStringLiteral("Final Tier Balance, Declared Initial Income"),
                              QStringLiteral("Final Tier Balance, All Incomes Declared"),
                              QStringLiteral("Current Principal, Declared Initial Income"),
                              QStringLiteral("Current Principal, Declared All Incomes")};
const QStringList PrincipalType = {QStringLiteral("Non-Qualified"), QStringLiteral("Qualified")};
const QStringList FirstTierAnnuityType = {QStringLiteral("Immediate Annuity"), QStringLiteral("Deferred Annuity")};
const QStringList AccumAnnuityType = {QStringLiteral("Fixed"), QStringLiteral("Fixed-Indexed"),
                                      QStringLiteral("Variable")};
const QStringList DistAnnuityType = {QStringLiteral("Fixed"), QStringLiteral("SPIA")};
const QStringList DistAnnuityLongName = {QStringLiteral("Fixed Annuity"), QStringLiteral("SPIA")};
const QStringList FinalTierBalanceGoal = {QStringLiteral("Return of Principal"), QStringLiteral("Stated Value")};
const QStringList SurrenderFeeMethod = {QStringLiteral("No Fees"), QStringLiteral("Decreasing Fixed Rate"),
                                        QStringLiteral("Comma Separated Values")};
const QStringList ReportVariants = {QStringLiteral("Data Entry"), QStringLiteral("0% Rate on Variable Accounts")};
bool DistAnnuityIsImmediate(TNTierDistAnnuityType aType) { return aType == TNTierDistAnnuityType::ntdatFixed; }
} // namespace NTierNames

namespace {

Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }
Currency Cents(long double aValue) { return CentsHalfEven(aValue); }

template <typename E>
E EnumOf(int aOrdinal, int aCount)
{
    return static_cast<E>(aOrdinal < 0 || aOrdinal >= aCount ? 0 : aOrdinal);
}

// A fraction as the percent the data text keeps, without binary noise.
double Percent(double aFraction) { return RoundToDecimals(aFraction * 100, 8); }

QString Money0(double aValue) { return NTierMoney0(aValue); }
QString Money0(Currency aValue) { return Money0(aValue.ToDouble()); }

TFormatSettings DollarSettings()
{
    TFormatSettings s = *CurrentFormatSettings();
    s.CurrencyString = QStringLiteral("$");
    s.CurrencyDecimals = 2;
    s.PositiveCurrencyTemplate = QStringLiteral("$%1");
    s.NegativeCurrencyTemplate = QStringLiteral("-$%1");
    return s;
}

const QString Main = QStringLiteral("Main");
const QString AnnuityStart = QStringLiteral("AnnuityStart");
const QString FinalTierSec = QStringLiteral("FinalTier");
const QString FirstTierSec = QStringLiteral("FirstTier");
const QString NTierConfig = QStringLiteral("NTierConfig");
const QString OldConfig = QStringLiteral("Config");

// A key of the older "Config" section wins over "NTierConfig".
QString ConfigSection(TMemIniFile& aIF, const QString& aKey)
{
    return aIF.ValueExists(OldConfig, aKey) ? OldConfig : NTierConfig;
}

} // namespace

double TNTierTierYear::SurrenderCharge() const
{
    if (FBalance > 0 && FCashValue > 0) {
        const double charge = FBalance - FCashValue;
        return charge < 1 ? 0 : charge;
    }
    return 0;
}

TNTierTierYear& TNTierTierYears::Add()
{
    return *FItems.emplace_back(std::make_unique<TNTierTierYear>());
}

TNTierTierYear& TNTierTierYears::Add(int aYearNu)
{
    return *FItems.emplace_back(std::make_unique<TNTierTierYear>(aYearNu));
}

TNTierTierYear& TNTierTierYears::Add(int aYearNu, double aBalance, double aCashValue, double aPreTaxIncome,
                                     double aAfterTaxIncome, double aAccumAfterTaxIncome)
{
    TNTierTierYear& row = Add(aYearNu);
    row.FBalance = aBalance;
    row.FCashValue = aCashValue;
    row.FPreTaxIncome = aPreTaxIncome;
    row.FAfterTaxIncome = aAfterTaxIncome;
    row.FAccumAfterTaxIncome = aAccumAfterTaxIncome;
    return row;
}

void TNTierTierYears::AddTierYears(TTier& aTier)
{
    TNTierTierYears& rows = aTier.TierYears();
    for (int i = 0; i < rows.Count(); ++i) {
        const TNTierTierYear& from = rows[i];
        TNTierTierYear* to = GetYear(0, from.YearNu());
        if (!to)
            to = &Add(from.YearNu());
        to->FBalance += from.Balance();
        to->FCashValue += from.CashValue();
        to->FPreTaxIncome += from.PreTaxIncome();
        to->FAfterTaxIncome += from.AfterTaxIncome();
        to->FFee += from.Fee();
    }
}

TNTierTierYear* TNTierTierYears::GetYear(int aStartIdx, int aYear)
{
    for (size_t i = static_cast<size_t>(std::max(0, aStartIdx)); i < FItems.size(); ++i)
        if (FItems[i]->YearNu() == aYear)
            return FItems[i].get();
    return nullptr;
}

void TNTierTierYears::UpdateAccumAfterTaxBalance()
{
    double sum = 0;
    for (auto& row : FItems) {
        sum += row->AfterTaxIncome();
        row->FAccumAfterTaxIncome = sum;
    }
}

bool TNTierTierYears::HasIncome() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->AfterTaxIncome() > 0; });
}

bool TNTierTierYears::HasBalance() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->Balance() > 0; });
}

bool TNTierTierYears::HasFee() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->Fee() > 0; });
}

bool TNTierTierYears::HasCashValue() const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const auto& r) { return r->CashValue() > 0 && r->CashValue() < r->Balance(); });
}

TNTierTierYear& TNTierTierYears::operator[](int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<size_t>(aIndex)];
}

const TNTierTierYear& TNTierTierYears::operator[](int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<size_t>(aIndex)];
}

// --- TTier ---

TTier::TTier(TTierConfig* aConfig)
    : FConfig(aConfig), FAccum(std::make_unique<TAnnuity>(this)), FDist(std::make_unique<TAnnuity>(this)),
      FAccumSurrender(this)
{
    FAccum->SetLinkAnnuityEnd(FDist.get());
    FDist->SetLinkAnnuityStart(FAccum.get());
    FDist->SetYears(5);
    FAccum->SetRate(TRate(0.06));
    FDist->SetRate(TRate(0.06));
    FDist->SetAnnuityRate(FAnnuityRate);
}

TNTierTierYears& TTier::TierYears()
{
    if (FTierYears.Empty())
        BuildRows(FTierYears, false);
    return FTierYears;
}

TNTierTierYears& TTier::TierMonths()
{
    if (FTierMonths.Empty())
        BuildRows(FTierMonths, true);
    return FTierMonths;
}

void TTier::SetDistYears(int aYears)
{
    FDist->SetYears(aYears);
    if (!FDist->UsePayoutRate())
        FDist->SetPayment({});
}

Currency TTier::RequiredIncome() const { return Cents(static_cast<long double>(FRequiredIncome)); }

void TTier::SetCompounding(bool aValue)
{
    FAccum->SetCompounding(aValue);
    FDist->SetCompounding(aValue);
}

Currency TTier::StartPrincipal()
{
    return Cents(FAccum->StartPrincipal().ToExtended() / (1 + static_cast<long double>(FPayoutPremiumBonus)));
}

void TTier::SetStartPrincipal(Currency aDeposit)
{
    FAccum->SetStartPrincipal(Cents(aDeposit.ToExtended() * (1 + static_cast<long double>(FPayoutPremiumBonus))));
    if (aDeposit != Currency())
        FDist->SetEndPrincipal({});
    else
        FDist->SetStartPrincipal({});
}

Currency TTier::EndPrincipal() { return Cents(FDist->EndPrincipal()); }

void TTier::SetEndPrincipal(Currency aValue)
{
    FDist->SetEndPrincipal(aValue);
    if (aValue != Currency())
        FAccum->SetStartPrincipal({});
    else
        FAccum->SetEndPrincipal({});
}

Currency TTier::FuturePrincipal() { return Cents(FDist->StartPrincipal()); }

void TTier::SetAccumFeeDollar(double aValue)
{
    FAccumFeeDollar = aValue;
    FAccum->SetFeeDollar(Currency(aValue));
}

void TTier::SetAccumFeePercent(double aValue)
{
    FAccumFeePercent = aValue;
    FAccum->SetFeePercent(aValue);
}

void TTier::SetPayoutFeeDollar(double aValue)
{
    FPayoutFeeDollar = aValue;
    FDist->SetFeeDollar(Currency(aValue));
}

void TTier::SetPayoutFeePercent(double aValue)
{
    FPayoutFeePercent = aValue;
    FDist->SetFeePercent(aValue);
}

void TTier::SetPayoutMethod(TNTierPayoutMethod aMethod)
{
    FPayoutMethod = aMethod;
    FDist->SetUseAnnuityRate(aMethod == TNTierPayoutMethod::ntpmAnnuityRate);
}

void TTier::SetAnnuityRate(double aRate)
{
    FAnnuityRate = aRate;
    FDist->SetAnnuityRate(aRate);
}

Currency TTier::PremiumBonus() { return Cents(StartPrincipal() * FPayoutPremiumBonus); }

Currency TTier::PayoutDollar() { return Cents(-FDist->Payment()); }

Currency TTier::TotalPayoutDollar() { return Cents(-FDist->Payment() * (12 * DistYears())); }

QString TTier::TierName() const
{
    if (FConfig && FConfig->UseCustomTierNames)
        return FTierName;
    return FIsLastTier ? QStringLiteral("Final Allocation") : QStringLiteral("Allocation %1").arg(FTierIndex + 1);
}

double TTier::ExclusionRatio()
{
    const Currency total = TotalPayoutDollar();
    if (total <= Currency() || FPrincipalType != TNTierPrincipalType::ntptNonQualified)
        return 0;
    // The investment in the contract is what was paid for it, the deposit; a
    // premium bonus the insurer credits on top is not part of it.
    return std::min(1.0L, StartPrincipal().ToExtended() / total.ToExtended());
}

Currency TTier::MonthlyAfterTaxIncome()
{
    const long double p = PayoutDollar().ToExtended();
    const long double x = ExclusionRatio() * p;
    return Cents(x + (p - x) * (1 - static_cast<long double>(FTaxRate)));
}

Currency TTier::AnnualPreTaxIncome() { return Cents(MonthlyPreTaxIncome() * 12); }

Currency TTier::AnnualAfterTaxIncome() { return Cents(MonthlyAfterTaxIncome() * 12); }

void TTier::SetIndex(int aIndex, bool aIsLast)
{
    FTierIndex = aIndex;
    FIsLastTier = aIsLast;
}

void TTier::Prepare() { FAccumSurrender.Prepare(); }

void TTier::RecalcTierYears()
{
    FTierYears.Clear();
    FTierMonths.Clear();
}

void TTier::BuildRows(TNTierTierYears& aRows, bool aMonthly)
{
    aRows.Clear();
    const double start = Cents(FAccum->StartPrincipal()).ToDouble();
    aRows.Add(0, start, FAccumSurrender.CashValueForYear(1, start), 0, 0, 0);
    const int per = aMonthly ? 1 : 12;
    const int accumCount = aMonthly ? FAccum->MonthCount() : FAccum->YearCount();
    for (int k = 0; k < accumCount; ++k) {
        const TAnnuityEntry& e = aMonthly ? FAccum->GetMonth(k) : FAccum->GetYear(k);
        TNTierTierYear& row = aRows.Add(k + 1);
        row.FBalance = Cents(e.EndPrincipal).ToDouble();
        row.FCashValue = CentsHalfEven(e.CashValue).ToDouble();
        row.FFee = Cents(e.Fee).ToDouble();
    }
    const bool showBalance = FIsLastTier || FPayoutAnnuityType == TNTierDistAnnuityType::ntdatCD;
    const double pre = Cents(PayoutDollar() * per).ToDouble();
    const double after = Cents(MonthlyAfterTaxIncome() * per).ToDouble();
    const int distCount = aMonthly ? FDist->MonthCount() : FDist->YearCount();
    for (int k = 0; k < distCount; ++k) {
        const TAnnuityEntry& e = aMonthly ? FDist->GetMonth(k) : FDist->GetYear(k);
        TNTierTierYear& row = aRows.Add(accumCount + k + 1);
        if (showBalance) {
            row.FBalance = Cents(e.EndPrincipal).ToDouble();
            row.FCashValue = CentsHalfEven(e.CashValue).ToDouble();
            // A spent SPIA still shows it was there.
            if (FPayoutAnnuityType == TNTierDistAnnuityType::ntdatCD && row.FBalance <= 0)
                row.FBalance = 0.01;
        }
        row.FPreTaxIncome = pre;
        row.FAfterTaxIncome = after;
        row.FFee = Cents(e.Fee).ToDouble();
    }
    aRows.UpdateAccumAfterTaxBalance();
}

QString TTier::GetDescrip(bool aLastTier)
{
    QString first;
    if (FStartYear >= 1) {
        const QString type = NTierNames::AccumAnnuityType[static_cast<int>(FAccumAnnuityType)].toLower();
        const bool vowel = !type.isEmpty() && QStringLiteral("aeiou").contains(type[0]);
        first = NTierFormat(QStringLiteral("With %.0m purchase a%s %s %d-year deferred annuity which may grow to %.0m"),
                       {FAccum->StartPrincipal().ToDouble(), vowel ? QStringLiteral("n") : QString(), type,
                        FStartYear, FAccum->EndPrincipal().ToDouble()});
        if (aLastTier)
            return first + QLatin1Char('.');
        first = Format(QStringLiteral("%s, and then in %d years, with the annuity proceeds, "), {first, FStartYear});
    }
    if (aLastTier)
        return first.trimmed();
    QString payout;
    const int type = static_cast<int>(FPayoutAnnuityType);
    if (NTierNames::DistAnnuityIsImmediate(FPayoutAnnuityType)) {
        payout = NTierFormat(QStringLiteral("purchase an immediate %s %d-year annuity for %.0m providing a monthly income of %.0m."),
                        {NTierNames::DistAnnuityType[type].toLower(), DistYears(), FDist->StartPrincipal().ToDouble(),
                         (-FDist->Payment()).ToDouble()});
    } else {
        payout = NTierFormat(QStringLiteral("invest in a %s with a %s rate of return, taking %.0m for monthly distributions."),
                        {NTierNames::DistAnnuityType[type], TrimmedPercent(FDist->Rate().FAnnualRate * 100, 4),
                         (-FDist->Payment()).ToDouble()});
    }
    if (first.isEmpty() && !payout.isEmpty())
        payout[0] = payout[0].toUpper();
    return (first + QLatin1Char(' ') + payout).trimmed();
}

// --- TNTierHoldTierRORs ---

void TNTierHoldTierRORs::AssignZeroRates(TNTierCalcClass& aCalcs)
{
    FItems.clear();
    for (int i = 0; i < aCalcs.TierCount(); ++i) {
        TTier& tier = aCalcs.Tier(i);
        if (tier.AccumAnnuityType() != TNTierAccumAnnuityType::ntaatVariable)
            continue;
        FItems.push_back({&tier, tier.AccumROR().FAnnualRate});
        TRate zero(0.0);
        zero.FCompounding = tier.AccumROR().FCompounding;
        tier.SetAccumROR(zero);
        tier.SetEndPrincipal({});
        if (tier.DistYears() > 0) {
            tier.Dist().SetPayment({});
            tier.PayoutDollar();
        } else {
            tier.EndPrincipal();
        }
    }
    aCalcs.PopulateYears();
}

void TNTierHoldTierRORs::ResetRORs(TNTierCalcClass& aCalcs)
{
    for (const THold& hold : FItems)
        hold.Tier->SetAccumROR(TRate(hold.AccumROR));
    FItems.clear();
    aCalcs.UpdateCalc();
}

// --- TNTierCalcClass ---

TNTierCalcClass::TNTierCalcClass()
{
    SetTierCount(1);
    FinalTier().SetDistYears(0);
}

TNTierCalcClass::~TNTierCalcClass() = default;

TTier& TNTierCalcClass::Tier(int aIndex)
{
    if (aIndex < 0 || aIndex >= TierCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FTiers[static_cast<size_t>(aIndex)];
}

TTier& TNTierCalcClass::FinalTier()
{
    if (FTiers.empty())
        SetTierCount(1);
    return *FTiers.back();
}

void TNTierCalcClass::ChainTiers()
{
    int year = FFirstTierType == TNTierFirstTierAnnuityType::ntftatDeferred ? FFirstTierDeferredYears : 0;
    for (auto& tier : FTiers) {
        tier->SetStartYear(year);
        tier->SetAccumYears(year);
        year += tier->DistYears();
    }
}

void TNTierCalcClass::SetTierCount(int aCount)
{
    aCount = std::max(0, aCount);
    if (aCount == TierCount())
        return;
    std::unique_ptr<TTier> kept;
    if (!FTiers.empty()) {
        kept = std::move(FTiers.back());
        FTiers.pop_back();
    }
    while (TierCount() < aCount) {
        auto tier = std::make_unique<TTier>(&FTierConfig);
        tier->SetPayoutMethod(FPayoutMethod);
        tier->SetCompounding(false);
        FTiers.push_back(std::move(tier));
    }
    while (TierCount() > aCount)
        FTiers.pop_back();
    if (kept) {
        if (!FTiers.empty())
            FTiers.pop_back();
        FTiers.push_back(std::move(kept));
    }
    ChainTiers();
    for (int i = 0; i < TierCount(); ++i) {
        FTiers[static_cast<size_t>(i)]->SetIndex(i, i == TierCount() - 1);
        FTiers[static_cast<size_t>(i)]->SetPayoutMethod(FPayoutMethod);
    }
}

void TNTierCalcClass::SetStartMethod(TNTierAnnuityStartTime aMethod)
{
    if (aMethod == FStartMethod)
        return;
    FStartMethod = aMethod;
    FStartDeferredMonths = -1;
    RecalcStartDeferredMonths();
    UpdateCalc();
}

void TNTierCalcClass::SetInitialPrincipal(double aValue)
{
    if (!CurrencyDiffers(Currency(aValue), Currency(FInitialPrincipal)))
        return;
    FInitialPrincipal = aValue;
    UpdateCalc();
}

void TNTierCalcClass::SetPreDistROR(double aValue)
{
    if (!FloatDiffers(aValue, FPreDistROR))
        return;
    FPreDistROR = aValue;
    UpdateCalc();
}

void TNTierCalcClass::SetFinalPrincipal(double aValue)
{
    if (!CurrencyDiffers(Currency(aValue), Currency(FFinalPrincipal)))
        return;
    FFinalPrincipal = aValue;
    ResetTierValues();
    UpdateCalc();
}

void TNTierCalcClass::SetInflation(double aValue)
{
    if (!FloatDiffers(aValue, FInflation))
        return;
    FInflation = aValue;
    UpdateCalc();
}

void TNTierCalcClass::SetSolveFor(TNTierSolveFor aSolveFor)
{
    if (aSolveFor == FSolveFor)
        return;
    FSolveFor = aSolveFor;
    UpdateCalc();
}

void TNTierCalcClass::SetInitialIncome(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FInitialIncome))
        return;
    FInitialIncome = aValue;
    UpdateCalc();
}

void TNTierCalcClass::SetTaxRate(double aValue)
{
    FTaxRate = aValue;
    for (auto& tier : FTiers)
        tier->SetTaxRate(aValue);
}

void TNTierCalcClass::SetPayoutMethod(TNTierPayoutMethod aMethod)
{
    FPayoutMethod = aMethod;
    for (auto& tier : FTiers)
        tier->SetPayoutMethod(aMethod);
}

void TNTierCalcClass::SetStartAge(int aAge)
{
    FStartAge = aAge;
    RecalcStartDeferredMonths();
}

void TNTierCalcClass::SetStartMonth(int aMonth)
{
    FStartMonth = aMonth;
    RecalcStartDeferredMonths();
}

void TNTierCalcClass::SetFirstTierDeferredYears(int aYears)
{
    aYears = std::max(1, aYears);
    if (aYears == FFirstTierDeferredYears)
        return;
    FFirstTierDeferredYears = aYears;
    if (!FTiers.empty())
        FTiers.front()->SetAccumYears(aYears);
}

void TNTierCalcClass::SetFinalTierGLIRPayoutRate(double aRate)
{
    if (!FloatDiffers(aRate, FFinalTierGLIRPayoutRate))
        return;
    FFinalTierGLIRPayoutRate = aRate;
    TRate zero(0.0);
    zero.FCompounding = FinalTier().PayoutROR().FCompounding;
    FinalTier().SetPayoutROR(zero);
    FinalTier().SetGLIRPayout(aRate);
}

TDateTime TNTierCalcClass::AnnuityStartDate() const
{
    TDateTime b = DateTime::IncMonth(FDOB, FStartAge * 12);
    const int m = DateTime::MonthOf(b);
    const int d = DateTime::DayOf(b);
    const int t = FStartMonth + 1;
    b = DateTime::IncMonth(b, t >= m ? t - m + 1 : t + 12 - m + 1);
    return b - d;
}

void TNTierCalcClass::RecalcStartDeferredMonths()
{
    int months = 0;
    if (FStartMethod == TNTierAnnuityStartTime::ntastFutureAge)
        months = static_cast<int>(std::trunc((std::floor(AnnuityStartDate()) - std::floor(Clock::Today())) / 30.4375));
    if (months == FStartDeferredMonths)
        return;
    FStartDeferredMonths = months;
    UpdateCalc();
}

double TNTierCalcClass::CurrentAge() const { return CalculateAge(FDOB, Clock::Today()); }

double TNTierCalcClass::AnnuityStartAge() const
{
    if (FStartMethod == TNTierAnnuityStartTime::ntastImmedately)
        return CurrentAge();
    return CalculateAge(FDOB, std::floor(AnnuityStartDate()));
}

void TNTierCalcClass::ResetTierValues()
{
    const bool keepIncome = FSolveFor == TNTierSolveFor::ntsfFinalTierAllDeclaredIncome
                            || FSolveFor == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
    for (auto& tier : FTiers) {
        tier->Accum().SetStartPrincipal({});
        tier->Accum().SetEndPrincipal({});
        tier->Accum().SetPayment({});
        tier->Dist().SetStartPrincipal({});
        tier->Dist().SetEndPrincipal({});
        if (!keepIncome)
            tier->Dist().SetPayment({});
    }
}

void TNTierCalcClass::ComputeFuturePrincipal()
{
    if (FTiers.empty())
        return;
    if (AnnuityStartsInFuture()) {
        TRate rate(FPreDistROR);
        FFuturePrincipal = rate.FutureValueM(Currency(FInitialPrincipal), FStartDeferredMonths, {}).ToDouble();
    } else {
        FFuturePrincipal = FInitialPrincipal;
    }
    ResetTierValues();
}

void TNTierCalcClass::UpdateCalc()
{
    // Solving for today's principal sets it, which calculates once more; a
    // third level would only repeat the second.
    if (FCalcDepth >= 2)
        return;
    ++FCalcDepth;
    try {
        FInitialPrincipalRequired = 0;
        const bool solvesPrincipal = FSolveFor == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome
                                     || FSolveFor == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
        FErrorMsg.clear();
        if (CurrentAge() > AnnuityStartAge())
            FErrorMsg = QStringLiteral("Annuity start age is prior to current age.");
        else if (FTiers.empty())
            FErrorMsg = QStringLiteral("No tiers to calculate.");
        else if (!solvesPrincipal && std::abs(FInitialPrincipal) < 0.01)
            FErrorMsg = QStringLiteral("Initial principal value must be greater than zero.");
        else {
            for (int i = 0; i + 1 < TierCount(); ++i)
                if (Tier(i).DistYears() == 0) {
                    FErrorMsg = QStringLiteral("The number of years for each tier must be greater than zero.");
                    break;
                }
        }
        if (FErrorMsg.isEmpty()) {
            for (auto& tier : FTiers) {
                QString message;
                tier->Prepare();
                if (!tier->AccumSurrender().Validate(message)) {
                    FErrorMsg = message;
                    break;
                }
            }
        }
        if (FErrorMsg.isEmpty()) {
            for (auto& tier : FTiers)
                tier->Prepare();
            FYears.Clear();
            ChainTiers();
            ComputeFuturePrincipal();
            if (FFuturePrincipal > 0 || solvesPrincipal) {
                for (auto& tier : FTiers)
                    tier->SetCompounding(false);
                std::unique_ptr<TSolverBase> solver = CreateNTierSolver(FSolveFor);
                if (solver)
                    solver->Solve(*this);
                else
                    FErrorMsg = QStringLiteral("Unable to resolve solver");
            } else {
                ResetTierValues();
            }
            PopulateYears();
        }
    } catch (const std::exception& e) {
        FErrorMsg = QString::fromUtf8(e.what());
    }
    --FCalcDepth;
}

void TNTierCalcClass::PopulateYears()
{
    FYears.Clear();
    if (AnnuityStartsInFuture() && FStartDeferredMonths > 0) {
        FYears.Add(-(FStartDeferredMonths / 12), FInitialPrincipal, FInitialPrincipal, 0, 0, 0);
        TRate rate(FPreDistROR);
        for (int p = 12; p < FStartDeferredMonths - 12; p += 12) {
            const double grown = rate.FutureValueM(Currency(FInitialPrincipal), p, {}).ToDouble();
            FYears.Add((p - FStartDeferredMonths) / 12, grown, grown, 0, 0, 0);
        }
    }
    for (auto& tier : FTiers) {
        tier->SetPrincipalType(FPrincipalType);
        tier->RecalcTierYears();
        FYears.AddTierYears(*tier);
    }
    FYears.UpdateAccumAfterTaxBalance();
}

double TNTierCalcClass::InflationFactor(int aYear)
{
    if (FInflationMethod == TNTierInflationMethod::ntimSingle)
        return std::pow(1 + FInflation, aYear);
    double factor = 1;
    if (FTiers.empty())
        return factor;
    const int d = FTiers.front()->StartYear();
    if (d >= 1)
        factor *= std::pow(1 + FTiers.front()->Inflation(), std::min(aYear, d));
    for (auto& tier : FTiers) {
        const int s = tier->StartYear();
        const int n = tier->DistYears();
        if (s >= aYear)
            break;
        if (aYear > s && aYear <= s + n)
            factor *= std::pow(1 + tier->Inflation(), aYear - s);
        else if (s + n < aYear)
            factor *= std::pow(1 + tier->Inflation(), n);
    }
    return factor;
}

std::unique_ptr<TNTierCalcClass> TNTierCalcClass::Clone()
{
    TMemIniFile ini;
    SaveData(ini);
    auto copy = std::make_unique<TNTierCalcClass>();
    copy->LoadData(ini, true);
    copy->SetPayoutMethod(FPayoutMethod);
    return copy;
}

QString TNTierCalcClass::GetDefaultTierName(int aIndex, int aCount)
{
    if (aIndex < 0 || aIndex == aCount - 1)
        return QStringLiteral("Final Allocation");
    return QStringLiteral("Allocation %1").arg(aIndex + 1);
}

QString TNTierCalcClass::GetTierName(int aIndex)
{
    if (FTierConfig.UseCustomTierNames)
        return (aIndex < 0 ? FinalTier() : Tier(aIndex)).TypedName();
    return GetDefaultTierName(aIndex, TierCount());
}

QString TNTierCalcClass::GetTierDescrip(TTier& aTier)
{
    QString text = aTier.GetDescrip(aTier.IsLastTier());
    if (aTier.IsLastTier() && FSolveFor == TNTierSolveFor::ntsfGLIR)
        text = Format(QStringLiteral("%s And then, in %d years purchase a lifetime income rider with a %s payout."),
                      {text, aTier.DistYears(), Money0(aTier.PayoutDollar())});
    return text;
}

int TNTierCalcClass::GetAccumAnnuityTypeCount(TNTierAccumAnnuityType aType)
{
    return static_cast<int>(
        std::count_if(FTiers.begin(), FTiers.end(), [aType](const auto& t) { return t->AccumAnnuityType() == aType; }));
}

TNTierAccumAnnuityTypeSet TNTierCalcClass::AccumAnnuityTypesUsed()
{
    TNTierAccumAnnuityTypeSet used;
    for (int i = 0; i < TierCount(); ++i) {
        const bool accumulates = i > 0
                                 || (FFirstTierType == TNTierFirstTierAnnuityType::ntftatDeferred
                                     && FFirstTierDeferredYears >= 1);
        if (accumulates)
            used.insert(Tier(i).AccumAnnuityType());
    }
    return used;
}

bool TNTierCalcClass::UsesVariableAnnuity()
{
    return AccumAnnuityTypesUsed().count(TNTierAccumAnnuityType::ntaatVariable) > 0;
}

bool TNTierCalcClass::HasSurrenderFees()
{
    for (int i = 0; i < TierCount(); ++i) {
        const bool accumulates = i > 0
                                 || (FFirstTierType == TNTierFirstTierAnnuityType::ntftatDeferred
                                     && FFirstTierDeferredYears >= 1);
        if (accumulates && Tier(i).AccumSurrender().HasSurrenderCharges())
            return true;
    }
    return false;
}

bool TNTierCalcClass::UsesCD()
{
    return std::any_of(FTiers.begin(), FTiers.end(),
                       [](const auto& t) { return t->PayoutAnnuityType() == TNTierDistAnnuityType::ntdatCD; });
}

bool TNTierCalcClass::HasDoubleAnnuity()
{
    if (FTiers.empty())
        return false;
    if (FFirstTierType == TNTierFirstTierAnnuityType::ntftatDeferred
        && FTiers.front()->PayoutAnnuityType() == TNTierDistAnnuityType::ntdatFixed)
        return true;
    for (size_t i = 1; i < FTiers.size(); ++i)
        if (FTiers[i]->PayoutAnnuityType() == TNTierDistAnnuityType::ntdatFixed)
            return true;
    return false;
}

void TNTierCalcClass::SaveData(TMemIniFile& aIF)
{
    TTier& last = FinalTier();
    aIF.WriteInteger(Main, QStringLiteral("DOB"), static_cast<int>(std::floor(FDOB)));
    aIF.WriteInteger(AnnuityStart, QStringLiteral("Method"), static_cast<int>(FStartMethod));
    aIF.WriteInteger(AnnuityStart, QStringLiteral("StartAge"), FStartAge);
    aIF.WriteInteger(AnnuityStart, QStringLiteral("StartMonth"), FStartMonth);
    aIF.WriteFloat(AnnuityStart, QStringLiteral("PreDistROR"), Percent(FPreDistROR));
    aIF.WriteFloat(Main, QStringLiteral("Principal"), FInitialPrincipal);
    aIF.WriteInteger(FinalTierSec, QStringLiteral("BalanceGoal"), static_cast<int>(FFinalTierBalanceGoal));
    aIF.WriteInteger(Main, QStringLiteral("PrincipalType"), static_cast<int>(FPrincipalType));
    aIF.WriteFloat(Main, QStringLiteral("TaxRate"), Percent(FTaxRate));
    aIF.WriteFloat(Main, QStringLiteral("Inflation"), Percent(FInflation));
    aIF.WriteFloat(Main, QStringLiteral("InitialIncome"), FInitialIncome.ToDouble());
    aIF.WriteString(FinalTierSec, QStringLiteral("TierName"), last.TierName());
    aIF.WriteFloat(FinalTierSec, QStringLiteral("ROR"), Percent(last.AccumROR().FAnnualRate));
    aIF.WriteFloat(FinalTierSec, QStringLiteral("PremiumBonus"), Percent(last.PayoutPremiumBonus()));
    aIF.WriteFloat(FinalTierSec, QStringLiteral("RequiredIncome"), last.RequiredIncome().ToDouble());
    aIF.WriteFloat(FinalTierSec, QStringLiteral("FinalTierBalance"), FFinalPrincipal);
    FFinalTierGLIRPayoutRate = last.GLIRPayout();
    aIF.WriteFloat(FinalTierSec, QStringLiteral("FinalTierPayoutRate"), Percent(last.GLIRPayout()));
    aIF.WriteInteger(FinalTierSec, QStringLiteral("AccumAnnuityType"), static_cast<int>(last.AccumAnnuityType()));
    aIF.WriteInteger(FinalTierSec, QStringLiteral("PayoutAnnuityType"), static_cast<int>(last.PayoutAnnuityType()));
    aIF.WriteInteger(FirstTierSec, QStringLiteral("TierType"), static_cast<int>(FFirstTierType));
    aIF.WriteInteger(FirstTierSec, QStringLiteral("DeferredYears"), FFirstTierDeferredYears);
    aIF.WriteInteger(Main, QStringLiteral("NumberTiers"), TierCount());
    for (int i = 0; i < TierCount(); ++i) {
        TTier& t = Tier(i);
        const QString s = QStringLiteral("Tier%1").arg(i + 1);
        aIF.WriteInteger(s, QStringLiteral("NumberYears"), t.DistYears());
        aIF.WriteString(s, QStringLiteral("TierName"), t.TierName());
        aIF.WriteFloat(s, QStringLiteral("PremiumBonus"), Percent(t.PayoutPremiumBonus()));
        aIF.WriteFloat(s, QStringLiteral("RequiredIncome"), t.RequiredIncome().ToDouble());
        aIF.WriteFloat(s, QStringLiteral("AccumROR"), Percent(t.AccumROR().FAnnualRate));
        aIF.WriteFloat(s, QStringLiteral("AccumFeeDollar"), t.AccumFeeDollar());
        aIF.WriteFloat(s, QStringLiteral("AccumFeePercent"), Percent(t.AccumFeePercent()));
        const TNTierSurrender& sur = t.AccumSurrender();
        aIF.WriteInteger(s, QStringLiteral("AccumSurrenderFeeMethod"), static_cast<int>(sur.Method));
        aIF.WriteInteger(s, QStringLiteral("AccumSurrenderFeeYears"), sur.NumberOfYears);
        aIF.WriteString(s, QStringLiteral("AccumSurrenderFeeCSVs"), TextRoutines::URLEncodeText(SettingsText::ToCommaText(sur.CSVs)));
        aIF.WriteFloat(s, QStringLiteral("AccumSurrenderFeeInitialFee"), sur.InitalSurrenderFee);
        aIF.WriteFloat(s, QStringLiteral("AccumSurrenderFeeAnnualDec"), sur.AnnualDecrease);
        aIF.WriteFloat(s, QStringLiteral("AccumMaxAnnualDist"), sur.MaxAnnualDistWithoutFee);
        aIF.WriteInteger(s, QStringLiteral("AccumAnnuityType"), static_cast<int>(t.AccumAnnuityType()));
        aIF.WriteFloat(s, QStringLiteral("Inflation"), Percent(t.Inflation()));
        aIF.WriteFloat(s, QStringLiteral("PayoutROR"), Percent(t.PayoutROR().FAnnualRate));
        aIF.WriteFloat(s, QStringLiteral("PayoutFeeDollar"), t.PayoutFeeDollar());
        aIF.WriteFloat(s, QStringLiteral("PayoutFeePercent"), Percent(t.PayoutFeePercent()));
        aIF.WriteFloat(s, QStringLiteral("AnnuityRate"), t.AnnuityRate());
        aIF.WriteInteger(s, QStringLiteral("PayoutAnnuityType"), static_cast<int>(t.PayoutAnnuityType()));
    }
    aIF.WriteInteger(NTierConfig, QStringLiteral("SolveFor"), static_cast<int>(FSolveFor));
    aIF.WriteBool(NTierConfig, QStringLiteral("ShowTierName"), FTierConfig.UseCustomTierNames);
    aIF.WriteInteger(NTierConfig, QStringLiteral("PayoutMethod"), static_cast<int>(FPayoutMethod));
    aIF.WriteBool(NTierConfig, QStringLiteral("PremiumBonus"), FAllowTierPremiums);
    aIF.WriteInteger(NTierConfig, QStringLiteral("InlfationMethod"), static_cast<int>(FInflationMethod));
}

void TNTierCalcClass::LoadData(TMemIniFile& aIF, bool aIncludeDOB)
{
    // The inputs arrive one by one; the caller calculates once, at the end.
    struct THold
    {
        int& Depth;
        explicit THold(int& aDepth) : Depth(aDepth) { Depth += 2; }
        ~THold() { Depth -= 2; }
    } hold(FCalcDepth);
    if (aIncludeDOB)
        FDOB = aIF.ReadInteger(Main, QStringLiteral("DOB"), 0);
    FStartMethod = EnumOf<TNTierAnnuityStartTime>(aIF.ReadInteger(AnnuityStart, QStringLiteral("Method"), 0), 2);
    if (FStartMethod == TNTierAnnuityStartTime::ntastFutureAge && aIF.ValueExists(AnnuityStart, QStringLiteral("StartAge"))
        && aIF.ValueExists(AnnuityStart, QStringLiteral("StartMonth"))) {
        FStartAge = aIF.ReadInteger(AnnuityStart, QStringLiteral("StartAge"), 60);
        FStartMonth = aIF.ReadInteger(AnnuityStart, QStringLiteral("StartMonth"), 5);
        FPreDistROR = aIF.ReadFloat(AnnuityStart, QStringLiteral("PreDistROR"), 0) / 100;
        FStartDeferredMonths = -1;
        RecalcStartDeferredMonths();
    } else {
        FStartAge = static_cast<int>(std::trunc(CurrentAge()));
        FStartMonth = FDOB > 0 ? DateTime::MonthOf(FDOB) - 1 : 0;
        FPreDistROR = 0.04;
        FStartDeferredMonths = 0;
    }
    FInitialPrincipal = aIF.ReadFloat(Main, QStringLiteral("Principal"), 0);
    FFinalTierBalanceGoal = EnumOf<TNTierFinalTierBalanceGoal>(aIF.ReadInteger(FinalTierSec, QStringLiteral("BalanceGoal"), 0), 2);
    FPrincipalType = EnumOf<TNTierPrincipalType>(aIF.ReadInteger(Main, QStringLiteral("PrincipalType"), 0), 2);
    FTaxRate = aIF.ReadFloat(Main, QStringLiteral("TaxRate"), 28) / 100;
    FInflation = aIF.ReadFloat(Main, QStringLiteral("Inflation"), 3) / 100;
    FInitialIncome = Currency(aIF.ReadFloat(Main, QStringLiteral("InitialIncome"), 0));
    ComputeFuturePrincipal();
    FFirstTierType = EnumOf<TNTierFirstTierAnnuityType>(aIF.ReadInteger(FirstTierSec, QStringLiteral("TierType"), 0), 2);

    FTiers.clear();
    SetTierCount(aIF.ReadInteger(Main, QStringLiteral("NumberTiers"), 3));
    FFirstTierDeferredYears = 0;
    SetFirstTierDeferredYears(aIF.ReadInteger(FirstTierSec, QStringLiteral("DeferredYears"), 1));
    const bool oldGuaranteed = aIF.ValueExists(FinalTierSec, QStringLiteral("AccumRateGuaranteed"));
    const auto accumType = [&](const QString& aSection) {
        if (oldGuaranteed)
            return aIF.ReadBool(FinalTierSec, QStringLiteral("AccumRateGuaranteed"), true)
                       ? TNTierAccumAnnuityType::ntaatFixed
                       : TNTierAccumAnnuityType::ntaatVariable;
        return EnumOf<TNTierAccumAnnuityType>(aIF.ReadInteger(aSection, QStringLiteral("AccumAnnuityType"), 0), 3);
    };
    for (int i = 0; i < TierCount(); ++i) {
        TTier& t = Tier(i);
        const QString s = QStringLiteral("Tier%1").arg(i + 1);
        t.SetDistYears(aIF.ReadInteger(s, QStringLiteral("NumberYears"), 5));
        t.SetTierName(aIF.ReadString(s, QStringLiteral("TierName"), QStringLiteral("Allocation %1").arg(i + 1)));
        t.SetPayoutPremiumBonus(aIF.ReadFloat(s, QStringLiteral("PremiumBonus"), 0) / 100);
        t.SetAccumROR(TRate(aIF.ReadFloat(s, QStringLiteral("AccumROR"), 6) / 100));
        t.SetRequiredIncome(aIF.ReadFloat(s, QStringLiteral("RequiredIncome"), 0));
        t.SetAccumFeeDollar(aIF.ReadFloat(s, QStringLiteral("AccumFeeDollar"), 0));
        t.SetAccumFeePercent(aIF.ReadFloat(s, QStringLiteral("AccumFeePercent"), 0) / 100);
        TNTierSurrender& sur = t.AccumSurrender();
        sur.Method = EnumOf<TNTierSurrenderFeeMethod>(aIF.ReadInteger(s, QStringLiteral("AccumSurrenderFeeMethod"), 0), 3);
        sur.NumberOfYears = aIF.ReadInteger(s, QStringLiteral("AccumSurrenderFeeYears"), 7);
        sur.CSVs = SplitCommaText(TextRoutines::URLDecodeText(
            aIF.ReadString(s, QStringLiteral("AccumSurrenderFeeCSVs"), QStringLiteral("10%2C+9%2C+8%2C+7%2C+6%2C+5%2C+4"))));
        sur.InitalSurrenderFee = aIF.ReadFloat(s, QStringLiteral("AccumSurrenderFeeInitialFee"), 15);
        sur.AnnualDecrease = aIF.ReadFloat(s, QStringLiteral("AccumSurrenderFeeAnnualDec"), 1);
        sur.MaxAnnualDistWithoutFee = aIF.ReadFloat(s, QStringLiteral("AccumMaxAnnualDist"), 0);
        t.SetAccumAnnuityType(accumType(s));
        t.SetInflation(aIF.ReadFloat(s, QStringLiteral("Inflation"), 3) / 100);
        t.SetPayoutROR(TRate(aIF.ReadFloat(s, QStringLiteral("PayoutROR"), 6) / 100));
        t.SetPayoutFeeDollar(aIF.ReadFloat(s, QStringLiteral("PayoutFeeDollar"), 0));
        t.SetPayoutFeePercent(aIF.ReadFloat(s, QStringLiteral("PayoutFeePercent"), 0) / 100);
        t.SetAnnuityRate(aIF.ReadFloat(s, QStringLiteral("AnnuityRate"), 6));
        t.SetPayoutAnnuityType(
            EnumOf<TNTierDistAnnuityType>(aIF.ReadInteger(s, QStringLiteral("PayoutAnnuityType"), 0), 2));
        t.SetTaxRate(FTaxRate);
    }
    ChainTiers();
    TTier& last = FinalTier();
    last.SetTierName(aIF.ReadString(FinalTierSec, QStringLiteral("TierName"), QStringLiteral("Final Tier")));
    last.SetAccumROR(TRate(aIF.ReadFloat(FinalTierSec, QStringLiteral("ROR"), 6) / 100));
    last.SetPayoutPremiumBonus(aIF.ReadFloat(FinalTierSec, QStringLiteral("PremiumBonus"), 0) / 100);
    last.SetRequiredIncome(aIF.ReadFloat(FinalTierSec, QStringLiteral("RequiredIncome"), 0));
    FFinalPrincipal = aIF.ReadFloat(FinalTierSec, QStringLiteral("FinalTierBalance"), 0);
    FFinalTierGLIRPayoutRate = aIF.ReadFloat(FinalTierSec, QStringLiteral("FinalTierPayoutRate"), 5) / 100;
    last.SetGLIRPayout(FFinalTierGLIRPayoutRate);
    last.SetAccumAnnuityType(accumType(FinalTierSec));
    last.SetPayoutAnnuityType(
        EnumOf<TNTierDistAnnuityType>(aIF.ReadInteger(FinalTierSec, QStringLiteral("PayoutAnnuityType"), 0), 2));

    FSolveFor = EnumOf<TNTierSolveFor>(aIF.ReadInteger(ConfigSection(aIF, QStringLiteral("SolveFor")),
                                                       QStringLiteral("SolveFor"), 0), 7);
    FTierConfig.UseCustomTierNames = aIF.ReadBool(ConfigSection(aIF, QStringLiteral("ShowTierName")),
                                                  QStringLiteral("ShowTierName"), false);
    FPayoutMethod = EnumOf<TNTierPayoutMethod>(
        aIF.ReadInteger(ConfigSection(aIF, QStringLiteral("PayoutMethod")), QStringLiteral("PayoutMethod"), 0), 2);
    FAllowTierPremiums = aIF.ReadBool(ConfigSection(aIF, QStringLiteral("PremiumBonus")),
                                      QStringLiteral("PremiumBonus"), false);
    FInflationMethod = EnumOf<TNTierInflationMethod>(
        aIF.ReadInteger(ConfigSection(aIF, QStringLiteral("InlfationMethod")), QStringLiteral("InlfationMethod"), 0), 2);
}

QString NTierFormat(const QString& aFormat, const QVariantList& aArgs) { return Format(aFormat, aArgs, DollarSettings()); }

QString NTierMoney0(double aValue) { return NTierFormat(NTierMoneyFormat, {aValue}); }

QString NTierTrimmedDollar(double aValue)
{
    const TFormatSettings settings = DollarSettings();
    QString text = Format(QStringLiteral("%m"), {aValue}, settings);
    const QString cents = settings.DecimalSeparator + QStringLiteral("00");
    if (text.endsWith(cents))
        text.chop(cents.size());
    return text;
}
