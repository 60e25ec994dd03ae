#include "platform/update/ZARQUpdate.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>

namespace {

std::optional<QSslConfiguration> GUpdateSslConfig;
// The information file is a few lines; an installer a few hundred MiB at most.
constexpr qint64 UpdateMaxInfoSize = 1 << 20;
constexpr qint64 UpdateMaxInstallerSize = 2LL << 30;
constexpr qint64 UpdateMaxSignatureSize = 16 * 1024;

enum TUpdateStatus : int { usConnecting = 1, usInfoRead = 2, usDownloading = 3, usDownloaded = 4, usVerified = 5, usError = 100 };

} // namespace

// ---------------------------------------------------------------- base

TBaseZARQUpdate::TBaseZARQUpdate(QObject* aParent) : QObject(aParent), FManager(new QNetworkAccessManager(this))
{
    FManager->setStrictTransportSecurityEnabled(true);
    FManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TBaseZARQUpdate::~TBaseZARQUpdate() = default;

void TBaseZARQUpdate::SetSslConfiguration(const std::optional<QSslConfiguration>& aConfig)
{
    GUpdateSslConfig = aConfig;
}

QUrl TBaseZARQUpdate::InfoUrl()
{
    QString base = UpdateSettings::BaseURL();
    if (base.isEmpty())
        return {};
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base).resolved(QUrl(UpdateSettings::InfoFileName()));
}

QUrl TBaseZARQUpdate::InstallerUrl(const TUpdateInfo& aInfo)
{
    const QUrl info = InfoUrl();
    return info.isEmpty() ? QUrl() : info.resolved(QUrl(aInfo.FileName));
}

void TBaseZARQUpdate::Status(const QString& aText, int aStatusCode, int aErrCode)
{
    if (aErrCode > 0) {
        if (FErrorCode == 0)
            FErrorCode = aErrCode;
        FErrorMsgs << aText;
    }
    emit StatusUpdate(aText, aStatusCode, aErrCode);
}

QNetworkReply* TBaseZARQUpdate::Get(const QUrl& aUrl)
{
    if (aUrl.isEmpty()) {
        Status(QStringLiteral("No update server is set for this installation."), usError, 1);
        return nullptr;
    }
    if (aUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || aUrl.host().isEmpty()) {
        Status(QStringLiteral("Updates are fetched only over https, not from \"%1\".").arg(aUrl.toString()), usError, 1);
        return nullptr;
    }
    QNetworkRequest request(aUrl);
    request.setTransferTimeout(120000);
    if (GUpdateSslConfig)
        request.setSslConfiguration(*GUpdateSslConfig);
    Status(QStringLiteral("Connecting to %1").arg(aUrl.toString()), usConnecting);
    return FManager->get(request);
}

bool TBaseZARQUpdate::CheckCancel()
{
    if (OnProgressCancel)
        FCancelDownload = OnProgressCancel();
    if (FCancelDownload)
        FDownloadCancelled = true;
    return FCancelDownload;
}

QString TBaseZARQUpdate::PrivateFolder()
{
    if (!FFolder) {
        // QTemporaryDir makes the folder with owner-only rights.
        FFolder = std::make_unique<QTemporaryDir>(QDir(GetTempFolder()).filePath(QStringLiteral("ZARQUpdate-XXXXXX")));
        if (!FFolder->isValid())
            throw EFileError(QStringLiteral("Unable to create a private folder for the update."));
    }
    return FFolder->path();
}

// ---------------------------------------------------------------- check

TCheckForZARQUpdate::TCheckForZARQUpdate(bool aForceUpdate, const QStringList& aStates, QObject* aParent)
    : TBaseZARQUpdate(aParent), AppDay(static_cast<int>(std::floor(GetAppFileDate()))), AppVersion(GetAppVersion()),
      FStates(aStates), FForceUpdate(aForceUpdate)
{
}

bool TCheckForZARQUpdate::CustomValidate(bool aAllow) const
{
    if (!aAllow)
        return false;
    if (FForceUpdate)
        return true;
    return FInfo.StatesAllow(AppDay, FStates);
}

void TCheckForZARQUpdate::Start()
{
    FNewVersionAvailable = false;
    QNetworkReply* reply = Get(InfoUrl());
    if (!reply) {
        TraceLogger().Send(QStringLiteral("WebUpdate.StartConnection - ERROR"));
        Finish(true);
        return;
    }
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 aReceived, qint64) {
        if (aReceived > UpdateMaxInfoSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            Status(reply->errorString(), usError, 2);
            Finish(true);
            return;
        }
        const QByteArray text = reply->read(UpdateMaxInfoSize + 1);
        if (text.size() > UpdateMaxInfoSize) {
            Status(QStringLiteral("The update information file is too large."), usError, 3);
            Finish(true);
            return;
        }
        try {
            QFile copy(QDir(PrivateFolder()).filePath(UpdateSettings::InfoFileName()));
            if (copy.open(QIODevice::WriteOnly))
                copy.write(text);
            FInfo = TUpdateInfo::Parse(text);
        } catch (const std::exception& e) {
            Status(ExceptionMessage(e), usError, 3);
            Finish(true);
            return;
        }
        Status(QStringLiteral("Update information read: version %1").arg(FInfo.Version), usInfoRead);
        FNewVersionAvailable = CustomValidate(CompareUpdateVersions(FInfo.Version, AppVersion) > 0);
        Finish(FErrorCode > 0);
    });
}

void TCheckForZARQUpdate::Finish(bool aError)
{
    FErrorOccurred = aError;
    emit AfterCheckForUpdate();
}

// ---------------------------------------------------------------- download

TDownlaodZARQUpdate::TDownlaodZARQUpdate(const TUpdateInfo& aInfo, QObject* aParent) : TBaseZARQUpdate(aParent), FInfo(aInfo) {}

void TDownlaodZARQUpdate::SetTrustedSHA256(const QByteArray& aHex)
{
    FTrustedSHA256 = UpdateSettings::SHA256Text(aHex);
}

bool TDownlaodZARQUpdate::CanVerify(const QByteArray& aTrustedSHA256)
{
    return UpdateSettings::SigningKeySet() || !UpdateSettings::SHA256Text(aTrustedSHA256).isEmpty();
}

void TDownlaodZARQUpdate::Fail(const QString& aText)
{
    if (!aText.isEmpty())
        Status(aText, usError, 10);
    if (!FFileName.isEmpty())
        QFile::remove(FFileName);
    FFileName.clear();
    emit DownloadFailure();
}

void TDownlaodZARQUpdate::Start()
{
    FCancelDownload = false;
    if (!CanVerify(FTrustedSHA256)) {
        Fail(UpdateSettings::ManualUpdateNote(FInfo.Version, InstallerUrl(FInfo).toString()));
        return;
    }
    QString target;
    try {
        target = QDir(PrivateFolder()).filePath(FInfo.FileName);
    } catch (const std::exception& e) {
        Fail(ExceptionMessage(e));
        return;
    }
    auto file = std::make_shared<QFile>(target);
    if (!file->open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("Unable to write \"%1\".").arg(target));
        return;
    }
    FFileName = target;
    QNetworkReply* reply = Get(InstallerUrl(FInfo));
    if (!reply) {
        Fail({});
        return;
    }
    connect(reply, &QNetworkReply::readyRead, this, [reply, file] { file->write(reply->readAll()); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 aPos, qint64 aSize) {
        FPos = aPos;
        FSize = aSize;
        if (aPos > UpdateMaxInstallerSize || CheckCancel()) {
            reply->abort();
            return;
        }
        emit DownloadProgress(aPos, aSize);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, file] {
        reply->deleteLater();
        file->write(reply->readAll());
        file->close();
        if (FDownloadCancelled) {
            Fail({});
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            Fail(reply->errorString());
            return;
        }
        Status(QStringLiteral("Downloaded %1").arg(FInfo.FileName), usDownloaded);
        const QByteArray key = UpdateSettings::PublicKey();
        if (key.isEmpty()) {
            Verify({});
            return;
        }
        QNetworkReply* sig = Get(InfoUrl().resolved(QUrl(FInfo.FileName + QStringLiteral(".sig"))));
        if (!sig) {
            Fail({});
            return;
        }
        connect(sig, &QNetworkReply::finished, this, [this, sig] {
            sig->deleteLater();
            if (sig->error() != QNetworkReply::NoError) {
                Fail(QStringLiteral("The installer's signature could not be fetched: %1").arg(sig->errorString()));
                return;
            }
            const QByteArray signature = sig->read(UpdateMaxSignatureSize);
            Verify(signature.isEmpty() ? QByteArray(1, '\0') : signature);
        });
    });
}

void TDownlaodZARQUpdate::Verify(const QByteArray& aSignature)
{
    // Without a key only the hash from the other channel counts.
    const QByteArray expected = UpdateSettings::SigningKeySet() ? FInfo.SHA256 : FTrustedSHA256;
    if (expected.isEmpty() || UpdateFileSHA256(FFileName) != expected) {
        Fail(QStringLiteral("The downloaded installer does not match the published SHA-256; it was deleted."));
        return;
    }
    if (!aSignature.isEmpty() && !UpdateVerifySignature(FFileName, aSignature, UpdateSettings::PublicKey())) {
        Fail(QStringLiteral("The downloaded installer's signature is not valid; it was deleted."));
        return;
    }
    Status(QStringLiteral("Installer verified"), usVerified);
    emit FileDownloaded(FFileName);
}
