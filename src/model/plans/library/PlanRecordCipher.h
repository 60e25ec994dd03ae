#pragma once

// Payloads of plan library records: plain, zlib-compressed, or enciphered and
// then compressed. The enciphered kind is AES-256 in CBC mode whose initial
// vector is the encryption of a zero block; a short last block is XORed with
// the encryption of the chaining value, so the payload keeps its length.

#include <QByteArray>

// A key of at least 32 bytes is used as it is; a shorter one becomes its SHA-256 digest.
QByteArray PrepareRecordKey(const QByteArray& aKey);
QByteArray DecryptRecordStream(const QByteArray& aPayload, const QByteArray& aKey);
QByteArray EncryptRecordStream(const QByteArray& aPlain, const QByteArray& aKey);

// The item stream of a payload of any kind; raises ELibraryFormatError for a
// damaged payload, an inflated size over the cap, or a kind-2 payload without a key.
QByteArray DecodePlanRecord(const QByteArray& aPayload, int aKind, const QByteArray& aKey);
// The payload of an item stream in that kind (0, 1 or 2).
QByteArray EncodePlanRecord(const QByteArray& aItems, int aKind, const QByteArray& aKey);
