#include "engine/projection/buckets/RetireActIncomeAllocs.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/AllocSteps.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <cmath>

namespace {

// A stored ordinal inside [aLow, aHigh], else aFallback.
int AllocIniRange(int aValue, int aLow, int aHigh, int aFallback)
{
    return aValue < aLow || aValue > aHigh ? aFallback : aValue;
}

} // namespace

// ---- TAllocRORTable

TAllocMonthRate TAllocRORTable::Compute(double aAnnualPercent, int aDaysInYear, int aDays)
{
    TAllocMonthRate r;
    if (aDays <= 0)
        return r;
    const double daily = DeAnnualizeReturn(aAnnualPercent, aDaysInYear);
    r.Growth = std::pow(1.0 + daily, aDays);
    r.Rate = r.Growth - 1.0;
    r.Inverse = 1.0 / r.Growth;
    return r;
}

void TAllocRORTable::Build(double aAnnualPercent)
{
    FAnnualPercent = aAnnualPercent;
    for (int leap = 0; leap < 2; ++leap)
        for (int d = 0; d < 4; ++d)
            FRates[static_cast<std::size_t>(leap)][static_cast<std::size_t>(d)] =
                Compute(aAnnualPercent, leap ? 366 : 365, 28 + d);
    FBuilt = true;
}

TAllocMonthRate TAllocRORTable::ForMonth(int aDays, bool aLeapYear) const
{
    if (aDays >= 28 && aDays <= 31)
        return FRates[aLeapYear ? 1 : 0][static_cast<std::size_t>(aDays - 28)];
    return Compute(FAnnualPercent, aLeapYear ? 366 : 365, aDays);
}

// ---- TIncomeAllocSetup

TIncomeAllocSetup::TIncomeAllocSetup(TRetireActMgr* aMgr) : FMgr(aMgr)
{
    if (const TRetireAllocConfig* settings = Settings())
        FYearsMethod = settings->DefaultYearsMethod;
}

TRetireAllocConfig* TIncomeAllocSetup::Settings() const
{
    // A model without the program's settings (a test, a batch tool) runs on defaults.
    try {
        return &Config().Get<TRetireAllocConfig>();
    } catch (const Exception&) {
        return nullptr;
    }
}

void TIncomeAllocSetup::DoChanged()
{
    if (FOnChanged)
        FOnChanged(*this);
}

void TIncomeAllocSetup::SetFundingOccurs(quint8 aValue)
{
    if (SetIfDiffers(FFundingOccurs, aValue))
        DoChanged();
}

void TIncomeAllocSetup::SetFlexActRORMethod(TRetireAllocFlexActRORMethod aValue)
{
    if (SetIfDiffers(FFlexActRORMethod, aValue))
        DoChanged();
}

void TIncomeAllocSetup::SetFlexActROR(double aValue)
{
    if (AllocStoreRate(FFlexActROR, aValue))
        DoChanged();
}

void TIncomeAllocSetup::SetActTaxTypeConfig(TRetireAllocConfigActTaxType aValue)
{
    if (SetIfDiffers(FActTaxTypeConfig, aValue))
        DoChanged();
}

void TIncomeAllocSetup::SetYearsMethod(quint8 aValue)
{
    if (!SetIfDiffers(FYearsMethod, aValue))
        return;
    DoChanged();
    if (FOnInitStartDates)
        FOnInitStartDates(*this);
}

void TIncomeAllocSetup::SetDistAllowFixedAct(bool aValue)
{
    if (SetIfDiffers(FDistAllowFixedAct, aValue))
        DoChanged();
}

bool TIncomeAllocSetup::GetAllocationCustomNames() const
{
    const TRetireAllocConfig* settings = Settings();
    return settings && settings->AllocationCustomNames;
}

bool TIncomeAllocSetup::RetireDatesDiffer() const
{
    return FMgr && FMgr->HasSpouse() && FMgr->Client()->RetireDate() != FMgr->Spouse()->RetireDate();
}

TFundingOccursListType TIncomeAllocSetup::GetFundingListType() const
{
    if (FFundingOccurs == 3)
        return RetireDatesDiffer() ? foltCustom2Retire : foltCustom1Retire;
    if (FFundingOccurs == 2 && RetireDatesDiffer())
        return foltRetire2Retire;
    return foltNone;
}

void TIncomeAllocSetup::Assign(const TIncomeAllocSetup& aConfig)
{
    FCalcMode = aConfig.FCalcMode;
    FFundingOccurs = aConfig.FFundingOccurs;
    FFlexActRORMethod = aConfig.FFlexActRORMethod;
    FFlexActROR = aConfig.FFlexActROR;
    FActTaxTypeConfig = aConfig.FActTaxTypeConfig;
    FYearsMethod = aConfig.FYearsMethod;
    FDistAllowFixedAct = aConfig.FDistAllowFixedAct;
    FEditorActive = aConfig.FEditorActive;
}

void TIncomeAllocSetup::LoadFromINIFile(const TMemIniFile& aIF)
{
    const QString s = QStringLiteral("Config");
    const TRetireAllocConfig* settings = Settings();
    const int years = aIF.ReadInteger(s, QStringLiteral("RetireYearsMethod"), settings ? settings->DefaultYearsMethod : 0);
    FYearsMethod = static_cast<quint8>(years == 1 || years == 2 ? years : 0);
    FActTaxTypeConfig = static_cast<TRetireAllocConfigActTaxType>(
        AllocIniRange(aIF.ReadInteger(s, QStringLiteral("ActTaxTypes"), 0), 0, 2, 0));
    FDistAllowFixedAct = aIF.ReadBool(s, QStringLiteral("DistAllowFixedActs"), true);
    FFundingOccurs = static_cast<quint8>(AllocIniRange(aIF.ReadInteger(s, QStringLiteral("AccumFundingOccurs"), 1), 1, 3, 1));
    FFlexActRORMethod = static_cast<TRetireAllocFlexActRORMethod>(
        AllocIniRange(aIF.ReadInteger(s, QStringLiteral("FlexActRORMethod"), 0), 0, 1, 0));
    FFlexActROR = aIF.ReadFloat(s, QStringLiteral("FlexActROR"), 0);
}

void TIncomeAllocSetup::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString s = QStringLiteral("Config");
    aIF.WriteInteger(s, QStringLiteral("RetireYearsMethod"), FYearsMethod);
    aIF.WriteInteger(s, QStringLiteral("ActTaxTypes"), FActTaxTypeConfig);
    aIF.WriteBool(s, QStringLiteral("DistAllowFixedActs"), FDistAllowFixedAct);
    aIF.WriteInteger(s, QStringLiteral("AccumFundingOccurs"), FFundingOccurs);
    aIF.WriteInteger(s, QStringLiteral("FlexActRORMethod"), FFlexActRORMethod);
    aIF.WriteFloat(s, QStringLiteral("FlexActROR"), FFlexActROR);
}

// ---- TRetireAllocBase

TRetireAllocBase::TRetireAllocBase(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged)
    : FOnChanged(std::move(aOnChanged)), FRetireAllocs(aRetireAllocs), FOwner(aOwner)
{
}

void TRetireAllocBase::DoChanged()
{
    if (FOnChanged)
        FOnChanged(*this);
}

void TRetireAllocBase::SetAnnualFee(double aPercent)
{
    if (!AllocStoreRate(FAnnualFee, aPercent))
        return;
    FActualFeeRate = aPercent * 0.01;
    // A fee of 100 % or more leaves nothing to grow back from.
    FInverseAnnualFee = FActualFeeRate < 1.0 ? 1.0 / (1.0 - FActualFeeRate) : 1.0;
    FEffectiveAnnualFee = 1.0 - FActualFeeRate;
    DoChanged();
}

int TRetireAllocBase::CalcFeeMonth(int aStartMonth) const
{
    if (!(FAnnualFee > 0))
        return 0;
    return aStartMonth <= 1 ? 12 : aStartMonth - 1;
}

void TRetireAllocBase::Assign(const TRetireAllocBase& aSource) { SetAnnualFee(aSource.FAnnualFee); }

void TRetireAllocBase::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    SetAnnualFee(aIF.ReadFloat(aSection, QStringLiteral("PercentFee"), 0));
}

void TRetireAllocBase::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    aIF.WriteFloat(aSection, QStringLiteral("PercentFee"), FAnnualFee);
}

// ---- TRetireAllocAccumSurrederFee

void TRetireAllocAccumSurrederFee::DoChanged()
{
    FChanged = true;
    if (FOnChanged)
        FOnChanged(*this);
}

void TRetireAllocAccumSurrederFee::SetMethod(TRetireAllocSurrenderFeeMethod aValue)
{
    if (SetIfDiffers(FMethod, aValue))
        DoChanged();
}

void TRetireAllocAccumSurrederFee::SetNumYears(int aValue)
{
    if (SetIfDiffers(FNumYears, aValue))
        DoChanged();
}

void TRetireAllocAccumSurrederFee::SetCommaText(const QString& aValue)
{
    if (QString::compare(aValue, FCommaText, Qt::CaseInsensitive) != 0) {
        FCommaText = aValue;
        DoChanged();
    }
}

void TRetireAllocAccumSurrederFee::SetInitialFee(double aValue)
{
    if (AllocStoreRate(FInitialFee, aValue))
        DoChanged();
}

void TRetireAllocAccumSurrederFee::SetAnnualDec(double aValue)
{
    if (AllocStoreRate(FAnnualDec, aValue))
        DoChanged();
}

void TRetireAllocAccumSurrederFee::SetMaxDist(double aValue)
{
    if (AllocStoreRate(FMaxDist, aValue))
        DoChanged();
}

QStringList TRetireAllocAccumSurrederFee::Items() const
{
    QStringList items;
    QString current;
    bool inQuotes = false;
    bool hasItem = false;
    for (const QChar c : FCommaText) {
        if (inQuotes) {
            if (c == QLatin1Char('"'))
                inQuotes = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            hasItem = true;
        } else if (c == QLatin1Char(',') || c.isSpace()) {
            if (hasItem)
                items << current;
            current.clear();
            hasItem = false;
        } else {
            current += c;
            hasItem = true;
        }
    }
    if (hasItem)
        items << current;
    return items;
}

void TRetireAllocAccumSurrederFee::Check()
{
    FErrorMsg.clear();
    if (FMethod != rasfmNoFee) {
        if (FNumYears == 0) {
            FErrorMsg = QStringLiteral("The number of years must be greather than 0.");
        } else if (FMethod == rasfmDecreasingRate) {
            if (FInitialFee <= 0)
                FErrorMsg = QStringLiteral("The initial fee must be greather than 0%");
            else if (FInitialFee - FNumYears * FAnnualDec < -FloatTolerance)
                FErrorMsg = QStringLiteral("The final surrender fee calculates to be less than 0%.");
        } else if (FMethod == rasfmCommaText) {
            const int count = static_cast<int>(Items().size());
            if (count != FNumYears)
                FErrorMsg = QStringLiteral("The number of items in \"Annual Fees\" (%1) does not match the mumber "
                                           "entered in \"Number of Years Surrender Fees Last\" (%2).")
                                .arg(count)
                                .arg(FNumYears);
        }
    }
    FChanged = false;
}

bool TRetireAllocAccumSurrederFee::GetHasError()
{
    if (FChanged)
        Check();
    return !FErrorMsg.isEmpty();
}

QString TRetireAllocAccumSurrederFee::GetErrorMsg(bool aIncludePrefix)
{
    if (!GetHasError())
        return QString();
    return aIncludePrefix ? QStringLiteral("Error: ") + FErrorMsg : FErrorMsg;
}

QString TRetireAllocAccumSurrederFee::GetDescrip()
{
    if (GetHasError())
        return GetErrorMsg(true);
    const QString none = QStringLiteral("There is no surrender fee.");
    const QString after = QStringLiteral(", after which there is not surrender fee.");
    if (FMethod == rasfmNoFee)
        return none;
    if (FMethod == rasfmDecreasingRate) {
        const bool endsAtZero = !FloatDiffers(FInitialFee - FNumYears * FAnnualDec, 0);
        return QStringLiteral("The first year the surrender fee is %1 whcih decreases by %2 each year for %3 years%4")
            .arg(TrimmedPercent(FInitialFee, 4), TrimmedPercent(FAnnualDec, 4))
            .arg(FNumYears)
            .arg(endsAtZero ? QStringLiteral(".") : after);
    }
    const QStringList items = Items();
    if (items.isEmpty())
        return none;
    const auto pct = [](const QString& aItem) {
        bool ok = false;
        const double v = aItem.trimmed().toDouble(&ok);
        return TrimmedPercent(ok ? v : 0.0, 4);
    };
    if (items.size() == 1)
        return QStringLiteral("The surrender fee lasts one years and is %1.").arg(pct(items.first()));
    bool lastOk = false;
    const double last = items.last().trimmed().toDouble(&lastOk);
    const bool endsWithFee = lastOk && FloatDiffers(last, 0);
    if (items.size() == 2) {
        // The ending fills the last gap; without it the gap closes up.
        QString text = QStringLiteral("The surrender fee lasts for two years. The first year the fee is %1, and %2 "
                                      "for the second year %3.")
                           .arg(pct(items[0]), pct(items[1]),
                                endsWithFee ? after.chopped(1) : QString());
        return text.replace(QStringLiteral(" ,"), QStringLiteral(",")).replace(QStringLiteral(" ."), QStringLiteral("."));
    }
    QString middle = pct(items[1]);
    for (int i = 2; i < items.size() - 1; ++i)
        middle = QStringLiteral("%1, %2").arg(middle, pct(items[i]));
    return QStringLiteral("The surrender fee lasts for %1 years. The first year the initial fee is %2. Each of the "
                          "following years the fee is %3 and %4 for the finaly year%5")
        .arg(FNumYears)
        .arg(pct(items[0]), middle, pct(items.last()), endsWithFee ? after : QStringLiteral("."));
}

void TRetireAllocAccumSurrederFee::Assign(const TRetireAllocAccumSurrederFee& aSource)
{
    FMethod = aSource.FMethod;
    FNumYears = aSource.FNumYears;
    FCommaText = aSource.FCommaText;
    FInitialFee = aSource.FInitialFee;
    FAnnualDec = aSource.FAnnualDec;
    FMaxDist = aSource.FMaxDist;
    FChanged = aSource.FChanged;
    FErrorMsg = aSource.FErrorMsg;
    if (FOnChanged)
        FOnChanged(*this);
}

void TRetireAllocAccumSurrederFee::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    SetMethod(static_cast<TRetireAllocSurrenderFeeMethod>(
        AllocIniRange(aIF.ReadInteger(aSection, QStringLiteral("FeeMethod"), 0), 0, 2, 0)));
    SetNumYears(aIF.ReadInteger(aSection, QStringLiteral("NumYears"), 1));
    SetCommaText(aIF.ReadString(aSection, QStringLiteral("CommaText"), QString()));
    SetInitialFee(aIF.ReadFloat(aSection, QStringLiteral("InitialFee"), 0));
    SetAnnualDec(aIF.ReadFloat(aSection, QStringLiteral("AnnualDecrease"), 0));
    SetMaxDist(aIF.ReadFloat(aSection, QStringLiteral("MaxDist"), 0));
}

void TRetireAllocAccumSurrederFee::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    aIF.WriteInteger(aSection, QStringLiteral("FeeMethod"), FMethod);
    aIF.WriteInteger(aSection, QStringLiteral("NumYears"), FNumYears);
    aIF.WriteString(aSection, QStringLiteral("CommaText"), FCommaText);
    aIF.WriteFloat(aSection, QStringLiteral("InitialFee"), FInitialFee);
    aIF.WriteFloat(aSection, QStringLiteral("AnnualDecrease"), FAnnualDec);
    aIF.WriteFloat(aSection, QStringLiteral("MaxDist"), FMaxDist);
}

// ---- TRetireAllocAccum

TRetireAllocAccum::TRetireAllocAccum(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged)
    : TRetireAllocBase(aOwner, aRetireAllocs, std::move(aOnChanged)),
      FSurrenderFee([this](TRetireAllocAccumSurrederFee&) { DoChanged(); })
{
}

void TRetireAllocAccum::SetProductType(TRetireAllocAccumProductType aValue)
{
    if (SetIfDiffers(FProductType, aValue))
        DoChanged();
}

void TRetireAllocAccum::SetFundingOccurs(TRetireAllocActFundingOccurs aValue)
{
    if (SetIfDiffers(FFundingOccurs, aValue))
        DoChanged();
}

void TRetireAllocAccum::SetROR(double aValue)
{
    if (AllocStoreRate(FROR, aValue))
        DoChanged();
}

TRetireAllocActActualFundingOccurs TRetireAllocAccum::GetCalcFundingOccurs() const
{
    const quint8 setup = RetireAllocs()->Setup().FundingOccurs();
    if (setup == 2 || (setup == 3 && FFundingOccurs != raafoToday))
        return raaafoAtRetire;
    return raaafoToday;
}

TRetireAllocActFundingOccurs TRetireAllocAccum::GetFundingOccurs() const
{
    const TFundingOccursListType type = RetireAllocs()->Setup().GetFundingListType();
    if (type == foltNone)
        return FFundingOccurs;
    std::vector<TRetireAllocActFundingOccurs> allowed;
    switch (type) {
    case foltCustom1Retire:
        allowed = {raafoToday, raafoClientRetire};
        break;
    case foltCustom2Retire:
        allowed = {raafoToday, raafoClientRetire, raafoSpouseRetire};
        break;
    case foltRetire2Retire:
        allowed = {raafoClientRetire, raafoSpouseRetire};
        break;
    default:
        break;
    }
    const auto has = [&allowed](TRetireAllocActFundingOccurs v) {
        return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
    };
    if (has(FFundingOccurs))
        return FFundingOccurs;
    if (has(raafoClientRetire))
        return raafoClientRetire;
    return allowed.empty() ? raafoToday : allowed.front();
}

TDateTime TRetireAllocAccum::GetStartDate() const
{
    TRetireActMgr* mgr = RetireAllocs()->Owner();
    if (GetCalcFundingOccurs() != raaafoAtRetire)
        return mgr ? mgr->CurrentMonthEnd() : LastDayOfMonth(Clock::Today());
    if (!mgr || !mgr->Client())
        return 0;
    if (mgr->HasSpouse() && FFundingOccurs == raafoSpouseRetire)
        return mgr->Spouse()->RetireDate();
    return mgr->Client()->RetireDate();
}

TDateTime TRetireAllocAccum::GetEndDate() const { return PrevMonthLastDay(Owner()->Dist().GetStartDate()); }

int TRetireAllocAccum::GetNumMonths() const { return CountMonthsBetween(GetStartDate(), GetEndDate()); }

void TRetireAllocAccum::Assign(const TRetireAllocBase& aSource)
{
    TRetireAllocBase::Assign(aSource);
    if (const auto* src = dynamic_cast<const TRetireAllocAccum*>(&aSource)) {
        SetProductType(src->FProductType);
        FSurrenderFee.Assign(src->FSurrenderFee);
        SetFundingOccurs(src->FFundingOccurs);
        SetROR(src->FROR);
    }
}

void TRetireAllocAccum::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    TRetireAllocBase::LoadFromINIFile(aSection, aIF);
    SetProductType(static_cast<TRetireAllocAccumProductType>(
        AllocIniRange(aIF.ReadInteger(aSection, QStringLiteral("ProductType"), 0), 0, 2, 0)));
    FSurrenderFee.LoadFromINIFile(aSection + QStringLiteral("_SurrenderFee"), aIF);
    SetROR(aIF.ReadFloat(aSection, QStringLiteral("ROR"), 0));
    SetFundingOccurs(static_cast<TRetireAllocActFundingOccurs>(
        AllocIniRange(aIF.ReadInteger(aSection, QStringLiteral("FundingOccurs"), 0), 0, 2, 0)));
}

void TRetireAllocAccum::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    TRetireAllocBase::SaveToINIFile(aSection, aIF);
    aIF.WriteInteger(aSection, QStringLiteral("ProductType"), FProductType);
    FSurrenderFee.SaveToINIFile(aSection + QStringLiteral("_SurrenderFee"), aIF);
    aIF.WriteFloat(aSection, QStringLiteral("ROR"), FROR);
    aIF.WriteInteger(aSection, QStringLiteral("FundingOccurs"), FFundingOccurs);
}

// ---- TRetireAllocDist

TRetireAllocDist::TRetireAllocDist(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged)
    : TRetireAllocBase(aOwner, aRetireAllocs, std::move(aOnChanged))
{
}

void TRetireAllocDist::SetNumYears(int aValue)
{
    if (!SetIfDiffers(FNumYears, aValue))
        return;
    DoChanged();
    RetireAllocs()->RecalcDates(Owner());
}

void TRetireAllocDist::SetProductType(TRetireAllocDistProductType aValue)
{
    if (SetIfDiffers(FProductType, aValue))
        DoChanged();
}

void TRetireAllocDist::SetFlexActROR(double aValue)
{
    if (AllocStoreRate(FFlexActROR, aValue))
        DoChanged();
}

void TRetireAllocDist::SetUseFixedAct(bool aValue)
{
    if (SetIfDiffers(FUseFixedAct, aValue))
        DoChanged();
}

void TRetireAllocDist::SetFixedActROR(double aValue)
{
    if (AllocStoreRate(FFixedActROR, aValue))
        DoChanged();
}

TDateTime TRetireAllocDist::GetStartDate() const
{
    TRetireAllocActs* allocs = RetireAllocs();
    const int idx = allocs->IndexOf(Owner());
    TDateTime date = 0;
    if (idx > 0)
        date = allocs->Bucket(idx - 1)->Dist().GetEndDate();
    else if (allocs->Owner())
        date = allocs->Owner()->FirstRetireDate();
    return LastDayOfMonthAfter(1, date);
}

TDateTime TRetireAllocDist::GetEndDate() const
{
    const TDateTime start = GetStartDate();
    TDateTime result = DateTime::IncMonth(start + 1, FNumYears * 12 - 1) - 1;
    TRetireAllocActs* allocs = RetireAllocs();
    const quint8 method = allocs->Setup().YearsMethod();
    if (method == 1) {
        const TAllocMonths& months = allocs->GetAllocMonths();
        if (!months.IsEmpty())
            result = std::min(result, months.Last().FDate);
    } else if (method == 2 && allocs->IndexOf(Owner()) == 0 && DateTime::MonthOf(result) < 12) {
        result = DateTime::EncodeDate(DateTime::YearOf(result) - 1, 12, 31);
    }
    return result;
}

int TRetireAllocDist::GetStartYearIdx() const { return RetireAllocs()->GetStartYearIdx(Owner()); }

double TRetireAllocDist::GetUsedFlexActROR() const
{
    const TIncomeAllocSetup& setup = RetireAllocs()->Setup();
    return setup.FlexActRORMethod() == rafarmSameForAll ? setup.FlexActROR() : FFlexActROR;
}

bool TRetireAllocDist::GetCalcUsesFixedIncomeAct() const
{
    return RetireAllocs()->Setup().DistAllowFixedAct() && FUseFixedAct && FProductType != radatFlexAct &&
           FFixedActROR > FFlexActROR;
}

double TRetireAllocDist::GetCalcYears() const
{
    const TDateTime start = PrevMonthLastDay(GetStartDate());
    const TDateTime end = GetEndDate();
    if (DateTime::MonthOf(start) == DateTime::MonthOf(end))
        return FNumYears;
    return CalculateYears(start, end);
}

void TRetireAllocDist::Assign(const TRetireAllocBase& aSource)
{
    TRetireAllocBase::Assign(aSource);
    if (const auto* src = dynamic_cast<const TRetireAllocDist*>(&aSource)) {
        FNumYears = src->FNumYears;
        SetProductType(src->FProductType);
        SetFlexActROR(src->FFlexActROR);
        SetUseFixedAct(src->FUseFixedAct);
        SetFixedActROR(src->FFixedActROR);
    }
}

void TRetireAllocDist::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    TRetireAllocBase::LoadFromINIFile(aSection, aIF);
    FNumYears = aIF.ReadInteger(aSection, QStringLiteral("NumYears"), 0);
    SetUseFixedAct(aIF.ReadBool(aSection, QStringLiteral("UseFixedAct"), true));
    SetFixedActROR(aIF.ReadFloat(aSection, QStringLiteral("FixedActROR"), 0));
    SetProductType(static_cast<TRetireAllocDistProductType>(
        AllocIniRange(aIF.ReadInteger(aSection, QStringLiteral("ProductType"), 0), 0, 2, 0)));
    SetFlexActROR(aIF.ReadFloat(aSection, QStringLiteral("FlexActROR"), 0));
}

void TRetireAllocDist::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    TRetireAllocBase::SaveToINIFile(aSection, aIF);
    aIF.WriteInteger(aSection, QStringLiteral("NumYears"), FNumYears);
    aIF.WriteBool(aSection, QStringLiteral("UseFixedAct"), FUseFixedAct);
    aIF.WriteFloat(aSection, QStringLiteral("FixedActROR"), FFixedActROR);
    aIF.WriteInteger(aSection, QStringLiteral("ProductType"), FProductType);
    aIF.WriteFloat(aSection, QStringLiteral("FlexActROR"), FFlexActROR);
}
