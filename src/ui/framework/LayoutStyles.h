#pragma once

// The application-wide font and the caption styles of the program's
// layouts, turned from the shared look-and-feel records into Qt fonts.

#include "foundation/settings/LayoutLAF.h"

#include <QFont>

class QApplication;
class QLabel;
class QString;
class QWidget;

// The desktop's own font for the whole application; the caption styles and
// the grid styles size themselves from it, now and whenever it changes.
void InstallApplicationFont(QApplication& aApp);

// The font of a group caption or of an item caption in that style: the
// application's family (the styles' typeface names pick a weight only).
QFont LayoutStyleFont(const TLayoutLookAndFeel& aStyle, bool aGroupCaption);

// A group box gets the group font on its title only (its contents keep
// theirs); any other widget is an item caption: font and text colour.
void ApplyLayoutStyle(QWidget& aCaption, const TLayoutLookAndFeel& aStyle);

// A caption label in its parent's font, bold.
QLabel* BoldLabel(const QString& aText, QWidget* aParent);
