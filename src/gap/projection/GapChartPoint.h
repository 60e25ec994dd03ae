#pragma once

#include "foundation/routines/ColorValues.h"

#include <QString>

// One point of a bar or pie chart of the pages.
struct TGapChartPoint
{
    QString Label;
    double Value = 0;
    TColor Color = clBlack;
    // Shown beside the bar; empty: none.
    QString Mark;
};
