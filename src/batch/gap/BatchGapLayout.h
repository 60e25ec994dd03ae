#pragma once

// The Participant Gap layout: the options the gap calculation, its paychecks
// and its report texts read, with the funding changes and the automatic
// increase steps. The named store and the editors come with the batch window.

#include "batch/engine/BatchTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ColorValues.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum TBGFundingSolution : int { bgfsUnassigned, bgfsOverfunded, bgfsUnderFunded };
enum TBGOutputChangeType : int { bgoctOverFunded, bgoctUnderFunded };
enum TBGFundingFieldChange : int { bgffcSocialSecurity, bgffcRetireAge, bgffcPercentOfIncome };
enum TBPWordChoiceRaises : int { bpwcrRaises, bpwcrIncreases };

// One funding change a layout allows: which field moves, by how much, and how far.
struct TBGFundingChange
{
    TBGFundingFieldChange ChangeField = bgffcSocialSecurity;
    double ChangeLimit = 0;
    double ChangeValue = 0;
};

class TBGFundingChangeOptions
{
public:
    bool AllowAdjScenario = false;
    bool NotateChanges = true;
    bool AdjLifeExpectancyOnRetireAgeChange = false;
    double MinRelativeValue = 0;
    double MaxRelativeValue = 0;
    double MinAbsoluteValue = 0;
    double MaxAbsoluteValue = 0;
    std::vector<TBGFundingChange> OverFundedChanges;
    std::vector<TBGFundingChange> UnderFundedChanges;

    // Each "Has" test: the value is above 0.
    bool HasMinRelativeValue() const { return MinRelativeValue > 0; }
    bool HasMaxRelativeValue() const { return MaxRelativeValue > 0; }
    bool HasMinAbsoluteValue() const { return MinAbsoluteValue > 0; }
    bool HasMaxAbsoluteValue() const { return MaxAbsoluteValue > 0; }
    bool HasThresholds() const
    {
        return HasMinRelativeValue() || HasMaxRelativeValue() || HasMinAbsoluteValue() || HasMaxAbsoluteValue();
    }
};

enum TBPAutoIncStepType : int { bpstInitalContrib, bpstAnnualContrib, bpstNumYears };

// One kind of step value: starts at Initial and grows by Increment a step up to Max.
struct TBPAutoIncStepRange
{
    double Initial = 0;
    double Increment = 0;
    double Max = 0;
};

// The automatic increase steps the gap tries in turn, from the smallest.
class TBPAutoIncSteps
{
public:
    TBPAutoIncStepRange InitialContrib{0, 0, 0};
    TBPAutoIncStepRange AnnualContrib{1, 0, 1};
    TBPAutoIncStepRange NumYears{1, 1, 10};
    int Count = 10;

    // The initial value plus the increment for each step up to aStepIdx, capped at the maximum.
    double GetStepValue(TBPAutoIncStepType aStepType, int aStepIdx) const;
    // A step's years × annual increase + initial increase.
    double StepTotal(int aStepIdx) const;
};

struct TBGPaycheckAutoInc
{
    bool HasMaxContrib = false;
    double MaxContrib = 0;
    TBPAutoIncAct AutoIncAct = bpaiaPreTax;
    TBPAutoIncSteps Steps;
};

// How Roth increases are chosen: one option for all, or by income or age tier.
enum TBPContribChangeBasis : int { bpccbNone, bpccbIncome, bpccbAge };

struct TBGRothContribTier
{
    // Income in dollars, or age in years.
    double Limit = 0;
    TBGShortfallIncFundingOption IncFundOption = rsifoBothProportionally;
    TBPProportionalIncOption ProportionalIncOption = bppioPreTax;
};

class TBGRothContribTiers
{
public:
    std::vector<TBGRothContribTier> Items;
    // The first tier whose limit is at or above aValue; null when none.
    const TBGRothContribTier* FindTier(double aValue) const;
};

struct TBatchGapRothAct
{
    TBGShortfallIncFundingOption IncFundOption = rsifoBothProportionally;
    TBPProportionalIncOption ProportionalIncOption = bppioPreTax;
    TBPContribChangeBasis ContribChangeBasis = bpccbNone;
    TBGRothContribTiers Tiers;
};

enum TBGSSStartMethod : int { bgsssmRetireAge, bgsssmNoPenalty };

struct TBatchGapSocialSecurity
{
    bool Include = true;
    double CalcPercent = 100;
    double MaxInflation = 2.5;
    TBGSSStartMethod StartMethod = bgsssmRetireAge;
    double PreRetirePercentCOLA = 2.5;
    bool UseMinimumRaise = false;
    double MinimumAnnualRaise = 0;
};

struct TBatchGapDBAct
{
    bool Include = false;
    QString Name = QStringLiteral("Pension");
    double PreRetireCOLA = 0;
    double RetireCOLA = 0;
    bool CompoundCOLA = true;
    bool HasCOLA = false;
    QString COLADescrip = QStringLiteral("None");
};

struct TBGESOPOptions
{
    bool Active = false;
    double AccumROR = 6;
    double RetireROR = 5;
    TESOPDistOption RetireDistOption = edo5Years;
    // The share of the balance moved out at the first transfer, and of each
    // later contribution (also the fifty-percent option's share).
    double TxInitialPercent = 0;
    double TxContribPercent = 0;
};

enum TBGRetireIncomeMethod : int { bgpimFlat, bgpimIncomeBased };

// Up to HighIncome a year, PercentOfIncome of pay is needed in retirement.
struct TBGRetireIncomeTier
{
    double HighIncome = 0;
    double PercentOfIncome = 80;
};

// One band of a summary range: participants whose value lies from Min to Max.
struct TBGSummaryRangeItem
{
    int ID = 0;
    double Min = 0;
    double Max = 0;
    QString Text;
};

// A summary range by name ("Age", "Income", "Yos", "Contrib", "Replace").
// EqualMin: a value equal to an item's Min belongs to it (Min <= v < Max);
// otherwise to the item it is the Max of (Min < v <= Max).
struct TBGSummaryRange
{
    QString Name;
    bool EqualMin = true;
    std::vector<TBGSummaryRangeItem> Items;
    // The index of the item aValue falls in, or -1.
    int IndexOf(double aValue) const;
};

// The charts the Participant Gap Summary report can show, by id: one per
// summary range, and the sources of the income replaced.
enum TBGSummaryChartID : int {
    bgscAgeRange = 1,
    bgscIncomeRange = 2,
    bgscYosRange = 3,
    bgscContribRange = 4,
    bgscReplaceRange = 5,
    bgscIncomeSources = 6
};

// One chart of the summary and whether it is printed; the list's order is the report's.
struct TBGSummaryChart
{
    int ID = 0;
    bool Visible = true;
    bool operator==(const TBGSummaryChart&) const = default;
};

// How the Participant Gap Summary report shows the run.
struct TBGSummaryOptions
{
    bool Charts3D = false;
    bool VisibleGrids = true;
    QString AnnualDateFormat = QStringLiteral("yyyy");
    QString MonthlyDateFormat = QStringLiteral("MMM yyyy");
    double ActiveHCE = 0;
    std::vector<TBGSummaryRange> Ranges = DefaultRanges();
    // The colours of the range charts' bars, in turn; empty: the report's own.
    std::vector<TColor> Colors;
    std::vector<TBGSummaryChart> Charts = DefaultCharts();

    const TBGSummaryRange* GetRangeByName(const QString& aName) const;
    int ChartCount() const { return static_cast<int>(Charts.size()); }
    const TBGSummaryChart& GetChart(int aIdx) const { return Charts.at(static_cast<size_t>(aIdx)); }
    static std::vector<TBGSummaryRange> DefaultRanges();
    static std::vector<TBGSummaryChart> DefaultCharts();
};

// The colours of the income sources wherever the gap reports chart them.
struct TBGChartOptions
{
    TColor SSActColor = MakeColor(0x2E, 0x75, 0xB6);
    TColor PreTaxActColor = MakeColor(0x70, 0xAD, 0x47);
    TColor ShortfallColor = MakeColor(0xC0, 0x00, 0x00);
};

class TMemIniFile;
class TLayoutIni;

class TBatchGapReportLayout
{
public:
    TBatchGapReportLayout(int aID = -1, const QString& aName = QStringLiteral("Default"));

    // Reads the keys of aSection over the current values (missing keys keep them).
    void LoadSettings(TMemIniFile& aIni, const QString& aSection);
    void SaveSettings(TMemIniFile& aIni, const QString& aSection) const;
    void Assign(const TBatchGapReportLayout& aSource) { *this = aSource; }
    // The flat percent, or the percent of the first tier that covers aIncome;
    // the tiers' incomes grow by TierCOLA a year from RetireIncomeTierYear to aYear.
    double ActiveRetireIncomePercent(int aYear, double aIncome) const;

    double LifeExpectAge = 90;
    double LifeExpectYears = 25;
    TBPLifeExpectMethod LifeExpectMethod = bplemIRSTables;
    TBPRetireAgeConfig RetireAge;
    TBGRetireIncomeMethod RetireIncomeMethod = bgpimFlat;
    double RetireIncomePercent = 80;
    std::vector<TBGRetireIncomeTier> RetireIncomeTiers;
    double TierCOLA = 0;
    int RetireIncomeTierYear = 0;
    bool ShowIncomeAboveNeed = false;

    int ID = -1;
    QString Name;
    double RetireInflation = 3;
    double PreRetireReturn = 6;
    double RetireROR = 5;
    int ContribPercentDecimalCount = 1;
    bool RoundContribUp = true;
    bool CurrPayAllowAutoInc = true;
    bool IncludeAutoIncSolutions = true;
    bool AutoIncOnlyPreTaxIfNoRothContrib = true;
    bool PaycheckShowERContrib = true;
    bool PaycheckShowTotalContrib = false;
    bool PaycheckShowIncreasedERContrib = true;
    bool PaycheckShowTaxSavings = true;
    bool PaycheckShowChangeInTHP = true;
    TBPWordChoiceRaises WordChoiceRaises = bpwcrRaises;
    bool ShowERContribSeparatePage = false;
    bool UseGlidePath = false;
    int GlidePathID = 0;
    TBatchGapSocialSecurity SocialSecurity;
    TBatchGapDBAct DBAct;
    TBGESOPOptions ESOP;
    TBatchGapRothAct RothAct;
    TBGFundingChangeOptions FundingChangeOptions;
    TBGPaycheckAutoInc PropAutoInc;
    TBGSummaryOptions SummaryOptions;
    TBGChartOptions ChartOptions;

private:
    void Exchange(TLayoutIni& aIni);
};

// One change the gap calculation made to a participant's data.
class TBatchGapClientDataChange
{
public:
    TBGOutputChangeType ChangeType = bgoctOverFunded;
    TBGFundingFieldChange ChangeField = bgffcSocialSecurity;
    double NewValue = 0;
    double OriginalValue = 0;
    double PrevValue = 0;

    void RestorePrevValue() { NewValue = PrevValue; }
};

using TBookTextSource = std::function<QString(const QString& aBook, const QString& aKey)>;

class TBatchGapClientDataChanges
{
public:
    TBGFundingSolution SolveFor = bgfsUnassigned;

    // A change of a type and field already listed takes the new and previous
    // values and keeps the value it started from, so the report shows the
    // whole move; else a new change that starts from the previous value.
    TBatchGapClientDataChange& Add(TBGOutputChangeType aChangeType, TBGFundingFieldChange aChangeField,
                                   double aNewValue, double aPreviousValue);
    TBatchGapClientDataChange* GetLastChangeType(TBGOutputChangeType aChangeType);
    // Removes the changes that end where they started.
    void CleanList();
    bool ChangeInList(TBGFundingFieldChange aChangeField) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBatchGapClientDataChange& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }
    // The changes as the report's note, from the book "BatchGapReport".
    QString Notation(const TBookTextSource& aTexts, QStringList* aLog = nullptr) const;

private:
    std::vector<TBatchGapClientDataChange> FItems;
};
