#pragma once

// The adviser's side of the support service for client records: log in
// under a support login, list the support persons, upload a client record
// to one of them, and receive the records the service pushes while logged
// in. A pushed record is checked like a record file, shown with who sent it
// and which clients it holds, and handed to the download procedure (which
// adds them as new clients) only after the adviser agrees.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class TMWServerComm;
class TROEventReceiver;
namespace ZARQRegLib {
class IClientSupport;
}

class TSupportClientDataTx : public QObject
{
    Q_OBJECT
public:
    using TDownloadFunc = std::function<void(const QByteArray& aClientData)>;

    // The receiver polls every 5 seconds and the login is kept alive every 5 minutes.
    static constexpr int PollIntervalMs = 5000;
    static constexpr int PingIntervalMs = 300000;

    explicit TSupportClientDataTx(QObject* aOwner = nullptr);
    ~TSupportClientDataTx() override;

    void GetSupportNames(QStringList& aNames, QString& aErrorHeader, QString& aErrorMsg);
    void SupportLogin(const QString& aName, const QString& aPassword, QString& aErrorHeader, QString& aErrorMsg);
    void SupportLogout();
    void UploadData(const QString& aUserName, const QString& aRefNo, const QString& aSupportName, const QByteArray& aData,
                    QString& aErrorHeader, QString& aErrorMsg);
    // The handler of a pushed record.
    void DownloadData(const QString& aCompanyName, const QString& aClientName, double aEXEDateTime,
                      const std::optional<QByteArray>& aClientData);
    void SetDownload(TDownloadFunc aFunc) { FDownloadFunc = std::move(aFunc); }

    bool LoggedIn() const { return FLoggedIn; }

    // The names of the clients a record holds; empty with aError set when
    // the record is not one this program reads.
    static QStringList ClientNamesInRecord(const QByteArray& aData, QString& aError);

    // The question (true: load) and the warning box; replaceable for tests.
    std::function<bool(const QString& aCaption, const QString& aText)> AskToLoad;
    std::function<void(const QString& aCaption, const QString& aText)> ShowWarning;
    // The receiver's interval; tests shorten it.
    int PollInterval = PollIntervalMs;

private:
    template <typename F>
    void Guarded(QString& aErrorHeader, QString& aErrorMsg, F aCall);

    std::unique_ptr<TMWServerComm> FComm;
    std::shared_ptr<ZARQRegLib::IClientSupport> FSvc;
    std::unique_ptr<TROEventReceiver> FROEventReceiver;
    QTimer* FtmrPing = nullptr;
    bool FLoggedIn = false;
    TDownloadFunc FDownloadFunc;
    struct TSink;
    std::unique_ptr<TSink> FSink;
};
