#pragma once

// The Contribution Analysis layout: the paycheck columns, the accumulation
// and payout projections and the retirement-age rule of a run. A new layout
// holds the engine's "Default" settings.

#include "batch/engine/BatchTypes.h"
#include "batch/engine/ContribColumns.h"

#include <QString>
#include <vector>

class TMemIniFile;
class TLayoutIni;

enum TBPReportDefaultType : int { rdtNormal, rdtSimple, rdtNoGraphics, rdtGraphical, rdtShort };
enum TBPReportDisplayMethod : int { bprdmBoth, bprdmTable, bprdmChart };
enum TBPAccumReportType : int { artExpanded, artNone, artAbridged };

struct TBPProjectionOptions
{
    bool UseEmployerRaises1 = true;
    double AnnualRaise = 3;
    int RemoveYearsCloseToRetire = 2;
    std::vector<double> Rates{4, 6, 8, 10, 12};
    std::vector<double> Years{20, 25};
    bool ShowRetireYear = true;
    bool ShowRetireYearDetails = true;
    TBPReportDisplayMethod DisplayMethod = bprdmBoth;
    TBPAccumReportType AccumType = artExpanded;
};

struct TBPCostToWaitOptions
{
    bool Include = true;
};

struct TBPPayoutOptions
{
    TBPLifeExpectMethod LifeExpectMethod = bplemIRSTables;
    double LifeExpectYears = 25;
    double LifeExpectAge = 90;
    TBPReportDisplayMethod DisplayMethod = bprdmBoth;
    double InflationRate = 3;
    std::vector<double> Rates{1.5, 2.5, 3.5, 5.5};
};

class TBPReportLayout
{
public:
    explicit TBPReportLayout(int aID = -1, const QString& aName = QStringLiteral("Default"));

    void Assign(const TBPReportLayout& aSource) { *this = aSource; }
    // Reads the keys of aSection over the current values; missing keys keep them.
    void LoadSettings(TMemIniFile& aIni, const QString& aSection, TBPReportDefaultType aDefaultType = rdtNormal);
    void SaveSettings(TMemIniFile& aIni, const QString& aSection) const;

    int ID = -1;
    QString Name;
    TBPReportDefaultType DefaultType = rdtNormal;
    TBPPaycheckOptions Paycheck;
    TBPProjectionOptions Projections;
    TBPCostToWaitOptions CostToWait;
    TBPPayoutOptions Payout;
    TBPRetireAgeConfig RetireAge;

private:
    void Exchange(TLayoutIni& aIni);
};
