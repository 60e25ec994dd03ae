#pragma once

#include "database/upgrade/BaseZARQDBUpgrade.h"

#include <optional>

ZARQ_DECLARE_EXCEPTION(ENotSingleConnection, Exception)
// A step failed or cannot run; the message names the step.
ZARQ_DECLARE_EXCEPTION(EDBUpgradeError, Exception)

// Brings a client database to the current schema: runs the steps VersionInfo
// does not record, in number order, and records each as soon as it succeeds.
class TUpdateZARQDB
{
public:
    explicit TUpdateZARQDB(TDBAccess& aDBAccess);
    // With another step list than the registered one.
    TUpdateZARQDB(TDBAccess& aDBAccess, const TBaseZARQDBUpgradeClasses& aUpdates);

    // True when at least one step was due. aCheckAll asks every step again.
    bool Execute(bool aCheckAll, const TDBUpdateStatusMsg& aStatus);

    std::function<void(const QString& aMsg)> OnUpdateMsg;

    // Installs this runner in TDBAccess.
    static void Install();

    // A run switches off the change procedure and the six key triggers while
    // its steps run. The switch-off is recorded in VersionInfo (row
    // SwitchOffRecord) and committed first, so a run killed before it switches
    // them on again is undone by the next Execute before anything else.
    static constexpr int SwitchOffRecord = 1000;
    void SwitchOffForUpdate();
    void RestoreAfterUpdate();

private:
    bool DatabaseEncrypted();
    bool SwitchOffRecorded();
    void RunUpdate(const TBaseZARQDBUpgradeClass& aClass, bool aRecorded, const TDBUpdateStatusMsg& aStatus);

    TDBAccess& FDBAccess;
    bool FDBEncrypted = false;
    std::optional<TBaseZARQDBUpgradeClasses> FGivenUpdates;
    TBaseZARQDBUpgradeClasses FUpdates;
    QString FDBPassword;
};
