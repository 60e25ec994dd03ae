#pragma once

// Areas and bars drawn with a simple depth: a darker copy of each shape set
// back up and to the right, with the bars' top and side faces joining front
// and back. The same drawing serves the screen and the report picture.

#include <qcustomplot.h>

class TDepthGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;
    // Pixels the back face is set off; 0 draws flat.
    int Depth = 0;

protected:
    void draw(QCPPainter* aPainter) override
    {
        if (Depth > 0) {
            const QBrush front = brush();
            const QPen frontPen = pen();
            const QColor back = front.color().darker(135);
            aPainter->save();
            aPainter->translate(Depth, -Depth);
            setBrush(back);
            setPen(QPen(back.darker(115)));
            QCPGraph::draw(aPainter);
            aPainter->restore();
            setBrush(front);
            setPen(frontPen);
        }
        QCPGraph::draw(aPainter);
    }
};

class TDepthBars : public QCPBars
{
public:
    using QCPBars::QCPBars;
    int Depth = 0;
    // The top and side faces of one bar, in pixels; empty when drawn flat.
    QPolygonF TopFace(double aKey, double aValue) const { return Face(aKey, aValue, true); }
    QPolygonF SideFace(double aKey, double aValue) const { return Face(aKey, aValue, false); }

protected:
    void draw(QCPPainter* aPainter) override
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

private:
    QPolygonF Face(double aKey, double aValue, bool aTop) const
    {
        if (Depth <= 0 || !keyAxis() || !valueAxis())
            return {};
        const QRectF r = getBarRect(aKey, aValue).normalized();
        const QPointF d(Depth, -Depth);
        if (aTop)
            return QPolygonF{r.topLeft(), r.topLeft() + d, r.topRight() + d, r.topRight()};
        return QPolygonF{r.topRight(), r.topRight() + d, r.bottomRight() + d, r.bottomRight()};
    }
};
