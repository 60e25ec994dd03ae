#pragma once

// What the Roth conversion calculator keeps: the inputs of a client as INI
// text in table RothConversionInfo, and three calculator-wide options.

#include "calculators/common/CalcBlobRow.h"
#include "calculators/roth_conversion/RothConversionCalc.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>

#include <cmath>

class TDBAccess;
class TMemIniFile;

class TSetupRothConversion : public TBaseConfig
{
public:
    explicit TSetupRothConversion(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TSetupRothConversion"); }
    void LoadSettings(TMemIniFile& aIF) override;
    void SaveSettings(TMemIniFile& aIF) override;

    bool ShowConvertBonus = false;
    bool ShowTaxesPaidBy = false;
    bool AllowFedAGITaxation = true;
    // In memory only.
    bool GridShowMonthlyValues = false;
};

// The shared object "RothConversion" of the settings registry.
TSetupRothConversion& RothConversionSetup();
void RegisterRothConversionSetup();

// The page's inputs as the client's text stores them. Bracket rates are the
// sliders' whole percents.
struct TRothConversionInputs
{
    double ActValue = 100000;
    double NonDeduct = 0;
    int GrowthYears = 30;
    double RothBonus = 0;
    int Method = rctpSingle;
    int NumYears = 1;
    double AnnualAmount = 0;
    double IRAROR = 7;
    double RothROR = 7;
    double NonQualROR = 5;
    int PayTaxWithDist = rctpbNonQualified;
    bool NoPenalty = false;
    bool KnownAGI = true;
    int FedTaxTableID = 0;
    double TierCOLA = 0;
    // Whole dollars, truncated.
    int AGI = 100000;
    void SetAGI(double aDollars) { AGI = static_cast<int>(std::trunc(aDollars)); }
    double AGICOLA = 0;
    int StateTaxBracket = 0;
    int ConversionBracket = 25;
    int PayoutTaxRate = 25;

    // Missing keys take aDefaults' values.
    void LoadValues(const TMemIniFile& aIF, const TRothConversionInputs& aDefaults);
    void SaveValues(TMemIniFile& aIF) const;
    // A new client's inputs: the first offered tax table and the default raise rate.
    static TRothConversionInputs Defaults(int aFedTaxTableID);
};

class TRothConversionData
{
public:
    explicit TRothConversionData(TDBAccess& aDB);
    // Empty when the client has no row.
    QString LoadData(int aClientID);
    // Replaces the client's row by one holding aText; refused (ERecordChanged)
    // when another session saved the client's inputs since they were read.
    void SaveData(int aClientID, const QString& aText);

private:
    TCalcBlobRow FRow;
};
