#pragma once

#include "platform/report/ReportDefinition.h"

#include <QImage>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QString>

#include <memory>

// The generated pages: what to draw where, in inches from the paper's top
// left. Every device replays the same archive, so preview, printer, PDF and
// PNG show the same pages.

enum class TArchiveItemKind { Text, Line, Rect, RoundRect, Ellipse, Image, Picture, RichText };

struct TArchiveItem
{
    TArchiveItemKind Kind = TArchiveItemKind::Text;
    QRectF Rect;              // lines: from top left to bottom right
    QString Text;             // one line of text, or HTML for rich text
    TReportFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor PenColor = Qt::black;
    QColor BrushColor;
    double PenWidth = 0.75;   // points; 0 draws no outline
    QImage Image;
    std::shared_ptr<const QPicture> Picture;
    // Rich text: where this piece begins in the laid-out text, in inches; a
    // rich text that breaks across pages prints one piece on each.
    double ClipTop = 0;
};

struct TArchivePage
{
    QSizeF PaperSize{8.5, 11};
    QString Section;          // the report the page belongs to
    QList<TArchiveItem> Items;
    // The texts on the page, top to bottom and left to right.
    QStringList Texts() const;
};

struct TTocEntry
{
    QString Caption;
    QString Category;
    int Page = 0;             // first page, from 1; 0 while unknown
    int EndPage = 0;
    // "pending" before the pages are known, "3" for one page, "3 - 5".
    QString PageDescrip() const;
};

// A bookmark of the preview's outline: a report of the run and its first page.
struct TOutlineNode
{
    QString Caption;
    int Page = 0;             // from 1
};

class TPageArchive
{
public:
    QList<TArchivePage> Pages;
    QList<TTocEntry> Contents;
    // Every report of the run in print order, the cover and the contents too.
    QList<TOutlineNode> Outline;

    int PageCount() const { return int(Pages.size()); }
    void Clear()
    {
        Pages.clear();
        Contents.clear();
        Outline.clear();
    }
    // Adds the pages of a later job after these; its contents and bookmarks
    // move to the pages they now stand on.
    void Append(const TPageArchive& aJob);
    // Only aJob's contents and bookmarks, as though aOffset pages stood before its own.
    void AppendMarks(const TPageArchive& aJob, int aOffset);
};
