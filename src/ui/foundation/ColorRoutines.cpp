#include "ui/foundation/ColorRoutines.h"

#include "foundation/routines/NumberRoutines.h"

#include <cmath>

QColor ToQColor(TColor aColor)
{
    if (aColor < 0 || aColor == clNone)
        return {};
    return QColor(ColorRed(aColor), ColorGreen(aColor), ColorBlue(aColor));
}

TColor FromQColor(const QColor& aColor)
{
    if (!aColor.isValid())
        return clNone;
    return MakeColor(aColor.red(), aColor.green(), aColor.blue());
}

void BuildColorGradient(TColor aFirst, TColor aLast, QList<TColor>& aColors)
{
    const int n = static_cast<int>(aColors.size()) - 1;
    if (n < 0)
        return;
    aColors[0] = aFirst;
    if (n == 0)
        return;
    aColors[n] = aLast;
    auto step = [n](int first, int last, int i) {
        return first + static_cast<int>(RoundHalfEven(static_cast<long double>(last - first) / (n + 1) * i));
    };
    for (int i = 1; i < n; ++i)
        aColors[i] = MakeColor(step(ColorRed(aFirst), ColorRed(aLast), i), step(ColorGreen(aFirst), ColorGreen(aLast), i),
            step(ColorBlue(aFirst), ColorBlue(aLast), i));
}

int ClampColorChannel(int aValue)
{
    if (aValue > 254)
        return 255;
    if (aValue < 1)
        return 0;
    return aValue;
}

TColor ShiftColor(TColor aColor, int aDelta)
{
    return MakeColor(ClampColorChannel(ColorRed(aColor) + aDelta), ClampColorChannel(ColorGreen(aColor) + aDelta),
        ClampColorChannel(ColorBlue(aColor) + aDelta));
}

TColor ShiftColorReadable(TColor aColor, int aDelta)
{
    const TColor shifted = ShiftColor(aColor, aDelta);
    const double brightness = ColorBrightness(shifted);
    if (brightness > 200 || brightness < 55)
        return ShiftColor(aColor, static_cast<int>(std::trunc(-aDelta / 2.0)));
    return shifted;
}

TColor PaletteColor(const QList<TColor>& aPalette, int aIndex)
{
    const int n = static_cast<int>(aPalette.size());
    if (n == 0 || aIndex < 0)
        return clNone;
    const int i = aIndex % (3 * n);
    if (i < n)
        return aPalette[i];
    return ShiftColorReadable(aPalette[i % n], i < 2 * n ? 50 : -50);
}

double ColorBrightness(TColor aColor)
{
    return 0.3 * ColorRed(aColor) + 0.59 * ColorGreen(aColor) + 0.11 * ColorBlue(aColor);
}

int ColorLuminance(TColor aColor)
{
    return static_cast<int>(RoundHalfEven(ColorBrightness(aColor)));
}
