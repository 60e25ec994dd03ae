#include "model/accounts/definedbenefit/DBCOLAConfig.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <cmath>

TDBCOLAConfig::TDBCOLAConfig(TDBAccount* aAccount, TChangeEvent aOnChange)
    : FAccount(aAccount), FOnChange(std::move(aOnChange))
{
}

void TDBCOLAConfig::Assign(const TDBCOLAConfig& aSource)
{
    if (&aSource == this)
        return;
    FMethod = aSource.FMethod;
    FFrequency = aSource.FFrequency;
    FOverride = aSource.FOverride;
    FMaxCOLA = aSource.FMaxCOLA;
    FPercentOfCOLA = aSource.FPercentOfCOLA;
    FEffectiveMaxCOLA = aSource.FEffectiveMaxCOLA;
    FFixedRate = aSource.FFixedRate;
    FEffectiveFixedRate = aSource.FEffectiveFixedRate;
    FEffectivePercentOfCOLA = aSource.FEffectivePercentOfCOLA;
}

void TDBCOLAConfig::DoChange()
{
    if (FOnChange)
        FOnChange();
}

void TDBCOLAConfig::SetMethod(TDBCustomCOLAMethod aValue)
{
    if (aValue == FMethod)
        return;
    FMethod = aValue;
    DoChange();
}

void TDBCOLAConfig::SetFrequency(int aValue)
{
    if (aValue == FFrequency)
        return;
    FFrequency = aValue;
    DoChange();
}

bool TDBCOLAConfig::OverrideCOLA() const
{
    const TDBPlan* plan = FAccount ? FAccount->DBPlan() : nullptr;
    return FOverride && plan && plan->COLA && plan->COLA->AllowOverride;
}

void TDBCOLAConfig::SetOverrideCOLA(bool aValue)
{
    if (aValue == FOverride)
        return;
    FOverride = aValue;
    DoChange();
}

void TDBCOLAConfig::SetMaxCOLA(double aValue)
{
    if (std::fabs(aValue - FMaxCOLA) <= 0.0001)
        return;
    FMaxCOLA = aValue;
    FEffectiveMaxCOLA = 1 + aValue / 100;
    DoChange();
}

void TDBCOLAConfig::SetPercentOfCOLA(double aValue)
{
    if (std::fabs(aValue - FPercentOfCOLA) <= 0.0001)
        return;
    FPercentOfCOLA = aValue;
    FEffectivePercentOfCOLA = aValue / 100;
    DoChange();
}

void TDBCOLAConfig::SetFixedRate(double aValue)
{
    if (std::fabs(aValue - FFixedRate) <= 0.0001)
        return;
    FFixedRate = aValue;
    FEffectiveFixedRate = 1 + aValue / 100;
    DoChange();
}

QString TDBCOLAConfig::ReportDescription() const
{
    QString text = QStringLiteral(
        "The internally configured cost of living adjustment (COLA) was overridden for illustration purposes. ");
    switch (FMethod) {
    case dbccmNoCOLA:
        return text + QStringLiteral("No COLAs are applied during retirement.");
    case dbccmInflation: {
        text += QStringLiteral("The COLA in retirement ");
        const QString cap = FMaxCOLA > 0 ? QStringLiteral(" but will not exceed %1.").arg(TrimmedPercent(FMaxCOLA, 4))
                                         : QStringLiteral(".");
        return QStringLiteral("%1is %2 of inflation%3").arg(text, TrimmedPercent(FPercentOfCOLA, 4), cap);
    }
    case dbccmFixedRateCompound: {
        text += QStringLiteral("The COLA in retirement ");
        static const char* const words[] = {"annually", "every other year", "every third year"};
        const QString word = QString::fromLatin1(words[FFrequency >= 0 && FFrequency <= 2 ? FFrequency : 0]);
        return QStringLiteral("%1is %2 compounded %3.").arg(text, TrimmedPercent(FFixedRate, 4), word);
    }
    case dbccmFixedRateSimple:
        text += QStringLiteral("The COLA in retirement ");
        return QStringLiteral("%1is a non-compounding %2.").arg(text, TrimmedPercent(FFixedRate, 4));
    }
    return text + QStringLiteral("The COLA in retirement ") + QStringLiteral("; unknown COLA Method: ")
           + QString::number(static_cast<int>(FMethod));
}
