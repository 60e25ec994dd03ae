#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace Trace {

namespace {

bool gTraceLoggingOn = false;

// Keeps the logger's category and colour around one send, also when it raises.
class TCategoryScope
{
public:
    TCategoryScope(ITraceLogger& aLogger, const QString& aCategory, TTraceColor aColor)
        : FLogger(aLogger), FCategory(aLogger.Category()), FColor(aLogger.CategoryColor())
    {
        FLogger.SetCategory(aCategory);
        FLogger.SetCategoryColor(aColor);
    }
    ~TCategoryScope()
    {
        FLogger.SetCategory(FCategory);
        FLogger.SetCategoryColor(FColor);
    }
    TCategoryScope(const TCategoryScope&) = delete;
    TCategoryScope& operator=(const TCategoryScope&) = delete;

private:
    ITraceLogger& FLogger;
    QString FCategory;
    TTraceColor FColor;
};

// "host", "host:port" or "[v6]:port".
void ParseHost(const QString& aValue, QString& aHost, uint16_t& aPort)
{
    aHost = aValue.trimmed();
    aPort = DefaultTracePort;
    if (aHost.startsWith(u'[')) {
        const qsizetype close = aHost.indexOf(u']');
        if (close > 0) {
            const QString rest = aHost.mid(close + 1);
            aHost = aHost.mid(1, close - 1);
            if (rest.startsWith(u':')) {
                bool ok = false;
                const uint port = rest.mid(1).toUInt(&ok);
                if (ok && port > 0 && port <= 65535)
                    aPort = static_cast<uint16_t>(port);
            }
        }
        return;
    }
    const qsizetype colon = aHost.lastIndexOf(u':');
    if (colon > 0 && aHost.indexOf(u':') == colon) {
        bool ok = false;
        const uint port = aHost.mid(colon + 1).toUInt(&ok);
        if (ok && port > 0 && port <= 65535)
            aPort = static_cast<uint16_t>(port);
        aHost = aHost.left(colon);
    }
    if (aHost.isEmpty())
        aHost = QString::fromLatin1(DefaultTraceHost);
}

} // namespace

bool TraceLoggingOn() { return gTraceLoggingOn; }

void StartTraceLogging()
{
    gTraceLoggingOn = CmdLine::ParamSwitchExists(QString::fromLatin1(CmdLine::SwitchTrace))
                      || CmdLine::ParamSwitchExists(QString::fromLatin1(CmdLine::SwitchTraceLong));
    TTraceDestination destination;
    if (gTraceLoggingOn)
        ConfigureDebugLogDestination(destination);
    // Off means no destination at all, so nothing can leave the program.
    TraceLogger().SetDestination(destination);
}

void SetTraceLoggingOn(bool aOn)
{
    if (!aOn) {
        StopTraceLogging();
        return;
    }
    gTraceLoggingOn = true;
    const TTraceDestination current = TraceLogger().Destination();
    TTraceDestination destination;
    ConfigureDebugLogDestination(destination);
    if (current.NetworkActive) {
        destination.NetworkActive = true;
        destination.NetworkHost = current.NetworkHost;
        destination.NetworkPort = current.NetworkPort;
    }
    TraceLogger().SetDestination(destination);
}

void StopTraceLogging()
{
    gTraceLoggingOn = false;
    TraceLogger().SetDestination(TTraceDestination());
}

void ConfigureDebugLogDestination(TTraceDestination& aDestination)
{
    aDestination.ViewerActive = false; // there is no live viewer on this desktop
    aDestination.LogFileActive = true;
    aDestination.LogFileFolder = GetLogFolder();
    aDestination.LogFileName = GetLogFileName();
    aDestination.LogFileMaxSizeKB = 10000;
    aDestination.LogFileMaxParts = 25;
    const QString tcp = QString::fromLatin1(CmdLine::SwitchTraceTcp);
    const QString value = CmdLine::GetCmdLineSwitchValue(tcp);
    if (!value.isEmpty() || CmdLine::HasCmdLineSwitch(tcp)) {
        ParseHost(value, aDestination.NetworkHost, aDestination.NetworkPort);
        aDestination.NetworkActive = true;
    } else {
        aDestination.NetworkActive = false;
        aDestination.NetworkHost.clear();
        aDestination.NetworkPort = 0;
    }
}

void ConfigureNewDestination()
{
    if (!gTraceLoggingOn)
        return;
    TTraceDestination destination = TraceLogger().Destination();
    ConfigureDebugLogDestination(destination);
    TraceLogger().SetDestination(destination);
    TraceLogger().Send(QStringLiteral("New CS Destination Set"));
}

QString GetLogFolder()
{
    const QString folder = GetUserDocsCompanyDirAlt() + QStringLiteral("LogFiles/");
    QDir().mkpath(folder);
    return folder;
}

QString GetLogFileName()
{
    return QFileInfo(GetAppFileName()).completeBaseName() + QStringLiteral("LogFile.csl");
}

QString DebugLogDestinationText(const TTraceDestination& aDestination)
{
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    QString folder = aDestination.LogFileFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return QStringLiteral("Viewer: %1; Log File: %2 [File: %3]")
        .arg(flag(aDestination.ViewerActive), flag(aDestination.LogFileActive), folder + aDestination.LogFileName);
}

void LogCategoryMsg(const QString& aCategory, TTraceColor aColor, const QString& aMsg)
{
    if (!gTraceLoggingOn)
        return;
    ITraceLogger& logger = TraceLogger();
    TCategoryScope scope(logger, aCategory, aColor);
    logger.Send(aMsg);
}

void LogCategoryValue(const QString& aCategory, TTraceColor aColor, const QString& aMsg, const QString& aValue)
{
    // Sent only while tracing: values can carry client data.
    if (!gTraceLoggingOn)
        return;
    ITraceLogger& logger = TraceLogger();
    TCategoryScope scope(logger, aCategory, aColor);
    logger.Send(aMsg, aValue);
}

void LogIniText(const QString& aMsg, const QStringList& aIniLines)
{
    if (!gTraceLoggingOn)
        return;
    TraceLogger().Send(aMsg, aIniLines);
}

void LogIniText(const QString& aMsg, const TMemIniFile& aIni)
{
    if (!gTraceLoggingOn)
        return;
    QStringList lines;
    aIni.GetStrings(lines);
    TraceLogger().Send(aMsg, lines);
}

void TraceMethod(const QString& aMethodName)
{
    if (gTraceLoggingOn)
        TraceLogger().EnterMethod(aMethodName);
}

void TraceMsg(const QString& aMsg)
{
    if (gTraceLoggingOn)
        TraceLogger().Send(aMsg);
}

void TraceValue(const QString& aMsg, const QString& aValue)
{
    if (gTraceLoggingOn)
        TraceLogger().Send(aMsg, aValue);
}

} // namespace Trace
