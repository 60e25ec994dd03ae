#pragma once

// Reads rich text (RTF) written by word processors and rich-text boxes into
// paragraphs of formatted runs: text, paragraphs and line breaks, bold,
// italic, underline, strike-out, font name, size, colour and superscript, and
// the paragraphs' indents, line spacing and bullets. Everything else (pictures,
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
    bool StrikeOut = false;
    QString FontName;        // empty: the reader's default
    double RaisePoints = 0;  // above 0: superscript
};

struct TRtfParagraph
{
    QList<TRtfRun> Runs;
    // Twips (20 a point): the first line relative to the others, the left
    // and right indents; line spacing as a multiple of single (0: single).
    int FirstIndent = 0;
    int LeftIndent = 0;
    int RightIndent = 0;
    double LineSpacing = 0;
    bool Bullet = false;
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
