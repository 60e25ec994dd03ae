#include "shell/services/ZARQExceptionHandler.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/Exceptions.h"
#include "platform/crash/BugReportSender.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/MainForm.h"
#include "ui/foundation/ZARQExceptMsg.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<TfrmMaster> GExceptMaster;
std::function<void(const QString&, const QString&)> GExceptShow;
std::function<bool(const QString&)> GExceptAskToSend;
bool GExceptInside = false;

void ExceptShowDefault(const QString& aText, const QString& aCaption)
{
    if (GExceptShow) {
        GExceptShow(aText, aCaption);
        return;
    }
    if (!QApplication::instance() || QApplication::startingUp()) {
        std::fputs(aText.toLocal8Bit().constData(), stderr);
        return;
    }
    ShowExceptMsg(aCaption, aText);
}

bool ExceptAskDefault(const QString& aMessage)
{
    if (GExceptAskToSend)
        return GExceptAskToSend(aMessage);
    return QMessageBox::question(nullptr, QStringLiteral("Send Bug Report"),
                                 QStringLiteral("%1\n\nSend the bug report to the support team? It holds no client name or id "
                                                "unless that is allowed in the bug-reporting settings.")
                                     .arg(aMessage),
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace

TZARQApplication::TZARQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TZARQApplication::notify(QObject* aReceiver, QEvent* aEvent)
{
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (const std::exception& e) {
        ZARQExceptions::HandleException(e);
    }
    return false;
}

namespace ZARQExceptions {

TBugReportLines ProgramLines()
{
    TBugReportLines lines;
    lines.append({QStringLiteral("program"), GetAppFileName()});
    if (dmMasterAssigned()) {
        TDBAccess& db = DBAccess();
        lines.append({QStringLiteral("database version"), db.Connected() ? db.DatabaseODSVersion() : QStringLiteral("not connected")});
        TdmMaster& dm = dmMaster();
        if (dm.ClientID() > 0) {
            lines.append({QStringLiteral("client id"), QString::number(dm.ClientID())});
            lines.append({QStringLiteral("client name"), dm.ClientName()});
        }
        lines.append({QStringLiteral("agent id"), QString::number(dm.AgentID())});
    }
    return lines;
}

QByteArray ProgramScreenShot()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // The program's own windows, not the whole desktop: other programs'
    // contents stay out of the report.
    QList<QPixmap> shots;
    int width = 0, height = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->width() > 0 && w->height() > 0) {
            shots << w->grab();
            width = std::max(width, shots.last().width());
            height += shots.last().height();
        }
    if (shots.isEmpty())
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int y = 0;
    for (const QPixmap& p : shots) {
        painter.drawPixmap(0, y, p);
        y += p.height();
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {
bool GSaveAllExceptions = false;
}

void SetSaveAllExceptions(bool aValue)
{
    GSaveAllExceptions = aValue;
}

bool SaveAllExceptions()
{
    return GSaveAllExceptions;
}

TExceptionHookContext MakeContext(std::function<void(const QString&, const QString&)> aShowMessage)
{
    TExceptionHookContext context;
    context.ScreenShot = &ProgramScreenShot;
    context.ExtraLines = &ProgramLines;
    context.SaveAllExceptions = GSaveAllExceptions;
    context.ShowMessage = aShowMessage ? std::move(aShowMessage) : std::function<void(const QString&, const QString&)>(&ExceptShowDefault);
    return context;
}

void HandleException(const std::exception& aError)
{
    // An error inside the message box's own loop is shown once, not again and again.
    if (GExceptInside) {
        TraceLogger().Send(QStringLiteral("Exception while handling an exception"), ExceptionMessage(aError));
        return;
    }
    GExceptInside = true;
    try {
        const TINIFileConfig& ini = INIFileConfig();
        const bool send = ini.BugReportAction == braAutomaticallySend;
        const ZARQCrash::THandleResult result =
            ZARQCrash::HandleException(aError, ini.SaveBugReports, send, ini.BugReportSendClientData, MakeContext());
        if (!result.Handled) {
            const QString text = QStringLiteral("%1 [%2]").arg(ExceptionMessage(aError), ExceptionClassName(aError));
            if (ini.BugReportAction == braPrompt) {
                if (ExceptAskDefault(text)) {
                    // Consent given: the report already kept is the one sent;
                    // without one, a report made only to be sent and removed afterwards.
                    const bool madeToSend = result.FileName.isEmpty();
                    const QString file = madeToSend
                        ? ZARQCrash::SaveZARQException(ExceptionMessage(aError), ExceptionClassName(aError), MakeContext())
                        : result.FileName;
                    if (!file.isEmpty())
                        (new TSendBugReports(file, madeToSend, ini.BugReportSendClientData, [](const QString&, bool aSent, TDateTime, const QString& aErr) {
                            if (aSent)
                                ExceptShowDefault(QStringLiteral("Bug report was successfully sent to the server"), QStringLiteral("Bug Report Sent"));
                            else
                                ExceptShowDefault(QStringLiteral("The bug report was not sent. The following exception occurred when attempting to send the bug report: ") + aErr,
                                                  QStringLiteral("Bug Report Not Sent"));
                        }))->Start();
                }
            } else {
                ExceptShowDefault(text, QStringLiteral("ZARQ Error"));
            }
        }
    } catch (...) {
    }
    GExceptInside = false;
}

void InstallExceptionHandler(TfrmMaster& aMaster)
{
    GExceptMaster = &aMaster;
    // After a fatal signal no window can be trusted to open: the message
    // goes to the standard error and the trace.
    ZARQCrash::InstallCrashHandler(MakeContext([](const QString& aText, const QString&) {
        std::fputs(aText.toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
        TraceLogger().Send(QStringLiteral("Fatal error"), aText);
    }));
}

void SetShowMessage(std::function<void(const QString& aText, const QString& aCaption)> aShow)
{
    GExceptShow = std::move(aShow);
}

void SetAskToSend(std::function<bool(const QString& aMessage)> aAsk)
{
    GExceptAskToSend = std::move(aAsk);
}

} // namespace ZARQExceptions
