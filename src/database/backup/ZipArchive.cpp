#include "database/backup/ZipArchive.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString ErrorText(int aCode, int aSystemCode)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_error_set(&error, aCode, aSystemCode);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Progress and cancel state handed through the library's callbacks.
struct TCloseState
{
    const TZipArchive::TProgress* Progress = nullptr;
    bool Cancelled = false;
};

void OnCloseProgress(zip_t*, double aDone, void* aState)
{
    auto* state = static_cast<TCloseState*>(aState);
    if (state->Progress && *state->Progress && !(*state->Progress)(aDone * 100.0))
        state->Cancelled = true;
}

int OnCloseCancel(zip_t*, void* aState)
{
    return static_cast<TCloseState*>(aState)->Cancelled ? 1 : 0;
}

// An open member, closed on every way out.
class TMemberFile
{
public:
    TMemberFile(zip_t* aZip, int aIndex, const QByteArray& aPassword)
        : FFile(zip_fopen_index_encrypted(aZip, zip_uint64_t(aIndex), 0,
                                          aPassword.isEmpty() ? nullptr : aPassword.constData()))
    {
    }
    ~TMemberFile()
    {
        if (FFile)
            zip_fclose(FFile);
    }
    TMemberFile(const TMemberFile&) = delete;
    TMemberFile& operator=(const TMemberFile&) = delete;
    zip_file_t* Get() const { return FFile; }

private:
    zip_file_t* FFile;
};

bool IsPasswordError(int aCode)
{
    // A wrong traditional password passes the one-byte check now and then and
    // shows itself as broken data instead.
    return aCode == ZIP_ER_WRONGPASSWD || aCode == ZIP_ER_NOPASSWD || aCode == ZIP_ER_CRC || aCode == ZIP_ER_ZLIB ||
           aCode == ZIP_ER_INCONS;
}

} // namespace

TZipArchive::TZipArchive(const QString& aFileName, TMode aMode) : FFileName(aFileName)
{
    const QByteArray path = QFile::encodeName(aFileName);
    int flags = ZIP_RDONLY | ZIP_CHECKCONS;
    if (aMode == TMode::Create) {
        // The library writes its output with the mode of the file it replaces,
        // so an empty owner-only file keeps the archive private from the start.
        ::unlink(path.constData());
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            throw EZipError(QStringLiteral("Unable to create %1: %2").arg(aFileName, QString::fromLocal8Bit(std::strerror(err))),
                            ZIP_ER_OPEN, err);
        }
        ::close(fd);
        flags = ZIP_CREATE | ZIP_TRUNCATE;
    }
    int code = 0;
    FZip = zip_open(path.constData(), flags, &code);
    if (!FZip) {
        const int err = errno;
        if (aMode == TMode::Create)
            ::unlink(path.constData());
        throw EZipError(QStringLiteral("Unable to open %1: %2").arg(aFileName, ErrorText(code, err)), code, err);
    }
}

TZipArchive::~TZipArchive()
{
    if (FZip)
        zip_discard(FZip);
}

void TZipArchive::RaiseLast(const QString& aContext) const
{
    zip_error_t* error = zip_get_error(FZip);
    throw EZipError(aContext + QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(error)),
                    zip_error_code_zip(error), zip_error_code_system(error));
}

void TZipArchive::AddFile(const QString& aFileName, const QString& aMemberName, const QByteArray& aPassword)
{
    zip_source_t* source = zip_source_file(FZip, QFile::encodeName(aFileName).constData(), 0, 0);
    if (!source)
        RaiseLast(QStringLiteral("Unable to read %1").arg(aFileName));
    const zip_int64_t index = zip_file_add(FZip, aMemberName.toUtf8().constData(), source,
                                           ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        RaiseLast(QStringLiteral("Unable to add %1").arg(aFileName));
    }
    if (!aPassword.isEmpty() &&
        zip_file_set_encryption(FZip, zip_uint64_t(index), ZIP_EM_AES_256, aPassword.constData()) < 0)
        RaiseLast(QStringLiteral("Unable to encrypt %1").arg(aMemberName));
}

void TZipArchive::SetComment(const QString& aComment)
{
    const QByteArray bytes = aComment.toUtf8();
    if (zip_set_archive_comment(FZip, bytes.constData(), zip_uint16_t(bytes.size())) < 0)
        RaiseLast(QStringLiteral("Unable to set the archive comment"));
}

bool TZipArchive::Close(const TProgress& aProgress)
{
    TCloseState state;
    state.Progress = &aProgress;
    zip_register_progress_callback_with_state(FZip, 0.01, OnCloseProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(FZip, OnCloseCancel, nullptr, &state);
    if (zip_close(FZip) < 0) {
        if (state.Cancelled)
            return false;
        RaiseLast(QStringLiteral("Unable to write %1").arg(FFileName));
    }
    FZip = nullptr;
    QFile::setPermissions(FFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString TZipArchive::Comment() const
{
    int length = 0;
    const char* raw = zip_get_archive_comment(FZip, &length, ZIP_FL_ENC_RAW);
    if (!raw || length <= 0)
        return {};
    const QByteArray bytes(raw, length);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

int TZipArchive::Count() const
{
    const zip_int64_t n = zip_get_num_entries(FZip, 0);
    return n < 0 ? 0 : int(n);
}

QString TZipArchive::MemberName(int aIndex) const
{
    const char* name = zip_get_name(FZip, zip_uint64_t(aIndex), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

int64_t TZipArchive::MemberSize(int aIndex) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FZip, zip_uint64_t(aIndex), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        return -1;
    return int64_t(st.size);
}

int64_t TZipArchive::MemberCompressedSize(int aIndex) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FZip, zip_uint64_t(aIndex), 0, &st) < 0 || !(st.valid & ZIP_STAT_COMP_SIZE))
        return -1;
    return int64_t(st.comp_size);
}

bool TZipArchive::IsEncrypted(int aIndex) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FZip, zip_uint64_t(aIndex), 0, &st) < 0)
        RaiseLast(QStringLiteral("Unable to read member %1").arg(aIndex));
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

bool TZipArchive::PasswordValid(int aIndex, const QByteArray& aPassword) const
{
    if (!IsEncrypted(aIndex))
        return true;
    zip_error_clear(FZip);
    TMemberFile file(FZip, aIndex, aPassword);
    if (!file.Get()) {
        if (IsPasswordError(zip_error_code_zip(zip_get_error(FZip))))
            return false;
        RaiseLast(QStringLiteral("Unable to open member %1").arg(MemberName(aIndex)));
    }
    std::vector<char> buffer(64 * 1024);
    if (zip_fread(file.Get(), buffer.data(), buffer.size()) < 0) {
        if (IsPasswordError(zip_error_code_zip(zip_file_get_error(file.Get()))))
            return false;
        RaiseLast(QStringLiteral("Unable to read member %1").arg(MemberName(aIndex)));
    }
    return true;
}

bool TZipArchive::Extract(int aIndex, const QByteArray& aPassword, const QString& aTarget,
                          const TProgress& aProgress, int64_t aMaxSize) const
{
    const int64_t size = MemberSize(aIndex);
    if (size < 0)
        RaiseLast(QStringLiteral("Unable to read member %1").arg(aIndex));
    if (aMaxSize >= 0 && size > aMaxSize)
        throw EZipError(QStringLiteral("Member %1 states %2 bytes, more than the %3 bytes accepted")
                            .arg(MemberName(aIndex))
                            .arg(size)
                            .arg(aMaxSize),
                        ZIP_ER_INCONS, 0);
    // Real data never packs this tightly; a member that claims to is made to
    // fill the disk.
    const int64_t stored = std::max<int64_t>(MemberCompressedSize(aIndex), 1);
    if (size > MinBombCheckSize && size / MaxInflation > stored)
        throw EZipError(QStringLiteral("Member %1 states %2 bytes from %3 stored bytes, more than %4 times as many")
                            .arg(MemberName(aIndex))
                            .arg(size)
                            .arg(stored)
                            .arg(MaxInflation),
                        ZIP_ER_INCONS, 0);
    const int64_t limit = aMaxSize >= 0 ? std::min(size, aMaxSize) : size;
    zip_error_clear(FZip);
    TMemberFile file(FZip, aIndex, aPassword);
    if (!file.Get())
        RaiseLast(QStringLiteral("Unable to open member %1").arg(MemberName(aIndex)));

    const QByteArray path = QFile::encodeName(aTarget);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        throw EZipError(QStringLiteral("Unable to create %1: %2").arg(aTarget, QString::fromLocal8Bit(std::strerror(err))),
                        ZIP_ER_OPEN, err);
    }
    auto fail = [&](const QString& aMessage, int aCode, int aSystemCode) {
        ::close(fd);
        ::unlink(path.constData());
        throw EZipError(aMessage, aCode, aSystemCode);
    };

    std::vector<char> buffer(256 * 1024);
    int64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            zip_error_t* error = zip_file_get_error(file.Get());
            fail(QStringLiteral("Unable to read member %1: %2").arg(MemberName(aIndex), QString::fromLocal8Bit(zip_error_strerror(error))),
                 zip_error_code_zip(error), zip_error_code_system(error));
        }
        if (n == 0)
            break;
        // The directory states the size; data beyond it (or beyond the limit)
        // is not ours to write.
        if (written + n > limit)
            fail(QStringLiteral("Member %1 holds more data than its stated size").arg(MemberName(aIndex)), ZIP_ER_INCONS, 0);
        for (zip_int64_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buffer.data() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                const int err = errno;
                fail(QStringLiteral("Unable to write %1: %2").arg(aTarget, QString::fromLocal8Bit(std::strerror(err))),
                     ZIP_ER_WRITE, err);
            }
            done += w;
        }
        written += n;
        if (aProgress && !aProgress(size > 0 ? 100.0 * double(written) / double(size) : 100.0)) {
            ::close(fd);
            ::unlink(path.constData());
            return false;
        }
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.constData());
        throw EZipError(QStringLiteral("Unable to write %1: %2").arg(aTarget, QString::fromLocal8Bit(std::strerror(err))),
                        ZIP_ER_WRITE, err);
    }
    return true;
}

QString ZipMemberBaseName(const QString& aMemberName)
{
    const qsizetype cut = std::max(aMemberName.lastIndexOf(u'/'), aMemberName.lastIndexOf(u'\\'));
    const QString name = aMemberName.mid(cut + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    return name;
}
