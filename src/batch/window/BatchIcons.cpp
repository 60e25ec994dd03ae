#include "batch/window/BatchIcons.h"

#include "ui/foundation/DrawnIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QPen IconPen(const QRectF& a, qreal aShare = 0.07) { return DrawnIconPen(a, aShare, 1.2); }

// A small gear in the lower right corner: the layout is a configuration.
void CornerGear(QPainter& p, const QRectF& a, const QColor& aTile)
{
    const qreal outer = a.width() * 0.26;
    const QPointF c(a.right() - outer * 0.8, a.bottom() - outer * 0.8);
    // A ring of the tile's colour sets the gear off from the drawing below.
    p.setPen(Qt::NoPen);
    p.setBrush(aTile);
    p.drawEllipse(c, outer * 1.25, outer * 1.25);
    QPainterPath gear;
    const qreal inner = outer * 0.72;
    for (int i = 0; i < 16; ++i) {
        const qreal r = (i % 4 < 2) ? outer : inner;
        const qreal angle = (i * 22.5 - 11.25) * M_PI / 180;
        const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(c, outer * 0.3, outer * 0.3);
    gear.setFillRule(Qt::OddEvenFill);
    p.setBrush(Qt::white);
    p.drawPath(gear);
}

const QColor PayTile(0x2E, 0x6B, 0x9E);
const QColor GapTile(0x8A, 0x4B, 0x2A);

} // namespace

void RegisterBatchIcons()
{
    // Contribution Analysis layouts: a paycheck stub with its lines and the dollar box.
    RegisterDrawnIcon(QStringLiteral("BATCH_PAY_CONFIG"), PayTile, [](QPainter& p, const QRectF& a) {
        const QRectF check(a.left(), a.top() + a.height() * 0.1, a.width() * 0.92, a.height() * 0.62);
        p.setPen(IconPen(a, 0.06));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(check, a.width() * 0.05, a.width() * 0.05);
        const qreal x0 = check.left() + check.width() * 0.12;
        p.drawLine(QPointF(x0, check.top() + check.height() * 0.35), QPointF(check.left() + check.width() * 0.55, check.top() + check.height() * 0.35));
        p.drawLine(QPointF(x0, check.top() + check.height() * 0.68), QPointF(check.left() + check.width() * 0.45, check.top() + check.height() * 0.68));
        p.drawRect(QRectF(check.left() + check.width() * 0.66, check.top() + check.height() * 0.22, check.width() * 0.22, check.height() * 0.3));
        CornerGear(p, a, PayTile);
    });
    // Participant Gap layouts: income bars short of the need line.
    RegisterDrawnIcon(QStringLiteral("BATCH_GAP_CONFIG"), GapTile, [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal heights[] = {0.45, 0.6, 0.5};
        const qreal slot = a.width() * 0.7 / 3;
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(a.left() + slot * i + slot * 0.15, a.bottom() - a.height() * heights[i], slot * 0.7,
                              a.height() * heights[i]));
        QPen need = IconPen(a, 0.05);
        need.setDashPattern({1.5, 1.5});
        p.setPen(need);
        p.drawLine(QPointF(a.left(), a.top() + a.height() * 0.2), QPointF(a.right(), a.top() + a.height() * 0.2));
        CornerGear(p, a, GapTile);
    });
}
