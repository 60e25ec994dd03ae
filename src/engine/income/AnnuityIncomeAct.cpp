#include "engine/income/AnnuityIncomeAct.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/income/OtherActRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/RetireActMsgs.h"

#include <cmath>

namespace {

const QString AnnuityMain = QStringLiteral("Main");
const QString AnnuityAccum = QStringLiteral("Accumulation");
const QString AnnuityDist = QStringLiteral("Distribution");

int AnnuityReadChoice(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, int aHigh)
{
    const int v = aIF.ReadInteger(aSection, aKey, 0);
    return v < 0 || v > aHigh ? 0 : v;
}

// Payments a year and months between payments, by payout frequency.
constexpr int AnnuityPerYear[4] = {12, 4, 2, 1};

} // namespace

TRetireAnnuityIncomeAct::TRetireAnnuityIncomeAct(TRetireActMgr* aActMgr, int aActID)
    : TRetireAccount(aActMgr, nullptr)
{
    SetActID(aActID);
    PreRetireValues().SetHasEEContrib(false);
    PreRetireValues().SetHasERContrib(false);
    FDirty = true;
}

void TRetireAnnuityIncomeAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* s = dynamic_cast<const TRetireAnnuityIncomeAct*>(&aSource);
    if (!s || s == this)
        return;
    FAnnuityClass = s->FAnnuityClass;
    FCurrBalance = s->FCurrBalance;
    FAvgAccumROR = s->FAvgAccumROR;
    FInitAccumROR = s->FInitAccumROR;
    FAccumROREndMethod = s->FAccumROREndMethod;
    FInitAccumRORYears = s->FInitAccumRORYears;
    FInitAccumRORDate = s->FInitAccumRORDate;
    FIntAccuralFreq = s->FIntAccuralFreq;
    FIntAccuralMonth = s->FIntAccuralMonth;
    FPayoutPercent = s->FPayoutPercent;
    FPayoutFreq = s->FPayoutFreq;
    FPayoutTerm = s->FPayoutTerm;
    FAnuityOwner = s->FAnuityOwner;
    FPayoutYears = s->FPayoutYears;
    FSurvivorReduction = s->FSurvivorReduction;
    FSurvivorFactor = s->FSurvivorFactor;
    FRegPaymentsReducePrincipal = s->FRegPaymentsReducePrincipal;
    FReturnOfPrincipal = s->FReturnOfPrincipal;
    FStartMethod = s->FStartMethod;
    FStartAge = s->FStartAge;
    FPayoutStartDate = s->FPayoutStartDate;
    FPayoutCOLAMethod = s->FPayoutCOLAMethod;
    FPayoutCustomCOLA = s->FPayoutCustomCOLA;
    FAllowBalanceDist = s->FAllowBalanceDist;
    FTaxBasis = s->FTaxBasis;
    FPercentTaxed = s->FPercentTaxed;
    FPayoutMethod = s->FPayoutMethod;
    FPayoutDollarMonthly = s->FPayoutDollarMonthly;
    FRatesPrepared = false;
    FDirty = true;
}

bool TRetireAnnuityIncomeAct::Active() const
{
    return FCurrBalance > Currency() && ((FPayoutMethod == 0 && FPayoutPercent > 0) ||
                                         (FPayoutMethod == 1 && FPayoutDollarMonthly > Currency()));
}

TDateTime TRetireAnnuityIncomeAct::DistEndDate() const
{
    if (Dirty())
        const_cast<TRetireAnnuityIncomeAct*>(this)->Calculate();
    return FEndDate;
}

TRetireSavingsTaxBasis TRetireAnnuityIncomeAct::GetTaxBasis() const
{
    return FTaxBasis == 0 ? rstbNoTaxes : (FTaxBasis == 1 ? rstbAboveCost : rstbFullyTaxable);
}

TRetirePersonBase* TRetireAnnuityIncomeAct::PersonFor(int aIndex)
{
    bool fellBack = false;
    TRetirePersonBase* person = OtherActs::PersonOrClient(ActMgr(), aIndex, fellBack);
    if (fellBack)
        Errors().Add(rmtWarning, Name(), OtherActs::NoSpouseMessage());
    return person;
}

bool TRetireAnnuityIncomeAct::InitialRORActive() const
{
    return FAccumROREndMethod != 2 && Clock::Today() < FInitRORTermEnd && FloatDiffers(FInitAccumROR, FAvgAccumROR);
}

void TRetireAnnuityIncomeAct::SetAccumROR(int aIndex, double aValue)
{
    double& field = aIndex == 1 ? FInitAccumROR : FAvgAccumROR;
    if (!FloatDiffers(field, aValue))
        return;
    field = aValue;
    FRatesPrepared = false;
    Changed();
}

void TRetireAnnuityIncomeAct::SetFloat(double& aField, double aValue)
{
    if (!FloatDiffers(aField, aValue))
        return;
    aField = aValue;
    Changed();
}

void TRetireAnnuityIncomeAct::SetCurrBalance(Currency aValue)
{
    if (!FloatDiffers(FCurrBalance.ToDouble(), aValue.ToDouble()))
        return;
    FCurrBalance = aValue;
    Changed();
}

void TRetireAnnuityIncomeAct::SetPayoutDollarMonthly(Currency aValue)
{
    if (!FloatDiffers(FPayoutDollarMonthly.ToDouble(), aValue.ToDouble()))
        return;
    FPayoutDollarMonthly = aValue;
    Changed();
}

void TRetireAnnuityIncomeAct::SetSurvivorReduction(double aValue)
{
    aValue = EnsureRangeFloat(aValue, 0, 100);
    if (!FloatDiffers(FSurvivorReduction, aValue))
        return;
    FSurvivorReduction = aValue;
    FSurvivorFactor = 1 - aValue / 100;
    Changed();
}

void TRetireAnnuityIncomeAct::PrepareRates()
{
    const double rates[2] = {FAvgAccumROR, FInitAccumROR};
    for (int i = 0; i < 2; ++i) {
        TRate& r = FRates[static_cast<std::size_t>(i)];
        r.Annual = rates[i] / 100;
        r.Daily365 = DeAnnualizeReturn(rates[i], 365);
        r.Daily366 = DeAnnualizeReturn(rates[i], 366);
        for (int k = 28; k <= 31; ++k) {
            r.Month365[static_cast<std::size_t>(k - 28)] = std::pow(1 + r.Daily365, k) - 1;
            r.Month366[static_cast<std::size_t>(k - 28)] = std::pow(1 + r.Daily366, k) - 1;
        }
    }
    FRatesPrepared = true;
}

double TRetireAnnuityIncomeAct::DailyRate(double aRate, int aYear) const
{
    return DeAnnualizeReturn(aRate, DateTime::IsLeapYear(aYear) ? 366 : 365);
}

// Interest on aBalance for the days after aFrom through aTo at aRate; a span
// that touches a leap year is split at the year end, each part at its year's rate.
Currency TRetireAnnuityIncomeAct::SpanInterest(Currency aBalance, TDateTime aFrom, TDateTime aTo, double aRate) const
{
    if (aTo <= aFrom)
        return Currency();
    const int y1 = DateTime::YearOf(aFrom + 1);
    const int y2 = DateTime::YearOf(aTo);
    const long double balance = aBalance.ToExtended();
    if (y1 == y2 || (!DateTime::IsLeapYear(y1) && !DateTime::IsLeapYear(y2))) {
        const double daily = DailyRate(aRate, y1 == y2 ? y1 : y2);
        return OtherActs::Cents(balance * (std::pow(1.0L + daily, aTo - aFrom) - 1));
    }
    const TDateTime yearEnd = DateTime::EncodeDate(y1, 12, 31);
    return SpanInterest(aBalance, aFrom, yearEnd, aRate) + SpanInterest(aBalance, yearEnd, aTo, aRate);
}

Currency TRetireAnnuityIncomeAct::MonthInterest(Currency aBalance, TDateTime aMonthEnd, bool aFirstMonth) const
{
    const TDateTime termEnd = FInitRORTermEnd;
    if (FIntAccuralFreq == 0) {
        const TDateTime prevEnd = PrevMonthLastDay(aMonthEnd);
        if (termEnd > prevEnd && termEnd < aMonthEnd)
            return SpanInterest(aBalance, prevEnd, termEnd, FInitAccumROR) +
                   SpanInterest(aBalance, termEnd, aMonthEnd, FAvgAccumROR);
        const TRate& r = FRates[aMonthEnd <= termEnd ? 1 : 0];
        const int days = DateTime::DayOf(aMonthEnd);
        const auto& table = DateTime::IsLeapYear(DateTime::YearOf(aMonthEnd)) ? r.Month366 : r.Month365;
        return OtherActs::Cents(aBalance.ToExtended() * table[static_cast<std::size_t>(days - 28)]);
    }
    if (aFirstMonth || DateTime::MonthOf(aMonthEnd) != FIntAccuralMonth + 1)
        return Currency();
    const TDateTime yearAgo = LastDayOfMonth(DateTime::IncMonth(aMonthEnd, -12));
    if (termEnd <= yearAgo || termEnd >= aMonthEnd) {
        const double rate = aMonthEnd <= termEnd ? FRates[1].Annual : FRates[0].Annual;
        return OtherActs::Cents(aBalance.ToExtended() * rate);
    }
    return SpanInterest(aBalance, yearAgo, termEnd, FInitAccumROR) + SpanInterest(aBalance, termEnd, aMonthEnd, FAvgAccumROR);
}

void TRetireAnnuityIncomeAct::Calculate()
{
    TRetireAccount::Calculate();
    TRetireActMgr* mgr = ActMgr();
    TRetirePersonBase* annuitant = PersonFor(FAnuityOwner == 1 ? 1 : 0);
    if (!mgr || !annuitant) {
        FDirty = false;
        return;
    }
    TDateTime start = 0;
    switch (FStartMethod) {
    case 0:
        start = annuitant->RetireDate();
        break;
    case 1:
        start = mgr->FirstRetireDate();
        break;
    case 2:
        // Without a spouse the second retirement is the client's own.
        start = mgr->LastRetireDate();
        break;
    case 3:
        start = LastDayOfMonth(FPayoutStartDate);
        break;
    case 4:
        start = LastDayOfMonth(CalculateDate(annuitant->DOB(), FStartAge));
        break;
    case 5:
        start = LastDayOfMonth(CalculateDate(mgr->Client()->DOB(), FStartAge));
        break;
    default:
        start = LastDayOfMonth(CalculateDate(PersonFor(1)->DOB(), FStartAge));
        break;
    }
    if (FStartMethod >= 3)
        start = PrevMonthLastDay(start);
    FDistStartDateValue = start;
    FStartDate = start;

    const TDateTime certainEnd = PrevMonthLastDay(DateTime::IncMonth(start, FPayoutYears * 12));
    switch (FPayoutTerm) {
    case 0:
        FEndDate = annuitant->RetireLifeExpectDate();
        break;
    case 1:
        FEndDate = std::max(annuitant->RetireLifeExpectDate(), certainEnd);
        break;
    case 2:
        FEndDate = mgr->RetireEndDate();
        break;
    default:
        FEndDate = certainEnd;
        break;
    }

    const TDateTime today = Clock::Today();
    FInitRORTermEnd = 0;
    if (FAccumROREndMethod == 0 && FInitAccumRORDate > today)
        FInitRORTermEnd = FInitAccumRORDate;
    else if (FAccumROREndMethod == 1 && FInitAccumRORYears > 0)
        FInitRORTermEnd = CalculateDate(today, FInitAccumRORYears);

    FHasRiderBalance = HasRetireBalance();
    if (FHasRiderBalance && !FRatesPrepared)
        PrepareRates();

    // The balance at the payout start: a rider grows month by month until then.
    PreRetireValues().Clear();
    Currency balance = FCurrBalance;
    if (FAnnuityClass == 1 && ((FInitAccumROR > 0 && FInitRORTermEnd > 0) || FAvgAccumROR > 0)) {
        if (!FRatesPrepared)
            PrepareRates();
        TPreRetireBalances& rows = PreRetireValues().ItemizedValues();
        rows.Add(PrevMonthLastDay(today), balance);
        const TDateTime last = PrevMonthLastDay(start);
        bool first = true;
        for (TDateTime d = LastDayOfMonth(today); d <= last; d = LastDayOfMonthAfter(1, d)) {
            balance += MonthInterest(balance, d, first);
            first = false;
            rows.Add(d, balance);
        }
    }
    FPayoutBalance = balance;

    const int freq = std::clamp(FPayoutFreq, 0, 3);
    if (FPayoutMethod == 1) {
        FPaymentValue = FPayoutDollarMonthly;
        FAnnualPayout = FPayoutDollarMonthly * 12;
    } else {
        const Currency annual = OtherActs::Cents(FPayoutBalance.ToExtended() * FPayoutPercent / 100.0L);
        FPaymentValue = OtherActs::Cents(annual.ToExtended() / AnnuityPerYear[freq]);
        FAnnualPayout = FPaymentValue * AnnuityPerYear[freq];
    }
    FCurrentPayment = FPaymentValue;
    FPayoutSet = true;

    FPaymentMonths.fill(false);
    for (int m : OtherActs::PaymentMonthList(DateTime::MonthOf(start), AnnuityPerYear[freq]))
        FPaymentMonths[static_cast<std::size_t>(m - 1)] = true;

    FCOLAActive = FPayoutCOLAMethod != 0;
    FCOLAMonth = DateTime::MonthOf(start);
    if (FPayoutCOLAMethod == 1)
        FCOLAFactor = 1 + mgr->Client()->RetireCOLA() / 100;
    else if (FPayoutCOLAMethod == 2)
        FCOLAFactor = 1 + FPayoutCustomCOLA / 100;
    else
        FCOLAFactor = 1;

    switch (FTaxBasis) {
    case 0:
        FTaxableFactor = 0;
        break;
    case 1:
        FTaxableFactor = FPercentTaxed / 100;
        break;
    case 2:
        FTaxableFactor = 1;
        break;
    default:
        throw ERetireAccountError(QStringLiteral("TRetireAnnuityIncomeAct: tax method undefined: ") +
                                  EnumName(static_cast<TRetireSavingsTaxBasis>(FTaxBasis)));
    }
    FinishCalculate();
}

Currency TRetireAnnuityIncomeAct::PayoutBalanceValue()
{
    if (Dirty())
        Calculate();
    return FPayoutBalance;
}

Currency TRetireAnnuityIncomeAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    aPercentTaxable = FTaxableFactor;
    TActRetireMonths& months = MonthlyValues();
    const TDateTime date = aContext.Date;
    // A month already answered keeps its payment: the increase of the COLA month applies once.
    if (!months.IsEmpty() && months.Last().Date() >= date) {
        if (TActRetireMonth* m = months.FindByDate(date))
            return m->Dist(rartRequired);
        return Currency();
    }
    Currency carried = months.IsEmpty() ? FPayoutBalance : months.Last().Balance();
    if (!FHasRiderBalance)
        carried = Currency();
    Currency pay;
    // The passes' contexts carry the date's month; a context with the date alone is decoded.
    const int monthOfDate = aContext.Month != 0 ? aContext.Month : DateTime::MonthOf(date);
    if (date > FStartDate && date <= FEndDate && IsPaymentMonth(monthOfDate)) {
        if (FCOLAActive && monthOfDate == FCOLAMonth)
            FCurrentPayment = OtherActs::Cents(FCurrentPayment.ToExtended() * FCOLAFactor);
        pay = FCurrentPayment;
        if (FPayoutTerm == 2 && FSurvivorReduction > 0 && aContext.LivingStatus != rlsBothAlive)
            pay = OtherActs::Cents(pay.ToExtended() * FSurvivorFactor);
        if ((FAnnuityClass == 0 || FRegPaymentsReducePrincipal) && pay > Currency())
            carried = std::max(Currency(), carried - pay);
    }
    months.AddMonth(1.0, 0, carried, aContext.Age, date).SetDistNoBalanceAdj(rartRequired, pay);
    return pay;
}

Currency TRetireAnnuityIncomeAct::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate,
                                                 Currency aRequested, double& aPercentTaxable, Currency& aBalance,
                                                 TRetireUpdatedBalances* aUpdatedBalances)
{
    aPercentTaxable = FTaxableFactor;
    TActRetireMonths& months = MonthlyValues();
    const int idx = months.IndexOfDate(aDate);
    if (aDate <= FStartDate || idx < 0 || !FHasRiderBalance)
        return Currency();
    TActRetireMonth& month = months[idx];
    const Currency amount = std::min({aRequested, month.Balance(), months.EstMaxDist(idx, {})});
    if (amount <= Currency())
        return Currency();
    month.IncDist(aRequestType, amount, true, false);
    aBalance = month.Balance();
    Currency previous = month.Balance();
    for (int i = idx + 1; i < months.Count(); ++i) {
        TActRetireMonth& m = months[i];
        const Currency growth = OtherActs::Cents(previous.ToExtended() * (m.MonthlyRate() - 1));
        m.SetInterest(growth);
        m.SetBalance(previous + m.TotalDeposits() + growth - m.TotalDist());
        previous = m.Balance();
        if (aUpdatedBalances)
            aUpdatedBalances->Add(m.Date(), previous);
    }
    return amount;
}

void TRetireAnnuityIncomeAct::LoadFromINI(const TMemIniFile& aIF)
{
    FAnnuityClass = AnnuityReadChoice(aIF, AnnuityMain, QStringLiteral("AnnuityClass"), 1);
    FCurrBalance = Currency(aIF.ReadFloat(AnnuityMain, QStringLiteral("CurrBalance"), 0));
    FAvgAccumROR = aIF.ReadFloat(AnnuityAccum, QStringLiteral("AvgAccumROR"), 0);
    FInitAccumROR = aIF.ReadFloat(AnnuityAccum, QStringLiteral("InitAccumROR"), 0);
    if (aIF.ValueExists(AnnuityAccum, QStringLiteral("AccumROR")))
        FAvgAccumROR = FInitAccumROR = aIF.ReadFloat(AnnuityAccum, QStringLiteral("AccumROR"), 0);
    FAccumROREndMethod = AnnuityReadChoice(aIF, AnnuityAccum, QStringLiteral("AccumROREndMethod"), 2);
    FInitAccumRORYears = aIF.ReadFloat(AnnuityAccum, QStringLiteral("InitAccumRORYears"), 0);
    FInitAccumRORDate = aIF.ReadDate(AnnuityAccum, QStringLiteral("InitAccumRORDate"), 0);
    FIntAccuralFreq = AnnuityReadChoice(aIF, AnnuityAccum, QStringLiteral("IntAccuralFreq"), 1);
    FIntAccuralMonth = AnnuityReadChoice(aIF, AnnuityAccum, QStringLiteral("IntAccuralMonth"), 11);
    FPayoutPercent = aIF.ReadFloat(AnnuityDist, QStringLiteral("PayoutPercent"), 0);
    FPayoutFreq = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("PayoutFreq"), 3);
    FPayoutTerm = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("PayoutTerm"), 3);
    FAnuityOwner = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("AnuityOwner"), 1);
    FPayoutYears = aIF.ReadInteger(AnnuityDist, QStringLiteral("PayoutYears"), 1);
    FSurvivorReduction = EnsureRangeFloat(aIF.ReadFloat(AnnuityDist, QStringLiteral("SurvivorReduction"), 0), 0, 100);
    FRegPaymentsReducePrincipal = aIF.ReadBool(AnnuityDist, QStringLiteral("RegPaymentsReducePrincipal"), true);
    FReturnOfPrincipal = aIF.ReadBool(AnnuityDist, QStringLiteral("ReturnOfPrincipal"), false);
    FStartMethod = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("StartMethod"), 6);
    FStartAge = aIF.ReadFloat(AnnuityDist, QStringLiteral("StartAge"), 70);
    FPayoutStartDate = std::max(0.0, aIF.ReadDate(AnnuityDist, QStringLiteral("StartDate"), 0));
    FPayoutCOLAMethod = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("PayoutCOLAMethod"), 2);
    FPayoutCustomCOLA = aIF.ReadFloat(AnnuityDist, QStringLiteral("PayoutCustomCOLA"), 0);
    FAllowBalanceDist = aIF.ReadBool(AnnuityDist, QStringLiteral("AllowBalanceDist"), false);
    FTaxBasis = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("TaxBasis"), 2);
    FPercentTaxed = aIF.ReadFloat(AnnuityDist, QStringLiteral("PercentTaxed"), 0);
    SetTaxModel(static_cast<TAccountIncomeTaxedMethod>(AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("TaxMethod"), 1)));
    SetTaxTierPriorityMethod(
        static_cast<TDistTaxTierPriority>(AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("TaxTierPriority"), 1)));
    FPayoutMethod = AnnuityReadChoice(aIF, AnnuityDist, QStringLiteral("PayoutMethod"), 1);
    FPayoutDollarMonthly = Currency(aIF.ReadFloat(AnnuityDist, QStringLiteral("PayoutDollarMonthly"), 0));
    FSurvivorFactor = 1 - FSurvivorReduction / 100;
    FRatesPrepared = false;
    Changed();
}

void TRetireAnnuityIncomeAct::SaveToINI(TMemIniFile& aIF) const
{
    aIF.WriteInteger(AnnuityMain, QStringLiteral("AnnuityClass"), FAnnuityClass);
    aIF.WriteFloat(AnnuityMain, QStringLiteral("CurrBalance"), FCurrBalance.ToDouble());
    aIF.WriteFloat(AnnuityAccum, QStringLiteral("AvgAccumROR"), FAvgAccumROR);
    aIF.WriteFloat(AnnuityAccum, QStringLiteral("InitAccumROR"), FInitAccumROR);
    aIF.WriteInteger(AnnuityAccum, QStringLiteral("AccumROREndMethod"), FAccumROREndMethod);
    aIF.WriteFloat(AnnuityAccum, QStringLiteral("InitAccumRORYears"), FInitAccumRORYears);
    aIF.WriteDate(AnnuityAccum, QStringLiteral("InitAccumRORDate"), FInitAccumRORDate);
    aIF.WriteInteger(AnnuityAccum, QStringLiteral("IntAccuralFreq"), FIntAccuralFreq);
    aIF.WriteInteger(AnnuityAccum, QStringLiteral("IntAccuralMonth"), FIntAccuralMonth);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("PayoutPercent"), FPayoutPercent);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("PayoutFreq"), FPayoutFreq);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("PayoutTerm"), FPayoutTerm);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("AnuityOwner"), FAnuityOwner);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("PayoutYears"), FPayoutYears);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("SurvivorReduction"), FSurvivorReduction);
    aIF.WriteBool(AnnuityDist, QStringLiteral("RegPaymentsReducePrincipal"), FRegPaymentsReducePrincipal);
    aIF.WriteBool(AnnuityDist, QStringLiteral("ReturnOfPrincipal"), FReturnOfPrincipal);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("StartMethod"), FStartMethod);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("StartAge"), FStartAge);
    aIF.WriteDate(AnnuityDist, QStringLiteral("StartDate"), FPayoutStartDate);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("PayoutCOLAMethod"), FPayoutCOLAMethod);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("PayoutCustomCOLA"), FPayoutCustomCOLA);
    aIF.WriteBool(AnnuityDist, QStringLiteral("AllowBalanceDist"), FAllowBalanceDist);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("TaxBasis"), FTaxBasis);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("PercentTaxed"), FPercentTaxed);
    aIF.WriteInteger(AnnuityDist, QStringLiteral("TaxMethod"), static_cast<int>(TaxModel()));
    aIF.WriteInteger(AnnuityDist, QStringLiteral("TaxTierPriority"), static_cast<int>(TaxTierPriorityMethod()));
    aIF.WriteInteger(AnnuityDist, QStringLiteral("PayoutMethod"), FPayoutMethod);
    aIF.WriteFloat(AnnuityDist, QStringLiteral("PayoutDollarMonthly"), FPayoutDollarMonthly.ToDouble());
}

// ---- TRetireAnnuityIncomeActs

TRetireAnnuityIncomeAct* TRetireAnnuityIncomeActs::AddAccount(int aActID)
{
    auto* act = new TRetireAnnuityIncomeAct(Owner(), aActID);
    Add(act);
    return act;
}

void TRetireAnnuityIncomeActs::Assign(const TRetireAnnuityIncomeActs& aSource)
{
    Clear();
    for (TRetireAnnuityIncomeAct* src : aSource)
        AddAccount(src->ActID())->Assign(*src);
}

bool TRetireAnnuityIncomeActs::HasRiderBalances() const
{
    return std::any_of(begin(), end(), [](const TRetireAnnuityIncomeAct* a) { return a->HasRetireBalance(); });
}

void TRetireAnnuityIncomeActs::ResetOwners()
{
    for (TRetireAnnuityIncomeAct* act : *this)
        if (act->AnuityOwner() == 1)
            act->SetAnuityOwner(0);
}
