#include "foundation/routines/TraceMasking.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace TraceMasking {

namespace {

constexpr int MinRegisteredLength = 3;

const QString& SecretWords()
{
    static const QString words =
        QStringLiteral("(?:password|passwd|passwort|pwd|secret|token|credential|api[_-]?key)");
    return words;
}

// name=value, name: value, "name": "value"; the value runs to the end of the
// line or a ';' or '&' unless quoted, so a connection text keeps its other parts.
const QRegularExpression& NamedValue()
{
    static const QRegularExpression re(
        QStringLiteral("(%1[\\w.-]*[\"']?\\s*(?:=|:)\\s*)(\"[^\"]*\"|'[^']*'|[^;&\\r\\n]*)").arg(SecretWords()),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// -password value, -pas value, --password value
const QRegularExpression& SwitchValue()
{
    static const QRegularExpression re(
        QStringLiteral("((?:^|\\s)--?(?:pas|pass|password|pwd)\\s+)(\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// scheme://user:password@host
const QRegularExpression& UrlPassword()
{
    static const QRegularExpression re(QStringLiteral("(//[^/:@\\s]+:)([^@/\\s]+)(@)"));
    return re;
}

QMutex& SecretsLock()
{
    static QMutex lock;
    return lock;
}

std::vector<QString>& Secrets()
{
    static std::vector<QString> secrets;
    return secrets;
}

QString MaskedForm(const QString& aValue)
{
    if (aValue.isEmpty())
        return aValue;
    // Keep the quotes of a quoted value so the text stays readable.
    if (aValue.size() >= 2 && (aValue.front() == u'"' || aValue.front() == u'\'') && aValue.back() == aValue.front())
        return aValue.front() + QString::fromLatin1(Mask) + aValue.back();
    return QString::fromLatin1(Mask);
}

QString ReplaceGroup(const QString& aText, const QRegularExpression& aRe, int aValueGroup)
{
    QString out;
    qsizetype last = 0;
    auto it = aRe.globalMatch(aText);
    bool any = false;
    while (it.hasNext()) {
        const auto m = it.next();
        const QString value = m.captured(aValueGroup);
        if (value.trimmed().isEmpty())
            continue;
        any = true;
        out += QStringView(aText).mid(last, m.capturedStart(aValueGroup) - last);
        out += MaskedForm(value);
        last = m.capturedEnd(aValueGroup);
    }
    if (!any)
        return aText;
    out += QStringView(aText).mid(last);
    return out;
}

} // namespace

bool IsSecretName(const QString& aName)
{
    static const QRegularExpression re(SecretWords(), QRegularExpression::CaseInsensitiveOption);
    return re.match(aName).hasMatch();
}

QString MaskSecrets(const QString& aText)
{
    QString text = aText;
    {
        QMutexLocker lock(&SecretsLock());
        for (const QString& secret : Secrets())
            text.replace(secret, QString::fromLatin1(Mask));
    }
    text = ReplaceGroup(text, NamedValue(), 2);
    text = ReplaceGroup(text, SwitchValue(), 2);
    text = ReplaceGroup(text, UrlPassword(), 2);
    return text;
}

QStringList MaskSecrets(const QStringList& aLines)
{
    QStringList out;
    out.reserve(aLines.size());
    for (const QString& line : aLines)
        out.append(MaskSecrets(line));
    return out;
}

QString MaskValue(const QString& aMsg, const QString& aValue)
{
    if (IsSecretName(aMsg))
        return MaskedForm(aValue);
    return MaskSecrets(aValue);
}

void RegisterSecret(const QString& aSecret)
{
    if (aSecret.size() < MinRegisteredLength)
        return;
    QMutexLocker lock(&SecretsLock());
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), aSecret) != secrets.end())
        return;
    secrets.push_back(aSecret);
    // Longer secrets first, so one that contains another is masked whole.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

void UnregisterSecret(const QString& aSecret)
{
    QMutexLocker lock(&SecretsLock());
    auto& secrets = Secrets();
    secrets.erase(std::remove(secrets.begin(), secrets.end(), aSecret), secrets.end());
}

void ClearRegisteredSecrets()
{
    QMutexLocker lock(&SecretsLock());
    Secrets().clear();
}

} // namespace TraceMasking
