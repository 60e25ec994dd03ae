#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The caption style of a layout look and feel: what the window layer turns
// into fonts and colours for group and item captions.
struct TLayoutLookAndFeel
{
    QString GroupFontName;
    QString ItemFontName;
    int GroupFontSize = 0;
    int ItemFontSize = 0;
    bool GroupBold = false;
    bool ItemBold = false;
    bool ItemItalic = false;
    bool ItemUnderline = false;
    // 0xRRGGBB; -1 the default text colour.
    std::int32_t ItemTextColor = -1;
    bool ItemHotTrack = false;
    // Web styles take the platform's default typeface.
    bool WebStyle = false;
};

// The shared caption styles of the program's layouts, one ladder of sizes
// over the application's default font size B.
class TdmLayoutLAF
{
public:
    explicit TdmLayoutLAF(int aBaseFontSize);

    // Every size from the base size, as the table of styles gives it.
    void UpdateFontSizes(int aBaseFontSize);

    TLayoutLookAndFeel Skin, SkinHeader, SkinHeaderUnderlined, SkinSubHeader, SkinExtraLargeFont, SkinLargeFont,
        SkinMediumFont, SkinMediumBoldFont, SkinLargeFontBold, SkinError, SkinHeaderError, SkinBold, SkinItalic,
        SkinBoldUnderline, Web, WebSmallText, SkinHyperLink, SkinHyperLinkPlus1, SkinErrorLarge;
};

// The process-wide styles, created on the first call from the default font
// size the window layer installs (9 until then).
TdmLayoutLAF& dmLayoutLAF();
// Also resizes the styles already made.
void SetDefaultFontSize(int aPointSize);

// The text at the position of the integer nearest to aValue (ties to the
// earlier); empty when the arrays differ in length or are empty.
QString NearestValueText(int aValue, const QList<int>& aValues, const QStringList& aTexts);

// Help icon sizes and their image resources, in matching order.
inline const QList<int> HelpIconSizes{16, 24, 32, 48, 128};
inline const QStringList HelpIconNames{QStringLiteral("HELP_16"), QStringLiteral("HELP_24"), QStringLiteral("HELP_32"),
    QStringLiteral("HELP_48"), QStringLiteral("HELP_128")};
