#include "model/accounts/definedbenefit/DBCashActAccumulator.h"

#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBRounding.h"

#include <algorithm>
#include <cmath>

// ---- contribution rules -----------------------------------------------------------

TDBCashActContrib::TDBCashActContrib(TRetireAccount* aParentAct)
    : FParentAct(aParentAct), FTierConfig(std::make_unique<TEEContribTierConfig>()),
      FTiers(std::make_unique<TEEContribTierItems>(FTierConfig.get())),
      FYOSIncomeTiers(std::make_unique<TEEContribYOSIncomeTiers>(FTierConfig.get()))
{
}

void TDBCashActContrib::Clear()
{
    Percent = 0;
    FDollar = Currency();
    AnnualDollarContribInc = 0;
    AnnualDollarContribIncCheckNo = 0;
    ContribMethod = cacmNone;
    FTiers->Clear();
    Balance = Currency();
    PercentDollarOffset = Currency();
    FYOSIncomeTiers->Clear();
}

void TDBCashActContrib::Assign(const TDBCashActContrib& aItem)
{
    if (&aItem == this)
        return;
    Percent = aItem.Percent;
    FDollar = aItem.FDollar;
    AnnualDollarContribInc = aItem.AnnualDollarContribInc;
    AnnualDollarContribIncCheckNo = aItem.AnnualDollarContribIncCheckNo;
    ContribMethod = aItem.ContribMethod;
    FTierConfig->Assign(*aItem.FTierConfig);
    FTiers->Assign(*aItem.FTiers);
    Balance = aItem.Balance;
    FYOSIncomeTiers->Assign(*aItem.FYOSIncomeTiers);
    PercentDollarOffset = aItem.PercentDollarOffset;
}

void TDBCashActContrib::SetDollar(Currency aValue) { FDollar = DBRound::Cents(aValue); }

void TDBCashActContrib::CheckIncContrib(const TAccumDate& aAccumDate)
{
    if (ContribMethod == cacmDollar && aAccumDate.PaycheckNo == AnnualDollarContribIncCheckNo && aAccumDate.FNumber > 1
        && AnnualDollarContribInc > 0)
        FDollar = DBRound::Cents(FDollar.ToExtended() * (1 + AnnualDollarContribInc / 100));
}

void TDBEECashActContrib::Assign(const TDBCashActContrib& aItem)
{
    TDBCashActContrib::Assign(aItem);
    if (const auto* ee = dynamic_cast<const TDBEECashActContrib*>(&aItem))
        RateChanges = ee->RateChanges;
}

void TDBEECashActContrib::AssignPlanContrib(const TEEContrib& aContrib)
{
    Clear();
    TierConfig().CapLastYear = aContrib.CapLastYear();
    switch (aContrib.PreTaxMethod) {
    case ptmNone:
        ContribMethod = cacmNone;
        break;
    case ptmPercent:
        ContribMethod = cacmPercent;
        RateChanges = aContrib.RateChanges;
        PercentDollarOffset = Currency(aContrib.DollarOffset);
        Percent = aContrib.PreTaxPercent;
        if (RateChanges)
            Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmTierredIncome:
        ContribMethod = cacmTieredIncome;
        Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmEmploymentAge:
        ContribMethod = cacmEmploymentAge;
        Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmEmploymentYOS:
        ContribMethod = cacmTieredYOSPercent;
        Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmEmploymentDate:
        ContribMethod = cacmEmploymentDate;
        Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmTieredYOSIncome:
        ContribMethod = cacmTieredYOSIncome;
        YOSIncomeTiers().Assign(aContrib.YOSIncomeTiers());
        break;
    case ptmContribAge:
        ContribMethod = cacmTieredAgePercent;
        Tiers().Assign(aContrib.TieredContribs());
        break;
    case ptmDollar:
        ContribMethod = cacmDollar;
        SetDollar(aContrib.DollarContrib);
        break;
    default:
        break;
    }
}

void TDBERCashActContrib::Assign(const TDBCashActContrib& aItem)
{
    TDBCashActContrib::Assign(aItem);
    if (const auto* er = dynamic_cast<const TDBERCashActContrib*>(&aItem)) {
        ERMatchPercent = er->ERMatchPercent;
        ERMaxMatchPercent = er->ERMaxMatchPercent;
    }
}

// ---- accumulator ------------------------------------------------------------------

TDBCashActAccumulator::TDBCashActAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits)
    : TBaseActAccumulator(aParentAct, aContribLimits), FEEContribRule(aParentAct), FERContribRule(aParentAct),
      FRunEE(aParentAct), FRunER(aParentAct)
{
}

void TDBCashActAccumulator::Assign(const TDBCashActAccumulator& aItem)
{
    if (&aItem == this)
        return;
    TBaseActAccumulator::Assign(aItem);
    UsePaycheckValues = aItem.UsePaycheckValues;
    FPayPerYear = aItem.FPayPerYear;
    FPayPerYearSet = aItem.FPayPerYearSet;
    FEEContribRule.Assign(aItem.FEEContribRule);
    FERContribRule.Assign(aItem.FERContribRule);
    StartMonthsBeforeRetire = aItem.StartMonthsBeforeRetire;
    StartMonthsFromNow = aItem.StartMonthsFromNow;
    StartDate = aItem.StartDate;
    ContribsStopMethod = aItem.ContribsStopMethod;
    CustomContribStopDate = aItem.CustomContribStopDate;
    InterestAccrueMethod = aItem.InterestAccrueMethod;
    InterestAccrueMonth = aItem.InterestAccrueMonth;
    StartYearsBeforeRetire = aItem.StartYearsBeforeRetire;
    FundClassID = aItem.FundClassID;
}

void TDBCashActAccumulator::SetPayPerYear(int aValue)
{
    FPayPerYear = aValue;
    FPayPerYearSet = true;
}

TDateTime TDBCashActAccumulator::CalcInitialDate(TDateTime aBalanceDate) const
{
    const TDateTime retire = FPerson ? FPerson->RetireDate() : aBalanceDate;
    if (StartMonthsBeforeRetire >= 1)
        return DateTime::IncMonth(retire + 1, -StartMonthsBeforeRetire) - 1;
    if (StartYearsBeforeRetire >= 1)
        return DateTime::IncMonth(retire + 1, -12 * StartYearsBeforeRetire) - 1;
    if (StartMonthsFromNow < 1)
        return StartDate > 0 ? StartDate : aBalanceDate;
    const TDateTime today = Clock::Today();
    const int c = DateTime::DayOf(today) >= 28 ? 5 : 0;
    return DateTime::IncMonth(today + c, StartMonthsFromNow) - c;
}

void TDBCashActAccumulator::Initialize(TDateTime aBalanceDate)
{
    // Each run starts from the rules as they were set.
    FRunEE.Assign(FEEContribRule);
    FRunER.Assign(FERContribRule);
    FRunEE.Initialize();
    FRunER.Initialize();
    if (FContribLimits)
        FContribLimits->SetFundClassID(FundClassID);
    switch (ContribsStopMethod) {
    case cacsmCustomDate:
        FContribEndDate = CustomContribStopDate;
        break;
    case cacsmSeparation:
        FContribEndDate = SeparationDate ? SeparationDate() : (FPerson ? FPerson->RetireDate() : 0);
        break;
    default:
        FContribEndDate = FPerson ? FPerson->RetireDate() : 0;
        break;
    }
    FInitialDate = CalcInitialDate(aBalanceDate);
    TBaseActAccumulator::Initialize(FInitialDate);
    HasEEContrib = FRunEE.ContribMethod != cacmNone;
    HasERContrib = FRunER.ContribMethod != cacmNone;
    InterestCredit = ActInterestCredit;
    FEEBalance = FRunEE.Balance;
    FERBalance = FRunER.Balance;
    RequiresAge = ActRequiresAge;
    MaxYOSRequired = ActRequiresYOS ? 99 : 0;
    FHasOnBeforeDateEvent = static_cast<bool>(OnBeforeDate);
    SSWBRequired = FRunEE.ContribMethod == cacmPercentAboveSSWB || FRunER.ContribMethod == cacmPercentAboveSSWB;
    if (FAccumValues && !FAccumValues->IsEmpty()) {
        FAccumValues->Last().EEBalance = FEEBalance;
        FAccumValues->Last().ERBalance = FERBalance;
    }
}

void TDBCashActAccumulator::InitForDate(TAccumDate& aAccumDate)
{
    TBaseActAccumulator::InitForDate(aAccumDate);
    FRunEE.CheckIncContrib(aAccumDate);
    FRunER.CheckIncContrib(aAccumDate);
    if (FHasOnBeforeDateEvent) {
        const double ror = FROR;
        OnBeforeDate(*this, &aAccumDate);
        if (std::fabs(FROR - ror) > 0.0001)
            CalcRateTables();
    }
}

Currency TDBCashActAccumulator::GetContrib(const TAccumDate& d, const TDBCashActContrib& aRule) const
{
    if (d.Date > FContribEndDate)
        return Currency();
    const long double s = d.Salary.ToExtended();
    switch (aRule.ContribMethod) {
    case cacmNone:
    case cacmERMatch:
        return Currency();
    case cacmPercent:
        return DBRound::Cents(s * aRule.Percent / 100);
    case cacmDollar:
        return aRule.Dollar();
    case cacmTieredAgePercent:
        return DBRound::Cents(s * aRule.Tiers().GetContribAgePercentContrib(d.Age) / 100);
    case cacmTieredYOSPercent:
        return DBRound::Cents(s * aRule.Tiers().GetYOSPercentContrib(d.YOS) / 100);
    case cacmDollarPercent:
        return DBRound::Cents(s * aRule.Percent / 100) + aRule.Dollar();
    case cacmPercentAboveSSWB:
        if (d.YTDSalary > d.SSWB)
            return DBRound::Cents(static_cast<long double>(aRule.Percent) / 100
                                  * std::min(d.YTDSalary - d.SSWB, d.Salary).ToExtended());
        return Currency();
    case cacmTieredIncome:
        return aRule.Tiers().GetTieredIncomeContrib(d.YTDSalary, d.Salary);
    case cacmTieredYOSIncome:
        return aRule.YOSIncomeTiers().GetTieredYOSIncomeContrib(static_cast<int>(std::trunc(d.YOS)), d.YTDSalary, d.Salary);
    case cacmEmploymentDate:
        return DBRound::Cents(s * aRule.Tiers().GetEmploymentDatePercentContrib(FPerson ? FPerson->DOE() : 0) / 100);
    case cacmEmploymentAge:
        return DBRound::Cents(s * aRule.Tiers().GetEmploymentAgePercentContrib(FPerson ? FPerson->AgeAtHire() : 0) / 100);
    case cacmMTDSalaryTiers:
        return aRule.Tiers().GetMTDSalaryContrib(d.MTDSalary, d.Salary);
    }
    throw Exception(QStringLiteral("Unknown COntribution Method in %1: %2")
                        .arg(ClassName() + QStringLiteral(".GetContrib"))
                        .arg(static_cast<int>(aRule.ContribMethod)));
}

Currency TDBCashActAccumulator::GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency)
{
    Currency amount = GetContrib(aAccumDate, FRunEE);
    if (FContribLimits)
        amount = FContribLimits->GetEEActualContrib(amount, aActBalance);
    return amount;
}

Currency TDBCashActAccumulator::GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency, Currency,
                                             Currency aActBalance)
{
    if (aAccumDate.Date > FContribEndDate)
        return Currency();
    Currency amount;
    if (FRunER.ContribMethod == cacmERMatch) {
        const double d = std::min(FRunER.ERMatchPercent / 100, 1.0);
        amount = Currency(aEEContrib.ToExtended() * d);
        if (amount > Currency() && FRunER.ERMaxMatchPercent > 0)
            amount = std::min(amount, Currency(d * std::min(FRunER.ERMaxMatchPercent / 100, 1.0) * aAccumDate.Salary.ToExtended()));
    } else {
        amount = GetContrib(aAccumDate, FRunER);
    }
    if (FContribLimits)
        amount = FContribLimits->GetERActualContrib(amount, aAccumDate.YTDSalary, aActBalance);
    return amount;
}

Currency TDBCashActAccumulator::AccruedInterest(const TAccumDate& d, TPool aPool) const
{
    bool credit = false;
    if (InterestAccrueMethod == caicmAnnual)
        credit = d.Month == InterestAccrueMonth && d.NextMonth != d.Month;
    else if (InterestAccrueMethod == caicmQuarterly)
        credit = d.Month == InterestAccrueMonth && d.Quarter != d.NextQuarter;
    if (!credit || !FAccumValues || FAccumValues->IsEmpty())
        return Currency();
    const int b = IsLastDayOfMonth(d.Date) ? 1 : 0;
    const TDateTime reference = DateTime::IncMonth(d.Date + b, -12) - b;
    const int idx = FAccumValues->IndexOfDate(reference);
    const TPreRetireBalance* row = idx >= 0 ? &FAccumValues->Items(idx) : FAccumValues->NearestRow(reference);
    if (!row)
        return Currency();
    const Currency pool = aPool == poolEE ? row->EEBalance : (aPool == poolER ? row->ERBalance : row->Balance);
    const long double divisor = InterestAccrueMethod == caicmAnnual ? 100.0L : 400.0L;
    return DBRound::Cents(pool.ToExtended() * FROR / divisor);
}

Currency TDBCashActAccumulator::GetEEInterest(const TAccumDate& aAccumDate)
{
    if (InterestAccrueMethod == caicmNormal)
        return TBaseActAccumulator::GetEEInterest(aAccumDate);
    return AccruedInterest(aAccumDate, poolEE);
}

Currency TDBCashActAccumulator::GetERInterest(const TAccumDate& aAccumDate)
{
    if (InterestAccrueMethod == caicmNormal)
        return TBaseActAccumulator::GetERInterest(aAccumDate);
    return AccruedInterest(aAccumDate, poolER);
}

Currency TDBCashActAccumulator::GetInterest(const TAccumDate& aAccumDate, bool aDepositInterest)
{
    if (InterestAccrueMethod == caicmNormal)
        return TBaseActAccumulator::GetInterest(aAccumDate, aDepositInterest);
    return AccruedInterest(aAccumDate, poolGeneral);
}
