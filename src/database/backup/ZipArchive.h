#pragma once

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

struct zip;

// A failure of the archive library: its message, its error code and the
// system's error number behind it (0 when there is none).
class EZipError : public Exception
{
public:
    EZipError(QString aMessage, int aCode, int aSystemCode)
        : Exception(std::move(aMessage)), FCode(aCode), FSystemCode(aSystemCode) {}
    int Code() const { return FCode; }
    int SystemCode() const { return FSystemCode; }

private:
    int FCode;
    int FSystemCode;
};

// One ZIP archive, either made new or read. Archives are made readable and
// writable by their owner only; a new archive is written completely at Close,
// and an archive never closed leaves nothing behind.
class TZipArchive
{
public:
    enum class TMode { Create, Read };
    // Percent 0 to 100 done; answer false to cancel.
    using TProgress = std::function<bool(double aPercent)>;

    // Create replaces any file at aFileName; Read checks the archive's
    // directory before it answers. Raises EZipError.
    TZipArchive(const QString& aFileName, TMode aMode);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Writing. An empty password stores the member unencrypted; otherwise it
    // is encrypted with AES-256.
    void AddFile(const QString& aFileName, const QString& aMemberName, const QByteArray& aPassword = {});
    void SetComment(const QString& aComment);
    // Writes the archive; false when aProgress cancelled (nothing is written).
    bool Close(const TProgress& aProgress = {});

    // Reading. A comment that is not UTF-8 is read as Latin-1.
    QString Comment() const;
    int Count() const;
    // The name as stored, folders included: never use it as a path.
    QString MemberName(int aIndex) const;
    // The size the directory states for the member's data, and for its
    // stored (compressed) form; -1 when unknown.
    int64_t MemberSize(int aIndex) const;
    int64_t MemberCompressedSize(int aIndex) const;
    bool IsEncrypted(int aIndex) const;
    // Whether the member opens and its first data decode with aPassword
    // (always true for an unencrypted member).
    bool PasswordValid(int aIndex, const QByteArray& aPassword) const;
    // Writes the member's data into the new file aTarget (owner-only; an
    // existing file is not overwritten). False when aProgress cancelled; the
    // partial file is removed then and on every failure (raised).
    // Refused before anything is written (raised): a member stating more than
    // aMaxSize bytes (negative: no limit), or more than MinBombCheckSize bytes
    // at over MaxInflation times its stored size, which only a crafted member
    // reaches. While writing, data beyond the stated size is refused too, so
    // the stated size bounds what reaches the disk.
    bool Extract(int aIndex, const QByteArray& aPassword, const QString& aTarget, const TProgress& aProgress = {},
                 int64_t aMaxSize = -1) const;

    static constexpr int64_t MinBombCheckSize = 64LL * 1024 * 1024;
    static constexpr int64_t MaxInflation = 200;

private:
    [[noreturn]] void RaiseLast(const QString& aContext) const;

    zip* FZip = nullptr;
    QString FFileName;
};

// The file name of a member without any folder part ("/" or "\"); empty when
// no usable name remains ("", ".", "..").
QString ZipMemberBaseName(const QString& aMemberName);
