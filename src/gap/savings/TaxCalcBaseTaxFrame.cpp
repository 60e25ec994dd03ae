#include "gap/savings/TaxCalcBaseTaxFrame.h"

#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <qcustomplot.h>

void TframeBaseRetireTaxationClassList::Add(TframeBaseRetireTaxationClass aClass)
{
    const auto at = std::upper_bound(FItems.begin(), FItems.end(), aClass,
                                     [](TframeBaseRetireTaxationClass aLeft, TframeBaseRetireTaxationClass aRight) {
                                         return aLeft->SortOrder < aRight->SortOrder;
                                     });
    FItems.insert(at, aClass);
}

bool TframeBaseRetireTaxationClassList::Contains(TframeBaseRetireTaxationClass aClass) const
{
    return std::find(FItems.begin(), FItems.end(), aClass) != FItems.end();
}

void TframeBaseRetireTaxationClassList::Remove(TframeBaseRetireTaxationClass aClass)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), aClass), FItems.end());
}

TframeBaseRetireTaxationClassList& TaxationFrameClasses()
{
    static TframeBaseRetireTaxationClassList list;
    return list;
}

void RegisterTaxationFrame(TframeBaseRetireTaxationClass aClass)
{
    if (aClass && !TaxationFrameClasses().Contains(aClass))
        TaxationFrameClasses().Add(aClass);
}

TframeBaseRetireTaxation::TframeBaseRetireTaxation(TframeBaseRetireTaxationClass aClass, QWidget* aOwner,
                                                   TRetireCalcs& aCalcs)
    : TZARQBaseFrame(aOwner), FClass(aClass), FRetireCalcs(aCalcs), FCheckBmp(LoadPngResource(QStringLiteral("CHECK_16")))
{
    setObjectName(aClass->ClassName);
}

TframeBaseRetireTaxation::~TframeBaseRetireTaxation() = default;

QCustomPlot* TframeBaseRetireTaxation::GetChart(const QString& aName) const
{
    if (aName.isEmpty())
        return FChart;
    const QString own = GetChartName();
    return !own.isEmpty() && own.compare(aName, Qt::CaseInsensitive) == 0 ? FChart : nullptr;
}

bool TframeBaseRetireTaxation::GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture,
                                        QPixmap* aPixmap, bool aSimple)
{
    if (aChartName.isEmpty() && HasImageRes()) {
        if (aPixmap) {
            QPixmap res = LoadPngResource(GetImageResName());
            if (!res.isNull())
                *aPixmap = res.scaled(aSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return true;
    }
    QCustomPlot* chart = GetChart(aChartName);
    if (!chart)
        return false;
    // The screen's look comes back however the drawing ends.
    struct TRestore
    {
        TframeBaseRetireTaxation& Frame;
        QCustomPlot& Chart;
        bool Simple;
        ~TRestore()
        {
            if (Simple)
                Frame.SetThumbnailView(false);
            TChartConfig::ConfigureChartColors(cctDisplay, Chart);
            Chart.replot();
            QTimer::singleShot(0, &Frame, [f = &Frame] { f->RefreshLayout(); });
        }
    } restore{*this, *chart, aSimple};
    if (aSimple)
        SetThumbnailView(true);
    TChartConfig::ConfigureChartColors(cctPrinting, *chart);
    chart->replot();
    if (aPicture)
        DrawChartToPicture(*chart, aSize, *aPicture);
    if (aPixmap)
        *aPixmap = QPixmap::fromImage(DrawChartToImage(*chart, aSize));
    return true;
}

QString TframeBaseRetireTaxation::DoGetAddSavingsNote(TClientSpouse aCS) const
{
    return OnGetAddSavingsNote ? OnGetAddSavingsNote(const_cast<TframeBaseRetireTaxation*>(this), aCS) : QString();
}

void TframeBaseRetireTaxation::SetButtonDown(QPushButton* aButton, bool aDown) const
{
    QFont f = aButton->font();
    f.setBold(aDown);
    aButton->setFont(f);
    aButton->setIcon(aDown && !FCheckBmp.isNull() ? QIcon(FCheckBmp) : QIcon());
    aButton->setCheckable(true);
    aButton->setChecked(aDown);
}

bool TframeBaseRetireTaxation::ChartHasPieSeries(const QCustomPlot& aChart)
{
    for (int i = 0; i < aChart.itemCount(); ++i)
        if (aChart.item(i)->objectName() == QLatin1String("Pie"))
            return true;
    return false;
}
