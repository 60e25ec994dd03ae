#include "model/federal/tsp/FedTSPAccount.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/federal/FedCents.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include <algorithm>
#include <cmath>

namespace {


// The TSP's own contribution-limit fund type.
constexpr int TSPActFundLimitsID = 7;

TDateTime TSPActNextPayDate(const TRetirePersonBase& aPerson, TDateTime aDate)
{
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    // On 31 December the following year's calendar gives the next date.
    const bool leap = (m == 12 && d == 31) ? DateTime::IsLeapYear(y + 1) : DateTime::IsLeapYear(y);
    const TDateTimeList& schedule = aPerson.PayDateSchedule(leap);
    const auto days = aPerson.PayMonthDays(leap);
    if (!schedule.GenericYear() || days.empty())
        return schedule.GetNextDate(aDate);
    // The list's own search, from the person's decoded month and days: each
    // day in the year, cut to the month's length, a month-end February 28 of
    // a monthly or bimonthly list moved to the 29th in a leap year.
    const bool monthEnds = schedule.GenericYearPerYear() == 12 || schedule.GenericYearPerYear() == 6;
    auto inYear = [monthEnds](const TRetirePersonBase::TPayMonthDay& aDay, int aYear) {
        const bool leapYear = DateTime::IsLeapYear(aYear);
        int day = std::min(aDay.Day, DateTime::DaysInAMonth(aYear, aDay.Month));
        if (monthEnds && leapYear && aDay.Month == 2 && day == 28)
            day = 29;
        return DateTime::EncodeDate(aYear, aDay.Month, day);
    };
    for (const auto& day : days) {
        // A day of an earlier month of the year is before the date: not encoded.
        if (day.Month < m)
            continue;
        const TDateTime next = inYear(day, y);
        if (next > aDate)
            return next;
    }
    return inYear(days.front(), y + 1);
}

// How often the month and day of aAnniversary occur from aFrom through aTo, both included.
int TSPActCountAnniversaries(TDateTime aAnniversary, TDateTime aFrom, TDateTime aTo)
{
    const int month = DateTime::MonthOf(aAnniversary);
    const int day = DateTime::DayOf(aAnniversary);
    int n = 0;
    for (int y = DateTime::YearOf(aFrom); y <= DateTime::YearOf(aTo); ++y) {
        const TDateTime d = DateTime::EncodeDate(y, month, std::min(day, DateTime::DaysInAMonth(y, month)));
        if (d >= std::floor(aFrom) && d <= std::floor(aTo))
            ++n;
    }
    return n;
}

} // namespace

// --- TTSPBaseAccount --------------------------------------------------------

TTSPBaseAccount::TTSPBaseAccount(TRetirePersonBase* aPerson)
    : TCashValueAccount(aPerson ? aPerson->ActMgr() : nullptr, aPerson, 0, rpmAnnuitize, sdsmAtRetirement, 0),
      FGFCSIFunds([this] { Changed(); }),
      FMixedAllocs(aPerson ? aPerson->ActMgr() : nullptr, [this] { Changed(); }),
      FFundPreRetireValues(std::make_unique<TPreRetireValues>(aPerson ? aPerson->ActMgr() : nullptr)),
      FCurrentAlloc(this),
      FContribAlloc(this),
      FAnnuities(std::make_unique<TTSPAnnuities>(aPerson)),
      FContribDepositInc([this](TCashContribDepositInc&) { Changed(); })
{
    PreRetireValues().SetHasContrib(false);
    SetContribLimitClassID(TSPActFundLimitsID);
    FDirty = true;
}

TTSPBaseAccount::~TTSPBaseAccount() = default;

void TTSPBaseAccount::Assign(const TRetireBaseAct& aSource)
{
    TCashValueAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TTSPBaseAccount*>(&aSource);
    if (!src)
        return;
    FGFCSIFunds.Assign(src->FGFCSIFunds);
    FCurrentBalance = src->FCurrentBalance;
    FContribPercent = src->FContribPercent;
    FMixedAllocs.Assign(src->FMixedAllocs);
    FContribDollar = src->FContribDollar;
    FAccumROR = src->FAccumROR;
    FAnnuities->Assign(*src->FAnnuities);
    FAnnuityOption = src->FAnnuityOption;
    FAnnuityIncreasing = src->FAnnuityIncreasing;
    FAnnuityIncreaseFactor = src->FAnnuityIncreaseFactor;
    FAnnuityHalfToSurvivor = src->FAnnuityHalfToSurvivor;
    FAnnuityEndDate = src->FAnnuityEndDate;
    FAnnuityPayment = src->FAnnuityPayment;
    FGlidePathMethod = src->FGlidePathMethod;
    FGlidePathID = src->FGlidePathID;
    FContribDepositInc.Assign(src->FContribDepositInc);
    FMaxContribMgr.Assign(src->FMaxContribMgr);
    FAnnuityStopsAtEnd = src->FAnnuityStopsAtEnd;
    FContribMethod = src->FContribMethod;
}

QString TTSPBaseAccount::ActName(bool aWithOwner) const
{
    if (!aWithOwner || !Person())
        return Name();
    return (Person()->ClientSpouse() == csSpouse ? QStringLiteral("Spouse ") : QStringLiteral("Client ")) + Name();
}

QString TTSPBaseAccount::UniqueName() const
{
    const int idx = Person() && Person()->ClientSpouse() == csSpouse ? 1 : 0;
    return QStringLiteral("%1_%2").arg(GetClassName()).arg(idx);
}

void TTSPBaseAccount::Calculate()
{
    TCashValueAccount::Calculate();
    FFundPreRetireValues->Clear();
    FAnnuities->Reset();
    FMaxContribMgr.SetContribPerYear(Person() ? std::max(1, Person()->PayPerYear()) : 12);
}

void TTSPBaseAccount::SetCurrentBalance(Currency aValue)
{
    if (CurrencyDiffers(FCurrentBalance, aValue)) {
        FCurrentBalance = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetContribPercent(double aValue)
{
    if (FloatDiffers(FContribPercent, aValue)) {
        FContribPercent = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetContribDollar(Currency aValue)
{
    if (CurrencyDiffers(FContribDollar, aValue)) {
        FContribDollar = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetAccumROR(double aValue)
{
    if (FloatDiffers(FAccumROR, aValue)) {
        FAccumROR = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetAnnuityOption(TFedTSPAnnuityOption aValue)
{
    if (FAnnuityOption != aValue) {
        FAnnuityOption = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetGlidePathMethod(quint8 aValue)
{
    if (FGlidePathMethod != aValue) {
        FGlidePathMethod = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetGlidePathID(int aValue)
{
    if (FGlidePathID != aValue) {
        FGlidePathID = aValue;
        Changed();
    }
}

void TTSPBaseAccount::SetTSPContribMethod(quint8 aValue)
{
    if (FContribMethod != aValue) {
        FContribMethod = aValue;
        Changed();
    }
}

double TTSPBaseAccount::AnnuityRate() const
{
    return FAnnuityRateConfig ? FAnnuityRateConfig->AnnuityRate : TTSPAnnuityInterestRateConfig::DefaultRate;
}

TRetireActDepMethod TTSPBaseAccount::ContribMethod() const
{
    return FContribMethod <= TSPContribMaximum ? static_cast<TRetireActDepMethod>(FContribMethod) : radmPercentOfPay;
}

QString TTSPBaseAccount::ContribText() const
{
    switch (FContribMethod) {
    case TSPContribPercent: return FormatFloat(QStringLiteral("0.####"), FContribPercent) + QStringLiteral("%");
    case TSPContribDollar: return FormatFloat(QStringLiteral("$#,##0.##"), FContribDollar.ToDouble());
    case TSPContribMaximum: return QStringLiteral("Maximum");
    default: return QStringLiteral("N/A");
    }
}

Currency TTSPBaseAccount::ContribPerPaycheck() const
{
    return FContribMethod != TSPContribPercent ? FContribDollar : Currency(FContribPercent);
}

Currency TTSPBaseAccount::EEContribForFund(TGFCSIFundType aFundType) const
{
    if (!IsCustomFund())
        return {};
    const TGFCSIFund* row = FGFCSIFunds.GetByType(aFundType);
    const TPreRetireBalances& rows = FFundPreRetireValues->ItemizedValues();
    if (!row || rows.Count() <= 1)
        return {};
    return FedCents(rows.Items(1).EEContrib.ToExtended() * row->EEFundsWeightedAlloc);
}

Currency TTSPBaseAccount::AnnualEELimit(bool aIncludeCatchup, bool aIncludeAge60Increase, double aCOLA)
{
    const int year = Clock::CurrentYear();
    const TRetirePersonBase* p = Person();
    const int birthYear = p ? p->BirthYear() : FallbackBirthYear();
    ContribInfo().UpdateLimitsForYear(year, birthYear, false, aIncludeCatchup, aIncludeAge60Increase,
                                      p && year >= p->RMDYear(), aCOLA);
    return ContribInfo().EEAnnualLimit();
}

Currency TTSPBaseAccount::FirstEEContrib() const
{
    const TPreRetireBalances& rows = PreRetireValues().ItemizedValues();
    return rows.Count() < 2 ? Currency() : rows.Items(1).EEContrib;
}

Currency TTSPBaseAccount::FirstERContrib() const
{
    const TPreRetireBalances& rows = PreRetireValues().ItemizedValues();
    return rows.Count() < 2 ? Currency() : rows.Items(1).ERContrib;
}

Currency TTSPBaseAccount::CalcContribution(int aPaycheckNo, Currency aPay, TDateTime aDate) const
{
    const TDCContribInForce c = TDCContribInForce::For(aDate, FContribDepositInc, CustomContribChanges(), ContribMethod(),
                                                       FContribDollar, FContribPercent);
    const double percentOfMax = c.Method == radmMaximum ? MaxContribPercent() / 100 : 1.0;
    return TCalcContributionValue::CalcElectiveContribValue4(aDate, c.BaseIncDate, ContribInfo().EEAnnualLimit(), aPay,
                                                             Currency(), c.Method, c.Percent, c.Dollar, c.IncInfo,
                                                             percentOfMax, FMaxContribMgr);
}

void TTSPBaseAccount::CalcPayoutAmount()
{
    TCashValueAccount::CalcPayoutAmount();
    if (PayoutMethod() == rpmTSPAnnuity) {
        PrepareAnnuity();
        FPayoutAmount = FAnnuityPayment;
    }
}

void TTSPBaseAccount::PrepareAnnuity()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return;
    FAnnuities->SetAnnuityDate(p->RetireDate());
    // What the transfers at retirement take out is not there to buy the annuity.
    FAnnuities->SetBalance(WithNetTransfers(FRetireBalanceValue, ttRetire));
    FAnnuities->SetAnnuityInterestRate(AnnuityRate());
    FAnnuities->SetRetireCOLA(p->RetireCOLA());
    const Currency payout = FAnnuities->MonthlyPayout(FAnnuityOption);
    FAnnuityPayment = std::max(payout, Currency());
    if (payout < Currency())
        Errors().Add(rmtWarning, Name(),
                     QStringLiteral("The TSP annuity \"%1\" cannot be paid: %2")
                         .arg(FedTSPAnnuityOptionText[FAnnuityOption],
                              FAnnuities->PayoutErrorMsg().isEmpty()
                                  ? QStringLiteral("no payout factor for these ages.")
                                  : FAnnuities->PayoutErrorMsg()));
    FAnnuityIncreasing = TSPAnnuityIsIncreasing(FAnnuityOption);
    FAnnuityIncreaseFactor = FAnnuityIncreasing ? 1.02 : 1.0;
    const bool ignoreOther = ActMgr() && ActMgr()->Settings().TSPAnnuityOtherBeneIgnoreCashFlow;
    FAnnuityStopsAtEnd = TSPAnnuityIsSingleLife(FAnnuityOption) || (TSPAnnuityIsOtherJoint(FAnnuityOption) && ignoreOther);
    if (FAnnuityStopsAtEnd) {
        FAnnuityEndDate = p->RetireLifeExpectDate();
        FAnnuityHalfToSurvivor = false;
    } else {
        FAnnuityHalfToSurvivor = TSPAnnuityHalfToSurvivor(FAnnuityOption);
        FAnnuityEndDate = ActMgr() ? ActMgr()->FirstLifeExpectDate() : p->RetireLifeExpectDate();
    }
}

Currency TTSPBaseAccount::AnnuityPaymentForDate(TDateTime aDate) const
{
    Currency payment = FAnnuityPayment;
    const TDateTime retire = Person() ? Person()->RetireDate() : 0;
    if (FAnnuityIncreasing) {
        const TDateTime anniversary = DateTime::StartOfTheMonth(retire + 1);
        const int n = TSPActCountAnniversaries(anniversary, retire, aDate);
        if (n >= 2)
            payment = FedCents(payment.ToExtended() * std::pow(static_cast<long double>(FAnnuityIncreaseFactor), n - 1));
    }
    if (aDate > FAnnuityEndDate) {
        if (FAnnuityStopsAtEnd)
            payment = Currency();
        else if (FAnnuityHalfToSurvivor)
            payment = FedCents(payment.ToExtended() / 2);
    }
    return payment;
}

bool TTSPBaseAccount::RequestFundsOther(TRetireActRequestContext& aContext, Currency& aRequired)
{
    if (PayoutMethod() != rpmTSPAnnuity)
        return false;
    aRequired = AnnuityPaymentForDate(aContext.Date);
    return true;
}

void TTSPBaseAccount::MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate)
{
    if (aTransfer.Target == this && PayoutMethod() == rpmTSPAnnuity) {
        TRetireAccount::MakeTransferDeposit(aTransfer, aTxs, aDate); // refuses it
        return;
    }
    TCashValueAccount::MakeTransferDeposit(aTransfer, aTxs, aDate);
}

void TTSPBaseAccount::MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue)
{
    if (PayoutMethod() == rpmTSPAnnuity) {
        TRetireAccount::MakeTaxTransferDeposit(aDate, aAfterTaxValue); // refuses it
        return;
    }
    TCashValueAccount::MakeTaxTransferDeposit(aDate, aAfterTaxValue);
}

void TTSPBaseAccount::TakeProjectedBalance(Currency aValue)
{
    SetRetireBalanceValue(aValue);
}

void TTSPBaseAccount::ReadyPayout()
{
    InitDailyRates();
    CalcPayoutAmount();
}

// --- TTSPAccount ------------------------------------------------------------

TTSPAccount::TTSPAccount(TRetirePersonBase* aPerson, TTSPRothAccount* aRothAccount)
    : TTSPBaseAccount(aPerson), FRothAccount(aRothAccount)
{
    if (FRothAccount) {
        FRothAccount->SetTSPContribMethod(FContribMethod);
        FRothAccount->OnCalculate = [this] { Calculate(); };
    }
    FTSPRates.OnChanged = [this] { Changed(); };
}

TTSPAccount::~TTSPAccount()
{
    if (FRothAccount)
        FRothAccount->OnCalculate = nullptr;
}

bool TTSPAccount::IsMixedFund() const { return FFund && FFund->IsMixed(); }
bool TTSPAccount::IsCustomFund() const { return FFund && FFund->IsCustom(); }

Currency TTSPAccount::ERContribForFund(TGFCSIFundType aFundType) const
{
    if (!IsCustomFund())
        return {};
    const TGFCSIFund* row = FGFCSIFunds.GetByType(aFundType);
    const TPreRetireBalances& rows = FFundPreRetireValues->ItemizedValues();
    if (!row || rows.Count() <= 1)
        return {};
    return FedCents(rows.Items(1).ERContrib.ToExtended() * row->ERFundsWeightedAlloc);
}

double TTSPAccount::MaxContribPercent() const
{
    return FRothAccount && FRothAccount->Active() ? FMaxContribPercentPreTax : 100.0;
}

void TTSPAccount::Assign(const TRetireBaseAct& aSource)
{
    TTSPBaseAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TTSPAccount*>(&aSource);
    if (!src)
        return;
    FFund = src->FFund;
    FHasERContrib = src->FHasERContrib;
    if (FRothAccount && src->FRothAccount)
        FRothAccount->Assign(*src->FRothAccount);
    FTSPRates.Assign(src->FTSPRates);
    FHasLoan = src->FHasLoan;
    FLoanRothPercent = src->FLoanRothPercent;
    FLoanNumPayments = src->FLoanNumPayments;
    FLoanPayment = src->FLoanPayment;
    FMaxContribPercentPreTax = src->FMaxContribPercentPreTax;
    if (!src->FAccumulators.IsEmpty())
        InitAccumulators();
}

double TTSPAccount::RateForDate(bool aFlag, double aRate, TDateTime aDate) const
{
    if (!Person() || aDate >= Person()->RetireDate() || !FFund)
        return aRate;
    if (FFund->IsCustom())
        return 0;
    const TTSPAllocQuarter* q = FFund->GetTSPValuesForDate(aDate);
    if (!q || !FTSPRates.AllAssigned())
        return aRate;
    return FTSPRates.GetAllocROR(*q, DateTime::IsLeapYear(DateTime::YearOf(aDate))) - 1;
}

QString TTSPAccount::Name() const
{
    const QString base = ActMgr() ? ActMgr()->Settings().TSPActName() : QStringLiteral("TSP");
    return base + (FRothAccount && FRothAccount->Active() ? QStringLiteral(" Pre-Tax") : QString()) + OwnerSuffix();
}

QString TTSPAccount::ShortName() const
{
    const QString base = ActMgr() ? ActMgr()->Settings().TSPActNameShort() : QStringLiteral("TSP");
    return base + (FRothAccount && FRothAccount->Active() ? QStringLiteral(" Pre-Tax") : QString()) + OwnerSuffix();
}

void TTSPAccount::Invalidate()
{
    TTSPBaseAccount::Invalidate();
    if (FRothAccount)
        FRothAccount->Invalidate();
}

Currency TTSPAccount::TodayBalance() const
{
    if (DetailMode() && IsCustomFund())
        return FMixedAllocs.TotalBalance() + FGFCSIFunds.TotalBalance();
    return FCurrentBalance;
}

void TTSPAccount::SetTSPContribMethod(quint8 aValue)
{
    TTSPBaseAccount::SetTSPContribMethod(aValue);
    if (FRothAccount)
        FRothAccount->SetTSPContribMethod(aValue);
}

Currency TTSPAccount::AgencyContrib(Currency aPay, Currency aEEContrib)
{
    if (aPay <= Currency())
        return {};
    long double r = aEEContrib.ToExtended() / aPay.ToExtended();
    const long double p = aPay.ToExtended();
    if (r <= 0.03L)
        return FedCents(p * (std::max(r, 0.0L) + 0.01L));
    r = std::min(r, 0.05L);
    return FedCents(p * 0.04L + (r - 0.03L) * p * 0.5L);
}

bool TTSPAccount::RothInUse() const
{
    if (!FRothAccount || !FRothAccount->Active())
        return false;
    return FRothAccount->CurrentBalance() > Currency() ||
           (FContribMethod == TSPContribMaximum && FMaxContribPercentPreTax < 100) ||
           FRothAccount->ContribPerPaycheck() > Currency() ||
           (FHasLoan && FLoanNumPayments > 0 && FLoanRothPercent > 0 && FLoanPayment > Currency());
}

bool TTSPAccount::MaxGoesToRoth() const
{
    return FContribMethod == TSPContribMaximum && FRothAccount && FRothAccount->Active();
}

void TTSPAccount::SetFund(const TBaseTSPLifeCycleFund* aValue)
{
    if (FFund != aValue) {
        FFund = aValue;
        Changed();
    }
}

void TTSPAccount::SetHasERContrib(bool aValue)
{
    if (FHasERContrib != aValue) {
        FHasERContrib = aValue;
        Changed();
    }
}

void TTSPAccount::SetHasLoan(bool aValue)
{
    if (FHasLoan != aValue) {
        FHasLoan = aValue;
        Changed();
    }
}

void TTSPAccount::SetLoanRothPercent(double aValue)
{
    if (FloatDiffers(FLoanRothPercent, aValue)) {
        FLoanRothPercent = aValue;
        Changed();
    }
}

void TTSPAccount::SetLoanNumPayments(int aValue)
{
    if (FLoanNumPayments != aValue) {
        FLoanNumPayments = aValue;
        Changed();
    }
}

void TTSPAccount::SetLoanPayment(Currency aValue)
{
    if (CurrencyDiffers(FLoanPayment, aValue)) {
        FLoanPayment = aValue;
        Changed();
    }
}

void TTSPAccount::SetMaxContribPercentPreTax(double aValue)
{
    if (FloatDiffers(FMaxContribPercentPreTax, aValue)) {
        FMaxContribPercentPreTax = aValue;
        Changed();
    }
}

bool TTSPAccount::DetailMode() const
{
    return ActMgr() && ActMgr()->Settings().TSPUseDetailMode;
}

void TTSPAccount::Calculate()
{
    if (Calculating())
        return;
    EnterCalc();
    try {
        RunProjection();
    } catch (...) {
        FAccumulators.Clear();
        ExitCalc();
        throw;
    }
    ExitCalc();
}

void TTSPAccount::RunProjection()
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Calculate"), QStringLiteral("%1 [%2]").arg(Name(), GetClassName()));
    TTSPBaseAccount::Calculate();
    TTSPRothAccount* roth = FRothAccount;
    const bool rothActive = roth && roth->Active();
    TakeProjectedBalance(Currency());
    if (roth) {
        roth->TakeProjectedBalance(Currency());
        roth->PreRetireValues().Clear();
    }
    PreRetireValues().Clear();

    const bool detail = DetailMode();
    if (detail) {
        if (!FFund || !FTSPRates.AllAssigned()) {
            TakeProjectedBalance(FCurrentBalance);
            FinishCalculate();
            return;
        }
        for (TTSPBaseAccount* a : {static_cast<TTSPBaseAccount*>(this), static_cast<TTSPBaseAccount*>(roth)})
            if (a)
                for (int i = 0; i < a->MixedAllocs().Count(); ++i)
                    a->MixedAllocs().Items(i).Clear();
        if (roth) {
            roth->FundIsMixed = FFund->IsMixed();
            roth->FundIsCustom = FFund->IsCustom();
        }
    } else if (roth) {
        roth->FundIsMixed = roth->FundIsCustom = false;
    }

    TRetirePersonBase* p = Person();
    if (!p) {
        FinishCalculate();
        return;
    }
    FContribDepositInc.SetIncDate(p->RaiseDayOfTheYear());
    CustomContribChanges().Events().SetIncDate(p->RaiseDayOfTheYear());
    if (roth) {
        roth->IncInfo().SetIncDate(p->RaiseDayOfTheYear());
        roth->CustomContribChanges().Events().SetIncDate(p->RaiseDayOfTheYear());
    }
    if (rothActive) {
        roth->CalcByOwner = true;
        try {
            roth->Calculate();
        } catch (...) {
            roth->CalcByOwner = false;
            throw;
        }
        roth->CalcByOwner = false;
    }

    const int catchUpYear = p->BirthYear() + 50;
    const int age60Year = p->BirthYear() + 60;
    const int age63Year = p->BirthYear() + 63;
    const TDateTime retire = p->RetireDate();
    const double cola = p->PreRetireCOLA();

    TRetireActMgr* mgr = ActMgr();
    TDateTime hitDate = -1;
    if (mgr) {
        const TRetireCalcSettings& s = mgr->Settings();
        if (s.MarketHitAllowed() && s.MarketHitActive() && s.MarketHitValue() != mhvZero &&
            s.MarketHitAffectsTSPAccum()) {
            const TDateTime h = mgr->GetMarketHitDate();
            if (retire > h)
                hitDate = h;
        }
    }

    TProjectionKey key;
    const bool keepable = !detail && SimpleProjectionKey(key, hitDate);
    if (keepable && FKeptProjectionValid && FKeptProjection->Key == key) {
        TakeBackProjection();
        return;
    }
    FKeptProjectionValid = false;

    InitAccumulators();

    FAccumulators.ClearLoanPayments();
    if (FHasLoan && FLoanNumPayments > 0 && FLoanPayment > Currency())
        FAccumulators.InitLoanPayments(FLoanPayment, rothActive ? FLoanRothPercent : 0);

    auto updateLimits = [&](int aYear, bool aResetYTD) {
        const bool rmd = aYear >= p->RMDYear();
        const bool age60 = aYear >= age60Year && aYear <= age63Year;
        const bool catchUp = aYear >= catchUpYear;
        ContribInfo().UpdateLimitsForYear(aYear, p->BirthYear(), aResetYTD, catchUp, age60, rmd, cola);
        if (rothActive)
            roth->ContribInfo().UpdateLimitsForYear(aYear, p->BirthYear(), aResetYTD, catchUp, age60, rmd, cola);
    };

    TDateTime d = std::floor(Clock::Today()) - 1;
    FAccumulators.Initialize(d);
    int lastYear = DateTime::YearOf(d);
    // Each projection counts this year's contributions afresh: totals kept
    // from an earlier run would cut the paychecks a little more each time.
    updateLimits(DateTime::YearOf(Clock::Today()), true);
    bool leap = DateTime::IsLeapYear(lastYear);
    int step = 0;
    TDateTime prev = d;
    int days = 0;
    bool contrib = true;
    Currency pay = p->PayrollIncome();
    Currency ytdPay;
    int checkNo = p->NextCheckNo();
    FAccumulators.InitDesiredContribs({});
    FAccumulators.InitContribs({});

    auto advance = [&] {
        ++step;
        prev = d;
        d = TSPActNextPayDate(*p, d);
        contrib = true;
        if (d < 0 || d > retire) {
            d = retire;
            contrib = false;
        }
        if (hitDate > prev && hitDate < d) {
            d = hitDate;
            contrib = false;
        }
        days = static_cast<int>(std::lround(std::floor(d) - std::floor(prev)));
        const int year = DateTime::YearOf(d);
        if (year != lastYear) {
            updateLimits(year, true);
            checkNo = 0;
            ytdPay = Currency();
            leap = DateTime::IsLeapYear(year);
            lastYear = year;
        }
        if (contrib)
            ++checkNo;
    };
    advance();
    // Each pass moves at least one day, and the last pass is the retirement date.
    const int maxSteps = 400 * 366;
    for (;;) {
        const bool last = d >= retire;
        if (checkNo == p->RaiseCheckNo() && p->AllowRaiseForYear(DateTime::YearOf(d)))
            pay = RoundCurrencyToCents(pay * p->RaiseFactor());
        TTSPContribPair pair{};
        if (contrib) {
            pair[tspattPreTax] = CalcContribution(checkNo, pay, d);
            pair[tspattRoth] = rothActive ? roth->CalcContribution(checkNo, pay, d) : Currency();
            ytdPay += pay;
        }
        FAccumulators.InitDesiredContribs(pair);
        const Currency wanted = pair[tspattRoth] + pair[tspattPreTax];
        if (wanted > Currency()) {
            const Currency allowed = ContribInfo().GetEEActualContrib(wanted, FAccumulators.TotalTotalBalance());
            if (wanted > allowed) {
                pair[tspattRoth] = FedCents(allowed.ToExtended() / wanted.ToExtended() * pair[tspattRoth].ToExtended());
                pair[tspattPreTax] = allowed - pair[tspattRoth];
            }
        }
        FAccumulators.InitContribs(pair);
        if (FAccumulators.HasLoan() && step > FLoanNumPayments)
            FAccumulators.ClearLoanPayments();
        if (FHasERContrib) {
            const Currency ee = FAccumulators.EEContrib();
            Currency allowed;
            if (contrib)
                allowed = ContribInfo().GetERActualContrib(AgencyContrib(pay, ee), ytdPay,
                                                           FAccumulators.TotalTotalBalance());
            const Currency fixed =
                (ee.IsZero() && allowed > Currency() && !FAccumulators.IsEmpty()) ? allowed : Currency();
            FAccumulators.UpdateERContrib(contrib, ee, allowed, fixed);
        }
        FAccumulators.ProcessNextDate(leap, hitDate >= 0 && d == hitDate, d, days);
        if (last || step > maxSteps)
            break;
        advance();
    }
    if (keepable)
        KeepProjection(std::move(key));
    FinishProjection(FAccumulators.GetBalanceByTaxType(tspattPreTax), FAccumulators.GetBalanceByTaxType(tspattRoth),
                     false);
}

bool TTSPAccount::SimpleProjectionKey(TProjectionKey& aKey, TDateTime aHitDate)
{
    const TRetirePersonBase* p = Person();
    TTSPRothAccount* roth = FRothAccount;
    const TRetireActMgr* mgr = ActMgr();
    const TRetireCalcSettings* s = mgr ? &mgr->Settings() : nullptr;
    // A glide path's rates and dated contribution changes come from tables
    // the key does not hold: those projections are worked out each time.
    auto side = [s](const TTSPBaseAccount& aAct, TProjectionSide& aSide) {
        const int glidePath = aAct.GlidePathMethod() == 0   ? (s ? s->MasterGlidePathID() : -1)
                              : aAct.GlidePathMethod() == 3 ? aAct.GlidePathID()
                                                            : -1;
        const TCashContribDepositInc& inc = aAct.ContribDepositInc();
        if (glidePath >= 0 || inc.Method() == sadimCustomize)
            return false;
        aSide.CurrentBalance = aAct.CurrentBalance();
        aSide.ROR = s && s->UseDefaultAccumROR && aAct.GlidePathMethod() == 1 ? s->DefaultAccumROR : aAct.AccumROR();
        aSide.ContribMethod = aAct.TSPContribMethod();
        aSide.ContribDollar = aAct.ContribDollar();
        aSide.ContribPercent = aAct.ContribPercent();
        aSide.MaxContribPercent = aAct.MaxContribPercent();
        aSide.IncMethod = inc.Method();
        aSide.IncDate = inc.IncDate();
        aSide.IncDollar = inc.IncDollar();
        aSide.IncPercent = inc.IncPercent();
        aSide.IncPercentage = inc.IncPercentage();
        aSide.MaxIncValue = inc.MaxIncValue();
        aSide.IncYears = inc.IncYears();
        aSide.IncLimitMethod = inc.IncLimitMethod();
        aSide.HasMaxContrib = inc.HasMaxContrib();
        aSide.MaxContrib = inc.MaxContrib();
        aSide.IncEndDate = inc.EndDate();
        const TAnnualContribInfo& l = aAct.ContribInfo();
        aSide.FundClass = l.FundClass();
        aSide.CustomLimits = l.CustomLimits();
        aSide.CustomContribLimitYear = l.CustomContribLimitYear();
        aSide.CustomAllowEEContrib = l.CustomAllowEEContrib();
        aSide.CustomizeEEContribLimit = l.CustomizeEEContribLimit();
        aSide.CustomEELimit = l.CustomEELimit();
        aSide.CustomEECatchupLimit = l.CustomEECatchupLimit();
        aSide.CustomEECatchUpAge60Dollar = l.CustomEECatchUpAge60Dollar();
        aSide.CustomEECatchupAge60IncPercent = l.CustomEECatchupAge60IncPercent();
        aSide.CustomERLimit = l.CustomERLimit();
        aSide.CustomERLimitStepValue = l.CustomERLimitStepValue();
        aSide.CustomAllowERContrib = l.CustomAllowERContrib();
        aSide.CustomContribsStopAfterRMDAge = l.CustomContribsStopAfterRMDAge();
        aSide.CustomTotalLimit = l.CustomTotalLimit();
        aSide.IndexContribLimits = l.IndexContribLimits();
        aSide.IndexERContribLimits = l.IndexERContribLimits();
        aSide.MaxActValueCOLA = l.MaxActValueCOLA();
        return true;
    };
    aKey.RothActive = roth && roth->Active();
    aKey.RothInUse = RothInUse();
    if (!side(*this, aKey.PreTax) || (aKey.RothActive && !side(*roth, aKey.Roth)))
        return false;
    aKey.Today = std::floor(Clock::Today());
    aKey.HasERContrib = FHasERContrib;
    aKey.BirthYear = p->BirthYear();
    aKey.RMDYear = p->RMDYear();
    aKey.RetireDate = p->RetireDate();
    aKey.PreRetireCOLA = p->PreRetireCOLA();
    aKey.PayPerYear = p->PayPerYear();
    aKey.PayrollIncome = p->PayrollIncome();
    aKey.NextCheckNo = p->NextCheckNo();
    aKey.RaiseCheckNo = p->RaiseCheckNo();
    aKey.RaiseFactor = p->RaiseFactor();
    const int from = std::min(DateTime::YearOf(aKey.Today - 1), DateTime::YearOf(aKey.RetireDate));
    const int to = std::max(DateTime::YearOf(aKey.Today - 1), DateTime::YearOf(aKey.RetireDate));
    if (to - from >= 64)
        return false;
    for (int y = from; y <= to; ++y)
        if (p->AllowRaiseForYear(y))
            aKey.RaiseYears |= std::uint64_t{1} << (y - from);
    aKey.HitDate = aHitDate;
    aKey.HitPercent = aHitDate >= 0 && s ? s->MarketHitPercent() : 0;
    aKey.HasLoan = FHasLoan;
    aKey.LoanNumPayments = FLoanNumPayments;
    aKey.LoanPayment = FLoanPayment;
    aKey.LoanRothPercent = FLoanRothPercent;
    return true;
}

void TTSPAccount::KeepProjection(TProjectionKey aKey)
{
    if (!FKeptProjection)
        FKeptProjection = std::make_unique<TKeptProjection>();
    TKeptProjection& kept = *FKeptProjection;
    kept.Key = std::move(aKey);
    kept.AnnualValid = false;
    kept.PreTaxRows.Assign(PreRetireValues().ItemizedValues());
    kept.PreTaxBalance = FAccumulators.GetBalanceByTaxType(tspattPreTax);
    kept.RothBalance = FAccumulators.GetBalanceByTaxType(tspattRoth);
    kept.PreTaxLimits.Assign(ContribInfo());
    if (FRothAccount) {
        kept.RothRows.Assign(FRothAccount->PreRetireValues().ItemizedValues());
        kept.RothLimits.Assign(FRothAccount->ContribInfo());
    }
    FKeptProjectionValid = true;
}

void TTSPAccount::TakeBackProjection()
{
    const TKeptProjection& kept = *FKeptProjection;
    PreRetireValues().ItemizedValues().Assign(kept.PreTaxRows);
    ContribInfo().Assign(kept.PreTaxLimits);
    if (FRothAccount) {
        FRothAccount->PreRetireValues().ItemizedValues().Assign(kept.RothRows);
        // Only an active Roth account's limits take part in the projection.
        if (kept.Key.RothActive)
            FRothAccount->ContribInfo().Assign(kept.RothLimits);
    }
    FinishProjection(kept.PreTaxBalance, kept.RothBalance, true);
}

void TTSPAccount::FinishProjection(Currency aPreTaxBalance, Currency aRothBalance, bool aTakenBack)
{
    TTSPRothAccount* roth = FRothAccount;
    const bool rothActive = roth && roth->Active();
    const bool detail = DetailMode();
    const int ppy = Person() ? std::max(1, Person()->PayPerYear()) : 12;
    if (detail && IsCustomFund()) {
        auto* rothAccum = FAccumulators.FindByClass<TTSPGFCSIRothAccum>();
        auto* preAccum = FAccumulators.FindByClass<TTSPGFCSIPreTaxAccum>();
        if (rothAccum && roth)
            for (int i = 0; i < roth->GFCSIFunds().Count(); ++i) {
                TGFCSIFund& row = roth->GFCSIFunds().Items(i);
                if (const TGFCSIContribInfo* info = rothAccum->FundContribs.ByFundType(row.FundType()))
                    row.RetireBalance = info->TotalBalance();
            }
        if (preAccum)
            for (int i = 0; i < preAccum->FundContribs.Count(); ++i) {
                const TGFCSIContribInfo& info = preAccum->FundContribs.Items(i);
                TGFCSIFund* row = FGFCSIFunds.GetByType(info.FundType);
                if (!row && (info.EEDesiredAlloc > 0 || info.TotalBalance() > Currency())) {
                    const auto keep = FGFCSIFunds.OnChanged;
                    FGFCSIFunds.OnChanged = nullptr;
                    row = &FGFCSIFunds.Add(info.FundType, info.Balance, 0);
                    FGFCSIFunds.OnChanged = keep;
                }
                if (row)
                    row->RetireBalance = info.TotalBalance();
            }
    }
    if (roth)
        roth->TakeProjectedBalance(aRothBalance);
    TakeProjectedBalance(aPreTaxBalance);
    if (detail) {
        auto merge = [&](TTSPBaseAccount& aAct) {
            if (aAct.IsMixedFund())
                for (int i = 0; i < aAct.MixedAllocs().Count(); ++i) {
                    TPreRetireValues& v = aAct.MixedAllocs().Items(i).PreRetireValues();
                    v.UpdateAnnualizedList(ppy);
                    aAct.PreRetireValues().ItemizedValues().AddAllValues(v.ItemizedValues());
                }
            if (aAct.IsCustomFund()) {
                aAct.FundPreRetireValues().UpdateAnnualizedList(ppy);
                aAct.PreRetireValues().ItemizedValues().AddAllValues(aAct.FundPreRetireValues().ItemizedValues());
            }
        };
        merge(*this);
        if (rothActive)
            merge(*roth);
    }
    // Taken back, the itemized rows are the kept ones: their annual rows are
    // the kept ones too while the manager groups them as it did.
    const TRetireActMgr* mgr = ActMgr();
    const int currentYear = mgr ? mgr->CurrentYear() : 0;
    const int trackingMethod = mgr ? mgr->AccumTrackingMethod() : -1;
    TKeptProjection* kept = FKeptProjectionValid ? FKeptProjection.get() : nullptr;
    const bool keptAnnual = aTakenBack && kept && kept->AnnualValid && kept->AnnualCurrentYear == currentYear &&
                            kept->AnnualTrackingMethod == trackingMethod;
    if (rothActive) {
        if (keptAnnual)
            roth->PreRetireValues().TakeAnnualValues(kept->RothAnnual);
        else
            roth->PreRetireValues().UpdateAnnualizedList(ppy);
        roth->FinishCalculate();
    }
    if (keptAnnual)
        PreRetireValues().TakeAnnualValues(kept->PreTaxAnnual);
    else
        PreRetireValues().UpdateAnnualizedList(ppy);
    if (kept && !keptAnnual && !detail) {
        kept->PreTaxAnnual.Assign(PreRetireValues().AnnualValues());
        kept->RothAnnual.Clear();
        if (rothActive)
            kept->RothAnnual.Assign(roth->PreRetireValues().AnnualValues());
        kept->AnnualCurrentYear = currentYear;
        kept->AnnualTrackingMethod = trackingMethod;
        kept->AnnualValid = true;
    }
    FinishCalculate();
    FAccumulators.Clear();
    ReadyPayout();
    if (rothActive)
        roth->ReadyPayout();
}

// --- TTSPRothAccount --------------------------------------------------------

TTSPRothAccount::TTSPRothAccount(TRetirePersonBase* aPerson) : TTSPBaseAccount(aPerson)
{
    SetTaxMethod(rstbNoTaxes);
}

double TTSPRothAccount::MaxContribPercent() const
{
    if (!Active())
        return 0;
    return 100.0 - (PreTaxAccount ? PreTaxAccount->MaxContribPercent() : 100.0);
}

void TTSPRothAccount::Assign(const TRetireBaseAct& aSource)
{
    TTSPBaseAccount::Assign(aSource);
    if (const auto* src = dynamic_cast<const TTSPRothAccount*>(&aSource)) {
        FUseRothAct = src->FUseRothAct;
        FundIsMixed = src->FundIsMixed;
        FundIsCustom = src->FundIsCustom;
    }
}

QString TTSPRothAccount::Name() const
{
    const QString base = ActMgr() ? ActMgr()->Settings().TSPActName() : QStringLiteral("TSP");
    return base + QStringLiteral(" Roth") + OwnerSuffix();
}

QString TTSPRothAccount::ShortName() const
{
    const QString base = ActMgr() ? ActMgr()->Settings().TSPActNameShort() : QStringLiteral("TSP");
    return base + QStringLiteral(" Roth") + OwnerSuffix();
}

int TTSPRothAccount::RMDMethod() const
{
    return ActMgr() && ActMgr()->Settings().RMDsFromTSPRoth() ? 1 : 0;
}

void TTSPRothAccount::Calculate()
{
    if (!CalcByOwner) {
        if (OnCalculate)
            OnCalculate();
        return;
    }
    if (Person())
        FDistStartDateValue = DistStartDateByMethod(DistStartMethod(), DistStartValue(), Person()->RetireDate(),
                                                    Person()->DOB());
    TTSPBaseAccount::Calculate();
}

Currency TTSPRothAccount::TodayBalance() const
{
    if ((FundIsMixed || FundIsCustom) && ActMgr() && ActMgr()->Settings().TSPUseDetailMode)
        return FMixedAllocs.TotalBalance() + FGFCSIFunds.TotalBalance();
    return FCurrentBalance;
}

void TTSPRothAccount::SetUseRothAct(bool aValue)
{
    if (FUseRothAct != aValue) {
        FUseRothAct = aValue;
        Changed();
    }
}
