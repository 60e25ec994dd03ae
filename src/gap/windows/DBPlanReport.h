#pragma once

// The defined-benefit plan report as the Gap Analysis and the Quick Gap
// print it: the plan descriptions of the persons whose plan prints one
// (TDBPlanReportSource, with a text parser per person), their tagged texts
// turned into the report's rich text, answered through the five pipelines of
// the report data and the hook its template names ("DBPlanRptItem").

#include "engine/projection/analysis/DBPlanReportSource.h"

#include <QString>

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;
class TRetireCalcs;
struct TComponentPrint;
struct TReportHooks;

class TDBPlanReport
{
public:
    explicit TDBPlanReport(TRetireCalcs& aCalcs);
    ~TDBPlanReport();

    // The windows' answer for a report with the property "DBPlanReport":
    // while a person's plan is a defined-benefit plan, aReport (made on first
    // need) collects the accounts afresh; true when one is to be printed.
    static bool Offer(std::unique_ptr<TDBPlanReport>& aReport, TRetireCalcs& aCalcs);
    // Collects the accounts afresh and prepares their items; true when at
    // least one account is to be printed.
    bool Prepare();
    // The accounts of the last collection; none once the report was refused.
    int AccountCount() const { return FOffered ? FSource.AccountCount() : 0; }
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
    bool FOffered = false;
};
