#pragma once

#include "foundation/types/Exceptions.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QPicture>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

ZARQ_DECLARE_EXCEPTION(EReportError, Exception)
ZARQ_DECLARE_EXCEPTION(EReportCancelled, Exception)

// What a component hook may change just before the component prints.
struct TComponentPrint
{
    const TReportComponent* Component = nullptr;
    QVariant Value;          // data fields: the field's value
    QString Text;            // the text that will print
    bool Visible = true;
    TReportFont Font;
    int Record = -1;         // the current record of the report's pipeline
    // Where the component prints, in inches within its band; a hook may
    // move or size it (a table whose column count the data decides).
    std::optional<QRectF> Rect;
};

// What a band hook may change before the band prints.
struct TBandPrint
{
    const TReportBand* Band = nullptr;
    const TReportDefinition* Report = nullptr;
    bool Visible = true;
    QColor BackColor;
    int Record = -1;
};

// The C++ side of a report: what a template names by hook, and the pictures
// and images its components show.
struct TReportHooks
{
    QHash<QString, std::function<void(TComponentPrint&)>> Components;
    QHash<QString, std::function<void(TBandPrint&)>> Bands;
    // A chart's picture by name; null when there is none.
    std::function<std::shared_ptr<const QPicture>(const QString& aName)> ChartPicture;
    std::function<QImage(const QString& aName)> Image;
    // The report graphics of a band (images named neither "image..." nor
    // "...COVER..." nor "imgLive..."), asked once a band: the owning windows
    // draw each slot by name at its size in screen pixels, as a bitmap or as
    // a vector picture. A slot left empty prints nothing.
    std::function<void(TZARQReportGraphics& aGraphics)> ReportGraphics;
    // A live image ("imgLive..."), drawn as it prints.
    std::function<void(TZARQReportGraphic& aGraphic)> LiveImage;
    // Asked between records; true ends the generation with EReportCancelled.
    std::function<bool()> Cancelled;
    // Told of every page begun (from 1); progress of long reports.
    std::function<void(int aPage)> PageStarted;
    // Told as each pass begins (from 1), with the page count of the pass
    // before (0 on the first).
    std::function<void(int aPass, int aKnownPages)> PassStarted;
    // Drawn centred behind every page (at its own size, smaller when it
    // would not fit the paper); region fills are left out so it shows.
    QImage Watermark;
};

// The pipeline the generator fills with the table of contents: one row per
// section sub-report that is in the contents (and no other), with the fields
// "ReportName", "Category", "HasCategory" and "PageDescrip".
inline constexpr auto TocPipelineName = "plTableOfContents";

// One report of several, each a section starting on a new page with its own
// page header and footer, in the given order.
TReportDefinition CombinedReport(const QString& aName, const QList<std::shared_ptr<TReportDefinition>>& aSections);

// Lays a report out into pages. Two passes (more only while the contents
// change): the first finds the page count and where each section starts, the
// last prints with "Page n of m" and the contents right.
class TReportGenerator
{
public:
    TReportGenerator(const TPipelineSet& aPipelines, TReportHooks aHooks = {});
    void SetPrintDate(const QDate& aDate) { FPrintDate = aDate; }
    TPageArchive Generate(const TReportDefinition& aReport);

private:
    const TPipelineSet& FPipelines;
    TReportHooks FHooks;
    QDate FPrintDate;
};
