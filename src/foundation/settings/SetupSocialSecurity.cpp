#include "foundation/settings/SetupSocialSecurity.h"

#include "foundation/types/MemIniFile.h"

namespace {

const QString SetupSSSection = QStringLiteral("SocialSecurity");
const QString SetupSSCompareSection = QStringLiteral("TfrmSSCalcCompare");

// A stored ordinal outside the enumeration reads as the default.
template <class E>
E SetupSSReadEnum(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aDefault)
{
    const int v = aIF.ReadInteger(aSection, aKey, static_cast<int>(aDefault));
    return v >= TEnumTraits<E>::Low && v <= TEnumTraits<E>::High ? static_cast<E>(v) : aDefault;
}

template <class E>
void SetupSSWriteEnum(TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aValue)
{
    aIF.WriteInteger(aSection, aKey, static_cast<int>(aValue));
}

} // namespace

void TSocialSecurityCompareConfig::LoadSettings(const TMemIniFile& aIF)
{
    const QString& s = SetupSSCompareSection;
    ChartType = SetupSSReadEnum(aIF, s, QStringLiteral("ChartType"), sscdtCompareCashFlow);
    GridMode = SetupSSReadEnum(aIF, s, QStringLiteral("CompareScenarioGridMode"), gmAnnual);
    ClientSpouseAges = aIF.ReadBool(s, QStringLiteral("CompareScenarioCSAges"), true);
    ClientSpouseIncome = aIF.ReadBool(s, QStringLiteral("CompareScenarioCSIncome"), true);
    TotalIncome = aIF.ReadBool(s, QStringLiteral("CompareScenarioTotalIncome"), false);
    AccumIncome = aIF.ReadBool(s, QStringLiteral("CompareScenarioAccumIncome"), true);
    CashFlowLineType = SetupSSReadEnum(aIF, s, QStringLiteral("CompareCashFlowLineType"), sscfcltAlways);
    ChartVertAxis = SetupSSReadEnum(aIF, s, QStringLiteral("CompareScenarioChrtVert"), sslatAverage);
    ChartHorzAxis = SetupSSReadEnum(aIF, s, QStringLiteral("CompareScenarioChrtHorz"), batAges);
    DescripWidth = aIF.ReadInteger(s, QStringLiteral("DescriptionsWidth"), -1);
}

void TSocialSecurityCompareConfig::SaveSettings(TMemIniFile& aIF) const
{
    const QString& s = SetupSSCompareSection;
    SetupSSWriteEnum(aIF, s, QStringLiteral("ChartType"), ChartType);
    SetupSSWriteEnum(aIF, s, QStringLiteral("CompareScenarioGridMode"), GridMode);
    aIF.WriteBool(s, QStringLiteral("CompareScenarioCSAges"), ClientSpouseAges);
    aIF.WriteBool(s, QStringLiteral("CompareScenarioCSIncome"), ClientSpouseIncome);
    aIF.WriteBool(s, QStringLiteral("CompareScenarioTotalIncome"), TotalIncome);
    aIF.WriteBool(s, QStringLiteral("CompareScenarioAccumIncome"), AccumIncome);
    SetupSSWriteEnum(aIF, s, QStringLiteral("CompareCashFlowLineType"), CashFlowLineType);
    SetupSSWriteEnum(aIF, s, QStringLiteral("CompareScenarioChrtVert"), ChartVertAxis);
    SetupSSWriteEnum(aIF, s, QStringLiteral("CompareScenarioChrtHorz"), ChartHorzAxis);
    aIF.WriteInteger(s, QStringLiteral("DescriptionsWidth"), DescripWidth);
}

void TSetupSocialSecurity::LoadSettings(TMemIniFile& aINIFile)
{
    const QString& s = SetupSSSection;
    CalcAnalysis = SetupSSReadEnum(aINIFile, s, QStringLiteral("CalcAnalysis"), sscaNone);
    COLAMethod = SetupSSReadEnum(aINIFile, s, QStringLiteral("COLAMethod"), ssim10YearAvg);
    CustomCOLA = aINIFile.ReadFloat(s, QStringLiteral("CustomCOLA"), 0);
    ScenarioFrequency = SetupSSReadEnum(aINIFile, s, QStringLiteral("ScenarioFreq"), sfQuick);
    AlwaysReportHighIncome = aINIFile.ReadBool(s, QStringLiteral("AlwaysShowHighIncome"), true);
    RetireCOLA = aINIFile.ReadFloat(s, QStringLiteral("RetireCOLA"), 3);
    RetireROR = aINIFile.ReadFloat(s, QStringLiteral("RetireROR"), 5);
    TimeValueAge = aINIFile.ReadInteger(s, QStringLiteral("TimeValueAge"), 62);
    LumpSumAge = aINIFile.ReadInteger(s, QStringLiteral("LumpSumAge"), 62);
    CustomAgeMethod = SetupSSReadEnum(aINIFile, s, QStringLiteral("CustomAgeMethod"), sscamEditors);
    ShowGridMaxEarnings = aINIFile.ReadBool(s, QStringLiteral("ShowGridMaxEarnings"), true);
    ShowGridSubstantialEarnings = aINIFile.ReadBool(s, QStringLiteral("ShowGridSubstantialEarnings"), false);
    FCompare.LoadSettings(aINIFile);
}

void TSetupSocialSecurity::SaveSettings(TMemIniFile& aINIFile)
{
    const QString& s = SetupSSSection;
    SetupSSWriteEnum(aINIFile, s, QStringLiteral("CalcAnalysis"), CalcAnalysis);
    SetupSSWriteEnum(aINIFile, s, QStringLiteral("COLAMethod"), COLAMethod);
    aINIFile.WriteFloat(s, QStringLiteral("CustomCOLA"), CustomCOLA);
    SetupSSWriteEnum(aINIFile, s, QStringLiteral("ScenarioFreq"), ScenarioFrequency);
    aINIFile.WriteBool(s, QStringLiteral("AlwaysShowHighIncome"), AlwaysReportHighIncome);
    aINIFile.WriteFloat(s, QStringLiteral("RetireCOLA"), RetireCOLA);
    aINIFile.WriteFloat(s, QStringLiteral("RetireROR"), RetireROR);
    aINIFile.WriteInteger(s, QStringLiteral("TimeValueAge"), TimeValueAge);
    aINIFile.WriteInteger(s, QStringLiteral("LumpSumAge"), LumpSumAge);
    SetupSSWriteEnum(aINIFile, s, QStringLiteral("CustomAgeMethod"), CustomAgeMethod);
    aINIFile.WriteBool(s, QStringLiteral("ShowGridMaxEarnings"), ShowGridMaxEarnings);
    aINIFile.WriteBool(s, QStringLiteral("ShowGridSubstantialEarnings"), ShowGridSubstantialEarnings);
    FCompare.SaveSettings(aINIFile);
}
