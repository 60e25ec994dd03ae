#include "model/tax/employer/PayIncomeEvents.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/types/SetIfDiffers.h"

#include <cmath>

void TPayIncomeEvents::Add(const QString& aDescrip, Currency aValue)
{
    FItems.push_back(std::make_unique<TPayIncomeEvent>(aDescrip, aValue));
}

void TPayIncomeEvents::Assign(const TPayIncomeEvents& aIncomeLog)
{
    if (&aIncomeLog == this)
        return;
    FItems.clear();
    for (const auto& e : aIncomeLog.FItems)
        Add(e->Descrip(), e->Value());
}

// One change

void TPayActContribChange::Assign(const TPayActContribChange& aChanges)
{
    TNotifyEvent keep = std::move(FOnChanged);
    *this = aChanges;
    FOnChanged = std::move(keep);
}

void TPayActContribChange::SetMoneyDouble(double& aField, double aValue)
{
    if (!CurrencyDiffers(Currency(aField), Currency(aValue)))
        return;
    aField = aValue;
    Changed();
}

void TPayActContribChange::SetRate(double& aField, double aValue)
{
    if (std::fabs(aField - aValue) <= 0.0001)
        return;
    aField = aValue;
    Changed();
}

void TPayActContribChange::SetChangeContrib(bool aValue)
{
    if (aValue == FChangeContrib)
        return;
    FChangeContrib = aValue;
    if (aValue)
        FIncContribMethod = sadimNone;
    Changed();
}

void TPayActContribChange::SetFutureContribMethod(TRetireActDepMethod aValue)
{
    if (SetIfDiffers(FFutureContribMethod, aValue))
        Changed();
}

void TPayActContribChange::SetChangeContribYears(double aValue) { SetMoneyDouble(FChangeContribYears, aValue); }
void TPayActContribChange::SetFutureContribDollar(double aValue) { SetMoneyDouble(FFutureContribDollar, aValue); }

void TPayActContribChange::SetFutureContribPercent(double aValue)
{
    const double rounded = Currency(aValue).ToDouble();
    if (!CurrencyDiffers(Currency(FFutureContribPercent), Currency(rounded)))
        return;
    FFutureContribPercent = rounded;
    Changed();
}

double TPayActContribChange::FutureContribValue() const
{
    switch (FFutureContribMethod) {
    case radmPercentOfPay: return FFutureContribPercent;
    case radmDollar: return FFutureContribDollar;
    default: return 0;
    }
}

void TPayActContribChange::SetIncContribMethod(TSavingsActDepIncMethod aValue)
{
    if (SetIfDiffers(FIncContribMethod, aValue))
        Changed();
}

void TPayActContribChange::SetIncDollar(double aValue) { SetMoneyDouble(FIncDollar, aValue); }
void TPayActContribChange::SetIncPercent(double aValue) { SetRate(FIncPercent, aValue); }
void TPayActContribChange::SetIncPercentage(double aValue) { SetRate(FIncPercentage, aValue); }
void TPayActContribChange::SetIncLimitMaxIncPercent(double aValue) { SetRate(FIncLimitMaxIncPercent, aValue); }
void TPayActContribChange::SetMaxContribPercent(double aValue) { SetRate(FMaxContribPercent, aValue); }

void TPayActContribChange::SetIncLimitMethod(TSavingsActIncLimiitMethod aValue)
{
    if (SetIfDiffers(FIncLimitMethod, aValue))
        Changed();
}

void TPayActContribChange::SetIncLimitYears(int aValue)
{
    if (SetIfDiffers(FIncLimitYears, aValue))
        Changed();
}

void TPayActContribChange::SetIncLimitMaxIncDollar(Currency aValue)
{
    if (!CurrencyDiffers(FIncLimitMaxIncDollar, aValue))
        return;
    FIncLimitMaxIncDollar = aValue;
    Changed();
}

void TPayActContribChange::SetHasMaxContrib(bool aValue)
{
    if (SetIfDiffers(FHasMaxContrib, aValue))
        Changed();
}

void TPayActContribChange::SetMaxContribDollar(Currency aValue)
{
    if (!CurrencyDiffers(FMaxContribDollar, aValue))
        return;
    FMaxContribDollar = aValue;
    Changed();
}

namespace {
// An ordinal key whose value at or above aCount gives aDefault.
int ReadOrdinal(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, int aDefault, int aCount)
{
    const int v = aIF.ReadInteger(aSection, aKey, aDefault);
    return v >= 0 && v < aCount ? v : aDefault;
}

bool AwayFromZero(Currency aValue) { return CurrencyDiffers(aValue, Currency()); }
bool RateAwayFromZero(double aValue) { return std::fabs(aValue) > 0.0001; }
} // namespace

void TPayActContribChange::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF,
    TRetireActDepMethod aDefaultContribMethod)
{
    FChangeContrib = aIF.ReadBool(aSection, QStringLiteral("ChangeContrib"), false);
    FFutureContribMethod = static_cast<TRetireActDepMethod>(
        ReadOrdinal(aIF, aSection, QStringLiteral("FutureContribMethod"), aDefaultContribMethod, 3));
    FChangeContribYears = aIF.ReadFloat(aSection, QStringLiteral("ChangeContribYears"), 1.0);
    FFutureContribDollar = aIF.ReadFloat(aSection, QStringLiteral("FutureContribDollar"), 0);
    FFutureContribPercent = Currency(aIF.ReadFloat(aSection, QStringLiteral("FutureContribPercent"), 0)).ToDouble();
    FIncContribMethod =
        static_cast<TSavingsActDepIncMethod>(ReadOrdinal(aIF, aSection, QStringLiteral("IncContrib"), 0, 4));
    FIncDollar = aIF.ReadFloat(aSection, QStringLiteral("IncDollar"), 0);
    FIncPercent = aIF.ReadFloat(aSection, QStringLiteral("IncPercent"), 0);
    FIncPercentage = aIF.ReadFloat(aSection, QStringLiteral("IncPercentage"), 0);
    FIncLimitMethod =
        static_cast<TSavingsActIncLimiitMethod>(ReadOrdinal(aIF, aSection, QStringLiteral("IncLimitMethod"), 0, 2));
    FIncLimitYears = aIF.ReadInteger(aSection, QStringLiteral("IncYears"), 3);
    FIncLimitMaxIncDollar = Currency(aIF.ReadFloat(aSection, QStringLiteral("IncLimitDollar"), 0));
    FIncLimitMaxIncPercent = aIF.ReadFloat(aSection, QStringLiteral("IncLimitPercent"), 0);
    FHasMaxContrib = aIF.ReadBool(aSection, QStringLiteral("HasMaxContrib"), false);
    FMaxContribDollar = Currency(aIF.ReadFloat(aSection, QStringLiteral("MaxContribDollar"), 0));
    FMaxContribPercent = aIF.ReadFloat(aSection, QStringLiteral("MaxContribPercent"), 0);
}

void TPayActContribChange::SaveToINIFile(const QString& aSection, TMemIniFile& aIF,
    TRetireActDepMethod aDefaultContribMethod) const
{
    if (FChangeContrib)
        aIF.WriteBool(aSection, QStringLiteral("ChangeContrib"), true);
    if (FFutureContribMethod != aDefaultContribMethod)
        aIF.WriteInteger(aSection, QStringLiteral("FutureContribMethod"), FFutureContribMethod);
    if (FChangeContribYears != 1.0)
        aIF.WriteFloat(aSection, QStringLiteral("ChangeContribYears"), FChangeContribYears);
    if (FFutureContribDollar != 0)
        aIF.WriteFloat(aSection, QStringLiteral("FutureContribDollar"), FFutureContribDollar);
    if (FFutureContribPercent != 0)
        aIF.WriteFloat(aSection, QStringLiteral("FutureContribPercent"), FFutureContribPercent);
    if (FIncContribMethod != sadimNone)
        aIF.WriteInteger(aSection, QStringLiteral("IncContrib"), FIncContribMethod);
    if (FIncDollar != 0)
        aIF.WriteFloat(aSection, QStringLiteral("IncDollar"), FIncDollar);
    if (FIncPercent != 0)
        aIF.WriteFloat(aSection, QStringLiteral("IncPercent"), FIncPercent);
    if (FIncPercentage != 0)
        aIF.WriteFloat(aSection, QStringLiteral("IncPercentage"), FIncPercentage);
    if (FIncLimitMethod != saditYears)
        aIF.WriteInteger(aSection, QStringLiteral("IncLimitMethod"), FIncLimitMethod);
    if (FIncLimitYears != 3)
        aIF.WriteInteger(aSection, QStringLiteral("IncYears"), FIncLimitYears);
    if (AwayFromZero(FIncLimitMaxIncDollar))
        aIF.WriteFloat(aSection, QStringLiteral("IncLimitDollar"), FIncLimitMaxIncDollar.ToDouble());
    if (RateAwayFromZero(FIncLimitMaxIncPercent))
        aIF.WriteFloat(aSection, QStringLiteral("IncLimitPercent"), FIncLimitMaxIncPercent);
    if (FHasMaxContrib)
        aIF.WriteBool(aSection, QStringLiteral("HasMaxContrib"), true);
    if (AwayFromZero(FMaxContribDollar))
        aIF.WriteFloat(aSection, QStringLiteral("MaxContribDollar"), FMaxContribDollar.ToDouble());
    if (RateAwayFromZero(FMaxContribPercent))
        aIF.WriteFloat(aSection, QStringLiteral("MaxContribPercent"), FMaxContribPercent);
}

// The four lines

TPayActsContribChanges::TPayActsContribChanges(TNotifyEvent aOnChanged) : FOnChanged(std::move(aOnChanged))
{
    for (auto& c : FChanges)
        c = std::make_unique<TPayActContribChange>(NotifyEvent(this, &TPayActsContribChanges::ChangeChanged));
}

TPayActsContribChanges::~TPayActsContribChanges()
{
    for (auto it = FChanges.rbegin(); it != FChanges.rend(); ++it)
        it->reset();
}

void TPayActsContribChanges::ChangeChanged(void*) { FireNotify(FOnChanged, this); }

void TPayActsContribChanges::Assign(const TPayActsContribChanges& aContribChanges)
{
    for (std::size_t i = 0; i < FChanges.size(); ++i)
        FChanges[i]->Assign(*aContribChanges.FChanges[i]);
}

void TPayActsContribChanges::LoadFromIniFile(const TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod)
{
    for (std::size_t i = 0; i < FChanges.size(); ++i)
        FChanges[i]->LoadFromINIFile(QStringLiteral("ActChanges_%1").arg(i), aIF, aDefaultContribMethod);
}

void TPayActsContribChanges::SaveToINIFile(TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod) const
{
    for (std::size_t i = 0; i < FChanges.size(); ++i)
        FChanges[i]->SaveToINIFile(QStringLiteral("ActChanges_%1").arg(i), aIF, aDefaultContribMethod);
}
