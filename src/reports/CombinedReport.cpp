#include "reports/CombinedReport.h"

#include "platform/report/ParentBands.h"
#include "reports/ReportCatalogue.h"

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

std::shared_ptr<TReportDefinition> TCombinedReportBuilder::Section(const TCalculatorReport& aEntry,
                                                                   const QString& aCategory,
                                                                   const std::optional<TReportOrientation>& aOrientation,
                                                                   bool aInContents) const
{
    auto def = std::make_shared<TReportDefinition>(LoadEntry(aEntry));
    // Section names must differ: the same template may print for two windows.
    def->Name = def->Name + QLatin1Char('_') + aEntry.ReportID();
    if (!aEntry.Caption().isEmpty())
        def->Caption = aEntry.Caption();
    def->Category = aCategory;
    def->InTableOfContents = aInContents;
    if (aOrientation && !aEntry.FixedOrientation)
        def->Landscape = *aOrientation == TReportOrientation::poLandscape;
    return def;
}

TPageArchive TCombinedReportBuilder::Generate(const TCombinedReportRequest& aRequest, const TPipelineSet& aPipelines,
                                              const TReportHooks& aHooks) const
{
    FJobs.clear();
    TPageArchive all;
    QList<const TCombinedReportItem*> combined;
    for (const TCombinedReportItem& item : aRequest.Reports) {
        if (!item.Entry.PrintStandalone()) {
            combined.append(&item);
            continue;
        }
        FJobs.append(item.Entry.ReportID());
        if (OnJobStarted)
            OnJobStarted(item.Entry.ReportID());
        TReportGenerator gen(aPipelines, aHooks);
        const TPageArchive job =
            gen.Generate(CombinedReport(aRequest.Name, {Section(item.Entry, item.Category, item.Orientation, false)}));
        all.Pages.append(job.Pages);
    }
    if (combined.isEmpty())
        return all;

    // Reports naming a parent report print inside that parent's band; a
    // parent the templates database lacks leaves them sections of their own.
    TParentBandReport report(aRequest.Name, [this](const QString& aParentID) -> std::shared_ptr<const TReportDefinition> {
        bool numeric = false;
        aParentID.toInt(&numeric);
        if (!numeric || !FCatalogue.ReportIDExists(aParentID))
            return nullptr;
        return std::make_shared<TReportDefinition>(FCatalogue.LoadDefinition(aParentID, FScheme));
    });
    if (aRequest.Cover)
        report.AddReport(Section(*aRequest.Cover, {}, {}, false));
    if (aRequest.IncludeTableOfContents) {
        TCalculatorReport toc;
        toc.SetValues(QString::number(TableOfContentsID), QStringLiteral("TOC"), QStringLiteral("Table of Contents"),
                      {}, 0, false, false, {}, TZARQReportSource::trsDBReport, true, false, false, {}, true,
                      TReportOrientation::poLandscape, true);
        report.AddReport(Section(toc, {}, {}, false));
    }
    for (const TCombinedReportItem* item : combined)
        report.AddReport(Section(item->Entry, item->Category, item->Orientation, item->Entry.IncludeInTOC),
                         item->Entry.ParentReportID);
    FJobs.append(QStringLiteral("Combined"));
    if (OnJobStarted)
        OnJobStarted(QStringLiteral("Combined"));
    TReportGenerator gen(aPipelines, aHooks);
    TPageArchive job = gen.Generate(report.Report());
    // Contents pages count within the combined job; the stand-alone pages
    // printed before it shift them.
    const int offset = all.PageCount();
    for (TTocEntry& e : job.Contents) {
        if (e.Page > 0)
            e.Page += offset;
        if (e.EndPage > 0)
            e.EndPage += offset;
    }
    all.Pages.append(job.Pages);
    all.Contents = job.Contents;
    return all;
}
