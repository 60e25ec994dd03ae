#include "calculators/split_annuity/NTierAnnuitySetup.h"

#include "foundation/types/MemIniFile.h"

namespace NTierNames {
const QStringList CalcName = {QStringLiteral("Multi-tier Split Annuity"), QStringLiteral("Multi-tier Split Income")};
const QStringList ReportName = {QStringLiteral("Split Annuity Report"), QStringLiteral("Split Income Report")};
} // namespace NTierNames

namespace {

const QString Section = QStringLiteral("NTierAnnuity");

// An ordinal outside the enumeration reads as its first value.
int Ordinal(TMemIniFile& aINIFile, const QString& aKey, int aDefault, int aCount)
{
    const int v = aINIFile.ReadInteger(Section, aKey, aDefault);
    return v < 0 || v >= aCount ? 0 : v;
}

} // namespace

void TNTierAnnuitySetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    CalcNameType = static_cast<TNTierCalcName>(Ordinal(aINIFile, QStringLiteral("CalcNameID"), 0, 2));
    AllowAnnuityPaymentDelay = aINIFile.ReadBool(Section, QStringLiteral("AllowAnnuityPaymentDelay"), false);
    AllowPayoutPremiumBonus = aINIFile.ReadBool(Section, QStringLiteral("PremiumBonus"), false);
    ShowStartEndAge = aINIFile.ReadBool(Section, QStringLiteral("ShowAgeInGrid"), false);
    ShowStartEndYears = aINIFile.ReadBool(Section, QStringLiteral("ShowYearsInGrid"), false);
    InflationMethod = static_cast<TNTierInflationMethod>(Ordinal(aINIFile, QStringLiteral("InlfationMethod"), 0, 2));
    PayoutMethod = static_cast<TNTierPayoutMethod>(Ordinal(aINIFile, QStringLiteral("PayoutMethod"), 1, 2));
    ShowMonthlyIncome = aINIFile.ReadBool(Section, QStringLiteral("ShowMonthlyIncomeColumn"), true);
    ShowFutureBalance = aINIFile.ReadBool(Section, QStringLiteral("ShowFutureBalaceColumn"), true);
    ShowExclusionRatio = aINIFile.ReadBool(Section, QStringLiteral("ShowExlcusionRatioColumn"), true);
    ChartLastClmImageVisible = aINIFile.ReadBool(Section, QStringLiteral("ChartLastClmImageVisible"), true);
}

void TNTierAnnuitySetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(Section, QStringLiteral("CalcNameID"), static_cast<int>(CalcNameType));
    aINIFile.WriteBool(Section, QStringLiteral("ShowYearsInGrid"), ShowStartEndYears);
    aINIFile.WriteInteger(Section, QStringLiteral("InlfationMethod"), static_cast<int>(InflationMethod));
    aINIFile.WriteBool(Section, QStringLiteral("AllowAnnuityPaymentDelay"), AllowAnnuityPaymentDelay);
    aINIFile.WriteBool(Section, QStringLiteral("PremiumBonus"), AllowPayoutPremiumBonus);
    aINIFile.WriteBool(Section, QStringLiteral("ShowAgeInGrid"), ShowStartEndAge);
    aINIFile.WriteInteger(Section, QStringLiteral("PayoutMethod"), static_cast<int>(PayoutMethod));
    aINIFile.WriteBool(Section, QStringLiteral("ShowMonthlyIncomeColumn"), ShowMonthlyIncome);
    aINIFile.WriteBool(Section, QStringLiteral("ShowFutureBalaceColumn"), ShowFutureBalance);
    aINIFile.WriteBool(Section, QStringLiteral("ShowExlcusionRatioColumn"), ShowExclusionRatio);
    aINIFile.WriteBool(Section, QStringLiteral("ChartLastClmImageVisible"), ChartLastClmImageVisible);
}

void RegisterNTierAnnuitySetup()
{
    InstallConfigClass(QStringLiteral("NTierAnnuity"), ConfigClassOf<TNTierAnnuitySetup>());
}

TNTierAnnuitySetup& NTierAnnuitySetup()
{
    RegisterNTierAnnuitySetup();
    return Config().Get<TNTierAnnuitySetup>();
}
