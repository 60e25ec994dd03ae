#include "ui/foundation/ChartDepth.h"

#include <cmath>

namespace {

const char* const View3DProperty = "zarqView3D";
const char* const TotalDepthProperty = "zarqTotalDepth3D";
const char* const FlatMarginsProperty = "zarqFlatMargins3D";
const char* const WallsName = "zarqDepthWalls";
const char* const DepthLayer = "depth3d";

QPointF Back(int aPixels) { return QPointF(aPixels, -aPixels); }

// The floor, the left wall and the back wall of the plot's box, drawn behind
// the series.
class TDepthWalls : public QCPLayerable
{
public:
    TDepthWalls(QCustomPlot* aPlot, QCPAxisRect* aRect) : QCPLayerable(aPlot, QStringLiteral("background")), FRect(aRect)
    {
        setObjectName(QLatin1String(WallsName));
    }
    int Depth = 0;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* aPainter) const override { aPainter->setAntialiasing(false); }
    QRect clipRect() const override { return FRect ? FRect->rect().adjusted(0, -Depth, Depth, 0) : QRect(); }
    void draw(QCPPainter* aPainter) override
    {
        if (!FRect || Depth <= 0)
            return;
        const QRectF r = FRect->rect();
        const QPointF d = Back(Depth);
        const QBrush plotBrush = FRect->backgroundBrush();
        const QColor base = plotBrush.style() != Qt::NoBrush ? plotBrush.color() : QColor(Qt::white);
        aPainter->setPen(QPen(QColor(160, 160, 160), 1));
        aPainter->setBrush(base.darker(104));
        aPainter->drawRect(r.translated(d));
        aPainter->setBrush(base.darker(112));
        aPainter->drawPolygon(QPolygonF{r.bottomLeft(), r.bottomRight(), r.bottomRight() + d, r.bottomLeft() + d});
        aPainter->drawPolygon(QPolygonF{r.bottomLeft(), r.topLeft(), r.topLeft() + d, r.bottomLeft() + d});
    }

private:
    QPointer<QCPAxisRect> FRect;
};

TDepthWalls* Walls(QCustomPlot& aPlot) { return aPlot.findChild<TDepthWalls*>(QLatin1String(WallsName)); }

QCPLayer* DepthSeriesLayer(QCustomPlot& aPlot)
{
    if (QCPLayer* l = aPlot.layer(QLatin1String(DepthLayer)))
        return l;
    // Below the items, so notes and marker lines stay in front of the ribbons.
    aPlot.addLayer(QLatin1String(DepthLayer), aPlot.layer(QStringLiteral("main")), QCustomPlot::limBelow);
    return aPlot.layer(QLatin1String(DepthLayer));
}

} // namespace

QVector<QPolygonF> TDepthLineGraph::RibbonFaces() const
{
    QVector<QPolygonF> faces;
    if (Depth <= 0 || !keyAxis() || !valueAxis())
        return faces;
    const QPointF d = Back(Depth);
    const QPointF s = Back(SetBack);
    bool havePrevious = false;
    QPointF previous;
    for (auto it = data()->constBegin(); it != data()->constEnd(); ++it) {
        if (!std::isfinite(it->key) || !std::isfinite(it->value)) {
            havePrevious = false;
            continue;
        }
        const QPointF p = coordsToPixels(it->key, it->value) + s;
        if (havePrevious)
            faces.push_back(QPolygonF{previous, p, p + d, previous + d});
        previous = p;
        havePrevious = true;
    }
    return faces;
}

QRect TDepthLineGraph::clipRect() const
{
    const QRect r = QCPGraph::clipRect();
    const int back = Depth > 0 ? SetBack + Depth : 0;
    return back > 0 ? r.adjusted(0, -back, back, 0) : r;
}

void TDepthLineGraph::draw(QCPPainter* aPainter)
{
    if (Depth <= 0) {
        QCPGraph::draw(aPainter);
        return;
    }
    const QColor line = pen().color();
    const QColor face = line.lighter(135);
    const QVector<QPolygonF> faces = RibbonFaces();
    aPainter->save();
    aPainter->setAntialiasing(true);
    // Outlined in their own colour, so neighbouring faces show no seam.
    aPainter->setPen(QPen(face, 1));
    aPainter->setBrush(face);
    for (const QPolygonF& f : faces)
        aPainter->drawPolygon(f);
    // The back edge, segment by segment, in a darker shade.
    aPainter->setPen(QPen(line.darker(125), 1));
    for (const QPolygonF& f : faces)
        aPainter->drawLine(f.at(3), f.at(2));
    aPainter->restore();
    // The front edge is the series' own line, set back with its ribbon.
    aPainter->save();
    aPainter->translate(Back(SetBack));
    QCPGraph::draw(aPainter);
    aPainter->restore();
}

namespace {

// The plottable's clip, widened by what it draws up and to the right.
QRect WidenedClip(const QRect& aClip, int aDepth) { return aDepth > 0 ? aClip.adjusted(0, -aDepth, aDepth, 0) : aClip; }

} // namespace

QRect TDepthGraph::clipRect() const { return WidenedClip(QCPGraph::clipRect(), Depth); }

void TDepthGraph::draw(QCPPainter* aPainter)
{
    if (Depth > 0) {
        const QBrush front = brush();
        const QPen frontPen = pen();
        const QColor back = front.color().darker(135);
        aPainter->save();
        aPainter->translate(Back(Depth));
        setBrush(back);
        setPen(QPen(back.darker(115)));
        QCPGraph::draw(aPainter);
        aPainter->restore();
        setBrush(front);
        setPen(frontPen);
    }
    QCPGraph::draw(aPainter);
}

QRect TDepthBars::clipRect() const { return WidenedClip(QCPBars::clipRect(), Depth); }

void TDepthBars::draw(QCPPainter* aPainter)
{
    if (Depth > 0) {
        const QColor face = brush().color();
        aPainter->setPen(Qt::NoPen);
        for (auto it = data()->constBegin(); it != data()->constEnd(); ++it) {
            aPainter->setBrush(face.lighter(125));
            aPainter->drawPolygon(TopFace(it->key, it->value));
            aPainter->setBrush(face.darker(140));
            aPainter->drawPolygon(SideFace(it->key, it->value));
        }
    }
    QCPBars::draw(aPainter);
}

QPolygonF TDepthBars::Face(double aKey, double aValue, bool aTop) const
{
    if (Depth <= 0 || !keyAxis() || !valueAxis())
        return {};
    const QRectF r = getBarRect(aKey, aValue).normalized();
    const QPointF d = Back(Depth);
    if (aTop)
        return QPolygonF{r.topLeft(), r.topLeft() + d, r.topRight() + d, r.topRight()};
    return QPolygonF{r.topRight(), r.topRight() + d, r.bottomRight() + d, r.bottomRight()};
}

void SetChartView3D(QCustomPlot& aPlot, bool aOn, int aDepth)
{
    QCPAxisRect* rect = aPlot.axisRect();
    if (!rect)
        return;
    QList<TDepthLineGraph*> lines;
    for (int i = 0; i < aPlot.graphCount(); ++i)
        if (auto* g = qobject_cast<TDepthLineGraph*>(aPlot.graph(i)))
            lines << g;
    QCPLayer* layer = DepthSeriesLayer(aPlot);
    QCPLayer* main = aPlot.layer(QStringLiteral("main"));
    // The layer draws its members in the order they joined it: the front
    // series last when on, the plot's own order when flat.
    const auto reorder = [&](bool aBackToFront) {
        for (TDepthLineGraph* g : lines)
            g->setLayer(main);
        for (int i = 0; i < lines.size(); ++i)
            lines.at(aBackToFront ? lines.size() - 1 - i : i)->setLayer(layer);
    };
    const bool wasOn = ChartView3D(aPlot);
    const int shapeDepth = aOn && aDepth > 0 ? aDepth : 0;
    for (int i = 0; i < aPlot.plottableCount(); ++i) {
        if (auto* area = qobject_cast<TDepthGraph*>(aPlot.plottable(i)))
            area->Depth = shapeDepth;
        else if (auto* bars = qobject_cast<TDepthBars*>(aPlot.plottable(i)))
            bars->Depth = shapeDepth;
    }
    if (!aOn || aDepth <= 0) {
        for (TDepthLineGraph* g : lines) {
            g->Depth = 0;
            g->SetBack = 0;
        }
        reorder(false);
        if (TDepthWalls* w = Walls(aPlot))
            w->Depth = 0;
        if (wasOn)
            rect->setMinimumMargins(aPlot.property(FlatMarginsProperty).value<QMargins>());
        aPlot.setProperty(View3DProperty, false);
        aPlot.setProperty(TotalDepthProperty, 0);
        return;
    }
    int slot = 0;
    for (TDepthLineGraph* g : lines) {
        g->Depth = aDepth;
        g->SetBack = g->visible() ? slot++ * aDepth : 0;
    }
    const int total = std::max(1, slot) * aDepth;
    reorder(true);
    TDepthWalls* w = Walls(aPlot);
    if (!w)
        w = new TDepthWalls(&aPlot, rect);
    w->Depth = total;
    if (!wasOn)
        aPlot.setProperty(FlatMarginsProperty, QVariant::fromValue(rect->minimumMargins()));
    const QMargins flat = aPlot.property(FlatMarginsProperty).value<QMargins>();
    rect->setMinimumMargins(flat + QMargins(0, total, total, 0));
    aPlot.setProperty(View3DProperty, true);
    aPlot.setProperty(TotalDepthProperty, total);
}

bool ChartView3D(const QCustomPlot& aPlot) { return aPlot.property(View3DProperty).toBool(); }

int ChartTotalDepth(const QCustomPlot& aPlot) { return aPlot.property(TotalDepthProperty).toInt(); }
