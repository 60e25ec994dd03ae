#include "ui/framework/FlowChartBox.h"

#include "platform/report/ReportGraphics.h"
#include "ui/framework/FlowChart.h"

#include <QImage>
#include <QPainter>

TFlowChartBox::TFlowChartBox(TFlowChart& aChart, QWidget* aParent) : QWidget(aParent), FChart(aChart)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFlowChartBox::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        FChart.Render(p, rect(), 1);
    }
    QPainter(this).drawImage(0, 0, image);
}

void DrawFlowChartToGraphic(TFlowChart& aChart, TZARQReportGraphic& aGraphic)
{
    TColumnProperties& cp = aChart.ColumnProperties();
    struct TRestore
    {
        TColumnProperties& P;
        int Outer, Margin;
        ~TRestore()
        {
            P.OuterMargin = Outer;
            P.Margin = Margin;
        }
    } restore{cp, cp.OuterMargin, cp.Margin};
    cp.OuterMargin = 0;
    cp.Margin = 0;
    aGraphic.UseBitmap = true;
    aGraphic.Bitmap = QImage(aGraphic.Rect.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&aGraphic.Bitmap);
    aChart.Render(painter, QRect(QPoint(0, 0), aGraphic.Rect.size()), 1);
}
