#include "reports/CombinedReport.h"

#include <algorithm>

#include "foundation/types/Clock.h"
#include "platform/report/ParentBands.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportMeasure.h"
#include "reports/ReportCatalogue.h"

QString AgentInfoText(const QString& aAgentName, const QDate& aDate)
{
    return QStringLiteral("Agent: %1; Date: %2; ZARQ Version: %3")
        .arg(aAgentName, ReportDateText(aDate), QStringLiteral("Tarrow"));
}

void AddAgentInfoLabel(TReportDefinition& aReport, const QString& aAgentName, const QDate& aDate)
{
    TReportBand* band = nullptr;
    for (const TBandKind kind : {TBandKind::PageHeader, TBandKind::Title, TBandKind::PageFooter, TBandKind::Detail}) {
        for (TReportBand& b : aReport.Bands)
            if (b.Kind == kind && b.Visible) {
                band = &b;
                break;
            }
        if (band)
            break;
    }
    if (!band)
        return;
    // A band of section sub-reports prints no page of its own: a line there
    // would make one, blank. Each section carries the line instead.
    const bool sectionsOnly = band->Kind == TBandKind::Detail && !band->Components.isEmpty()
        && std::all_of(band->Components.begin(), band->Components.end(), [](const TReportComponent& c) {
               return c.Kind == TComponentKind::SubReport && c.SubReportStyle == TSubReportStyle::Section && c.SubReport;
           });
    if (sectionsOnly) {
        for (TReportComponent& c : band->Components)
            AddAgentInfoLabel(*c.SubReport, aAgentName, aDate);
        return;
    }
    band->Components.removeIf([](const TReportComponent& c) {
        return c.Name.compare(QLatin1String(AgentInfoLabelName), Qt::CaseInsensitive) == 0;
    });
    TReportComponent label;
    label.Name = QString::fromLatin1(AgentInfoLabelName);
    label.Kind = TComponentKind::Label;
    label.Text = AgentInfoText(aAgentName, aDate);
    label.Font.Size = 1;
    label.Font.Color = Qt::white;
    label.Rect = QRectF(0, 0, ReportMeasure::TextWidth(label.Font, label.Text) + 0.01,
                        ReportMeasure::LineHeight(label.Font));
    band->Components.prepend(label);
}

TCombinedReportBuilder::TCombinedReportBuilder(const TdmZARQPrint& aCatalogue, const TReportDef& aScheme)
    : FCatalogue(aCatalogue), FScheme(aScheme)
{
}

TReportDefinition TCombinedReportBuilder::LoadEntry(const TCalculatorReport& aEntry) const
{
    switch (aEntry.ReportSource()) {
    case TZARQReportSource::trsDBReport:
    case TZARQReportSource::trsFileReport:
        return FCatalogue.LoadDefinition(aEntry.ReportID(), FScheme);
    default:
        throw EReportError(QStringLiteral("Report type not supported"));
    }
}

void ApplyReportPageSetup(TReportDefinition& aReport, const TCombinedReportItem& aItem)
{
    if (aItem.PaperSize && aItem.PaperSize->width() > 0 && aItem.PaperSize->height() > 0)
        aReport.PaperSize = *aItem.PaperSize;
    if (aItem.Orientation && !aItem.Entry.FixedOrientation)
        aReport.Landscape = *aItem.Orientation == TReportOrientation::poLandscape;
}

std::shared_ptr<TReportDefinition> TCombinedReportBuilder::Section(const TCombinedReportItem& aItem, bool aInContents) const
{
    const TCalculatorReport& entry = aItem.Entry;
    auto def = std::make_shared<TReportDefinition>(LoadEntry(entry));
    // Section names must differ: the same template may print for two windows.
    def->Name = def->Name + QLatin1Char('_') + entry.ReportID();
    if (!entry.Caption().isEmpty())
        def->Caption = entry.Caption();
    def->Category = aItem.Category;
    def->InTableOfContents = aInContents;
    ApplyReportPageSetup(*def, aItem);
    return def;
}

std::shared_ptr<TReportDefinition> TCombinedReportBuilder::CombinedSection(const TCombinedReportRequest& aRequest,
                                                                           const TCombinedReportItem& aItem,
                                                                           bool aInContents) const
{
    auto def = Section(aItem, aInContents);
    def->Margins += ParentMarginsOf(aRequest, aItem);
    AddAgentInfoLabel(*def, aRequest.AgentName, PrintDate(aRequest));
    return def;
}

QMarginsF TCombinedReportBuilder::ParentMarginsOf(const TCombinedReportRequest& aRequest, const TCombinedReportItem& aItem)
{
    return aItem.Entry.PrintStandalone() || aItem.Entry.ClearParentMargins() ? QMarginsF() : aRequest.ParentMargins;
}

TReportDefinition TCombinedReportBuilder::LoadItem(const TCombinedReportRequest& aRequest,
                                                   const TCombinedReportItem& aItem) const
{
    TReportDefinition def = *Section(aItem, false);
    def.Margins += ParentMarginsOf(aRequest, aItem);
    return def;
}

QDate TCombinedReportBuilder::PrintDate(const TCombinedReportRequest& aRequest)
{
    return aRequest.PrintDate.isValid() ? aRequest.PrintDate : DateTime::ToQDate(Clock::Today());
}

// A parent band owns the pages of the reports inside it: it lies within the
// parent margins unless a report of the request clears them; it carries the
// agent line.
void TCombinedReportBuilder::PrepareParentBands(const TCombinedReportRequest& aRequest,
                                                const TParentBandReport& aReport) const
{
    bool cleared = false;
    for (const TCombinedReportItem& item : aRequest.Reports)
        cleared = cleared || (!item.Entry.PrintStandalone() && item.Entry.ClearParentMargins());
    const TParentBandSubReports& bands = aReport.ParentBands();
    for (int i = 0; i < bands.Count(); ++i)
        if (const std::shared_ptr<TReportDefinition>& band = bands[i].SubReport) {
            if (!cleared)
                band->Margins += aRequest.ParentMargins;
            AddAgentInfoLabel(*band, aRequest.AgentName, PrintDate(aRequest));
        }
}

QList<TCombinedReportRequest> SplitStandaloneJobs(const TCombinedReportRequest& aRequest)
{
    QList<TCombinedReportRequest> jobs;
    TCombinedReportRequest alone = aRequest;
    alone.Reports.clear();
    alone.Cover.reset();
    alone.IncludeTableOfContents = false;
    TCombinedReportRequest rest = aRequest;
    rest.Reports.clear();
    for (const TCombinedReportItem& item : aRequest.Reports) {
        if (!item.Entry.PrintStandalone()) {
            rest.Reports.append(item);
            continue;
        }
        TCombinedReportRequest job = alone;
        job.Reports = {item};
        jobs.append(job);
    }
    if (!rest.Reports.isEmpty())
        jobs.append(rest);
    return jobs;
}

TPageArchive TCombinedReportBuilder::Generate(const TCombinedReportRequest& aRequest, const TPipelineSet& aPipelines,
                                              const TReportHooks& aHooks) const
{
    FJobs.clear();
    TPageArchive all;
    for (const TCombinedReportRequest& job : SplitStandaloneJobs(aRequest)) {
        // The combined job holds no stand-alone report.
        const TCombinedReportItem& item = job.Reports.first();
        if (!item.Entry.PrintStandalone()) {
            all.Append(GenerateCombined(job, aPipelines, aHooks));
            continue;
        }
        FJobs.append(item.Entry.ReportID());
        if (OnJobStarted)
            OnJobStarted(item.Entry.ReportID());
        // A report printing on its own has its own margins; it still carries the agent line.
        auto section = Section(item, false);
        AddAgentInfoLabel(*section, job.AgentName, PrintDate(job));
        TReportGenerator gen(aPipelines, aHooks);
        gen.SetPrintDate(job.PrintDate);
        all.Append(gen.Generate(CombinedReport(job.Name, {section})));
    }
    return all;
}

TPageArchive TCombinedReportBuilder::GenerateCombined(const TCombinedReportRequest& aJob, const TPipelineSet& aPipelines,
                                                      const TReportHooks& aHooks) const
{
    // Reports naming a parent report print inside that parent's band; a
    // parent the templates database lacks leaves them sections of their own.
    TParentBandReport report(aJob.Name, [this](const QString& aParentID) -> std::shared_ptr<const TReportDefinition> {
        bool numeric = false;
        aParentID.toInt(&numeric);
        if (!numeric || !FCatalogue.ReportIDExists(aParentID))
            return nullptr;
        return std::make_shared<TReportDefinition>(FCatalogue.LoadDefinition(aParentID, FScheme));
    });
    if (aJob.Cover)
        report.AddReport(CombinedSection(aJob, {*aJob.Cover, {}, {}, {}}, false));
    if (aJob.IncludeTableOfContents) {
        TCalculatorReport toc;
        toc.SetValues(QString::number(TableOfContentsID), QStringLiteral("TOC"), QStringLiteral("Table of Contents"),
                      {}, 0, false, false, {}, TZARQReportSource::trsDBReport, true, false, false, {}, true,
                      TReportOrientation::poLandscape, true);
        report.AddReport(CombinedSection(aJob, {toc, {}, {}, {}}, false));
    }
    for (const TCombinedReportItem& item : aJob.Reports)
        report.AddReport(CombinedSection(aJob, item, item.Entry.IncludeInTOC), item.Entry.ParentReportID);
    FJobs.append(QStringLiteral("Combined"));
    if (OnJobStarted)
        OnJobStarted(QStringLiteral("Combined"));
    PrepareParentBands(aJob, report);
    TReportGenerator gen(aPipelines, aHooks);
    gen.SetPrintDate(aJob.PrintDate);
    // Contents pages count within the combined job; the stand-alone pages
    // printed before it shift them.
    return gen.Generate(report.Report());
}
