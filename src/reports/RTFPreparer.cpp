#include "reports/RTFPreparer.h"

#include "database/master/MasterServices.h"
#include "foundation/routines/RtfReader.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

// ---- the surface ----

TRichTextSurface::TRichTextSurface() = default;

void TRichTextSurface::SetText(const QString& aText)
{
    // A rich-text box counts a line break as one character.
    FText = QString(aText).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FChars.assign(std::size_t(FText.size()), TRichCharFormat());
    FParas.assign(std::size_t(FText.size()), TRichParaFormat());
    FDefault = TRichCharFormat();
    FSelStart = 0;
    FSelLength = 0;
}

void TRichTextSurface::SetBaseFontSize(int aPoints)
{
    FBaseFontSize = aPoints;
}

void TRichTextSurface::Delete(int aStart, int aCount)
{
    aStart = std::clamp(aStart, 0, int(FText.size()));
    aCount = std::clamp(aCount, 0, int(FText.size()) - aStart);
    FText.remove(aStart, aCount);
    FChars.erase(FChars.begin() + aStart, FChars.begin() + aStart + aCount);
    FParas.erase(FParas.begin() + aStart, FParas.begin() + aStart + aCount);
}

void TRichTextSurface::Select(int aStart, int aLength)
{
    FSelStart = std::clamp(aStart, 0, int(FText.size()));
    FSelLength = std::clamp(aLength, 0, int(FText.size()) - FSelStart);
}

template <class F> void TRichTextSurface::ForSelection(F aChange)
{
    for (int i = FSelStart; i < FSelStart + FSelLength; ++i)
        aChange(FChars[std::size_t(i)]);
}

void TRichTextSurface::SetSelStyle(bool aBold, bool aItalic, bool aUnderline, bool aStrikeOut)
{
    ForSelection([&](TRichCharFormat& f) {
        f.Bold = aBold;
        f.Italic = aItalic;
        f.Underline = aUnderline;
        f.StrikeOut = aStrikeOut;
    });
}

void TRichTextSurface::SetSelColor(std::uint32_t aColor)
{
    ForSelection([&](TRichCharFormat& f) { f.Color = aColor; });
}

void TRichTextSurface::SetSelFontName(const QString& aName)
{
    ForSelection([&](TRichCharFormat& f) { f.FontName = aName; });
}

void TRichTextSurface::SetSelSizeTwips(int aTwips)
{
    ForSelection([&](TRichCharFormat& f) { f.SizeTwips = aTwips; });
}

void TRichTextSurface::SetSelOffsetTwips(int aTwips)
{
    ForSelection([&](TRichCharFormat& f) { f.OffsetTwips = aTwips; });
}

int TRichTextSurface::SelSizeTwips() const
{
    if (FSelStart < int(FChars.size()) && FChars[std::size_t(FSelStart)].SizeTwips)
        return *FChars[std::size_t(FSelStart)].SizeTwips;
    return FDefault.SizeTwips ? *FDefault.SizeTwips : FBaseFontSize * 20;
}

void TRichTextSurface::ChangeSelParagraphs(const std::function<void(TRichParaFormat&)>& aChange)
{
    // From the start of the selection's first paragraph to the end of its last.
    int from = FSelStart;
    while (from > 0 && FText[from - 1] != QLatin1Char('\n'))
        --from;
    int to = FSelStart + std::max(FSelLength - 1, 0);
    while (to < int(FText.size()) && FText[to] != QLatin1Char('\n'))
        ++to;
    to = std::min(to, int(FText.size()) - 1);
    for (int i = from; i <= to; ++i)
        aChange(FParas[std::size_t(i)]);
}

namespace {

void RtfEscape(QByteArray& aOut, QChar aChar)
{
    const char16_t c = aChar.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
        aOut += '\\';
        aOut += char(c);
    } else if (c == u'\t') {
        aOut += "\\tab ";
    } else if (c < 0x80) {
        aOut += char(c);
    } else {
        aOut += "\\u" + QByteArray::number(int(std::int16_t(c))) + '?';
    }
}

} // namespace

QByteArray TRichTextSurface::ToRtf() const
{
    QStringList fonts;
    QList<std::uint32_t> colors;
    const auto resolve = [this](const TRichCharFormat& f) {
        TRichCharFormat r = f;
        if (!r.FontName)
            r.FontName = FDefault.FontName;
        if (!r.SizeTwips)
            r.SizeTwips = FDefault.SizeTwips;
        if (!r.Color)
            r.Color = FDefault.Color;
        return r;
    };
    for (const TRichCharFormat& f : FChars) {
        const TRichCharFormat r = resolve(f);
        if (r.FontName && !fonts.contains(*r.FontName))
            fonts << *r.FontName;
        if (r.Color && !colors.contains(*r.Color))
            colors << *r.Color;
    }
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        for (QChar c : fonts[i])
            RtfEscape(out, c);
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (std::uint32_t c : colors)
        out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
               QByteArray::number((c >> 16) & 0xFF) + ';';
    out += "}\n";

    int i = 0;
    const int n = int(FText.size());
    do {
        // One paragraph: its format from its first character.
        const TRichParaFormat para = i < n ? FParas[std::size_t(i)] : TRichParaFormat();
        out += "\\pard";
        if (para.FirstIndentPt != 0 || para.LeftIndentPt != 0)
            out += "\\fi" + QByteArray::number(-para.LeftIndentPt * 20) + "\\li" +
                   QByteArray::number((para.FirstIndentPt + para.LeftIndentPt) * 20);
        if (para.RightIndentPt != 0)
            out += "\\ri" + QByteArray::number(para.RightIndentPt * 20);
        if (para.LineSpacing != 20)
            out += "\\sl" + QByteArray::number(para.LineSpacing * 12) + "\\slmult1";
        out += ' ';
        if (para.Bullet)
            out += "{\\pntext\\bullet\\tab}";
        for (; i < n && FText[i] != QLatin1Char('\n'); ++i) {
            const TRichCharFormat r = resolve(FChars[std::size_t(i)]);
            out += '{';
            if (r.FontName)
                out += "\\f" + QByteArray::number(fonts.indexOf(*r.FontName));
            if (r.SizeTwips)
                out += "\\fs" + QByteArray::number(*r.SizeTwips / 10);
            if (r.Color)
                out += "\\cf" + QByteArray::number(colors.indexOf(*r.Color) + 1);
            if (r.Bold)
                out += "\\b";
            if (r.Italic)
                out += "\\i";
            if (r.Underline)
                out += "\\ul";
            if (r.StrikeOut)
                out += "\\strike";
            if (r.OffsetTwips > 0)
                out += "\\up" + QByteArray::number(r.OffsetTwips / 10);
            if (out.endsWith('{'))
                out += "\\plain";
            out += ' ';
            // Runs of equal look share one group.
            const TRichCharFormat& look = FChars[std::size_t(i)];
            for (; i < n && FText[i] != QLatin1Char('\n') && FChars[std::size_t(i)] == look; ++i)
                RtfEscape(out, FText[i]);
            --i;
            out += '}';
        }
        if (i < n) {
            out += "\\par\n";
            ++i;
        } else {
            break;
        }
    } while (true);
    out += "}";
    return out;
}

// ---- variables ----

void TStringReplacer::AddOrSetValue(const QString& aName, const QString& aValue)
{
    for (auto& item : FItems)
        if (item.first == aName) {
            item.second = aValue;
            return;
        }
    FItems.emplace_back(aName, aValue);
}

QString TStringReplacer::Replace(const QString& aText) const
{
    QString text = aText;
    for (const auto& [name, value] : FItems)
        if (!name.isEmpty())
            text.replace(name, value, Qt::CaseInsensitive);
    return text;
}

// ---- the tag registry ----

namespace {

// Items separated by blanks or commas; an item holding blanks in double quotes.
QStringList CommaText(const QString& aText)
{
    QStringList items;
    int i = 0;
    const int n = int(aText.size());
    while (i < n) {
        while (i < n && (aText[i].isSpace() || aText[i] == QLatin1Char(',')))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (aText[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (aText[i] == QLatin1Char('"')) {
                    if (i + 1 < n && aText[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += aText[i++];
            }
        } else {
            while (i < n && !aText[i].isSpace() && aText[i] != QLatin1Char(','))
                item += aText[i++];
        }
        items << item;
    }
    return items;
}

// The value of "Name=value" in the list, letter case ignored; null when absent.
QString ParamValue(const QStringList& aParams, const QString& aName)
{
    for (const QString& p : aParams) {
        const int eq = int(p.indexOf(QLatin1Char('=')));
        if (eq > 0 && p.left(eq).trimmed().compare(aName, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1);
    }
    return {};
}

std::optional<int> WholeNumber(const QString& aText)
{
    bool ok = false;
    const int v = aText.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<std::uint32_t> ColorNumber(const QString& aText)
{
    bool ok = false;
    const qlonglong v = aText.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 16777215)
        return std::nullopt;
    return std::uint32_t(v);
}

std::uint32_t ColorOrDefault(const QString& aText)
{
    bool ok = false;
    const qlonglong v = aText.trimmed().toLongLong(&ok);
    return ok ? std::uint32_t(v & 0xFFFFFF) : RTFDefaultTagColor;
}

std::uint32_t FirstItemColor(const QStringList& aParams)
{
    return aParams.isEmpty() ? RTFDefaultTagColor : ColorOrDefault(aParams.first());
}

} // namespace

TRTFFormatter::TRTFFormatter(std::function<bool(const QString&)> aFontInstalled)
{
    const auto fontOk = [aFontInstalled](const QString& aName) {
        return !aName.trimmed().isEmpty() && aFontInstalled && aFontInstalled(aName.trimmed());
    };
    const auto add = [this](const char* aName, bool aClose, TFormatRichTextAttr aProc) {
        FTags.insert(QString::fromLatin1(aName).toLower(), std::make_shared<TRTFFormatObj>(std::move(aProc), aClose));
    };
    add("DefaultFont", false, [fontOk](TRichTextSurface& s, const QStringList& p) {
        const QString name = ParamValue(p, QStringLiteral("Name"));
        if (fontOk(name))
            s.DefaultFormat().FontName = name.trimmed();
        if (const auto size = WholeNumber(ParamValue(p, QStringLiteral("Size"))); size && *size >= 8 && *size <= 30)
            s.DefaultFormat().SizeTwips = *size * 20;
        if (const auto color = ColorNumber(ParamValue(p, QStringLiteral("Color"))))
            s.DefaultFormat().Color = *color;
    });
    add("Indent", false, [](TRichTextSurface& s, const QStringList& p) {
        const auto read = [&p](const char* aName) {
            const auto v = WholeNumber(ParamValue(p, QLatin1String(aName)));
            return v && *v >= -100 && *v <= 100 ? v : std::nullopt;
        };
        const auto first = read("FirstLine"), left = read("Left"), right = read("Right");
        s.ChangeSelParagraphs([&](TRichParaFormat& f) {
            if (first)
                f.FirstIndentPt = *first;
            if (left)
                f.LeftIndentPt = *left;
            if (right)
                f.RightIndentPt = *right;
        });
    });
    add("LineSpacing", false, [](TRichTextSurface& s, const QStringList& p) {
        bool ok = false;
        double v = QLocale().toDouble(ParamValue(p, QStringLiteral("Value")).trimmed(), &ok);
        if (!ok)
            v = ParamValue(p, QStringLiteral("Value")).trimmed().toDouble(&ok);
        if (!ok || v < 0)
            v = 1;
        const int spacing = int(std::lround(v * 20));
        s.ChangeSelParagraphs([spacing](TRichParaFormat& f) { f.LineSpacing = spacing; });
    });
    add("Font", true, [fontOk](TRichTextSurface& s, const QStringList& p) {
        const QString name = ParamValue(p, QStringLiteral("Name"));
        if (fontOk(name))
            s.SetSelFontName(name.trimmed());
        const QString sizeText = ParamValue(p, QStringLiteral("Size")).trimmed();
        if (const auto size = WholeNumber(sizeText)) {
            if (sizeText.startsWith(QLatin1Char('+')) || *size < 0) {
                if (*size >= -5 && *size <= 22 && *size != 0)
                    s.SetSelSizeTwips(std::min(s.BaseFontSize() + *size, 22) * 20);
            } else if (*size >= 8 && *size <= 30) {
                s.SetSelSizeTwips(*size * 20);
            }
        }
        if (const auto color = ColorNumber(ParamValue(p, QStringLiteral("Color"))))
            s.SetSelColor(*color);
    });
    add("Bold", true, [](TRichTextSurface& s, const QStringList&) { s.SetSelStyle(true, false, false, false); });
    add("Color", true, [](TRichTextSurface& s, const QStringList& p) { s.SetSelColor(FirstItemColor(p)); });
    add("Highlight", true, [](TRichTextSurface& s, const QStringList& p) {
        s.SetSelStyle(true, false, false, false);
        s.SetSelColor(FirstItemColor(p));
    });
    add("BoldUnderline", true, [](TRichTextSurface& s, const QStringList& p) {
        s.SetSelStyle(true, false, true, false);
        const QString c = ParamValue(p, QStringLiteral("COLOR"));
        s.SetSelColor(c.isNull() ? RTFDefaultTagColor : ColorOrDefault(c));
    });
    add("Underline", true, [](TRichTextSurface& s, const QStringList& p) {
        s.SetSelStyle(false, false, true, false);
        if (!p.isEmpty())
            s.SetSelColor(ColorOrDefault(p.first()));
    });
    add("Sup", true, [](TRichTextSurface& s, const QStringList&) {
        const int points = s.SelSizeTwips() / 20;
        const int height = points * 40 / 3;
        const int raise = points * 20 / 3;
        s.SetSelSizeTwips(height);
        s.SetSelOffsetTwips(raise);
    });
    add("Bullet", true, [](TRichTextSurface& s, const QStringList&) {
        s.ChangeSelParagraphs([](TRichParaFormat& f) { f.Bullet = true; });
    });
}

const TRTFFormatObj* TRTFFormatter::Find(const QString& aTag) const
{
    const auto it = FTags.constFind(aTag.toLower());
    return it == FTags.constEnd() ? nullptr : it.value().get();
}

const QStringList& TRTFFormatter::ProcessOrder()
{
    static const QStringList order{QStringLiteral("BoldUnderline"), QStringLiteral("Font"),      QStringLiteral("Indent"),
                                   QStringLiteral("LineSpacing"),   QStringLiteral("Underline"), QStringLiteral("Sup"),
                                   QStringLiteral("DefaultFont"),   QStringLiteral("Bold"),      QStringLiteral("Color"),
                                   QStringLiteral("Bullet"),        QStringLiteral("Highlight")};
    return order;
}

// ---- the preparer ----

bool RTFFontInstalled(const QString& aName)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QFontDatabase::families().contains(aName, Qt::CaseInsensitive);
}

TRTFTextPreparrer::TRTFTextPreparrer()
    : FFontInstalled(RTFFontInstalled)
{
    FFormatter = std::make_unique<TRTFFormatter>([this](const QString& aName) { return FFontInstalled(aName); });
}

TRTFTextPreparrer::~TRTFTextPreparrer() = default;

void TRTFTextPreparrer::SetFontInstalled(std::function<bool(const QString&)> aCheck)
{
    FFontInstalled = aCheck ? std::move(aCheck) : std::function<bool(const QString&)>(RTFFontInstalled);
}

QString TRTFTextPreparrer::Process(const QString& aText, bool aPrepareRTF)
{
    const QString text = FVars.Count() > 0 ? ProcessVars(aText) : aText;
    if (!aPrepareRTF)
        return text;
    if (!FSurface)
        FSurface = std::make_unique<TRichTextSurface>();
    FSurface->SetText(text);
    FSurface->SetBaseFontSize(FBaseFontSize);
    int changes = 0;
    for (const QString& name : TRTFFormatter::ProcessOrder())
        changes += ProcessTag(name, *FFormatter->Find(name));
    return changes > 0 ? QString::fromLatin1(FSurface->ToRtf()) : text;
}

namespace {

// "<Bold" is no opening of "<BoldUnderline>": the name ends there.
bool RTFIsOpening(const QString& aText, const QString& aOpen, int aPos)
{
    const int after = aPos + int(aOpen.size());
    if (after >= int(aText.size()))
        return true;
    const QChar c = aText[after];
    return !(c.isLetterOrNumber() || c == QLatin1Char('_'));
}

// The next opening of a tag from aFrom, or -1.
int RTFFindOpening(const QString& aText, const QString& aOpen, int aFrom)
{
    int start = int(aText.indexOf(aOpen, aFrom, Qt::CaseInsensitive));
    while (start >= 0 && !RTFIsOpening(aText, aOpen, start))
        start = int(aText.indexOf(aOpen, start + 1, Qt::CaseInsensitive));
    return start;
}

} // namespace

int TRTFTextPreparrer::ProcessTag(const QString& aName, const TRTFFormatObj& aObj)
{
    TRichTextSurface& s = *FSurface;
    const QString open = FFormatter->OpenDelimitStart + aName;
    const QString close = FFormatter->CloseDelimitStart + aName + FFormatter->CloseDelimitEnd;
    int changes = 0;
    int resume = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        const int start = RTFFindOpening(s.Text(), open, resume);
        if (start < 0)
            break;
        const int afterName = start + int(open.size());
        const int gt = int(s.Text().indexOf(FFormatter->OpenDelimitEnd, afterName));
        if (gt < 0) {
            resume = afterName;
            continue;
        }
        const QStringList params = CommaText(s.Text().mid(afterName + 1, std::max(gt - afterName - 1, 0)).trimmed());
        const int tagEnd = gt + int(FFormatter->OpenDelimitEnd.size());
        if (!aObj.HasCloseParam()) {
            s.Delete(start, tagEnd - start);
            s.Select(start, 0);
            aObj.Exec(s, params);
            // A tag that formats counts as a change, so its text comes back formatted.
            ++changes;
            resume = start;
            continue;
        }
        int closePos = int(s.Text().indexOf(close, tagEnd, Qt::CaseInsensitive));
        if (closePos < 0) {
            resume = start + 1;
            continue;
        }
        // Nested openings of the same name move the end to the matching closing tag.
        int nested = 0;
        for (int p = int(s.Text().indexOf(open, tagEnd, Qt::CaseInsensitive)); p >= 0 && p < closePos + int(close.size());
             p = int(s.Text().indexOf(open, p + 1, Qt::CaseInsensitive)))
            if (RTFIsOpening(s.Text(), open, p))
                ++nested;
        int match = closePos;
        for (int k = 0; k < nested; ++k) {
            const int next = int(s.Text().indexOf(close, match + int(close.size()), Qt::CaseInsensitive));
            if (next < 0) {
                match = closePos;
                break;
            }
            match = next;
        }
        const int tagLength = tagEnd - start;
        s.Delete(start, tagLength);
        const int closeAt = match - tagLength;
        s.Delete(closeAt, int(close.size()));
        s.Select(start, closeAt - start);
        aObj.Exec(s, params);
        // The search resumes where it was, so nested tags of this name come next.
        ++changes;
    }
    return changes;
}

bool TRTFTextPreparrer::ProcessRichEditTags(TRichTextSurface& aSurface, std::uint32_t aColor) const
{
    static const char* const order[] = {"Font", "Bold", "Color", "Highlight", "BoldUnderline", "Underline", "Sup", "Bullet"};
    const QString colorItem = QStringLiteral("COLOR=%1").arg(aColor);
    bool applied = false;
    for (const char* tag : order) {
        const QString name = QLatin1String(tag);
        const TRTFFormatObj* obj = FFormatter->Find(name);
        if (!obj)
            continue;
        const QString open = FFormatter->OpenDelimitStart + name;
        const QString close = FFormatter->CloseDelimitStart + name + FFormatter->CloseDelimitEnd;
        int resume = 0;
        for (int guard = 0; guard < 100000; ++guard) {
            const int start = RTFFindOpening(aSurface.Text(), open, resume);
            if (start < 0)
                break;
            const int afterName = start + int(open.size());
            const int gt = int(aSurface.Text().indexOf(FFormatter->OpenDelimitEnd, afterName));
            if (gt < 0) {
                resume = afterName;
                continue;
            }
            const int tagEnd = gt + int(FFormatter->OpenDelimitEnd.size());
            const int closePos = int(aSurface.Text().indexOf(close, tagEnd, Qt::CaseInsensitive));
            if (closePos < 0) {
                resume = gt;
                continue;
            }
            QStringList params = CommaText(aSurface.Text().mid(afterName + 1, std::max(gt - afterName - 1, 0)).trimmed());
            params << colorItem;
            const int tagLength = tagEnd - start;
            aSurface.Delete(start, tagLength);
            const int closeAt = closePos - tagLength;
            aSurface.Delete(closeAt, int(close.size()));
            aSurface.Select(start, closeAt - start);
            obj->Exec(aSurface, params);
            applied = true;
            resume = closeAt;
        }
    }
    return applied;
}

QString PrepareRTFText(const QString& aText)
{
    TRTFTextPreparrer preparer;
    return preparer.Process(aText, true);
}

QString PrepareReportRichText(const QString& aText)
{
    TRTFTextPreparrer preparer;
    const QString prepared = preparer.Process(aText, true);
    if (Rtf::IsRtf(prepared))
        return prepared;
    TRichTextSurface surface;
    QString text = prepared;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    surface.SetText(text);
    return QString::fromLatin1(surface.ToRtf());
}

void InstallReportTextPreparer()
{
    MasterServices().PrepareRichText = [](const QString& aText) { return PrepareReportRichText(aText); };
}
