#pragma once

// The command buttons of the Gap Analysis settings pages: a picture above
// the text, and the page's shortcut.

#include <QString>

class QToolButton;
class QWidget;

QToolButton* SetupCommandButton(QWidget* aParent, const char* aName, const QString& aText, const QString& aImage,
                                const char* aKey);
