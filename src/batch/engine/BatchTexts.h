#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The ordinal word of a check number ("first", "twenty-second", "fifty-second"),
// for any number a pay schedule allows; digits with "th" beyond 99.
QString OrdinalWord(int aNumber);

// A report text of the text store filled with its arguments. The stored text
// is a format of our own checked formatter; one whose placeholders do not fit
// the arguments is used as stored, and aLog (when given) gets a line naming it.
QString FormatBookText(const QString& aKey, const QString& aFormat, const QVariantList& aArgs,
                       QStringList* aLog = nullptr);
