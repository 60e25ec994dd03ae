#pragma once

// The defined-benefit plan report as the Quick Gap prints it: the plan
// descriptions of the persons whose plan prints one (TDBPlanReportSource,
// with a text parser per person), their tagged texts turned into the
// report's rich text, answered through the five pipelines of the report data
// and the hook its template names ("DBPlanRptItem").

#include "engine/projection/analysis/DBPlanReportSource.h"

#include <QString>

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;
class TRetireCalcs;
struct TComponentPrint;
struct TReportHooks;

class TQGDBPlanReport
{
public:
    explicit TQGDBPlanReport(TRetireCalcs& aCalcs);
    ~TQGDBPlanReport();

    // Collects the accounts afresh and prepares their items; true when at
    // least one account is to be printed.
    bool Prepare();
    int AccountCount() const { return FSource.AccountCount(); }
    TdmDBActReporting& Data() { return FSource.Data(); }

    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);

    // "<highlight>" marks a plan's own term: bold in the report; everything
    // else prints as typed.
    static QString TaggedTextToHtml(const QString& aText);
    // An item's rate table (one to three column pairs) as rich text; empty
    // without one.
    QString ItemTableHtml(int aItem) const;

private:
    void ItemHook(TComponentPrint& aPrint) const;

    TDBPlanReportSource FSource;
    const TdmDBActReporting& FReport;
    std::vector<std::shared_ptr<TDataPipeline>> FPipelines;
};
