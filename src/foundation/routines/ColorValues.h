#pragma once

// Colours as the settings store them: red in the lowest byte, green in the
// second, blue in the third. Negative values are system colours; clNone marks
// "no colour".

using TColor = int;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr int ColorRed(TColor aColor) { return aColor & 0xFF; }
constexpr int ColorGreen(TColor aColor) { return (aColor >> 8) & 0xFF; }
constexpr int ColorBlue(TColor aColor) { return (aColor >> 16) & 0xFF; }
constexpr TColor MakeColor(int aRed, int aGreen, int aBlue) { return aRed | (aGreen << 8) | (aBlue << 16); }

// Mixes two colours channel by channel: aFraction 0 gives aColor1, 1 gives
// aColor2; a negative colour counts as black, each channel is held to 0..255.
TColor BlendColor(TColor aColor1, TColor aColor2, double aFraction);
