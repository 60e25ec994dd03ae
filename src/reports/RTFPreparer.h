#pragma once

// Report texts (disclaimers, notes under tables) are plain text with
// "%Name%" variables and a small tag language: "<Bold>...</Bold>",
// "<Font "Name=Arial" Size=+2 Color=255>...</Font>", "<Indent Left=10>" and
// so on. The preparer replaces the variables and turns the tags into
// formatting on a rich-text surface of its own, then writes that surface out
// as RTF for the report's rich-text element.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The default colour of a tag without a usable colour (red 60, green 85,
// blue 103; red in the low byte).
inline constexpr std::uint32_t RTFDefaultTagColor = 6772028;

// One character's look on the surface; unset fields take the surface's
// default character format.
struct TRichCharFormat
{
    std::optional<QString> FontName;
    std::optional<int> SizeTwips;     // 20 a point
    std::optional<std::uint32_t> Color;  // 0x00BBGGRR
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int OffsetTwips = 0;              // raised (superscript) when above 0
    bool operator==(const TRichCharFormat&) const = default;
};

// The look of a paragraph; every character of a paragraph carries it.
struct TRichParaFormat
{
    int FirstIndentPt = 0;   // first line from the left margin
    int LeftIndentPt = 0;    // other lines relative to the first
    int RightIndentPt = 0;
    int LineSpacing = 20;    // twentieths of a line: 20 single, 30 one and a half
    bool Bullet = false;
    bool operator==(const TRichParaFormat&) const = default;
};

// The hidden editing surface: text ("\n" ends a paragraph) with a format per
// character, a selection to format and the document's default character format.
class TRichTextSurface
{
public:
    TRichTextSurface();
    void SetText(const QString& aText);
    const QString& Text() const { return FText; }
    void Delete(int aStart, int aCount);
    void Select(int aStart, int aLength);
    int SelStart() const { return FSelStart; }
    int SelLength() const { return FSelLength; }

    // The selection's formatting (at an empty selection: its paragraph only).
    void SetSelStyle(bool aBold, bool aItalic, bool aUnderline, bool aStrikeOut);
    void SetSelColor(std::uint32_t aColor);
    void SetSelFontName(const QString& aName);
    void SetSelSizeTwips(int aTwips);
    void SetSelOffsetTwips(int aTwips);
    // The size in twips of the selection's first character.
    int SelSizeTwips() const;
    void ChangeSelParagraphs(const std::function<void(TRichParaFormat&)>& aChange);

    TRichCharFormat& DefaultFormat() { return FDefault; }
    const TRichCharFormat& DefaultFormat() const { return FDefault; }
    // Points; the base of relative font sizes.
    int BaseFontSize() const { return FBaseFontSize; }
    void SetBaseFontSize(int aPoints);
    const TRichCharFormat& CharFormat(int aIndex) const { return FChars.at(std::size_t(aIndex)); }
    const TRichParaFormat& ParaFormat(int aIndex) const { return FParas.at(std::size_t(aIndex)); }

    // A whole RTF document: font and colour tables, then the paragraphs.
    QByteArray ToRtf() const;

private:
    template <class F> void ForSelection(F aChange);

    QString FText;
    std::vector<TRichCharFormat> FChars;
    std::vector<TRichParaFormat> FParas;
    int FSelStart = 0;
    int FSelLength = 0;
    int FBaseFontSize = 10;
    TRichCharFormat FDefault;
};

using TFormatRichTextAttr = std::function<void(TRichTextSurface& aSurface, const QStringList& aParams)>;

class TRTFFormatObj
{
public:
    TRTFFormatObj(TFormatRichTextAttr aProc, bool aHasCloseParam) : FProc(std::move(aProc)), FHasCloseParam(aHasCloseParam) {}
    bool HasCloseParam() const { return FHasCloseParam; }
    void Exec(TRichTextSurface& aSurface, const QStringList& aParams) const
    {
        if (FProc)
            FProc(aSurface, aParams);
    }

private:
    TFormatRichTextAttr FProc;
    bool FHasCloseParam;
};

// Variable name (with its percent signs) to its text.
class TStringReplacer
{
public:
    void AddOrSetValue(const QString& aName, const QString& aValue);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // Every name replaced, letter case ignored, in the order they were added.
    QString Replace(const QString& aText) const;

private:
    std::vector<std::pair<QString, QString>> FItems;
};

// The tag registry and its delimiters.
class TRTFFormatter
{
public:
    // aFontInstalled answers whether a font name may be used.
    explicit TRTFFormatter(std::function<bool(const QString&)> aFontInstalled);
    QString OpenDelimitStart = QStringLiteral("<");
    QString OpenDelimitEnd = QStringLiteral(">");
    QString CloseDelimitStart = QStringLiteral("</");
    QString CloseDelimitEnd = QStringLiteral(">");
    const TRTFFormatObj* Find(const QString& aTag) const;
    // The names in the order the preparer's pass works them.
    static const QStringList& ProcessOrder();

private:
    QHash<QString, std::shared_ptr<TRTFFormatObj>> FTags;  // by lower-case name
};

class TRTFTextPreparrer
{
public:
    TRTFTextPreparrer();
    ~TRTFTextPreparrer();

    TStringReplacer& Vars() { return FVars; }
    QString ProcessVars(const QString& aText) const { return FVars.Replace(aText); }
    // The variables replaced; with aPrepareRTF, the tags applied and the
    // result written as RTF, or the plain text when no tag was applied.
    QString Process(const QString& aText, bool aPrepareRTF);
    // The surface of the last rich-text call (none before).
    const TRichTextSurface* Surface() const { return FSurface.get(); }
    // Applies the paired tags to a surface the caller filled and writes out
    // itself; aColor is every tag's colour unless the tag names its own.
    // Nested tags of one name are not matched. True when a tag was applied.
    bool ProcessRichEditTags(TRichTextSurface& aSurface, std::uint32_t aColor) const;
    // How a font name is checked; installed fonts by default.
    void SetFontInstalled(std::function<bool(const QString&)> aCheck);
    // The surface's base size in points (10 unless set), for later calls.
    void SetBaseFontSize(int aPoints) { FBaseFontSize = aPoints; }

private:
    int ProcessTag(const QString& aName, const TRTFFormatObj& aObj);

    TStringReplacer FVars;
    std::unique_ptr<TRTFFormatter> FFormatter;
    std::unique_ptr<TRichTextSurface> FSurface;
    std::function<bool(const QString&)> FFontInstalled;
    int FBaseFontSize = 10;
};

// A one-off preparer's rich text of aText.
QString PrepareRTFText(const QString& aText);

// Whether the report may use this font family (an installed one).
bool RTFFontInstalled(const QString& aName);

// Rich text for a report's rich-text element whatever the text holds: the
// tags applied, or the plain text as one plain RTF document, so line breaks
// survive where the element reads markup.
QString PrepareReportRichText(const QString& aText);

// Lets the client data module turn the disclaimer page's tags into rich text.
void InstallReportTextPreparer();
