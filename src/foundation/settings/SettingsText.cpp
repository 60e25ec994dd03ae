#include "foundation/settings/SettingsText.h"

namespace SettingsText {

QString ToCommaText(const QStringList& aItems)
{
    QString out;
    for (qsizetype i = 0; i < aItems.size(); ++i) {
        if (i > 0)
            out += u',';
        const QString& item = aItems[i];
        bool quote = item.isEmpty() && aItems.size() == 1;
        for (QChar c : item)
            if (c.unicode() <= u' ' || c == u',' || c == u'"')
                quote = true;
        if (quote) {
            QString inner = item;
            inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out += u'"' + inner + u'"';
        } else {
            out += item;
        }
    }
    return out;
}

QStringList FromCommaText(const QString& aText)
{
    QStringList items;
    const qsizetype n = aText.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && aText[i].unicode() > 0 && aText[i].unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (aText[i] == u'"') {
            ++i;
            while (i < n) {
                if (aText[i] == u'"') {
                    if (i + 1 < n && aText[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += aText[i++];
            }
        } else {
            while (i < n && aText[i].unicode() > u' ' && aText[i] != u',')
                item += aText[i++];
        }
        items.append(item);
        skipBlanks();
        if (i < n && aText[i] == u',') {
            ++i;
            skipBlanks();
            if (i >= n)
                items.append(QString());
        }
    }
    return items;
}

} // namespace SettingsText
