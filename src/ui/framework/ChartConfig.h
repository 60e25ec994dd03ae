#pragma once

// One look for every chart of the program (QCustomPlot charts): fonts,
// axes, grid and legend once when a chart is built, then colours for the
// screen (the skin) or for a printed report (the report colour scheme).

#include <QColor>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <utility>

class QCustomPlot;
class TZARQReportGraphics;

enum TChartColorType { cctDisplay, cctPrinting };

class TChartConfig
{
public:
    // aSwapAxis: the value axis is the bottom axis (horizontal bars).
    static void ConfigChart(QCustomPlot& aChart, bool aSwapAxis = false);
    static void ConfigureChartColors(TChartColorType aConfigFor, QCustomPlot& aChart);
    // Series outlines and labels grey, the same for screen and print.
    static void ConfigChartSeries(TChartColorType aConfigFor, QCustomPlot& aChart);
    static QColor GetFontColor(TChartColorType aConfigFor);
    static QColor MarkFontColor() { return Qt::black; }
    static int MarkFontSize1() { return 9; }
    static QColor MarksBackColor() { return QColor(0xD3, 0xE4, 0xEC); }
};

// Draws each chart into every report picture of its name (letter case
// ignored) in the printing colours, then gives it the screen colours back.
void DrawReportCharts(TZARQReportGraphics& aGraphics,
                      std::initializer_list<std::pair<QString, QCustomPlot*>> aCharts,
                      QSize aDefaultSize = QSize(900, 450));
