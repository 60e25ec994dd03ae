#pragma once

#include "foundation/types/Exceptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Backup of the client database into a ZIP archive (or a bare backup file)
// and restore from one, through the engine's services. Problems are collected
// as texts instead of raised; nothing here opens a window: the caller's
// handlers show what the user must see.

enum TBackupRestoreStepType { bratBackupDB, bratCompressing, bratDecompressing, bratRestoringDB };
enum TDatabaseRestoreAction { draBackupExisting, draRename };

// "Step 1 of 2" ... and "Backup Database" ..., shown by the progress windows.
QString BackupRestoreStepCaption(TBackupRestoreStepType aStep);
QString BackupRestoreActionCaption(TBackupRestoreStepType aStep);
// "Overwrite Existing Database", "Change Database Name".
QString DatabaseRestoreActionText(TDatabaseRestoreAction aAction);

// A cancelled backup; the automatic backup ends silently on it.
ZARQ_DECLARE_EXCEPTION(ECancel, Exception)

class TFBBackupRestore;

// aPercent 0 to 100, or 101 when the step has no percentage; aFileName holds
// a line of the restore service's output or is empty. Setting aCancel asks the
// running step to stop.
using TProgressEvent = std::function<void(TFBBackupRestore* aSender, TBackupRestoreStepType aStypeType,
                                          const QString& aFileName, double aPercent, bool& aCancel)>;
// Called during the service backup after every tenth output line.
using TBackupCancelEvent = std::function<void(TFBBackupRestore* aSender, bool& aCancel)>;

class TFBBackupRestore
{
public:
    TFBBackupRestore();
    virtual ~TFBBackupRestore();
    TFBBackupRestore(const TFBBackupRestore&) = delete;
    TFBBackupRestore& operator=(const TFBBackupRestore&) = delete;

    virtual QString CompressionDescrip() const = 0;

    const QString& SourceFileName() const { return FSourceFileName; }
    void SetSourceFileName(const QString& aValue) { FSourceFileName = aValue; }
    const QString& DestFileName() const { return FDestFileName; }
    void SetDestFileName(const QString& aValue) { FDestFileName = aValue; }
    // The problems of the last operation.
    const QStringList& Errors() const { return FErrors; }
    // When set, the first file error of the rotation or the compression ends
    // the operation; otherwise such errors are collected and work goes on.
    bool CancelOnError() const { return FCancelOnError; }
    void SetCancelOnError(bool aValue) { FCancelOnError = aValue; }
    const TProgressEvent& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TProgressEvent aValue) { FOnProgress = std::move(aValue); }
    // Numbered copies kept at a path: 1 the newest, BackupCount the oldest.
    int BackupCount() const { return FBackupCount; }
    void SetBackupCount(int aValue) { FBackupCount = aValue; }
    // The archive's password. A secret, like DBPassword: never logged or shown.
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& aValue) { FPassword = aValue; }
    const QString& DBPassword() const { return FDBPassword; }
    void SetDBPassword(const QString& aValue) { FDBPassword = aValue; }
    const QString& DBUserName() const { return FDBUserName; }
    void SetDBUserName(const QString& aValue) { FDBUserName = aValue; }
    const QString& DBServerName() const { return FDBServerName; }
    void SetDBServerName(const QString& aValue) { FDBServerName = aValue; }

    // The name without folder and extension, trailing digits removed
    // (Backup12.ZIP gives Backup).
    static QString GetFileBaseName(const QString& aPath);

    // Answers the bytes free in a folder; tests set it (empty restores the
    // file system's own figure).
    using TFreeSpaceProbe = std::function<int64_t(const QString& aFolder)>;
    static void SetFreeSpaceProbe(TFreeSpaceProbe aProbe);

protected:
    void ClearErrors() { FErrors.clear(); }
    void AddError(const QString& aText) { FErrors.append(aText); }
    void InsertError(const QString& aText) { FErrors.prepend(aText); }
    QString ErrorText() const { return FErrors.join(u'\n'); }
    void DoProgress(TBackupRestoreStepType aStep, const QString& aText, bool& aCancel, double aPercent);
    // Moves aPath to copy number 1 after shifting the older copies up by one
    // and deleting the oldest. aNewName: where aPath's file now is.
    void RotateBackups(const QString& aPath, QString& aErrorMsg, QString& aNewName);
    // Folder + base name + aNumber + extension of aPath.
    static QString NumberedName(const QString& aPath, int aNumber);

private:
    bool RenameBackup(const QString& aSource, const QString& aTarget);

    QString FSourceFileName;
    QStringList FErrors;
    bool FCancelOnError = true;
    TProgressEvent FOnProgress;
    QString FDestFileName;
    int FBackupCount = 10;
    QString FPassword;
    QString FDBPassword;
    QString FDBUserName = QStringLiteral("SYSDBA");
    QString FDBServerName = QStringLiteral("localhost");
};

// Backup: the service writes a backup file, which is packed into a ZIP
// archive with a comment that describes it. The result is made in a working
// folder beside it that only the owner can enter; the older copies at the
// destination are shifted (and the oldest deleted) only once it is complete.
// Each run first clears the working files a killed run left there.
class TFBBackupData : public TFBBackupRestore
{
public:
    TFBBackupData() = default;
    QString CompressionDescrip() const override { return QStringLiteral("Compressing Backup File"); }

    // Backs aSourceFile up into aDestFile's folder under its base name + "1"
    // (MyBackup7.ZIP gives MyBackup1.ZIP). Succeeded when aErrorMsg and
    // Errors are both empty; DestFileName then holds the produced file (the
    // archive, or the backup file when CompressBackup is off). Raises when
    // the destination folder is not writable.
    void BackupData(const QString& aSourceFile, const QString& aDestFile, QString& aErrorMsg,
                    const TProgressEvent& aProgressCallback);

    // The finished archive stays at a temporary path (DestFileName is set to
    // it) instead of replacing the destination.
    bool UseTempFile() const { return FUseTempFile; }
    void SetUseTempFile(bool aValue) { FUseTempFile = aValue; }
    // Protects the archive's member with Password.
    bool Encrypt() const { return FEncrypt; }
    void SetEncrypt(bool aValue) { FEncrypt = aValue; }
    // Keeps the files already at the destination as numbered copies.
    bool BackupDestFile() const { return FBackupDestFile; }
    void SetBackupDestFile(bool aValue) { FBackupDestFile = aValue; }
    const TBackupCancelEvent& OnBackupProcess() const { return FOnBackupProcess; }
    void SetOnBackupProcess(TBackupCancelEvent aValue) { FOnBackupProcess = std::move(aValue); }
    // The service backup runs over TCP/IP on DBServerName instead of in-process.
    bool RemotePorocal() const { return FRemotePorocal; }
    void SetRemotePorocal(bool aValue) { FRemotePorocal = aValue; }
    // Off: the backup file itself is the result, no archive is made.
    bool CompressBackup() const { return FCompressBackup; }
    void SetCompressBackup(bool aValue) { FCompressBackup = aValue; }

private:
    void Execute(QString& aErrorMsg);
    bool RunBackupService(const QString& aDatabase, QString& aBackupFile);
    // False when nothing usable was written (cancel or failure).
    bool CompressToZip(const QString& aFile, const QString& aMemberName, const QString& aArchive);
    QString BuildComment(const QString& aMemberName) const;
    // Moves the finished temporary file onto aTarget (replacing it at once).
    bool PlaceResult(const QString& aTemp, const QString& aTarget);
    // Working files a killed backup to this destination left behind.
    void RemoveStaleFiles() const;

    bool FUseTempFile = false;
    bool FEncrypt = false;
    bool FBackupDestFile = true;
    TBackupCancelEvent FOnBackupProcess;
    bool FCancelled = false;
    bool FRemotePorocal = false;
    bool FCompressBackup = true;
};

// Restore: extracts the backup file (or an older archive's database file)
// and has the service restore it in a working folder beside the target that
// only the owner can enter. The target is replaced only by a
// complete restore whose database passes its check (it opens, its restore
// ran to the end, it is a client database, a full validation finds no
// damage), so a failure leaves the database that was there. Each run first
// clears the working files a killed run left at the same places.
class TFBRestoreData : public TFBBackupRestore
{
public:
    TFBRestoreData() = default;
    QString CompressionDescrip() const override { return QStringLiteral("Decompressing Backup File"); }

    // With aOnlyCheckZip only checks that SourceFileName exists and, for a ZIP,
    // that it holds a usable member that opens with Password (the first problem
    // in aErrorMsg). Otherwise restores into DestFileName; Success tells the
    // outcome, Errors and aErrorMsg the problems. Raises when DatabaseAction is
    // draRename and DestFileName exists.
    void Execute(bool aOnlyCheckZip, QString& aErrorMsg);

    bool Success() const { return FSuccess; }
    TDatabaseRestoreAction DatabaseAction() const { return FDatabaseAction; }
    void SetDatabaseAction(TDatabaseRestoreAction aValue) { FDatabaseAction = aValue; }

    // The largest file taken out of an archive; a member stating more is
    // refused before anything is written, and no member is written past its
    // stated size. Before extracting, the target folder must have room for it.
    static constexpr int64_t DefaultMaxExtractSize = 8LL * 1024 * 1024 * 1024;
    int64_t MaxExtractSize() const { return FMaxExtractSize; }
    void SetMaxExtractSize(int64_t aValue) { FMaxExtractSize = aValue; }

    // Asked after a failed extraction or restore with its error text: answer
    // true with a new archive password to try again. Without it the restore
    // ends at the first failure.
    std::function<bool(const QString& aErrorMsg, QString& aPassword)> OnPasswordRetry;
    // Shows a failure the user must see at once ("Exception Occurred
    // Restoring Data"); may be empty.
    std::function<void(const QString& aCaption, const QString& aMessage)> OnShowError;

private:
    enum class TMemberKind { None, Backup, Database };

    // Answers the member to restore, taken out as aExtracted into
    // aDatabaseFolder (a database member) or aBackupFolder (a backup file).
    bool ExtractBackup(const QString& aArchive, bool aCheckOnly, const QString& aDatabaseFolder,
                       const QString& aBackupFolder, QString& aErrorMsg, QString& aExtracted, TMemberKind& aKind);
    static QString ParseComment(const QString& aComment);
    void RunRestoreService(const QString& aBackupFile, const QString& aDatabase, QString& aErrorMsg);
    // Puts the finished database aTemp at DestFileName, keeping the file there
    // as copy 1 for draBackupExisting; on failure the old file is back in place.
    void PlaceDatabase(const QString& aTemp, QString& aErrorMsg);
    void RestoreOnce(bool aOnlyCheckZip, QString& aErrorMsg);
    // Whether aDatabase may replace the database at DestFileName: the engine
    // opens it, its restore ran to the end, it holds the client tables and a
    // full read-only validation finds no damage. Otherwise aErrorMsg says why.
    bool CheckRestoredDatabase(const QString& aDatabase, QString& aErrorMsg);
    // Working files a killed backup or restore left at these places.
    void RemoveStaleFiles() const;

    bool FSuccess = false;
    TDatabaseRestoreAction FDatabaseAction = draBackupExisting;
    bool FCancelled = false;
    // The source itself is unusable: no other password can help.
    bool FSourceRefused = false;
    int64_t FMaxExtractSize = DefaultMaxExtractSize;
};
