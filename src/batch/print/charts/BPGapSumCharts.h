#pragma once

// The charts of the Participant Gap Summary report: the participants in each
// band of a summary range as bars, and the sources of the income replaced.
// Drawn from the report module's tables into the report's pictures.

class QCustomPlot;
class TdmBPGapSumPrint;
class TdmBPPrinting;
class TZARQReportGraphics;

// Builds the chart of aChartID (TBGSummaryChartID) into aChart; false for an
// id the summary has no chart for.
bool BuildGapSummaryChart(QCustomPlot& aChart, const TdmBPGapSumPrint& aPrint, int aChartID);

// Fills the report's pictures by name: "BPGapSumChart1" and on take the
// printed charts in their order (a slot past them stays empty), and each
// chart's own name ("BPGapSumAgeRange" ...) takes that chart. Names compare
// without regard to case.
void GetGapSummaryGraphics(const TdmBPGapSumPrint& aPrint, TZARQReportGraphics& aGraphics);

// The participant gap report's picture "BPGapIncomeChart": the monthly
// retirement income of the participant being printed, a stacked bar a year by
// source (Social Security, pension, plan account, Roth, ESOP, shortfall).
bool BuildParticipantIncomeChart(QCustomPlot& aChart, const TdmBPPrinting& aPrint);
void GetParticipantGapGraphics(const TdmBPPrinting& aPrint, TZARQReportGraphics& aGraphics);
