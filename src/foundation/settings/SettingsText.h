#pragma once

#include <QString>
#include <QStringList>

// The list form of the settings texts: items separated by commas; an item
// holding a comma, a blank, a quote or a control character is enclosed in
// double quotes with inner quotes doubled. On reading, unquoted blanks also
// separate items.
namespace SettingsText {
QString ToCommaText(const QStringList& aItems);
QStringList FromCommaText(const QString& aText);
} // namespace SettingsText
