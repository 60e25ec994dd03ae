#pragma once

// Bug reports on disk: a text and a screen picture per report in the bug
// report folder, recorded in the log "BugReportLog.txt" (name=value lines:
// "Index" holds the last report number; one line per report holds
// "sent,date[,error]"). Every load-modify-save of the log runs under one lock
// so the senders, the clean-up and new reports never lose each other's lines.

#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <mutex>

class TZARQExceptionsHandler
{
public:
    static constexpr int MaxReportNumber = 99999;

    // The folder with a trailing "/"; tests point it elsewhere (empty restores it).
    static QString GeBugRptPath();
    static void SetBugRptPath(const QString& aFolder);
    static QString GetBugRptLogFileName();
    // "ZARQBugReport" and the number in five digits.
    static QString ReportName(int aNumber);
    // Whether aFileName (no folder) is a report's own text or picture:
    // "ZARQBugReport", five digits, ".TXT" or ".PNG" (any case).
    static bool IsBugReportFile(const QString& aFileName);
    // The newest "ZARQBugReport*.TXT" of the folder (name only), or empty.
    static QString GetFirstExceptionDetailFile();

    // The record of a log line. Dates are written in one invariant form so a
    // change of the desktop's locale cannot turn them into 0.
    static QString MakeLogFileRecord(bool aSent, TDateTime aDateTime, const QString& aExceptionMsg);
    static void GetValuesFromLogFileRecord(const QString& aRecord, bool& aSent, TDateTime& aDateTime,
                                           QString& aExceptionMsg);

    // Writes the text and picture, then the log line (so a sender never finds
    // a logged report without its files). Numbers run 1 to 99999 and then
    // start again, skipping every number still in use: an old report is never
    // replaced. Answers the full path of the .TXT file; raises EFileError.
    static QString WriteBugReportFiles(const QByteArray& aText, const QByteArray& aPicture);
    // Removes the log line and both files of the report (path with or without extension).
    static void DeleteBugReport(const QString& aFileName);
    // Removes the reports recorded before aOldest, then every report file
    // older than that whether the log names it or not.
    static void DeleteOldBugReportsNow(TDateTime aOldest);
    // The same on a worker thread, when the log exists.
    static void DeleteOldBugReports(TDateTime aOldest);
    // Waits for the clean-up threads (shutdown, tests).
    static void WaitForWorkers();

    // The header value of a report text: the first line that begins with
    // aKey (any case), the text after the ":" that follows it, trimmed.
    static QString GetBugReportValue(const QStringList& aLines, const QString& aKey);
    // "2026-12-16, 10:11:55, 123" (aSeparator ", ") or "2026-12-16 10:11" (" ").
    static TDateTime ParseBugReportDateTime(const QString& aValue, const QString& aSeparator);

    // The log as ordered name/value pairs; a missing file reads as empty.
    using TLogLines = QList<QPair<QString, QString>>;
    static TLogLines LoadLog();
    static void SaveLog(const TLogLines& aLines);
    static void SetLogValue(TLogLines& aLines, const QString& aName, const QString& aValue);
    static QString LogValue(const TLogLines& aLines, const QString& aName);
    static std::mutex& LogLock();
};
