#pragma once

// One print run of several chosen reports of one or more printable windows:
// the reports that print on their own first, each as a job of its own, then
// the cover, the table of contents and the other reports in one combined
// report, all in one page archive.

#include "platform/report/PageArchive.h"
#include "platform/report/ReportGenerator.h"
#include "reports/ReportClasses.h"

#include <QDate>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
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
    // The paper they ask for, in inches, portrait; empty keeps the template's.
    std::optional<QSizeF> PaperSize = std::nullopt;
};

// The paper and orientation of the item's printer settings on its template;
// a report of fixed orientation takes the paper only, and the margins stay.
void ApplyReportPageSetup(TReportDefinition& aReport, const TCombinedReportItem& aItem);

struct TCombinedReportRequest
{
    QString Name;
    std::optional<TCalculatorReport> Cover;
    bool IncludeTableOfContents = false;
    QList<TCombinedReportItem> Reports;   // in print order
    // The margins the combined report's reports lie within: a report of it
    // lays its own margins inside them, unless its entry clears the parent
    // margins. The print window hands the combined report's margins here only
    // when one of its reports clears them; until then every report keeps its
    // own page set-up.
    QMarginsF ParentMargins;
    // The hidden agent line every report carries.
    QString AgentName;
    QDate PrintDate;                      // invalid: today
};

// The jobs of a request, in print order: each stand-alone report alone,
// without cover and contents; then, when any report is left, the cover, the
// contents and the other reports together.
QList<TCombinedReportRequest> SplitStandaloneJobs(const TCombinedReportRequest& aRequest);

// "Agent: ...; Date: ...; ZARQ Version: Tarrow".
QString AgentInfoText(const QString& aAgentName, const QDate& aDate);
// Puts the agent line, in white at one point, at the top left of the first
// visible band of page header, title, page footer and detail, behind the
// band's other components; a line already there is replaced. Nothing
// without such a band.
void AddAgentInfoLabel(TReportDefinition& aReport, const QString& aAgentName, const QDate& aDate);
inline constexpr auto AgentInfoLabelName = "lblInvisibleAgentInfo";

class TCombinedReportBuilder
{
public:
    TCombinedReportBuilder(const TdmZARQPrint& aCatalogue, const TReportDef& aScheme);

    // The entry's template as a definition: database and file reports only,
    // any other source raises EReportError "Report type not supported".
    TReportDefinition LoadEntry(const TCalculatorReport& aEntry) const;
    // The item's template as it prints in the request: its page set-up and,
    // within the combined report, its margins inside the parent's.
    TReportDefinition LoadItem(const TCombinedReportRequest& aRequest, const TCombinedReportItem& aItem) const;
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
    // The cover, the contents and the reports that do not print on their own.
    TPageArchive GenerateCombined(const TCombinedReportRequest& aJob, const TPipelineSet& aPipelines,
                                  const TReportHooks& aHooks) const;
    std::shared_ptr<TReportDefinition> Section(const TCombinedReportItem& aItem, bool aInContents) const;
    // What the item's margins grow by: none for a report printing on its own
    // or clearing the parent margins.
    static QMarginsF ParentMarginsOf(const TCombinedReportRequest& aRequest, const TCombinedReportItem& aItem);
    // A section of the combined report: its margins within the parent's, the agent line.
    std::shared_ptr<TReportDefinition> CombinedSection(const TCombinedReportRequest& aRequest,
                                                       const TCombinedReportItem& aItem, bool aInContents) const;
    void PrepareParentBands(const TCombinedReportRequest& aRequest, const class TParentBandReport& aReport) const;
    static QDate PrintDate(const TCombinedReportRequest& aRequest);
    const TdmZARQPrint& FCatalogue;
    const TReportDef& FScheme;
    mutable QStringList FJobs;
};
