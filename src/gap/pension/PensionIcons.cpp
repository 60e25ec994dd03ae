#include "gap/pension/PensionIcons.h"

#include "ui/foundation/DrawnIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPen WhitePen(const QRectF& aArea, double aShare)
{
    QPen pen(Qt::white, std::max<qreal>(1, aArea.width() * aShare));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

void RegisterPensionIcons()
{
    // A page of lines under a heading bar.
    RegisterDrawnIcon(QStringLiteral("OVERVIEW"), QColor(0x3C, 0x6E, 0xA8), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(a.left(), a.top(), a.width(), a.height() * 0.18));
        p.setPen(WhitePen(a, 0.08));
        for (int i = 0; i < 3; ++i) {
            const double y = a.top() + a.height() * (0.42 + 0.22 * i);
            p.drawLine(QPointF(a.left(), y), QPointF(a.right() - (i == 2 ? a.width() * 0.35 : 0), y));
        }
    });
    // An umbrella: cover for the family.
    RegisterDrawnIcon(QStringLiteral("LIFE_INS"), QColor(0x2E, 0x7D, 0x6B), [](QPainter& p, const QRectF& a) {
        QPainterPath canopy(QPointF(a.left(), a.top() + a.height() * 0.5));
        canopy.arcTo(QRectF(a.left(), a.top(), a.width(), a.height()), 180, -180);
        canopy.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(canopy);
        p.setPen(WhitePen(a, 0.08));
        const double x = a.center().x();
        p.drawLine(QPointF(x, a.top() + a.height() * 0.5), QPointF(x, a.bottom() - a.height() * 0.1));
        p.drawArc(QRectF(x - a.width() * 0.2, a.bottom() - a.height() * 0.25, a.width() * 0.2, a.height() * 0.2), 0, -180 * 16);
    });
    // Stacked coins: the plan's worth in money.
    RegisterDrawnIcon(QStringLiteral("DB_PLAN_VALUE"), QColor(0xA8, 0x7B, 0x2C), [](QPainter& p, const QRectF& a) {
        p.setPen(QPen(QColor(0xA8, 0x7B, 0x2C), std::max<qreal>(1, a.width() * 0.05)));
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i) {
            const double h = a.height() * 0.3;
            p.drawEllipse(QRectF(a.left(), a.bottom() - h - i * a.height() * 0.28, a.width(), h));
        }
    });
    // A calendar page with a plus: years of service bought.
    RegisterDrawnIcon(QStringLiteral("DB_BUYBACK"), QColor(0x8E, 0x4B, 0x32), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(a.left(), a.top(), a.width(), a.height() * 0.22));
        p.setPen(WhitePen(a, 0.07));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(a.left(), a.top(), a.width(), a.height()));
        p.setPen(WhitePen(a, 0.12));
        const QPointF c(a.center().x(), a.top() + a.height() * 0.62);
        const double r = a.width() * 0.22;
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    });
    // A grid of cells: values side by side.
    RegisterDrawnIcon(QStringLiteral("VIEW_GRID"), QColor(0x4A, 0x7A, 0x3C), [](QPainter& p, const QRectF& a) {
        p.setPen(WhitePen(a, 0.07));
        p.setBrush(Qt::NoBrush);
        p.drawRect(a);
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(a.left() + a.width() * i / 3, a.top()), QPointF(a.left() + a.width() * i / 3, a.bottom()));
            p.drawLine(QPointF(a.left(), a.top() + a.height() * i / 3), QPointF(a.right(), a.top() + a.height() * i / 3));
        }
    });
    // A pair of scales: one option weighed against another.
    RegisterDrawnIcon(QStringLiteral("BALANCE"), QColor(0x6B, 0x4C, 0x9A), [](QPainter& p, const QRectF& a) {
        p.setPen(WhitePen(a, 0.07));
        const double x = a.center().x();
        const double beam = a.top() + a.height() * 0.25;
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.drawLine(QPointF(a.left() + a.width() * 0.3, a.bottom()), QPointF(a.right() - a.width() * 0.3, a.bottom()));
        p.drawLine(QPointF(a.left(), beam), QPointF(a.right(), beam));
        p.setBrush(Qt::white);
        for (double side : {a.left() + a.width() * 0.15, a.right() - a.width() * 0.15})
            p.drawChord(QRectF(side - a.width() * 0.15, beam, a.width() * 0.3, a.height() * 0.35), 0, -180 * 16);
    });
    // A pie with one slice lifted out: the TSP funds' shares.
    RegisterDrawnIcon(QStringLiteral("TSP_SUMMARY"), QColor(0x1F, 0x5F, 0x8B), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF pie = a.adjusted(0, a.height() * 0.06, -a.width() * 0.06, 0);
        p.drawPie(pie, 90 * 16, 270 * 16);
        p.drawPie(pie.translated(a.width() * 0.06, -a.height() * 0.06), 0, 90 * 16);
    });
    RegisterDrawnIcon(QStringLiteral("INFO"), QColor(0x3C, 0x6E, 0xA8), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double w = a.width() * 0.22;
        p.drawEllipse(QRectF(a.center().x() - w / 2, a.top(), w, w));
        p.drawRect(QRectF(a.center().x() - w / 2, a.top() + a.height() * 0.35, w, a.height() * 0.65));
    });
    RegisterDrawnIcon(QStringLiteral("WARNING"), QColor(0xD9, 0x8C, 0x1F), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double w = a.width() * 0.22;
        p.drawRect(QRectF(a.center().x() - w / 2, a.top(), w, a.height() * 0.62));
        p.drawEllipse(QRectF(a.center().x() - w / 2, a.bottom() - w, w, w));
    });
}
