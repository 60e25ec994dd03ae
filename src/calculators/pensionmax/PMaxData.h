#pragma once

// The calculator's own store per client: the "Inflation" and "Settings" of
// the client's "PensionInfo" row, and the person fields its pages edit in
// the client record.

#include "database/master/PensionPlanChoices.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBRowGuard.h"

#include <QHash>
#include <QList>
#include <QVariant>

class TDBAccess;

// The person fields of the client record the pages read and write.
class IPMaxClientRecord
{
public:
    virtual ~IPMaxClientRecord() = default;
    virtual bool HasPerson(TClientSpouse aCS) const = 0;
    // Null for an empty field or a missing person.
    virtual QVariant Value(TClientSpouse aCS, const QString& aField) const = 0;
    virtual void SetValue(TClientSpouse aCS, const QString& aField, const QVariant& aValue) = 0;
    // The defined-benefit plans, the federal ones included.
    virtual QList<TPlanChoiceItem> DBPlans() const = 0;
};

// The open client of the client data module, saved by that module.
class TPMaxMasterRecord : public IPMaxClientRecord
{
public:
    bool HasPerson(TClientSpouse aCS) const override;
    QVariant Value(TClientSpouse aCS, const QString& aField) const override;
    void SetValue(TClientSpouse aCS, const QString& aField, const QVariant& aValue) override;
    QList<TPlanChoiceItem> DBPlans() const override;
};

// A record in memory, for hosts without a client data module.
class TPMaxMemoryRecord : public IPMaxClientRecord
{
public:
    bool HasPerson(TClientSpouse aCS) const override { return aCS == csClient || HasSpouse; }
    QVariant Value(TClientSpouse aCS, const QString& aField) const override;
    void SetValue(TClientSpouse aCS, const QString& aField, const QVariant& aValue) override;
    QList<TPlanChoiceItem> DBPlans() const override { return Plans; }
    bool HasSpouse = true;
    QList<TPlanChoiceItem> Plans;
    QHash<QString, QVariant> Fields[2];
};

class TdmPMaxData
{
public:
    explicit TdmPMaxData(TDBAccess& aDB) : FDB(aDB) {}
    // Reads the client's row; a client without one gets one with the
    // program's defaults.
    void LoadData(int aClientID);
    // Writes what changed; answers whether anything was written. Refused
    // (ERecordChanged), nothing written, when another session changed the
    // inflation or the settings since this one read or wrote them.
    bool SaveData();
    TMemIniFile& Settings() { return FSettings; }
    double Inflation() const { return FInflation; }
    void SetInflation(double aValue);
    bool DataChanged() const;
    int ClientID() const { return FClientID; }
    int PensionID() const { return FPensionID; }

private:
    QString SettingsText() const;

    TDBAccess& FDB;
    TMemIniFile FSettings;
    int FClientID = 0;
    int FPensionID = 0;
    double FInflation = 0;
    double FStoredInflation = 0;
    QString FStoredSettings;
    TFBRowGuard FStored{QStringLiteral("PENSIONINFO"), QStringLiteral("PENSION_ID"),
                        {QStringLiteral("INFLATION"), QStringLiteral("SETTINGS")}};
};
