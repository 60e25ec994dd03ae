#include "gap/savings/DBCalcSAdm.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "reports/ReportClasses.h"

namespace {

const char* const ReportKeys[] = {"CTW",        "DBOption",  "DCAccumROR",         "DCPayoutROR",
                                  "RetireAge",  "Need",      "LifeExpect",         "Inflation",
                                  "AddSavignsAccumROR", "AddSavingsPayoutROR", "SS", "LumpSum"};
static_assert(std::size(ReportKeys) == TEnumTraits<TRetireSavingsSolution>::Count, "a report key per kind of scenario");

const char* const PageHeaderText =
    "Retirement planning is important.  But every individual has a unique and complex set of circumstances, making "
    "retirement planning a complex issue. With so many factors to consider (e.g. retirement age, inflation, income "
    "needed, life expectancy, rates of return, risk tolerance), many are overwhelmed by the complexity of the "
    "process. For example, how does changing the retirement age (one retirement factor) change the additional "
    "monthly savings needed? Below are a variety of scenarios that illustrate how changing a particular factor "
    "affects the additional savings calculations needed for retirement. In the charts below, unless otherwise "
    "noted, the middle bar represents the current scenario. The bars on either side represent what happens to the "
    "additional savings needed when the illustrated factor is changed.";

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
    using T = TPipelineFieldType;
    using S = TRetirementScenario;
    const auto scenario = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FPrintingOptions.Count())
                return {};
            return aAnswer(FPrintingOptions.Items(aRecord));
        };
    };
    TPipelineFieldTable analysis(QStringLiteral("plSavingsAnalysis"));
    analysis.Field("PageHeader", T::pftMemo, [this](int) -> QVariant { return FPageHeader; })
        .Field("RecIdx", T::pftInteger, [](int aRecord) -> QVariant { return aRecord; })
        .Field("CS_ID", T::pftInteger, scenario([](const S& s) -> QVariant { return static_cast<int>(s.CS); }))
        .Field("ClientSpouseName", T::pftString, scenario([](const S& s) -> QVariant {
                   return dmMaster().GetPersonsFirstName(s.CS, s.CS == csSpouse ? QStringLiteral("the Spouse") : QStringLiteral("the Client"));
               }))
        .Field("Scenario", T::pftInteger, scenario([](const S& s) -> QVariant { return static_cast<int>(s.Scenario); }))
        .Field("Title", T::pftString, scenario([](const S& s) -> QVariant { return s.Title; }))
        .Field("Description", T::pftMemo, scenario([](const S& s) -> QVariant { return ReplaceReportVariables(s.Descrip); }))
        .Field("IsLastGroup", T::pftBoolean, scenario([this](const S& s) -> QVariant {
                   return s.CS == FPrintingOptions.Items(FPrintingOptions.Count() - 1).CS;
               }))
        .Field("ChartHeight", T::pftFloat, scenario([this](const S&) -> QVariant { return static_cast<double>(FChartHeight); }))
        .Field("Chart", T::pftPicture, scenario([](const S& s) -> QVariant { return s.Picture.isNull() ? QVariant() : QVariant(s.Picture); }));
    FPipelines.Declare(analysis);

    TPipelineFieldTable current(QStringLiteral("plGASavingsAnalysisCurrent"));
    current.Field("CS_ID", T::pftInteger, [](int aRecord) -> QVariant { return aRecord; })
        .Field("Description", T::pftMemo, [this](int aRecord) -> QVariant {
            return aRecord > 1 ? QStringLiteral("Error in accessing data") : FCurrDescrip[static_cast<std::size_t>(aRecord)];
        });
    FPipelines.Declare(current);

    // A title and a description per kind of scenario, for the reports that show one chart.
    TPipelineFieldTable oneChart(QStringLiteral("plSavingsAnalysis_OneChart"));
    for (int k = 0; k < TEnumTraits<TRetireSavingsSolution>::Count; ++k) {
        const auto kind = static_cast<TRetireSavingsSolution>(k);
        const auto chart = [this, kind](bool aTitle) {
            return [this, kind, aTitle](int) -> QVariant {
                const TRetirementScenario* s = FPrintingOptions.GetScenarios(kind);
                if (!s)
                    return {};
                return aTitle ? s->Title : ReplaceReportVariables(s->Descrip);
            };
        };
        oneChart.Field(QStringLiteral("Title_") + QLatin1String(ReportKeys[k]), T::pftString, chart(true))
            .Field(QStringLiteral("Descrip_") + QLatin1String(ReportKeys[k]), T::pftMemo, chart(false))
            // Null while no chart of this kind is printed.
            .MayBeEmpty(QStringLiteral("Title_") + QLatin1String(ReportKeys[k]))
            .MayBeEmpty(QStringLiteral("Descrip_") + QLatin1String(ReportKeys[k]));
    }
    FPipelines.Declare(oneChart, 1);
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
