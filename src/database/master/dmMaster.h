#pragma once

#include <QString>
#include <functional>

class TConfig;
class TDBAccess;
class TAgentSetup;

// The client master data module: the logged-in adviser, the adviser's stored
// settings and the usage log.
class TdmMaster
{
public:
    TdmMaster(TDBAccess& aDBAccess, TConfig& aConfig);
    ~TdmMaster();
    TdmMaster(const TdmMaster&) = delete;
    TdmMaster& operator=(const TdmMaster&) = delete;

    // Selects the adviser and loads its settings; true when one was selected.
    // Without aLoginRequired the adviser with the lowest id is taken (the
    // first start creates "Default"); with it only a matching name, and with
    // aRequiresPassword also the matching password, log in. A password stored
    // by an earlier version is replaced by its hashed form on a match.
    bool LoginAgent(bool aLoginRequired, bool aRequiresPassword, const QString& aUserName, const QString& aPassword);
    int AgentID() const { return FAgentID; }
    int AgentCount();

    void LoadConfig();
    // Writes the settings holder's text to the adviser's row; a row missing
    // meanwhile is inserted whole, so the settings are never dropped.
    void SaveConfig();
    bool FirstTime() const { return FFirstTime; }
    bool ClearDBConfigOnExit() const { return FClearDBConfigOnExit; }
    void SetClearDBConfigOnExit(bool aValue) { FClearDBConfigOnExit = aValue; }

    // Stores the hashed form of a new password for an adviser (empty: none).
    void SetAgentPassword(int aAgentID, const QString& aPassword);

    void LogProgramEvent(int aEventType, int aCalculatorID, int aClientID, const QString& aDetails);

    // Asked by LoadConfig; true when the user asked at this moment to start
    // with default settings and confirmed it. The shell installs it.
    std::function<bool()> OnConfirmLoseConfigData;

private:
    TDBAccess& FDB;
    TConfig& FConfig;
    TAgentSetup* FAgent = nullptr;
    int FAgentID = 0;
    bool FFirstTime = false;
    bool FClearDBConfigOnExit = false;
};
