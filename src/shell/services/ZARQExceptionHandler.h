#pragma once

// The main window's side of the exception handler: what a bug report adds
// (program, database version, client and adviser lines, a picture of the
// program's windows), the program's own message, and the application object
// that hands every exception escaping an event handler to the judgement.

#include "platform/crash/CrashHandler.h"

#include <QApplication>
#include <functional>

class TfrmMaster;

class TZARQApplication : public QApplication
{
public:
    TZARQApplication(int& argc, char** argv);
    bool notify(QObject* aReceiver, QEvent* aEvent) override;
};

namespace ZARQExceptions {

// The report's lines beyond the hook's: never the connection settings; the
// client lines are taken out again before sending unless the user keeps them.
TBugReportLines ProgramLines();
// A PNG of the program's visible windows (empty without a screen).
QByteArray ProgramScreenShot();
// The context with the main window's message box; aShowMessage replaces it (tests).
TExceptionHookContext MakeContext(std::function<void(const QString&, const QString&)> aShowMessage = {});

// Judges one exception with the bug-report settings (save, send action) and
// shows the program's error window for one that is not handled.
void HandleException(const std::exception& aError);
// The main window's one call: the crash handler and the exception hook.
void InstallExceptionHandler(TfrmMaster& aMaster);
// "Save all Exceptions to File" of the "Debug" tab, for the whole process.
void SetSaveAllExceptions(bool aValue);
bool SaveAllExceptions();
void SetShowMessage(std::function<void(const QString& aText, const QString& aCaption)> aShow);
// The prompt of "Prompt Before Sending": true to send (tests answer it).
void SetAskToSend(std::function<bool(const QString& aMessage)> aAsk);

} // namespace ZARQExceptions
