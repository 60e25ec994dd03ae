#pragma once

// Sends one saved bug report to the exceptions service and records the
// outcome in the report's log line. The upload goes only over HTTPS; unless
// the user keeps client data, the client's name and id lines are taken out of
// the text, those names and ids are masked wherever else the text holds them,
// and the screen picture stays behind unless the adviser sends it. A report
// never carries the database connection.

#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The upload record.
struct TZARQExceptionInfo
{
    QString Header;
    TDateTime EventDateTime = 0;
    TDateTime ExeDateTime = 0;
    QString ExeName;
    QString UserName;
    QString MachineName;
    QByteArray Details;
    QByteArray ScreenShot;
    QByteArray ToJson() const;
};

// aFileName: the report's full path without extension.
using TReportSentEvent =
    std::function<void(const QString& aFileName, bool aSent, TDateTime aSentDateTime, const QString& aErrorMsg)>;

class TSendBugReports : public QObject
{
    Q_OBJECT
public:
    // An empty or missing aFileName sends the first unsent report of the log.
    // aSendPicture: the adviser sends the screen picture even without client data.
    TSendBugReports(const QString& aFileName, bool aDeleteFiles, bool aKeepClientData, TReportSentEvent aAfterReportSent,
                    bool aSendPicture = false);
    ~TSendBugReports() override;

    // Starts the upload and returns; the object frees itself when it is done.
    void Start();

    // The report's header lines that name the client; left out unless kept.
    static const QStringList& ClientHeaderNames();
    static QByteArray RemoveClientLines(const QByteArray& aText);
    // The text without the client lines, with the names and ids they held and
    // any record key or client file id elsewhere in it masked.
    static QByteArray MaskClientData(const QByteArray& aText);
    // Builds the upload record from a report's files.
    static TZARQExceptionInfo BuildExceptionInfo(const QString& aTextFile, bool aKeepClientData, bool aSendPicture = false);

    // The service's address (https only) and, for tests, the TLS set-up the
    // connection uses instead of the system's.
    static QString ServiceURL();
    static void SetServiceURL(const QString& aUrl);
    static void SetSslConfiguration(const std::optional<QSslConfiguration>& aConfig);
    // The upload itself, set once at start-up (the exceptions service of the
    // online client, which this library does not know). It runs on a worker
    // thread with the record built from what the user agreed to send, and
    // answers true when sent, else false with the reason. Without one the
    // report goes to ServiceURL as JSON.
    using TUploader = std::function<bool(const TZARQExceptionInfo& aInfo, QString& aErrorMsg)>;
    static void SetUploader(TUploader aUploader);
    static bool HasUploader();
    // Reports sent and not yet finished.
    static int Running();

    const QString& FileName() const { return FFileName; }

signals:
    void Finished();

private:
    void Done(const QString& aErrorMsg);

    QString FErrorMsg;
    bool FSent = false;
    TDateTime FEventDateTime = 0;
    QString FFileName;
    bool FDeleteFiles;
    bool FKeepClientData;
    TReportSentEvent FAfterReportSent;
    bool FSendPicture;
    QNetworkAccessManager* FManager = nullptr;
};
