#include "foundation/settings/SetupRetirePaycheck.h"

#include "foundation/types/MemIniFile.h"

namespace {
const QString RetirePaycheckSection = QStringLiteral("RetirePaycheck");
} // namespace

void TSetupRetirePaycheck::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    const QString& s = RetirePaycheckSection;
    ShowPennies = aINIFile.ReadBool(s, QStringLiteral("ShowPennies"), false);
    ShowNonTablableIncome = aINIFile.ReadBool(s, QStringLiteral("ShowNonTablableIncome"), false);
    ShowOtherPreTaxDeduct = aINIFile.ReadBool(s, QStringLiteral("ShowOtherPreTaxDeduct"), false);
    AllowPre2020W4 = aINIFile.ReadBool(s, QStringLiteral("AllowPre2020W4"), false);
    UseERFilePayPerYear = aINIFile.ReadBool(s, QStringLiteral("UseERFilePayPerYear"), false);
    CurrGrossIncomeEditable = aINIFile.ReadBool(s, QStringLiteral("CurrGrossIncomeEditable"), false);
    RetireGrossIncomeEditable = aINIFile.ReadBool(s, QStringLiteral("RetireGrossIncomeEditable"), false);
    ShowAfterTaxDeductForRetire = aINIFile.ReadBool(s, QStringLiteral("ShowAfterTaxDeductForRetire"), false);
    UsePercentForWithholdingTaxes = aINIFile.ReadBool(s, QStringLiteral("UsePercentForWithholdingTaxes"), true);
    ShowSpousePayForContribCompare = aINIFile.ReadBool(s, QStringLiteral("ShowSpousePayForContribCompare"), false);
}

void TSetupRetirePaycheck::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    const QString& s = RetirePaycheckSection;
    aINIFile.WriteBool(s, QStringLiteral("ShowPennies"), ShowPennies);
    aINIFile.WriteBool(s, QStringLiteral("ShowNonTablableIncome"), ShowNonTablableIncome);
    aINIFile.WriteBool(s, QStringLiteral("ShowOtherPreTaxDeduct"), ShowOtherPreTaxDeduct);
    aINIFile.WriteBool(s, QStringLiteral("AllowPre2020W4"), AllowPre2020W4);
    aINIFile.WriteBool(s, QStringLiteral("UseERFilePayPerYear"), UseERFilePayPerYear);
    aINIFile.WriteBool(s, QStringLiteral("CurrGrossIncomeEditable"), CurrGrossIncomeEditable);
    aINIFile.WriteBool(s, QStringLiteral("RetireGrossIncomeEditable"), RetireGrossIncomeEditable);
    aINIFile.WriteBool(s, QStringLiteral("ShowAfterTaxDeductForRetire"), ShowAfterTaxDeductForRetire);
    aINIFile.WriteBool(s, QStringLiteral("UsePercentForWithholdingTaxes"), UsePercentForWithholdingTaxes);
    aINIFile.WriteBool(s, QStringLiteral("ShowSpousePayForContribCompare"), ShowSpousePayForContribCompare);
}
