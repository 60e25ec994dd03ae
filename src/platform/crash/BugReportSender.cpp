#include "platform/crash/BugReportSender.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/Exceptions.h"
#include "platform/crash/BugReports.h"
#include "platform/registry/INIFileConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <atomic>

namespace {

QString GSenderServiceURL;
std::optional<QSslConfiguration> GSenderSslConfig;
std::atomic<int> GSendersRunning{0};
TSendBugReports::TUploader GSenderUploader;
// A report is a text and one screen picture; larger uploads are refused.
constexpr qint64 SenderMaxFileSize = 64LL * 1024 * 1024;

QByteArray SenderReadFile(const QString& aName)
{
    QFile file(aName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > SenderMaxFileSize)
        return {};
    return file.readAll();
}

} // namespace

QByteArray TZARQExceptionInfo::ToJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("Header"), Header);
    o.insert(QStringLiteral("EventDateTime"), EventDateTime);
    o.insert(QStringLiteral("ExeDateTime"), ExeDateTime);
    o.insert(QStringLiteral("ExeName"), ExeName);
    o.insert(QStringLiteral("UserName"), UserName);
    o.insert(QStringLiteral("MachineName"), MachineName);
    o.insert(QStringLiteral("Details"), QString::fromLatin1(Details.toBase64()));
    o.insert(QStringLiteral("ScreenShot"), QString::fromLatin1(ScreenShot.toBase64()));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TSendBugReports::TSendBugReports(const QString& aFileName, bool aDeleteFiles, bool aKeepClientData,
                                 TReportSentEvent aAfterReportSent, bool aSendPicture)
    : FFileName(aFileName), FDeleteFiles(aDeleteFiles), FKeepClientData(aKeepClientData),
      FAfterReportSent(std::move(aAfterReportSent)), FSendPicture(aSendPicture)
{
    ++GSendersRunning;
}

TSendBugReports::~TSendBugReports()
{
    --GSendersRunning;
}

int TSendBugReports::Running()
{
    return GSendersRunning;
}

const QStringList& TSendBugReports::ClientHeaderNames()
{
    static const QStringList names = {QStringLiteral("client name"), QStringLiteral("client id"),
                                      QStringLiteral("spouse name")};
    return names;
}

QByteArray TSendBugReports::RemoveClientLines(const QByteArray& aText)
{
    QByteArray out;
    for (const QByteArray& line : aText.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        const bool client = std::any_of(ClientHeaderNames().begin(), ClientHeaderNames().end(), [&](const QString& aName) {
            if (!text.startsWith(aName, Qt::CaseInsensitive))
                return false;
            const QString rest = text.mid(aName.size()).trimmed();
            return rest.startsWith(QLatin1Char(':'));
        });
        if (!client)
            out += line + '\n';
    }
    if (!aText.endsWith('\n') && out.endsWith('\n'))
        out.chop(1);
    return out;
}

QByteArray TSendBugReports::MaskClientData(const QByteArray& aText)
{
    const QString text = QString::fromUtf8(aText);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    // Each word of a name on its own too: messages name people as "Lee, Ann".
    QStringList words;
    QStringList ids;
    for (const QString& header : ClientHeaderNames()) {
        const QString value = TZARQExceptionsHandler::GetBugReportValue(lines, header).trimmed();
        if (header.endsWith(QLatin1String(" id")))
            ids += value.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
        else
            words += value.split(QRegularExpression(QStringLiteral("[^\\w'-]+"), QRegularExpression::UseUnicodePropertiesOption),
                                 Qt::SkipEmptyParts);
    }
    QString masked = QString::fromUtf8(RemoveClientLines(aText));
    const auto wholeWord = [](const QString& aWord) {
        return QRegularExpression(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(aWord)),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    };
    for (const QString& word : words)
        if (word.size() > 1)
            masked.replace(wholeWord(word), QStringLiteral("[name]"));
    for (const QString& id : ids)
        masked.replace(wholeWord(id), QStringLiteral("[id]"));
    // Record keys in database messages ("CLIENT_ID" = 4242) and ids the program names ("client file id 4242").
    static const QRegularExpression keyValue(QStringLiteral("(\\b\\w*(?:ID|Id|_id)\"?\\s*=\\s*)-?\\d+"));
    static const QRegularExpression namedId(QStringLiteral("(\\bid\\s*[:#]?\\s*)-?\\d+"), QRegularExpression::CaseInsensitiveOption);
    masked.replace(keyValue, QStringLiteral("\\1[id]"));
    masked.replace(namedId, QStringLiteral("\\1[id]"));
    return masked.toUtf8();
}

TZARQExceptionInfo TSendBugReports::BuildExceptionInfo(const QString& aTextFile, bool aKeepClientData, bool aSendPicture)
{
    TZARQExceptionInfo info;
    QByteArray details = SenderReadFile(aTextFile);
    if (!aKeepClientData)
        details = MaskClientData(details);
    QStringList lines = QString::fromUtf8(details).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    info.Header = QStringLiteral("%1 [%2]").arg(TZARQExceptionsHandler::GetBugReportValue(lines, QStringLiteral("exception message")),
                                                TZARQExceptionsHandler::GetBugReportValue(lines, QStringLiteral("exception class")));
    info.EventDateTime = TZARQExceptionsHandler::ParseBugReportDateTime(
        TZARQExceptionsHandler::GetBugReportValue(lines, QStringLiteral("date/time")), QStringLiteral(", "));
    info.ExeDateTime = TZARQExceptionsHandler::ParseBugReportDateTime(
        TZARQExceptionsHandler::GetBugReportValue(lines, QStringLiteral("exec. date/time")), QStringLiteral(" "));
    info.ExeName = QFileInfo(GetAppFileName()).fileName();
    info.UserName = TZARQExceptionsHandler::GetBugReportValue(lines, QStringLiteral("registered owner"));
    info.MachineName = GetComputerNameText();
    info.Details = details;
    const QString picture = aTextFile.left(aTextFile.size() - 4) + QStringLiteral(".PNG");
    if ((aKeepClientData || aSendPicture) && QFileInfo::exists(picture))
        info.ScreenShot = SenderReadFile(picture);
    return info;
}

QString TSendBugReports::ServiceURL()
{
    return GSenderServiceURL.isEmpty() ? INIFileConfig().BugReportServiceURL : GSenderServiceURL;
}

void TSendBugReports::SetServiceURL(const QString& aUrl)
{
    GSenderServiceURL = aUrl;
}

void TSendBugReports::SetSslConfiguration(const std::optional<QSslConfiguration>& aConfig)
{
    GSenderSslConfig = aConfig;
}

void TSendBugReports::SetUploader(TUploader aUploader)
{
    GSenderUploader = std::move(aUploader);
}

bool TSendBugReports::HasUploader()
{
    return static_cast<bool>(GSenderUploader);
}

void TSendBugReports::Start()
{
    TraceLogger().EnterMethod(QStringLiteral("Execute"));
    const QString folder = TZARQExceptionsHandler::GeBugRptPath();
    if (FFileName.isEmpty() || !QFileInfo::exists(FFileName)) {
        if (!QFileInfo::exists(TZARQExceptionsHandler::GetBugRptLogFileName())) {
            deleteLater();
            return;
        }
        FFileName.clear();
        {
            std::lock_guard<std::mutex> lock(TZARQExceptionsHandler::LogLock());
            for (const auto& [name, value] : TZARQExceptionsHandler::LoadLog())
                if (name.compare(QLatin1String("Index"), Qt::CaseInsensitive) != 0 && value.startsWith(QLatin1Char('0'))) {
                    FFileName = folder + name + QStringLiteral(".TXT");
                    break;
                }
        }
        if (FFileName.isEmpty()) {
            deleteLater();
            return;
        }
    }
    const TZARQExceptionInfo info = BuildExceptionInfo(FFileName, FKeepClientData, FSendPicture);
    FEventDateTime = info.EventDateTime;
    if (GSenderUploader) {
        // The service call blocks; the answer comes back to this object's thread.
        TUploader upload = GSenderUploader;
        QThread* worker = QThread::create([this, upload, info] {
            QString error;
            try {
                // Sent only with true and no error text.
                if (!upload(info, error) && error.isEmpty())
                    error = QStringLiteral("The exceptions service refused the report");
            } catch (const std::exception& e) {
                error = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
            }
            QMetaObject::invokeMethod(this, [this, error] { Done(error); }, Qt::QueuedConnection);
        });
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
        return;
    }
    const QUrl url(ServiceURL());
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        Done(QStringLiteral("The exceptions service address \"%1\" is not an https address [EBugReportError]").arg(url.toString()));
        return;
    }
    FManager = new QNetworkAccessManager(this);
    FManager->setStrictTransportSecurityEnabled(true);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(60000);
    if (GSenderSslConfig)
        request.setSslConfiguration(*GSenderSslConfig);
    QNetworkReply* reply = FManager->post(request, info.ToJson());
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            Done(QStringLiteral("%1 [%2]").arg(reply->errorString(), QStringLiteral("ENetworkError")));
            return;
        }
        const QByteArray body = reply->read(1024 * 1024);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
            Done(QStringLiteral("The exceptions service gave an answer that cannot be read [EBugReportError]"));
            return;
        }
        const QJsonObject answer = doc.object();
        if (answer.value(QStringLiteral("success")).toBool())
            Done({});
        else {
            const QString error = answer.value(QStringLiteral("error")).toString();
            Done(error.isEmpty() ? QStringLiteral("The exceptions service refused the report") : error);
        }
    });
}

void TSendBugReports::Done(const QString& aErrorMsg)
{
    FErrorMsg = aErrorMsg;
    TraceLogger().Send(QStringLiteral("Sending Exception Error Msg"), FErrorMsg);
    FSent = FErrorMsg.isEmpty();
    const QString base = FFileName.left(FFileName.size() - 4);
    if (FDeleteFiles) {
        QFile::remove(base + QStringLiteral(".PNG"));
        QFile::remove(base + QStringLiteral(".TXT"));
    }
    try {
        std::lock_guard<std::mutex> lock(TZARQExceptionsHandler::LogLock());
        auto log = TZARQExceptionsHandler::LoadLog();
        TZARQExceptionsHandler::SetLogValue(log, QFileInfo(base).fileName(),
                                            TZARQExceptionsHandler::MakeLogFileRecord(FSent, FEventDateTime, FErrorMsg));
        TZARQExceptionsHandler::SaveLog(log);
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("Sending Exception log"), ExceptionMessage(e));
    }
    if (FAfterReportSent)
        FAfterReportSent(base, FSent, FEventDateTime, FErrorMsg);
    emit Finished();
    deleteLater();
}
