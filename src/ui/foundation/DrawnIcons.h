#pragma once

// Icons the program draws itself: a coloured tile with a pictograph, at any
// size, for names that have no picture among the resources.

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// Draws the pictograph in white inside aArea (the tile's inner square).
using TIconPainter = std::function<void(QPainter& aPainter, const QRectF& aArea)>;

// Gives a name its tile colour and pictograph; a later call replaces it.
void RegisterDrawnIcon(const QString& aName, const QColor& aTile, TIconPainter aPainter);

// Whether a pictograph is registered under that name.
bool HasDrawnIcon(const QString& aName);

// The icon of that name at aSize square pixels: its registered pictograph, or
// else the name's initials on a tile of a colour of its own. Null for an empty
// name or a size below 8.
QPixmap DrawnIcon(const QString& aName, int aSize);

// The white, round-ended pen of a pictograph: aShare of the area's width, at
// least aMinWidth pixels.
QPen DrawnIconPen(const QRectF& aArea, qreal aShare, qreal aMinWidth);
