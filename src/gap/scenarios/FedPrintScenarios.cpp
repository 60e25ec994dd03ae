#include "gap/scenarios/FedPrintScenarios.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSScenarios.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/report/PipelineFieldTable.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/NeedsTypes.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/PensionPlanData.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kColumnsPerGroup = 5;
// The pass of the standard items; an account's id, even an unsaved one's (below 0), is never this.
constexpr int kNoAccount = std::numeric_limits<int>::min();

constexpr TRetireScenarioDataType T(int aOrdinal)
{
    return static_cast<TRetireScenarioDataType>(aOrdinal);
}

bool In(int aType, std::initializer_list<int> aList)
{
    return std::find(aList.begin(), aList.end(), aType) != aList.end();
}

bool InRange(int aType, int aLow, int aHigh)
{
    return aType >= aLow && aType <= aHigh;
}

// The types of the savings accounts and of the special expenses are kept per account.
TRetireScenarioDataTypes SavingsTypes()
{
    return TRetireScenarioDataTypes::Range(T(29), T(33)) + TRetireScenarioDataTypes::Range(T(83), T(88));
}

TRetireScenarioDataTypes GroupTypes(int aGroup)
{
    if (aGroup == 1)
        return {radtSpecialExpenseActive};
    if (aGroup == 2)
        return SavingsTypes();
    TRetireScenarioDataTypes all = TRetireScenarioDataTypes::Range(T(0), T(kScenarioDataTypeCount - 1));
    TRetireScenarioDataTypes s;
    for (int t = 0; t < kScenarioDataTypeCount; ++t)
        if (all.Contains(T(t)) && !SavingsTypes().Contains(T(t)) && t != radtSpecialExpenseActive)
            s.Include(T(t));
    return s;
}

// A method family: the types that answer its payout, contribution and annuity reduction methods.
struct TFamily
{
    int Payout = -1;
    int Contrib = -1;
    int Percent = -1;
    int Reduce = -1;
};

TFamily FamilyOf(int aType)
{
    if (InRange(aType, 8, 13) || In(aType, {56, 57, 75, 76, 89}))
        return {11, 89, 9, 75};
    if (InRange(aType, 18, 23) || In(aType, {60, 61, 79, 80, 91}))
        return {21, 91, 19, 79};
    if (InRange(aType, 44, 49) || In(aType, {58, 59, 77, 78, 90}))
        return {47, 90, 45, 77};
    if (InRange(aType, 50, 55) || In(aType, {62, 63, 81, 82, 92}))
        return {53, 92, 51, 81};
    if (InRange(aType, 29, 33) || InRange(aType, 83, 88))
        return {84, 88, 30, 86};
    if (InRange(aType, 25, 28) || In(aType, {73, 74}))
        return {25, -1, -1, 73};
    return {};
}

TSceanrioRetireActType KindOf(int aType)
{
    return InRange(aType, 44, 55) || In(aType, {58, 59, 62, 63, 77, 78, 81, 82, 90, 92}) ? sratRoth : sratPreTax;
}

QString PayoutMethodCaption(int aMethod)
{
    return aMethod >= 0 && aMethod < RetirePayoutMethodText.Count
               ? RetirePayoutMethodText[static_cast<TRetirePayoutMethod>(aMethod)]
               : QStringLiteral("?");
}

QString ContribMethodCaption(int aMethod)
{
    static const char* const kCaptions[] = {"Percent of Pay", "Dollars per Deposit", "Maximum", "No Increase"};
    return aMethod >= 0 && aMethod < 4 ? QLatin1String(kCaptions[aMethod]) : QStringLiteral("?");
}

QString MonthName(int aMonth)
{
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    return aMonth >= 1 && aMonth <= 12 ? QLatin1String(kMonths[aMonth - 1]) : QStringLiteral("?");
}

int ToInt(const QVariant& aValue, int aDefault = -1)
{
    bool ok = false;
    const double d = aValue.toDouble(&ok);
    return ok && std::isfinite(d) ? static_cast<int>(std::lround(d)) : aDefault;
}

QString Percent(double aValue)
{
    return FormatFloat(QStringLiteral(",0.####%"), aValue);
}

// Whole currency units with the currency sign.
QString Money0(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {aValue.ToDouble()});
}

QString Dollars(double aValue)
{
    return FormatFloat(QStringLiteral("$,0"), aValue);
}

} // namespace

QString TGapScenarioItem::Header(int aIndex) const
{
    if (aIndex < 1 || aIndex > 3)
        return {};
    const QString& h = Headers[static_cast<std::size_t>(aIndex - 1)];
    return h.isEmpty() ? Info.Header(aIndex) : h;
}

TGapScenarioItem* TGapScenarioItems::Add(const TScenarioPrintItem& aInfo)
{
    FItems.push_back(std::make_unique<TGapScenarioItem>(aInfo));
    return FItems.back().get();
}

bool TGapScenarioItems::Exists(TRetireScenarioDataType aType) const
{
    return std::any_of(FItems.begin(), FItems.end(), [aType](const auto& i) { return i->ScenarioType() == aType; });
}

TdmFedPrintScenarios::TdmFedPrintScenarios(TRetireCalcs& aRetireCalcs, const TGapScenarioConfig& aConfig)
    : FRetireCalcs(aRetireCalcs), FConfig(aConfig)
{
    using F = TPipelineFieldType;
    // An answer of a pipeline's record; null outside its records.
    const auto in = [this](const char* aPipeline, auto aAnswer) {
        return [this, pipe = QString::fromLatin1(aPipeline), aAnswer](int aRecord) -> QVariant {
            return aRecord >= 0 && aRecord < RecordCount(pipe) ? QVariant(aAnswer(aRecord)) : QVariant();
        };
    };
    TPipelineFieldTable config(QStringLiteral("plGapScenarioConfig"));
    config.Field("PageHeader", F::pftMemo, in("plGapScenarioConfig", [this](int) { return FPageHeader; }));
    FPipes.push_back(config.MakePipeline());

    TPipelineFieldTable groups(QStringLiteral("plGapScenarioGroups"));
    groups.Field("GroupID", F::pftInteger, in("plGapScenarioGroups", [](int aRecord) { return aRecord; }));
    FPipes.push_back(groups.MakePipeline());

    const auto header = [in](auto aAnswer) { return in("plGapScenarioHeaders", aAnswer); };
    TPipelineFieldTable headers(QStringLiteral("plGapScenarioHeaders"));
    headers.Field("GroupID", F::pftInteger, header([](int aRecord) { return aRecord / kColumnsPerGroup; }))
        .Field("Caption", F::pftString, header([this](int aRecord) { return FHeaders.value(aRecord); }))
        .Field("HeaderID", F::pftInteger, header([](int aRecord) { return aRecord; }));
    FPipes.push_back(headers.MakePipeline());

    // While a column group prints, its rows are numbered from 0.
    const auto rowRecord = [this](int aRecord) { return FPrintGroup >= 0 ? FPrintGroup * RowCount() + aRecord : aRecord; };
    const auto row = [this, in, rowRecord](auto aAnswer) {
        return in("plGapScenarioRows", [this, rowRecord, aAnswer](int aRecord) {
            return QVariant(aAnswer(*FScenarioRows.Items(rowRecord(aRecord) % RowCount())));
        });
    };
    using R = TGapScenarioItem;
    TPipelineFieldTable rows(QStringLiteral("plGapScenarioRows"));
    rows.Field("RecID", F::pftInteger, in("plGapScenarioRows", rowRecord))
        .Field("GroupID", F::pftInteger, in("plGapScenarioRows", [this, rowRecord](int aRecord) { return rowRecord(aRecord) / RowCount(); }))
        .Field("SectionHeader", F::pftString, row([](const R& r) {
                   return r.Info.IsCalcRow ? QStringLiteral("Calculations") : QStringLiteral("Scenario Data");
               }))
        .Field("IsCalcSection", F::pftBoolean, row([](const R& r) { return r.Info.IsCalcRow; }));
    for (int h = 1; h <= 3; ++h)
        rows.Field(QStringLiteral("Header%1").arg(h), F::pftString, row([h](const R& r) { return r.Header(h); }));
    rows.Field("Caption", F::pftString, row([](const R& r) { return r.Caption(); }));
    for (int h = 1; h <= 3; ++h)
        rows.Field(QStringLiteral("HasHeader%1").arg(h), F::pftBoolean, row([h](const R& r) { return !r.Header(h).isEmpty(); }));
    rows.Field("ColumnCount", F::pftInteger, in("plGapScenarioRows", [this, rowRecord](int aRecord) {
                   return FColumnsInGroup.at(static_cast<std::size_t>(rowRecord(aRecord) / RowCount()));
               }));
    FPipes.push_back(rows.MakePipeline());

    const auto value = [in](auto aAnswer) { return in("plGapScenarioRowValues", aAnswer); };
    TPipelineFieldTable values(QStringLiteral("plGapScenarioRowValues"));
    values.Field("ValueID", F::pftInteger, value([](int aRecord) { return aRecord; }))
        .Field("RecID", F::pftInteger, value([this](int aRecord) {
                   const int g = GroupOfValue(aRecord);
                   if (g < 0)
                       return -1;
                   int start = 0;
                   for (int k = 0; k < g; ++k)
                       start += FColumnsInGroup[static_cast<std::size_t>(k)] * RowCount();
                   return g * RowCount() + (aRecord - start) / FColumnsInGroup[static_cast<std::size_t>(g)];
               }))
        .Field("Value", F::pftString, value([this](int aRecord) {
                   const QString v = FValues.value(aRecord);
                   return v.isEmpty() ? QStringLiteral("--") : v;
               }));
    FPipes.push_back(values.MakePipeline());
}

TdmFedPrintScenarios::~TdmFedPrintScenarios() = default;

void TdmFedPrintScenarios::Reset()
{
    FColumnCount = 0;
    FGroupCount = 0;
    FRecordCounts = {};
    FScenarioRows.Clear();
    FHeaders.clear();
    FValues.clear();
    FColumnsInGroup.clear();
    FConversions.clear();
    FChanges.clear();
    FAllChanges.clear();
    FPageHeader.clear();
    FPrintGroup = -1;
    FPrintRow = -1;
}

void TdmFedPrintScenarios::PreparePrint(const TGapRetireScenarios& aScenarios)
{
    Trace::TraceMethod(QStringLiteral("TdmFedPrintScenarios.PreparePrint"));
    if (!OnAssignScenario)
        throw Exception(QStringLiteral("Unable to prepare scenarios for print: OnAssignScenario not assigned."));
    Reset();
    FScenarios = &aScenarios;
    const int n = aScenarios.Count();
    if (n < 2 || !aScenarios.GetHasDataChanges(1)) {
        for (auto& p : FPipes)
            p->SetRecordCount(0);
        return;
    }
    for (int m = 0; m < n; ++m)
        FAllChanges.push_back(aScenarios.Items(m)->DataChanges());

    FPageHeader = QStringLiteral("The data below shows the changes between the %1 retirement scenarios. The far-left "
                                 "column shows the data used for the current scenario,")
                      .arg(n <= 100 ? TextRoutines::IntToWord(n) : QString::number(n));
    if (n == 2)
        FPageHeader += QStringLiteral(" the other column shows the data that was changed from the current scenario. Data "
                                      "that is not changed in the second scenario is not included in these values.");
    else
        FPageHeader += QStringLiteral(" the other columns show the data that is changed for that specific scenario. If a "
                                      "value was not changed, there is no value displayed.");
    FPageHeader += QStringLiteral(" The calculations at the bottom provide a brief summary of how the calculations compare.");

    for (int m = 0; m < n; ++m)
        FHeaders << aScenarios.Items(m)->Name;

    for (int group = 0; group < 3; ++group) {
        const TRetireScenarioDataTypes types = GroupTypes(group);
        std::vector<int> passes;
        if (group == 0) {
            passes.push_back(kNoAccount);
        } else {
            for (int m = 1; m < n; ++m) {
                const TScenarioDataItems* s = aScenarios.Items(m);
                for (int i = 0; i < s->Count(); ++i) {
                    const TScenarioDataItem* item = s->Items(i);
                    if (types.Contains(item->DataType()) && item->ItemType() == sitAccount &&
                        std::find(passes.begin(), passes.end(), item->ActID) == passes.end())
                        passes.push_back(item->ActID);
                }
            }
        }
        for (int actID : passes) {
            FChanges.assign(static_cast<std::size_t>(n), {});
            for (int m = 1; m < n; ++m)
                FChanges[static_cast<std::size_t>(m)] =
                    (actID != kNoAccount ? aScenarios.Items(m)->ActDataChanges(actID, types) : FAllChanges[static_cast<std::size_t>(m)]) *
                    types;
            ComputeVisibleRows(group, actID);
            ApplyConversions(group, actID);
            TRetireScenarioDataTypes any;
            for (int m = 1; m < n; ++m)
                any = any + FChanges[static_cast<std::size_t>(m)];
            for (const TScenarioPrintItem& t : ScenarioPrintItems())
                if (FVisibleRows[t.DataType] && any.Contains(t.DataType))
                    AddRows(t, group, actID);
        }
    }
    AddCalcRows();

    FColumnCount = n;
    FGroupCount = (FColumnCount - 1) / kColumnsPerGroup + 1;
    for (int g = 0; g < FGroupCount; ++g)
        FColumnsInGroup.push_back(std::min(kColumnsPerGroup * g + kColumnsPerGroup, FColumnCount) - kColumnsPerGroup * g);
    for (int g = 0; g < FGroupCount; ++g)
        for (int r = 0; r < RowCount(); ++r)
            for (int c = kColumnsPerGroup * g; c < kColumnsPerGroup * g + FColumnsInGroup[static_cast<std::size_t>(g)]; ++c)
                FValues << FScenarioRows.Items(r)->Values.value(c);
    FRecordCounts = {static_cast<int>(FHeaders.size()), FGroupCount, RowCount() * FGroupCount, RowCount() * FColumnCount};
    for (auto& p : FPipes)
        p->SetRecordCount(RecordCount(p->Name()));
}

void TdmFedPrintScenarios::ComputeVisibleRows(int aGroup, int aActID)
{
    FVisibleRows.fill(false);
    const TRetireScenarioDataTypes types = GroupTypes(aGroup);
    TRetireScenarioDataTypes changed;
    for (std::size_t m = 1; m < FChanges.size(); ++m)
        changed = changed + FChanges[m];
    for (int m = 1; m < FScenarios->Count(); ++m)
        for (int t = 0; t < kScenarioDataTypeCount; ++t) {
            const TRetireScenarioDataType type = T(t);
            if (!types.Contains(type) || !changed.Contains(type) || FVisibleRows[type])
                continue;
            if (IsSpouseScenarioDataType(type) && !FRetireCalcs.HasSpouse())
                continue;
            FVisibleRows[type] = RowRuleHolds(type, m, aActID);
        }
    QStringList names;
    for (int t = 0; t < kScenarioDataTypeCount; ++t)
        if (FVisibleRows[static_cast<std::size_t>(t)])
            names << ScenarioDataTypeName(T(t));
    Trace::TraceValue(QStringLiteral("VisibleRows"), names.join(QLatin1Char(',')));
}

bool TdmFedPrintScenarios::RowRuleHolds(TRetireScenarioDataType aType, int aScenario, int aActID) const
{
    const int t = aType;
    const TClientSpouse cs = IsSpouseScenarioDataType(aType) ? csSpouse : csClient;
    const bool exists = FConfig.PersonExists(cs);
    const TSceanrioRetireActType kind = KindOf(t);
    const TGapScenarioConfig& c = FConfig;
    const auto lifeMethod = [&] { return FRetireCalcs.Persons(cs).RetireLifeExpectMethod(); };
    const auto payoutRule = [&] {
        return c.ShowDCPayoutROR(c.IncludeDistOptions, cs, kind, PayoutMethod(aType, aScenario, aActID));
    };
    const auto cashReduceRule = [&] {
        return c.ShowSpouse() && c.UseDefaultPayoutMethod() && PayoutMethod(aType, aScenario, aActID) == rpmAnnuitize;
    };
    const auto actReduceRule = [&] {
        return c.ShowSpouse() && !c.UseDefaultPayoutROR() && c.ShowDCAct(cs, kind) &&
               PayoutMethod(aType, aScenario, aActID) == rpmAnnuitize;
    };
    const TRetireScenarioDataTypes savings = SavingsTypes();
    if (savings.Contains(aType) || t == radtSpecialExpenseActive) {
        for (int m = 1; m < FScenarios->Count(); ++m)
            if (FScenarios->Items(m)->TypeExists(aType, aActID))
                return true;
        return false;
    }
    if (In(t, {0, 1, 3, 4, 5, 6, 15, 16, 89, 90, 91, 92}))
        return true;
    if (t == 2)
        return c.ShowIncomeAdjValue();
    if (In(t, {7, 17}))
        return exists && lifeMethod() == lemIRSTablesPlusYears;
    if (In(t, {40, 42}))
        return exists && lifeMethod() != lemIRSTablesPlusYears && lifeMethod() != lemPercentile;
    if (In(t, {41, 43}))
        return exists && lifeMethod() == lemPercentile;
    if (In(t, {8, 9, 18, 19, 44, 45, 50, 51})) {
        const bool dollarType = In(t, {8, 18, 44, 50});
        return c.ShowDCAct(cs, kind) &&
               ContribMethod(aType, aScenario, aActID) == (dollarType ? radmDollar : radmPercentOfPay);
    }
    if (In(t, {10, 20, 46, 52}))
        return c.ShowDCAccumROR(c.IncludeAccumROR, cs, kind);
    if (In(t, {11, 21, 47, 53}))
        return c.ShowDCPayoutMethod(c.IncludeDistOptions, cs, kind);
    if (In(t, {12, 22, 48, 54}))
        return payoutRule();
    if (In(t, {13, 23, 49, 55})) {
        const int m = PayoutMethod(aType, aScenario, aActID);
        return (m == rpmPercentOfAct || m == rpmMarketResponsive) && payoutRule();
    }
    if (In(t, {56, 58, 60, 62})) {
        const int m = PayoutMethod(aType, aScenario, aActID);
        return (m == rpmDollarFlat || m == rpmDollarCOLA) && payoutRule();
    }
    if (In(t, {57, 59, 61, 63}))
        return PayoutMethod(aType, aScenario, aActID) == rpmTSPAnnuity;
    if (In(t, {14, 24}))
        return c.ShowDBAct(cs);
    if (t == 25)
        return c.UseDefaultPayoutMethod();
    if (In(t, {26, 27}))
        return c.UseDefaultPayoutROR();
    if (In(t, {28, 34, 35}))
        return false;
    if (t == 36)
        return exists;
    if (t == 37)
        return c.ShowIncomePercentMethod();
    if (In(t, {38, 39}))
        return c.ShowIncomePercentMethod() && c.ShowSpouse();
    if (In(t, {64, 65}))
        return exists;
    const TRetireTaxMethod taxMethod = FRetireCalcs.Settings().TaxMethod();
    if (In(t, {67, 68, 69, 71, 72}))
        return taxMethod == rtmTaxWise;
    if (t == 70)
        return taxMethod == rtmFlatTax;
    if (t == 73)
        return c.UseDefaultPayoutROR() && FScenarios->Items(aScenario)->ByType(T(25), true) && cashReduceRule();
    if (t == 74)
        return c.UseDefaultPayoutROR() && FScenarios->Items(aScenario)->ByType(T(74), true) && cashReduceRule() &&
               ReduceMethod(aType, aScenario, aActID) != 0;
    if (In(t, {75, 77, 79, 81}))
        return actReduceRule();
    if (In(t, {76, 78, 80, 82}))
        return actReduceRule() && ReduceMethod(aType, aScenario, aActID) != 0;
    if (In(t, {93, 94}))
        return c.ShowDBAct(cs);
    return false;
}

void TdmFedPrintScenarios::ApplyConversions(int aGroup, int aActID)
{
    struct TConversion
    {
        int Method, Dollar, Percent, Group;
    };
    static const TConversion kConversions[] = {{89, 8, 9, 0}, {90, 44, 45, 0}, {91, 18, 19, 0}, {92, 50, 51, 0}, {88, 29, 30, 2}};
    for (const TConversion& cv : kConversions) {
        if (cv.Group != aGroup || !FVisibleRows[static_cast<std::size_t>(cv.Method)])
            continue;
        FVisibleRows[static_cast<std::size_t>(cv.Percent)] = false;
        FVisibleRows[static_cast<std::size_t>(cv.Dollar)] = true;
        for (int m = 0; m < FScenarios->Count(); ++m) {
            if (ContribMethod(T(cv.Dollar), m, aActID) != radmPercentOfPay)
                continue;
            FConversions.push_back({m, aActID, T(cv.Percent), T(cv.Dollar)});
            // The scenario's percent shows in the dollar row, changed or not.
            TRetireScenarioDataTypes& ch = FChanges[static_cast<std::size_t>(m)];
            TRetireScenarioDataTypes without;
            for (int t = 0; t < kScenarioDataTypeCount; ++t)
                if (ch.Contains(T(t)) && t != cv.Percent)
                    without.Include(T(t));
            ch = without.Include(T(cv.Dollar));
        }
    }
}

void TdmFedPrintScenarios::AddRows(const TScenarioPrintItem& aTemplate, int aGroup, int aActID)
{
    std::vector<TScenarioPrintItem> rows;
    if (aTemplate.DataType == rsdtClientDBCustomField || aTemplate.DataType == rsdtSpouseDBCustomField) {
        const TClientSpouse cs = aTemplate.ClientSpouse();
        if (!FConfig.ShowDBAct(cs))
            return;
        const int planID = FRetireCalcs.Persons(cs).PlanID();
        QStringList prompts;
        for (int m = 1; m < FScenarios->Count(); ++m) {
            const TScenarioDataItems* s = FScenarios->Items(m);
            for (int i = 0; i < s->Count(); ++i) {
                const TScenarioDataItem* item = s->Items(i);
                if (item->DataType() == aTemplate.DataType && item->PlanID == planID && !prompts.contains(item->PromptName))
                    prompts << item->PromptName;
            }
        }
        for (const QString& p : prompts) {
            TScenarioPrintItem child = aTemplate;
            child.PromptName = p;
            child.Caption = p;
            rows.push_back(child);
        }
        if (rows.empty())
            return;
    } else {
        rows.push_back(aTemplate);
    }
    for (const TScenarioPrintItem& info : rows) {
        TGapScenarioItem* row = FScenarioRows.Add(info);
        row->ClientSpouse = info.ClientSpouse();
        for (int h = 1; h <= 3; ++h) {
            const QString text = info.Header(h);
            if (text.startsWith(QLatin1String("<%")))
                row->Headers[static_cast<std::size_t>(h - 1)] = ReplacePlaceholder(text, info, aActID);
        }
        if (info.Caption.startsWith(QLatin1String("<%")))
            row->CaptionText = ReplacePlaceholder(info.Caption, info, aActID);
        for (int m = 0; m < FScenarios->Count(); ++m)
            row->Values << CellText(*row, m, aGroup, aActID);
    }
}

QString TdmFedPrintScenarios::PersonName(TClientSpouse aCS) const
{
    if (OnGetPersonName)
        return OnGetPersonName(aCS);
    return FConfig.PersonExists(aCS) ? FRetireCalcs.Persons(aCS).FirstName() : QString();
}

QString TdmFedPrintScenarios::ReplacePlaceholder(const QString& aText, const TScenarioPrintItem& aInfo, int aActID) const
{
    const auto is = [&aText](const char* aName) { return aText.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
    const TClientSpouse cs = aInfo.ClientSpouse();
    if (is(kPlaceholderPerson))
        return PersonName(cs);
    if (is(kPlaceholderRetirePlan))
        return FConfig.PersonExists(cs) ? PensionPlanName(FRetireCalcs.Persons(cs).PlanID()) : QString();
    if (is(kPlaceholderExpenseName)) {
        if (const TRetireNeedBase* need = FRetireCalcs.RetireValues().IncomeModels().ActiveModel()) {
            const TRetireCustomExpenses& e = need->CustomExpenses();
            for (int i = 0; i < e.Count(); ++i)
                if (e[i].ID() == aActID)
                    return e[i].Name();
        }
        return QStringLiteral("Not Found");
    }
    if (is(kPlaceholderSavingsName)) {
        const TSavingsActs& acts = FRetireCalcs.SavingsActs();
        const int idx = acts.IndexOfID(aActID);
        return idx >= 0 ? acts.Items(idx)->ActName(true) : QStringLiteral("Not Found");
    }
    if (is(kPlaceholderPayoutRate)) {
        const int methodType = FamilyOf(aInfo.DataType).Payout;
        bool annuity = false, other = false;
        for (int m = 0; m < FScenarios->Count() && methodType >= 0; ++m)
            if (const TScenarioDataItem* item = FScenarios->Items(m)->ByType(T(methodType), false)) {
                const int method = ToInt(item->Value);
                annuity = annuity || method == rpmAnnuitize;
                other = other || (method != rpmAnnuitize && method != rpmTSPAnnuity);
            }
        return QStringLiteral("Payout ") +
               (annuity && !other ? QStringLiteral("Annuity Rate")
                                  : annuity ? QStringLiteral("Rate") : QStringLiteral("Rate of Return"));
    }
    return aText;
}

QString TdmFedPrintScenarios::CellText(const TGapScenarioItem& aRow, int aScenario, int aGroup, int aActID) const
{
    const TRetireScenarioDataType type = aRow.ScenarioType();
    if (aScenario >= 1 && !FChanges[static_cast<std::size_t>(aScenario)].Contains(type))
        return QStringLiteral("--");
    TRetireScenarioDataType lookup = type;
    for (const TScenarioConvertDataType& cv : FConversions)
        if (cv.ScenarioID == aScenario && cv.ActID == aActID && cv.NewType == type)
            lookup = cv.PrevType;
    const TScenarioDataItems* s = FScenarios->Items(aScenario);
    const TScenarioDataItem* item = nullptr;
    if (!aRow.Info.PromptName.isEmpty()) {
        const TClientSpouse cs = aRow.Info.ClientSpouse();
        item = s->ByType(lookup, FRetireCalcs.Persons(cs).PlanID(), aRow.Info.PromptName, false);
    } else if (aGroup == 0) {
        item = s->ByType(lookup, false);
    } else {
        item = s->ByType(lookup, aActID, false);
    }
    if (!item)
        return QStringLiteral("--");
    TScenarioPrintItem info = aRow.Info;
    if (lookup != type) {
        // A percent contribution shown in the dollar row keeps its own format.
        info = ScenarioPrintItems()[0];
        for (const TScenarioPrintItem& t : ScenarioPrintItems())
            if (t.DataType == lookup)
                info = t;
        info.PromptName = aRow.Info.PromptName;
    }
    return FormatItem(info, *item, aScenario, aActID);
}

QVariant TdmFedPrintScenarios::FamilyValue(TRetireScenarioDataType aFamilyType, int aScenario, int aActID,
                                           bool aSearchDefaults) const
{
    const TScenarioDataItems* s = FScenarios->Items(aScenario);
    const TScenarioDataItem* item =
        aActID != kNoAccount ? s->ByType(aFamilyType, aActID, aSearchDefaults) : s->ByType(aFamilyType, aSearchDefaults);
    return item ? item->Value : QVariant();
}

int TdmFedPrintScenarios::PayoutMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const
{
    const int t = FamilyOf(aType).Payout;
    if (t < 0)
        throw Exception(QStringLiteral("unable to find payout method for scenario type: ") + ScenarioDataTypeName(aType));
    return ToInt(FamilyValue(T(t), aScenario, aActID, true));
}

int TdmFedPrintScenarios::ContribMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const
{
    const int t = FamilyOf(aType).Contrib;
    if (t < 0)
        throw Exception(QStringLiteral("unable to find contrib method for scenario type: ") + ScenarioDataTypeName(aType));
    return ToInt(FamilyValue(T(t), aScenario, aActID, true));
}

int TdmFedPrintScenarios::ReduceMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const
{
    const int t = FamilyOf(aType).Reduce;
    return t < 0 ? 0 : ToInt(FamilyValue(T(t), aScenario, aActID, true), 0);
}

QString TdmFedPrintScenarios::FormatItem(const TScenarioPrintItem& aInfo, const TScenarioDataItem& aItem, int aScenario,
                                         int aActID) const
{
    const int t = aInfo.DataType;
    const QVariant& v = aItem.Value;
    const double d = v.toDouble();
    const auto payout = [&] { return PayoutMethod(aInfo.DataType, aScenario, aActID); };
    // The rate is an index into the factor table: it prints as the factor's percent.
    if (t == radtTaxFactorRate) {
        const int rate = ToInt(v);
        return rate >= 0 && rate <= int(rtfr300)
                   ? Percent(TRetireIncomeDollarModel::ClassGetTaxFactorPercent(static_cast<TRetireTaxFactorRate>(rate)) * 100)
                   : QStringLiteral("?");
    }
    if (In(t, {11, 21, 25, 47, 53, 84}))
        return PayoutMethodCaption(ToInt(v));
    if (In(t, {12, 22, 26, 32, 48, 54})) {
        const int m = payout();
        return m == rpmAnnuitize ? TrimmedDollar(d) : m == rpmTSPAnnuity ? QStringLiteral("--") : TrimmedPercent(d);
    }
    if (In(t, {13, 23, 27, 33, 49, 55}))
        return payout() == rpmPercentOfAct ? Percent(d) : QStringLiteral("--");
    if (In(t, {56, 58, 60, 62, 85})) {
        const int m = payout();
        return m == rpmDollarFlat || m == rpmDollarCOLA ? Dollars(d) : QStringLiteral("--");
    }
    if (In(t, {57, 59, 61, 63}))
        return payout() == rpmTSPAnnuity ? v.toString() : QStringLiteral("--");
    if (In(t, {73, 75, 77, 79, 81, 86})) {
        if (payout() != rpmAnnuitize)
            return QStringLiteral("--");
        return ToInt(v) == 0 ? QStringLiteral("No Reduction") : QStringLiteral("First Death");
    }
    if (In(t, {74, 76, 78, 80, 82, 87})) {
        const bool ok = payout() == rpmAnnuitize && FRetireCalcs.HasSpouse() && ReduceMethod(aInfo.DataType, aScenario, aActID) != 0;
        return ok ? Percent(d) : QStringLiteral("--");
    }
    if (In(t, {6, 16}))
        return MonthName(ToInt(v));
    if (t == 36) {
        const TSSScenario* ss = FSSScenarios ? FSSScenarios->ByID(ToInt(v)) : nullptr;
        return ss ? ss->GetDescription(ssdtShort) : QStringLiteral("Unknown");
    }
    if (In(t, {64, 65})) {
        switch (ToInt(v)) {
        case 0:
            return QStringLiteral("No Social Security");
        case 1:
            return QStringLiteral("At Retirement");
        case 2:
            return QStringLiteral("Full Retirement Age");
        case 3:
            return QStringLiteral("N/A");
        default:
            return QStringLiteral("At Age ") + FormatFloat(QStringLiteral("0.##"), d);
        }
    }
    if (In(t, {14, 24}))
        return FConfig.ShowDBAct(aInfo.ClientSpouse()) ? v.toString() : QStringLiteral("N/A");
    if (InRange(t, 88, 92))
        return ContribMethodCaption(ToInt(v));
    if (In(t, {8, 18, 29, 44, 50})) {
        const int m = ContribMethod(aInfo.DataType, aScenario, aActID);
        if (m == radmDollar)
            return Dollars(d);
        if (m == radmPercentOfPay) {
            const int pt = FamilyOf(t).Percent;
            const QVariant p = FamilyValue(T(pt), aScenario, aActID, false);
            return p.isNull() ? QStringLiteral("--") : Percent(p.toDouble());
        }
        return QStringLiteral("--");
    }
    if (In(t, {93, 94})) {
        if (!FConfig.ShowDBAct(aInfo.ClientSpouse()))
            return QStringLiteral("Not Available (A2)");
        if (aItem.StoreContribInfo)
            return aItem.ContribMethod == ccmPercent ? Percent(aItem.ContribPercent) : Dollars(aItem.ContribDollar.ToDouble());
        return v.toString();
    }
    switch (aItem.DataKind()) {
    case rsdkFloat:
        return aInfo.Format.isEmpty() ? QString::number(d) : FormatFloat(aInfo.Format, d);
    case rsdkInteger:
        return QString::number(ToInt(v, 0));
    case rsdkBool:
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case rsdkVariant:
        return QStringLiteral("?");
    }
    return {};
}

void TdmFedPrintScenarios::AddCalcRows()
{
    const TPensionConfig& pc = Config().Get<TPensionConfig>();
    const bool on[kScenarioCalcRowCount] = {pc.ScenarioCalcAddMonthlySavings, pc.ScenarioCalcAddLumpSumToday,
                                            pc.ScenarioCalcAddLumpSumRetire, pc.ScenarioCalcFirstShortfallDate,
                                            pc.ScenarioCalcCashAvailableAtLifeExpect};
    struct TCalcRow
    {
        int Kind;
        TRetireTaxSavingsMethod Method;
        TGapScenarioItem* Row;
    };
    std::vector<TCalcRow> added;
    const auto add = [&](int aKind, TRetireTaxSavingsMethod aMethod, const QString& aHeading) {
        TGapScenarioItem* row = FScenarioRows.Add(ScenarioCalcPrintItems()[static_cast<std::size_t>(aKind)]);
        if (!aHeading.isEmpty())
            row->Headers[1] = aHeading;
        added.push_back({aKind, aMethod, row});
    };
    const auto isSavings = [](int aKind) { return aKind <= scrLumpSumRetire; };
    // Under a tax method the analysis knows no tax-neutral savings: the savings
    // rows come once in pre-tax and once in after-tax money, each set under its
    // heading as the other reports show them; one cell per value keeps the
    // columns narrow.
    using TMethodHeading = std::pair<TRetireTaxSavingsMethod, QString>;
    const std::vector<TMethodHeading> methods =
        FRetireCalcs.Settings().TaxMethod() != rtmNone
            ? std::vector<TMethodHeading>{{rtsmPreTaxMoney, QStringLiteral("Pre-Tax Savings")},
                                          {rtsmAfterTaxMoney, QStringLiteral("After-Tax Savings")}}
            : std::vector<TMethodHeading>{{rtsmNoTaxes, QString()}};
    for (const auto& [method, heading] : methods)
        for (int k = 0; k < kScenarioCalcRowCount; ++k)
            if (on[k] && isSavings(k))
                add(k, method, heading);
    for (int k = 0; k < kScenarioCalcRowCount; ++k)
        if (on[k] && !isSavings(k))
            add(k, rtsmNoTaxes, {});
    if (added.empty())
        return;
    for (int m = 0; m < FScenarios->Count(); ++m) {
        OnAssignScenario(FScenarios->Items(m)->Name);
        TRetireSavingValues& values = FRetireCalcs.RetireValues();
        const bool spouseFirst = FRetireCalcs.HasSpouse() && FRetireCalcs.Spouse().RetireDate() < FRetireCalcs.Client().RetireDate();
        const int person = spouseFirst ? 1 : 0;
        for (const TCalcRow& c : added) {
            QString text;
            switch (c.Kind) {
            case scrMonthlySavings:
                text = Money0(c.Method == rtsmNoTaxes
                                  ? values.GetMonthlySavingsNeeded(person, 0)
                                  : RoundCurrencyToCents(values.CalcMonthlySavingsNeeded(
                                        person, c.Method, 0, TRetireSavingValues::NoBracket)));
                break;
            case scrLumpSumToday:
                text = Money0(values.GetLumpSumSavingsNeeded(c.Method, false, 0));
                break;
            case scrLumpSumRetire:
                text = Money0(values.GetLumpSumSavingsNeeded(c.Method, true, 0));
                break;
            case scrFirstShortfall: {
                TRetireValuesMonthlyMonies& months = values.MonthlyValues();
                const int idx = months.FirstShortfallIdx();
                text = idx < 0 ? QStringLiteral("N/A") : NeedsShortDateText(months[idx].Date());
                break;
            }
            case scrBalanceAtLifeExpect:
                text = Money0(values.BalanceAtEnd());
                break;
            }
            c.Row->Values << text;
        }
    }
}

int TdmFedPrintScenarios::GroupOfValue(int aRecord) const
{
    int start = 0;
    for (int g = 0; g < FGroupCount; ++g) {
        const int size = FColumnsInGroup[static_cast<std::size_t>(g)] * RowCount();
        if (aRecord >= start && aRecord < start + size)
            return g;
        start += size;
    }
    return -1;
}

int TdmFedPrintScenarios::RecordCount(const QString& aPipeline) const
{
    const auto is = [&aPipeline](const char* aName) { return aPipeline.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
    if (is("plGapScenarioConfig"))
        return FColumnCount > 0 ? 1 : 0;
    if (is("plGapScenarioHeaders"))
        return FRecordCounts[0];
    if (is("plGapScenarioGroups"))
        return FRecordCounts[1];
    if (is("plGapScenarioRows"))
        return FPrintGroup >= 0 ? RowCount() : FRecordCounts[2];
    if (is("plGapScenarioRowValues"))
        return FRecordCounts[3];
    return 0;
}

QVariant TdmFedPrintScenarios::FieldValue(const QString& aPipeline, int aRecord, const QString& aField) const
{
    for (const auto& p : FPipes)
        if (p->Name().compare(aPipeline, Qt::CaseInsensitive) == 0)
            return p->Value(aRecord, aField);
    return {};
}

void TdmFedPrintScenarios::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    for (const auto& p : FPipes)
        aPipelines.Add(p.get());
    aHooks.Bands.insert(QStringLiteral("GapScenarioGroup"), [this](TBandPrint& b) {
        FPrintGroup = b.Record;
        for (auto& p : FPipes)
            p->SetRecordCount(RecordCount(p->Name()));
    });
    aHooks.Bands.insert(QStringLiteral("GapScenarioRow"), [this](TBandPrint& b) { FPrintRow = b.Record; });
    // Group headers of empty header texts print nothing.
    aHooks.Bands.insert(QStringLiteral("GapScenarioHeader"), [this](TBandPrint& b) {
        if (FPrintGroup < 0 || b.Record < 0 || b.Record >= RowCount() || !b.Band)
            return;
        b.Visible = !FieldValue(QStringLiteral("plGapScenarioRows"), b.Record, b.Band->GroupField).toString().isEmpty();
    });
    // A row without a first header belongs to no group: the loose caption,
    // at the headers' indent, prints instead of the indented one.
    aHooks.Components.insert(QStringLiteral("GapScenarioCaption"), [this](TComponentPrint& c) {
        const bool row = FPrintGroup >= 0 && FPrintRow >= 0 && FPrintRow < RowCount();
        const bool loose = row && FScenarioRows.Items(FPrintRow)->Header(1).isEmpty();
        const bool looseField = c.Component && c.Component->Name == QLatin1String("LooseCaption");
        c.Visible = row && loose == looseField;
    });
    // Cell k of the column group: the scenario name in the heads, the value in a row.
    const auto cellIndex = [](const TComponentPrint& c) {
        const QString name = c.Component ? c.Component->Name : QString();
        return name.isEmpty() ? -1 : name.right(1).toInt();
    };
    aHooks.Components.insert(QStringLiteral("GapScenarioHead"), [this, cellIndex](TComponentPrint& c) {
        const int k = cellIndex(c);
        const int col = FPrintGroup * kColumnsPerGroup + k;
        c.Visible = FPrintGroup >= 0 && k >= 0 && k < FColumnsInGroup.at(static_cast<std::size_t>(FPrintGroup));
        c.Text = c.Visible ? FHeaders.value(col) : QString();
    });
    aHooks.Components.insert(QStringLiteral("GapScenarioCell"), [this, cellIndex](TComponentPrint& c) {
        const int k = cellIndex(c);
        c.Visible = FPrintGroup >= 0 && FPrintRow >= 0 && FPrintRow < RowCount() && k >= 0 &&
                    k < FColumnsInGroup.at(static_cast<std::size_t>(FPrintGroup));
        if (!c.Visible) {
            c.Text.clear();
            return;
        }
        const QString v = FScenarioRows.Items(FPrintRow)->Values.value(FPrintGroup * kColumnsPerGroup + k);
        c.Text = v.isEmpty() ? QStringLiteral("--") : v;
    });
}
