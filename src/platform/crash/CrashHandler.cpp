#include "platform/crash/CrashHandler.h"

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MessageExceptions.h"
#include "platform/crash/BugReportSender.h"
#include "platform/crash/BugReports.h"
#include "platform/crash/CustomLogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>

namespace {

TExceptionHookContext GCrashContext;
std::atomic<bool> GCrashInProgress{false};
std::terminate_handler GCrashOldTerminate = nullptr;
bool GCrashInstalled = false;
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

QString CrashHeaderLine(const QString& aName, const QString& aValue)
{
    return QStringLiteral("%1 : %2\r\n").arg(aName.leftJustified(20, QLatin1Char(' ')), aValue);
}

QString CrashDateText(const QDateTime& aTime)
{
    return aTime.toString(QStringLiteral("yyyy-MM-dd, HH:mm:ss, zzz"));
}

void CrashTellUser(const QString& aText)
{
    if (GCrashContext.ShowMessage) {
        try {
            GCrashContext.ShowMessage(aText, QStringLiteral("ZARQ Error"));
            return;
        } catch (...) {
        }
    }
    std::fputs(aText.toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

void CrashReportAndTell(const QString& aMessage, const QString& aClassName)
{
    const QString file = ZARQCrash::SaveZARQException(aMessage, aClassName, GCrashContext);
    QString text = QStringLiteral("ZARQ stopped because of an unexpected error: %1 [%2]").arg(aMessage, aClassName);
    if (!file.isEmpty())
        text += QStringLiteral("\nA bug report was saved as \"%1\".").arg(file);
    CrashTellUser(text);
}

void CrashSignalHandler(int aSignal)
{
    for (int s : CrashSignals)
        std::signal(s, SIG_DFL);
    if (!GCrashInProgress.exchange(true)) {
        // Best effort: the process is already broken, the report is worth the risk.
        CrashReportAndTell(ZARQCrash::FatalSignalText(aSignal), QStringLiteral("EFatalSignal"));
    }
    std::raise(aSignal);
}

void CrashTerminate()
{
    if (!GCrashInProgress.exchange(true)) {
        QString message = QStringLiteral("Unknown exception");
        QString className = QStringLiteral("(unknown)");
        if (std::exception_ptr error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message = ExceptionMessage(e);
                className = ExceptionClassName(e);
            } catch (...) {
            }
        } else {
            message = QStringLiteral("The program was ended without an exception (std::terminate)");
        }
        CrashReportAndTell(message, className);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

namespace ZARQCrash {

QStringList CallStack(int aSkip)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    QStringList lines;
    char** symbols = backtrace_symbols(frames, count);
    for (int i = aSkip; i < count; ++i)
        lines << (symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("0x%1").arg(quintptr(frames[i]), 0, 16));
    std::free(symbols);
    return lines;
}

QString BugReportText(const QString& aMessage, const QString& aClassName, const TBugReportLines& aExtra,
                      const QStringList& aStack)
{
    const QString program = GetAppFileName();
    QString text;
    text += CrashHeaderLine(QStringLiteral("date/time"), CrashDateText(QDateTime::currentDateTime()));
    text += CrashHeaderLine(QStringLiteral("computer name"), GetComputerNameText());
    text += CrashHeaderLine(QStringLiteral("registered owner"), GetWindowsUserName());
    text += CrashHeaderLine(QStringLiteral("executable"), QFileInfo(program).fileName());
    text += CrashHeaderLine(QStringLiteral("exec. date/time"),
                            QFileInfo(program).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    text += CrashHeaderLine(QStringLiteral("version"), GetAppVersion());
    text += CrashHeaderLine(QStringLiteral("exception class"), aClassName);
    text += CrashHeaderLine(QStringLiteral("exception message"), aMessage);
    for (const auto& [name, value] : aExtra)
        text += CrashHeaderLine(name, value);
    text += QStringLiteral("\r\ncall stack:\r\n");
    for (const QString& frame : aStack)
        text += frame + QStringLiteral("\r\n");
    if (CustomLogs().HasLog())
        text += QStringLiteral("\r\n") + CustomLogs().Log();
    return text;
}

QString SaveZARQException(const QString& aMessage, const QString& aClassName, const TExceptionHookContext& aContext)
{
    try {
        TBugReportLines extra;
        if (aContext.ExtraLines)
            extra = aContext.ExtraLines();
        const QString text = BugReportText(aMessage, aClassName, extra, CallStack(2));
        QByteArray picture;
        if (aContext.ScreenShot)
            picture = aContext.ScreenShot();
        return TZARQExceptionsHandler::WriteBugReportFiles(text.toUtf8(), picture);
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("SaveZARQException"), ExceptionMessage(e));
    } catch (...) {
    }
    return {};
}

bool GetExceptHandled(const std::exception& aError, bool aShowMsg, const TExceptionHookContext& aContext)
{
    QString text = ExceptionMessage(aError);
    QString caption;
    if (dynamic_cast<const ENetworkError*>(&aError))
        text = QStringLiteral("An exception occurred in accessing the network and/or Internet: %1 [%2]").arg(text, ExceptionClassName(aError));
    else if (dynamic_cast<const EPensionRangeException*>(&aError))
        caption = QStringLiteral("Value out of range");
    else if (dynamic_cast<const EEditValidationError*>(&aError))
        caption = QStringLiteral("Invalid value.");
    else if (dynamic_cast<const EOutOfResources*>(&aError))
        caption = QStringLiteral("Insufficient system resources");
    else if (dynamic_cast<const EOSError*>(&aError))
        caption = QStringLiteral("System Error");
    else
        return false;
    if (aShowMsg && aContext.ShowMessage)
        aContext.ShowMessage(text, caption);
    return true;
}

THandleResult HandleException(const std::exception& aError, bool aLogExceptions, bool aSendReport,
                              bool aKeepClientData, const TExceptionHookContext& aContext)
{
    TraceLogger().EnterMethod(QStringLiteral("TfrmZARQMaster.MadExceptionHandler1Exception"));
    TraceLogger().Send(QStringLiteral("Exception class"), ExceptionClassName(aError));
    THandleResult result;
    if (aContext.SaveAllExceptions)
        result.FileName = SaveZARQException(ExceptionMessage(aError), ExceptionClassName(aError), aContext);
    result.Handled = GetExceptHandled(aError, true, aContext);
    if (result.Handled)
        return result;
    if (aSendReport || aLogExceptions) {
        if (result.FileName.isEmpty())
            result.FileName = SaveZARQException(ExceptionMessage(aError), ExceptionClassName(aError), aContext);
        if (aSendReport && !result.FileName.isEmpty())
            (new TSendBugReports(result.FileName, !aLogExceptions, aKeepClientData, {}))->Start();
    }
    return result;
}

QString FatalSignalText(int aSignal)
{
    switch (aSignal) {
    case SIGSEGV: return QStringLiteral("Access violation (signal SIGSEGV)");
    case SIGBUS: return QStringLiteral("Bus error (signal SIGBUS)");
    case SIGFPE: return QStringLiteral("Arithmetic error (signal SIGFPE)");
    case SIGILL: return QStringLiteral("Illegal instruction (signal SIGILL)");
    case SIGABRT: return QStringLiteral("Program aborted (signal SIGABRT)");
    default: return QStringLiteral("Fatal signal %1").arg(aSignal);
    }
}

void InstallCrashHandler(const TExceptionHookContext& aContext)
{
    GCrashContext = aContext;
    GCrashInProgress = false;
    if (GCrashInstalled)
        return;
    GCrashInstalled = true;
    for (int s : CrashSignals)
        std::signal(s, CrashSignalHandler);
    GCrashOldTerminate = std::set_terminate(CrashTerminate);
}

void UninstallCrashHandler()
{
    if (!GCrashInstalled)
        return;
    GCrashInstalled = false;
    for (int s : CrashSignals)
        std::signal(s, SIG_DFL);
    std::set_terminate(GCrashOldTerminate);
    GCrashContext = {};
}

} // namespace ZARQCrash
