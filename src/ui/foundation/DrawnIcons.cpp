#include "ui/foundation/DrawnIcons.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

struct TDrawnIcon
{
    QColor Tile;
    TIconPainter Paint;
};

QMutex& IconsLock()
{
    static QMutex lock;
    return lock;
}

QPen WhitePen(const QRectF& aArea, qreal aWidth)
{
    QPen pen(Qt::white, std::max<qreal>(1, aArea.width() * aWidth));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A pocket calculator: the display and a three-by-three keypad.
void PaintCalculator(QPainter& p, const QRectF& a)
{
    const QRectF body(a.left() + a.width() * 0.15, a.top(), a.width() * 0.7, a.height());
    p.setPen(WhitePen(a, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, a.width() * 0.08, a.width() * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal m = body.width() * 0.16;
    p.drawRect(QRectF(body.left() + m, body.top() + m, body.width() - 2 * m, body.height() * 0.2));
    const qreal key = (body.width() - 2 * m) / 5;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(body.left() + m + c * 2 * key, body.top() + body.height() * 0.42 + r * 1.6 * key, key, key));
}

// A gear: eight teeth round a hole.
void PaintGear(QPainter& p, const QRectF& a)
{
    const QPointF c = a.center();
    const qreal outer = a.width() * 0.5, inner = a.width() * 0.36, hole = a.width() * 0.15;
    QPainterPath gear;
    for (int i = 0; i < 16; ++i) {
        const qreal r = (i % 4 < 2) ? outer : inner;
        const qreal angle = (i * 22.5 - 11.25 + (i % 2 ? -5 : 5)) * M_PI / 180;
        const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(c, hole, hole);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(gear);
}

QHash<QString, TDrawnIcon>& Icons()
{
    static QHash<QString, TDrawnIcon> icons{
        {QStringLiteral("CALCULATOR"), {QColor(0x3C, 0x6E, 0xA8), PaintCalculator}},
        {QStringLiteral("CONFIG"), {QColor(0x6B, 0x6F, 0x78), PaintGear}},
    };
    return icons;
}

// A steady colour a name keeps from run to run (qHash is seeded per process).
QColor NameColour(const QString& aName)
{
    quint32 h = 2166136261u;
    for (QChar c : aName.toUpper())
        h = (h ^ c.unicode()) * 16777619u;
    return QColor::fromHsv(int(h % 360), 150, 170);
}

// Up to three characters where they can be read, one on a small icon.
QString Initials(const QString& aName, int aSize)
{
    const int most = aSize < 24 ? 1 : 3;
    QString letters;
    for (QChar c : aName)
        if (c.isLetterOrNumber() && letters.size() < most)
            letters += c.toUpper();
    return letters;
}

} // namespace

void RegisterDrawnIcon(const QString& aName, const QColor& aTile, TIconPainter aPainter)
{
    QMutexLocker hold(&IconsLock());
    Icons().insert(aName.toUpper(), TDrawnIcon{aTile, std::move(aPainter)});
}

bool HasDrawnIcon(const QString& aName)
{
    QMutexLocker hold(&IconsLock());
    return Icons().contains(aName.toUpper());
}

QPixmap DrawnIcon(const QString& aName, int aSize)
{
    if (aName.trimmed().isEmpty() || aSize < 8)
        return {};
    TDrawnIcon icon;
    {
        QMutexLocker hold(&IconsLock());
        icon = Icons().value(aName.toUpper());
    }
    QPixmap pixmap(aSize, aSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(0.5, 0.5, aSize - 1.0, aSize - 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(icon.Paint ? icon.Tile : NameColour(aName));
    p.drawRoundedRect(tile, aSize * 0.18, aSize * 0.18);
    const qreal inset = aSize * 0.18;
    const QRectF area = tile.adjusted(inset, inset, -inset, -inset);
    if (icon.Paint) {
        p.save();
        icon.Paint(p, area);
        p.restore();
    } else {
        QFont f = p.font();
        const QString text = Initials(aName, aSize);
        f.setBold(true);
        f.setPixelSize(std::max(4, int(area.height() * (text.size() > 2 ? 0.45 : 0.6))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(area, Qt::AlignCenter, text);
    }
    return pixmap;
}

QPen DrawnIconPen(const QRectF& aArea, qreal aShare, qreal aMinWidth)
{
    QPen pen(Qt::white, std::max<qreal>(aMinWidth, aArea.width() * aShare));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
