#include "model/plans/library/PlanRecordCipher.h"

#include "model/tax/tables/LibraryStream.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <zlib.h>

#include <memory>

namespace {

constexpr int PlanCipherBlock = 16;

// Encrypts or decrypts single blocks with the prepared key.
class TPlanBlockCipher
{
public:
    TPlanBlockCipher(const QByteArray& aKey, bool aEncrypt) : FCtx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free)
    {
        const QByteArray key = PrepareRecordKey(aKey);
        if (!FCtx || EVP_CipherInit_ex(FCtx.get(), EVP_aes_256_ecb(), nullptr,
                                       reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                                       aEncrypt ? 1 : 0) != 1)
            throw ELibraryFormatError(QStringLiteral("The cipher of the plan library could not be started."));
        EVP_CIPHER_CTX_set_padding(FCtx.get(), 0);
    }
    QByteArray Block(const QByteArray& aIn)
    {
        QByteArray out(PlanCipherBlock, Qt::Uninitialized);
        int len = 0;
        if (EVP_CipherUpdate(FCtx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                             reinterpret_cast<const unsigned char*>(aIn.constData()), PlanCipherBlock) != 1
            || len != PlanCipherBlock)
            throw ELibraryFormatError(QStringLiteral("A plan library record could not be deciphered."));
        return out;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> FCtx;
};

QByteArray PlanCipherXor(const QByteArray& a, const QByteArray& b, int aCount)
{
    QByteArray out(aCount, Qt::Uninitialized);
    for (int i = 0; i < aCount; ++i)
        out[i] = static_cast<char>(a[i] ^ b[i]);
    return out;
}

QByteArray PlanRecordDeflate(const QByteArray& aData)
{
    uLongf size = compressBound(static_cast<uLong>(aData.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(aData.constData()),
                  static_cast<uLong>(aData.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw ELibraryFormatError(QStringLiteral("A plan library record could not be compressed."));
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace

QByteArray PrepareRecordKey(const QByteArray& aKey)
{
    if (aKey.size() >= 32)
        return aKey.left(32);
    return QCryptographicHash::hash(aKey, QCryptographicHash::Sha256).left(32);
}

QByteArray DecryptRecordStream(const QByteArray& aPayload, const QByteArray& aKey)
{
    TPlanBlockCipher enc(aKey, true);
    TPlanBlockCipher dec(aKey, false);
    QByteArray chain = enc.Block(QByteArray(PlanCipherBlock, '\0'));
    QByteArray out;
    out.reserve(aPayload.size());
    qsizetype pos = 0;
    for (; pos + PlanCipherBlock <= aPayload.size(); pos += PlanCipherBlock) {
        const QByteArray block = aPayload.mid(pos, PlanCipherBlock);
        out.append(PlanCipherXor(dec.Block(block), chain, PlanCipherBlock));
        chain = block;
    }
    if (pos < aPayload.size()) {
        const int rest = static_cast<int>(aPayload.size() - pos);
        out.append(PlanCipherXor(aPayload.mid(pos), enc.Block(chain), rest));
    }
    return out;
}

QByteArray EncryptRecordStream(const QByteArray& aPlain, const QByteArray& aKey)
{
    TPlanBlockCipher enc(aKey, true);
    QByteArray chain = enc.Block(QByteArray(PlanCipherBlock, '\0'));
    QByteArray out;
    out.reserve(aPlain.size());
    qsizetype pos = 0;
    for (; pos + PlanCipherBlock <= aPlain.size(); pos += PlanCipherBlock) {
        chain = enc.Block(PlanCipherXor(aPlain.mid(pos, PlanCipherBlock), chain, PlanCipherBlock));
        out.append(chain);
    }
    if (pos < aPlain.size()) {
        const int rest = static_cast<int>(aPlain.size() - pos);
        out.append(PlanCipherXor(aPlain.mid(pos), enc.Block(chain), rest));
    }
    return out;
}

QByteArray DecodePlanRecord(const QByteArray& aPayload, int aKind, const QByteArray& aKey)
{
    if (aKind != reEnciphered)
        return DecodeRecordStream(aPayload, aKind, aKey);
    if (aKey.isEmpty())
        throw ELibraryFormatError(QStringLiteral("The plan library holds an enciphered record, but no library key is set."));
    try {
        return DecodeRecordStream(DecryptRecordStream(aPayload, aKey), reZlib, aKey);
    } catch (const ELibraryFormatError&) {
        throw ELibraryFormatError(
            QStringLiteral("An enciphered record of the plan library cannot be read: it is damaged or the library key does not match."));
    }
}

QByteArray EncodePlanRecord(const QByteArray& aItems, int aKind, const QByteArray& aKey)
{
    switch (aKind) {
    case reNone:
        return aItems;
    case reZlib:
        return PlanRecordDeflate(aItems);
    case reEnciphered:
        return EncryptRecordStream(PlanRecordDeflate(aItems), aKey);
    default:
        throw ELibraryFormatError(QStringLiteral("Plan records of kind %1 cannot be written.").arg(aKind));
    }
}
