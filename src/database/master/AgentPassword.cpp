#include "database/master/AgentPassword.h"

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// Bounds on a stored count, so a damaged row can neither weaken nor hang a login.
constexpr int MinIterations = 10000;
constexpr int MaxIterations = 10000000;

QByteArray Derive(const QString& aPassword, const QByteArray& aSalt, int aIterations)
{
    const QByteArray pw = aPassword.toUtf8();
    QByteArray out(HashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(aSalt.constData()),
                          aSalt.size(), aIterations, EVP_sha256(), out.size(),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw Exception(QStringLiteral("The password could not be hashed."));
    return out;
}

QByteArray FromBase64(const QString& aText, bool& aOk)
{
    auto r = QByteArray::fromBase64Encoding(aText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    aOk = bool(r);
    return *r;
}

} // namespace

namespace AgentPassword {

QString Hash(const QString& aPassword, int aIterations)
{
    if (aPassword.isEmpty())
        return {};
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size()) != 1)
        throw Exception(QStringLiteral("No random salt could be made for the password."));
    const QByteArray hash = Derive(aPassword, salt, aIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Prefix)
        .arg(aIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

QString Locked()
{
    QByteArray secret(HashBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), secret.size()) != 1)
        throw Exception(QStringLiteral("No random secret could be made for the password."));
    return Hash(QString::fromLatin1(secret.toBase64()));
}

bool IsHashed(const QString& aStored)
{
    return aStored.startsWith(Prefix + QLatin1Char('$'));
}

bool NeedsRehash(const QString& aStored)
{
    if (aStored.isEmpty())
        return false;
    if (!IsHashed(aStored))
        return true;
    const QStringList parts = aStored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    return ok && iterations < DefaultIterations;
}

bool Matches(const QString& aStored, const QString& aTyped)
{
    if (aStored.isEmpty())
        return aTyped.isEmpty();
    if (!IsHashed(aStored))
        return aStored == aTyped;
    const QStringList parts = aStored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < MinIterations || iterations > MaxIterations)
        return false;
    bool saltOk = false;
    bool hashOk = false;
    const QByteArray salt = FromBase64(parts[2], saltOk);
    const QByteArray expected = FromBase64(parts[3], hashOk);
    if (!saltOk || !hashOk || salt.isEmpty() || expected.size() != HashBytes)
        return false;
    const QByteArray actual = Derive(aTyped, salt, iterations);
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(HashBytes)) == 0;
}

} // namespace AgentPassword
