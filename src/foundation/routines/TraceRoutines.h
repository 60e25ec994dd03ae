#pragma once

#include "foundation/routines/TraceLog.h"

#include <QString>
#include <QStringList>

#include <exception>

class TMemIniFile;

// Trace logging switched on by "/CS", written through the
// installed trace logger. Nothing is sent while it is off.
namespace Trace {

// The port of the network destination when "/CSTCP" names none.
inline constexpr uint16_t DefaultTracePort = 47110;
inline constexpr const char* DefaultTraceHost = "127.0.0.1";

bool TraceLoggingOn();
// Decides TraceLoggingOn from the command line and, when on, configures the
// logger's destination. Called once at start-up, after the logger is installed.
void StartTraceLogging();
// Switches tracing off again (end of a run, tests).
void StopTraceLogging();

// Fills aDestination: the log file in GetLogFolder under GetLogFileName,
// 10000 KB a part, 25 parts; the network part when "/CSTCP" is given, to the
// host (and port) after its colon, or to the loopback address without one.
void ConfigureDebugLogDestination(TTraceDestination& aDestination);
// Configures the installed logger's destination again; when tracing, sends
// "New CS Destination Set".
void ConfigureNewDestination();

QString GetLogFolder();   // created when missing
QString GetLogFileName(); // the program's base name followed by "LogFile.csl"
QString DebugLogDestinationText(const TTraceDestination& aDestination);

void LogCategoryMsg(const QString& aCategory, TTraceColor aColor, const QString& aMsg);
void LogCategoryValue(const QString& aCategory, TTraceColor aColor, const QString& aMsg, const QString& aValue);
void LogIniText(const QString& aMsg, const TMemIniFile& aIni);
void LogIniText(const QString& aMsg, const QStringList& aIniLines);
// When tracing: the entry into a method.
void TraceMethod(const QString& aMethodName);
// When tracing: a message, or a message with its value.
void TraceMsg(const QString& aMsg);
void TraceValue(const QString& aMsg, const QString& aValue);

// Runs aWork as method aMethod: traces the entry, and an exception on the way
// out with its message before passing it on.
template <class F>
void TracedCall(const QString& aMethod, F&& aWork)
{
    TraceMethod(aMethod);
    try {
        aWork();
    } catch (const std::exception& e) {
        TraceValue(aMethod, QString::fromUtf8(e.what()));
        throw;
    }
}

} // namespace Trace
