#pragma once

// The data of the printed paycheck analysis: the input lines of the current
// paycheck, the comparison rows of the current, Quick Max and proposed
// paychecks with their footnote, the disclaimer and the chart legend. The
// lists are filled once per print run; the report pipelines answer their
// fields from them by name (letter case ignored). No windows here.

#include "calculators/paycheck/print/PayPrintFed1040.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/types/Currency.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "model/tax/paycheck/PaycheckValuePrompts.h"
#include "platform/report/PipelineFieldTable.h"
#include "reports/ReportClasses.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TdmPayCalc;
class TPaycheck;
class TPipelineSet;
struct TReportHooks;

class TdmPayPrint
{
public:
    using TPersonName = std::function<QString(TClientSpouse aCS)>;
    TdmPayPrint(TdmPayCalc& aPayCalc, TPersonName aPersonName);
    // The field tables answer for this object, so it stays where it is made.
    TdmPayPrint(const TdmPayPrint&) = delete;
    TdmPayPrint& operator=(const TdmPayPrint&) = delete;

    // Fills every list from the shown paychecks of aActivePerson.
    void PreparePrint(TClientSpouse aActivePerson, TPaycheckIllustrationType aActive, TPaycheckIllustrationType aSecond,
                      TPaycheckIllustrationType aThird, bool aFederalActive, TPaycheckTaxDisplayMethod aTaxDisplay);

    // The report pipelines over this module and the hooks of its templates
    // (they read it while it lives).
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) const;
    QVariant ConfigValue(const QString& aField) const;
    QVariant PromptsValue(int aRecord, const QString& aField) const;
    QVariant CalcsValue(int aRecord, const QString& aField) const;
    QVariant LegendValue(int aRecord, const QString& aField) const;

    const TPaycheckValuePrompts& Fed1040Values() const { return F1040Values; }
    const T1040Records& Fed1040AddIncome() const { return F1040AddIncome; }
    const T1040Records& Fed1040AdjIncome() const { return F1040AdjIncome; }
    const T1040Records& Fed1040SchedA() const { return F1040SchedA; }
    const T1040Records& Fed1040ClientYTD() const { return F1040ClientYTD; }
    const T1040Records& Fed1040SpouseYTD() const { return F1040SpouseYTD; }
    const T1040AnalysisRecords& Fed1040Analysis() const { return F1040Analysis; }

    const TZARQReportPromptList& PaycheckPrompts() const { return FPaycheckPrompts; }
    const TPaycheckValuePrompts& PaycheckValues() const { return FPaycheckValues; }
    const QString& Disclaimer() const { return FPaycheckDisclaimer; }
    const QString& Footnote() const { return FPaycheckCalcsFootnote; }
    // The legend of the paycheck charts: a text and its colour (0x00BBGGRR).
    std::vector<std::pair<QString, TColor>>& PaycheckChartLegend() { return FPaycheckChartLegend; }
    TPaycheckIllustrationType ColumnScenario(int aColumn) const;
    TPaycheckIllustrationType SecondScenario() const { return F2ndScenario; }
    TPaycheckIllustrationType ThirdScenario() const { return F3rdScenario; }

    static QString Money(Currency aValue);
    static QString Percent(double aValue);

private:
    TPaycheck& Paycheck(TPaycheckIllustrationType aType) const;
    void ClearFederal();
    void PrepareFederal(TPaycheckIllustrationType aActive);
    void AddYTDLines(T1040Records& aLines, TClientSpouse aCS);
    void BuildTopBracketAnalysis();
    QString BuildDisclaimer() const;
    void BuildPrompts();
    void BuildCalcs(TPaycheckTaxDisplayMethod aTaxDisplay);
    void AddItemizedPrompts(const QString& aHeader, const class TPaycheckDeductItems& aItems);
    bool ColumnsAll(const std::function<bool(TPaycheck&)>& aTest) const;
    // The tables of the pipelines; their answers read this module while it lives.
    struct TTables
    {
        TPipelineFieldTable Config{QStringLiteral("plPaycheckConfig")};
        TPipelineFieldTable Prompts{QStringLiteral("plPaycheckPrompts")};
        TPipelineFieldTable Calcs{QStringLiteral("plPaycheckCalcs")};
        TPipelineFieldTable Legend{QStringLiteral("plPaycheckChartLegend")};
        TPipelineFieldTable Fed1040Calcs{QStringLiteral("pl1040Calcs")};
        TPipelineFieldTable Fed1040Overview{QStringLiteral("plFed1040Overview")};
        TPipelineFieldTable Fed1040Brackets{QStringLiteral("plFed1040Brackets")};
        TPipelineFieldTable Fed1040Data{QStringLiteral("pl1040Data")};
        TPipelineFieldTable Fed1040Analysis{QStringLiteral("pl1040BracketAnalysis")};
        // The detail lists of the 1040, each with its lines.
        QList<std::pair<const T1040Records*, TPipelineFieldTable>> Fed1040Lines;
    };
    const TTables& Tables() const;
    void AddFed1040Fields(TTables& aTables) const;

    TdmPayCalc& FdmPayCalcs;
    TPersonName FPersonName;
    TPaySetup& FPaySetup;
    TClientSpouse FActivePerson = csClient;
    TPaycheckIllustrationType FActiveScenario = pitCurrent;
    QString FPaycheckDisclaimer;
    TPaycheckIllustrationType FClm2Scenario = pitMaximum;
    TPaycheckIllustrationType FClm3Scenario = pitProposed1;
    TPaycheckIllustrationType FClm4Scenario = pitProposed2;
    TPaycheckIllustrationType F2ndScenario = pitMaximum;
    TPaycheckIllustrationType F3rdScenario = pitProposed1;
    int FColumnCount = 4;
    mutable std::shared_ptr<const TTables> FTables;
    TZARQReportPromptList FPaycheckPrompts;
    TPaycheckValuePrompts FPaycheckValues;
    std::vector<std::pair<QString, TColor>> FPaycheckChartLegend;
    QString FPaycheckCalcsFootnote;
    TPaycheckValuePrompts F1040Values;
    T1040Records F1040AddIncome;
    T1040Records F1040AdjIncome;
    T1040Records F1040SchedA;
    T1040Records F1040ClientYTD;
    T1040Records F1040SpouseYTD;
    T1040AnalysisRecords F1040Analysis;
    int FFed1040OverviewCount = 0;
    int FFed1040BracketCount = 0;
    // The state tax year the input lines found (none: no state rows).
    bool FHasStateYear = false;
};

// What GetEnableReport reads of the window besides the report's words.
struct TPayReportViews
{
    bool Showing1040 = false;
    bool ShowingProjections = false;
    // The cost-of-waiting reports go with the cost-of-waiting page.
    bool CostToWaitRegistered = false;
    bool LastEditor1040 = false;
    int VisiblePaycheckCount = 1;
};
// Whether a catalogue report of the paycheck window is offered.
TZARQReportEnabled PaycheckReportEnabled(const QString& aReportType, const QStringList& aProperties,
                                         const TPayReportViews& aViews);
// The first "%FOCUSED%", "%SECONDARY%" and "%TERTIARY%" become the names of the three illustrations.
QString PaycheckReportName(QString aName, TPaycheckIllustrationType aFocused, TPaycheckIllustrationType aSecond,
                           TPaycheckIllustrationType aThird);
