#pragma once

// A flow chart on the screen and in a report: a widget that paints the chart
// through an off-screen bitmap, and the report picture drawn without the
// chart's margins so that it fills its slot.

#include <QWidget>

class TFlowChart;
class TZARQReportGraphic;

class TFlowChartBox : public QWidget
{
public:
    TFlowChartBox(TFlowChart& aChart, QWidget* aParent);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TFlowChart& FChart;
};

// Renders the chart at scale 1 into the graphic's bitmap, the size of its
// rectangle; the column and outer margins are 0 meanwhile and put back after.
void DrawFlowChartToGraphic(TFlowChart& aChart, TZARQReportGraphic& aGraphic);
