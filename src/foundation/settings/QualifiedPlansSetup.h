#pragma once

#include "foundation/settings/BaseConfig.h"

#include <QList>

// "QualifedPlans": the defined-contribution fund types the adviser has hidden
// from the fund-type choices.
class TQualifiedPlansSetup : public TBaseConfig
{
public:
    explicit TQualifiedPlansSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TQualifiedPlansSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // IDs of hidden fund types, unsorted, without duplicates.
    QList<int>& HiddenPlanIDs() { return FHiddenPlanIds; }
    const QList<int>& HiddenPlanIDs() const { return FHiddenPlanIds; }
    bool IsHidden(int aID) const { return FHiddenPlanIds.contains(aID); }
    void AddHiddenPlanID(int aID);
    // The first selectable fund type that is not hidden; -1 when none.
    int DefaultPlanID() const;
    // The IDs of the fund types an adviser may hide or choose, in registry order.
    static QList<int> SelectablePlanIDs();

private:
    QList<int> FHiddenPlanIds;
};

// "MRU": the clients opened most recently, newest first (at most ten).
class TMRUClientsSetup : public TBaseConfig
{
public:
    static constexpr int MaxIDs = 10;
    explicit TMRUClientsSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TMRUClientsSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    void AddMRUID(int aID);
    // Raises ERangeError outside the list.
    int GetClientID(int aIndex) const;
    int Count() const { return static_cast<int>(FIDList.size()); }
    int SaveCount() const { return FSaveCount; }
    // Above 10 is stored as 10.
    void SetSaveCount(int aValue);
    bool Enabled = false;

private:
    void Cut();
    QList<int> FIDList;
    int FSaveCount = 5;
};
