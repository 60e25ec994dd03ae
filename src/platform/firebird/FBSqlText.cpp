#include "platform/firebird/FBSqlText.h"

#include "platform/firebird/FBError.h"

#include <QRegularExpression>

namespace FBSqlText {
namespace {

bool IsNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

// Length of the quoted text, comment or literal starting at i, or 0.
int SkipQuoted(const QString& s, int i)
{
    const int n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        int j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        int j = s.indexOf(u'\n', i);
        return (j < 0 ? n : j + 1) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        int j = s.indexOf(QStringLiteral("*/"), i + 2);
        return (j < 0 ? n : j + 2) - i;
    }
    return 0;
}

QStringList LeadingWords(const QString& aSql, int aCount)
{
    QStringList words;
    int i = 0;
    const int n = aSql.size();
    while (i < n && words.size() < aCount) {
        if (aSql[i].isSpace()) {
            ++i;
            continue;
        }
        if (aSql[i] == u'-' || aSql[i] == u'/') {
            const int k = SkipQuoted(aSql, i);
            if (k > 0) {
                i += k;
                continue;
            }
        }
        if (!IsNameChar(aSql[i]))
            break;
        int j = i;
        while (j < n && IsNameChar(aSql[j]))
            ++j;
        words << aSql.mid(i, j - i).toUpper();
        i = j;
    }
    return words;
}

bool HasPsqlBody(const QString& aSql)
{
    const QStringList w = LeadingWords(aSql, 5);
    if (w.isEmpty())
        return false;
    if (w[0] == u"EXECUTE")
        return w.size() > 1 && w[1] == u"BLOCK";
    if (w[0] == u"CREATE" || w[0] == u"ALTER" || w[0] == u"RECREATE")
        return true;  // DDL takes no parameters, and PSQL uses ":name" for its variables
    return false;
}

} // namespace

bool IsIdentifier(const QString& aName)
{
    if (aName.isEmpty() || aName.size() > 63 || !IsNameStart(aName[0]))
        return false;
    for (QChar c : aName)
        if (!IsNameChar(c))
            return false;
    return true;
}

QString CheckIdentifier(const QString& aName)
{
    const QString name = aName.trimmed();
    if (!IsIdentifier(name))
        throw EDatabaseError(QStringLiteral("\"%1\" is not a valid database object name").arg(aName));
    return name.toUpper();
}

QString FirstWord(const QString& aSql)
{
    const QStringList w = LeadingWords(aSql, 1);
    return w.isEmpty() ? QString() : w[0];
}

QString ReplaceNamedParams(const QString& aSql, QStringList& aNames)
{
    aNames.clear();
    if (HasPsqlBody(aSql))
        return aSql;
    QString out;
    out.reserve(aSql.size());
    const int n = aSql.size();
    int i = 0;
    while (i < n) {
        const int k = SkipQuoted(aSql, i);
        if (k > 0) {
            out += QStringView(aSql).mid(i, k);
            i += k;
            continue;
        }
        const QChar c = aSql[i];
        if (c == u':' && i + 1 < n && IsNameStart(aSql[i + 1]) && (i == 0 || !IsNameChar(aSql[i - 1]))) {
            int j = i + 1;
            while (j < n && IsNameChar(aSql[j]))
                ++j;
            aNames << aSql.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            i = j;
            continue;
        }
        if (c == u'?')
            aNames << QString();  // an unnamed parameter keeps its place
        out += c;
        ++i;
    }
    return out;
}

QList<TScriptStatement> SplitScript(const QString& aScript)
{
    static const QRegularExpression setTerm(
        QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QList<TScriptStatement> result;
    QString term = QStringLiteral(";");
    QString current;
    int currentLine = 1;
    int line = 1;
    const int n = aScript.size();
    int i = 0;

    auto flush = [&](const QString& aText) {
        const QString text = aText.trimmed();
        if (text.isEmpty())
            return;
        const QRegularExpressionMatch m = setTerm.match(text);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        result.push_back({text, currentLine});
    };
    auto startIfBlank = [&]() {
        if (current.trimmed().isEmpty())
            currentLine = line;
    };

    while (i < n) {
        const int k = SkipQuoted(aScript, i);
        if (k > 0) {
            startIfBlank();
            const QStringView quoted = QStringView(aScript).mid(i, k);
            line += quoted.count(u'\n');
            // A comment before the first word of a statement is not part of it.
            if (!(current.trimmed().isEmpty() && (aScript[i] == u'-' || aScript[i] == u'/')))
                current += quoted;
            i += k;
            continue;
        }
        // "SET TERM x y" ends at the old terminator y; the new one is x.
        if (QStringView(aScript).mid(i, term.size()) == term) {
            const qsizetype oldLength = term.size();
            flush(current);
            current.clear();
            i += static_cast<int>(oldLength);
            continue;
        }
        if (aScript[i] == u'\n')
            ++line;
        if (!aScript[i].isSpace())
            startIfBlank();
        current += aScript[i];
        ++i;
    }
    flush(current);
    return result;
}

} // namespace FBSqlText
