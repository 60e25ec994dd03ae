#include "platform/report/ReportMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ReportMeasure {

namespace {

QPaintDevice* ReportMeasureDevice()
{
    // 1200 dots an inch, so the point sizes of rich text meet the layout scale.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(UnitsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

QFont LayoutFont(const TReportFont& aFont)
{
    QFont font(aFont.Family);
    const double points = std::max(aFont.Size, 0.01);
    font.setPixelSize(std::max(1, int(std::lround(points * UnitsPerInch / 72.0))));
    font.setBold(aFont.Bold);
    font.setItalic(aFont.Italic);
    font.setUnderline(aFont.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double TextWidth(const TReportFont& aFont, const QString& aText)
{
    if (aText.isEmpty())
        return 0;
    QFontMetricsF metrics(LayoutFont(aFont), ReportMeasureDevice());
    return metrics.horizontalAdvance(aText) / UnitsPerInch;
}

double LineHeight(const TReportFont& aFont)
{
    QFontMetricsF metrics(LayoutFont(aFont), ReportMeasureDevice());
    return metrics.lineSpacing() / UnitsPerInch;
}

QStringList WrapText(const TReportFont& aFont, const QString& aText, double aWidth, QList<bool>* aParagraphEnds)
{
    if (aParagraphEnds)
        aParagraphEnds->clear();
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (aWidth <= 0) {
        if (aParagraphEnds)
            aParagraphEnds->fill(true, paragraphs.size());
        return paragraphs;
    }
    QFontMetricsF metrics(LayoutFont(aFont), ReportMeasureDevice());
    const double limit = aWidth * UnitsPerInch;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            lines.append(QString());
            if (aParagraphEnds)
                aParagraphEnds->append(true);
            continue;
        }
        QString line;
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(line);
                if (aParagraphEnds)
                    aParagraphEnds->append(false);
                line.clear();
            }
            // A word wider than the line goes by characters, at least one a line.
            while (metrics.horizontalAdvance(word) > limit && word.size() > 1) {
                int n = 1;
                while (n < word.size() && metrics.horizontalAdvance(word.left(n + 1)) <= limit)
                    ++n;
                lines.append(word.left(n));
                if (aParagraphEnds)
                    aParagraphEnds->append(false);
                word = word.mid(n);
            }
            line = word;
        }
        lines.append(line);
        if (aParagraphEnds)
            aParagraphEnds->append(true);
    }
    return lines;
}

namespace {

void ReportMeasureRichDoc(QTextDocument& aDoc, const QString& aHtml, const TReportFont& aDefaultFont, double aWidth)
{
    aDoc.documentLayout()->setPaintDevice(ReportMeasureDevice());
    aDoc.setDefaultFont(LayoutFont(aDefaultFont));
    aDoc.setDocumentMargin(0);
    aDoc.setHtml(aHtml);
    aDoc.setTextWidth(std::max(aWidth, 0.01) * UnitsPerInch);
}

} // namespace

double RichTextHeight(const QString& aHtml, const TReportFont& aDefaultFont, double aWidth)
{
    QTextDocument doc;
    ReportMeasureRichDoc(doc, aHtml, aDefaultFont, aWidth);
    return doc.size().height() / UnitsPerInch;
}

QList<TRichTextLine> RichTextLines(const QString& aHtml, const TReportFont& aDefaultFont, double aWidth)
{
    QTextDocument doc;
    ReportMeasureRichDoc(doc, aHtml, aDefaultFont, aWidth);
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QList<TRichTextLine> lines;
    // Blocks of tables and lists are laid out in their frames; their lines
    // still stand at positions from the document's top.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!text)
            continue;
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            TRichTextLine l;
            l.Top = (at.y() + line.y()) / UnitsPerInch;
            l.Bottom = (at.y() + line.y() + line.height()) / UnitsPerInch;
            l.Text = block.text().mid(line.textStart(), line.textLength()).trimmed();
            lines.append(l);
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TRichTextLine& a, const TRichTextLine& b) { return a.Top < b.Top; });
    return lines;
}

} // namespace ReportMeasure
