#pragma once

// The program's last line against errors: every exception that reaches the
// top is judged (harmless kinds get a plain message, the rest a bug report),
// and fatal signals and exceptions that escape everything write a bug report
// before the process ends.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

using TBugReportLines = QList<QPair<QString, QString>>;

// What the window layer adds to a report: a PNG of the screen, the program,
// database, client and agent lines, and how a message is shown.
struct TExceptionHookContext
{
    std::function<QByteArray()> ScreenShot;
    std::function<TBugReportLines()> ExtraLines;
    std::function<void(const QString& aText, const QString& aCaption)> ShowMessage;
    // "Save all Exceptions to File": every exception leaves a report.
    bool SaveAllExceptions = false;
};

namespace ZARQCrash {

// The report text: header lines "name : value" (names padded), the extra
// lines, the custom logs when they have content, and the call stack.
QString BugReportText(const QString& aMessage, const QString& aClassName, const TBugReportLines& aExtra,
                      const QStringList& aStack);
// The current thread's call stack, one frame per line.
QStringList CallStack(int aSkip = 0);
// Writes a report of the error with the context's picture and lines;
// answers the .TXT path, or empty when it could not be written.
QString SaveZARQException(const QString& aMessage, const QString& aClassName, const TExceptionHookContext& aContext);

// Kinds the program answers with a message of its own; shows it when aShowMsg.
bool GetExceptHandled(const std::exception& aError, bool aShowMsg, const TExceptionHookContext& aContext);

struct THandleResult
{
    bool Handled = false;
    QString FileName; // the report written, if any
};
// The decision for one exception that reached the top. aLogExceptions keeps
// a report; aSendReport sends it (with the user's consent given through the
// "Send Automatically" setting), deleting the files afterwards unless kept.
THandleResult HandleException(const std::exception& aError, bool aLogExceptions, bool aSendReport,
                              bool aKeepClientData, const TExceptionHookContext& aContext);

// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and exceptions
// that escape to std::terminate write a report with aContext, tell the user
// through aContext.ShowMessage (or the standard error when none is set) and
// then end the process the way the signal would have.
void InstallCrashHandler(const TExceptionHookContext& aContext);
void UninstallCrashHandler();
QString FatalSignalText(int aSignal);

} // namespace ZARQCrash
