#include "model/plans/custom/CustomPlanDefinition.h"

#include "foundation/model/ContributionLimits.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/SettingsText.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <set>

namespace {

const QString PlanDefMain = QStringLiteral("Main");
const QString PlanDefDC = QStringLiteral("DC");
const QString PlanDefRoth = QStringLiteral("ERRothContrib");
const QString PlanDefESOP = QStringLiteral("ESOP");
const QString PlanDefClasses = QStringLiteral("DC_ProfitSharing");
const QString PlanDefTiers = QStringLiteral("DCERTiers");

// A stored choice outside its list reads as the first item.
int PlanDefChoice(const TMemIniFile& aIF, const QString& aKey, int aMax)
{
    const int v = aIF.ReadInteger(PlanDefDC, aKey, 0);
    return v < 0 || v > aMax ? 0 : v;
}

QStringList PlanDefRows(const TMemIniFile& aIF, const QString& aSection)
{
    QStringList rows;
    const int count = std::clamp(aIF.ReadInteger(aSection, QStringLiteral("Count"), 0), 0, 1000);
    for (int i = 0; i < count; ++i)
        rows << aIF.ReadString(aSection, QStringLiteral("Item%1").arg(i), QString());
    return rows;
}

double PlanDefNumber(const QStringList& aItems, int aIndex)
{
    double v = 0;
    if (aIndex < aItems.size() && TMemIniFile::TryIniTextToFloat(aItems[aIndex].trimmed(), v))
        return v;
    return 0;
}

void PlanDefWriteRows(TMemIniFile& aIF, const QString& aSection, const QList<QStringList>& aRows)
{
    aIF.WriteInteger(aSection, QStringLiteral("Count"), static_cast<int>(aRows.size()));
    for (int i = 0; i < aRows.size(); ++i)
        aIF.WriteString(aSection, QStringLiteral("Item%1").arg(i), SettingsText::ToCommaText(aRows[i]));
}

QString PlanDefClassKey(const QString& aName)
{
    return aName.trimmed().toUpper();
}

} // namespace

QStringList SplitCustomPlanRow(const QString& aRow)
{
    QStringList items;
    QString item;
    bool quoted = false;
    for (int i = 0; i < aRow.size(); ++i) {
        const QChar c = aRow[i];
        if (quoted) {
            if (c == u'"' && i + 1 < aRow.size() && aRow[i + 1] == u'"') {
                item += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    items << item;
    return items;
}

void CustomPlanLimitYears(int& aFirstYear, int& aLastYear)
{
    aFirstYear = 2008;
    aLastYear = Clock::CurrentYear();
    if (ContributionLimits::IsInstalled()) {
        aFirstYear = ContributionLimits::Get().FirstYear();
        aLastYear = ContributionLimits::LimitTableYear();
    }
}

TCustomPlanDefaults TCustomPlanDefaults::FromSettings()
{
    TCustomPlanDefaults d;
    QList<int> hidden;
    // Settings not registered (a tool without them) leave the defaults.
    if (RegisteredConfigClasses().FindByClass(ConfigClassOf<TPensionConfig>())) {
        const TPensionConfig& pc = Config().Get<TPensionConfig>();
        d.DefaultPlanTypeID = pc.DefaultPlanTypeID;
        d.IndexAnnualLimits = pc.IndexAnnualLimits;
    }
    if (RegisteredConfigClasses().FindByClass(ConfigClassOf<TQualifiedPlansSetup>()))
        hidden = Config().Get<TQualifiedPlansSetup>().HiddenPlanIDs();
    for (const TFundTypeListItem& item : CustomPlanTypeItems(hidden))
        d.PlanTypeIDs << item.ID;
    d.CurrentYear = Clock::CurrentYear();
    CustomPlanLimitYears(d.FirstLimitYear, d.LastLimitYear);
    return d;
}

int TCustomPlanDefaults::ClampLimitYear(int aYear) const
{
    return std::clamp(aYear, FirstLimitYear, std::max(FirstLimitYear, LastLimitYear));
}

QList<TFundTypeListItem> CustomPlanTypeItems(const QList<int>& aHiddenIDs)
{
    QList<TFundTypeListItem> all;
    RetireFundTypeClasses().GetFundTypes(false, all, TDCFundTypes{dcftCashBalanceER});
    QList<TFundTypeListItem> shown;
    for (const TFundTypeListItem& item : all)
        if (!aHiddenIDs.contains(item.ID))
            shown << item;
    return shown;
}

const std::vector<TSafeHarborPresetItem>& SafeHarborPresetItems()
{
    static const std::vector<TSafeHarborPresetItem> items{
        {shpNonElective3, "Options without Automatic Enrollment", "3% of Salary"},
        {shpBasicMatch, "Options without Automatic Enrollment", "100% of first 3% plus 50% between 3% and 5%"},
        {shpAutoNonElective3, "Options with Automatic Enrollment", "3% of Salary"},
        {shpQACAMatch, "Options with Automatic Enrollment", "100% of first 1% plus 50% between 1% and 6%"},
    };
    return items;
}

TCustomPlanTierGridSetup CustomPlanTierGridSetup(TEmployerTierMethod aMethod)
{
    TCustomPlanTierGridSetup s;
    s.BandCaption = EmployerTierMethodTierColumnCaption[aMethod];
    s.ValueCaption = EmployerTierMethodTierValueCaption[aMethod];
    s.MaxCaption = EmployerTierMethodTierLimitCaption[aMethod];
    switch (aMethod) {
    case etmSalary:
        s.EndingInDollars = true;
        s.EndingMax = 99999999;
        s.ValueMax = 100;
        break;
    case etmAge:
    case etmYOS:
        s.EndingMax = 99;
        s.ValueMax = 100;
        break;
    case etmPercentMatching:
        s.EndingMax = 100;
        s.EndingDecimals = 4;
        s.ValueMax = 400;
        break;
    case etmYOSPercentMatching:
        s.EndingMax = 99;
        s.ValueMax = 400;
        s.Columns = 3;
        s.FinalTierNote = true;
        break;
    default: break;
    }
    return s;
}

TCustomPlanDefinition::TCustomPlanDefinition(const TCustomPlanDefaults& aDefaults)
{
    TMemIniFile empty;
    LoadFromINI(empty, aDefaults);
}

TBaseRetireFundTypeClass TCustomPlanDefinition::PlanTypeClass() const
{
    TBaseRetireFundTypeClass type = RetireFundTypeClasses().GetByID(DCPlanType);
    return type ? type : RetireFundTypeClasses().DefaultFundClass();
}

bool TCustomPlanDefinition::IsSimpleIRA() const
{
    return PlanTypeClass() == TSimpleIRA::Class();
}

TERContribTypeSet TCustomPlanDefinition::ContribTypes() const
{
    TERContribTypeSet s;
    if (IsSimpleIRA()) {
        // The election is the plan's only employer contribution.
        s.Include(SimpleContributionMethod == 1 ? ectPercentOfSalary : ectERMatching);
        return s;
    }
    if (ERMatchPercent > 0 || ERMaxPercent > 0)
        s.Include(ectERMatching);
    if (ERPercent > 0 || ERContribEditable)
        s.Include(ectPercentOfSalary);
    if ((ProfitSharingMethod == epsmFlatRate && ProfitSharingPercent > 0) || ProfitSharingMethod == epsmEmployeeClass)
        s.Include(ectProfitSharing);
    if (DollarContribFreq != edcfNone && DollarContribValue > Currency())
        s.Include(ectDollar);
    if (CondEEMin > 0 || CondERContrib > 0)
        s.Include(ectConditionalContrib);
    if (TierMethod != etmNone)
        s.Include(ectTieredMatching);
    if (ERAggregatedLimit > 0)
        s.Include(ectAggMatch);
    return s;
}

void TCustomPlanDefinition::LoadFromINI(const TMemIniFile& aIF, const TCustomPlanDefaults& aDefaults)
{
    Trace::TraceMethod(QStringLiteral("LoadSettingsFromStream"));
    const TCustomPlanDefinition blank;
    *this = blank;

    DCPlanType = aIF.ReadInteger(PlanDefMain, QStringLiteral("DCPlanType"), -1);
    if (!aDefaults.PlanTypeIDs.contains(DCPlanType))
        DCPlanType = aDefaults.PlanTypeIDs.contains(aDefaults.DefaultPlanTypeID)
                         ? aDefaults.DefaultPlanTypeID
                         : (aDefaults.PlanTypeIDs.isEmpty() ? -1 : aDefaults.PlanTypeIDs.front());

    const QString& dc = PlanDefDC;
    UseStandardLimits = aIF.ReadBool(dc, QStringLiteral("UseStandardLimits"), true);
    IndexContribLimits = aIF.ReadBool(dc, QStringLiteral("IndexContribLimits"), aDefaults.IndexAnnualLimits);
    IndexERContribLimits = aIF.ReadBool(dc, QStringLiteral("IndexERContribLimits"), aDefaults.IndexAnnualLimits);
    if (UseStandardLimits) {
        ApplyStandardLimits(PlanTypeClass(), aDefaults);
    } else {
        ContribLimitBaseYear = aDefaults.ClampLimitYear(
            aIF.ReadInteger(dc, QStringLiteral("ContribLimitBaseYear"), aDefaults.CurrentYear));
        EEContribAllowed = aIF.ReadBool(dc, QStringLiteral("EEContribAllowed"), true);
        EEAnnualLimit = aIF.ReadCurrency(dc, QStringLiteral("EEAnnualLimit"), Currency());
        EECatchup = aIF.ReadCurrency(dc, QStringLiteral("EECatchup"), Currency());
        EEHigherCatchUpMinDollar = aIF.ReadCurrency(dc, QStringLiteral("EEHigherCatchUpMinDollar"), Currency(10000));
        EEHigherCatchUpMinPercentOfBase = aIF.ReadFloat(dc, QStringLiteral("EEHigherCatchUpMinPercentOfBase"), 150);
        EEContribsStopAtRMDAge = aIF.ReadBool(dc, QStringLiteral("EEContribsStop70Half"), false);
        ERContribAllowed = aIF.ReadBool(dc, QStringLiteral("ERContribAllowed"), true);
        ERHasDollarLimit = aIF.ReadBool(dc, QStringLiteral("ERHasDollarLimit"), true);
        ERDollarLimit = aIF.ReadCurrency(dc, QStringLiteral("ERDollarLimit"), Currency());
        TotalContribLimit = aIF.ReadCurrency(dc, QStringLiteral("TotalContribAllowed"), Currency());
    }

    ERDepositTiming = static_cast<TDCERDepositTiming>(PlanDefChoice(aIF, QStringLiteral("ERDepositTiming"), 2));
    ERContribEditable = aIF.ReadBool(dc, QStringLiteral("ERContribEditable"), false);
    EREditableMethods = PlanDefChoice(aIF, QStringLiteral("EREditableMethods"), 2);
    ERMatchPercent = aIF.ReadFloat(dc, QStringLiteral("ERMatchPercent"), 0);
    ERMaxPercent = aIF.ReadFloat(dc, QStringLiteral("ERMaxPercent"), 0);
    ERMaxDollar = aIF.ReadCurrency(dc, QStringLiteral("ERMaxDollar"), Currency());
    ERPercent = aIF.ReadFloat(dc, QStringLiteral("ERPercent"), 0);
    ProfitSharingPercent = aIF.ReadFloat(dc, QStringLiteral("ERProfitSharing"), 0);
    if (aIF.ValueExists(dc, QStringLiteral("ERProfitSharingMethod")))
        ProfitSharingMethod = static_cast<TEmployerProfitSharingMethod>(PlanDefChoice(aIF, QStringLiteral("ERProfitSharingMethod"), 2));
    else
        ProfitSharingMethod = ProfitSharingPercent > 0 ? epsmFlatRate : epsmNone;
    ProfitSharingMaxDollar = aIF.ReadCurrency(dc, QStringLiteral("ERProfitSharingMaxDollar"), Currency());
    ProfitSharingSSIMethod = static_cast<TDCERProfitSharingSSIMethod>(PlanDefChoice(aIF, QStringLiteral("ERProfitSharingSSIMethod"), 2));
    ProfitSharingSSICustomPercent = aIF.ReadFloat(dc, QStringLiteral("ERPRofitSharingSSICustomValue"), 0);
    DollarContribFreq = static_cast<TEmployerDollarContribFreq>(PlanDefChoice(aIF, QStringLiteral("ERDollarContribFreq"), 4));
    DollarContribValue = aIF.ReadCurrency(dc, QStringLiteral("ERDollarContribValue"), Currency());
    CondEEMin = aIF.ReadFloat(dc, QStringLiteral("ERCondEEMin"), 0);
    CondERContrib = aIF.ReadFloat(dc, QStringLiteral("ERCondERContrib"), 0);
    SimpleContributionMethod = aIF.ReadInteger(dc, QStringLiteral("ERSimpleContributionMethod"), 0) == 1 ? 1 : 0;
    TierMethod = static_cast<TEmployerTierMethod>(PlanDefChoice(aIF, QStringLiteral("DCTierMethod"), 5));
    ERAggregatedLimit = aIF.ReadFloat(dc, QStringLiteral("ERAggregatedLimit"), 0);
    ERMatchHasTrueUp = aIF.ReadBool(dc, QStringLiteral("ERMatchHasTrueUpContrib"), false);
    HasRothAccount = aIF.ReadBool(dc, QStringLiteral("HasRothAccount"), false);
    EEQualifyingYears = aIF.ReadFloat(dc, QStringLiteral("EEQualifyingYears"), 0);
    EEMandatoryContribs = aIF.ReadBool(dc, QStringLiteral("EEMandatoryContribs"), false)
                          || !aIF.ReadBool(dc, QStringLiteral("EEAllowElective"), true);
    EEContribPreTax = aIF.ReadBool(dc, QStringLiteral("EEContribPreTax"), true);
    EEContribPercent = aIF.ReadFloat(dc, QStringLiteral("EEContribPercent"), 0);
    AllowsPreTaxLoans = aIF.ReadBool(dc, QStringLiteral("AllowsPreTaxLoans"), true);
    AllowsRothLoans = aIF.ReadBool(dc, QStringLiteral("AllowsRothLoans"), true);

    RothUseERMatchingContrib = aIF.ReadBool(PlanDefRoth, QStringLiteral("UseERMatchingContrib"), false);
    RothMatchPercent = aIF.ReadFloat(PlanDefRoth, QStringLiteral("ERMatchPercent"), 0);
    RothMaxPercent = aIF.ReadFloat(PlanDefRoth, QStringLiteral("ERMaxPercent"), 0);
    RothMaxDollar = aIF.ReadCurrency(PlanDefRoth, QStringLiteral("ERMaxDollar"), Currency());

    AllowESOPs = aIF.ReadBool(PlanDefESOP, QStringLiteral("AllowESOPs"), false);
    ESOPContribValue = aIF.ReadFloat(PlanDefESOP, QStringLiteral("ContribValue"), 0);
    ESOPHasLoan = aIF.ReadBool(PlanDefESOP, QStringLiteral("HasLoan"), false);
    ESOPContribChangeYear = aIF.ReadInteger(PlanDefESOP, QStringLiteral("ContribChangeYear"), aDefaults.CurrentYear + 1);
    ESOPNewContribValue = aIF.ReadFloat(PlanDefESOP, QStringLiteral("NewContribValue"), 0);

    for (const QString& row : PlanDefRows(aIF, PlanDefClasses)) {
        const QStringList items = SplitCustomPlanRow(row);
        ProfitSharingClasses.push_back({items.value(0), PlanDefNumber(items, 1)});
    }
    EnsureProfitSharingRow();
    const int columns = CustomPlanTierGridSetup(TierMethod).Columns;
    for (const QString& row : PlanDefRows(aIF, PlanDefTiers)) {
        const QStringList items = SplitCustomPlanRow(row);
        Tiers.push_back({PlanDefNumber(items, 0), PlanDefNumber(items, 1), columns > 2 ? PlanDefNumber(items, 2) : 0});
    }
}

void TCustomPlanDefinition::SaveToINI(TMemIniFile& aIF) const
{
    Trace::TraceMethod(QStringLiteral("SaveSettingsToStream"));
    aIF.WriteInteger(PlanDefMain, QStringLiteral("Version"), 1);
    aIF.WriteInteger(PlanDefMain, QStringLiteral("PlanType"), int(pptDC));
    aIF.WriteInteger(PlanDefMain, QStringLiteral("DCPlanType"), PlanTypeClass() ? PlanTypeClass()->ID() : DCPlanType);

    const QString& dc = PlanDefDC;
    aIF.WriteBool(dc, QStringLiteral("UseStandardLimits"), UseStandardLimits);
    if (!UseStandardLimits) {
        aIF.WriteBool(dc, QStringLiteral("IndexContribLimits"), IndexContribLimits);
        aIF.WriteBool(dc, QStringLiteral("IndexERContribLimits"), IndexERContribLimits);
        aIF.WriteInteger(dc, QStringLiteral("ContribLimitBaseYear"), ContribLimitBaseYear);
        aIF.WriteBool(dc, QStringLiteral("EEContribAllowed"), EEContribAllowed);
        aIF.WriteCurrency(dc, QStringLiteral("EEAnnualLimit"), EEAnnualLimit);
        aIF.WriteCurrency(dc, QStringLiteral("EECatchup"), EECatchup);
        aIF.WriteCurrency(dc, QStringLiteral("EEHigherCatchUpMinDollar"), EEHigherCatchUpMinDollar);
        aIF.WriteFloat(dc, QStringLiteral("EEHigherCatchUpMinPercentOfBase"), EEHigherCatchUpMinPercentOfBase);
        aIF.WriteBool(dc, QStringLiteral("EEContribsStop70Half"), EEContribsStopAtRMDAge);
        aIF.WriteBool(dc, QStringLiteral("ERContribAllowed"), ERContribAllowed);
        aIF.WriteBool(dc, QStringLiteral("ERHasDollarLimit"), ERHasDollarLimit);
        aIF.WriteCurrency(dc, QStringLiteral("ERDollarLimit"), ERDollarLimit);
        aIF.WriteCurrency(dc, QStringLiteral("TotalContribAllowed"), TotalContribLimit);
    }
    aIF.WriteInteger(dc, QStringLiteral("ERDepositTiming"), int(ERDepositTiming));
    aIF.WriteBool(dc, QStringLiteral("ERContribEditable"), ERContribEditable);
    aIF.WriteInteger(dc, QStringLiteral("EREditableMethods"), EREditableMethods);
    aIF.WriteFloat(dc, QStringLiteral("ERMatchPercent"), ERMatchPercent);
    aIF.WriteFloat(dc, QStringLiteral("ERMaxPercent"), ERMaxPercent);
    aIF.WriteCurrency(dc, QStringLiteral("ERMaxDollar"), ERMaxDollar);
    aIF.WriteFloat(dc, QStringLiteral("ERPercent"), ERPercent);
    aIF.WriteInteger(dc, QStringLiteral("ERProfitSharingMethod"), int(ProfitSharingMethod));
    aIF.WriteFloat(dc, QStringLiteral("ERProfitSharing"), ProfitSharingPercent);
    aIF.WriteCurrency(dc, QStringLiteral("ERProfitSharingMaxDollar"), ProfitSharingMaxDollar);
    aIF.WriteInteger(dc, QStringLiteral("ERProfitSharingSSIMethod"), int(ProfitSharingSSIMethod));
    aIF.WriteFloat(dc, QStringLiteral("ERPRofitSharingSSICustomValue"), ProfitSharingSSICustomPercent);
    aIF.WriteInteger(dc, QStringLiteral("ERDollarContribFreq"), int(DollarContribFreq));
    aIF.WriteCurrency(dc, QStringLiteral("ERDollarContribValue"), DollarContribValue);
    aIF.WriteFloat(dc, QStringLiteral("ERCondEEMin"), CondEEMin);
    aIF.WriteFloat(dc, QStringLiteral("ERCondERContrib"), CondERContrib);
    aIF.WriteInteger(dc, QStringLiteral("ERSimpleContributionMethod"), SimpleContributionMethod == 1 ? 1 : 0);
    aIF.WriteInteger(dc, QStringLiteral("DCTierMethod"), int(TierMethod));
    aIF.WriteFloat(dc, QStringLiteral("ERAggregatedLimit"), ERAggregatedLimit);
    aIF.WriteBool(dc, QStringLiteral("ERMatchHasTrueUpContrib"), ERMatchHasTrueUp);
    aIF.WriteBool(dc, QStringLiteral("HasRothAccount"), HasRothAccount);
    aIF.WriteFloat(dc, QStringLiteral("EEQualifyingYears"), EEQualifyingYears);
    aIF.WriteBool(dc, QStringLiteral("EEMandatoryContribs"), EEMandatoryContribs);
    aIF.WriteBool(dc, QStringLiteral("EEAllowElective"), !EEMandatoryContribs);
    aIF.WriteBool(dc, QStringLiteral("EEContribPreTax"), EEContribPreTax);
    aIF.WriteFloat(dc, QStringLiteral("EEContribPercent"), EEContribPercent);
    aIF.WriteBool(dc, QStringLiteral("AllowsPreTaxLoans"), AllowsPreTaxLoans);
    aIF.WriteBool(dc, QStringLiteral("AllowsRothLoans"), AllowsRothLoans);

    aIF.WriteBool(PlanDefRoth, QStringLiteral("UseERMatchingContrib"), RothUseERMatchingContrib);
    aIF.WriteFloat(PlanDefRoth, QStringLiteral("ERMatchPercent"), RothMatchPercent);
    aIF.WriteFloat(PlanDefRoth, QStringLiteral("ERMaxPercent"), RothMaxPercent);
    aIF.WriteCurrency(PlanDefRoth, QStringLiteral("ERMaxDollar"), RothMaxDollar);

    aIF.WriteBool(PlanDefESOP, QStringLiteral("AllowESOPs"), AllowESOPs);
    aIF.WriteFloat(PlanDefESOP, QStringLiteral("ContribValue"), ESOPContribValue);
    aIF.WriteBool(PlanDefESOP, QStringLiteral("HasLoan"), ESOPHasLoan);
    aIF.WriteInteger(PlanDefESOP, QStringLiteral("ContribChangeYear"), ESOPContribChangeYear);
    aIF.WriteFloat(PlanDefESOP, QStringLiteral("NewContribValue"), ESOPNewContribValue);

    TCustomPlanDefinition cleaned;
    const std::vector<TCustomPlanClass>* classes = &ProfitSharingClasses;
    if (ProfitSharingMethod == epsmEmployeeClass && HasBadProfitSharingClasses()) {
        cleaned.ProfitSharingClasses = ProfitSharingClasses;
        cleaned.RemoveBadProfitSharingClasses();
        classes = &cleaned.ProfitSharingClasses;
    }
    QList<QStringList> rows;
    for (const TCustomPlanClass& c : *classes)
        rows << QStringList{c.Name, TMemIniFile::FloatToIniText(c.Percent)};
    PlanDefWriteRows(aIF, PlanDefClasses, rows);

    rows.clear();
    const int columns = CustomPlanTierGridSetup(TierMethod).Columns;
    for (const TCustomPlanTier& t : Tiers) {
        QStringList row{TMemIniFile::FloatToIniText(t.Ending), TMemIniFile::FloatToIniText(t.Value)};
        if (columns > 2)
            row << TMemIniFile::FloatToIniText(t.MaxPercent);
        rows << row;
    }
    PlanDefWriteRows(aIF, PlanDefTiers, rows);
}

void TCustomPlanDefinition::LoadFromData(const QByteArray& aData, const TCustomPlanDefaults& aDefaults)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aData);
    LoadFromINI(ini, aDefaults);
}

QByteArray TCustomPlanDefinition::SaveToData() const
{
    TMemIniFile ini;
    SaveToINI(ini);
    return ini.SaveToBytes();
}

bool TCustomPlanDefinition::HasBadProfitSharingClasses() const
{
    std::set<QString> seen;
    for (const TCustomPlanClass& c : ProfitSharingClasses) {
        const QString key = PlanDefClassKey(c.Name);
        if (key.isEmpty() || !seen.insert(key).second)
            return true;
    }
    return false;
}

void TCustomPlanDefinition::RemoveBadProfitSharingClasses()
{
    std::set<QString> seen;
    for (int i = static_cast<int>(ProfitSharingClasses.size()) - 1; i >= 0; --i) {
        const QString key = PlanDefClassKey(ProfitSharingClasses[static_cast<std::size_t>(i)].Name);
        if (key.isEmpty() || !seen.insert(key).second)
            ProfitSharingClasses.erase(ProfitSharingClasses.begin() + i);
    }
}

void TCustomPlanDefinition::EnsureProfitSharingRow()
{
    if (ProfitSharingClasses.empty())
        ProfitSharingClasses.push_back({});
}

void TCustomPlanDefinition::ApplySafeHarborPreset(TSafeHarborPreset aPreset)
{
    Tiers.clear();
    ERMatchPercent = 0;
    ERMaxPercent = 0;
    ERMaxDollar = Currency();
    ERPercent = 0;
    ProfitSharingPercent = 0;
    ERAggregatedLimit = 0;
    ProfitSharingMethod = epsmNone;
    ProfitSharingClasses.assign(1, TCustomPlanClass{});
    DollarContribFreq = edcfNone;
    DollarContribValue = Currency();
    CondEEMin = 0;
    CondERContrib = 0;
    TierMethod = etmNone;
    switch (aPreset) {
    case shpNonElective3:
    case shpAutoNonElective3: ERPercent = 3; break;
    case shpBasicMatch:
        TierMethod = etmPercentMatching;
        Tiers = {{3, 100, 0}, {5, 50, 0}};
        break;
    case shpQACAMatch:
        TierMethod = etmPercentMatching;
        Tiers = {{1, 100, 0}, {6, 50, 0}};
        break;
    }
}

void TCustomPlanDefinition::ApplyStandardLimits(TBaseRetireFundTypeClass aType, const TCustomPlanDefaults& aDefaults)
{
    IndexContribLimits = true;
    IndexERContribLimits = true;
    ERHasDollarLimit = false;
    ERDollarLimit = Currency();
    if (!aType) {
        ContribLimitBaseYear = aDefaults.ClampLimitYear(aDefaults.CurrentYear);
        EEContribAllowed = ERContribAllowed = true;
        EEAnnualLimit = EECatchup = EEHigherCatchUpMinDollar = TotalContribLimit = Currency();
        EEHigherCatchUpMinPercentOfBase = 0;
        EEContribsStopAtRMDAge = false;
        return;
    }
    ContribLimitBaseYear = aType->ContribLimitYear();
    EEContribAllowed = aType->AllowEEContrib();
    EEAnnualLimit = aType->AnnualEEContribLimit();
    EECatchup = aType->AnnualEECatchup();
    EEHigherCatchUpMinDollar = aType->AnnualEEHigherCatchUpMinDollar();
    EEHigherCatchUpMinPercentOfBase = aType->AnnualEEHigherCatchUpMinPercentOfBase();
    EEContribsStopAtRMDAge = aType->ContribsStopAtRMDAge();
    ERContribAllowed = aType->AllowERContrib();
    TotalContribLimit = aType->AnnualTotalContribLimit(0);
}

TCustomPlanControlState TCustomPlanDefinition::ApplyControlRules(const TCustomPlanDefaults& aDefaults)
{
    if (UseStandardLimits)
        ApplyStandardLimits(PlanTypeClass(), aDefaults);
    TCustomPlanControlState s = ControlState();
    if (!s.IndexEREnabled)
        IndexERContribLimits = false;
    if (!s.TrueUpEnabled)
        ERMatchHasTrueUp = false;
    EnsureProfitSharingRow();
    return ControlState();
}

TCustomPlanControlState TCustomPlanDefinition::ControlState() const
{
    TCustomPlanControlState s;
    const TBaseRetireFundTypeClass type = PlanTypeClass();
    const bool simple = IsSimpleIRA();
    const TERContribTypeSet inUse = ContribTypes();

    if (!UseStandardLimits) {
        s.IndexEnabled = true;
        s.EEAllowedEnabled = true;
        s.BaseYearEnabled = IndexContribLimits;
        s.EELimitsEnabled = !(type && type->RequiresEOYAge()) && EEContribAllowed;
        const bool typeAllowsER = !type || type->AllowERContrib();
        s.ERAllowedEnabled = typeAllowsER;
        s.ERLimitsEnabled = typeAllowsER;
        s.ERHasLimitEnabled = ERContribAllowed;
        s.TotalLimitEnabled = EEContribAllowed && ERContribAllowed;
        s.IndexEREnabled = ERHasDollarLimit && IndexContribLimits;
        s.ERLimitAmountEnabled = ERHasDollarLimit;
    }

    s.AccountConfigTab = EEContribAllowed;
    s.EmployerTab = ERContribAllowed;
    s.RothTab = type && type->SupportsRoth();
    s.RothIntegratedEnabled = s.RothTab && HasRothAccount;
    s.RothPercentMatchingVisible = s.RothIntegratedEnabled && !RothUseERMatchingContrib;
    s.RothLoansEnabled = s.RothTab && HasRothAccount;
    s.ESOPSettingsEnabled = AllowESOPs;
    s.ESOPLoanEnabled = AllowESOPs && ESOPHasLoan;
    s.MandatoryPercentEnabled = EEMandatoryContribs;

    s.SimpleElectionOnly = simple;
    s.AggregateLimitVisible = !simple && s.RothPercentMatchingVisible;
    s.EditableMethodsEnabled = ERContribEditable;
    s.ContribGroupsEnabled = !ERContribEditable;
    s.DollarAmountEnabled = !ERContribEditable && DollarContribFreq != edcfNone;
    s.PSClassGridVisible = ProfitSharingMethod == epsmEmployeeClass;
    s.PSFlatRateVisible = ProfitSharingMethod == epsmFlatRate;
    s.PSMaxVisible = ProfitSharingMethod != epsmNone;
    s.PSCustomSSIVisible = s.PSMaxVisible && ProfitSharingSSIMethod == depsssimCustom;
    s.PSClassNoteVisible = s.PSClassGridVisible && HasBadProfitSharingClasses();
    s.TierGridVisible = TierMethod != etmNone;
    s.FinalTierNoteVisible = TierMethod == etmYOSPercentMatching;

    s.TrueUpEnabled = (inUse.Contains(ectERMatching) || (inUse.Contains(ectTieredMatching) && TierMethod == etmPercentMatching))
                      && !(simple && SimpleContributionMethod == 1);
    s.TrueUpNoteVisible = s.TrueUpEnabled && !simple && TierMethod == etmYOSPercentMatching;
    const TERContribTypeSet others{ectPercentOfSalary, ectProfitSharing, ectDollar, ectConditionalContrib, ectTieredMatching};
    s.TrueUpYOSLineVisible = ERMatchHasTrueUp && !simple && !(inUse * others).IsEmpty();
    return s;
}
