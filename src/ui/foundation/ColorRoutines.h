#pragma once

// Colours as the settings store them: red in the lowest byte, green in the
// second, blue in the third. Negative values are system colours; clNone marks
// "no colour".

#include <QColor>
#include <QList>

using TColor = int;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr int ColorRed(TColor aColor) { return aColor & 0xFF; }
constexpr int ColorGreen(TColor aColor) { return (aColor >> 8) & 0xFF; }
constexpr int ColorBlue(TColor aColor) { return (aColor >> 16) & 0xFF; }
constexpr TColor MakeColor(int aRed, int aGreen, int aBlue) { return aRed | (aGreen << 8) | (aBlue << 16); }

// clNone and system colours give an invalid QColor.
QColor ToQColor(TColor aColor);
TColor FromQColor(const QColor& aColor);

// aFraction 0 gives aColor1, 1 gives aColor2; a negative colour counts as black.
TColor BlendColor(TColor aColor1, TColor aColor2, double aFraction);
// Fills every entry of aColors, from aFirst to aLast.
void BuildColorGradient(TColor aFirst, TColor aLast, QList<TColor>& aColors);
int ClampColorChannel(int aValue);
TColor ShiftColor(TColor aColor, int aDelta);
// Shifts the other way, by half, when the result would be too bright or too dark to read.
TColor ShiftColorReadable(TColor aColor, int aDelta);
// The palette repeats, first lighter, then darker. clNone for an empty palette.
TColor PaletteColor(const QList<TColor>& aPalette, int aIndex);
double ColorBrightness(TColor aColor);
int ColorLuminance(TColor aColor);
