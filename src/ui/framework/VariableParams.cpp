#include "ui/framework/VariableParams.h"

#include "foundation/routines/NumberRoutines.h"

#include <QLocale>

QString TVariableParameters::Parse(const QString& aText)
{
    FItems.clear();
    QString result = aText;
    qsizetype open = result.indexOf(QLatin1Char('<'));
    while (open >= 0) {
        const qsizetype close = result.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        Add(open == 0 ? vpBefore : vpAfter, result.mid(open + 1, close - open - 1));
        result.remove(open, close - open + 1);
        open = result.indexOf(QLatin1Char('<'), open);
    }
    return result;
}

TVariableParameter& TVariableParameters::Add(TVariablePos aPos, const QString& aParam)
{
    TVariableParameter p;
    p.Position = aPos;
    const qsizetype colon = aParam.indexOf(QLatin1Char(':'));
    if (colon >= 1) {
        p.Param = aParam.left(colon);
        bool ok = false;
        const int value = aParam.mid(colon + 1).toInt(&ok);
        p.Value = ok ? value : -1;
    } else {
        p.Param = aParam;
    }
    FItems.push_back(p);
    return FItems.back();
}

QString TVariableParameters::AddParams(const QString& aText) const
{
    QString result = aText;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        QString addition;
        const QString name = it->Param.toLower();
        if (name == QLatin1String("'s") || name == QStringLiteral("\u2019s")) {
            if (!aText.isEmpty())
                addition = aText.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) ? QStringLiteral("\u2019")
                                                                                  : QStringLiteral("\u2019s");
        } else if (name == QLatin1String("a")) {
            const bool vowel = !aText.isEmpty() && QStringLiteral("aeiouy").contains(aText.front().toLower());
            addition = vowel ? QStringLiteral("an ") : QStringLiteral("a ");
        }
        if (addition.isEmpty())
            continue;
        result = it->Position == vpAfter ? result + addition : addition + result;
    }
    return result;
}

int TVariableParameters::IndexOfParam(const QString& aName) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)].Param.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TVariableParameters::FormattedPercent(int aNumDecimals, double aPercent)
{
    const int d = IndexOfParam(QStringLiteral("d"));
    const int decimals = d >= 0 ? std::max(0, FItems[static_cast<std::size_t>(d)].Value) : aNumDecimals;
    QString text = QString::number(aPercent, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text += QLatin1Char('%');
    const int a = IndexOfParam(QStringLiteral("a"));
    if (a >= 0) {
        const bool an = (aPercent >= 11 && aPercent < 12) || (aPercent >= 18 && aPercent < 19) || text.startsWith(QLatin1Char('8'));
        text = (an ? QStringLiteral("an ") : QStringLiteral("a ")) + text;
        FItems.erase(FItems.begin() + a);
    }
    return text;
}
