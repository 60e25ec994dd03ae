// The custom plan definition the editor writes: its text, its read rules,
// the limits of the plan types, the control rules, the presets and the
// profit-sharing classes; and that the plan store reads what is written.

#include "foundation/model/AnnualContribInfo.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/custom/CustomPlanDefinition.h"
#include "model/plans/definitions/DCPlan.h"

#include <gtest/gtest.h>

namespace {

TCustomPlanDefaults PlanDefTestDefaults()
{
    TCustomPlanDefaults d;
    d.PlanTypeIDs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    d.DefaultPlanTypeID = 1;
    d.IndexAnnualLimits = false;
    d.CurrentYear = 2026;
    d.FirstLimitYear = 2008;
    d.LastLimitYear = 2026;
    return d;
}

TCustomPlanDefinition PlanDefFromText(const QString& aText, const TCustomPlanDefaults& aDefaults = PlanDefTestDefaults())
{
    TCustomPlanDefinition def;
    def.LoadFromData(aText.toUtf8(), aDefaults);
    return def;
}

// A plan with a value in every key, custom limits and each grid filled.
TCustomPlanDefinition PlanDefFull()
{
    TCustomPlanDefinition d(PlanDefTestDefaults());
    d.DCPlanType = 4;
    d.UseStandardLimits = false;
    d.IndexContribLimits = true;
    d.IndexERContribLimits = true;
    d.ContribLimitBaseYear = 2025;
    d.EEAnnualLimit = Currency(23500);
    d.EECatchup = Currency(7500);
    d.EEHigherCatchUpMinDollar = Currency(11250);
    d.EEHigherCatchUpMinPercentOfBase = 125.5;
    d.EEContribsStopAtRMDAge = true;
    d.ERDollarLimit = Currency(12000.5);
    d.TotalContribLimit = Currency(70000);
    d.ERDepositTiming = dedtLastContribOfQuarter;
    d.EREditableMethods = 2;
    d.ERMatchPercent = 50;
    d.ERMaxPercent = 6;
    d.ERMaxDollar = Currency(125.25);
    d.ERPercent = 2.5;
    d.ProfitSharingMethod = epsmEmployeeClass;
    d.ProfitSharingPercent = 0;
    d.ProfitSharingMaxDollar = Currency(5000);
    d.ProfitSharingSSIMethod = depsssimCustom;
    d.ProfitSharingSSICustomPercent = 4.3;
    d.ProfitSharingClasses = {{QStringLiteral("Sales Staff"), 5}, {QStringLiteral("Plant, Night"), 2.75}};
    d.DollarContribFreq = edcfLastOfQuarter;
    d.DollarContribValue = Currency(250);
    d.CondEEMin = 2;
    d.CondERContrib = 1.5;
    d.TierMethod = etmYOSPercentMatching;
    d.Tiers = {{5, 50, 4}, {10, 75, 6}, {99, 100, 8}};
    d.ERAggregatedLimit = 7;
    d.ERMatchHasTrueUp = true;
    d.HasRothAccount = true;
    d.EEQualifyingYears = 1.5;
    d.EEMandatoryContribs = true;
    d.EEContribPreTax = false;
    d.EEContribPercent = 6.2;
    d.AllowsPreTaxLoans = false;
    d.AllowsRothLoans = false;
    d.RothMatchPercent = 25;
    d.RothMaxPercent = 3;
    d.RothMaxDollar = Currency(40);
    d.AllowESOPs = true;
    d.ESOPContribValue = 4;
    d.ESOPHasLoan = true;
    d.ESOPContribChangeYear = 2031;
    d.ESOPNewContribValue = 2;
    return d;
}

} // namespace

TEST(CustomPlanDefinition, TextRoundTripsExactly)
{
    const TCustomPlanDefinition full = PlanDefFull();
    const QByteArray text = full.SaveToData();
    TCustomPlanDefinition back;
    back.LoadFromData(text, PlanDefTestDefaults());
    EXPECT_EQ(back, full);
    EXPECT_EQ(back.SaveToData(), text);

    // The class with blanks and the one with a comma come back whole.
    TMemIniFile ini;
    ini.LoadFromBytes(text);
    EXPECT_EQ(ini.ReadString("DC_ProfitSharing", "Item0", ""), QStringLiteral("\"Sales Staff\",5"));
    EXPECT_EQ(ini.ReadString("DCERTiers", "Item1", ""), QStringLiteral("10,75,6"));
    EXPECT_EQ(ini.ReadInteger("Main", "PlanType", 0), 2);
    EXPECT_EQ(ini.ReadInteger("Main", "DCPlanType", 0), 4);
    EXPECT_EQ(ini.ReadString("DC", "ERPRofitSharingSSICustomValue", ""), QStringLiteral("4.3"));

    // Standard limits: the eleven limit keys and the two index keys are not written.
    TCustomPlanDefinition standard(PlanDefTestDefaults());
    TMemIniFile s;
    standard.SaveToINI(s);
    for (const char* key : {"IndexContribLimits", "IndexERContribLimits", "ContribLimitBaseYear", "EEAnnualLimit",
                            "TotalContribAllowed", "EEContribsStop70Half", "ERHasDollarLimit"})
        EXPECT_FALSE(s.ValueExists("DC", key)) << key;
    EXPECT_EQ(standard.SaveToData(), PlanDefFromText(QString::fromUtf8(standard.SaveToData())).SaveToData());
}

TEST(CustomPlanDefinition, ReadRulesAndDefaults)
{
    // Missing method with a flat rate reads as "Flat Rate"; without one as "None".
    EXPECT_EQ(PlanDefFromText("[DC]\nERProfitSharing=4\n").ProfitSharingMethod, epsmFlatRate);
    EXPECT_EQ(PlanDefFromText("[DC]\nERProfitSharing=0\n").ProfitSharingMethod, epsmNone);
    EXPECT_EQ(PlanDefFromText("[DC]\nERProfitSharing=4\nERProfitSharingMethod=0\n").ProfitSharingMethod, epsmNone);

    // Choices outside their lists read as the first item.
    const TCustomPlanDefinition bad = PlanDefFromText(
        "[DC]\nERDepositTiming=3\nEREditableMethods=-1\nERProfitSharingMethod=7\nERProfitSharingSSIMethod=3\n"
        "ERDollarContribFreq=5\nDCTierMethod=6\nERSimpleContributionMethod=2\n");
    EXPECT_EQ(bad.ERDepositTiming, dedtWithDeposit);
    EXPECT_EQ(bad.EREditableMethods, 0);
    EXPECT_EQ(bad.ProfitSharingMethod, epsmNone);
    EXPECT_EQ(bad.ProfitSharingSSIMethod, depsssimNone);
    EXPECT_EQ(bad.DollarContribFreq, edcfNone);
    EXPECT_EQ(bad.TierMethod, etmNone);
    EXPECT_EQ(bad.SimpleContributionMethod, 0);
    EXPECT_EQ(PlanDefFromText("[DC]\nDCTierMethod=5\n").TierMethod, etmYOSPercentMatching);

    // The base year stays inside the years the limit tables have.
    struct { const char* Stored; int Loaded; } years[] = {{"2030", 2026}, {"2026", 2026}, {"2001", 2008}, {"2015", 2015}};
    for (const auto& y : years)
        EXPECT_EQ(PlanDefFromText(QStringLiteral("[DC]\nUseStandardLimits=0\nContribLimitBaseYear=%1\n").arg(y.Stored))
                      .ContribLimitBaseYear, y.Loaded) << y.Stored;
    EXPECT_EQ(PlanDefFromText("[DC]\nUseStandardLimits=0\n").ContribLimitBaseYear, 2026);

    // Elective false selects mandatory, as does mandatory true.
    EXPECT_TRUE(PlanDefFromText("[DC]\nEEAllowElective=0\nEEMandatoryContribs=0\n").EEMandatoryContribs);
    EXPECT_TRUE(PlanDefFromText("[DC]\nEEMandatoryContribs=1\n").EEMandatoryContribs);
    EXPECT_FALSE(PlanDefFromText("").EEMandatoryContribs);

    // Unknown or hidden types fall back to the default type, then to the first.
    EXPECT_EQ(PlanDefFromText("[Main]\nDCPlanType=10000\n").DCPlanType, 1);
    TCustomPlanDefaults noDefault = PlanDefTestDefaults();
    noDefault.PlanTypeIDs = {4, 8};
    EXPECT_EQ(PlanDefFromText("[Main]\nDCPlanType=1\n", noDefault).DCPlanType, 4);
    EXPECT_EQ(PlanDefFromText("[Main]\nDCPlanType=8\n", noDefault).DCPlanType, 8);

    // New plan: index keys from the settings, ESOP change year next year, one empty class row.
    const TCustomPlanDefinition fresh(PlanDefTestDefaults());
    EXPECT_EQ(fresh.ESOPContribChangeYear, 2027);
    ASSERT_EQ(fresh.ProfitSharingClasses.size(), 1u);
    EXPECT_TRUE(fresh.ProfitSharingClasses[0].Name.isEmpty());
    EXPECT_TRUE(fresh.AllowsPreTaxLoans);
    EXPECT_FALSE(PlanDefFromText("[DC]\nUseStandardLimits=0\n").IndexContribLimits);
}

TEST(CustomPlanDefinition, StandardLimitsComeFromThePlanType)
{
    // With standard limits the stored limit keys are ignored.
    const TCustomPlanDefinition k = PlanDefFromText(
        "[Main]\nDCPlanType=1\n[DC]\nUseStandardLimits=1\nEEAnnualLimit=1000\nContribLimitBaseYear=2010\n");
    const TBaseRetireFundTypeClass type = T401kFund::Class();
    EXPECT_EQ(k.ContribLimitBaseYear, type->ContribLimitYear());
    EXPECT_EQ(k.EEAnnualLimit, type->AnnualEEContribLimit());
    EXPECT_EQ(k.EECatchup, type->AnnualEECatchup());
    EXPECT_EQ(k.TotalContribLimit, type->AnnualTotalContribLimit(0));
    EXPECT_TRUE(k.IndexContribLimits && k.IndexERContribLimits);
    EXPECT_FALSE(k.ERHasDollarLimit);

    // The figures of the shipped tables for their last year (IRS, 2026).
    struct { int Type; int Year; int EE; int CatchUp; int HigherMin; double HigherPct; int Total; bool ER; } cases[] = {
        {1, 2026, 24500, 8000, 10000, 150, 72000, true},  // 401(k)
        {8, 2026, 17000, 4000, 5000, 150, 0, true},        // SIMPLE IRA
        {9, 2026, 7500, 1100, 0, 0, 0, false},             // IRA
    };
    for (const auto& c : cases) {
        const TCustomPlanDefinition d = PlanDefFromText(QStringLiteral("[Main]\nDCPlanType=%1\n").arg(c.Type));
        EXPECT_EQ(d.ContribLimitBaseYear, c.Year) << c.Type;
        EXPECT_EQ(d.EEAnnualLimit, Currency(c.EE)) << c.Type;
        EXPECT_EQ(d.EECatchup, Currency(c.CatchUp)) << c.Type;
        EXPECT_EQ(d.EEHigherCatchUpMinDollar, Currency(c.HigherMin)) << c.Type;
        EXPECT_EQ(d.EEHigherCatchUpMinPercentOfBase, c.HigherPct) << c.Type;
        EXPECT_EQ(d.TotalContribLimit, Currency(c.Total)) << c.Type;
        EXPECT_EQ(d.ERContribAllowed, c.ER) << c.Type;
    }

    // Without a type: the current year, everything allowed, no limits.
    TCustomPlanDefinition none = PlanDefFull();
    none.ApplyStandardLimits(nullptr, PlanDefTestDefaults());
    EXPECT_EQ(none.ContribLimitBaseYear, 2026);
    EXPECT_TRUE(none.EEContribAllowed && none.ERContribAllowed);
    EXPECT_EQ(none.EEAnnualLimit, Currency());
    EXPECT_EQ(none.TotalContribLimit, Currency());
    EXPECT_FALSE(none.EEContribsStopAtRMDAge);
}

TEST(CustomPlanDefinition, ContribKindsInUse)
{
    struct { const char* Text; TERContribTypeSet Kinds; } cases[] = {
        {"", {}},
        {"[DC]\nERMaxPercent=3\n", {ectERMatching}},
        {"[DC]\nERContribEditable=1\n", {ectPercentOfSalary}},
        {"[DC]\nERProfitSharingMethod=1\nERProfitSharing=0\n", {}},
        {"[DC]\nERProfitSharingMethod=2\n", {ectProfitSharing}},
        {"[DC]\nERDollarContribFreq=1\nERDollarContribValue=0\n", {}},
        {"[DC]\nERDollarContribFreq=1\nERDollarContribValue=10\n", {ectDollar}},
        {"[DC]\nERCondERContrib=1\n", {ectConditionalContrib}},
        {"[DC]\nDCTierMethod=2\n", {ectTieredMatching}},
        {"[DC]\nERAggregatedLimit=4\nERPercent=1\n", {ectAggMatch, ectPercentOfSalary}},
        // A SIMPLE IRA has its election only.
        {"[Main]\nDCPlanType=8\n[DC]\nERPercent=5\nERSimpleContributionMethod=1\n", {ectPercentOfSalary}},
        {"[Main]\nDCPlanType=8\n[DC]\nERPercent=5\n", {ectERMatching}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanDefFromText(c.Text).ContribTypes(), c.Kinds) << c.Text;
}

TEST(CustomPlanDefinition, ControlRules)
{
    using S = TCustomPlanControlState;
    struct TCase
    {
        const char* Text;
        bool S::*Field;
        bool Expected;
    };
    const TCase cases[] = {
        // Standard limits lock the limit editors.
        {"", &S::IndexEnabled, false},
        {"", &S::BaseYearEnabled, false},
        {"", &S::EEAllowedEnabled, false},
        {"", &S::EELimitsEnabled, false},
        {"[DC]\nUseStandardLimits=0\nIndexContribLimits=1\n", &S::BaseYearEnabled, true},
        {"[DC]\nUseStandardLimits=0\nIndexContribLimits=0\n", &S::BaseYearEnabled, false},
        {"[DC]\nUseStandardLimits=0\nEEContribAllowed=0\n", &S::EELimitsEnabled, false},
        {"[DC]\nUseStandardLimits=0\nEEContribAllowed=0\n", &S::TotalLimitEnabled, false},
        {"[DC]\nUseStandardLimits=0\n", &S::TotalLimitEnabled, true},
        {"[Main]\nDCPlanType=9\n[DC]\nUseStandardLimits=0\n", &S::ERAllowedEnabled, false},
        {"[DC]\nUseStandardLimits=0\nERContribAllowed=0\n", &S::ERHasLimitEnabled, false},
        {"[DC]\nUseStandardLimits=0\nERHasDollarLimit=1\nIndexContribLimits=1\n", &S::IndexEREnabled, true},
        {"[DC]\nUseStandardLimits=0\nERHasDollarLimit=1\nIndexContribLimits=0\n", &S::IndexEREnabled, false},
        {"[DC]\nUseStandardLimits=0\nERHasDollarLimit=0\n", &S::ERLimitAmountEnabled, false},
        // Tabs.
        {"[Main]\nDCPlanType=3\n", &S::AccountConfigTab, false}, // SEP IRA: no employee contributions
        {"[Main]\nDCPlanType=9\n", &S::EmployerTab, false},      // IRA: no employer contributions
        {"[Main]\nDCPlanType=10\n", &S::RothTab, false},         // 401(a)
        {"[Main]\nDCPlanType=1\n", &S::RothTab, true},
        {"[Main]\nDCPlanType=1\n", &S::RothIntegratedEnabled, false},
        {"[Main]\nDCPlanType=1\n[DC]\nHasRothAccount=1\n", &S::RothIntegratedEnabled, true},
        {"[Main]\nDCPlanType=1\n[DC]\nHasRothAccount=1\n", &S::RothPercentMatchingVisible, true},
        {"[Main]\nDCPlanType=1\n[DC]\nHasRothAccount=1\n[ERRothContrib]\nUseERMatchingContrib=1\n",
         &S::RothPercentMatchingVisible, false},
        {"[Main]\nDCPlanType=1\n[DC]\nHasRothAccount=1\n", &S::AggregateLimitVisible, true},
        {"[Main]\nDCPlanType=1\n", &S::AggregateLimitVisible, false},
        {"[Main]\nDCPlanType=1\n[DC]\nHasRothAccount=1\n", &S::RothLoansEnabled, true},
        {"[ESOP]\nAllowESOPs=1\n", &S::ESOPLoanEnabled, false},
        {"[ESOP]\nAllowESOPs=1\nHasLoan=1\n", &S::ESOPLoanEnabled, true},
        {"[ESOP]\nAllowESOPs=0\nHasLoan=1\n", &S::ESOPLoanEnabled, false},
        {"[DC]\nEEAllowElective=0\n", &S::MandatoryPercentEnabled, true},
        // Employer contributions.
        {"[Main]\nDCPlanType=8\n", &S::SimpleElectionOnly, true},
        {"[Main]\nDCPlanType=8\n[DC]\nHasRothAccount=1\n", &S::AggregateLimitVisible, false},
        {"[DC]\nERContribEditable=1\n", &S::ContribGroupsEnabled, false},
        {"[DC]\nERContribEditable=1\n", &S::EditableMethodsEnabled, true},
        {"[DC]\nERContribEditable=1\nERDollarContribFreq=2\n", &S::DollarAmountEnabled, false},
        {"[DC]\nERDollarContribFreq=2\n", &S::DollarAmountEnabled, true},
        {"[DC]\nERDollarContribFreq=0\n", &S::DollarAmountEnabled, false},
        {"[DC]\nERProfitSharingMethod=1\n", &S::PSFlatRateVisible, true},
        {"[DC]\nERProfitSharingMethod=1\n", &S::PSClassGridVisible, false},
        {"[DC]\nERProfitSharingMethod=0\n", &S::PSMaxVisible, false},
        {"[DC]\nERProfitSharingMethod=2\nERProfitSharingSSIMethod=2\n", &S::PSCustomSSIVisible, true},
        {"[DC]\nERProfitSharingMethod=0\nERProfitSharingSSIMethod=2\n", &S::PSCustomSSIVisible, false},
        {"[DC]\nERProfitSharingMethod=2\n[DC_ProfitSharing]\nCount=2\nItem0=A,1\nItem1=a,2\n", &S::PSClassNoteVisible, true},
        {"[DC]\nERProfitSharingMethod=2\n[DC_ProfitSharing]\nCount=2\nItem0=A,1\nItem1=B,2\n", &S::PSClassNoteVisible, false},
        {"[DC]\nDCTierMethod=4\n", &S::TierGridVisible, true},
        {"[DC]\nDCTierMethod=4\n", &S::FinalTierNoteVisible, false},
        {"[DC]\nDCTierMethod=5\n", &S::FinalTierNoteVisible, true},
        // True up.
        {"[DC]\nERMatchPercent=50\n", &S::TrueUpEnabled, true},
        {"[DC]\nDCTierMethod=4\n", &S::TrueUpEnabled, true},
        {"[DC]\nDCTierMethod=3\n", &S::TrueUpEnabled, false},
        {"[DC]\nERPercent=3\n", &S::TrueUpEnabled, false},
        {"[Main]\nDCPlanType=8\n", &S::TrueUpEnabled, true},
        {"[Main]\nDCPlanType=8\n[DC]\nERSimpleContributionMethod=1\n", &S::TrueUpEnabled, false},
        {"[DC]\nERMatchPercent=50\nDCTierMethod=5\n", &S::TrueUpNoteVisible, true},
        {"[DC]\nERMatchPercent=50\nDCTierMethod=4\n", &S::TrueUpNoteVisible, false},
        {"[DC]\nERMatchPercent=50\nERMatchHasTrueUpContrib=1\nERPercent=2\n", &S::TrueUpYOSLineVisible, true},
        {"[DC]\nERMatchPercent=50\nERMatchHasTrueUpContrib=1\n", &S::TrueUpYOSLineVisible, false},
        {"[DC]\nERMatchPercent=50\nERMatchHasTrueUpContrib=0\nERPercent=2\n", &S::TrueUpYOSLineVisible, false},
    };
    for (const TCase& c : cases) {
        TCustomPlanDefinition d = PlanDefFromText(c.Text);
        EXPECT_EQ(d.ApplyControlRules(PlanDefTestDefaults()).*(c.Field), c.Expected) << c.Text;
    }

    // Rules that change values: the employer index follows its enabling, a
    // disabled true up is cleared.
    TCustomPlanDefinition d = PlanDefFromText("[DC]\nUseStandardLimits=0\nERHasDollarLimit=0\nIndexERContribLimits=1\n"
                                              "ERMatchHasTrueUpContrib=1\nERPercent=2\n");
    d.ApplyControlRules(PlanDefTestDefaults());
    EXPECT_FALSE(d.IndexERContribLimits);
    EXPECT_FALSE(d.ERMatchHasTrueUp);
}

TEST(CustomPlanDefinition, SafeHarborPresets)
{
    struct { TSafeHarborPreset Preset; double Percent; TEmployerTierMethod Method; std::vector<TCustomPlanTier> Tiers; } cases[] = {
        {shpNonElective3, 3, etmNone, {}},
        {shpBasicMatch, 0, etmPercentMatching, {{3, 100, 0}, {5, 50, 0}}},
        {shpAutoNonElective3, 3, etmNone, {}},
        {shpQACAMatch, 0, etmPercentMatching, {{1, 100, 0}, {6, 50, 0}}},
    };
    for (const auto& c : cases) {
        TCustomPlanDefinition d = PlanDefFull();
        d.ApplySafeHarborPreset(c.Preset);
        EXPECT_EQ(d.ERPercent, c.Percent) << c.Preset;
        EXPECT_EQ(d.TierMethod, c.Method) << c.Preset;
        EXPECT_EQ(d.Tiers, c.Tiers) << c.Preset;
        EXPECT_EQ(d.ERMatchPercent, 0);
        EXPECT_EQ(d.ERMaxPercent, 0);
        EXPECT_EQ(d.ERMaxDollar, Currency());
        EXPECT_EQ(d.ProfitSharingPercent, 0);
        EXPECT_EQ(d.ERAggregatedLimit, 0);
        EXPECT_EQ(d.ProfitSharingMethod, epsmNone);
        EXPECT_EQ(d.ProfitSharingClasses, std::vector<TCustomPlanClass>(1));
        EXPECT_EQ(d.DollarContribFreq, edcfNone);
        EXPECT_EQ(d.DollarContribValue, Currency());
        EXPECT_EQ(d.CondEEMin, 0);
        EXPECT_EQ(d.CondERContrib, 0);
    }
    ASSERT_EQ(SafeHarborPresetItems().size(), 4u);
    EXPECT_STREQ(SafeHarborPresetItems()[3].Group, "Options with Automatic Enrollment");
}

TEST(CustomPlanDefinition, ProfitSharingClassesLoseEmptyAndRepeatedRows)
{
    TCustomPlanDefinition d(PlanDefTestDefaults());
    d.ProfitSharingMethod = epsmEmployeeClass;
    d.ProfitSharingClasses = {{"A", 1}, {" ", 9}, {"B", 2}, {"a ", 3}};
    EXPECT_TRUE(d.HasBadProfitSharingClasses());

    // Written without them, the grid left as it is until the editor cleans it.
    const TCustomPlanDefinition saved = PlanDefFromText(QString::fromUtf8(d.SaveToData()));
    EXPECT_EQ(saved.ProfitSharingClasses, (std::vector<TCustomPlanClass>{{"B", 2}, {"a ", 3}}));
    EXPECT_EQ(d.ProfitSharingClasses.size(), 4u);

    d.RemoveBadProfitSharingClasses();
    EXPECT_EQ(d.ProfitSharingClasses, saved.ProfitSharingClasses);
    EXPECT_FALSE(d.HasBadProfitSharingClasses());

    // Other methods keep the rows as they are.
    d.ProfitSharingMethod = epsmFlatRate;
    d.ProfitSharingClasses = {{"A", 1}, {"A", 2}};
    EXPECT_EQ(PlanDefFromText(QString::fromUtf8(d.SaveToData())).ProfitSharingClasses.size(), 2u);
    EXPECT_EQ(TCustomPlanDefinition::NewProfitSharingClass(), (TCustomPlanClass{"Unassigned", 0}));
}

TEST(CustomPlanDefinition, TierGridSetupFollowsTheMethod)
{
    struct { TEmployerTierMethod Method; const char* Band; const char* Value; const char* Max; int Columns; double EndMax; } cases[] = {
        {etmSalary, "Salary Range", "Percent of Income", "", 2, 99999999},
        {etmAge, "Age", "Percent of Income", "", 2, 99},
        {etmYOS, "Years of Service", "Percent of Income", "", 2, 99},
        {etmPercentMatching, "Employee Contribution", "Percent Matching", "", 2, 100},
        {etmYOSPercentMatching, "Years of Service", "Percent Matching", "Maximum Percent of Salary", 3, 99},
    };
    for (const auto& c : cases) {
        const TCustomPlanTierGridSetup s = CustomPlanTierGridSetup(c.Method);
        EXPECT_EQ(s.BandCaption, QString::fromLatin1(c.Band));
        EXPECT_EQ(s.ValueCaption, QString::fromLatin1(c.Value));
        EXPECT_EQ(s.MaxCaption, QString::fromLatin1(c.Max));
        EXPECT_EQ(s.Columns, c.Columns);
        EXPECT_EQ(s.EndingMax, c.EndMax);
    }
    EXPECT_TRUE(CustomPlanTierGridSetup(etmSalary).EndingInDollars);
    EXPECT_EQ(CustomPlanTierGridSetup(etmPercentMatching).EndingDecimals, 4);
}

TEST(CustomPlanDefinition, PlanStoreReadsWhatTheEditorWrites)
{
    TCustomPlanDefinition d = PlanDefFull();
    d.DCPlanType = 1;
    d.ERContribEditable = false;
    d.ContribLimitBaseYear = 2026;
    TMemIniFile ini;
    ini.LoadFromBytes(d.SaveToData());
    std::unique_ptr<TPensionPlan> plan = TdmCustomPensionPlans::LoadPlanFromINI(ini);
    auto* dc = dynamic_cast<TDCPlan*>(plan.get());
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->FundClass(), T401kFund::Class());
    EXPECT_EQ(dc->ContribLimits->CustomContribLimitYear(), 2026);
    const TDCProfitSharingEmployerClasses& classes = dc->ERContrib->ProfitSharing.EmployeeClasses();
    ASSERT_EQ(classes.Count(), 2);
    EXPECT_EQ(classes.Items(0).EmployeeClass(), QStringLiteral("Sales Staff"));
    EXPECT_EQ(classes.Items(1).EmployeeClass(), QStringLiteral("Plant, Night"));
    EXPECT_EQ(classes.Items(1).Percent(), 2.75);
    EXPECT_EQ(dc->ERContrib->TierCount(), 3);
    EXPECT_EQ(dc->ESOP.ContribChangeYear, 2031);
}

TEST(CustomPlanDefinition, GridRowsSplitAsWritten)
{
    struct { const char* Row; QStringList Items; } cases[] = {
        {"A,1", {"A", "1"}},
        {"\"Sales Staff\",5", {"Sales Staff", "5"}},
        {"\"Plant, Night\",2.75", {"Plant, Night", "2.75"}},
        {"\"Say \"\"hi\"\"\",2", {"Say \"hi\"", "2"}},
        {"Bad row", {"Bad row"}},
        {",3", {"", "3"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCustomPlanRow(QString::fromUtf8(c.Row)), c.Items) << c.Row;
}
