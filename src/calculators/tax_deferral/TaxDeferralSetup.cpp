#include "calculators/tax_deferral/TaxDeferralSetup.h"

#include "foundation/types/MemIniFile.h"

namespace {
const QString Section = QStringLiteral("TaxDeferral");
} // namespace

void TTaxDeferralSetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    ShowAfterTaxAct = aINIFile.ReadBool(Section, QStringLiteral("ShowAfterTaxAct"), true);
    ShowTaxDeferredGrowthAct = aINIFile.ReadBool(Section, QStringLiteral("ShowTaxDeferredGrowthAct"), false);
    ShowTaxFreeGrowthAct = aINIFile.ReadBool(Section, QStringLiteral("ShowTaxFreeGrowthAct"), true);
    ShowTaxDeferred = aINIFile.ReadBool(Section, QStringLiteral("ShowTaxDeferred"), true);
    View3D = aINIFile.ReadBool(Section, QStringLiteral("View3D"), false);
    // Anything but the two kinds reads as annual deposits.
    DepositType = aINIFile.ReadInteger(Section, QStringLiteral("DepositType"), 0) == 1
                      ? TTaxDeferralShowDepositType::tdsdtAccumDep
                      : TTaxDeferralShowDepositType::tdsdtAnnualDep;
}

void TTaxDeferralSetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteBool(Section, QStringLiteral("ShowAfterTaxAct"), ShowAfterTaxAct);
    aINIFile.WriteBool(Section, QStringLiteral("ShowTaxDeferredGrowthAct"), ShowTaxDeferredGrowthAct);
    aINIFile.WriteBool(Section, QStringLiteral("ShowTaxFreeGrowthAct"), ShowTaxFreeGrowthAct);
    aINIFile.WriteBool(Section, QStringLiteral("ShowTaxDeferred"), ShowTaxDeferred);
    aINIFile.WriteBool(Section, QStringLiteral("View3D"), View3D);
    aINIFile.WriteInteger(Section, QStringLiteral("DepositType"), static_cast<int>(DepositType));
}

void RegisterTaxDeferralSetup()
{
    InstallConfigClass(QStringLiteral("TaxDeferral"), ConfigClassOf<TTaxDeferralSetup>());
}

TTaxDeferralSetup& TaxDeferralSetup()
{
    RegisterTaxDeferralSetup();
    return Config().Get<TTaxDeferralSetup>();
}
