#pragma once

// Reads rich text (RTF) written by word processors and rich-text boxes into
// paragraphs of formatted runs: text, paragraphs and line breaks, bold,
// italic, underline, font size and colour. Everything else (fonts, pictures,
// objects, headers, fields' instructions, unknown destinations) is skipped.
// The input is bounded in size and nesting, so a damaged or hostile stream
// raises ERtfError rather than running away.

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

ZARQ_DECLARE_EXCEPTION(ERtfError, Exception)

namespace Rtf {

inline constexpr qsizetype MaxRtfBytes = 4 * 1024 * 1024;
inline constexpr int MaxRtfGroupDepth = 100;

struct TRtfRun
{
    QString Text;            // "\n" for a line break inside the paragraph
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    double FontSize = 0;     // points; 0: the reader's default
    bool HasColor = false;
    std::uint32_t Color = 0; // 0xRRGGBB
};

struct TRtfParagraph
{
    QList<TRtfRun> Runs;
    QString PlainText() const;
};

struct TRtfDocument
{
    QList<TRtfParagraph> Paragraphs;
};

// A text that begins as rich text does ("{\rtf").
bool IsRtf(const QByteArray& aData);
bool IsRtf(const QString& aText);
// Raises ERtfError for a stream that is not rich text, too large or too deeply nested.
TRtfDocument Parse(const QByteArray& aData);
// Paragraphs joined by "\r\n", as a rich-text box gives its text.
QString ToPlainText(const TRtfDocument& aDocument);
// One <p> per paragraph with inline styles.
QString ToHtml(const TRtfDocument& aDocument);

} // namespace Rtf
