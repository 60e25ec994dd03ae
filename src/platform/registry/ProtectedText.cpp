#include "platform/registry/ProtectedText.h"

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ProtectedText {
namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

QString& KeyFileOverride()
{
    static QString name;
    return name;
}

struct CipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

QByteArray ReadKey(const QByteArray& aPath)
{
    const int fd = ::open(aPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return QByteArray();
    struct stat st{};
    QByteArray key;
    if (::fstat(fd, &st) == 0) {
        if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0 || st.st_size != KeySize) {
            ::close(fd);
            throw EProtectedTextError(QStringLiteral("The key file \"%1\" is not private to this user.")
                                          .arg(QFile::decodeName(aPath)));
        }
        key.resize(KeySize);
        if (::read(fd, key.data(), KeySize) != KeySize)
            key.clear();
    }
    ::close(fd);
    if (key.size() != KeySize)
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be read.").arg(QFile::decodeName(aPath)));
    return key;
}

QByteArray UserKey()
{
    const QString fileName = KeyFileName();
    const QByteArray path = QFile::encodeName(fileName);
    QByteArray key = ReadKey(path);
    if (!key.isEmpty())
        return key;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    key.resize(KeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KeySize) != 1)
        throw EProtectedTextError(QStringLiteral("No random key could be made."));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EEXIST) // made by another process just now
            return ReadKey(path);
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be created.").arg(fileName));
    }
    const bool written = ::write(fd, key.constData(), KeySize) == KeySize && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(path.constData());
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be written.").arg(fileName));
    }
    return key;
}

} // namespace

QString KeyFileName()
{
    const QString& o = KeyFileOverride();
    if (!o.isEmpty())
        return o;
    return QFileInfo(TRegistry::StorageFileName(TRegRootKey::HKEY_CURRENT_USER)).absolutePath()
        + QStringLiteral("/secret.key");
}

void SetKeyFileName(const QString& aFileName) { KeyFileOverride() = aFileName; }

bool IsProtected(const QString& aText) { return aText.startsWith(QLatin1String(Prefix)); }

QString Protect(const QString& aPlain)
{
    const QByteArray key = UserKey();
    const QByteArray plain = aPlain.toUtf8();
    QByteArray out(NonceSize + plain.size() + TagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(nonce, NonceSize) != 1)
        throw EProtectedTextError(QStringLiteral("No random nonce could be made."));
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto* cipher = nonce + NonceSize;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
               static_cast<int>(plain.size())) == 1;
    int tail = 0;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipher + len, &tail) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, cipher + plain.size()) == 1;
    if (!ok)
        throw EProtectedTextError(QStringLiteral("The text could not be protected."));
    return QLatin1String(Prefix) + QString::fromLatin1(out.toBase64());
}

QString Unprotect(const QString& aProtected)
{
    if (!IsProtected(aProtected))
        throw EProtectedTextError(QStringLiteral("The text is not in the protected form."));
    const QByteArray data = QByteArray::fromBase64(aProtected.mid(int(qstrlen(Prefix))).toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (data.size() < NonceSize + TagSize)
        throw EProtectedTextError(QStringLiteral("The protected text is damaged."));
    const QByteArray key = UserKey();
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const int cipherSize = static_cast<int>(data.size()) - NonceSize - TagSize;
    const unsigned char* cipher = nonce + NonceSize;
    QByteArray tag = data.right(TagSize);
    QByteArray plain(cipherSize, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0, tail = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, cipher, cipherSize) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &tail) == 1;
    if (!ok)
        throw EProtectedTextError(QStringLiteral("The protected text was changed or belongs to another user."));
    return QString::fromUtf8(plain);
}

} // namespace ProtectedText
