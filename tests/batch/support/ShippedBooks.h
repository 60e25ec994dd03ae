#pragma once

// The shipped report text books read straight from the compiled resources,
// so the gap tests see the program's own texts without a support database.

#include "batch/gap/BatchGapLayout.h"

#include <QFile>
#include <QHash>
#include <QString>

inline void InitShippedBooks()
{
    Q_INIT_RESOURCE(languages);
}

inline QHash<QString, QString> ReadShippedBook(const QString& aBook, const QString& aLang)
{
    InitShippedBooks();
    QHash<QString, QString> texts;
    QFile file(QStringLiteral(":/languages/books/%1-%2.txt").arg(aBook, aLang));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar > 0)
            texts.insert(line.left(bar), line.mid(bar + 1));
    }
    return texts;
}

// The English books "BatchGapReport" and "General".
inline TBookTextSource ShippedBookTexts(const QString& aLang = QStringLiteral("en"))
{
    const QHash<QString, QString> gap = ReadShippedBook(QStringLiteral("BatchGapReport"), aLang);
    const QHash<QString, QString> general = ReadShippedBook(QStringLiteral("General"), aLang);
    return [gap, general](const QString& aBook, const QString& aKey) {
        return aBook == QLatin1String("General") ? general.value(aKey) : gap.value(aKey);
    };
}
