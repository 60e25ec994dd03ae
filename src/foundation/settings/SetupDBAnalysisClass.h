#pragma once

// The adviser's settings of the cash-balance analysis ("DBAnalysisConfig"):
// how its cash-flow rows are condensed, which balance columns show, the
// years analysed and the rates of return the cash is projected at.

#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <vector>

// What a row of the cash-flow grid holds; stored as its number.
enum TDBPlanAnalysisRowData { pagdAvgMonthly, pagdAnnual, pagdMonthly };
// Which balance columns show; stored as its number.
enum TDBPlanAnalysisColumnVisible { pacvAll, pacvNoDist, pacvWithDist };

class TDBAnalysisSetup : public TBaseConfig
{
public:
    // A cash-flow row holds balances for this many rates.
    static constexpr int MaxRates = 3;
    static constexpr double MaxCustomROR = 12;
    static constexpr int MinYears = 10;
    static constexpr int MaxYears = 50;

    explicit TDBAnalysisSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TDBAnalysisSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // The rates of the analysis in percent: the custom ones up to 12 %, else 4, 6 and 8;
    // never more than a row has slots for.
    void GetRORs(std::vector<double>& aList) const;
    // The rates for a sentence: "4%, 6%, or 8%".
    QString RORText() const;

    TDBPlanAnalysisRowData RowData = pagdAvgMonthly;
    TDBPlanAnalysisColumnVisible ColumnsVisible = pacvAll;
    int NumYears = 20;
    bool UseCustomRORs = false;
    int RORCount = 3;
    double InitROR = 4;
    double RORInc = 2;
    bool IncludeSurvivorBenefitGrid = true;
};
