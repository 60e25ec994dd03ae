#pragma once

// The one-picture story of a Roth conversion: today a pre-tax pig turns into
// a Roth pig (the tax paid from a savings bag or out of the conversion), a
// big arrow for the years that pass, and the two futures with their
// after-tax values.

#include "calculators/roth_conversion/GL2DCanvas.h"
#include "foundation/types/Currency.h"

#include <QFont>
#include <QImage>
#include <QString>

struct TRothDataPoints
{
    Currency PretaxIRA;
    Currency AfterTaxSavings;
    Currency RothAfterConversoin;
    Currency Years;
    Currency PretaxIRAFuture;
    Currency TaxAtDistribution;
    Currency AfterTaxIncome;
    Currency AfterTaxSavingsFuture;
    Currency AfterTaxValueIRA;
    Currency RothAccountFuture;
    Currency AfterTaxValueRoth;
    int YearsToConvert = 0;
};

struct TRothImages
{
    QImage IraPig;
    QImage RothPig;
    QImage MoneyBag;
    bool Complete() const { return !IraPig.isNull() && !RothPig.isNull() && !MoneyBag.isNull(); }
};

struct TPaintMargins
{
    int Left = 10, Top = 10, Right = 10, Bottom = 10;
    void SetMargins(int aLeft, int aTop, int aRight, int aBottom)
    {
        Left = aLeft;
        Top = aTop;
        Right = aRight;
        Bottom = aBottom;
    }
};

struct TRothColors
{
    QColor BigArrowTodayColor{242, 245, 251};
    QColor BigArrowFutureColor{206, 223, 241};
    QColor IraToRothArrowTopColor{255, 233, 158};
    QColor IraToRothArrowBottomColor{123, 166, 95};
    QColor DistributionArrowColor{188, 59, 58};
    QColor AfterTaxValueCircleColor{253, 245, 172};
};

struct TRothFont
{
    QFont Font;
    QColor Color;
};

struct TRothFonts
{
    TRothFonts();
    TRothFont BigArrowFont, BigArrowDescriptionFont, PigMoneyFont, PigTextFont, DistributionFont, AfterTaxMoneyFont,
        AfterTaxTextFont, FinalValueFont, FinalValueTextFont, OptionalTextFont, BigArrowFontSm;
};

// Where the last render put its main pieces (for checks and notes).
struct TRothOverviewLayout
{
    QRect Frame;
    bool MissingImages = false;
    bool MoneyBagDrawn = false;
    int ConversionArrowX = 0;
    QString ArrowText;
    QString RothPigCaption;
    QStringList Description;
};

class TRothOverviewReport : public TGL2DTarget
{
public:
    TRothOverviewReport();

    TRothDataPoints DataPoints;
    TRothImages Images;
    TPaintMargins PaintMargins;
    TRothColors Colors;
    TRothFonts Fonts;
    bool TaxesPaidByNonQualifiedAccount = true;
    bool NoTaxDistPenalty = false;
    QString OptionalTextTop;
    QString OptionalTextBottom;
    // The control's font, for the missing-image text.
    QFont Font;

    const TRothOverviewLayout& Layout() const { return FLayout; }

protected:
    void DoRender(TGLCanvas& aCanvas, TGLTextRenderer& aText) override;

private:
    TRothOverviewLayout FLayout;
};

inline const QString RothMissingImagesText = QStringLiteral("At least of the images needed is not assigned.");
