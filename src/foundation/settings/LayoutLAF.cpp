#include "foundation/settings/LayoutLAF.h"

#include <cstdlib>
#include <memory>

namespace {

const QString SegoeUI = QStringLiteral("Segoe UI");
const QString SegoeLight = QStringLiteral("Segoe UI Light");
const QString SegoeSemilight = QStringLiteral("Segoe UI Semilight");
constexpr std::int32_t Red = 0xFF0000;

TLayoutLookAndFeel Styled(const TLayoutLookAndFeel& aBase, const QString& aFont, bool aItemBold)
{
    TLayoutLookAndFeel s = aBase;
    s.GroupFontName = aFont;
    s.ItemFontName = aFont;
    s.ItemBold = aItemBold;
    return s;
}

int& DefaultFontSize()
{
    static int size = 9;
    return size;
}

} // namespace

TdmLayoutLAF::TdmLayoutLAF(int aBaseFontSize)
{
    Skin.GroupFontName = SegoeUI;
    Skin.ItemFontName = SegoeUI;
    SkinHeader = Styled(Skin, SegoeLight, true);
    SkinHeaderUnderlined = SkinHeader;
    SkinSubHeader = Styled(Skin, SegoeSemilight, true);
    SkinExtraLargeFont = Styled(Skin, SegoeLight, false);
    SkinLargeFont = Styled(Skin, SegoeLight, false);
    SkinLargeFontBold = Styled(Skin, SegoeLight, true);
    SkinMediumFont = Styled(Skin, SegoeLight, false);
    SkinMediumBoldFont = Styled(Skin, SegoeLight, true);
    SkinMediumBoldFont.GroupBold = true;
    SkinError = Styled(Skin, SegoeUI, true);
    SkinError.ItemTextColor = Red;
    SkinErrorLarge = SkinError;
    SkinHeaderError = SkinHeader;
    SkinBold = Styled(Skin, SegoeUI, true);
    SkinItalic = Styled(Skin, SegoeUI, false);
    SkinItalic.ItemItalic = true;
    SkinBoldUnderline = Styled(Skin, SegoeUI, true);
    SkinBoldUnderline.ItemUnderline = true;
    SkinHyperLink = Styled(Skin, SegoeUI, false);
    SkinHyperLink.ItemHotTrack = true;
    SkinHyperLinkPlus1 = SkinHyperLink;
    Web.WebStyle = true;
    WebSmallText = Web;
    UpdateFontSizes(aBaseFontSize);
}

void TdmLayoutLAF::UpdateFontSizes(int aBaseFontSize)
{
    const int b = aBaseFontSize;
    auto size = [](TLayoutLookAndFeel& s, int aGroup, int aItem) {
        s.GroupFontSize = aGroup;
        s.ItemFontSize = aItem;
    };
    size(Skin, b, b);
    size(SkinHeader, b, b + 3);
    size(SkinHeaderUnderlined, b, b + 3);
    size(SkinSubHeader, b + 1, b + 1);
    size(SkinExtraLargeFont, b + 20, b + 20);
    size(SkinLargeFont, b + 5, b + 5);
    size(SkinLargeFontBold, b + 5, b + 5);
    size(SkinMediumFont, b + 2, b + 2);
    size(SkinMediumBoldFont, b + 2, b + 2);
    size(SkinError, b, b);
    size(SkinErrorLarge, b + 5, b + 5);
    size(SkinHeaderError, b, b);
    size(SkinBold, b, b);
    size(SkinItalic, b, b);
    size(SkinBoldUnderline, b, b);
    size(SkinHyperLink, b, b);
    size(SkinHyperLinkPlus1, b + 1, b + 1);
    size(Web, b, b);
    size(WebSmallText, b - 1, b - 1);
}

namespace {
std::unique_ptr<TdmLayoutLAF>& LayoutLAFInstance()
{
    static std::unique_ptr<TdmLayoutLAF> laf;
    return laf;
}
} // namespace

// Styles made before the change follow it.
void SetDefaultFontSize(int aPointSize)
{
    DefaultFontSize() = aPointSize;
    if (LayoutLAFInstance())
        LayoutLAFInstance()->UpdateFontSizes(aPointSize);
}

TdmLayoutLAF& dmLayoutLAF()
{
    auto& laf = LayoutLAFInstance();
    if (!laf)
        laf = std::make_unique<TdmLayoutLAF>(DefaultFontSize());
    return *laf;
}

QString NearestValueText(int aValue, const QList<int>& aValues, const QStringList& aTexts)
{
    if (aValues.size() != aTexts.size() || aValues.isEmpty())
        return QString();
    qsizetype best = 0;
    for (qsizetype i = 1; i < aValues.size(); ++i)
        if (std::abs(aValues[i] - aValue) < std::abs(aValues[best] - aValue))
            best = i;
    return aTexts[best];
}
