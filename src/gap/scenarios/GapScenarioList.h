#pragma once

// The scenarios of one client: the current scenario (id 0, never stored)
// and the named what-if scenarios, with their storage in the client's Gap
// Analysis settings text (section "GapScenario" and one section per
// scenario). Free of windows so the storage rules can be tested alone.

#include "gap/scenarios/ScenarioDataItems.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMemIniFile;

inline constexpr const char* kCurrentScenarioName = "Current Scenario";

class TGapScenarioList
{
public:
    TGapScenarioList();

    // Whether a loaded item still applies to the client; items that do not are dropped.
    using TItemApplies = std::function<bool(const TScenarioDataItem&)>;

    bool IncludeAccumROR = true;
    bool IncludeDistOptions = true;
    bool DisableNonRelevantEditors = true;

    TScenarioDataItems& DefaultData() { return FDefaultData; }
    const TScenarioDataItems& DefaultData() const { return FDefaultData; }

    // Entries in selector order, the current scenario first.
    int Count() const { return static_cast<int>(FEntries.size()) + 1; }
    int ID(int aIndex) const { return aIndex == 0 ? 0 : Entry(aIndex).ID; }
    QString Name(int aIndex) const;
    // The current scenario's values for index 0.
    TScenarioDataItems& Data(int aIndex) const;
    int IndexOfID(int aID) const;
    bool HasScenarios() const { return !FEntries.empty(); }

    // Reads the switches and scenarios. A section that cannot be read is
    // kept as stored for the next save, and reported in Warnings.
    void LoadData(const TMemIniFile& aIF, const TItemApplies& aApplies);
    // Writes the switches and every scenario numbered from 1; sections past
    // the new count are erased.
    void SaveData(TMemIniFile& aIF) const;
    // What the last load could not read, for the adviser.
    const QStringList& Warnings() const { return FWarnings; }

    // "Current Scenario" or a name in use (another than aExceptIndex), without regard to case.
    bool ScenarioNameExists(const QString& aName, int aExceptIndex = -1) const;
    // "Scenario #n" for the smallest free n from 2.
    QString NewScenarioName() const;

    enum class TNameCheck { Ok, Blank, Exists };
    TNameCheck CheckNewName(const QString& aName) const;
    // Appends an empty scenario with the next id; answers its index, -1 when the name is refused.
    int AddScenario(const QString& aName);
    // Refused (false) for a blank name or another scenario's name; the
    // same name in other case changes nothing.
    bool RenameScenario(int aIndex, const QString& aName);
    void DeleteScenario(int aIndex);
    // An account saved for the first time takes its stored id: every
    // scenario's items of aType that named it by its unsaved id name it so.
    void ChangeActID(TRetireScenarioDataType aType, int aOldID, int aNewID);
    // A savings account stored in a new row: every scenario's items of the
    // savings accounts that named its old row name the new one.
    void ChangeSavingsActID(int aOldID, int aNewID);
    // The same in the stored scenarios of aIF; true when one was renamed.
    static bool ChangeSavingsActID(TMemIniFile& aIF, int aOldID, int aNewID);
    // The data types a savings account's items have.
    static TRetireScenarioDataTypes SavingsActTypes();

private:
    struct TEntry
    {
        int ID = 0;
        std::unique_ptr<TScenarioDataItems> Data;
    };
    // A stored section this build could not read, written back unchanged.
    struct TKeptSection
    {
        QString Name;
        QString Data;
    };
    const TEntry& Entry(int aIndex) const { return FEntries.at(static_cast<std::size_t>(aIndex - 1)); }

    TScenarioDataItems FDefaultData;
    std::vector<TEntry> FEntries;
    std::vector<TKeptSection> FKept;
    QStringList FWarnings;
};
