#include "foundation/routines/ColorValues.h"

#include "foundation/routines/NumberRoutines.h"

TColor BlendColor(TColor aColor1, TColor aColor2, double aFraction)
{
    const TColor c1 = aColor1 < 0 ? 0 : aColor1;
    const TColor c2 = aColor2 < 0 ? 0 : aColor2;
    auto channel = [aFraction](int a, int b) {
        const auto v = a + RoundHalfEven(static_cast<long double>(b - a) * aFraction);
        return v >= 255 ? 255 : static_cast<int>(v < 0 ? 0 : v);
    };
    return MakeColor(channel(ColorRed(c1), ColorRed(c2)), channel(ColorGreen(c1), ColorGreen(c2)),
        channel(ColorBlue(c1), ColorBlue(c2)));
}
