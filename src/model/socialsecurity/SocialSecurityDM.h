#pragma once

// A client's Social Security input and stored claiming scenarios in the
// client database (table SocialSecurityInfo, columns Data and Storage).
//
// Stored scenarios are an INI text, one section "Scenario<id>" each, with the
// actions of a side under "ClientAction0", "ClientAction1", ... as
// "type|date|amount". Dates are written as yyyy-MM-dd and amounts with a
// period, whatever the user's locale; older texts in the short date form and
// locale decimals still read. Scenarios whose claims have come to lie in the
// past are loaded (marked past) and saved again; sections that cannot be used
// are kept as they are and written back, so a save never drops a stored one.

#include "model/socialsecurity/SSCalcClass.h"
#include "platform/firebird/FBRowGuard.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TDBAccess;
class TSetupSocialSecurity;

// The most stored scenarios a client's list holds.
inline constexpr int SSMaxStoredScenarios = 5;

// The action value of a stored scenario, and its reading; false for a value that is no action.
QString SSStoredActionText(const TSSAction& aAction);
bool SSParseStoredAction(const QString& aText, std::unique_ptr<TSSAction>& aAction);

// Reads stored scenarios over aData into aScenarios (emptied first). Sections
// that cannot be loaded go to aSetAside as INI lines; aNextSaveID rises past
// every id read and every id a set-aside section's name holds (up to the
// largest id). A section that repeats the id of one
// read before is a damaged text: it is kept under a free id, and aMessages
// (when given) tells which. aUsedIDs (when given) gets every id kept.
void SSLoadStoredScenarios(const QString& aStorage, TSocialSecurityData* aData, TSSScenarios& aScenarios,
                           QStringList& aSetAside, int& aNextSaveID, QStringList* aMessages = nullptr,
                           QSet<int>* aUsedIDs = nullptr);
// The Storage text of aScenarios followed by the set-aside sections as they
// were. A scenario repeating an id written before, or the id a set-aside
// section's name holds, goes under a free id, so that no section takes the
// place of another.
QString SSStoredScenariosText(const TSSScenarios& aScenarios, bool aIncludeSpouse, const QStringList& aSetAside);
// aCandidate when it is a positive id not in aUsed, else the next such id
// after it, counting on from 1 past the largest id; 0 when none is free.
int SSFreeScenarioID(int aCandidate, const QSet<int>& aUsed);

// The client the row belongs to, as the client records hold it.
struct TSSClientRecord
{
    int ClientID = -1;
    TDateTime ClientDOB = 0;
    TDateTime SpouseDOB = 0;
    bool HasSpouse = false;
    QString ClientFirstName;
    QString SpouseFirstName;
};

// The open client of the client data module.
TSSClientRecord SSMasterClientRecord();

class TdmSocialSecData
{
public:
    // aSettings may be null: the settings defaults then apply.
    TdmSocialSecData(TDBAccess& aDB, const TSetupSocialSecurity* aSettings);
    ~TdmSocialSecData();
    TdmSocialSecData(const TdmSocialSecData&) = delete;
    TdmSocialSecData& operator=(const TdmSocialSecData&) = delete;

    // Finds the client's row, making one with the new-row defaults when there
    // is none, and copies it into Data. Database errors raise.
    void LoadClient(const TSSClientRecord& aClient);
    // The INI text of the analysis windows' client data (column Data).
    const QString& DataText() const { return FDataText; }
    void SetDataText(const QString& aValue) { FDataText = aValue; }
    // Writes the row's input columns and Data back. Raises ERecordChanged,
    // writing nothing, when another session saved the row since this one
    // loaded or saved it.
    void SaveClient();
    void LoadStoredScenarios(TSSScenarios& aScenarios);
    void SaveScenarios(const TSSScenarios& aScenarios);
    // A positive id no stored scenario of the client has; raises ERangeError
    // in the unlikely case that none is left.
    int NextSaveID();
    // What reading the stored scenarios found wrong with them (repeated ids).
    const QStringList& StoredScenarioMessages() const { return FMessages; }
    bool Loaded() const { return FRowID >= 0; }

    TSocialSecurityData& Data() { return *FData; }

private:
    void UpdateData();

    TDBAccess& FDB;
    const TSetupSocialSecurity* FSettings;
    std::unique_ptr<TSocialSecurityData> FData;
    TSSClientRecord FClient;
    int FRowID = -1;
    int FNextSaveID = 1;
    QString FDataText;
    QString FStorage;
    QStringList FSetAside;
    QStringList FMessages;
    QSet<int> FUsedIDs;
    // The row's columns as read, by upper-case name.
    QHash<QString, QVariant> FRow;
    // The columns SaveClient writes, as this session last read or wrote them.
    TFBRowGuard FGuard;
};
