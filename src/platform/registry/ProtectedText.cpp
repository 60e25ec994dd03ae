#include "platform/registry/ProtectedText.h"

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The key file this process found empty and replaced: secrets stored before
// can then no longer be read, and the message says why.
QString& ReplacedEmptyKeyFile()
{
    static QString name;
    return name;
}

enum class TKeyState { Missing, Empty, Valid };

// Reads the key into aKey. An empty file is what a creation cut short leaves
// behind; any other file that is not exactly the key raises.
TKeyState ReadKey(const QByteArray& aPath, QByteArray& aKey)
{
    const int fd = ::open(aPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return TKeyState::Missing;
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be opened: %2")
                                      .arg(QFile::decodeName(aPath), QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat st{};
    const bool stated = ::fstat(fd, &st) == 0;
    if (stated && (!S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)) {
        ::close(fd);
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" is not private to this user.")
                                      .arg(QFile::decodeName(aPath)));
    }
    if (stated && st.st_size == 0) {
        ::close(fd);
        return TKeyState::Empty;
    }
    if (stated && st.st_size != KeySize) {
        ::close(fd);
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" is damaged: it holds %2 bytes, not %3.")
                                      .arg(QFile::decodeName(aPath))
                                      .arg(st.st_size)
                                      .arg(KeySize));
    }
    aKey.resize(KeySize);
    const bool read = stated && ::read(fd, aKey.data(), KeySize) == KeySize;
    ::close(fd);
    if (!read) {
        aKey.clear();
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be read.").arg(QFile::decodeName(aPath)));
    }
    return TKeyState::Valid;
}

void SyncFolder(const QString& aFolder)
{
    const int fd = ::open(QFile::encodeName(aFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes a new key into an owner-only file beside the key file and moves it
// into place in one step, so the key file is never seen half written. With
// aReplace the file there (an empty one) is replaced; otherwise a key another
// process placed first wins and is answered.
QByteArray PlaceNewKey(const QString& aFileName, bool aReplace)
{
    const QByteArray path = QFile::encodeName(aFileName);
    const QString folder = QFileInfo(aFileName).absolutePath();
    QDir().mkpath(folder);
    QByteArray key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KeySize) != 1)
        throw EProtectedTextError(QStringLiteral("No random key could be made."));

    QByteArray temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0)
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be created: %2")
                                      .arg(aFileName, QString::fromLocal8Bit(std::strerror(errno))));
    const bool written = ::write(fd, key.constData(), KeySize) == KeySize && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.constData());
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be written.").arg(aFileName));
    }
    bool placed = false;
    bool lost = false;  // another process placed its key first
    if (!aReplace) {
        // link() fails when the name exists, so a key made at the same moment elsewhere is kept.
        if (::link(temp.constData(), path.constData()) == 0)
            placed = true;
        else if (errno == EEXIST)
            lost = true;
    }
    if (!placed && !lost)
        placed = ::rename(temp.constData(), path.constData()) == 0;
    const int err = errno;
    ::unlink(temp.constData());
    if (lost) {
        QByteArray theirs;
        if (ReadKey(path, theirs) == TKeyState::Valid)
            return theirs;
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be read.").arg(aFileName));
    }
    if (!placed)
        throw EProtectedTextError(QStringLiteral("The key file \"%1\" cannot be created: %2")
                                      .arg(aFileName, QString::fromLocal8Bit(std::strerror(err))));
    SyncFolder(folder);
    return key;
}

QByteArray UserKey()
{
    const QString fileName = KeyFileName();
    QByteArray key;
    switch (ReadKey(QFile::encodeName(fileName), key)) {
    case TKeyState::Valid:
        return key;
    case TKeyState::Missing:
        return PlaceNewKey(fileName, false);
    case TKeyState::Empty:
        // Nothing was ever protected under an empty key: it is replaced, and
        // what was stored under an earlier key must be entered again.
        ReplacedEmptyKeyFile() = fileName;
        return PlaceNewKey(fileName, true);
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
    if (!ok && ReplacedEmptyKeyFile() == KeyFileName())
        throw EProtectedTextError(
            QStringLiteral("A stored password cannot be read: the key file \"%1\" was found empty and a new key was "
                           "made. Enter the password again.")
                .arg(KeyFileName()));
    if (!ok)
        throw EProtectedTextError(QStringLiteral("The protected text was changed or belongs to another user."));
    return QString::fromUtf8(plain);
}

} // namespace ProtectedText
