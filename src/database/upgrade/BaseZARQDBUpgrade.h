#pragma once

#include "database/access/DBAccess.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TFBStatement;
class TBaseZARQDBUpgrade;

// What the runner knows of a step before creating it: its number, the class
// name VersionInfo stores, the text shown while it runs, and how to make it.
// A step whose body is not available has no factory.
using TUpgradeFactory = std::function<std::unique_ptr<TBaseZARQDBUpgrade>(TDBAccess&, bool)>;

struct TBaseZARQDBUpgradeClass
{
    int UpdateNumber = 0;
    const char* ClassName = "";
    const char* Description = "";
    bool RequiresEncryptionPassword = false;
    TUpgradeFactory Create;
};

// The step classes, kept sorted by number.
class TBaseZARQDBUpgradeClasses
{
public:
    void AddUpdates(const std::vector<const TBaseZARQDBUpgradeClass*>& aUpdates);
    int IndexByUpdateNumber(int aUpdateNumber) const;
    int Count() const { return int(FItems.size()); }
    const TBaseZARQDBUpgradeClass& Item(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }

private:
    std::vector<const TBaseZARQDBUpgradeClass*> FItems;
};

// One schema change of the client database. Database errors pass out of
// RequiresUpdate and UpdateDB unchanged; the runner stops on them.
class TBaseZARQDBUpgrade
{
public:
    TBaseZARQDBUpgrade(TDBAccess& aDBAccess, bool aDBEncrypted);
    virtual ~TBaseZARQDBUpgrade();

    // Set by the runner from the class that created the step.
    void SetUpgradeClass(const TBaseZARQDBUpgradeClass* aClass) { FClass = aClass; }
    QString Description() const;
    int UpdateNumber() const;
    QString ClassName() const;

    virtual bool RequiresUpdate() = 0;
    virtual void UpdateDB(const TDBUpdateStatusMsg& aStatus) = 0;

    bool ReConnected() const { return FReConnected; }
    bool DBEncrypted() const { return FDBEncrypted; }
    const QString& DBPassword() const { return FDBpassword; }
    void SetDBPassword(const QString& aValue) { FDBpassword = aValue; }

protected:
    TDBAccess& DB() { return FDBAccess; }
    void ExecSQL(const QString& aSQL, bool aAutoCommit = true);
    std::unique_ptr<TFBStatement> CreateCursor(const QString& aSQL);
    std::unique_ptr<TFBStatement> CreateDSQL(const QString& aSQL);
    // The first column of the first row; aDefault without a row or for null.
    int64_t SelectInt(const QString& aSQL, int64_t aDefault = 0);
    // Commits what is pending, then closes and reopens the shared connection
    // so that later statements see the changed metadata.
    void ReConnect();

    bool TableExists(const QString& aTable) { return FDBAccess.TableExists(aTable); }
    bool FieldExists(const QString& aTable, const QString& aField) { return FDBAccess.FieldExists(aTable, aField); }
    bool GeneratorExists(const QString& aName) { return FDBAccess.GeneratorExists(aName); }
    bool FKExists(const QString& aTable, const QString& aFK) { return FDBAccess.FKExists(aTable, aFK); }
    bool TriggerExists(const QString& aName) { return FDBAccess.TriggerExists(aName); }
    bool TriggerExists(const QString& aName, QString& aTable, QString& aSource)
    {
        return FDBAccess.TriggerExists(aName, aTable, aSource);
    }
    bool GetDomainExists(const QString& aName, QString& aSource) { return FDBAccess.DomainExists(aName, aSource); }
    bool GetDomainExists(const QString& aName);
    bool GetFieldDomain(const QString& aTable, const QString& aField, QString& aDomain)
    {
        return FDBAccess.FieldDomain(aTable, aField, aDomain);
    }
    bool GetFieldSource(const QString& aTable, const QString& aField, QString& aSource)
    {
        return FDBAccess.GetFieldSource(aTable, aField, aSource);
    }
    bool ConstraintExists(const QString& aTable, const QString& aConstraint);
    void GetPrimaryKeys(const QString& aTable, QStringList& aNames) { FDBAccess.GetPrimaryKeys(aTable, aNames); }
    // Generator GEN_<key> and trigger TRIG_<table>_BI filling a null key;
    // aExtra is placed unchanged after the key assignment.
    void CreateKeyGenerator(const QString& aTable, const QString& aKeyField, bool aAutoCommit,
                            const QString& aExtra = {});

private:
    const TBaseZARQDBUpgradeClass* FClass = nullptr;
    bool FReConnected = false;
    bool FDBEncrypted = false;
    QString FDBpassword;
    TDBAccess& FDBAccess;
};

// Makes a factory for a step class.
template <class T>
TUpgradeFactory UpgradeFactory()
{
    return [](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<T>(aDB, aEncrypted);
    };
}
