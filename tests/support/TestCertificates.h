#pragma once

// Certificates made for one test run with libcrypto: an own certificate
// authority, a second one nobody trusts, and server certificates signed by
// either, valid or expired, for the host names a test chooses. Tests link
// OpenSSL::Crypto.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

class TTestCertificates
{
public:
    struct TPem
    {
        QByteArray Certificate;
        QByteArray Key;
    };

    TTestCertificates()
    {
        FCaKey = NewKey();
        FCa = MakeCertificate("ZARQ Test Authority", FCaKey.get(), nullptr, nullptr, {}, 0, 2, true);
        FOtherKey = NewKey();
        FOther = MakeCertificate("Other Authority", FOtherKey.get(), nullptr, nullptr, {}, 0, 2, true);
    }

    // The trusted authority's certificate.
    QByteArray CaPem() const { return CertPem(FCa.get()); }
    QByteArray OtherCaPem() const { return CertPem(FOther.get()); }

    // A server certificate for aHosts ("DNS" names or IPv4 addresses).
    TPem Server(const QStringList& aHosts = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}, bool aExpired = false,
                bool aOtherCa = false) const
    {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key = NewKey();
        X509* issuer = aOtherCa ? FOther.get() : FCa.get();
        EVP_PKEY* issuerKey = aOtherCa ? FOtherKey.get() : FCaKey.get();
        // An expired one ran out yesterday.
        const long from = aExpired ? -10L * 86400 : -3600;
        const long to = aExpired ? -86400 : 2L * 86400;
        auto cert = MakeCertificate(aHosts.value(0).toLatin1().constData(), key.get(), issuer, issuerKey, aHosts, from, to, false);
        return {CertPem(cert.get()), KeyPem(key.get())};
    }

private:
    using TKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using TCert = std::unique_ptr<X509, decltype(&X509_free)>;

    static TKey NewKey()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        if (!key)
            throw std::runtime_error("no test key");
        return TKey(key, &EVP_PKEY_free);
    }

    static void AddExtension(X509* aCert, X509* aIssuer, int aNid, const QByteArray& aValue)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, aIssuer, aCert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, aNid, aValue.constData());
        if (!ext)
            throw std::runtime_error("bad test extension");
        X509_add_ext(aCert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    // aFrom and aTo: seconds from now. Without an issuer the certificate signs itself.
    static TCert MakeCertificate(const char* aName, EVP_PKEY* aKey, X509* aIssuer, EVP_PKEY* aIssuerKey, const QStringList& aHosts,
                                 long aFrom, long aTo, bool aAuthority)
    {
        static long serial = 1;
        TCert cert(X509_new(), &X509_free);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), aAuthority ? -86400 : aFrom);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), aAuthority ? 30L * 86400 : aTo);
        X509_set_pubkey(cert.get(), aKey);
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(aName), -1, -1, 0);
        X509_set_issuer_name(cert.get(), aIssuer ? X509_get_subject_name(aIssuer) : name);
        X509* issuer = aIssuer ? aIssuer : cert.get();
        if (aAuthority) {
            AddExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
            AddExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
            AddExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
        } else {
            AddExtension(cert.get(), issuer, NID_basic_constraints, "CA:FALSE");
            AddExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
            AddExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid");
            QStringList alt;
            for (const QString& host : aHosts)
                alt << (host.front().isDigit() ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + host;
            AddExtension(cert.get(), issuer, NID_subject_alt_name, alt.join(QLatin1Char(',')).toLatin1());
        }
        if (!X509_sign(cert.get(), aIssuerKey ? aIssuerKey : aKey, EVP_sha256()))
            throw std::runtime_error("test certificate not signed");
        return cert;
    }

    static QByteArray FromBio(BIO* aBio)
    {
        char* data = nullptr;
        const long size = BIO_get_mem_data(aBio, &data);
        QByteArray out(data, static_cast<qsizetype>(size));
        BIO_free(aBio);
        return out;
    }
    static QByteArray CertPem(X509* aCert)
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, aCert);
        return FromBio(bio);
    }
    static QByteArray KeyPem(EVP_PKEY* aKey)
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, aKey, nullptr, nullptr, 0, nullptr, nullptr);
        return FromBio(bio);
    }

    TKey FCaKey{nullptr, &EVP_PKEY_free};
    TCert FCa{nullptr, &X509_free};
    TKey FOtherKey{nullptr, &EVP_PKEY_free};
    TCert FOther{nullptr, &X509_free};
};
