#include "database/upgrade/UpgradeStepKinds.h"
#include "database/upgrade/RegisteredDBUpdates.h"

#include "platform/firebird/FBStatement.h"

#include <map>
#include <tuple>

namespace {

QString Steps1227Text(const char* aText)
{
    return QString::fromLatin1(aText);
}

// A row that belongs to another row and leaves with it.
struct TStep1227OwnerKey
{
    const char* Table;
    const char* Column;
    const char* Owner;
    const char* OwnerColumn;
    const char* Name;  // empty: the engine names it
};

// Every owner key of the current schema, owners before the rows they own, so
// that rows orphaned by an owner deleted here are found by the later entries.
constexpr TStep1227OwnerKey Step1227OwnerKeys[] = {
    {"PERSONINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PERSONINFO_FK1"},
    {"CLIENTGROUPLIST", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "CLIENTGROUPLIST_FK1"},
    {"CLIENTGROUPLIST", "GROUP_ID", "GROUPINFO", "GROUP_ID", "CLIENTGROUPLIST_FK2"},
    {"CLIENTNOTES", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "CLIENTNOTES_FK1"},
    {"PAYCHECKINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "PAYCHECKINFO_FK1"},
    {"ALTPAYCHECKINFO", "PAYCHECK_ID", "PAYCHECKINFO", "PAYCHECK_ID", "ALTPAYCHECKINFO_FK1"},
    {"PAYCHECKFEDERALINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PAYCHECKFEDERALINFO_FK1"},
    {"EMPLOYMENTHISTORYINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "EMPLOYMENTHISTORYINFO_FK1"},
    {"PENSIONINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PENSIONINFO_FK1"},
    {"SAVINGSINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "SAVINGSINFO_FK1"},
    {"KNOWNINCOMEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "KNOWNINCOMEINFO_FK1"},
    {"CASHINFUSIONINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", ""},
    {"RETIREDISTINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "RETIREDISTINFO_FK1"},
    {"RETIREINCOMEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", ""},
    {"INCOMECHANGEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "INCOMECHANGEINFO_FK1"},
    {"ANNUITYACTINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ANNUITYACTINFO_FK1"},
    {"ASSETALLOCINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ASSETALLOCINFO_FK1"},
    {"ACTINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ACTINFO_FK1"},
    {"SOCIALSECURITYINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "SOCIALSECURITYINFO_FK1"},
    {"TSPALLOCINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "TSPALLOCINFO_FK1"},
    {"TSPCUSTOMALLOCINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "TSPCUSTOMALLOCINFO_FK1"},
    {"FEGLIINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "FEGLIINFO_FK1"},
    {"FEGLIDEPENDENTINFO", "FEGLI_ID", "FEGLIINFO", "FEGLI_ID", "FEGLIDEPENDENTINFO_FK1"},
    {"DBYOSCOSTINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", "DBYOSCOSTINFO_FK1"},
    {"MEAINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "MEAINFO_FK1"},
    {"ROTHIRAINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ROTHIRAINFO_FK1"},
    {"STRETCHIRAINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "STRETCHIRAINFO_FK1"},
    {"STRETCHIRABENEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "STRETCHIRABENEINFO_FK1"},
    {"STRETCHIRAESTATEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "STRETCHIRAESTATEINFO_FK1"},
    {"LOANINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "LOANINFO_FK1"},
    {"LOANACTINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "LOANACTINFO_FK1"},
    {"COLLEGEINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "COLLEGEINFO_FK1"},
    {"RATEOFRETURNINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "RATEOFRETURN_FK1"},
    {"NTIERANNUITYINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "NTIERANNUITYINFO_FK1"},
    {"ROTHCONVERSIONINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ROTHCONVERSION_FK1"},
    {"LIFEINSNEEDINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "LIFEINSNEED_FK1"},
    {"PENSIONMAXINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PENSIONMAXINFO_FK1"},
    {"INTERESTCALCINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "INTERESTCALCINFO_FK1"},
    {"TAXDEFERRALINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "TAXDEFERRALINFO_FK1"},
    {"SEVENTY2TINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "SEVENTY2TINFO_FK1"},
    {"RMDINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "RMDINFO_FK1"},
    {"PRODUCTCOMPAREINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PRODUCTCOMPAREINFO_FK1"},
    {"ROLLOVERINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ROLLOVERINFO_FK1"},
    {"ANNUITYCOMPINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "ANNUITYCOMPINFO_FK1"},
    {"REPORTARCHIVE", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "REPORTARCHIVE_FK1"},
    {"REPORTLOGINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "REPORTLOGINFO_FK1"},
    {"PRINTEVENTLOGREPORTS", "PRINTEVENT_ID", "PRINTEVENTLOG", "PRINTEVENT_ID", "PRINTLOGREPORTS_FK1"},
    {"PAPERTRAILINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", "PAPERTRAILINFO_FK1"},
};

// Foreign-key columns whose domain default (0) names no row.
constexpr const char* Step1227NullDefaultColumns[][2] = {
    {"PAYCHECKINFO", "EMPLOYER_ID"},
    {"CUSTOMPLANINFO", "AGENT_ID"},
    {"ACTINFO", "CLIENT_ID"},
    {"PAPERTRAILINFO", "CLIENT_ID"},
};

// Columns that a check of every step put back after a later step had
// removed them; the later step's own column tells that it ran.
struct TStep1227StrayColumn
{
    const char* Table;
    const char* Column;
    const char* LaterTable;
    const char* LaterColumn;
    bool LaterPresent;  // the later step is done when its column is there (true) or gone (false)
};

constexpr TStep1227StrayColumn Step1227StrayColumns[] = {
    {"MEAINFO", "PAYPERYEAR", "MEAINFO", "IS457AVAILABLE", false},
    {"SAVINGSINFO", "RMDREQUIRED", "SAVINGSINFO", "RMDMETHOD_ID", true},
    {"PAYCHECKFEDERALINFO", "SELFEMPLOYMENTTAXDUE", "EMPLOYERINFO", "CONFIG", true},
};

const char* const Step1227ClientDeleteTrigger =
    "CREATE TRIGGER TRIG_CLIENTINFO_AD FOR CLIENTINFO ACTIVE AFTER DELETE POSITION 0\r"
    "AS BEGIN\r  DELETE FROM CALCULATORUSELOG WHERE CLIENT_ID = OLD.CLIENT_ID;\rEND";

// 1227: a database that recorded the earlier steps before this program ever
// ran them has their schema without the changes this program's steps make
// on top: room for a hashed adviser password, rows that leave with their
// client, usage rows deleted with their client, foreign-key columns without
// the default 0, no columns that a check of every step put back. Each part
// is tested in the catalogue first.
class TCurrentSchemaStep : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

    bool RequiresUpdate() override
    {
        if (PasswordTooShort())
            return true;
        for (const auto& c : Step1227NullDefaultColumns)
            if (NeedsNullDefault(Steps1227Text(c[0]), Steps1227Text(c[1])))
                return true;
        const TKeys keys = ReadKeys();
        for (const TStep1227OwnerKey& k : Step1227OwnerKeys)
            if (KeyUsable(k) && !HasCascade(keys, k))
                return true;
        if (TableExists(QStringLiteral("CALCULATORUSELOG")) && !TriggerExists(QStringLiteral("TRIG_CLIENTINFO_AD")))
            return true;
        for (const TStep1227StrayColumn& s : Step1227StrayColumns)
            if (IsStray(s))
                return true;
        return false;
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (PasswordTooShort()) {
            EnsureDomain(QStringLiteral("DM_VARCHAR200"), QStringLiteral("create domain DM_VARCHAR200 as Varchar(200) "));
            ChangeFieldSource(QStringLiteral("AGENTINFO"), {QStringLiteral("LOGINPASSWORD")}, QStringLiteral("DM_VARCHAR200"));
        }
        for (const auto& c : Step1227NullDefaultColumns)
            if (NeedsNullDefault(Steps1227Text(c[0]), Steps1227Text(c[1])))
                ExecSQL(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT NULL").arg(Steps1227Text(c[0]), Steps1227Text(c[1])));
        ReConnect();

        const TKeys keys = ReadKeys();
        for (const TStep1227OwnerKey& k : Step1227OwnerKeys) {
            if (!KeyUsable(k) || HasCascade(keys, k))
                continue;
            const QString table = Steps1227Text(k.Table);
            // A key without the cascade goes first; rows whose owner is gone
            // were left behind by a delete and would refuse the new key.
            for (const QString& name : OtherKeys(keys, k))
                ExecSQL(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, name));
            ExecSQL(QStringLiteral("delete from %1 where %2 is not null and not exists "
                                   "(select 1 from %3 o where o.%4 = %1.%2)")
                        .arg(table, Steps1227Text(k.Column), Steps1227Text(k.Owner), Steps1227Text(k.OwnerColumn)));
            const QString name = *k.Name ? QStringLiteral("CONSTRAINT %1 ").arg(Steps1227Text(k.Name)) : QString();
            ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2FOREIGN KEY (%3) REFERENCES %4 (%5) ON DELETE CASCADE")
                        .arg(table, name, Steps1227Text(k.Column), Steps1227Text(k.Owner), Steps1227Text(k.OwnerColumn)));
        }

        if (TableExists(QStringLiteral("CALCULATORUSELOG")) && !TriggerExists(QStringLiteral("TRIG_CLIENTINFO_AD"))) {
            // Client 0 is "no client"; rows of clients deleted before the
            // trigger existed go as the trigger would have taken them.
            ExecSQL(QStringLiteral("delete from CALCULATORUSELOG u where u.CLIENT_ID > 0 and not exists "
                                   "(select 1 from CLIENTINFO c where c.CLIENT_ID = u.CLIENT_ID)"));
            ExecSQL(Steps1227Text(Step1227ClientDeleteTrigger));
        }
        for (const TStep1227StrayColumn& s : Step1227StrayColumns)
            if (IsStray(s))
                ExecSQL(QStringLiteral("ALTER TABLE %1 DROP %2").arg(Steps1227Text(s.Table), Steps1227Text(s.Column)));
        ReConnect();
    }

private:
    struct TKeyInfo
    {
        QString Name;
        QString DeleteRule;
    };
    // (table, column, owner) -> the keys on that column.
    using TKeys = std::multimap<std::tuple<QString, QString, QString>, TKeyInfo>;

    TKeys ReadKeys()
    {
        TKeys keys;
        const auto rows = ReadRows(QStringLiteral(
            "select trim(c.RDB$RELATION_NAME), trim(s.RDB$FIELD_NAME), trim(o.RDB$RELATION_NAME), "
            "trim(c.RDB$CONSTRAINT_NAME), trim(r.RDB$DELETE_RULE) "
            "from RDB$RELATION_CONSTRAINTS c "
            "join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
            "join RDB$RELATION_CONSTRAINTS o on o.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
            "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
            "where c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
        for (const TRow& r : rows)
            keys.emplace(std::make_tuple(r[0].toString(), r[1].toString(), r[2].toString()),
                         TKeyInfo{r[3].toString(), r[4].toString().toUpper()});
        return keys;
    }

    static std::tuple<QString, QString, QString> KeyOf(const TStep1227OwnerKey& aKey)
    {
        return {Steps1227Text(aKey.Table), Steps1227Text(aKey.Column), Steps1227Text(aKey.Owner)};
    }

    static bool HasCascade(const TKeys& aKeys, const TStep1227OwnerKey& aKey)
    {
        const auto range = aKeys.equal_range(KeyOf(aKey));
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.DeleteRule == QStringLiteral("CASCADE"))
                return true;
        return false;
    }

    static QStringList OtherKeys(const TKeys& aKeys, const TStep1227OwnerKey& aKey)
    {
        QStringList names;
        const auto range = aKeys.equal_range(KeyOf(aKey));
        for (auto it = range.first; it != range.second; ++it)
            names << it->second.Name;
        return names;
    }

    bool KeyUsable(const TStep1227OwnerKey& aKey)
    {
        return FieldExists(Steps1227Text(aKey.Table), Steps1227Text(aKey.Column))
               && FieldExists(Steps1227Text(aKey.Owner), Steps1227Text(aKey.OwnerColumn));
    }

    bool PasswordTooShort()
    {
        const auto rows = ReadRows(QStringLiteral(
            "select coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS r "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
            "where r.RDB$RELATION_NAME = 'AGENTINFO' and r.RDB$FIELD_NAME = 'LOGINPASSWORD'"));
        return !rows.empty() && rows.front()[0].toInt() < 200;
    }

    bool NeedsNullDefault(const QString& aTable, const QString& aColumn)
    {
        auto q = CreateDSQL(QStringLiteral("select RDB$DEFAULT_SOURCE from RDB$RELATION_FIELDS "
                                           "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :F"));
        q->ParamByName(QStringLiteral("T")).SetString(aTable);
        q->ParamByName(QStringLiteral("F")).SetString(aColumn);
        q->Open();
        const bool exists = !q->Eof();
        const QString source = exists && !q->Field(0).IsNull() ? q->Field(0).AsString().simplified().toUpper() : QString();
        q->Close();
        return exists && source != QStringLiteral("DEFAULT NULL");
    }

    bool IsStray(const TStep1227StrayColumn& aStray)
    {
        return FieldExists(Steps1227Text(aStray.Table), Steps1227Text(aStray.Column))
               && FieldExists(Steps1227Text(aStray.LaterTable), Steps1227Text(aStray.LaterColumn)) == aStray.LaterPresent;
    }
};

// 1228: a custom plan names the adviser who owns it, but other advisers'
// clients use it too, so deleting that adviser leaves the plan without an
// owner instead of deleting it.
class TCustomPlanOwnerKeyStep : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

    bool RequiresUpdate() override
    {
        if (!FieldExists(QStringLiteral("CUSTOMPLANINFO"), QStringLiteral("AGENT_ID"))
            || !FieldExists(QStringLiteral("AGENTINFO"), QStringLiteral("AGENT_ID")))
            return false;
        const auto rules = DeleteRules();
        return rules.size() != 1 || rules.front()[1].toString() != QStringLiteral("SET NULL");
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        for (const TRow& r : DeleteRules())
            ExecSQL(QStringLiteral("ALTER TABLE CUSTOMPLANINFO DROP CONSTRAINT %1").arg(r[0].toString()));
        ExecSQL(QStringLiteral("update CUSTOMPLANINFO set AGENT_ID = null where AGENT_ID is not null and not exists "
                               "(select 1 from AGENTINFO a where a.AGENT_ID = CUSTOMPLANINFO.AGENT_ID)"));
        ExecSQL(QStringLiteral("ALTER TABLE CUSTOMPLANINFO ADD CONSTRAINT CUSTOMPLANINFO_FK1 FOREIGN KEY (AGENT_ID) "
                               "REFERENCES AGENTINFO (AGENT_ID) ON DELETE SET NULL"));
        ReConnect();
    }

private:
    // Name and delete rule of every key on CUSTOMPLANINFO.AGENT_ID.
    std::vector<TRow> DeleteRules()
    {
        return ReadRows(QStringLiteral(
            "select trim(c.RDB$CONSTRAINT_NAME), trim(r.RDB$DELETE_RULE) from RDB$RELATION_CONSTRAINTS c "
            "join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
            "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
            "where c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' and c.RDB$RELATION_NAME = 'CUSTOMPLANINFO' "
            "and s.RDB$FIELD_NAME = 'AGENT_ID'"));
    }
};

// 1233: a person has one row of FEGLI elections. Where earlier versions left
// two, the newest (the highest key) is the one the program kept editing, so
// the older rows go, with their dependents, before the key is made unique.
class TFEGLIInfoUniquePersonStep : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

    bool RequiresUpdate() override
    {
        return FieldExists(QStringLiteral("FEGLIINFO"), QStringLiteral("PERSON_ID")) && !HasUniqueKey();
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const QString older = QStringLiteral(
            "select f.FEGLI_ID from FEGLIINFO f where exists "
            "(select 1 from FEGLIINFO n where n.PERSON_ID = f.PERSON_ID and n.FEGLI_ID > f.FEGLI_ID)");
        if (FieldExists(QStringLiteral("FEGLIDEPENDENTINFO"), QStringLiteral("FEGLI_ID")))
            ExecSQL(QStringLiteral("delete from FEGLIDEPENDENTINFO where FEGLI_ID in (%1)").arg(older));
        ExecSQL(QStringLiteral("delete from FEGLIINFO where FEGLI_ID in (%1)").arg(older));
        ExecSQL(QStringLiteral("ALTER TABLE FEGLIINFO ADD CONSTRAINT FEGLIINFO_UQ1 UNIQUE (PERSON_ID)"));
        ReConnect();
    }

private:
    bool HasUniqueKey()
    {
        return !ReadRows(QStringLiteral(
                    "select 1 from RDB$RELATION_CONSTRAINTS c "
                    "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                    "where c.RDB$RELATION_NAME = 'FEGLIINFO' and c.RDB$CONSTRAINT_TYPE = 'UNIQUE' "
                    "and s.RDB$FIELD_NAME = 'PERSON_ID'"))
                    .empty();
    }
};

// The column steps of this range, by number.
constexpr TColumnStepDef ColumnSteps1227on[] = {
    // 1229: an inherited account tells whether the person it came from died on
    // or after the required beginning date, which leaves yearly minimums in the
    // ten years; existing accounts start without.
    {1229, "SavingsInfo", "SecureActOwnerPastRBD", "SecureActOwnerPastRBD DM_TF",
     "Update SavingsInfo set SecureActOwnerPastRBD = 'F'"},
    // 1230: the redeposit keeps its own interest-rate choice; it starts with the
    // one the deposit and the redeposit shared until now.
    {1230, "PersonInfo", "FedRedepositRORMethod_ID", "FedRedepositRORMethod_ID DM_INTEGER, ADD FedRedepositROR DM_FLOAT",
     "Update PersonInfo set FedRedepositRORMethod_ID = FedDepositRORMethod_ID, FedRedepositROR = FedDepositROR"},
    // 1231: the day the person entered the ESOP's plan, from which its ten years
    // of participation count; NULL keeps counting from employment.
    {1231, "PersonInfo", "ESOPPlanEntryDate", "ESOPPlanEntryDate DM_DATE", ""},
};

} // namespace

TUpgradeFactory BuiltUpgradeStep1227on(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps1227on, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1227: return UpgradeFactory<TCurrentSchemaStep>();
    case 1228: return UpgradeFactory<TCustomPlanOwnerKeyStep>();
    case 1233: return UpgradeFactory<TFEGLIInfoUniquePersonStep>();
    default: return {};
    }
}
