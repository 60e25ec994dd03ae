#pragma once

// The Contribution Analysis layout: the paycheck columns, the accumulation
// and payout projections and the retirement-age rule of a run. A new layout
// holds the engine's "Default" settings.

#include "batch/engine/BatchTypes.h"
#include "batch/engine/ContribColumns.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <vector>

class TMemIniFile;
class TLayoutIni;

enum TBPReportDefaultType : int { rdtNormal, rdtSimple, rdtNoGraphics, rdtGraphical, rdtShort };
enum TBPReportDisplayMethod : int { bprdmBoth, bprdmTable, bprdmChart };
enum TBPAccumReportType : int { artExpanded, artNone, artAbridged };
// The abridged table: every rate at retirement, or one rate over the years.
enum TBPAbridgeAccumType : int { aatManyRORRetireYear, aatOneRORDiffYears };
// With a Roth account: one value of both, or a Roth row below each pre-tax row.
enum TBPRothAccumBalance : int { bprabWithPreTax, bprabShowBelowPreTax };
enum TBPCostToWaitDisplay : int { ctwdmDollars, ctwdmPercent };

// One accumulation rate and the sections it takes part in.
struct TBPAccumRate
{
    double Rate = 0;
    bool IncludeInPayout = true;
    bool IncludeInCTW = true;
    bool operator==(const TBPAccumRate&) const = default;
};
std::vector<TBPAccumRate> AccumRates(std::initializer_list<double> aRates);

struct TBPProjectionOptions
{
    bool UseEmployerRaises1 = true;
    double AnnualRaise = 3;
    int RemoveYearsCloseToRetire = 2;
    std::vector<TBPAccumRate> Rates = AccumRates({4, 6, 8, 10, 12});
    std::vector<double> Years{20, 25};
    bool ShowNonRetireYears = true;
    bool ShowRetireYear = true;
    bool ShowRetireYearDetails = true;
    TBPReportDisplayMethod DisplayMethod = bprdmBoth;
    TBPAccumReportType AccumType = artExpanded;
    TBPAbridgeAccumType AbridgeAccumType = aatManyRORRetireYear;
    TBPRothAccumBalance RothAccumValueOption = bprabWithPreTax;

    // The abridged table over one rate lists years down its left column.
    bool GetAccumLeftColumnIsYears() const
    {
        return AccumType == artAbridged && AbridgeAccumType == aatOneRORDiffYears;
    }
    std::vector<double> RateValues() const;
};

struct TBPCostToWaitOptions
{
    bool ShowCostToWait = true;
    // Years to wait before the change; fractions allowed.
    std::vector<double> Years{1, 3, 5};
    TBPCostToWaitDisplay DisplayMethod = ctwdmDollars;
};

struct TBPPayoutOptions
{
    TBPLifeExpectMethod LifeExpectMethod = bplemIRSTables;
    double LifeExpectYears = 25;
    double LifeExpectAge = 90;
    TBPReportDisplayMethod DisplayMethod = bprdmBoth;
    double InflationRate = 3;
    std::vector<double> Rates{1.5, 2.5, 3.5, 5.5};
    // One flag per payout method, in the order of TBPPayoutMethod.
    std::array<bool, 4> Visible{true, true, true, true};

    bool GetPayoutVisible(int aMethod) const { return aMethod >= 0 && aMethod < 4 && Visible[static_cast<size_t>(aMethod)]; }
    // The payout section is printed: the expanded tables with the retirement
    // details and at least one method shown.
    bool GetIncludePayout(const TBPProjectionOptions& aProjections) const;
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
