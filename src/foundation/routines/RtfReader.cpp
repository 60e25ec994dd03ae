#include "foundation/routines/RtfReader.h"

#include <QHash>
#include <cmath>
#include <algorithm>
#include <cctype>
#include <QSet>
#include <QStringList>

namespace {

// Bytes 0x80-0x9F of code page 1252, the code page rich text names by default.
constexpr char16_t RtfReaderCp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QChar RtfReaderByteChar(unsigned char aByte)
{
    if (aByte >= 0x80 && aByte <= 0x9F)
        return QChar(RtfReaderCp1252[aByte - 0x80]);
    return QChar(aByte);
}

struct TRtfState
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0;
    int ColorIndex = 0;
    bool StrikeOut = false;
    int FontIndex = -1;
    int RaiseHalfPoints = 0;
    bool Skip = false;
    bool ColorTable = false;
    bool FontTable = false;
    int UnicodeSkip = 1;
};

// Destinations whose text is not part of the document.
const QSet<QByteArray>& RtfReaderSkipped()
{
    static const QSet<QByteArray> words{"stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "themedata", "colorschememapping",
        "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "mmathPr",
        "pgdsctbl", "filetbl", "revtbl", "bkmkstart", "bkmkend", "nonshppict", "shppict", "annotation", "atnid",
        "atnauthor", "comment", "private", "userprops", "docvar", "xe", "tc", "template", "objdata", "blipuid"};
    return words;
}

class TRtfReader
{
public:
    explicit TRtfReader(const QByteArray& aData) : FData(aData) {}

    Rtf::TRtfDocument Read()
    {
        FDocument.Paragraphs.append(Rtf::TRtfParagraph());
        FStack.append(TRtfState());
        bool pendingStar = false;
        while (FPos < FData.size()) {
            const char c = FData[FPos];
            if (c == '{') {
                ++FPos;
                if (FStack.size() >= Rtf::MaxRtfGroupDepth)
                    throw ERtfError(QStringLiteral("The rich text is nested too deeply to be read."));
                FStack.append(FStack.last());
                FStack.last().ColorTable = false;
                pendingStar = false;
            } else if (c == '}') {
                ++FPos;
                if (FStack.size() > 1)
                    FStack.removeLast();
                pendingStar = false;
            } else if (c == '\\') {
                ++FPos;
                if (FPos >= FData.size())
                    break;
                const char next = FData[FPos];
                if (std::isalpha(static_cast<unsigned char>(next))) {
                    ControlWord(pendingStar);
                    pendingStar = false;
                } else {
                    ++FPos;
                    if (next == '*')
                        pendingStar = true;
                    else
                        ControlSymbol(next);
                }
            } else if (c == '\r' || c == '\n') {
                ++FPos;
            } else {
                ++FPos;
                if (FStack.last().FontTable) {
                    if (c == ';') {
                        if (FPendingFont >= 0)
                            FFonts.insert(FPendingFont, FPendingFontName.trimmed());
                        FPendingFontName.clear();
                    } else if (FPendingFontName.size() < 200) {
                        FPendingFontName += RtfReaderByteChar(static_cast<unsigned char>(c));
                    }
                } else if (FStack.last().ColorTable && c == ';') {
                    FColors.append(FPendingColor);
                    FPendingColor = 0;
                    FPendingColorSet = false;
                } else if (FSkipChars > 0) {
                    --FSkipChars;
                } else {
                    Text(RtfReaderByteChar(static_cast<unsigned char>(c)));
                }
            }
        }
        while (!FDocument.Paragraphs.isEmpty() && FDocument.Paragraphs.last().Runs.isEmpty())
            FDocument.Paragraphs.removeLast();
        return FDocument;
    }

private:
    void ControlWord(bool aStarred)
    {
        const qsizetype start = FPos;
        while (FPos < FData.size() && std::isalpha(static_cast<unsigned char>(FData[FPos])))
            ++FPos;
        // No word of ours is longer; a longer one is unknown and changes nothing.
        const QByteArray word = FPos - start <= 32 ? FData.mid(start, FPos - start) : QByteArray("?");
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (FPos < FData.size() && FData[FPos] == '-') {
            negative = true;
            ++FPos;
        }
        const qsizetype digits = FPos;
        while (FPos < FData.size() && std::isdigit(static_cast<unsigned char>(FData[FPos]))) {
            param = std::min(param * 10 + (FData[FPos] - '0'), 9999999999LL);
            ++FPos;
        }
        hasParam = FPos > digits;
        if (negative)
            param = -param;
        if (FPos < FData.size() && FData[FPos] == ' ')
            ++FPos;
        const int value = static_cast<int>(std::clamp<long long>(param, -2147483647LL, 2147483647LL));
        TRtfState& state = FStack.last();

        // An unknown starred destination and the known ones hold nothing to show.
        if (aStarred || RtfReaderSkipped().contains(word)) {
            state.Skip = true;
            return;
        }
        if (word == "fonttbl") {
            state.FontTable = true;
            state.Skip = true;
            FFonts.clear();
            return;
        }
        if (state.FontTable) {
            if (word == "f")
                FPendingFont = value;
            return;
        }
        // A bullet paragraph's own bullet text: the paragraph keeps the mark instead.
        if (word == "pntext") {
            state.Skip = true;
            FPara.Bullet = true;
            FDocument.Paragraphs.last().Bullet = true;
            return;
        }
        if (word == "colortbl") {
            state.ColorTable = true;
            state.Skip = true;
            FColors.clear();
            return;
        }
        if (state.ColorTable) {
            const int level = std::clamp(value, 0, 255);
            if (word == "red")
                FPendingColor = (FPendingColor & 0x00FFFF) | (std::uint32_t(level) << 16);
            else if (word == "green")
                FPendingColor = (FPendingColor & 0xFF00FF) | (std::uint32_t(level) << 8);
            else if (word == "blue")
                FPendingColor = (FPendingColor & 0xFFFF00) | std::uint32_t(level);
            FPendingColorSet = true;
            return;
        }
        const bool on = !hasParam || value != 0;
        if (word == "par" || word == "sect" || word == "page")
            NewParagraph();
        else if (word == "line")
            Text(QLatin1Char('\n'));
        else if (word == "tab")
            Text(QLatin1Char('\t'));
        else if (word == "b")
            state.Bold = on;
        else if (word == "i")
            state.Italic = on;
        else if (word == "ul")
            state.Underline = on;
        else if (word == "ulnone")
            state.Underline = false;
        else if (word == "strike")
            state.StrikeOut = on;
        else if (word == "f")
            state.FontIndex = value;
        else if (word == "up")
            state.RaiseHalfPoints = hasParam ? std::clamp(value, 0, 3276) : 6;
        else if (word == "super")
            state.RaiseHalfPoints = on ? std::max(state.RaiseHalfPoints, 6) : 0;
        else if (word == "nosupersub" || word == "dn")
            state.RaiseHalfPoints = 0;
        else if (word == "pard") {
            FPara = Rtf::TRtfParagraph();
            ApplyPara();
        } else if (word == "fi") {
            FPara.FirstIndent = std::clamp(value, -31680, 31680);
            ApplyPara();
        } else if (word == "li") {
            FPara.LeftIndent = std::clamp(value, -31680, 31680);
            ApplyPara();
        } else if (word == "ri") {
            FPara.RightIndent = std::clamp(value, -31680, 31680);
            ApplyPara();
        } else if (word == "sl") {
            FLineSpacingTwips = std::clamp(value, -31680, 31680);
            FPara.LineSpacing = FLineSpacingTwips / 240.0;
            ApplyPara();
        }
        else if (word == "fs")
            state.HalfPoints = hasParam ? std::clamp(value, 0, 3276) : 0;
        else if (word == "cf")
            state.ColorIndex = std::max(0, value);
        else if (word == "plain") {
            state.Bold = state.Italic = state.Underline = state.StrikeOut = false;
            state.HalfPoints = 0;
            state.ColorIndex = 0;
            state.FontIndex = -1;
            state.RaiseHalfPoints = 0;
        } else if (word == "uc")
            state.UnicodeSkip = std::clamp(value, 0, 10);
        else if (word == "u") {
            const int code = value < 0 ? value + 65536 : value;
            Text(QChar(static_cast<char16_t>(std::clamp(code, 0, 0xFFFF))));
            FSkipChars = state.UnicodeSkip;
        } else if (word == "emdash")
            Text(QChar(0x2014));
        else if (word == "endash")
            Text(QChar(0x2013));
        else if (word == "bullet")
            Text(QChar(0x2022));
        else if (word == "lquote")
            Text(QChar(0x2018));
        else if (word == "rquote")
            Text(QChar(0x2019));
        else if (word == "ldblquote")
            Text(QChar(0x201C));
        else if (word == "rdblquote")
            Text(QChar(0x201D));
        // Any other word (paragraph layout, fonts, document settings) changes nothing we keep.
    }

    void ControlSymbol(char aSymbol)
    {
        switch (aSymbol) {
        case '\\':
        case '{':
        case '}':
            if (FSkipChars > 0)
                --FSkipChars;
            else
                Text(QLatin1Char(aSymbol));
            break;
        case '~':
            Text(QChar(0x00A0));
            break;
        case '_':
            Text(QLatin1Char('-'));
            break;
        case '\'': {
            if (FPos + 2 > FData.size())
                return;
            bool ok = false;
            const int byte = FData.mid(FPos, 2).toInt(&ok, 16);
            FPos += 2;
            if (!ok)
                return;
            if (FSkipChars > 0)
                --FSkipChars;
            else
                Text(RtfReaderByteChar(static_cast<unsigned char>(byte)));
            break;
        }
        case '\r':
        case '\n':
            NewParagraph();
            break;
        default:
            break; // optional hyphens and other marks print nothing
        }
    }

    void NewParagraph()
    {
        if (FStack.last().Skip)
            return;
        // Paragraph formatting holds until the next \pard; a bullet mark is the paragraph's own.
        FPara.Bullet = false;
        FDocument.Paragraphs.append(Rtf::TRtfParagraph());
        ApplyPara();
    }

    void ApplyPara()
    {
        if (FStack.last().Skip)
            return;
        Rtf::TRtfParagraph& p = FDocument.Paragraphs.last();
        p.FirstIndent = FPara.FirstIndent;
        p.LeftIndent = FPara.LeftIndent;
        p.RightIndent = FPara.RightIndent;
        p.LineSpacing = FPara.LineSpacing;
        p.Bullet = p.Bullet || FPara.Bullet;
    }

    void Text(QChar aChar)
    {
        const TRtfState& state = FStack.last();
        if (state.Skip)
            return;
        Rtf::TRtfRun format;
        format.Bold = state.Bold;
        format.Italic = state.Italic;
        format.Underline = state.Underline;
        format.FontSize = state.HalfPoints / 2.0;
        if (state.ColorIndex > 0 && state.ColorIndex < FColors.size()) {
            format.HasColor = true;
            format.Color = FColors[state.ColorIndex];
        }
        format.StrikeOut = state.StrikeOut;
        if (state.FontIndex >= 0)
            format.FontName = FFonts.value(state.FontIndex);
        format.RaisePoints = state.RaiseHalfPoints / 2.0;
        QList<Rtf::TRtfRun>& runs = FDocument.Paragraphs.last().Runs;
        if (!runs.isEmpty()) {
            Rtf::TRtfRun& last = runs.last();
            if (last.Bold == format.Bold && last.Italic == format.Italic && last.Underline == format.Underline
                && last.FontSize == format.FontSize && last.HasColor == format.HasColor && last.Color == format.Color
                && last.StrikeOut == format.StrikeOut && last.FontName == format.FontName
                && last.RaisePoints == format.RaisePoints) {
                last.Text.append(aChar);
                return;
            }
        }
        format.Text = aChar;
        runs.append(format);
    }

    const QByteArray& FData;
    qsizetype FPos = 0;
    QList<TRtfState> FStack;
    QList<std::uint32_t> FColors;
    QHash<int, QString> FFonts;
    int FPendingFont = -1;
    QString FPendingFontName;
    Rtf::TRtfParagraph FPara;
    int FLineSpacingTwips = 0;
    std::uint32_t FPendingColor = 0;
    bool FPendingColorSet = false;
    int FSkipChars = 0;
    Rtf::TRtfDocument FDocument;
};

} // namespace

namespace Rtf {

QString TRtfParagraph::PlainText() const
{
    QString text;
    for (const TRtfRun& run : Runs)
        text += run.Text;
    return text;
}

bool IsRtf(const QByteArray& aData)
{
    return aData.trimmed().startsWith("{\\rtf");
}

bool IsRtf(const QString& aText)
{
    return aText.trimmed().startsWith(QLatin1String("{\\rtf"));
}

TRtfDocument Parse(const QByteArray& aData)
{
    if (aData.size() > MaxRtfBytes)
        throw ERtfError(QStringLiteral("The rich text is larger than %1 MB and is not read.").arg(MaxRtfBytes / (1024 * 1024)));
    if (!IsRtf(aData))
        throw ERtfError(QStringLiteral("The text is not rich text."));
    return TRtfReader(aData).Read();
}

QString ToPlainText(const TRtfDocument& aDocument)
{
    QStringList lines;
    for (const TRtfParagraph& p : aDocument.Paragraphs)
        lines << QString(p.PlainText()).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines.join(QLatin1String("\r\n"));
}

QString ToHtml(const TRtfDocument& aDocument)
{
    QString html;
    for (const TRtfParagraph& p : aDocument.Paragraphs) {
        QStringList pstyle{QStringLiteral("margin:0")};
        // RTF's first-line indent is relative to the left indent, as CSS's text-indent is.
        if (p.LeftIndent != 0)
            pstyle << QStringLiteral("margin-left:%1pt").arg(p.LeftIndent / 20.0);
        if (p.FirstIndent != 0)
            pstyle << QStringLiteral("text-indent:%1pt").arg(p.FirstIndent / 20.0);
        if (p.RightIndent != 0)
            pstyle << QStringLiteral("margin-right:%1pt").arg(p.RightIndent / 20.0);
        if (p.LineSpacing > 0 && std::abs(p.LineSpacing - 1.0) > 1e-9)
            pstyle << QStringLiteral("line-height:%1%").arg(std::lround(p.LineSpacing * 100));
        html += QStringLiteral("<p style=\"%1\">").arg(pstyle.join(QLatin1Char(';')));
        if (p.Bullet)
            html += QStringLiteral("&#8226;&nbsp;");
        for (const TRtfRun& run : p.Runs) {
            QStringList style;
            if (run.Bold)
                style << QStringLiteral("font-weight:bold");
            if (run.Italic)
                style << QStringLiteral("font-style:italic");
            if (run.Underline)
                style << QStringLiteral("text-decoration:underline");
            if (run.FontSize > 0)
                style << QStringLiteral("font-size:%1pt").arg(run.FontSize);
            if (run.HasColor)
                style << QStringLiteral("color:#%1").arg(run.Color, 6, 16, QLatin1Char('0'));
            if (run.StrikeOut)
                style << (run.Underline ? QStringLiteral("text-decoration:underline line-through")
                                        : QStringLiteral("text-decoration:line-through"));
            if (!run.FontName.isEmpty())
                style << QStringLiteral("font-family:'%1'").arg(QString(run.FontName).remove(QLatin1Char('\'')).toHtmlEscaped());
            if (run.RaisePoints > 0)
                style << QStringLiteral("vertical-align:super");
            const QString text = run.Text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
            if (style.isEmpty())
                html += text;
            else
                html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(QLatin1Char(';')), text);
        }
        if (p.Runs.isEmpty())
            html += QLatin1String("&nbsp;");
        html += QLatin1String("</p>");
    }
    return html;
}

} // namespace Rtf
