#pragma once

#include "platform/report/ReportDefinition.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Text measuring and painting share one scale: 1200 units an inch, fonts
// sized in those units, so a text measured while laying out the pages is as
// wide on every device that replays them.
namespace ReportMeasure {

constexpr double UnitsPerInch = 1200.0;

// The font at the layout scale; a size below a hundredth of a point is taken
// as that, so no measurement divides by zero.
QFont LayoutFont(const TReportFont& aFont);
// Width and height in inches.
double TextWidth(const TReportFont& aFont, const QString& aText);
double LineHeight(const TReportFont& aFont);
// Word wraps a text into lines no wider than aWidth inches; line breaks in the
// text end lines, a word wider than the line is split by characters. A width
// of zero or less gives the text's paragraphs unwrapped.
// aParagraphEnds, when given, tells for each line whether a paragraph ends with it.
QStringList WrapText(const TReportFont& aFont, const QString& aText, double aWidth,
                     QList<bool>* aParagraphEnds = nullptr);
// Height of rich text (HTML) laid out at aWidth inches.
double RichTextHeight(const QString& aHtml, const TReportFont& aDefaultFont, double aWidth);

// One laid-out line of rich text: its top and bottom in inches from the
// text's top, and its words.
struct TRichTextLine
{
    double Top = 0;
    double Bottom = 0;
    QString Text;
};
// The lines of rich text laid out at aWidth inches, top to bottom; a page
// breaks a rich text only between them.
QList<TRichTextLine> RichTextLines(const QString& aHtml, const TReportFont& aDefaultFont, double aWidth);

} // namespace ReportMeasure
