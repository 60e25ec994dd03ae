#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// A report definition: bands of components on a page, in inches. Templates
// read into it; hooks of the report data modules change it before and
// while it generates.

struct TReportFont
{
    QString Family = QStringLiteral("DejaVu Sans");
    double Size = 10;   // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

enum class TComponentKind { Label, DataField, Memo, RichText, Image, Chart, Line, Shape, SubReport, Region };
enum class TShapeKind { Rectangle, RoundRect, Ellipse };
// A child sub-report flows inside its band; a section sub-report starts a
// new page and prints its own page header and footer.
enum class TSubReportStyle { Child, Section };

struct TReportDefinition;

struct TReportComponent
{
    QString Name;
    TComponentKind Kind = TComponentKind::Label;
    QRectF Rect;                 // inches, from the band's top left
    QString Text;                // label caption, memo text, rich text (HTML)
    QString Pipeline;            // data fields: empty = the report's own pipeline
    QString Field;
    QString DisplayFormat;       // numbers: a picture format; dates: a date format
    TReportFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool Stretch = false;        // memos and rich texts grow with their text
    bool Visible = true;
    QColor PenColor = Qt::black;
    QColor BrushColor;           // invalid: not filled
    double PenWidth = 0.75;      // points
    TShapeKind Shape = TShapeKind::Rectangle;
    QString ImageName;           // an image the data module supplies by name
    QString Hook;                // a C++ hook called before the component prints
    std::shared_ptr<TReportDefinition> SubReport;
    TSubReportStyle SubReportStyle = TSubReportStyle::Child;
    bool KeepTogether = false;   // a child sub-report that must not break
    QList<TReportComponent> Children;  // regions
};

enum class TBandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct TReportBand
{
    TBandKind Kind = TBandKind::Detail;
    double Height = 0.25;
    bool Visible = true;
    bool KeepTogether = true;
    bool NewPageBefore = false;
    bool NewPageAfter = false;
    bool PrintOnFirstPage = true;   // page header and footer
    QString GroupField;             // group header and footer
    bool KeepWithNext = true;       // group header: not alone at a page's foot
    QColor BackColor;               // invalid: none
    QColor AltBackColor;            // detail: every second record
    QString Hook;
    QList<TReportComponent> Components;
};

struct TReportDefinition
{
    QString Name;
    QString Caption;                // the table of contents' entry
    QString Category;               // and its category
    QSizeF PaperSize{8.5, 11};      // inches, portrait
    bool Landscape = false;
    QMarginsF Margins{0.5, 0.5, 0.5, 0.5};
    QString Pipeline;               // the records the detail band prints
    bool InTableOfContents = true;
    bool InOutline = true;          // a bookmark of the preview's outline
    // Columns, in inches from the left margin; the column routines set them.
    int ColumnCount = 1;
    double ColumnWidth = 0;
    QStringList ColumnPositions;
    QList<TReportBand> Bands;

    QSizeF PageSize() const { return Landscape ? PaperSize.transposed() : PaperSize; }
    double PrintableWidth() const { return PageSize().width() - Margins.left() - Margins.right(); }
    TReportBand* FindBand(TBandKind aKind, const QString& aGroupField = {});
    const TReportBand* FindBand(TBandKind aKind, const QString& aGroupField = {}) const;
    QList<const TReportBand*> BandsOf(TBandKind aKind) const;
    // Depth first over bands, components and regions; null when absent.
    TReportComponent* FindComponent(const QString& aName);
    // A sub-report component anywhere below, by name (letter case ignored).
    TReportComponent* FindSubReport(const QString& aName);
};
