#pragma once

#include "foundation/routines/ColorValues.h"

#include <QColor>
#include <QList>

// clNone and system colours give an invalid QColor.
QColor ToQColor(TColor aColor);
TColor FromQColor(const QColor& aColor);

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
