#pragma once

// The update check and the download. Both talk only HTTPS to the download
// server and keep what they fetch in a private temporary folder (readable by
// the user alone). The check reads the update information file and, unless
// forced, offers a newer release only when one of its notices names a state
// the adviser follows (or "ALL"). With a signing key set, the download
// refuses an installer whose SHA-256 differs from the information file's or
// whose signature ("<installer>.sig") does not verify. Without one, what the
// server says of its own file proves nothing: the download starts only with
// the installer's SHA-256 as published on another channel, and refuses an
// installer that differs from it. A refused file is deleted before anyone
// can run it.

#include "platform/update/UpdateInfo.h"

#include <QObject>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class TBaseZARQUpdate : public QObject
{
    Q_OBJECT
public:
    explicit TBaseZARQUpdate(QObject* aParent = nullptr);
    ~TBaseZARQUpdate() override;

    int ErrorCode() const { return FErrorCode; }
    const QStringList& ErrorMsgs() const { return FErrorMsgs; }
    bool DownloadCancelled() const { return FDownloadCancelled; }
    // Asked between blocks; true stops the transfer.
    std::function<bool()> OnProgressCancel;

    // Tests: the TLS set-up to use instead of the system's.
    static void SetSslConfiguration(const std::optional<QSslConfiguration>& aConfig);
    // The information file's address, and the installer's that it names.
    static QUrl InfoUrl();
    static QUrl InstallerUrl(const TUpdateInfo& aInfo);

signals:
    void StatusUpdate(const QString& aStatusStr, int aStatusCode, int aErrCode);

protected:
    void Status(const QString& aText, int aStatusCode, int aErrCode = 0);
    // Starts an HTTPS GET; null (with an error status) for another scheme.
    QNetworkReply* Get(const QUrl& aUrl);
    bool CheckCancel();
    QString PrivateFolder();

    QNetworkAccessManager* FManager;
    std::unique_ptr<QTemporaryDir> FFolder;
    int FErrorCode = 0;
    QStringList FErrorMsgs;
    bool FCancelDownload = false;
    bool FDownloadCancelled = false;
};

class TCheckForZARQUpdate : public TBaseZARQUpdate
{
    Q_OBJECT
public:
    TCheckForZARQUpdate(bool aForceUpdate, const QStringList& aStates, QObject* aParent = nullptr);

    // The running program's date (whole days) and version; tests set them.
    int AppDay;
    QString AppVersion;

    void Start();
    bool NewVersionAvailable() const { return FNewVersionAvailable; }
    bool ErrorOccurred() const { return FErrorOccurred; }
    const TUpdateInfo& Info() const { return FInfo; }
    // The offer is kept or vetoed here: forced checks keep any newer version.
    bool CustomValidate(bool aAllow) const;

signals:
    void AfterCheckForUpdate();

private:
    void Finish(bool aError);

    bool FErrorOccurred = false;
    bool FNewVersionAvailable = false;
    QStringList FStates;
    bool FForceUpdate;
    TUpdateInfo FInfo;
};

class TDownlaodZARQUpdate : public TBaseZARQUpdate
{
    Q_OBJECT
public:
    TDownlaodZARQUpdate(const TUpdateInfo& aInfo, QObject* aParent = nullptr);
    // The installer's SHA-256 (hex) as published on another channel; without
    // a signing key the download needs it.
    void SetTrustedSHA256(const QByteArray& aHex);
    // Whether a download can be verified: a signing key, or a trusted SHA-256.
    static bool CanVerify(const QByteArray& aTrustedSHA256);
    void Start();
    // The verified installer in the private folder.
    const QString& FileName() const { return FFileName; }

signals:
    void DownloadProgress(qint64 aPos, qint64 aSize);
    void FileDownloaded(const QString& aFileName);
    void DownloadFailure();

private:
    void Fail(const QString& aText);
    void Verify(const QByteArray& aSignature);

    TUpdateInfo FInfo;
    QByteArray FTrustedSHA256;
    qint64 FPos = 0;
    qint64 FSize = 0;
    QString FFileName;
};
