#include "database/backup/FBBackupRestoreData.h"

#include "foundation/types/Exceptions.h"
#include "database/access/DBAccess.h"
#include "database/backup/ZipArchive.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBService.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString UserCancelled = QStringLiteral("User cancelled backup.");

QString SystemMessage(int aError)
{
    return QString::fromLocal8Bit(std::strerror(aError));
}

// The folder of a path with its delimiter ("" for a bare name).
QString FolderPart(const QString& aPath)
{
    const qsizetype cut = std::max(aPath.lastIndexOf(u'/'), aPath.lastIndexOf(u'\\'));
    return aPath.left(cut + 1);
}

// The name after the last folder delimiter of either kind: comments written
// on another system name their files with its own delimiters.
QString NamePart(const QString& aPath)
{
    const qsizetype cut = std::max(aPath.lastIndexOf(u'/'), aPath.lastIndexOf(u'\\'));
    return aPath.mid(cut + 1);
}

// The extension with its dot, "" without one.
QString ExtensionOf(const QString& aPath)
{
    const QString name = NamePart(aPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeExtension(const QString& aPath, const QString& aExtension)
{
    return aPath.left(aPath.size() - ExtensionOf(aPath).size()) + aExtension;
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Working names: a prefix, six letters or digits, an extension. The archive
// library writes its output beside the archive under the archive's name plus
// "." and six more such characters.
constexpr int BackupTagLength = 6;

QString BackupRandomTag()
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < BackupTagLength; ++i)
        tag += QLatin1Char(chars[QRandomGenerator::system()->bounded(int(sizeof(chars) - 1))]);
    return tag;
}

QRegularExpression BackupNamePattern(const QString& aPrefix, const QString& aExtension)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(aPrefix) + QStringLiteral("[A-Za-z0-9]{%1}").arg(BackupTagLength) +
        QRegularExpression::escape(aExtension) + QStringLiteral("(?:\\.[A-Za-z0-9]{6})?")));
}

// A new, empty, owner-only file in aFolder whose name starts with aPrefix
// and ends with aExtension; raises when the folder takes no file.
QString NewTempFile(const QString& aFolder, const QString& aPrefix, const QString& aExtension)
{
    int err = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QDir(aFolder).filePath(aPrefix + BackupRandomTag() + aExtension);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        err = errno;
        if (err != EEXIST)
            break;
    }
    throw EFileError(QStringLiteral("unable to create temp file in %1 :%2").arg(aFolder, SystemMessage(err)));
}

// Copies aSource into the new file aTarget, readable by its owner only from
// its first byte; nothing is left at aTarget on failure.
bool BackupCopyOwnerOnly(const QString& aSource, const QString& aTarget)
{
    QFile in(aSource);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray target = QFile::encodeName(aTarget);
    ::unlink(target.constData());
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    QFile out;
    bool ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    QByteArray buffer;
    while (ok && !in.atEnd()) {
        buffer = in.read(1024 * 1024);
        ok = in.error() == QFileDevice::NoError && out.write(buffer) == buffer.size();
    }
    ok = ok && out.flush() && ::fsync(fd) == 0;
    if (out.isOpen())
        out.close();
    else
        ::close(fd);
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

bool BackupOwnEntry(const QByteArray& aPath, bool aFolder)
{
    struct stat st;
    return ::lstat(aPath.constData(), &st) == 0 && (aFolder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
           st.st_uid == ::getuid();
}

// Deletes our own files in a working folder, then the folder.
void BackupRemoveFolder(const QString& aFolder)
{
    const QDir folder(aFolder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (BackupOwnEntry(path, false))
            ::unlink(path.constData());
    }
    ::rmdir(QFile::encodeName(aFolder).constData());
}

// The working folder of one backup or restore: only its owner can enter it
// (the engine makes every database it creates readable by its group,
// whatever the process asks), and the run holds a lock on it while it lives,
// so a later run tells the folder of a killed run (no lock) from a live one.
// Whatever is still in it goes with it.
class TBackupWorkFolder
{
public:
    TBackupWorkFolder(const QString& aParent, const QString& aPrefix)
    {
        int err = 0;
        for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
            const QString name = QDir(aParent).filePath(aPrefix + BackupRandomTag());
            const QByteArray path = QFile::encodeName(name);
            if (::mkdir(path.constData(), 0700) != 0) {
                err = errno;
                if (err != EEXIST)
                    break;
                continue;
            }
            ::chmod(path.constData(), 0700);
            FFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (FFd < 0 || ::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
                err = errno;
                if (FFd >= 0)
                    ::close(FFd);
                FFd = -1;
                ::rmdir(path.constData());
                break;
            }
            FPath = name;
        }
        if (FFd < 0)
            throw EFileError(QStringLiteral("unable to create temp file in %1 :%2").arg(aParent, SystemMessage(err)));
    }
    ~TBackupWorkFolder()
    {
        BackupRemoveFolder(FPath);
        ::close(FFd);
    }
    TBackupWorkFolder(const TBackupWorkFolder&) = delete;
    TBackupWorkFolder& operator=(const TBackupWorkFolder&) = delete;

    const QString& Path() const { return FPath; }
    QString FilePath(const QString& aName) const { return QDir(FPath).filePath(aName); }

private:
    QString FPath;
    int FFd = -1;
};

// Removes what killed backups and restores left in aFolder: our own working
// folders that no live run holds, and our own files under the flat working
// names of older builds, which worked without a folder.
void BackupRemoveAbandoned(const QString& aFolder, const QList<QRegularExpression>& aFolderPatterns,
                           const QList<QRegularExpression>& aFilePatterns)
{
    const auto matches = [](const QList<QRegularExpression>& aPatterns, const QString& aName) {
        return std::any_of(aPatterns.begin(), aPatterns.end(),
                           [&](const QRegularExpression& aPattern) { return aPattern.match(aName).hasMatch(); });
    };
    const QDir folder(aFolder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString full = folder.filePath(name);
        const QByteArray path = QFile::encodeName(full);
        if (matches(aFolderPatterns, name) && BackupOwnEntry(path, true)) {
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                BackupRemoveFolder(full);
                Trace::TraceValue(QStringLiteral("Removed abandoned working folder"), full);
            }
            ::close(fd);
        } else if (matches(aFilePatterns, name) && BackupOwnEntry(path, false) && ::unlink(path.constData()) == 0) {
            Trace::TraceValue(QStringLiteral("Removed abandoned working file"), full);
        }
    }
}

// The hidden working name beside aPath that WorkingNameBeside makes.
QRegularExpression BackupPatternBeside(const QString& aPath, const QString& aExtension)
{
    return BackupNamePattern(u'.' + QFileInfo(aPath).completeBaseName() + u'_', aExtension);
}

TFBBackupRestore::TFreeSpaceProbe& BackupFreeSpaceProbe()
{
    static TFBBackupRestore::TFreeSpaceProbe probe;
    return probe;
}

// The bytes free for this user in aFolder's file system, -1 when unknown.
int64_t BackupFreeSpaceIn(const QString& aFolder)
{
    if (const auto& probe = BackupFreeSpaceProbe())
        return probe(aFolder);
    QStorageInfo storage(aFolder);
    storage.refresh();
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// Whether aFolder has room for aBytes more and some to spare, so that a
// restore never fills the disk the rest of the system needs.
bool BackupHasRoomFor(const QString& aFolder, int64_t aBytes, QString& aErrorMsg)
{
    constexpr int64_t reserve = 64LL * 1024 * 1024;
    const int64_t available = BackupFreeSpaceIn(aFolder);
    if (available < 0 || available >= aBytes + reserve)
        return true;  // when nothing is known, the write itself reports a full disk
    const auto mb = [](int64_t aValue) { return QString::number(double(aValue) / (1024.0 * 1024.0), 'f', 1); };
    aErrorMsg = QStringLiteral("Not enough free disk space in \"%1\": %2 MB are needed, %3 MB are free.")
                    .arg(aFolder, mb(aBytes + reserve), mb(available));
    return false;
}

// A free name for a file the engine creates itself.
QString FreeTempName(const QString& aFolder, const QString& aPrefix, const QString& aExtension)
{
    const QString name = NewTempFile(aFolder, aPrefix, aExtension);
    QFile::remove(name);
    return name;
}

// A new, empty file in the temporary folder for an archive that stays there;
// the finished archive is moved onto it.
QString MakeTempZipFileName()
{
    return NewTempFile(GetTempFolder(), QStringLiteral("ZARQ"), QStringLiteral(".ZIP"));
}

// A hidden working name beside aPath, so the finished file moves into place
// within one folder.
QString WorkingNameBeside(const QString& aPath, const QString& aExtension)
{
    const QFileInfo info(aPath);
    return FreeTempName(info.absolutePath(), u'.' + info.completeBaseName() + u'_', aExtension);
}

bool FileExists(const QString& aPath)
{
    return QFileInfo::exists(aPath);
}

QString AdviserName()
{
    try {
        return Config().Get<TAgentSetup>(QStringLiteral("Agents")).Name();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QString BackupRestoreStepCaption(TBackupRestoreStepType aStep)
{
    switch (aStep) {
    case bratBackupDB:
    case bratDecompressing:
        return QStringLiteral("Step 1 of 2");
    case bratCompressing:
    case bratRestoringDB:
        return QStringLiteral("Step 2 of 2");
    }
    return {};
}

QString BackupRestoreActionCaption(TBackupRestoreStepType aStep)
{
    switch (aStep) {
    case bratBackupDB:
        return QStringLiteral("Backup Database");
    case bratCompressing:
        return QStringLiteral("Compressing Backup");
    case bratDecompressing:
        return QStringLiteral("Decompressing Backup");
    case bratRestoringDB:
        return QStringLiteral("Restore Backup");
    }
    return {};
}

QString DatabaseRestoreActionText(TDatabaseRestoreAction aAction)
{
    return aAction == draBackupExisting ? QStringLiteral("Overwrite Existing Database")
                                        : QStringLiteral("Change Database Name");
}

// ---------------------------------------------------------------------------
// TFBBackupRestore

TFBBackupRestore::TFBBackupRestore() : FDBPassword(ClientDB::DefaultPassword()) {}

TFBBackupRestore::~TFBBackupRestore() = default;

void TFBBackupRestore::SetFreeSpaceProbe(TFreeSpaceProbe aProbe)
{
    BackupFreeSpaceProbe() = std::move(aProbe);
}

QString TFBBackupRestore::GetFileBaseName(const QString& aPath)
{
    QString name = NamePart(aPath);
    name.chop(ExtensionOf(name).size());
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isDigit())
        --end;
    return name.left(end);
}

QString TFBBackupRestore::NumberedName(const QString& aPath, int aNumber)
{
    return FolderPart(aPath) + GetFileBaseName(aPath) + QString::number(aNumber) + ExtensionOf(aPath);
}

void TFBBackupRestore::DoProgress(TBackupRestoreStepType aStep, const QString& aText, bool& aCancel, double aPercent)
{
    if (FOnProgress)
        FOnProgress(this, aStep, aText, aPercent, aCancel);
}

bool TFBBackupRestore::RenameBackup(const QString& aSource, const QString& aTarget)
{
    if (!FileExists(aSource))
        throw Exception(QStringLiteral("Unable to rename file \"%1\": Source file does not exist.").arg(aSource));
    if (FileExists(aTarget))
        throw Exception(QStringLiteral("Unable to rename file \"%1\": Target file already exists.").arg(aTarget));
    QString reason;
    bool renamed = false;
    try {
        renamed = RenameFileReplace(aSource, aTarget);
        if (!renamed)
            reason = SystemMessage(errno);
    } catch (const EFileError& e) {
        reason = e.Message();
    }
    if (renamed)
        return true;
    const QString msg = QStringLiteral("Unable to rename backup file \"%1\" to \"%2\": %3").arg(aSource, aTarget, reason);
    if (CancelOnError())
        throw Exception(msg);
    AddError(msg);
    return false;
}

void TFBBackupRestore::RotateBackups(const QString& aPath, QString& aErrorMsg, QString& aNewName)
{
    aErrorMsg.clear();
    aNewName = aPath;
    if (!FileExists(aPath))
        return;
    const int count = std::max(1, BackupCount());
    const QString oldest = NumberedName(aPath, count);
    if (FileExists(oldest)) {
        QFile file(oldest);
        if (!file.remove()) {
            const QString msg =
                QStringLiteral("Unable to delete backup file \"%1\". [System Message: %2]").arg(oldest, file.errorString());
            if (CancelOnError()) {
                aErrorMsg = msg;
                return;
            }
            AddError(msg);
        }
    }
    for (int i = count - 1; i >= 1; --i) {
        const QString from = NumberedName(aPath, i);
        if (FileExists(from))
            RenameBackup(from, NumberedName(aPath, i + 1));
    }
    aNewName = NumberedName(aPath, 1);
    if (!SameText(aNewName, aPath))
        RenameBackup(aPath, aNewName);
}

// ---------------------------------------------------------------------------
// TFBBackupData

void TFBBackupData::BackupData(const QString& aSourceFile, const QString& aDestFile, QString& aErrorMsg,
                               const TProgressEvent& aProgressCallback)
{
    aErrorMsg.clear();
    if (!aSourceFile.isEmpty())
        SetSourceFileName(aSourceFile);
    if (!aDestFile.isEmpty())
        SetDestFileName(NumberedName(aDestFile, 1));
    SetOnProgress(aProgressCallback);
    const QString folder = QFileInfo(DestFileName()).absolutePath();
    if (!IsDirectoryWritable(folder))
        throw Exception(QStringLiteral("Destination directory (%1) not writable").arg(folder));
    Execute(aErrorMsg);
}

void TFBBackupData::Execute(QString& aErrorMsg)
{
    Trace::TraceMethod(QStringLiteral("Execute"));
    ClearErrors();
    FCancelled = false;
    RemoveStaleFiles();

    // Nothing at the destination changes until the new file is complete: the
    // service and the packing work in a working folder beside the result.
    const QString backupFile = ChangeExtension(DestFileName(), QStringLiteral(".fbk"));
    std::unique_ptr<TBackupWorkFolder> work;
    try {
        work = UseTempFile() ? std::make_unique<TBackupWorkFolder>(GetTempFolder(), QStringLiteral(".ZARQbackup_"))
                             : std::make_unique<TBackupWorkFolder>(QFileInfo(DestFileName()).absolutePath(),
                                                                   u'.' + QFileInfo(DestFileName()).completeBaseName() + u'_');
    } catch (const std::exception& e) {
        aErrorMsg = ExceptionMessage(e);
        return;
    }
    // A database server writes the backup file itself and cannot enter a
    // folder of ours: it gets a hidden name beside the result instead.
    QString tempBackup = RemotePorocal() ? WorkingNameBeside(backupFile, QStringLiteral(".fbk"))
                                         : work->FilePath(NamePart(backupFile));
    const auto cleanUp = qScopeGuard([&] {
        if (RemotePorocal() && !tempBackup.isEmpty())
            QFile::remove(tempBackup);
    });

    const bool done = RunBackupService(SourceFileName(), tempBackup);
    if (FCancelled) {
        AddError(UserCancelled);
        return;
    }
    if (!Errors().isEmpty() || !done) {
        aErrorMsg = ErrorText();
        return;
    }

    if (!CompressBackup()) {
        if (BackupDestFile()) {
            QString newName;
            try {
                RotateBackups(backupFile, aErrorMsg, newName);
            } catch (const std::exception& e) {
                aErrorMsg = ExceptionMessage(e);
            }
            if (!aErrorMsg.isEmpty())
                return;
        }
        if (PlaceResult(tempBackup, backupFile)) {
            tempBackup.clear();
            SetDestFileName(backupFile);
        }
        return;
    }

    bool cancel = false;
    DoProgress(bratCompressing, QString(), cancel, 0);
    FCancelled = cancel;
    const QString tempArchive = work->FilePath(NamePart(DestFileName()));
    if (!FCancelled)
        CompressToZip(tempBackup, NamePart(backupFile), tempArchive);
    if (FCancelled) {
        AddError(UserCancelled);
        return;
    }
    if (CancelOnError() && !Errors().isEmpty()) {
        InsertError(QStringLiteral("NOTE: Backup not created."));
        return;
    }
    if (!FileExists(tempArchive))
        throw Exception(QStringLiteral("Unable to create temporary backup file: %1. Last system error: %2")
                            .arg(tempArchive, SystemMessage(errno)));
    if (UseTempFile()) {
        QString kept;
        try {
            kept = MakeTempZipFileName();
        } catch (const std::exception& e) {
            aErrorMsg = ExceptionMessage(e);
            return;
        }
        if (PlaceResult(tempArchive, kept))
            SetDestFileName(kept);
        return;
    }
    // Only now, with the new archive complete, do the older copies move on
    // (and the oldest go).
    if (BackupDestFile()) {
        QString newName;
        try {
            RotateBackups(DestFileName(), aErrorMsg, newName);
        } catch (const std::exception& e) {
            aErrorMsg = ExceptionMessage(e);
        }
        if (!aErrorMsg.isEmpty())
            return;
    }
    PlaceResult(tempArchive, DestFileName());
}

void TFBBackupData::RemoveStaleFiles() const
{
    const QString backupFile = ChangeExtension(DestFileName(), QStringLiteral(".fbk"));
    BackupRemoveAbandoned(QFileInfo(DestFileName()).absolutePath(), {BackupPatternBeside(DestFileName(), QString())},
                          {BackupPatternBeside(backupFile, QStringLiteral(".fbk")),
                           BackupPatternBeside(DestFileName(), QStringLiteral(".zip"))});
    BackupRemoveAbandoned(GetTempFolder(), {BackupNamePattern(QStringLiteral(".ZARQbackup_"), QString())}, {});
}

bool TFBBackupData::PlaceResult(const QString& aTemp, const QString& aTarget)
{
    // rename() replaces an existing target in one step, so the destination
    // always holds either the old file or the complete new one.
    if (std::rename(QFile::encodeName(aTemp).constData(), QFile::encodeName(aTarget).constData()) == 0)
        return true;
    AddError(QStringLiteral("Unable to Backup Database.") + CRLF +
             QStringLiteral("Unable to rename the file %1. %2 does not have the rights to rename the file.")
                 .arg(aTemp, QStringLiteral("ZARQ")) +
             CRLF + QStringLiteral("Last system error: %1").arg(SystemMessage(errno)));
    return false;
}

bool TFBBackupData::RunBackupService(const QString& aDatabase, QString& aBackupFile)
{
    Trace::TraceValue(QStringLiteral("FSourceFileName"), aDatabase);
    TFBConnectParams params;
    params.UserName = DBUserName();
    params.Password = DBPassword();
    if (RemotePorocal())
        params.Host = DBServerName();
    if (aBackupFile.isEmpty())
        aBackupFile = GetTempFolder() + ChangeExtension(NamePart(aDatabase), QStringLiteral(".FBK"));
    Trace::TraceValue(QStringLiteral("Temp backup file"), aBackupFile);

    bool cancel = false;
    DoProgress(bratBackupDB, QString(), cancel, 0);
    bool done = false;
    try {
        Trace::TraceMsg(QStringLiteral("starting service"));
        TFBService service(params);
        int lines = 0;
        done = service.Backup(aDatabase, aBackupFile, [&](const QString&) {
            ++lines;
            if (FOnBackupProcess && lines % 10 == 0)
                FOnBackupProcess(this, cancel);
            return !cancel;
        });
        Trace::TraceMsg(QStringLiteral("Freeing DB Backup"));
    } catch (const std::exception& e) {
        AddError(ExceptionMessage(e));
        done = false;
    }
    Trace::TraceMsg(QStringLiteral("Freed DB Backup"));
    if (cancel) {
        FCancelled = true;
        return false;
    }
    return done;
}

bool TFBBackupData::CompressToZip(const QString& aFile, const QString& aMemberName, const QString& aArchive)
{
    Trace::TraceMsg(QStringLiteral("Starting Zipper"));
    try {
        TZipArchive zip(aArchive, TZipArchive::TMode::Create);
        zip.AddFile(aFile, aMemberName, Encrypt() ? Password().toUtf8() : QByteArray());
        zip.SetComment(BuildComment(aMemberName));
        const bool written = zip.Close([this](double aPercent) {
            bool cancel = false;
            DoProgress(bratCompressing, QString(), cancel, aPercent);
            if (cancel)
                FCancelled = true;
            return !cancel;
        });
        if (!written)
            QFile::remove(aArchive);
        return written;
    } catch (const EZipError& e) {
        QFile::remove(aArchive);
        AddError(QStringLiteral("Failure compressing %1: %2 [Operation: %3; Native Error: %4; Error Code: %5]")
                     .arg(aMemberName, e.Message(), QStringLiteral("poAdd"))
                     .arg(e.SystemCode())
                     .arg(e.Code()));
        return false;
    }
}

QString TFBBackupData::BuildComment(const QString& aMemberName) const
{
    const QString now = QLocale::c().toString(DateTime::ToQDateTime(Clock::Now()), QStringLiteral("MMM dd, yyyy hh:mm"));
    return QStringLiteral("%1 backup data.").arg(QStringLiteral("ZARQ")) + CRLF +
           QStringLiteral("Date: %1.").arg(now) + CRLF + QStringLiteral("Agent: %1.").arg(AdviserName()) + CRLF +
           QStringLiteral("DB_NAME:") + SourceFileName() + CRLF + GetSystemInfoText() + CRLF +
           QStringLiteral("BACKUP_FILE=") + aMemberName + CRLF;
}

// ---------------------------------------------------------------------------
// TFBRestoreData

void TFBRestoreData::Execute(bool aOnlyCheckZip, QString& aErrorMsg)
{
    Trace::TraceMethod(QStringLiteral("TFBRestoreData.Execute"));
    aErrorMsg.clear();
    ClearErrors();
    FSuccess = false;
    FCancelled = false;

    if (!FileExists(SourceFileName())) {
        const QString msg = QStringLiteral("File \"%1\" does not exist").arg(SourceFileName()) + CRLF +
                            QStringLiteral("Restore failed.");
        if (aOnlyCheckZip)
            aErrorMsg = msg;
        else
            AddError(msg);
        return;
    }
    if (!aOnlyCheckZip && DatabaseAction() == draRename && FileExists(DestFileName()))
        throw Exception(QStringLiteral("Target database already exists. Unable to restore database"));
    if (!aOnlyCheckZip)
        RemoveStaleFiles();

    for (;;) {
        ClearErrors();
        aErrorMsg.clear();
        FSourceRefused = false;
        RestoreOnce(aOnlyCheckZip, aErrorMsg);
        if (aOnlyCheckZip)
            return;
        if (aErrorMsg.isEmpty()) {
            FSuccess = true;
            return;
        }
        if (FCancelled)
            return;
        if (FSourceRefused || aErrorMsg.contains(QStringLiteral("-R"), Qt::CaseInsensitive)) {
            if (OnShowError)
                OnShowError(QStringLiteral("Exception Occurred Restoring Data"), aErrorMsg);
            return;
        }
        QString password = Password();
        if (!OnPasswordRetry || !OnPasswordRetry(aErrorMsg, password))
            return;
        SetPassword(password);
    }
}

void TFBRestoreData::RestoreOnce(bool aOnlyCheckZip, QString& aErrorMsg)
{
    // Everything a restore makes before the database is in place lives in a
    // working folder: the database (and a database member) in one beside the
    // target; a backup file taken out of an archive, in one in the temporary
    // folder.
    const bool isZip = SameText(ExtensionOf(SourceFileName()), QStringLiteral(".ZIP"));
    std::unique_ptr<TBackupWorkFolder> work;
    std::unique_ptr<TBackupWorkFolder> tempWork;
    if (!aOnlyCheckZip) {
        try {
            const QFileInfo dest(DestFileName());
            work = std::make_unique<TBackupWorkFolder>(dest.absolutePath(), u'.' + dest.completeBaseName() + u'_');
            if (isZip)
                tempWork = std::make_unique<TBackupWorkFolder>(GetTempFolder(), QStringLiteral(".ZARQrestore_"));
        } catch (const std::exception& e) {
            aErrorMsg = ExceptionMessage(e);
            return;
        }
    }
    QString extracted;
    TMemberKind kind = TMemberKind::None;

    if (isZip) {
        ExtractBackup(SourceFileName(), aOnlyCheckZip, work ? work->Path() : QString(),
                      tempWork ? tempWork->Path() : QString(), aErrorMsg, extracted, kind);
    } else if (!aOnlyCheckZip) {
        const QString ext = ExtensionOf(SourceFileName());
        if (SameText(ext, QStringLiteral(".FBK"))) {
            kind = TMemberKind::Backup;
        } else if (SameText(ext, QStringLiteral(".FDB"))) {
            // A database file is copied, never moved: the source stays as it was.
            kind = TMemberKind::Database;
            extracted = work->FilePath(QStringLiteral("database.FDB"));
            if (!BackupHasRoomFor(work->Path(), QFileInfo(SourceFileName()).size(), aErrorMsg)) {
                FSourceRefused = true;
                return;
            }
            if (!BackupCopyOwnerOnly(SourceFileName(), extracted)) {
                aErrorMsg = QStringLiteral("Unable to copy \"%1\" to \"%2\"").arg(SourceFileName(), extracted);
                return;
            }
        }
    }
    if (aOnlyCheckZip)
        return;
    if (aErrorMsg.isEmpty() && kind == TMemberKind::None)
        aErrorMsg = QStringLiteral("Source file is not a ZIP or FBK file.");
    if (!aErrorMsg.isEmpty())
        return;

    Trace::TraceMsg(QStringLiteral("Database extracted from ZIP file"));
    if (kind == TMemberKind::Database) {
        if (CheckRestoredDatabase(extracted, aErrorMsg))
            PlaceDatabase(extracted, aErrorMsg);
        return;
    }

    const QString backupFile = extracted.isEmpty() ? SourceFileName() : extracted;
    const QString database = work->FilePath(QStringLiteral("database.FDB"));
    RunRestoreService(backupFile, database, aErrorMsg);
    if (aErrorMsg.isEmpty())
        CheckRestoredDatabase(database, aErrorMsg);
    if (aErrorMsg.isEmpty())
        PlaceDatabase(database, aErrorMsg);
}

bool TFBRestoreData::CheckRestoredDatabase(const QString& aDatabase, QString& aErrorMsg)
{
    Trace::TraceMsg(QStringLiteral("Checking the restored database"));
    bool cancel = false;
    DoProgress(bratRestoringDB, QStringLiteral("Checking the restored database"), cancel, 101);
    TFBConnectParams params;
    params.Database = aDatabase;
    params.UserName = DBUserName();
    params.Password = DBPassword();
    QString problem;
    try {
        {
            TFBConnection db(params);
            db.Connect();
            TFBTransaction tx(db, true);
            // A restore that stopped part way leaves its database shut down.
            TFBStatement state(tx, QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE"));
            state.Open();
            if (state.Eof() || state.Field(0).AsInteger() != 0)
                problem = QStringLiteral("its restore did not run to the end");
            state.Close();
            if (problem.isEmpty()) {
                TFBStatement tables(tx, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                                       "('CLIENTINFO', 'VERSIONINFO')"));
                tables.Open();
                if (tables.Eof() || tables.Field(0).AsInteger() != 2)
                    problem = QStringLiteral("it is not a client database");
                tables.Close();
            }
            tx.Commit();
        }
        if (problem.isEmpty()) {
            // The validation wants the database to itself, so it runs once the check above has let go.
            const QStringList damage = TFBService(params).Validate(aDatabase);
            if (!damage.isEmpty())
                problem = QStringLiteral("it is damaged (%1)").arg(damage.join(QStringLiteral("; ")));
        }
    } catch (const std::exception& e) {
        problem = QStringLiteral("it cannot be read (%1)").arg(ExceptionMessage(e));
    }
    if (problem.isEmpty())
        return true;
    FSourceRefused = true;
    aErrorMsg = QStringLiteral("The restored database was not used: %1.").arg(problem);
    if (FileExists(DestFileName()))
        aErrorMsg += QStringLiteral(" The database \"%1\" was left as it was.").arg(DestFileName());
    return false;
}

void TFBRestoreData::RemoveStaleFiles() const
{
    BackupRemoveAbandoned(QFileInfo(DestFileName()).absolutePath(), {BackupPatternBeside(DestFileName(), QString())},
                          {BackupPatternBeside(DestFileName(), QStringLiteral(".FDB"))});
    BackupRemoveAbandoned(GetTempFolder(), {BackupNamePattern(QStringLiteral(".ZARQrestore_"), QString())}, {});
}

void TFBRestoreData::PlaceDatabase(const QString& aTemp, QString& aErrorMsg)
{
    QString movedTo;
    if (DatabaseAction() == draBackupExisting) {
        try {
            RotateBackups(DestFileName(), aErrorMsg, movedTo);
        } catch (const std::exception& e) {
            aErrorMsg = ExceptionMessage(e);
        }
        if (!aErrorMsg.isEmpty())
            return;
    }
    if (FileExists(DestFileName())) {
        aErrorMsg = QStringLiteral("Database file already exists. Unable to restore database.");
        return;
    }
    if (std::rename(QFile::encodeName(aTemp).constData(), QFile::encodeName(DestFileName()).constData()) == 0)
        return;
    const int err = errno;
    aErrorMsg = QStringLiteral("Unable to rename the restored database \"%1\" to \"%2\": %3")
                    .arg(aTemp, DestFileName(), SystemMessage(err));
    // The database that was there comes back under its own name.
    if (!movedTo.isEmpty() && !SameText(movedTo, DestFileName()))
        std::rename(QFile::encodeName(movedTo).constData(), QFile::encodeName(DestFileName()).constData());
}

QString TFBRestoreData::ParseComment(const QString& aComment)
{
    auto valueAfter = [&](qsizetype aStart) {
        qsizetype end = aComment.indexOf(u'\r', aStart);
        if (end < 0)
            end = aComment.size();
        return NamePart(aComment.mid(aStart, end - aStart).trimmed());
    };
    const qsizetype file = aComment.indexOf(QStringLiteral("BACKUP_FILE"));
    if (file >= 0)
        return valueAfter(file + 12);
    const qsizetype db = aComment.indexOf(QStringLiteral("DB_NAME:"));
    if (db >= 0)
        return valueAfter(db + 8);
    return {};
}

bool TFBRestoreData::ExtractBackup(const QString& aArchive, bool aCheckOnly, const QString& aDatabaseFolder,
                                   const QString& aBackupFolder, QString& aErrorMsg, QString& aExtracted,
                                   TMemberKind& aKind)
{
    aErrorMsg.clear();
    aKind = TMemberKind::None;
    try {
        TZipArchive zip(aArchive, TZipArchive::TMode::Read);
        // Names from an archive are outside input: they are matched by their
        // plain file name and never used as a path.
        const QString wanted = ParseComment(zip.Comment());
        auto findMember = [&](const auto& aMatches) {
            for (int i = 0; i < zip.Count(); ++i) {
                const QString base = ZipMemberBaseName(zip.MemberName(i));
                if (!base.isEmpty() && aMatches(base))
                    return i;
            }
            return -1;
        };
        auto withExtension = [](const QString& aExt) {
            return [aExt](const QString& aBase) { return SameText(ExtensionOf(aBase), aExt); };
        };
        QString memberName = wanted;
        if (memberName.isEmpty()) {
            int i = findMember(withExtension(QStringLiteral(".fdb")));
            if (i < 0)
                i = findMember(withExtension(QStringLiteral(".fbk")));
            if (i >= 0)
                memberName = ZipMemberBaseName(zip.MemberName(i));
        }
        const QString ext = ExtensionOf(memberName);
        if (SameText(ext, QStringLiteral(".fbk")))
            aKind = TMemberKind::Backup;
        else if (SameText(ext, QStringLiteral(".fdb")))
            aKind = TMemberKind::Database;
        else {
            aErrorMsg = QStringLiteral("Database not found in comprssed file.");
            return false;
        }
        const int index = findMember([&](const QString& aBase) { return SameText(aBase, memberName); });
        if (index < 0) {
            aErrorMsg = QStringLiteral("Backup file not found in ZIP file.  Unable to proceed.");
            return false;
        }
        // Archives made elsewhere may carry a password in the system's 8-bit
        // code page rather than UTF-8.
        QByteArray password = Password().toUtf8();
        if (!zip.PasswordValid(index, password)) {
            const QByteArray latin = Password().toLatin1();
            if (latin == password || QString::fromLatin1(latin) != Password() || !zip.PasswordValid(index, latin)) {
                aErrorMsg = QStringLiteral("Password is invalid. Unable to continue.");
                return false;
            }
            password = latin;
        }
        if (aCheckOnly)
            return true;

        const int64_t size = zip.MemberSize(index);
        if (size > MaxExtractSize()) {
            FSourceRefused = true;
            aErrorMsg = QStringLiteral("The file %1 in the archive is too large to restore: %2 bytes, more than the %3 "
                                       "bytes a restore accepts.")
                            .arg(memberName)
                            .arg(size)
                            .arg(MaxExtractSize());
            return false;
        }
        aExtracted = aKind == TMemberKind::Backup ? QDir(aBackupFolder).filePath(QStringLiteral("backup.fbk"))
                                                  : QDir(aDatabaseFolder).filePath(QStringLiteral("database.FDB"));
        QFile::remove(aExtracted);
        if (!BackupHasRoomFor(QFileInfo(aExtracted).absolutePath(), size, aErrorMsg)) {
            FSourceRefused = true;
            aExtracted.clear();
            return false;
        }
        bool written = false;
        try {
            written = zip.Extract(index, password, aExtracted, [this](double aPercent) {
                bool cancel = false;
                DoProgress(bratDecompressing, QString(), cancel, aPercent);
                if (cancel)
                    FCancelled = true;
                return !cancel;
            }, MaxExtractSize());
        } catch (const EZipError& e) {
            AddError(QStringLiteral("Failure uncompressing %1: %2 [Operation: %3; Native Error: %4; Error Code: %5]")
                         .arg(memberName, e.Message(), QStringLiteral("poExtract"))
                         .arg(e.SystemCode())
                         .arg(e.Code()));
            // An encrypted member may fail for a wrong password, so another
            // may be tried; for one that is not encrypted none can help.
            if (!zip.IsEncrypted(index))
                FSourceRefused = true;
        }
        if (!written) {
            aExtracted.clear();
            if (FCancelled && Errors().isEmpty())
                AddError(QStringLiteral("User cancelled restore."));
        } else {
            bool cancel = false;
            DoProgress(bratDecompressing, QString(), cancel, 100);
        }
    } catch (const std::exception& e) {
        aErrorMsg = QStringLiteral("Unable to process archive file: %1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
    if (aErrorMsg.isEmpty() && !Errors().isEmpty())
        aErrorMsg = ErrorText();
    return aErrorMsg.isEmpty();
}

void TFBRestoreData::RunRestoreService(const QString& aBackupFile, const QString& aDatabase, QString& aErrorMsg)
{
    TFBConnectParams params;
    params.UserName = DBUserName();
    params.Password = DBPassword();
    try {
        TFBService service(params);
        bool cancel = false;
        DoProgress(bratRestoringDB, QString(), cancel, 101);
        int lines = 0;
        // A stop is not honoured: a half-restored database is worth nothing.
        service.Restore(aBackupFile, aDatabase, 4096, false, [&](const QString& aLine) {
            if (++lines % 10 == 0)
                DoProgress(bratRestoringDB, aLine, cancel, 101);
            return true;
        });
    } catch (const std::exception& e) {
        aErrorMsg = QStringLiteral("Exception restoring data: %1 [Exception Class: %2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
}
