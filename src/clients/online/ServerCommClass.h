#pragma once

// One connection to the online services: a channel and a message built from
// a copy of the process's connection settings taken under their lock, so a
// worker thread never reads them while the windows change them. Building
// one contacts nobody; the first call does. Either transport is TLS with
// the server's certificate and host name checked.

#include "foundation/routines/OnlineServiceTarget.h"

#include <QString>
#include <memory>

class TROBinMessage;
class TROTransportChannel;
struct TOnlineServiceSettings;

// Whether the stored connection settings go back to the INI file at
// shutdown; a command-line override clears it for the run.
bool PersistServerCommSettings();
void SetPersistServerCommSettings(bool aValue);

// The program INI file that holds section "ServerComm": the shared data
// folder and the program's name with ".INI".
QString ServerCommIniFileName();
// Reads "UseTCPIP", "TCPIPAddress" and "TCPIPPort", then the switches
// "/UseTCPIP", "/TCPIPAddress:" and "/TCPIPPort:"; a switch that takes
// effect keeps the settings out of the INI file for this run. The address
// of the services comes from the installation when none is set.
void LoadServerCommSettings(const QString& aIniFileName = ServerCommIniFileName());
// Writes the three stored settings back, unless an override cleared the
// persist flag or the INI file's folder does not exist; errors are swallowed.
void SaveServerCommSettings(const QString& aIniFileName = ServerCommIniFileName());

class TMWServerComm
{
public:
    TMWServerComm();
    TMWServerComm(const TOnlineServiceTarget& aTarget, const TOnlineServiceSettings& aSettings);
    ~TMWServerComm();
    TMWServerComm(const TMWServerComm&) = delete;
    TMWServerComm& operator=(const TMWServerComm&) = delete;

    TROBinMessage& ROMessage() const { return *FROMessage; }
    TROTransportChannel& ROChannel() const { return *FROChannel; }
    bool UsesTCPIP() const { return FUseTCPIP; }

    // Told the size of each answer; traces it when debug logging is on.
    void DoReceiveStream(qint64 aSize);

private:
    void Build(const TOnlineServiceTarget& aTarget, const TOnlineServiceSettings& aSettings);

    std::unique_ptr<TROBinMessage> FROMessage;
    std::unique_ptr<TROTransportChannel> FROChannel;
    bool FUseTCPIP = false;
};
