#include "platform/crypto/EncryptService.h"

#include "platform/registry/Registry.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* aHex)
{
    return QByteArray::fromHex(aHex);
}

// The derivation worked with the openssl command line (data/make-derivation-fixture.sh).
QMap<QString, QString> Fixture()
{
    QFile f(QStringLiteral(ZARQ_CRYPTO_TEST_DATA "/derivation.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QString> m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            m.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return m;
}
} // namespace

// NIST SP 800-38A, F.5.3 (CTR-AES192.Encrypt) and F.3.9 (CFB8-AES192.Encrypt).
TEST(EncryptService, AesModesMatchSp800_38a)
{
    const QByteArray key = Hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
    const QByteArray plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    TAesCipher ctr(TAesCipher::TMode::Ctr, key, Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"), true);
    // Block by block, so the counter runs on across calls.
    QByteArray ctrOut;
    for (int i = 0; i < 4; ++i)
        ctrOut += ctr.Update(plain.mid(16 * i, 16));
    EXPECT_EQ(ctrOut.toHex(), QByteArray("1abc932417521ca24f2b0459fe7e6e0b090339ec0aa6faefd5ccc2c6f4ce8e94"
                                         "1e36b26bd1ebc670d1bd1d665620abf74f78a7f6d29809585a97daec58c6b050"));
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    TAesCipher cfb(TAesCipher::TMode::Cfb8, key, iv, true);
    const QByteArray cfbOut = cfb.Update(plain.left(18));
    EXPECT_EQ(cfbOut.toHex(), QByteArray("cda2521ef0a905ca44cd057cbf0d47a0678a"));
    TAesCipher back(TAesCipher::TMode::Cfb8, key, iv, false);
    EXPECT_EQ(back.Update(cfbOut), plain.left(18));
}

// RFC 2202, section 3 (HMAC-SHA-1 test cases 1, 2, 3 and 6).
TEST(EncryptService, HmacSha1MatchesRfc2202)
{
    struct Case { QByteArray Key, Data; const char* Digest; };
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    TDCPEncryptEngine engine;
    for (const Case& c : cases)
        EXPECT_EQ(engine.HMAC(c.Key, c.Data).toHex(), QByteArray(c.Digest)) << c.Data.constData();
}

TEST(EncryptService, Sha1MatchesFips180)
{
    TDCPEncryptEngine engine;
    // FIPS 180-2, appendix A.1: "abc".
    EXPECT_EQ(engine.SHA1("abc").toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

TEST(EncryptService, DerivationMatchesTheOpensslWorkedVector)
{
    const auto f = Fixture();
    const QByteArray pass = f.value(QStringLiteral("pass")).toLatin1();
    const QByteArray hash = f.value(QStringLiteral("hash")).toLatin1();
    const QByteArray key = TDCPEncryptEngine::DeriveKey(pass, hash);
    EXPECT_EQ(key.size(), 24);
    EXPECT_EQ(key.toHex(), f.value(QStringLiteral("key")).toLatin1());
    EXPECT_EQ(TDCPEncryptEngine::InitialVector(key).toHex(), f.value(QStringLiteral("iv")).toLatin1());

    TEncryptService service(f.value(QStringLiteral("pass")));
    const QString hashText = f.value(QStringLiteral("hash"));
    const QByteArray bytes = service.EncryptText(QByteArray("abc"), hash);
    const QString text = service.EncryptText(QStringLiteral("abc"), hashText);
    EXPECT_EQ(bytes, f.value(QStringLiteral("bytes_abc")).toLatin1());
    EXPECT_EQ(bytes.size(), 4);
    EXPECT_EQ(text, f.value(QStringLiteral("text_abc")));
    EXPECT_EQ(text.size(), 8);
    EXPECT_EQ(service.DecryptText(text, hashText), QStringLiteral("abc"));
    EXPECT_EQ(service.DecryptText(bytes, hash), QByteArray("abc"));
    EXPECT_EQ(service.EncryptText(QString(), hashText), QString());

    QByteArray plain("The quick brown fox jumps over the lazy dog");
    QBuffer in(&plain);
    in.open(QIODevice::ReadOnly);
    QByteArray cipher;
    QBuffer out(&cipher);
    out.open(QIODevice::WriteOnly);
    service.EncryptStream(in, out, hash);
    EXPECT_EQ(cipher.toHex(), f.value(QStringLiteral("stream")).toLatin1());
}

TEST(EncryptService, StreamsRunTheCounterAcrossChunksAndFromThePosition)
{
    TEncryptService service(QStringLiteral("pass"));
    QByteArray plain(20000, Qt::Uninitialized);
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(i * 31 + 7);

    auto run = [&](QByteArray aIn, qint64 aFrom, bool aEncrypt, const QByteArray& aHash) {
        QBuffer in(&aIn);
        in.open(QIODevice::ReadOnly);
        in.seek(aFrom);
        QByteArray result;
        QBuffer out(&result);
        out.open(QIODevice::WriteOnly);
        if (aEncrypt)
            service.EncryptStream(in, out, aHash);
        else
            service.DecryptStream(in, out, aHash);
        return result;
    };
    const QByteArray cipher = run(plain, 0, true, "h");
    ASSERT_EQ(cipher.size(), plain.size());
    EXPECT_NE(cipher, plain);
    EXPECT_EQ(run(cipher, 0, false, "h"), plain);
    EXPECT_NE(run(plain, 0, true, "other"), cipher);
    // From position 100 only the rest is transformed, with the key stream from its start.
    const QByteArray tail = run(plain, 100, true, "h");
    EXPECT_EQ(tail, run(plain.mid(100), 0, true, "h"));
}

TEST(EncryptService, WithoutEngineTextsPassAndStreamsCopy)
{
    TEncryptService service(QStringLiteral("pass"));
    EXPECT_EQ(service.EncryptMode(), QStringLiteral("DCP"));
    EXPECT_EQ(service.HMAC("x").size(), 20);
    service.SetEncryptMode(QStringLiteral("none"));
    EXPECT_EQ(service.EncryptMode(), QString());
    EXPECT_EQ(service.EncryptText(QStringLiteral("abc"), QStringLiteral("h")), QStringLiteral("abc"));
    EXPECT_TRUE(service.HMAC("x").isEmpty());
    QByteArray plain("plain bytes");
    QBuffer in(&plain);
    in.open(QIODevice::ReadOnly);
    QByteArray copy;
    QBuffer out(&copy);
    out.open(QIODevice::WriteOnly);
    service.EncryptStream(in, out, QByteArray("h"));
    EXPECT_EQ(copy, plain);
    service.SetEncryptMode(QStringLiteral("DCP"));
    EXPECT_NE(service.EncryptText(QStringLiteral("abc"), QStringLiteral("h")), QStringLiteral("abc"));
}

TEST(EncryptService, DefaultsAreSettingsEmptyUntilTheInstallationSetsThem)
{
    QTemporaryDir dir;
    TRegistry::SetStorageFolder(dir.path());
    EXPECT_FALSE(LoadEncryptDefaults().Configured());
    SetEncryptDefaults({QStringLiteral("installation phrase"), QStringLiteral("text hash"), QStringLiteral("s")});
    TEncryptService service;
    EXPECT_EQ(service.Password(), QStringLiteral("installation phrase"));
    EXPECT_EQ(service.HMACText(), service.HMAC("text hash"));
    EXPECT_EQ(service.HMACStream(), service.HMAC("s"));
    SetEncryptDefaults({});
    TRegistry::SetStorageFolder({});
}
