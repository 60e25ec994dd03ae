#include "foundation/routines/FileRoutines.h"

#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#ifndef ZARQ_VERSION_TEXT
#define ZARQ_VERSION_TEXT ""
#endif

namespace {

constexpr qint64 StreamBlock = 8192;

QString FileRoutinesWithDelimiter(const QString& aPath)
{
    return aPath.endsWith(u'/') ? aPath : aPath + u'/';
}

QString Under(const QString& aBase, std::initializer_list<const char*> aNames)
{
    QString path = FileRoutinesWithDelimiter(aBase);
    for (const char* name : aNames)
        path += QString::fromUtf8(name) + u'/';
    return path;
}

QString FolderPart(const QString& aPath)
{
    const qsizetype slash = aPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : aPath.left(slash + 1);
}

QString NamePart(const QString& aPath)
{
    const qsizetype slash = aPath.lastIndexOf(u'/');
    return slash < 0 ? aPath : aPath.mid(slash + 1);
}

QString SystemMessage(int aError)
{
    return QString::fromLocal8Bit(std::strerror(aError));
}

// Entries of aFolder matching the wildcard aMask, in name order, without the
// names that begin with ".".
QStringList Matching(const QString& aFolder, const QString& aMask, QDir::Filters aFilters)
{
    QDir dir(aFolder.isEmpty() ? QStringLiteral(".") : aFolder);
    QStringList names = dir.entryList(QStringList{aMask.isEmpty() ? QStringLiteral("*") : aMask},
                                      aFilters | QDir::NoDotAndDotDot, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(u'.'); }),
                names.end());
    return names;
}

bool HasWildcard(const QString& aText)
{
    return aText.contains(u'*') || aText.contains(u'?');
}

} // namespace

QString GetSpecialFolderPath(int aFolder)
{
    QString path;
    switch (aFolder) {
    case sfPersonal:
    case sfCommonDocuments:
        // Linux has no shared documents folder; the user's own serves both.
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case sfLocalAppData:
    case sfCommonAppData:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    default:
        break;
    }
    if (path.isEmpty())
        path = QDir::homePath();
    return RemoveTrailingBackslash(path);
}

QString GetCommonAppDataCompanyDir() { return Under(GetSpecialFolderPath(sfCommonAppData), {CompanyFolderName}); }
QString GetCommonDataDir() { return GetCommonAppDataCompanyDir() + QStringLiteral("Data/"); }
QString GetAssetAllocDataDir() { return GetCommonAppDataCompanyDir() + QStringLiteral("Asset Alloc/"); }
QString GetUserDocsCompanyDir() { return Under(GetSpecialFolderPath(sfPersonal), {CompanyFolderName}); }
QString GetUserDocsCompanyDirAlt() { return GetUserDocsCompanyDir(); }
QString GetBackupDir() { return GetUserDocsCompanyDir() + QStringLiteral("Backup/"); }

QString GetScriptErrorsDir()
{
    const QString dir = GetUserDocsCompanyDir() + QStringLiteral("Script Errors/");
    QDir().mkpath(dir);
    return dir;
}

QString GetLocalAppDataCompanyDir() { return Under(GetSpecialFolderPath(sfLocalAppData), {CompanyFolderName}); }

QString GetCommonDocumentsDir()
{
    return Under(GetSpecialFolderPath(sfCommonDocuments), {BrandFolderName, "Documents"});
}

QString GetSampleImportDataDir()
{
    return Under(GetSpecialFolderPath(sfCommonDocuments), {BrandFolderName, "Sample Import Data"});
}

QString GetAppFileName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString GetAppFolder() { return FolderPart(GetAppFileName()); }

QString GetAppVersion()
{
    QString version = QString::fromLatin1(ZARQ_VERSION_TEXT);
    if (version.isEmpty())
        return version;
    QStringList parts = version.split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(u'.');
}

TDateTime GetAppFileDate()
{
    const QFileInfo info(GetAppFileName());
    return info.exists() ? DateTime::FromQDateTime(info.lastModified()) : 0.0;
}

int64_t GetFileSizeOf(const QString& aFileName)
{
    const QFileInfo info(aFileName);
    return info.exists() ? info.size() : -1;
}

void GetFileTimes(const QString& aFileName, TDateTime& aCreated, TDateTime& aModified, TDateTime& aAccessed)
{
    aCreated = aModified = aAccessed = 0;
    const QFileInfo info(aFileName);
    if (!info.exists())
        return;
    auto local = [](const QDateTime& t) { return t.isValid() ? DateTime::FromQDateTime(t.toLocalTime()) : 0.0; };
    // Not every file system records a birth time; the status change is the
    // nearest it has.
    const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    aCreated = local(born);
    aModified = local(info.lastModified());
    aAccessed = local(info.lastRead());
}

TDateTime GetFileModifiedDate(const QString& aFileName)
{
    TDateTime created, modified, accessed;
    GetFileTimes(aFileName, created, modified, accessed);
    return modified;
}

bool SetFileDateTime(const QString& aFileName, TDateTime aDateTime)
{
    QFile file(aFileName);
    if (!file.exists() || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(DateTime::ToQDateTime(aDateTime), QFileDevice::FileModificationTime);
}

TDateTime FindNewestFile(const QString& aMask, QString& aName)
{
    aName.clear();
    TDateTime newest = 0;
    bool found = false;
    for (const QString& name : Matching(FolderPart(aMask), NamePart(aMask), QDir::AllEntries | QDir::Hidden)) {
        const TDateTime stamp = DateTime::FromQDateTime(QFileInfo(FolderPart(aMask) + name).lastModified());
        if (!found || stamp > newest) {
            newest = stamp;
            aName = name;
            found = true;
        }
    }
    return found ? newest : 0.0;
}

void FindFilesInDir(const QString& aPath, const QString& aDefaultMask, QStringList& aList, bool aFilesOnly, int aMax)
{
    aList.clear();
    QString path = aPath;
    if (!HasWildcard(path))
        path += NamePart(path).contains(u'.') ? QStringLiteral("*") : aDefaultMask;
    const QString folder = FolderPart(path);
    for (const QString& name : Matching(folder, NamePart(path), QDir::AllEntries)) {
        if (aMax >= 1 && aList.size() >= aMax)
            break;
        aList.append(folder + name);
    }
    if (aFilesOnly || aList.size() >= aMax)
        return;
    for (const QString& name : Matching(folder, NamePart(aPath) + u'*', QDir::Dirs)) {
        if (aList.size() >= aMax)
            break;
        aList.append(folder + name);
    }
}

void FindSubFolders(const QString& aPath, bool aIncludeHidden, QStringList& aList, int aMax)
{
    aList.clear();
    const QString folder = FolderPart(aPath);
    const QDir::Filters filters = QDir::Dirs | (aIncludeHidden ? QDir::Hidden : QDir::Filters());
    for (const QString& name : Matching(folder, NamePart(aPath) + u'*', filters)) {
        if (!aList.isEmpty() && aList.size() >= aMax)
            break;
        aList.append(folder + name);
    }
}

void DeleteFilesByMask(const QString& aFolder, const QString& aMask)
{
    const QString folder = FileRoutinesWithDelimiter(aFolder);
    QDir dir(folder);
    for (const QString& name : dir.entryList(QStringList{aMask}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder + name);
}

QString GetUniqueFileName(const QString& aFormat)
{
    const qsizetype at = aFormat.indexOf(QStringLiteral("%d"));
    if (at < 0)
        throw EArgumentError(QStringLiteral("The file name pattern \"%1\" has no number placeholder.").arg(aFormat));
    for (int n = 1; n < 1000000; ++n) {
        const QString name = aFormat.left(at) + QString::number(n) + aFormat.mid(at + 2);
        if (!QFileInfo::exists(name))
            return name;
    }
    throw EFileError(QStringLiteral("No free file name for \"%1\".").arg(aFormat));
}

QString GetTempFolder()
{
    return FileRoutinesWithDelimiter(QDir::tempPath().trimmed());
}

QString CreateTempFileName(const QString& aPrefix)
{
    QTemporaryFile file(GetTempFolder() + aPrefix + QStringLiteral("XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        throw EFileError(QStringLiteral("Unable to create a temporary file in %1: %2").arg(GetTempFolder(), file.errorString()));
    return file.fileName();
}

bool IsDirectoryWritable(const QString& aFolder)
{
    const QString folder = FileRoutinesWithDelimiter(aFolder);
    QString name = folder + QStringLiteral("chk.tmp");
    for (int n = 1; n <= 10000; ++n) {
        const QByteArray path = QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
        name = QStringLiteral("%1chk%2.tmp").arg(folder).arg(n);
    }
    return false;
}

void EnsureFolderOrDefault(QString& aFolder, const QString& aDefault)
{
    QDir dir;
    if (dir.exists(aFolder) || dir.mkpath(aFolder))
        return;
    if (aFolder == aDefault)
        return;
    aFolder = aDefault;
    dir.mkpath(aFolder);
}

QString RemoveTrailingBackslash(const QString& aText)
{
    if (aText.size() > 1 && (aText.endsWith(u'/') || aText.endsWith(u'\\')))
        return aText.left(aText.size() - 1);
    return aText;
}

bool RenameFileReplace(const QString& aOldName, const QString& aNewName)
{
    const QString oldFolder = QFileInfo(aOldName).absolutePath();
    const QString newFolder = QFileInfo(aNewName).absolutePath();
    if (oldFolder == newFolder)
        return QFile::rename(aOldName, aNewName);

    const QString transit = FileRoutinesWithDelimiter(newFolder) + QFileInfo(aOldName).fileName();
    if (QFileInfo::exists(transit) && !QFile::remove(transit))
        throw EFileError(QStringLiteral("unable to delete ") + transit + QStringLiteral(", Last error:") + SystemMessage(errno));
    QFile source(aOldName);
    if (!source.rename(transit))
        throw EFileError(QStringLiteral("unable to rename ") + aOldName + QStringLiteral(" to ") + transit +
                         QStringLiteral(", Last error:") + source.errorString());
    return QFile::rename(transit, aNewName);
}

QString GetShellLongPath(const QString& aPath)
{
    if (aPath.trimmed().isEmpty())
        throw EFileError(QStringLiteral("The path is empty."));
    const QFileInfo info(aPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool ShowFileInExplorer(const QString& aPath)
{
    const QFileInfo info(aPath);
    if (!info.exists())
        return false;
    // The desktop's file manager, asked through its standard opener, on the
    // folder that holds the item.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {info.isDir() ? info.absoluteFilePath() : info.absolutePath()});
}

bool ShellOpen(const QString& aFileName)
{
    if (aFileName.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {aFileName});
}

void CompressStream(QIODevice& aSource, QIODevice& aDest)
{
    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        throw EFileError(QStringLiteral("Unable to start compression."));
    QByteArray in(StreamBlock, Qt::Uninitialized);
    QByteArray out(StreamBlock, Qt::Uninitialized);
    int flush = Z_NO_FLUSH;
    try {
        do {
            const qint64 got = aSource.read(in.data(), StreamBlock);
            if (got < 0)
                throw EFileError(QStringLiteral("Unable to read the data to compress: %1").arg(aSource.errorString()));
            flush = got < StreamBlock ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = reinterpret_cast<Bytef*>(in.data());
            zs.avail_in = static_cast<uInt>(got);
            do {
                zs.next_out = reinterpret_cast<Bytef*>(out.data());
                zs.avail_out = static_cast<uInt>(StreamBlock);
                deflate(&zs, flush);
                const qint64 have = StreamBlock - zs.avail_out;
                if (have > 0 && aDest.write(out.constData(), have) != have)
                    throw EFileError(QStringLiteral("Unable to write the compressed data: %1").arg(aDest.errorString()));
            } while (zs.avail_out == 0);
        } while (flush != Z_FINISH);
    } catch (...) {
        deflateEnd(&zs);
        throw;
    }
    deflateEnd(&zs);
}

void DecompressStream(QIODevice& aSource, QIODevice& aDest)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw EFileError(QStringLiteral("Unable to start decompression."));
    QByteArray in(StreamBlock, Qt::Uninitialized);
    QByteArray out(StreamBlock, Qt::Uninitialized);
    int rc = Z_OK;
    try {
        while (rc != Z_STREAM_END) {
            const qint64 got = aSource.read(in.data(), StreamBlock);
            if (got < 0)
                throw EFileError(QStringLiteral("Unable to read the compressed data: %1").arg(aSource.errorString()));
            if (got == 0)
                break;
            zs.next_in = reinterpret_cast<Bytef*>(in.data());
            zs.avail_in = static_cast<uInt>(got);
            while (zs.avail_in > 0 && rc != Z_STREAM_END) {
                zs.next_out = reinterpret_cast<Bytef*>(out.data());
                zs.avail_out = static_cast<uInt>(StreamBlock);
                rc = inflate(&zs, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                    throw EFileError(QStringLiteral("The compressed data is damaged."));
                const qint64 have = StreamBlock - zs.avail_out;
                if (have > 0 && aDest.write(out.constData(), have) != have)
                    throw EFileError(QStringLiteral("Unable to write the decompressed data: %1").arg(aDest.errorString()));
                if (rc == Z_BUF_ERROR && zs.avail_out != 0)
                    break;
            }
        }
        if (rc != Z_STREAM_END)
            throw EFileError(QStringLiteral("The compressed data is incomplete."));
    } catch (...) {
        inflateEnd(&zs);
        throw;
    }
    inflateEnd(&zs);
}

namespace {

// aData run through a stream-to-stream routine, in memory.
QByteArray ThroughStreams(const QByteArray& aData, void (*aRoutine)(QIODevice&, QIODevice&))
{
    QByteArray source = aData, dest;
    QBuffer in(&source), out(&dest);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    aRoutine(in, out);
    return dest;
}

} // namespace

QByteArray CompressBytes(const QByteArray& aData) { return ThroughStreams(aData, CompressStream); }

QByteArray DecompressBytes(const QByteArray& aData) { return ThroughStreams(aData, DecompressStream); }

namespace {
// An INI text larger than this is not a settings text.
constexpr qint64 MaxIniStreamBytes = 64LL * 1024 * 1024;

QByteArray ReadIniBytes(QIODevice& aStream)
{
    if (aStream.bytesAvailable() > MaxIniStreamBytes)
        throw EFileError(QStringLiteral("The INI text is too large (%1 bytes).").arg(aStream.bytesAvailable()));
    return aStream.readAll();
}
} // namespace

void LoadMemIniFromStream(TMemIniFile& aIni, QIODevice& aStream)
{
    aStream.seek(0);
    aIni.LoadFromBytes(ReadIniBytes(aStream));
}

void LoadMemIniFromMemStream(QIODevice& aStream, TMemIniFile& aIni)
{
    aIni.LoadFromBytes(ReadIniBytes(aStream));
}

void SaveMemIniToStream(const TMemIniFile& aIni, QIODevice& aStream)
{
    const QByteArray bytes = aIni.SaveToBytes();
    if (aStream.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("Unable to write the INI text: %1").arg(aStream.errorString()));
}

void EraseIniSectionsContaining(TMemIniFile& aIni, const QString& aText)
{
    QStringList sections;
    aIni.ReadSections(sections);
    for (qsizetype i = sections.size() - 1; i >= 0; --i)
        if (sections[i].contains(aText, Qt::CaseSensitive))
            aIni.EraseSection(sections[i]);
}
