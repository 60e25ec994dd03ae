#pragma once

#include <QString>
#include <QStringList>

// Command-line switches. Parameter 0 (the program) is never examined.
namespace CmdLine {

// The switches the program knows, with the reader each one goes through and
// the part of the program that acts on it.
enum class TSwitchReader { ParamSwitchExists, HasCmdLineSwitch, GetCmdLineSwitchValue };

struct TCmdLineSwitchInfo
{
    const char* Name;
    TSwitchReader Reader;
    bool TakesValue;
    const char* ActingPart;
};

inline constexpr const char* SwitchDebug = "/debug";
inline constexpr const char* SwitchShowStartMsgs = "/ShowStartMsgs";
inline constexpr const char* SwitchDetails = "/Details";
inline constexpr const char* SwitchTrace = "/CS";
inline constexpr const char* SwitchTraceLong = "/CodeSite";
inline constexpr const char* SwitchTraceTcp = "/CSTCP";
inline constexpr const char* SwitchNoSkin = "/NoSkin";
inline constexpr const char* SwitchUpdateDB = "/UpdateDB";
inline constexpr const char* SwitchPensionFile = "/PensionFile";
inline constexpr const char* SwitchTaxTableFile = "/TaxTableFile";
inline constexpr const char* SwitchDBMonitor = "/DBMonitor";
inline constexpr const char* SwitchSchemaDir = "/SchemaDir";
inline constexpr const char* SwitchRevertDB = "/RevertDB";
inline constexpr const char* SwitchReg = "/Reg";
inline constexpr const char* SwitchSupportPath = "/SupportPath";
inline constexpr const char* SwitchSupportServer = "/SupportServer";
inline constexpr const char* SwitchDB = "/DB";
inline constexpr const char* SwitchDBServer = "/DBServer";
inline constexpr const char* SwitchCustomReports = "/CustomReports";
inline constexpr const char* SwitchPDF = "/PDF";
inline constexpr const char* SwitchUseTCPIP = "/UseTCPIP";
inline constexpr const char* SwitchTCPIPAddress = "/TCPIPAddress";
inline constexpr const char* SwitchTCPIPPort = "/TCPIPPort";

inline constexpr TCmdLineSwitchInfo CmdLineSwitches[] = {
    {SwitchDebug, TSwitchReader::ParamSwitchExists, false, "diagnostics (LogData)"},
    {SwitchShowStartMsgs, TSwitchReader::ParamSwitchExists, false, "application shell: start-up messages"},
    {SwitchDetails, TSwitchReader::ParamSwitchExists, false, "application shell: start-up messages"},
    {SwitchTrace, TSwitchReader::ParamSwitchExists, false, "trace logging"},
    {SwitchTraceLong, TSwitchReader::ParamSwitchExists, false, "trace logging"},
    {SwitchTraceTcp, TSwitchReader::GetCmdLineSwitchValue, true, "trace logging: network destination"},
    {SwitchNoSkin, TSwitchReader::ParamSwitchExists, false, "application shell"},
    {SwitchUpdateDB, TSwitchReader::ParamSwitchExists, false, "application shell"},
    {SwitchPensionFile, TSwitchReader::HasCmdLineSwitch, false, "application shell: plan library file"},
    {SwitchTaxTableFile, TSwitchReader::GetCmdLineSwitchValue, true, "application shell: tax-table file"},
    {SwitchDBMonitor, TSwitchReader::HasCmdLineSwitch, false, "data access"},
    {SwitchSchemaDir, TSwitchReader::GetCmdLineSwitchValue, true, "data access"},
    {SwitchRevertDB, TSwitchReader::GetCmdLineSwitchValue, true, "upgrade runner"},
    {SwitchReg, TSwitchReader::GetCmdLineSwitchValue, true, "registry-backed program settings"},
    {SwitchSupportPath, TSwitchReader::GetCmdLineSwitchValue, true, "registry-backed program settings"},
    {SwitchSupportServer, TSwitchReader::GetCmdLineSwitchValue, true, "registry-backed program settings"},
    {SwitchDB, TSwitchReader::GetCmdLineSwitchValue, true, "registry-backed program settings"},
    {SwitchDBServer, TSwitchReader::GetCmdLineSwitchValue, true, "registry-backed program settings"},
    {SwitchCustomReports, TSwitchReader::GetCmdLineSwitchValue, true, "report printing"},
    {SwitchPDF, TSwitchReader::GetCmdLineSwitchValue, true, "report printing"},
    {SwitchUseTCPIP, TSwitchReader::HasCmdLineSwitch, false, "online-service client"},
    {SwitchTCPIPAddress, TSwitchReader::GetCmdLineSwitchValue, true, "online-service client"},
    {SwitchTCPIPPort, TSwitchReader::GetCmdLineSwitchValue, true, "online-service client"},
};

// The parameters the readers examine, program first. By default the running
// process's own; start-up code and tests may set them, which also forgets the
// kept answers of LogData and ShowStartMsgs.
QStringList CommandLine();
void SetCommandLine(const QStringList& aArguments);
// Back to the process's own command line.
void ResetCommandLine();

bool ParamSwitchExists(const QString& aText);
bool HasCmdLineSwitch(const QString& aSwitch);
QString GetCmdLineSwitchValue(const QString& aSwitch);

// Fills aList (when given) with NAME=value lines and answers the size of the
// environment block in characters, its final terminator included.
int GetEnvironmentList(QStringList* aList);

bool LogData();
void SetDebugMode(bool aValue);
bool ShowStartMsgs();
bool ShowStartDetails();
bool SkinsAllowed();

} // namespace CmdLine
