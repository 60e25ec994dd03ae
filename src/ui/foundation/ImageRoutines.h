#pragma once

// Images of the program's resources (":/images/<name>.png") and small helpers
// for groups of controls.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <initializer_list>

class QWidget;

// A null pixmap (0 x 0) when the program holds no image of that name.
QPixmap LoadPngResource(const QString& aName);
// The image of that name; for the program's common button glyphs
// ("CHECK_24", "CANCEL_24", "WINDOW_CLOSE_24", "UP_ARROW_24", ...) without an
// image of their own, the desktop style's matching icon.
QIcon LoadGlyphFromResource(const QString& aName);
void SetControlsEnabled(bool aEnabled, std::initializer_list<QWidget*> aControls);
