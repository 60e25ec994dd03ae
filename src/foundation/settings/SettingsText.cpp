#include "foundation/settings/SettingsText.h"

#include "foundation/routines/GeneralLists.h"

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

QStringList FromCommaText(const QString& aText) { return SplitCommaText(aText); }

} // namespace SettingsText
