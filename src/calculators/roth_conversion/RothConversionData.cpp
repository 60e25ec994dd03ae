#include "calculators/roth_conversion/RothConversionData.h"

#include "calculators/common/CalcBlobRow.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/MemIniFile.h"

#include <cmath>

namespace {
const QString SetupSection = QStringLiteral("RothConversion");
// Stored settings carry this spelling for the third option.
const QString SetupSection2 = QStringLiteral("RothConversoin");
const QString Main = QStringLiteral("Main");
const QString Conversion = QStringLiteral("Conversion");
const QString RORs = QStringLiteral("RORs");
const QString Taxes = QStringLiteral("Taxes");
constexpr TCalcBlobTable RothConversionTable{"RothConversionInfo", "RothConversion_Id", "GEN_ROTHCONVERSION_ID"};
} // namespace

void TSetupRothConversion::LoadSettings(TMemIniFile& aIF)
{
    TBaseConfig::LoadSettings(aIF);
    ShowConvertBonus = aIF.ReadBool(SetupSection, QStringLiteral("ShowConvertBonus"), false);
    ShowTaxesPaidBy = aIF.ReadBool(SetupSection, QStringLiteral("ShowTaxesPaidBy"), false);
    AllowFedAGITaxation = aIF.ReadBool(SetupSection2, QStringLiteral("AllowFedAGITaxation"), true);
}

void TSetupRothConversion::SaveSettings(TMemIniFile& aIF)
{
    TBaseConfig::SaveSettings(aIF);
    aIF.WriteBool(SetupSection, QStringLiteral("ShowConvertBonus"), ShowConvertBonus);
    aIF.WriteBool(SetupSection, QStringLiteral("ShowTaxesPaidBy"), ShowTaxesPaidBy);
    aIF.WriteBool(SetupSection2, QStringLiteral("AllowFedAGITaxation"), AllowFedAGITaxation);
}

TSetupRothConversion& RothConversionSetup()
{
    return Config().Get<TSetupRothConversion>(SetupSection);
}

void RegisterRothConversionSetup()
{
    InstallConfigClass(SetupSection, ConfigClassOf<TSetupRothConversion>());
}

// ---------------------------------------------------------------------------

TRothConversionInputs TRothConversionInputs::Defaults(int aFedTaxTableID)
{
    TRothConversionInputs d;
    d.FedTaxTableID = aFedTaxTableID;
    d.AGICOLA = Config().Get<TDefaultSetup>().Raises;
    return d;
}

void TRothConversionInputs::LoadValues(const TMemIniFile& aIF, const TRothConversionInputs& aDefaults)
{
    const TRothConversionInputs& d = aDefaults;
    ActValue = aIF.ReadFloat(Main, QStringLiteral("ActValue"), d.ActValue);
    NonDeduct = aIF.ReadFloat(Main, QStringLiteral("NonDeduct"), d.NonDeduct);
    GrowthYears = aIF.ReadInteger(Main, QStringLiteral("Growth Years"), d.GrowthYears);
    RothBonus = aIF.ReadFloat(Main, QStringLiteral("RothBonus"), d.RothBonus);
    Method = aIF.ReadInteger(Conversion, QStringLiteral("Method"), d.Method);
    NumYears = aIF.ReadInteger(Conversion, QStringLiteral("NumYears"), d.NumYears);
    AnnualAmount = aIF.ReadFloat(Conversion, QStringLiteral("AnnualAmount"), d.AnnualAmount);
    IRAROR = aIF.ReadFloat(RORs, QStringLiteral("IRA"), d.IRAROR);
    RothROR = aIF.ReadFloat(RORs, QStringLiteral("Roth"), d.RothROR);
    NonQualROR = aIF.ReadFloat(RORs, QStringLiteral("NonQualifed"), d.NonQualROR);
    PayTaxWithDist = aIF.ReadInteger(Taxes, QStringLiteral("PayTaxWithDist"), d.PayTaxWithDist);
    NoPenalty = aIF.ReadBool(Taxes, QStringLiteral("NoPenalty"), d.NoPenalty);
    KnownAGI = aIF.ReadBool(Taxes, QStringLiteral("KnownAGI"), d.KnownAGI);
    FedTaxTableID = aIF.ReadInteger(Taxes, QStringLiteral("FedTaxTableID"), d.FedTaxTableID);
    TierCOLA = aIF.ReadFloat(Taxes, QStringLiteral("TierCOLA"), d.TierCOLA);
    AGI = aIF.ReadInteger(Taxes, QStringLiteral("AGI"), d.AGI);
    AGICOLA = aIF.ReadFloat(Taxes, QStringLiteral("AGI_COLA"), d.AGICOLA);
    StateTaxBracket = aIF.ReadInteger(Taxes, QStringLiteral("StateTaxBracket"), d.StateTaxBracket);
    ConversionBracket = aIF.ReadInteger(Taxes, QStringLiteral("ConversionBracket"), d.ConversionBracket);
    PayoutTaxRate = aIF.ReadInteger(Taxes, QStringLiteral("PayoutTaxRate"), d.PayoutTaxRate);
    // Out-of-range choices from damaged text fall back to the first choice.
    if (Method < rctpSingle || Method > rctpAnnualAmt)
        Method = rctpSingle;
    if (PayTaxWithDist != rctpbIRADist)
        PayTaxWithDist = rctpbNonQualified;
}

void TRothConversionInputs::SaveValues(TMemIniFile& aIF) const
{
    aIF.WriteFloat(Main, QStringLiteral("ActValue"), ActValue);
    aIF.WriteFloat(Main, QStringLiteral("NonDeduct"), NonDeduct);
    aIF.WriteInteger(Main, QStringLiteral("Growth Years"), GrowthYears);
    aIF.WriteFloat(Main, QStringLiteral("RothBonus"), RothBonus);
    aIF.WriteInteger(Conversion, QStringLiteral("Method"), Method);
    aIF.WriteInteger(Conversion, QStringLiteral("NumYears"), NumYears);
    aIF.WriteFloat(Conversion, QStringLiteral("AnnualAmount"), AnnualAmount);
    aIF.WriteFloat(RORs, QStringLiteral("IRA"), IRAROR);
    aIF.WriteFloat(RORs, QStringLiteral("Roth"), RothROR);
    aIF.WriteFloat(RORs, QStringLiteral("NonQualifed"), NonQualROR);
    aIF.WriteInteger(Taxes, QStringLiteral("PayTaxWithDist"), PayTaxWithDist);
    aIF.WriteBool(Taxes, QStringLiteral("NoPenalty"), NoPenalty);
    aIF.WriteBool(Taxes, QStringLiteral("KnownAGI"), KnownAGI);
    aIF.WriteInteger(Taxes, QStringLiteral("FedTaxTableID"), FedTaxTableID);
    aIF.WriteFloat(Taxes, QStringLiteral("TierCOLA"), TierCOLA);
    aIF.WriteInteger(Taxes, QStringLiteral("AGI"), AGI);
    aIF.WriteFloat(Taxes, QStringLiteral("AGI_COLA"), AGICOLA);
    aIF.WriteInteger(Taxes, QStringLiteral("StateTaxBracket"), StateTaxBracket);
    aIF.WriteInteger(Taxes, QStringLiteral("ConversionBracket"), ConversionBracket);
    aIF.WriteInteger(Taxes, QStringLiteral("PayoutTaxRate"), PayoutTaxRate);
}

// ---------------------------------------------------------------------------

TRothConversionData::TRothConversionData(TDBAccess& aDB) : FRow(aDB, RothConversionTable) {}

QString TRothConversionData::LoadData(int aClientID) { return FRow.Load(aClientID); }

void TRothConversionData::SaveData(int aClientID, const QString& aText) { FRow.Replace(aClientID, aText); }
