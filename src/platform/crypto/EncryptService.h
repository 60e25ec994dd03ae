#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// The key material every service without its own uses. These are values of
// the installation, read from the settings; they are empty until it sets them.
struct TEncryptDefaults
{
    QString PassPhrase;      // the support service decrypts login passwords with it
    QString TextHashText;    // mixed into the key of text operations
    QString StreamHashText;  // mixed into the key of stream operations
    bool Configured() const { return !PassPhrase.isEmpty(); }
};
// Reads them from the machine's settings ("Software\Marrowind, Inc.\Online
// Services": "PassPhrase", "TextHashText", "StreamHashText").
TEncryptDefaults LoadEncryptDefaults();
// The values in use; the first call loads them.
const TEncryptDefaults& EncryptDefaults();
void SetEncryptDefaults(const TEncryptDefaults& aDefaults);

// AES-192 over OpenSSL in one of the modes the engine uses; the state runs
// on across Update calls.
class TAesCipher
{
public:
    enum class TMode { Ecb, Ctr, Cfb8 };
    TAesCipher(TMode aMode, const QByteArray& aKey, const QByteArray& aIV, bool aEncrypt);
    ~TAesCipher();
    TAesCipher(const TAesCipher&) = delete;
    TAesCipher& operator=(const TAesCipher&) = delete;
    QByteArray Update(const QByteArray& aIn);

private:
    struct evp_cipher_ctx_st* FCtx;
};

// The cipher engine: SHA-1, HMAC-SHA1, AES-192 in CTR mode for streams and in
// CFB-8 mode with Base64 for texts. The key is HMAC-SHA1 of the hash text
// under the pass phrase, padded with four zero bytes; the initial vector is
// the encryption of a zero block under that key. This is a wire contract
// with the support service.
class TBaseEncryptEngine
{
public:
    virtual ~TBaseEncryptEngine() = default;
    virtual QByteArray SHA1(const QByteArray& aText) = 0;
    virtual QByteArray HMAC(const QByteArray& aKey, const QByteArray& aText) = 0;
    virtual void EncryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText) = 0;
    virtual void DecryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText) = 0;
    virtual QByteArray EncryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText) = 0;
    virtual QByteArray DecryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText) = 0;
    virtual QString EncryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText) = 0;
    virtual QString DecryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText) = 0;
    virtual QString Mode() const = 0;
};

class TDCPEncryptEngine final : public TBaseEncryptEngine
{
public:
    static QString ClassMode() { return QStringLiteral("DCP"); }
    QByteArray SHA1(const QByteArray& aText) override;
    QByteArray HMAC(const QByteArray& aKey, const QByteArray& aText) override;
    void EncryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText) override;
    void DecryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aKey, const QByteArray& aText) override;
    QByteArray EncryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText) override;
    QByteArray DecryptText(const QByteArray& aText, const QByteArray& aKey, const QByteArray& aHashText) override;
    QString EncryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText) override;
    QString DecryptText(const QString& aText, const QByteArray& aKey, const QByteArray& aHashText) override;
    QString Mode() const override { return ClassMode(); }

    // The 24-byte AES key and the initial vector of a pass phrase and hash text.
    static QByteArray DeriveKey(const QByteArray& aPassPhrase, const QByteArray& aHashText);
    static QByteArray InitialVector(const QByteArray& aKey);
};

// One service per pass phrase. Texts given as QString go through the 8-bit
// code page (Windows-1252) when they are key material.
class TEncryptService
{
public:
    TEncryptService();  // the default pass phrase
    explicit TEncryptService(const QString& aPassword);
    ~TEncryptService();

    static std::unique_ptr<TEncryptService> NewService(const QString& aPassword);
    static std::unique_ptr<TEncryptService> NewService();

    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& aValue) { FPassword = aValue; }
    // Empty without engine; a value other than "DCP" leaves the service without one.
    QString EncryptMode() const;
    void SetEncryptMode(const QString& aValue);

    // Transform aIn from its position to its end, appended to aOut.
    void EncryptStream(QIODevice& aIn, QIODevice& aOut);
    void EncryptStream(QIODevice& aIn, QIODevice& aOut, const QString& aHashText);
    void EncryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aHashText);
    void DecryptStream(QIODevice& aIn, QIODevice& aOut);
    void DecryptStream(QIODevice& aIn, QIODevice& aOut, const QString& aHashText);
    void DecryptStream(QIODevice& aIn, QIODevice& aOut, const QByteArray& aHashText);

    QString EncryptText(const QString& aText);
    QString EncryptText(const QString& aText, const QString& aHashText);
    QByteArray EncryptText(const QByteArray& aText);
    QByteArray EncryptText(const QByteArray& aText, const QByteArray& aHashText);
    QString DecryptText(const QString& aText);
    QString DecryptText(const QString& aText, const QString& aHashText);
    QByteArray DecryptText(const QByteArray& aText);
    QByteArray DecryptText(const QByteArray& aText, const QByteArray& aHashText);

    QByteArray HMAC(const QByteArray& aHashText);
    QByteArray HMACStream();
    QByteArray HMACText();
    QByteArray SHA1(const QByteArray& aText);

private:
    void Initialize();
    QByteArray Key() const;
    static void Copy(QIODevice& aIn, QIODevice& aOut);

    QString FPassword;
    std::unique_ptr<TBaseEncryptEngine> FEncryptEngine;
};

// The process-wide service with the default pass phrase.
TEncryptService& EncryptService();
