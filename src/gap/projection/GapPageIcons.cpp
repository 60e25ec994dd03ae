#include "gap/projection/GapPageIcons.h"

#include "ui/foundation/DrawnIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPen IconPen(const QRectF& a, qreal aShare = 0.08) { return DrawnIconPen(a, aShare, 1.5); }

// Bars rising from a base line, their heights as shares of the area.
void Bars(QPainter& p, const QRectF& a, std::initializer_list<qreal> aHeights)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal slot = a.width() / static_cast<qreal>(aHeights.size());
    qreal x = a.left();
    for (qreal h : aHeights) {
        p.drawRect(QRectF(x + slot * 0.18, a.bottom() - a.height() * h, slot * 0.64, a.height() * h));
        x += slot;
    }
}

} // namespace

void RegisterProjectionPageIcons()
{
    // Retirement Years: bars of the years under the need line.
    RegisterDrawnIcon(QStringLiteral("RETIRE_YEARS"), QColor(0x2F, 0x6E, 0x5A), [](QPainter& p, const QRectF& a) {
        Bars(p, a, {0.55, 0.6, 0.65, 0.7});
        p.setPen(IconPen(a, 0.06));
        p.drawLine(QPointF(a.left(), a.top() + a.height() * 0.2), QPointF(a.right(), a.top() + a.height() * 0.2));
    });
    // General Overview: a thermometer.
    RegisterDrawnIcon(QStringLiteral("THERMOMETER"), QColor(0xB8, 0x4A, 0x2E), [](QPainter& p, const QRectF& a) {
        const qreal w = a.width() * 0.22;
        p.setPen(IconPen(a, 0.06));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(a.center().x() - w / 2, a.top(), w, a.height() * 0.72), w / 2, w / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(a.center().x(), a.bottom() - a.height() * 0.15), a.width() * 0.17, a.width() * 0.17);
        p.drawRect(QRectF(a.center().x() - w / 4, a.top() + a.height() * 0.35, w / 2, a.height() * 0.4));
    });
    // Average Values and Accounts at Retirement: horizontal bars.
    RegisterDrawnIcon(QStringLiteral("HORZ_BAR_CHART"), QColor(0x3C, 0x5A, 0x99), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal lengths[] = {0.9, 0.6, 0.75};
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(a.left(), a.top() + a.height() * (0.08 + 0.32 * i), a.width() * lengths[i], a.height() * 0.2));
    });
    // Retirement Budget: a pie with a slice taken out.
    RegisterDrawnIcon(QStringLiteral("RETIRE_BUDGET"), QColor(0x7A, 0x4E, 0x9C), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF r = a.adjusted(a.width() * 0.05, a.height() * 0.05, -a.width() * 0.05, -a.height() * 0.05);
        p.drawPie(r, 90 * 16, 270 * 16);
        p.drawPie(r.translated(a.width() * 0.06, -a.height() * 0.06), 0, 90 * 16);
    });
    // Taxation: a percent sign.
    RegisterDrawnIcon(QStringLiteral("TAXES"), QColor(0x8C, 0x6A, 0x1E), [](QPainter& p, const QRectF& a) {
        p.setPen(IconPen(a));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(a.right() - a.width() * 0.1, a.top() + a.height() * 0.1),
                   QPointF(a.left() + a.width() * 0.1, a.bottom() - a.height() * 0.1));
        const qreal r = a.width() * 0.14;
        p.drawEllipse(QPointF(a.left() + a.width() * 0.25, a.top() + a.height() * 0.25), r, r);
        p.drawEllipse(QPointF(a.right() - a.width() * 0.25, a.bottom() - a.height() * 0.25), r, r);
    });
    // The tax tier grid of debug mode: a grid.
    RegisterDrawnIcon(QStringLiteral("DEBUG"), QColor(0x55, 0x55, 0x55), [](QPainter& p, const QRectF& a) {
        p.setPen(IconPen(a, 0.06));
        p.setBrush(Qt::NoBrush);
        p.drawRect(a);
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(a.left() + a.width() * i / 3, a.top()), QPointF(a.left() + a.width() * i / 3, a.bottom()));
            p.drawLine(QPointF(a.left(), a.top() + a.height() * i / 3), QPointF(a.right(), a.top() + a.height() * i / 3));
        }
    });
    // Retirement Solutions: a puzzle piece.
    RegisterDrawnIcon(QStringLiteral("PUZZLE"), QColor(0x1F, 0x7A, 0x8C), [](QPainter& p, const QRectF& a) {
        QPainterPath piece;
        const QRectF body = a.adjusted(0, a.height() * 0.2, -a.width() * 0.2, 0);
        piece.addRect(body);
        const qreal r = a.width() * 0.14;
        piece.addEllipse(QPointF(body.center().x(), body.top()), r, r);
        piece.addEllipse(QPointF(body.right(), body.center().y()), r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(piece.simplified());
    });
    // Account Accumulation: bars growing year by year.
    RegisterDrawnIcon(QStringLiteral("ACCOUNT_ACCUM"), QColor(0x4F, 0x81, 0xBD), [](QPainter& p, const QRectF& a) {
        Bars(p, a, {0.25, 0.45, 0.7, 1.0});
    });
}
