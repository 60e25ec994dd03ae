#pragma once

// One print run of several chosen reports of one or more printable windows:
// the reports that print on their own first, each as a job of its own, then
// the cover, the table of contents and the other reports in one combined
// report, all in one page archive.

#include "platform/report/PageArchive.h"
#include "platform/report/ReportGenerator.h"
#include "reports/ReportClasses.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TdmZARQPrint;
struct TReportDef;

// A report of the run with what the table of contents lists for it.
struct TCombinedReportItem
{
    TCalculatorReport Entry;
    QString Category;
    // The orientation its printer settings ask for; empty keeps the template's.
    std::optional<TReportOrientation> Orientation;
};

struct TCombinedReportRequest
{
    QString Name;
    std::optional<TCalculatorReport> Cover;
    bool IncludeTableOfContents = false;
    QList<TCombinedReportItem> Reports;   // in print order
};

class TCombinedReportBuilder
{
public:
    TCombinedReportBuilder(const TdmZARQPrint& aCatalogue, const TReportDef& aScheme);

    // The entry's template as a definition: database and file reports only,
    // any other source raises EReportError "Report type not supported".
    TReportDefinition LoadEntry(const TCalculatorReport& aEntry) const;
    // Told before each job is generated, with its name ("Combined" for the
    // combined report).
    std::function<void(const QString& aJob)> OnJobStarted;
    // Generates every job of the request into one archive. Raises
    // EReportCancelled when a hook's cancel question says so.
    TPageArchive Generate(const TCombinedReportRequest& aRequest, const TPipelineSet& aPipelines,
                          const TReportHooks& aHooks) const;
    // The jobs the last Generate made, in order: the stand-alone reports' ids,
    // then "Combined" when any report went into the combined report.
    const QStringList& Jobs() const { return FJobs; }

private:
    std::shared_ptr<TReportDefinition> Section(const TCalculatorReport& aEntry, const QString& aCategory,
                                               const std::optional<TReportOrientation>& aOrientation,
                                               bool aInContents) const;
    const TdmZARQPrint& FCatalogue;
    const TReportDef& FScheme;
    mutable QStringList FJobs;
};
