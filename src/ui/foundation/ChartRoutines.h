#pragma once

// Charts drawn into pictures for printed reports, and the wrapping of long
// axis titles. Charts are QCustomPlot charts (see docs/ARCHITECTURE.md).

#include <QColor>
#include <QFontMetrics>
#include <QSet>
#include <QSize>
#include <QString>

class QCPLegend;
class QCustomPlot;
class QImage;
class QPicture;

// Word wrap by measured width: breaks after a break character (the break
// character stays at the end of its line); a word wider than aMaxWidth stays
// on a line of its own. A text that fits, or aMaxWidth <= 0, comes back as it is.
QString WrapTextToWidth(const QFontMetrics& aMetrics, const QString& aText, const QString& aLineBreak, int aMaxWidth,
    const QSet<QChar>& aBreakChars);

// Fits the left-axis title into aHeight pixels of height (90 % of it).
void WrapChartLeftAxisTitle(QCustomPlot& aChart, int aHeight);

// A legend laid out in rows (filled column by column) takes, before each
// replot, as many columns as the chart's width holds whole, at most aMaxColumns.
void FitChartLegendColumns(QCustomPlot& aChart, int aMaxColumns);
int ChartLegendColumnsFitting(const QCPLegend& aLegend, int aWidth, int aMaxColumns);

// The chart's background on screen, kept so drawing for print can put it back.
void SetChartScreenBackground(QCustomPlot& aChart, const QColor& aColor);
QColor ChartScreenBackground(const QCustomPlot& aChart);

// The chart at aSize into a vector picture for a report, on white (or on
// nothing when aTransparent); the chart on screen is left as it was.
void DrawChartToPicture(QCustomPlot& aChart, const QSize& aSize, QPicture& aPicture, bool aTransparent = false);
// The same into a bitmap.
QImage DrawChartToImage(QCustomPlot& aChart, const QSize& aSize, bool aTransparent = false);
