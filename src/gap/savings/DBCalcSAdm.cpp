#include "gap/savings/DBCalcSAdm.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "reports/ReportClasses.h"

namespace {

const char* const ReportKeys[] = {"CTW",        "DBOption",  "DCAccumROR",         "DCPayoutROR",
                                  "RetireAge",  "Need",      "LifeExpect",         "Inflation",
                                  "AddSavignsAccumROR", "AddSavingsPayoutROR", "SS", "LumpSum"};

const char* const PageHeaderText =
    "Retirement planning is important.  But every individual has a unique and complex set of circumstances, making "
    "retirement planning a complex issue. With so many factors to consider (e.g. retirement age, inflation, income "
    "needed, life expectancy, rates of return, risk tolerance), many are overwhelmed by the complexity of the "
    "process. For example, how does changing the retirement age (one retirement factor) change the additional "
    "monthly savings needed? Below are a variety of scenarios that illustrate how changing a particular factor "
    "affects the additional savings calculations needed for retirement. In the charts below, unless otherwise "
    "noted, the middle bar represents the current scenario. The bars on either side represent what happens to the "
    "additional savings needed when the illustrated factor is changed.";

bool IsSAField(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

} // namespace

QString RetireSolutionReportKey(TRetireSavingsSolution aKind)
{
    return QLatin1String(ReportKeys[static_cast<int>(aKind)]);
}

TSavingsScenario& TSavingsScenarios::Add(const QString& aDescrip, double aShortfallPercent, double aMonthlySavings)
{
    TSavingsScenario s;
    s.Descrip = aDescrip;
    s.ShortfallPercent = aShortfallPercent;
    s.MonthlySavings = aMonthlySavings;
    s.Scenario = FScenario;
    s.ScenarioNo = Count() + 1;
    FItems.push_back(s);
    return FItems.back();
}

TRetirementScenario& TRetirementScenarios::Add(TClientSpouse aCS, TRetireSavingsSolution aScenario,
                                               const QString& aDescription, const QString& aTitle)
{
    FItems.push_back(std::make_unique<TRetirementScenario>(aCS, aDescription, aTitle, aScenario));
    return *FItems.back();
}

TRetirementScenario* TRetirementScenarios::GetScenarios(TRetireSavingsSolution aKind) const
{
    for (const auto& s : FItems)
        if (s->Scenario == aKind)
            return s.get();
    return nullptr;
}

int TRetirementScenarios::ScenarioCount() const
{
    int n = 0;
    for (const auto& s : FItems)
        n += s->Scenarios.Count();
    return n;
}

const TSavingsScenario* TRetirementScenarios::GetScanrioByIdx(int aIndex) const
{
    if (aIndex < 0)
        return nullptr;
    for (const auto& s : FItems) {
        if (aIndex < s->Scenarios.Count())
            return &s->Scenarios.Items(aIndex);
        aIndex -= s->Scenarios.Count();
    }
    return nullptr;
}

TdmDBCalcSavingsAnalysis::TdmDBCalcSavingsAnalysis(TRetireCalcs& aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    FPipelines.Declare("plSavingsAnalysis", 0,
                       {"PageHeader", "RecIdx", "CS_ID", "ClientSpouseName", "Scenario", "Title", "Description",
                        "IsLastGroup", "ChartHeight", "Chart"},
                       [this](int aRecord, const QString& aField) { return plSavingsAnalysisGetFieldValue(aRecord, aField); });
    FPipelines.Declare("plGASavingsAnalysisCurrent", 0, {"CS_ID", "Description"},
                       [this](int aRecord, const QString& aField) {
                           return plGASavingsAnalysisCurrentGetFieldValue(aRecord, aField);
                       });
    QStringList oneChart;
    for (const char* key : ReportKeys)
        oneChart << QStringLiteral("Title_") + QLatin1String(key) << QStringLiteral("Descrip_") + QLatin1String(key);
    FPipelines.Declare(QStringLiteral("plSavingsAnalysis_OneChart"), 1, oneChart,
                       [this](int, const QString& aField) { return plSavingsAnalysis_OneChartGetFieldValue(aField); });
}

void TdmDBCalcSavingsAnalysis::InitPrint(bool aTaxMethod)
{
    FChartHeight = aTaxMethod ? 2.29F : 2.0F;
}

void TdmDBCalcSavingsAnalysis::BeforePrint()
{
    FPipelines.SetCount(QStringLiteral("plSavingsAnalysis"), FPrintingOptions.Count());
    const int current = !FCurrDescrip[1].isEmpty() ? 2 : !FCurrDescrip[0].isEmpty() ? 1 : 0;
    FPipelines.SetCount(QStringLiteral("plGASavingsAnalysisCurrent"), current);
    FPageHeader = QLatin1String(PageHeaderText);
    if (FRetireCalcs.HasSpouse())
        FPageHeader += QStringLiteral(" Additional savings occurs until the first retirement.");
}

QVariant TdmDBCalcSavingsAnalysis::plSavingsAnalysisGetFieldValue(int aRecord, const QString& aField) const
{
    if (IsSAField(aField, "PageHeader"))
        return FPageHeader;
    if (IsSAField(aField, "RecIdx"))
        return aRecord;
    if (aRecord < 0 || aRecord >= FPrintingOptions.Count())
        return {};
    const TRetirementScenario& s = FPrintingOptions.Items(aRecord);
    if (IsSAField(aField, "CS_ID"))
        return static_cast<int>(s.CS);
    if (IsSAField(aField, "ClientSpouseName"))
        return dmMaster().GetPersonsFirstName(
            s.CS, s.CS == csSpouse ? QStringLiteral("the Spouse") : QStringLiteral("the Client"));
    if (IsSAField(aField, "Scenario"))
        return static_cast<int>(s.Scenario);
    if (IsSAField(aField, "Title"))
        return s.Title;
    if (IsSAField(aField, "Description"))
        return ReplaceReportVariables(s.Descrip);
    if (IsSAField(aField, "IsLastGroup"))
        return s.CS == FPrintingOptions.Items(FPrintingOptions.Count() - 1).CS;
    if (IsSAField(aField, "ChartHeight"))
        return static_cast<double>(FChartHeight);
    if (IsSAField(aField, "Chart"))
        return s.Picture.isNull() ? QVariant() : QVariant(s.Picture);
    return {};
}

QVariant TdmDBCalcSavingsAnalysis::plGASavingsAnalysisCurrentGetFieldValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    if (IsSAField(aField, "CS_ID"))
        return aRecord;
    if (IsSAField(aField, "Description"))
        return aRecord > 1 ? QStringLiteral("Error in accessing data") : FCurrDescrip[static_cast<std::size_t>(aRecord)];
    return {};
}

QVariant TdmDBCalcSavingsAnalysis::plSavingsAnalysis_OneChartGetFieldValue(const QString& aField) const
{
    for (const bool title : {true, false}) {
        const QString prefix = title ? QStringLiteral("Title_") : QStringLiteral("Descrip_");
        if (!aField.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString key = aField.mid(prefix.size());
        if (key.isEmpty())
            return {};
        for (int k = 0; k < TEnumTraits<TRetireSavingsSolution>::Count; ++k)
            if (key.compare(QLatin1String(ReportKeys[k]), Qt::CaseInsensitive) == 0) {
                const TRetirementScenario* s = FPrintingOptions.GetScenarios(static_cast<TRetireSavingsSolution>(k));
                if (!s)
                    return {};
                return title ? s->Title : ReplaceReportVariables(s->Descrip);
            }
        return {};
    }
    return {};
}

QString TdmDBCalcSavingsAnalysis::ReplaceReportVariables(const QString& aText)
{
    QString s = aText;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = s.indexOf(QLatin1String("<!"), from);
        if (start < 0)
            break;
        const qsizetype end = s.indexOf(QLatin1String("!>"), start + 2);
        if (end < 0)
            break;
        const QString name = s.mid(start + 2, end - start - 2);
        const QVariant& v = GetZARQReportVariables().GetByName(name);
        const QString value = v.isNull() ? QStringLiteral("N/A") : v.toString();
        s.replace(start, end + 2 - start, value);
        from = start + value.size();
    }
    return s;
}
