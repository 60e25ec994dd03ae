#include "platform/crypto/EncryptService.h"

#include "foundation/routines/CodePage1252.h"
#include "foundation/types/Exceptions.h"
#include "platform/registry/Registry.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <mutex>

namespace {

constexpr qint64 StreamChunk = 8192;       // a multiple of the block, so the counter runs on
constexpr qint64 CopyChunk = 1024 * 1024;

[[noreturn]] void CipherFailed(const char* aWhat)
{
    throw Exception(QStringLiteral("The cipher library failed: %1").arg(QString::fromLatin1(aWhat)));
}

void TransformStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText)
{
    const QByteArray key = TDCPEncryptEngine::DeriveKey(aKey, aText);
    TAesCipher c(TAesCipher::TMode::Ctr, key, TDCPEncryptEngine::InitialVector(key), true);
    while (!aIn.atEnd()) {
        const QByteArray chunk = aIn.read(StreamChunk);
        if (chunk.isEmpty())
            break;
        const QByteArray out = c.Update(chunk);
        if (aOut.write(out) != out.size())
            throw EFileError(QStringLiteral("The encrypted data could not be written."));
    }
}

QByteArray Cfb8(const QByteArray& aBytes, const QByteArray& aPass, const QByteArray& aHash, bool aEncrypt)
{
    const QByteArray key = TDCPEncryptEngine::DeriveKey(aPass, aHash);
    TAesCipher c(TAesCipher::TMode::Cfb8, key, TDCPEncryptEngine::InitialVector(key), aEncrypt);
    return c.Update(aBytes);
}

QByteArray Utf16LE(const QString& aText)
{
    QByteArray out(aText.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t c = aText.at(i).unicode();
        out[2 * i] = char(c & 0xFF);
        out[2 * i + 1] = char(c >> 8);
    }
    return out;
}

QString FromUtf16LE(const QByteArray& aBytes)
{
    QString out(aBytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(char16_t(uchar(aBytes[2 * i]) | (uchar(aBytes[2 * i + 1]) << 8)));
    return out;
}

std::mutex GDefaultsLock;
std::unique_ptr<TEncryptDefaults> GDefaults;
std::unique_ptr<TEncryptService> GService;

} // namespace

// ---------------------------------------------------------------- cipher

TAesCipher::TAesCipher(TMode aMode, const QByteArray& aKey, const QByteArray& aIV, bool aEncrypt)
    : FCtx(EVP_CIPHER_CTX_new())
{
    const EVP_CIPHER* cipher = aMode == TMode::Ecb ? EVP_aes_192_ecb()
                               : aMode == TMode::Ctr ? EVP_aes_192_ctr()
                                                     : EVP_aes_192_cfb8();
    if (aKey.size() != 24 || (aMode != TMode::Ecb && aIV.size() != 16))
        throw EArgumentError(QStringLiteral("AES-192 takes a 24-byte key and a 16-byte initial vector."));
    if (!FCtx
        || EVP_CipherInit_ex(FCtx, cipher, nullptr, reinterpret_cast<const unsigned char*>(aKey.constData()),
                             aMode == TMode::Ecb ? nullptr : reinterpret_cast<const unsigned char*>(aIV.constData()),
                             aEncrypt ? 1 : 0)
               != 1) {
        EVP_CIPHER_CTX_free(FCtx);
        CipherFailed("init");
    }
    EVP_CIPHER_CTX_set_padding(FCtx, 0);
}

TAesCipher::~TAesCipher()
{
    EVP_CIPHER_CTX_free(FCtx);
}

QByteArray TAesCipher::Update(const QByteArray& aIn)
{
    QByteArray out(aIn.size() + 32, Qt::Uninitialized);
    int len = 0;
    if (EVP_CipherUpdate(FCtx, reinterpret_cast<unsigned char*>(out.data()), &len,
                         reinterpret_cast<const unsigned char*>(aIn.constData()), int(aIn.size()))
        != 1)
        CipherFailed("update");
    out.resize(len);
    return out;
}

// ---------------------------------------------------------------- defaults

TEncryptDefaults LoadEncryptDefaults()
{
    TEncryptDefaults d;
    TRegistry reg(TRegRootKey::HKEY_LOCAL_MACHINE, true);
    if (reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Marrowind, Inc.\\Online Services"))) {
        d.PassPhrase = reg.ReadString(QStringLiteral("PassPhrase"));
        d.TextHashText = reg.ReadString(QStringLiteral("TextHashText"));
        d.StreamHashText = reg.ReadString(QStringLiteral("StreamHashText"));
    }
    return d;
}

const TEncryptDefaults& EncryptDefaults()
{
    std::lock_guard<std::mutex> lock(GDefaultsLock);
    if (!GDefaults)
        GDefaults = std::make_unique<TEncryptDefaults>(LoadEncryptDefaults());
    return *GDefaults;
}

void SetEncryptDefaults(const TEncryptDefaults& aDefaults)
{
    std::lock_guard<std::mutex> lock(GDefaultsLock);
    GDefaults = std::make_unique<TEncryptDefaults>(aDefaults);
}

// ---------------------------------------------------------------- engine

QByteArray TDCPEncryptEngine::SHA1(const QByteArray& aText)
{
    QByteArray out(SHA_DIGEST_LENGTH, Qt::Uninitialized);
    unsigned int len = 0;
    if (EVP_Digest(aText.constData(), size_t(aText.size()), reinterpret_cast<unsigned char*>(out.data()), &len,
                   EVP_sha1(), nullptr)
        != 1)
        CipherFailed("SHA-1");
    return out;
}

QByteArray TDCPEncryptEngine::HMAC(const QByteArray& aKey, const QByteArray& aText)
{
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int len = 0;
    if (!::HMAC(EVP_sha1(), aKey.constData(), int(aKey.size()), reinterpret_cast<const unsigned char*>(aText.constData()),
                size_t(aText.size()), reinterpret_cast<unsigned char*>(out.data()), &len))
        CipherFailed("HMAC-SHA1");
    out.resize(int(len));
    return out;
}

QByteArray TDCPEncryptEngine::DeriveKey(const QByteArray& aPassPhrase, const QByteArray& aHashText)
{
    TDCPEncryptEngine e;
    QByteArray key = e.HMAC(aPassPhrase, aHashText);
    key.append(QByteArray(4, '\0'));
    return key;
}

QByteArray TDCPEncryptEngine::InitialVector(const QByteArray& aKey)
{
    TAesCipher c(TAesCipher::TMode::Ecb, aKey, QByteArray(), true);
    return c.Update(QByteArray(16, '\0'));
}

void TDCPEncryptEngine::EncryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText)
{
    TransformStream(aIn, aOut, aKey, aText);
}

void TDCPEncryptEngine::DecryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText)
{
    TransformStream(aIn, aOut, aKey, aText);
}

QByteArray TDCPEncryptEngine::EncryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText)
{
    if (aText.isEmpty())
        return {};
    return Cfb8(aText, aKey, aHashText, true).toBase64();
}

QByteArray TDCPEncryptEngine::DecryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText)
{
    if (aText.isEmpty())
        return {};
    return Cfb8(QByteArray::fromBase64(aText), aKey, aHashText, false);
}

QString TDCPEncryptEngine::EncryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText)
{
    if (aText.isEmpty())
        return {};
    return QString::fromLatin1(Cfb8(Utf16LE(aText), aKey, aHashText, true).toBase64());
}

QString TDCPEncryptEngine::DecryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText)
{
    if (aText.isEmpty())
        return {};
    return FromUtf16LE(Cfb8(QByteArray::fromBase64(ToCp1252(aText)), aKey, aHashText, false));
}

// ---------------------------------------------------------------- service

TEncryptService::TEncryptService() : FPassword(EncryptDefaults().PassPhrase)
{
    Initialize();
}

TEncryptService::TEncryptService(const QString& aPassword) : FPassword(aPassword)
{
    Initialize();
}

TEncryptService::~TEncryptService() = default;

void TEncryptService::Initialize()
{
    FEncryptEngine = std::make_unique<TDCPEncryptEngine>();
}

std::unique_ptr<TEncryptService> TEncryptService::NewService(const QString& aPassword)
{
    return std::make_unique<TEncryptService>(aPassword);
}

std::unique_ptr<TEncryptService> TEncryptService::NewService()
{
    return std::make_unique<TEncryptService>(EncryptService().Password());
}

QString TEncryptService::EncryptMode() const
{
    return FEncryptEngine ? FEncryptEngine->Mode() : QString();
}

void TEncryptService::SetEncryptMode(const QString& aValue)
{
    if (aValue == EncryptMode() && FEncryptEngine)
        return;
    FEncryptEngine.reset();
    if (aValue == TDCPEncryptEngine::ClassMode())
        FEncryptEngine = std::make_unique<TDCPEncryptEngine>();
}

QByteArray TEncryptService::Key() const
{
    return ToCp1252(FPassword);
}

void TEncryptService::Copy(QIODevice& aIn, QIODevice& aOut)
{
    while (!aIn.atEnd()) {
        const QByteArray chunk = aIn.read(CopyChunk);
        if (chunk.isEmpty())
            break;
        aOut.write(chunk);
    }
}

void TEncryptService::EncryptStream(QIODevice& aIn, QIODevice& aOut)
{
    EncryptStream(aIn, aOut, EncryptDefaults().StreamHashText);
}

void TEncryptService::EncryptStream(QIODevice& aIn, QIODevice& aOut, const QString& aHashText)
{
    EncryptStream(aIn, aOut, ToCp1252(aHashText));
}

void TEncryptService::EncryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aHashText)
{
    if (FEncryptEngine)
        FEncryptEngine->EncryptStream(aIn, aOut, Key(), aHashText);
    else
        Copy(aIn, aOut);
}

void TEncryptService::DecryptStream(QIODevice& aIn, QIODevice& aOut)
{
    DecryptStream(aIn, aOut, EncryptDefaults().StreamHashText);
}

void TEncryptService::DecryptStream(QIODevice& aIn, QIODevice& aOut, const QString& aHashText)
{
    DecryptStream(aIn, aOut, ToCp1252(aHashText));
}

void TEncryptService::DecryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aHashText)
{
    if (FEncryptEngine)
        FEncryptEngine->DecryptStream(aIn, aOut, Key(), aHashText);
    else
        Copy(aIn, aOut);
}

QString TEncryptService::EncryptText(const QString& aText)
{
    return EncryptText(aText, EncryptDefaults().TextHashText);
}

QString TEncryptService::EncryptText(const QString& aText, const QString& aHashText)
{
    return FEncryptEngine ? FEncryptEngine->EncryptText(aText, Key(), ToCp1252(aHashText)) : aText;
}

QByteArray TEncryptService::EncryptText(const QByteArray& aText)
{
    return EncryptText(aText, ToCp1252(EncryptDefaults().TextHashText));
}

QByteArray TEncryptService::EncryptText(const QByteArray& aText, const QByteArray& aHashText)
{
    return FEncryptEngine ? FEncryptEngine->EncryptText(aText, Key(), aHashText) : aText;
}

QString TEncryptService::DecryptText(const QString& aText)
{
    return DecryptText(aText, EncryptDefaults().TextHashText);
}

QString TEncryptService::DecryptText(const QString& aText, const QString& aHashText)
{
    return FEncryptEngine ? FEncryptEngine->DecryptText(aText, Key(), ToCp1252(aHashText)) : aText;
}

QByteArray TEncryptService::DecryptText(const QByteArray& aText)
{
    return DecryptText(aText, ToCp1252(EncryptDefaults().TextHashText));
}

QByteArray TEncryptService::DecryptText(const QByteArray& aText, const QByteArray& aHashText)
{
    return FEncryptEngine ? FEncryptEngine->DecryptText(aText, Key(), aHashText) : aText;
}

QByteArray TEncryptService::HMAC(const QByteArray& aHashText)
{
    return FEncryptEngine ? FEncryptEngine->HMAC(Key(), aHashText) : QByteArray();
}

QByteArray TEncryptService::HMACStream()
{
    return HMAC(ToCp1252(EncryptDefaults().StreamHashText));
}

QByteArray TEncryptService::HMACText()
{
    return HMAC(ToCp1252(EncryptDefaults().TextHashText));
}

QByteArray TEncryptService::SHA1(const QByteArray& aText)
{
    return FEncryptEngine ? FEncryptEngine->SHA1(aText) : QByteArray();
}

TEncryptService& EncryptService()
{
    if (!GService)
        GService = std::make_unique<TEncryptService>();
    return *GService;
}
