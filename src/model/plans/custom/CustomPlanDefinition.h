#pragma once

// The definition of one custom defined-contribution plan as the custom plan
// editor edits it: the INI text stored in CustomPlanInfo.Data (read back by
// TdmCustomPensionPlans::LoadPlanFromINI), the rules that say which editors
// apply to a plan, the tier table set-up and the safe-harbor presets. No
// windows here: the editor fills its controls from this object.

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/Currency.h"

#include <QList>
#include <QString>

#include <vector>

class TMemIniFile;

// One row of the tier table. Ending is the tier's upper bound (dollars for
// salary tiers); Value the percent of income or of matching; MaxPercent the
// maximum percent of salary of years-of-service matching tiers.
struct TCustomPlanTier
{
    double Ending = 0;
    double Value = 0;
    double MaxPercent = 0;
    bool operator==(const TCustomPlanTier&) const = default;
};

// One profit-sharing employee class.
struct TCustomPlanClass
{
    QString Name;
    double Percent = 0;
    bool operator==(const TCustomPlanClass&) const = default;
};

// The values a definition falls back on, taken from the settings and the
// shipped limit tables (FromSettings), or set by a test.
struct TCustomPlanDefaults
{
    // The offered plan types, in list order.
    QList<int> PlanTypeIDs;
    int DefaultPlanTypeID = 1;
    bool IndexAnnualLimits = true;
    int CurrentYear = 2026;
    // The years the program has published limits for.
    int FirstLimitYear = 2008;
    int LastLimitYear = 2026;

    static TCustomPlanDefaults FromSettings();
    int ClampLimitYear(int aYear) const;
};

// The "DC Plan Type" choices: every fund type but custom and cash-balance
// types, less those the adviser hid ("QualifedPlans").
QList<TFundTypeListItem> CustomPlanTypeItems(const QList<int>& aHiddenIDs);
// One row of a grid section: items separated by commas, an item holding a
// comma or a blank in double quotes (inner quotes doubled), as the rows are written.
QStringList SplitCustomPlanRow(const QString& aRow);
// The years of the shipped contribution-limit tables.
void CustomPlanLimitYears(int& aFirstYear, int& aLastYear);

enum TSafeHarborPreset {
    shpNonElective3,     // without automatic enrolment: 3% of salary
    shpBasicMatch,       // 100% of the first 3% plus 50% between 3% and 5%
    shpAutoNonElective3, // with automatic enrolment: 3% of salary
    shpQACAMatch,        // 100% of the first 1% plus 50% between 1% and 6%
};

struct TSafeHarborPresetItem
{
    TSafeHarborPreset Preset;
    const char* Group;
    const char* Caption;
};
const std::vector<TSafeHarborPresetItem>& SafeHarborPresetItems();

// How the tier table shows for a tier method.
struct TCustomPlanTierGridSetup
{
    QString BandCaption;
    QString ValueCaption;
    QString MaxCaption; // empty: the fourth column is hidden
    // The Ending editor.
    bool EndingInDollars = false;
    double EndingMax = 0;
    int EndingDecimals = 2;
    double ValueMax = 0;
    int Columns = 2; // the focusable columns stored per row
    bool FinalTierNote = false;
};
TCustomPlanTierGridSetup CustomPlanTierGridSetup(TEmployerTierMethod aMethod);

// Which editors apply, after the control rules.
struct TCustomPlanControlState
{
    // Contribution Limits tab.
    bool IndexEnabled = false;
    bool BaseYearEnabled = false;
    bool EEAllowedEnabled = false;
    bool ERAllowedEnabled = false;
    bool EELimitsEnabled = false;
    bool ERLimitsEnabled = false;
    bool ERHasLimitEnabled = false;
    bool TotalLimitEnabled = false;
    bool IndexEREnabled = false;
    bool ERLimitAmountEnabled = false;
    // Tabs.
    bool AccountConfigTab = false;
    bool EmployerTab = false;
    bool RothTab = false;
    // Roth and account configuration.
    bool RothIntegratedEnabled = false; // the Roth note and the integrated matching box
    bool RothPercentMatchingVisible = false;
    bool RothLoansEnabled = false;
    bool ESOPSettingsEnabled = false;
    bool ESOPLoanEnabled = false;
    bool MandatoryPercentEnabled = false;
    // Employer Contributions tab.
    bool SimpleElectionOnly = false;
    bool AggregateLimitVisible = false;
    bool EditableMethodsEnabled = false;
    bool ContribGroupsEnabled = false;
    bool DollarAmountEnabled = false;
    bool PSClassGridVisible = false;
    bool PSFlatRateVisible = false;
    bool PSMaxVisible = false; // the maximum and the integration option
    bool PSCustomSSIVisible = false;
    bool PSClassNoteVisible = false;
    bool TierGridVisible = false;
    bool FinalTierNoteVisible = false;
    bool TrueUpEnabled = false;
    bool TrueUpNoteVisible = false;
    bool TrueUpYOSLineVisible = false;
};

class TCustomPlanDefinition
{
public:
    TCustomPlanDefinition() = default;
    // A new plan: every key at its read default.
    explicit TCustomPlanDefinition(const TCustomPlanDefaults& aDefaults);

    // Section "Main".
    int DCPlanType = -1;

    // Section "DC": limits.
    bool UseStandardLimits = true;
    bool IndexContribLimits = true;
    bool IndexERContribLimits = true;
    int ContribLimitBaseYear = 2026;
    bool EEContribAllowed = true;
    Currency EEAnnualLimit;
    Currency EECatchup;
    Currency EEHigherCatchUpMinDollar{10000};
    double EEHigherCatchUpMinPercentOfBase = 150;
    bool EEContribsStopAtRMDAge = false;
    bool ERContribAllowed = true;
    bool ERHasDollarLimit = true;
    Currency ERDollarLimit;
    Currency TotalContribLimit;

    // Employer contributions.
    TDCERDepositTiming ERDepositTiming = dedtWithDeposit;
    bool ERContribEditable = false;
    int EREditableMethods = 0;
    double ERMatchPercent = 0;
    double ERMaxPercent = 0;
    Currency ERMaxDollar;
    double ERPercent = 0;
    TEmployerProfitSharingMethod ProfitSharingMethod = epsmNone;
    double ProfitSharingPercent = 0;
    Currency ProfitSharingMaxDollar;
    TDCERProfitSharingSSIMethod ProfitSharingSSIMethod = depsssimNone;
    double ProfitSharingSSICustomPercent = 0;
    TEmployerDollarContribFreq DollarContribFreq = edcfNone;
    Currency DollarContribValue;
    double CondEEMin = 0;
    double CondERContrib = 0;
    int SimpleContributionMethod = 0; // 1: "2% of Salary"
    TEmployerTierMethod TierMethod = etmNone;
    std::vector<TCustomPlanTier> Tiers;
    double ERAggregatedLimit = 0;
    bool ERMatchHasTrueUp = false;
    std::vector<TCustomPlanClass> ProfitSharingClasses;

    // Employee side.
    bool HasRothAccount = false;
    double EEQualifyingYears = 0;
    bool EEMandatoryContribs = false;
    bool EEContribPreTax = true;
    double EEContribPercent = 0;
    bool AllowsPreTaxLoans = true;
    bool AllowsRothLoans = true;

    // Section "ERRothContrib".
    bool RothUseERMatchingContrib = false;
    double RothMatchPercent = 0;
    double RothMaxPercent = 0;
    Currency RothMaxDollar;

    // Section "ESOP".
    bool AllowESOPs = false;
    double ESOPContribValue = 0;
    bool ESOPHasLoan = false;
    int ESOPContribChangeYear = 2027;
    double ESOPNewContribValue = 0;

    bool operator==(const TCustomPlanDefinition&) const = default;

    void LoadFromINI(const TMemIniFile& aIF, const TCustomPlanDefaults& aDefaults);
    void SaveToINI(TMemIniFile& aIF) const;
    void LoadFromData(const QByteArray& aData, const TCustomPlanDefaults& aDefaults);
    QByteArray SaveToData() const;

    // The fund type counted for the rules; the registry's default while no type is chosen.
    TBaseRetireFundTypeClass PlanTypeClass() const;
    bool IsSimpleIRA() const;
    TERContribTypeSet ContribTypes() const;

    // Empty or repeated classes (a class compares trimmed, without regard to case).
    bool HasBadProfitSharingClasses() const;
    // Deletes them, scanning from the last row, so the last of repeated classes stays.
    void RemoveBadProfitSharingClasses();
    // The grid always has a row.
    void EnsureProfitSharingRow();
    static TCustomPlanClass NewProfitSharingClass() { return {QStringLiteral("Unassigned"), 0}; }

    void ApplySafeHarborPreset(TSafeHarborPreset aPreset);
    // The limits of the type (or, without one, of no type) while standard limits are used.
    void ApplyStandardLimits(TBaseRetireFundTypeClass aType, const TCustomPlanDefaults& aDefaults);
    // Applies the rules that change values and answers which editors apply.
    TCustomPlanControlState ApplyControlRules(const TCustomPlanDefaults& aDefaults);
    TCustomPlanControlState ControlState() const;
};
