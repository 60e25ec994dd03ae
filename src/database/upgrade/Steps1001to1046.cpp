#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

#include "platform/firebird/FBStatement.h"

namespace {

constexpr TColumnStepDef ColumnSteps[] = {
    {1003, "PersonInfo", "DCERPercent", true,
     "DCERPercent DM_FLOAT, ADD DCERMatchPercent DM_FLOAT, ADD DCERPercentMatchMax DM_FLOAT, "
     "ADD DCERDollarMatchMax DM_FLOAT",
     ""},
    {1007, "PersonInfo", "DB_Selected_Option", false, "DB_Selected_Option integer default 0",
     "Update PersonInfo set DB_Selected_Option = 0"},
    {1010, "SplitAnnuityInfo", "AnnuityRate", true,
     "AnnuityRate DM_FLOAT default 0, ADD AnnuityMinValue DM_FLOAT default 0",
     "Update SplitAnnuityInfo set AnnuityRate = 0, AnnuityMinValue = 5000"},
    {1015, "PersonInfo", "DCBalance", false, "DCRate DM_FLOAT default 0, ADD DCBalance DM_FLOAT default 0",
     "Update PersonInfo set DCRate = 0, DCBalance = 0"},
    {1021, "StretchIRAInfo", "BalanceDate_ID", false, "BalanceDate_ID DM_INTEGER",
     "Update StretchIRAInfo set BalanceDate_ID = 0"},
    {1022, "PaycheckProjInfo", "Roth1", true, "Roth1 DM_FLOAT, ADD Roth2 DM_FLOAT",
     "Update PaycheckProjInfo set Roth1 = 0, Roth2 = 0"},
    {1025, "SavingsInfo", "DistStartMethod_ID", false, "DistStartMethod_ID DM_INTEGER, ADD DistStartValue DM_FLOAT",
     "Update SavingsInfo set DistStartMethod_ID = 0"},
    {1034, "MEAInfo", "Unused457Contrib", false,
     "Unused457Contrib DM_FLOAT, ADD Start457Year DM_INTEGER, ADD Historic457Contrib DM_MEMO",
     "Update MEAInfo set Unused457Contrib = 0, Start457Year = 1997"},
    {1036, "PaycheckProjInfo", "ActBalances", true, "ActBalances DM_MEMO", ""},
    {1037, "PersonInfo", "DCDistStartMethod_ID", false,
     "DCDistStartMethod_ID DM_INTEGER, ADD DCDistStartValue DM_FLOAT",
     "Update PersonInfo set DCDistStartMethod_ID = 0, DCDistStartValue = 0"},
    {1038, "RetireDistInfo", "RetireDistName", false, "RetireDistName DM_VARCHAR20, ADD AnnualIncrease DM_FLOAT",
     "Update RetireDistInfo set AnnualIncrease = 0"},
    {1041, "PersonInfo", "DBFASMethod", false, "DBFASMethod DM_INTEGER, ADD DBFASValue DM_FLOAT",
     "Update PersonInfo set DBFASMethod = 0"},
    {1042, "PensionInfo", "IncMonthlySavings", false, "IncMonthlySavings DM_TF",
     "Update PensionInfo set IncMonthlySavings = 'T'"},
    {1045, "PersonInfo", "DBKnownValue", false, "DBKnownValue DM_FLOAT", ""},
};

// 1011
class TIntegerDomain : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return !GetDomainExists(QStringLiteral("DM_INTEGER")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE DOMAIN DM_INTEGER AS INTEGER DEFAULT 0"));
    }
};

// 1029: the generator fell behind the keys after an import.
class TPaycheckProjectionsID : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        if (!TableExists(QStringLiteral("PaycheckProjInfo")) || !GeneratorExists(QStringLiteral("GEN_PAYCHECKPROJ_ID")))
            return false;
        return Current() < Highest();
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Set Generator gen_paycheckproj_id to %1").arg(Highest()));
    }

private:
    int64_t Current() { return SelectInt(QStringLiteral("select max(Gen_ID(gen_paycheckproj_id, 0)) from RDB$Database")); }
    int64_t Highest() { return SelectInt(QStringLiteral("select max(paycheckproj_id) from PaycheckProjInfo")); }
};

// 1035
class TRothFK : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return !FKExists(QStringLiteral("RothIRAInfo"), QStringLiteral("RothIRAInfo_FK1")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("delete from RothIRAInfo where not (Client_ID in (Select Client_ID from ClientInfo))"));
        ReConnect();
        ExecSQL(QStringLiteral("ALTER TABLE ROTHIRAINFO ADD CONSTRAINT ROTHIRAINFO_FK1 FOREIGN KEY (CLIENT_ID) "
                               "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
    }
};

// 1040
class TEmployerFileRaiseCheckNo : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        auto q = CreateCursor(QStringLiteral(
            "Select First 1 Employer_ID from EmployerInfo where (RaiseCheckNu = 0) or (RaiseCheckNu is null)"));
        q->Open();
        const bool found = !q->Eof();
        q->Close();
        return found;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update EmployerInfo set RaiseCheckNu = 1 where (RaiseCheckNu = 0) or (RaiseCheckNu is null)"));
    }
};


// 1004: only when the columns are missing; null rows are left as they are.
class TUpdateEmployerInfoERTSATypes : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        if (!FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("PrimaryTSAType")))
            return true;
        return SelectInt(QStringLiteral("Select Count(*) from EmployerInfo where PrimaryTSAType is null or "
                                        "SecondaryTSAType is null")) > 0;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("PrimaryTSAType")))
            return;
        ExecSQL(QStringLiteral("ALTER TABLE EmployerInfo ADD PrimaryTSAType integer default 0, "
                               "ADD SecondaryTSAType integer default 0"));
        ReConnect();
        ExecSQL(QStringLiteral("Update EmployerInfo set PrimaryTSAType = 0, SecondaryTSAType = 0"));
    }
};

// 1006
class TAddPersonDBDropFields : public TGroupedColumnsStep
{
public:
    using TGroupedColumnsStep::TGroupedColumnsStep;
    bool RequiresUpdate() override { return AnyMissing(G); }
    void UpdateDB(const TDBUpdateStatusMsg&) override { AddMissing(G); }
    static constexpr std::initializer_list<Group> G = {
        {"PersonInfo", "DB_DROP_Months",
         "DB_DROP_Months integer default 0, ADD DB_DROP_Rate DM_FLOAT default 0, ADD DB_DROP_Balance_Known DM_TF, "
         "ADD DB_DROP_Balance DM_FLOAT default 0",
         "Update PersonInfo set DB_DROP_Months = 0, DB_DROP_Rate = 0, DB_DROP_Balance_Known = 'F', DB_DROP_Balance = 0"},
        {"PensionInfo", "Client_Need",
         "Client_Need DM_FLOAT default 80, ADD FirstRetireNeed DM_FLOAT default 80, ADD BothRetireNeed DM_FLOAT "
         "default 80, ADD LastSurvivorNeed DM_FLOAT default 80",
         "Update PensionInfo set Client_Need = 80, FirstRetireNeed = 80, BothRetireNeed = 80, LastSurvivorNeed = 80"},
    };
};

// 1012
class TRothPaycheckActs : public TGroupedColumnsStep
{
public:
    using TGroupedColumnsStep::TGroupedColumnsStep;
    bool RequiresUpdate() override { return AnyMissing(G); }
    void UpdateDB(const TDBUpdateStatusMsg&) override { AddMissing(G); }
    static constexpr std::initializer_list<Group> G = {
        {"AltPaycheckInfo", "RothTSADollar",
         "RothTSADollar DM_FLOAT, ADD RothTSAPercent DM_FLOAT, ADD Roth457Dollar DM_FLOAT, ADD Roth457Percent DM_FLOAT",
         "Update AltPaycheckInfo set RothTSADollar = 0, RothTSAPercent = 0, Roth457Dollar = 0, Roth457Percent = 0"},
        {"PaycheckInfo", "RothTSADollar",
         "RothTSADollar DM_FLOAT, ADD RothTSAPercent DM_FLOAT, ADD Roth457Dollar DM_FLOAT, ADD Roth457Percent DM_FLOAT",
         "Update PaycheckInfo set RothTSADollar = 0, RothTSAPercent = 0, Roth457Dollar = 0, Roth457Percent = 0"},
        {"EmployerInfo", "RothEETSAMethod", "RothEETSAMethod DM_Integer, ADD RothEE457Method DM_Integer",
         "Update EmployerInfo set RothEETSAMethod = 0, RothEE457Method = 0"},
    };
};

// 1016: the starting values are set on every run. Step 1151 drops PayPerYear
// again together with Is457Available, so once that column is gone the missing
// PayPerYear is the current schema, not a half-done run of this step.
class TMEAEmployerNonProfit : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        const QString table = QStringLiteral("MEAInfo");
        if (!FieldExists(table, QStringLiteral("EmployerNonProfit")))
            return true;
        return !FieldExists(table, QStringLiteral("PayPerYear")) && FieldExists(table, QStringLiteral("Is457Available"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("MEAInfo"), QStringLiteral("EmployerNonProfit")))
            ExecSQL(QStringLiteral("ALTER TABLE MEAInfo ADD EmployerNonProfit DM_TF default 'T'"));
        if (!FieldExists(QStringLiteral("MEAInfo"), QStringLiteral("PayPerYear")))
            ExecSQL(QStringLiteral("ALTER TABLE MEAInfo ADD PayPerYear DM_INTEGER"));
        ReConnect();
        ExecSQL(QStringLiteral("Update MEAInfo set EmployerNonProfit = 'T', PayPerYear = 12"));
    }
};

// 1019
class TERCustomTSAPlans : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("CustomTSAPlan_ID")) || !CheckHasTwo();
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("CustomTSAPlan_ID"))) {
            ExecSQL(QStringLiteral("ALTER TABLE EmployerInfo ADD CustomTSAPlan_ID DM_INTEGER, ADD Custom457Plan_ID DM_INTEGER"));
            ReConnect();
        }
        if (!CheckHasTwo()) {
            ExecSQL(QStringLiteral("Alter DOMAIN DM_ERRETIREPLANMETHOD drop constraint"));
            ExecSQL(QStringLiteral("Alter DOMAIN DM_ERRETIREPLANMETHOD add CHECK (VALUE IN (0, 1, 2))"));
            ReConnect();
        }
    }

private:
    bool CheckHasTwo()
    {
        QString source;
        GetDomainExists(QStringLiteral("DM_ERRETIREPLANMETHOD"), source);
        return source.contains(QStringLiteral(", 2"));
    }
};

} // namespace

TUpgradeFactory BuiltUpgradeStep1001to1046(int aUpdateNumber)
{
    for (const TColumnStepDef& def : ColumnSteps)
        if (def.Number == aUpdateNumber)
            return ColumnStepFactory(def);
    switch (aUpdateNumber) {
    case 1004: return UpgradeFactory<TUpdateEmployerInfoERTSATypes>();
    case 1006: return UpgradeFactory<TAddPersonDBDropFields>();
    case 1011: return UpgradeFactory<TIntegerDomain>();
    case 1012: return UpgradeFactory<TRothPaycheckActs>();
    case 1016: return UpgradeFactory<TMEAEmployerNonProfit>();
    case 1019: return UpgradeFactory<TERCustomTSAPlans>();
    case 1029: return UpgradeFactory<TPaycheckProjectionsID>();
    case 1035: return UpgradeFactory<TRothFK>();
    case 1040: return UpgradeFactory<TEmployerFileRaiseCheckNo>();
    default: return {};
    }
}
