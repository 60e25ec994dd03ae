#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

#include "foundation/routines/TraceRoutines.h"
#include "platform/firebird/FBStatement.h"

#include <algorithm>

namespace {

constexpr TColumnStepDef ColumnSteps[] = {
    {1003, "PersonInfo", "DCERPercent", "DCERPercent DM_FLOAT, ADD DCERMatchPercent DM_FLOAT, ADD DCERPercentMatchMax DM_FLOAT, "
     "ADD DCERDollarMatchMax DM_FLOAT",
     "", true},
    {1007, "PersonInfo", "DB_Selected_Option", "DB_Selected_Option integer default 0",
     "Update PersonInfo set DB_Selected_Option = 0"},
    {1010, "SplitAnnuityInfo", "AnnuityRate", "AnnuityRate DM_FLOAT default 0, ADD AnnuityMinValue DM_FLOAT default 0",
     "Update SplitAnnuityInfo set AnnuityRate = 0, AnnuityMinValue = 5000", true},
    {1015, "PersonInfo", "DCBalance", "DCRate DM_FLOAT default 0, ADD DCBalance DM_FLOAT default 0",
     "Update PersonInfo set DCRate = 0, DCBalance = 0"},
    {1021, "StretchIRAInfo", "BalanceDate_ID", "BalanceDate_ID DM_INTEGER",
     "Update StretchIRAInfo set BalanceDate_ID = 0"},
    {1022, "PaycheckProjInfo", "Roth1", "Roth1 DM_FLOAT, ADD Roth2 DM_FLOAT",
     "Update PaycheckProjInfo set Roth1 = 0, Roth2 = 0", true},
    {1025, "SavingsInfo", "DistStartMethod_ID", "DistStartMethod_ID DM_INTEGER, ADD DistStartValue DM_FLOAT",
     "Update SavingsInfo set DistStartMethod_ID = 0"},
    {1034, "MEAInfo", "Unused457Contrib", "Unused457Contrib DM_FLOAT, ADD Start457Year DM_INTEGER, ADD Historic457Contrib DM_MEMO",
     "Update MEAInfo set Unused457Contrib = 0, Start457Year = 1997"},
    {1036, "PaycheckProjInfo", "ActBalances", "ActBalances DM_MEMO", "", true},
    {1037, "PersonInfo", "DCDistStartMethod_ID", "DCDistStartMethod_ID DM_INTEGER, ADD DCDistStartValue DM_FLOAT",
     "Update PersonInfo set DCDistStartMethod_ID = 0, DCDistStartValue = 0"},
    {1038, "RetireDistInfo", "RetireDistName", "RetireDistName DM_VARCHAR20, ADD AnnualIncrease DM_FLOAT",
     "Update RetireDistInfo set AnnualIncrease = 0"},
    {1041, "PersonInfo", "DBFASMethod", "DBFASMethod DM_INTEGER, ADD DBFASValue DM_FLOAT",
     "Update PersonInfo set DBFASMethod = 0"},
    {1042, "PensionInfo", "IncMonthlySavings", "IncMonthlySavings DM_TF",
     "Update PensionInfo set IncMonthlySavings = 'T'"},
    {1045, "PersonInfo", "DBKnownValue", "DBKnownValue DM_FLOAT", ""},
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
constexpr std::initializer_list<TColumnGroup> AddPersonDBDropFields = {
    {"PersonInfo", "DB_DROP_Months",
     "DB_DROP_Months integer default 0, ADD DB_DROP_Rate DM_FLOAT default 0, ADD DB_DROP_Balance_Known DM_TF, "
     "ADD DB_DROP_Balance DM_FLOAT default 0",
     "Update PersonInfo set DB_DROP_Months = 0, DB_DROP_Rate = 0, DB_DROP_Balance_Known = 'F', DB_DROP_Balance = 0"},
    {"PensionInfo", "Client_Need",
     "Client_Need DM_FLOAT default 80, ADD FirstRetireNeed DM_FLOAT default 80, ADD BothRetireNeed DM_FLOAT "
     "default 80, ADD LastSurvivorNeed DM_FLOAT default 80",
     "Update PensionInfo set Client_Need = 80, FirstRetireNeed = 80, BothRetireNeed = 80, LastSurvivorNeed = 80"},
};

// 1012
constexpr std::initializer_list<TColumnGroup> RothPaycheckActs = {
    {"AltPaycheckInfo", "RothTSADollar",
     "RothTSADollar DM_FLOAT, ADD RothTSAPercent DM_FLOAT, ADD Roth457Dollar DM_FLOAT, ADD Roth457Percent DM_FLOAT",
     "Update AltPaycheckInfo set RothTSADollar = 0, RothTSAPercent = 0, Roth457Dollar = 0, Roth457Percent = 0"},
    {"PaycheckInfo", "RothTSADollar",
     "RothTSADollar DM_FLOAT, ADD RothTSAPercent DM_FLOAT, ADD Roth457Dollar DM_FLOAT, ADD Roth457Percent DM_FLOAT",
     "Update PaycheckInfo set RothTSADollar = 0, RothTSAPercent = 0, Roth457Dollar = 0, Roth457Percent = 0"},
    {"EmployerInfo", "RothEETSAMethod", "RothEETSAMethod DM_Integer, ADD RothEE457Method DM_Integer",
     "Update EmployerInfo set RothEETSAMethod = 0, RothEE457Method = 0"},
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


// 1001
class TUpdateEmloyerInfoDefaultPreTaxValues : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !GetDomainExists(QStringLiteral("DM_TF_T")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE DOMAIN DM_TF_T AS CHAR(1) DEFAULT 'T' CHECK (VALUE IN ('F', 'T'))"));
        ReConnect();
        ChangeFieldSource(QStringLiteral("EMPLOYERINFO"),
                          {QStringLiteral("SUBTRACTSTATEAFTER125"), QStringLiteral("SUBTRACTSTATEAFTER457"),
                           QStringLiteral("SUBTRACTSTATEAFTERPRETAX"), QStringLiteral("SUBTRACTSTATEAFTERTSA"),
                           QStringLiteral("SUBTRACTLOCALAFTER125"), QStringLiteral("SUBTRACTLOCALAFTER457"),
                           QStringLiteral("SUBTRACTLOCALAFTERPRETAX"), QStringLiteral("SUBTRACTLOCALAFTERTSA")},
                          QStringLiteral("DM_TF_T"));
    }
};

// 1005
class TAddGroupTableList : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("GROUPINFO")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        Trace::TraceMsg(QStringLiteral("Adding GroupInfo table"));
        ExecSQL(QStringLiteral("CREATE TABLE GROUPINFO (GROUP_ID DM_KEY, GROUP_NAME VARCHAR(50), "
                               "GROUP_DATE DM_DATETIME, NOTES BLOB SUB_TYPE 1)"));
        Trace::TraceMsg(QStringLiteral("Primary Index"));
        ExecSQL(QStringLiteral("ALTER TABLE GROUPINFO ADD CONSTRAINT GROUPINFO_PK PRIMARY KEY (GROUP_ID)"));
        Trace::TraceMsg(QStringLiteral("Creating Trigger"));
        EnsureKeyGenerator(QStringLiteral("GROUPINFO"), QStringLiteral("GROUP_ID"),
                     QStringLiteral("\r  IF (NEW.GROUP_DATE Is Null) then NEW.GROUP_DATE = CURRENT_TIMESTAMP;\r"));
        Trace::TraceMsg(QStringLiteral("Creating ClientGroupList"));
        if (!TableExists(QStringLiteral("CLIENTGROUPLIST")))
            ExecSQL(QStringLiteral("CREATE TABLE CLIENTGROUPLIST (Client_ID DM_KEY, GROUP_ID DM_KEY)"));
        Trace::TraceMsg(QStringLiteral("Altering ClientGroupList table"));
        ExecSQL(QStringLiteral("ALTER TABLE CLIENTGROUPLIST ADD CONSTRAINT CLIENTGROUPLIST_FK1 FOREIGN KEY (CLIENT_ID) "
                               "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE, "
                               "ADD CONSTRAINT CLIENTGROUPLIST_FK2 FOREIGN KEY (GROUP_ID) "
                               "REFERENCES GROUPINFO (GROUP_ID) ON DELETE CASCADE, "
                               "ADD CONSTRAINT CLIENTGROUPLIST_CT1 UNIQUE (CLIENT_ID, GROUP_ID)"));
        Trace::TraceMsg(QStringLiteral("Committing"));
    }
};

// 1008: DM_KEY already makes CLIENT_ID NOT NULL.
class TAddClientNoteTables : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("ClientNotes")) || !TableExists(QStringLiteral("NoteTypes"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_MEMO"), QStringLiteral("Create Domain DM_MEMO AS blob sub_type 1"));
        if (!TableExists(QStringLiteral("CLIENTNOTES"))) {
            Trace::TraceMsg(QStringLiteral("Adding ClientNotes table"));
            ExecSQL(QStringLiteral("CREATE TABLE CLIENTNOTES (CLIENTNOTE_ID DM_KEY, CLIENT_ID DM_KEY, "
                                   "CREATED_DATETIME DM_DATETIME, MODIFIED_DATETIME DM_DATETIME, NOTE DM_MEMO, "
                                   "NOTETYPE DM_MEMO)"));
            ExecSQL(QStringLiteral("ALTER TABLE CLIENTNOTES ADD CONSTRAINT ClientNotes_PK PRIMARY KEY (CLIENTNOTE_ID), "
                                   "ADD CONSTRAINT CLIENTNOTES_FK1 FOREIGN KEY (CLIENT_ID) "
                                   "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        }
        EnsureKeyGenerator(QStringLiteral("CLIENTNOTES"), QStringLiteral("CLIENTNOTE_ID"),
                     QStringLiteral("\r  IF (NEW.CREATED_DATETIME Is Null) then NEW.CREATED_DATETIME = CURRENT_TIMESTAMP;"
                                    "\r  IF (NEW.MODIFIED_DATETIME Is Null) then NEW.MODIFIED_DATETIME = CURRENT_TIMESTAMP;\r"));
        if (!TriggerExists(QStringLiteral("TRIG_CLIENTNOTES_BU")))
            ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_CLIENTNOTES_BU FOR CLIENTNOTES BEFORE UPDATE\rAS BEGIN\r"
                                   "  NEW.MODIFIED_DATETIME = CURRENT_TIMESTAMP;\rEND;"));
        const bool newNoteTypes = LookupTable(QStringLiteral("NoteTypes"), QStringLiteral("NoteType"));
        const bool newStatusTypes = LookupTable(QStringLiteral("StatusTypes"), QStringLiteral("StatusType"));
        if (!FieldExists(QStringLiteral("ClientInfo"), QStringLiteral("STATUSTYPE_ID")))
            ExecSQL(QStringLiteral("ALTER TABLE ClientInfo ADD STATUSTYPE_ID INTEGER, ADD CONSTRAINT CLIENTINFO_FK2 "
                                   "FOREIGN KEY (STATUSTYPE_ID) REFERENCES STATUSTYPES (STATUSTYPE_ID) ON DELETE SET NULL"));
        LookupTable(QStringLiteral("ContactTypes"), QStringLiteral("ContactType"));
        LookupTable(QStringLiteral("KeywordTypes"), QStringLiteral("KeywordType"));
        ReConnect();
        if (newNoteTypes)
            for (const char* name : {"General", "Personal", "Transaction"})
                ExecParams(QStringLiteral("insert into NoteTypes (NoteType_Name) values (:P0)"), {QString::fromLatin1(name)});
        if (newStatusTypes)
            for (const char* name : {"Active", "Inactive"})
                ExecParams(QStringLiteral("insert into StatusTypes (StatusType_Name) values (:P0)"), {QString::fromLatin1(name)});
        Commit();
    }

private:
    // True when the table was made now (so it still needs its rows).
    bool LookupTable(const QString& aTable, const QString& aStem)
    {
        const bool made = !TableExists(aTable);
        if (made) {
            ExecSQL(QStringLiteral("CREATE TABLE %1 (%2_ID DM_KEY, %2_Name DM_Name)").arg(aTable, aStem));
            ExecSQL(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %1_PK PRIMARY KEY (%2_ID)").arg(aTable, aStem));
        }
        EnsureKeyGenerator(aTable.toUpper(), (aStem + QStringLiteral("_ID")).toUpper());
        return made;
    }
};

// 1014: the engine refuses a new type for a blob column, so the notes move
// through a column of the new domain.
class TGroupInfoUpdate : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        if (FieldExists(QStringLiteral("GROUPINFO"), QStringLiteral("TEMP_NOTES")))
            return true;
        return TableExists(QStringLiteral("GROUPINFO"))
               && FieldSourceOf(QStringLiteral("GROUPINFO"), QStringLiteral("NOTES")).contains(QStringLiteral("RDB$"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        Trace::TracedCall(QStringLiteral("TGroupInfoUpdate.UpdateDB"), [this] { Run(); });
    }

private:
    void Run()
    {
        EnsureDomain(QStringLiteral("DM_MEMO"), QStringLiteral("Create Domain DM_MEMO AS blob sub_type 1"));
        const QString t = QStringLiteral("GROUPINFO");
        if (FieldSourceOf(t, QStringLiteral("NOTES")).contains(QStringLiteral("RDB$"))) {
            if (!FieldExists(t, QStringLiteral("TEMP_NOTES"))) {
                AddColumns(t, QStringLiteral("TEMP_NOTES DM_MEMO"));
                ReConnect();
            }
            ExecSQL(QStringLiteral("update GROUPINFO set TEMP_NOTES = NOTES"));
            ExecSQL(QStringLiteral("alter table GROUPINFO drop NOTES"));
            ReConnect();
        }
        if (!FieldExists(t, QStringLiteral("NOTES"))) {
            AddColumns(t, QStringLiteral("NOTES DM_MEMO"));
            ReConnect();
        }
        if (FieldExists(t, QStringLiteral("TEMP_NOTES"))) {
            ExecSQL(QStringLiteral("update GROUPINFO set NOTES = TEMP_NOTES where TEMP_NOTES is not null"));
            ExecSQL(QStringLiteral("alter table GROUPINFO drop TEMP_NOTES"));
            ReConnect();
        }
    }
};

// 1017
class TCustomPensionPlans : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("CustomPlanInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        Trace::TraceMsg(QStringLiteral("Adding CustomPlanInfo table"));
        ExecSQL(QStringLiteral("CREATE TABLE CustomPlanInfo (CUSTOMPLAN_ID DM_KEY, CUSTOMPLANNAME VARCHAR(50) NOT NULL, "
                               "VISIBLE DM_TF DEFAULT 'T', DATA BLOB SUB_TYPE 1)"));
        const bool newGenerator = !GeneratorExists(QStringLiteral("GEN_CUSTOMPLAN_ID"));
        EnsureKeyGenerator(QStringLiteral("CUSTOMPLANINFO"), QStringLiteral("CUSTOMPLAN_ID"));
        if (newGenerator)
            ExecSQL(QStringLiteral("SET GENERATOR GEN_CUSTOMPLAN_ID TO 10000000"));
    }
};

// 1018: a NOT NULL column joins a table with rows only with a default, which
// is dropped again once every row has its value.
class TAgentLogin : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !GetDomainExists(QStringLiteral("DM_VARCHAR20"))
               || !FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("LoginName"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_VARCHAR20"), QStringLiteral("CREATE DOMAIN DM_VARCHAR20 AS VARCHAR(20)"));
        if (FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("LoginName")))
            return;
        ReConnect();
        // The stored password is a salted hash, longer than 20 characters.
        const QString password = GetDomainExists(QStringLiteral("DM_VARCHAR200")) ? QStringLiteral("DM_VARCHAR200")
                                                                                  : QStringLiteral("DM_VARCHAR20");
        AddColumns(QStringLiteral("AgentInfo"),
                   QStringLiteral("LoginName DM_VARCHAR20 default '' not null, ADD LoginPassword %1 default '' not null, "
                                  "ADD AdminRights DM_TF").arg(password));
        ReConnect();
        ExecSQL(QStringLiteral("Update AgentInfo set LoginName = '', LoginPassword = '', AdminRights = 'T'"));
        ExecSQL(QStringLiteral("ALTER TABLE AgentInfo ALTER LoginName DROP DEFAULT, ALTER LoginPassword DROP DEFAULT"));
        ReConnect();
    }
};

// 1020
class TRothCalculators : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("RothIRAInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE TABLE RothIRAInfo (RothIRA_ID DM_KEY, Client_ID DM_KEY, IllustrationType_ID DM_INTEGER, "
                               "TaxBracketBefore DM_FLOAT, TaxBracketAfter DM_FLOAT, RolloverMethod_ID DM_INTEGER, "
                               "RolloverValue DM_FLOAT, RolloverYears DM_FLOAT, DepPerYear DM_INTEGER, ActType_ID DM_INTEGER, "
                               "DepositAmt DM_FLOAT, DepositGrowth DM_FLOAT, InterestRate DM_FLOAT, ActValue DM_FLOAT)"));
        ExecSQL(QStringLiteral("ALTER TABLE RothIRAInfo ADD CONSTRAINT RothIRAInfo_PK PRIMARY KEY (RothIRA_ID)"));
        EnsureKeyGenerator(QStringLiteral("ROTHIRAINFO"), QStringLiteral("ROTHIRA_ID"));
    }
};

// 1027
class TFederalPension : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    // A run that stopped before its last table is finished; the rows are
    // converted only by the run that adds the columns or that last table.
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("PaycheckValue"))
               || !TableExists(QStringLiteral("DBYOSCostInfo"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        Trace::TracedCall(QStringLiteral("TFederalPension.UpdateDB"), [this] { Run(); });
    }

private:
    void Run()
    {
        const bool convert = RequiresUpdate();
        AddColumnsIfMissing(QStringLiteral("PersonInfo"), QStringLiteral("PaycheckValue"), QStringLiteral(
            "PaycheckValue DM_FLOAT, ADD PayPerYear DM_INTEGER default 12, ADD RaiseCheckNo DM_INTEGER default 7, "
            "ADD RetireStartMethod_ID DM_INTEGER default 0, ADD RetireStartAge DM_FLOAT default 65, "
            "ADD RetireStartDate DM_DATE, ADD LifeExpectMethod DM_INTEGER default 0, "
            "ADD LifeExpectOffset DM_FLOAT default 5, ADD LifeExpectAge DM_FLOAT, "
            "ADD SSStartMethod DM_INTEGER default 0, ADD SSValueMethod DM_INTEGER default 0, "
            "ADD FedEmployeeType_ID DM_INTEGER default 0, ADD FedRetirementType_ID DM_INTEGER default 0, "
            "ADD FedTransfer_ID DM_INTEGER default 0, ADD FedTransferDate DM_DATE, "
            "ADD ServiceBreaks_ID DM_INTEGER default 0, ADD Fed40SSQuaters DM_TF default 'F', "
            "ADD MILITARYSVCDEPMADE DM_TF default 'F', ADD FedTSPModel_ID DM_INTEGER, "
            "ADD FedTSPBalance DM_FLOAT default 0, ADD FedTSPPercent DM_FLOAT default 0, "
            "ADD TSPDistAccount_ID DM_INTEGER default 0, ADD TSPTierMethod_ID DM_INTEGER default 0, "
            "ADD MilitarySvc_ID DM_INTEGER default 0, ADD MilitaryStartDate DM_DATE, ADD MilitaryEndDate DM_DATE, "
            "ADD MilitaryYOS DM_FLOAT, ADD CSRSSickHoursPerWeek DM_FLOAT default 0, "
            "ADD CSRSSickAccumHours DM_INTEGER default 0, ADD DCPayoutPercent DM_FLOAT default 0, "
            "ADD LifeExpectAdj DM_FLOAT default 0"));
        AddColumnsIfMissing(QStringLiteral("PensionInfo"), QStringLiteral("SavingsActive"), QStringLiteral(
            "SavingsActive DM_TF_T, ADD KnownIncomeActive DM_TF_T, ADD CashInfusionActive DM_TF_T, "
            "ADD LifeExpectBalance DM_FLOAT default 0, ADD SpouseMethod_ID DM_INTEGER default 0, "
            "ADD IncomeNeedsMethod_ID DM_INTEGER default 0, ADD IncomeModel_ID DM_INTEGER default 0, "
            "ADD IncomeAdjPercent DM_FLOAT default 0"));
        AddColumnsIfMissing(QStringLiteral("EmploymentHistoryInfo"), QStringLiteral("PENSIONPLAN_ID"),
                            QStringLiteral("PENSIONPLAN_ID DM_INTEGER, ADD TemporarySvc DM_TF, ADD BuyBackCost DM_FLOAT"));
        Table(QStringLiteral("TSPAllocInfo"), QStringLiteral("TSPALLOC_ID"),
              QStringLiteral("TSPALLOC_ID DM_KEY, PERSON_ID DM_KEY, TSPTYPE_ID DM_KEY, Allocation DM_FLOAT, "
                             "Balance DM_FLOAT, Rate DM_FLOAT"),
              QStringLiteral("ADD CONSTRAINT TSPAllocInfo_PK PRIMARY KEY (TSPALLOC_ID), ADD CONSTRAINT TSPAllocInfo_FK1 "
                             "FOREIGN KEY (PERSON_ID) REFERENCES PERSONINFO (PERSON_ID) ON DELETE CASCADE"));
        Table(QStringLiteral("RetireDistInfo"), QStringLiteral("RETIREDIST_ID"),
              QStringLiteral("RetireDist_ID DM_KEY, Client_ID DM_KEY, DistType_ID DM_KEY, DISTLENGTH DM_INTEGER, "
                             "DistValue DM_FLOAT, EventType_ID DM_KEY, EventStartValue DM_FLOAT"),
              QStringLiteral("ADD CONSTRAINT RetireDistInfo_PK PRIMARY KEY (RetireDist_ID), ADD CONSTRAINT RetireDistInfo_FK1 "
                             "FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        Table(QStringLiteral("RetireIncomeInfo"), QStringLiteral("RETIREINCOME_ID"),
              QStringLiteral("RetireIncome_ID DM_KEY, Client_ID DM_KEY, RetireEvent_ID DM_KEY, ClientAge DM_FLOAT, "
                             "YearsAfterRetire DM_FLOAT, IncomePercent DM_FLOAT"),
              QStringLiteral("ADD CONSTRAINT RetireIncomeInfo_PK PRIMARY KEY (RetireIncome_ID), "
                             "ADD FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        Table(QStringLiteral("TSPContribTierInfo"), QStringLiteral("TSPCONTRIBTIER_ID"),
              QStringLiteral("TSPCONTRIBTIER_ID DM_KEY, PERSON_ID DM_KEY, TIEREVENT_ID DM_KEY, CONTRIBTYPE_ID DM_KEY, "
                             "AGE DM_FLOAT, PERCENT DM_FLOAT"),
              QStringLiteral("ADD CONSTRAINT TSPContribTierInfo_PK PRIMARY KEY (TSPCONTRIBTIER_ID), "
                             "ADD CONSTRAINT TSPContribTierInfo_FK1 FOREIGN KEY (PERSON_ID) "
                             "REFERENCES PERSONINFO (PERSON_ID) ON DELETE CASCADE"));
        ExecSQL(QStringLiteral("alter domain DM_SSMETHOD set default 0"));
        Table(QStringLiteral("FEGLIInfo"), QStringLiteral("FEGLI_ID"),
              QStringLiteral("FEGLI_ID DM_KEY, Person_ID DM_KEY, Years DM_INTEGER, BasicCoverage DM_TF, PostalEE DM_TF, "
                             "BasicReduction DM_INTEGER, OptionA DM_TF, OptionB DM_TF, OptionBMultiplier DM_INTEGER, "
                             "OptionBReduction DM_TF, OptionC DM_TF, OptionCSpouse DM_TF, OptionCMultiplier DM_INTEGER, "
                             "OptionCReduction DM_TF"),
              QStringLiteral("ADD CONSTRAINT FEGLIInfo_PK PRIMARY KEY (FEGLI_ID), ADD CONSTRAINT FEGLIInfo_FK1 "
                             "FOREIGN KEY (PERSON_ID) REFERENCES PERSONINFO (PERSON_ID) ON DELETE CASCADE"));
        Table(QStringLiteral("FEGLIDependentInfo"), QStringLiteral("FEGLIDEPENDENT_ID"),
              QStringLiteral("FEGLIDependent_ID DM_KEY, FEGLI_ID DM_KEY, NAME DM_VARCHAR20, DOB DM_DATE, CONTINUE_22 DM_TF"),
              QStringLiteral("ADD CONSTRAINT FEGLIDependentInfo_PK PRIMARY KEY (FEGLIDependent_ID), "
                             "ADD CONSTRAINT FEGLIDependentInfo_FK1 FOREIGN KEY (FEGLI_ID) "
                             "REFERENCES FEGLIInfo (FEGLI_ID) ON DELETE CASCADE"));
        AddColumnsIfMissing(QStringLiteral("SavingsInfo"), QStringLiteral("PayoutPercent"), QStringLiteral("PayoutPercent DM_FLOAT"));
        Table(QStringLiteral("DBYOSCostInfo"), QStringLiteral("DBYOSCOST_ID"),
              QStringLiteral("DBYOSCost_ID DM_KEY, Person_ID DM_KEY, YOSToPurchase DM_FLOAT, AddLifeYears DM_FLOAT, "
                             "PaymentMethod DM_INTEGER, LumpSumPayment DM_FLOAT, LumpSumDateMethod DM_INTEGER, "
                             "LumpSumDate DM_DATE, NumMonths DM_INTEGER, MonthlyPayment DM_FLOAT, "
                             "MonthlyDateMehtod DM_INTEGER, MonthlyDate DM_DATE"),
              QStringLiteral("ADD CONSTRAINT DBYOSCostInfo_PK PRIMARY KEY (DBYOSCost_ID), ADD CONSTRAINT DBYOSCostInfo_FK1 "
                             "FOREIGN KEY (Person_ID) REFERENCES PersonInfo (PERSON_ID) ON DELETE CASCADE"));
        if (!convert)
            return;
        ExecSQL(QStringLiteral("ALTER DOMAIN DM_RETIREMONTH DROP CONSTRAINT"));
        ExecSQL(QStringLiteral("ALTER DOMAIN DM_RETIREMONTH ADD CHECK (VALUE BETWEEN 1 AND 12)"));
        ReConnect();
        ExecSQL(QStringLiteral(
            "Update PersonInfo set PaycheckValue = cast(AnnualIncome / 0.12 as integer)/100.00,\rPayPerYear = 12,\r"
            "RetireMonth = RetireMonth + 1,\rRetireStartMethod_ID = 0,\rRetireStartAge = 65,\rRaiseCheckNo = 7,\r"
            "LifeExpectMethod = 0,\rLifeExpectOffset = 10,\rLifeExpectAge = 99,\rSSStartMethod = 0,\rSSValueMethod = 0,\r"
            "FedEmployeeType_ID = 0,\rFedRetirementType_ID = 0,\rFedTransfer_ID = 0,\rServiceBreaks_ID = 0,\r"
            "Fed40SSQuaters = 'F',\rMILITARYSVCDEPMADE = 'F',\rFedTSPModel_ID = 0,\rFedTSPBalance = 0,\r"
            "FEDTSPPercent = 0,\rCSRSSickHoursPerWeek = 0,\rCSRSSickAccumHours = 0,\rDCPayoutPercent = 0,\r"
            "TSPDistAccount_ID = 0,\rTSPTierMethod_ID = 0,\rMilitarySvc_ID = 0,\rLifeExpectAdj = 0,\rMilitaryYOS = 0"));
        ExecSQL(QStringLiteral("Update EmploymentHistoryInfo set TemporarySvc = 'F', BuyBackCost = 0"));
        static constexpr int SSMethods[][3] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 1, 1}, {5, 2, 1}, {6, 3, 1}};
        for (const auto& m : SSMethods)
            ExecSQL(QStringLiteral("Update PersonInfo set SSStartMethod = %1, SSValueMethod = %2 where SSMethod_ID = %3")
                        .arg(m[1]).arg(m[2]).arg(m[0]));
        ExecSQL(QStringLiteral("Update PensionInfo Set SavingsActive = 'T', KnownIncomeActive = 'T', CashInfusionActive = 'T',\r"
                               "LifeExpectBalance = 0, SpouseMethod_ID = 0, IncomeNeedsMethod_ID = 0, IncomeAdjPercent = 0"));
        ExecSQL(QStringLiteral("Update SavingsInfo set PayoutPercent = 4"));
        ReConnect();
    }
    void Table(const QString& aTable, const QString& aKey, const QString& aColumns, const QString& aConstraints)
    {
        if (!TableExists(aTable)) {
            ExecSQL(QStringLiteral("CREATE TABLE %1 (%2)").arg(aTable, aColumns));
            ExecSQL(QStringLiteral("ALTER TABLE %1 %2").arg(aTable, aConstraints));
        }
        EnsureKeyGenerator(aTable.toUpper(), aKey);
    }
};

// 1028
class TLoanMinimizer : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("LoanInfo")) || !TableExists(QStringLiteral("LoanActInfo"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!TableExists(QStringLiteral("LoanInfo"))) {
            ExecSQL(QStringLiteral("CREATE TABLE LOANINFO (Loan_ID DM_KEY, CLIENT_ID DM_KEY, ACT_BALANCE DM_FLOAT, "
                                   "PAYPERYEAR DM_INTEGER, DEPPERYEAR DM_INTEGER, DEPOSIT DM_FLOAT, GROWTH DM_FLOAT, "
                                   "RATEOFRETURN DM_FLOAT, TAXBACKET DM_FLOAT, LOANRATE DM_FLOAT, LOANABLEPERCENT DM_FLOAT, "
                                   "CURRENT_LOAN DM_TF, LOANBALANCE DM_FLOAT, LOANPAYMENT DM_FLOAT, INCREASE_TO_TSA DM_FLOAT, "
                                   "BASE_RATE DM_FLOAT)"));
            ExecSQL(QStringLiteral("ALTER TABLE LOANINFO ADD CONSTRAINT LoanInfo_PK PRIMARY KEY (Loan_ID), "
                                   "ADD CONSTRAINT LoanInfo_FK1 FOREIGN KEY (Client_ID) REFERENCES ClientInfo (CLIENT_ID) "
                                   "ON DELETE CASCADE"));
        }
        EnsureKeyGenerator(QStringLiteral("LOANINFO"), QStringLiteral("LOAN_ID"));
        if (!TableExists(QStringLiteral("LoanActInfo"))) {
            ExecSQL(QStringLiteral("CREATE TABLE LoanActInfo (LoanAct_ID DM_KEY, CLIENT_ID DM_KEY, ACTTYPE_ID DM_INTEGER, "
                                   "ACTNAME DM_VARCHAR20, BALANCE DM_FLOAT, PAYMENT DM_FLOAT, APR DM_FLOAT)"));
            ExecSQL(QStringLiteral("ALTER TABLE LoanActInfo ADD CONSTRAINT LoanActInfo_PK PRIMARY KEY (LoanAct_ID), "
                                   "ADD CONSTRAINT LoanActInfo_FK1 FOREIGN KEY (CLIENT_ID) REFERENCES ClientInfo (CLIENT_ID) "
                                   "ON DELETE CASCADE"));
        }
        EnsureKeyGenerator(QStringLiteral("LOANACTINFO"), QStringLiteral("LOANACT_ID"));
    }
};

// 1030
class TCashInfusionAct : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("CashInfusionInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE TABLE CashInfusionInfo (CASHINFUSION_ID DM_KEY, CLIENT_ID DM_KEY, FUND_NAME VARCHAR(50), "
                               "TRIGGER_ID DM_INTEGER, TRIGGER_VALUE DM_FLOAT, GROWTH DM_FLOAT, DISTVALUE DM_FLOAT)"));
        ExecSQL(QStringLiteral("ALTER TABLE CashInfusionInfo ADD CONSTRAINT CashInfusionInfo_PK PRIMARY KEY (CASHINFUSION_ID), "
                               "ADD FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        EnsureKeyGenerator(QStringLiteral("CASHINFUSIONINFO"), QStringLiteral("CASHINFUSION_ID"));
    }
};

// 1031
class TImportSettingsTable : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("ImportSettingsInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_MEMO"), QStringLiteral("Create Domain DM_MEMO AS blob sub_type 1"));
        ExecSQL(QStringLiteral("CREATE TABLE ImportSettingsInfo (ImportSettings_ID DM_KEY, Created_Datetime DM_Datetime, "
                               "Updated_Datetime DM_Datetime, Name DM_NAME, Settings DM_MEMO)"));
        EnsureKeyGenerator(QStringLiteral("IMPORTSETTINGSINFO"), QStringLiteral("IMPORTSETTINGS_ID"),
                     QStringLiteral("\rNew.Created_Datetime = Current_Timestamp;\rNew.Updated_DateTime = Current_Timestamp;\r"));
        if (!TriggerExists(QStringLiteral("TRIG_IMPORTSETTINGSINFO_BU")))
            ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_ImportSettingsInfo_BU FOR ImportSettingsInfo BEFORE UPDATE\r"
                                   "AS BEGIN\r  NEW.UPDATED_DATETIME = Current_Timestamp;\rEND;"));
    }
};

// 1032: the key triggers of two tables once drew from a shared generator.
class TRestoreGenerators : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !GeneratorExists(QStringLiteral("GEN_ROTHIRA_ID")) || !GeneratorExists(QStringLiteral("GEN_CUSTOMPLAN_ID"))
               || TriggerUses(QStringLiteral("TRIG_CUSTOMPLANINFO_BI"), QStringLiteral("GEN_ALLTABLES_ID"))
               || TriggerUses(QStringLiteral("TRIG_ROTHIRAINFO_BI"), QStringLiteral("GEN_ALLTABLES"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!GeneratorExists(QStringLiteral("GEN_ROTHIRA_ID"))) {
            ExecSQL(QStringLiteral("Create Generator GEN_ROTHIRA_ID"));
            const int64_t next = SelectInt(QStringLiteral("Select Max(ROTHIRA_ID) from RothIRAInfo")) + 1;
            ExecSQL(QStringLiteral("SET GENERATOR GEN_ROTHIRA_ID TO %1").arg(next));
        }
        if (!GeneratorExists(QStringLiteral("GEN_CUSTOMPLAN_ID"))) {
            ExecSQL(QStringLiteral("Create Generator GEN_CUSTOMPLAN_ID"));
            const int64_t next =
                std::max<int64_t>(SelectInt(QStringLiteral("Select Max(CUSTOMPLAN_ID) from CustomPlanInfo")) + 1, 10000000);
            ExecSQL(QStringLiteral("SET GENERATOR GEN_CUSTOMPLAN_ID TO %1").arg(next));
        }
        if (TriggerUses(QStringLiteral("TRIG_ROTHIRAINFO_BI"), QStringLiteral("GEN_ALLTABLES_ID")))
            ExecSQL(QStringLiteral("ALTER TRIGGER trig_rothirainfo_bi\r\nactive before insert position 0\r\nAS BEGIN\r\n"
                                   "  IF(NEW.ROTHIRA_ID IS NULL) THEN NEW.ROTHIRA_ID = GEN_ID(GEN_ROTHIRA_ID, 1);\r\nEND"));
        if (TriggerUses(QStringLiteral("TRIG_CUSTOMPLANINFO_BI"), QStringLiteral("GEN_ALLTABLES_ID")))
            ExecSQL(QStringLiteral("ALTER TRIGGER trig_customplaninfo_bi\r\nactive before insert position 0\r\nAS BEGIN\r\n"
                                   "  IF(NEW.CUSTOMPLAN_ID IS NULL) THEN NEW.CUSTOMPLAN_ID = GEN_ID(GEN_CUSTOMPLAN_ID, 1);\r\nEND"));
    }

private:
    bool TriggerUses(const QString& aTrigger, const QString& aText)
    {
        QString table, source;
        return TriggerExists(aTrigger, table, source) && source.contains(aText, Qt::CaseInsensitive);
    }
};

// 1033: custom plans that share an id get ids of their own; the persons of
// such an id keep the plan of the second row, the one that took the id over.
class TFixCustomPlansTable : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        QStringList keys;
        GetPrimaryKeys(QStringLiteral("CUSTOMPLANINFO"), keys);
        return !keys.contains(QStringLiteral("PK_CUSTOMPLANINFO"), Qt::CaseInsensitive);
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const int64_t highest = SelectInt(QStringLiteral("Select Max(CustomPlan_ID) from CustomPlanInfo"));
        if (DB().GeneratorValue(QStringLiteral("GEN_CUSTOMPLAN_ID"), 0) < highest)
            ExecSQL(QStringLiteral("SET GENERATOR GEN_CUSTOMPLAN_ID TO %1").arg(highest));
        const auto duplicated = ReadRows(QStringLiteral(
            "select CustomPlan_ID, count(*) as ItemCount from CustomPlanInfo group by 1 having Count(*) > 1"));
        for (const TRow& d : duplicated) {
            const int id = d[0].toInt();
            // In the order the rows were stored.
            const auto rows = ReadRows(QStringLiteral("select CUSTOMPLANNAME, VISIBLE, DATA from CUSTOMPLANINFO "
                                                      "where CUSTOMPLAN_ID = %1 order by RDB$DB_KEY").arg(id));
            int target = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                const int newId = int(DB().GeneratorValue(QStringLiteral("GEN_CUSTOMPLAN_ID"), 1));
                ExecParams(QStringLiteral("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME, VISIBLE, DATA) "
                                          "values (:P0, :P1, :P2, :P3)"),
                           {newId, rows[i][0], rows[i][1], rows[i][2]});
                if (i == 1)
                    target = newId;
            }
            // The copies, the persons and the removal of the old rows commit together.
            ExecParams(QStringLiteral("update PersonInfo set PensionPlan_ID = :P0 where PensionPlan_ID = :P1"), {target, id});
            ExecParams(QStringLiteral("Delete from CustomPlanInfo where CustomPlan_ID = :P0"), {id});
            Commit();
        }
        ReConnect();
        if (!ConstraintExists(QStringLiteral("CUSTOMPLANINFO"), QStringLiteral("PK_CUSTOMPLANINFO")))
            ExecSQL(QStringLiteral("alter table CUSTOMPLANINFO add constraint PK_CUSTOMPLANINFO primary key (CUSTOMPLAN_ID)"));
    }
};

// 1039
class TCollegeTables : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("CollegeInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_STR30"), QStringLiteral("create domain DM_STR30 varchar(30)"));
        const bool newTypes = !TableExists(QStringLiteral("CollegeTypes"));
        if (newTypes)
            ExecSQL(QStringLiteral("CREATE TABLE CollegeTypes (CollegeType_ID DM_KEY, CollegeTypeName DM_STR30, "
                                   "Visible DM_TF, AnnualCost DM_FLOAT)"));
        const bool newGenerator = !GeneratorExists(QStringLiteral("GEN_COLLEGETYPE_ID"));
        EnsureKeyGenerator(QStringLiteral("COLLEGETYPES"), QStringLiteral("COLLEGETYPE_ID"));
        if (newGenerator)
            ExecSQL(QStringLiteral("SET GENERATOR GEN_COLLEGETYPE_ID TO 101"));
        ExecSQL(QStringLiteral("CREATE TABLE CollegeInfo (College_ID DM_KEY, Client_ID DM_KEY, Data DM_MEMO)"));
        EnsureKeyGenerator(QStringLiteral("COLLEGEINFO"), QStringLiteral("COLLEGE_ID"));
        ExecSQL(QStringLiteral("ALTER TABLE CollegeInfo ADD CONSTRAINT COLLEGEINFO_FK1 FOREIGN KEY (CLIENT_ID) "
                               "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        ReConnect();
        if (!newTypes)
            return;
        struct TCollegeType { int Id; const char* Name; int Cost; };
        static constexpr TCollegeType Types[] = {{1, "Public University", 7082}, {2, "Graduate School", 12579},
                                                 {3, "Private University", 21010}, {4, "Law School", 22589},
                                                 {5, "Medical School", 28240}};
        for (const TCollegeType& t : Types)
            ExecParams(QStringLiteral("insert into CollegeTypes (CollegeType_ID, CollegeTypeName, Visible, AnnualCost) "
                                      "values (:P0, :P1, 'T', :P2)"),
                       {t.Id, QString::fromLatin1(t.Name), t.Cost});
        Commit();
    }
};

// 1043
class TRateOfReturnTbl : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("RateOfReturnInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE TABLE RATEOFRETURNINFO (ROR_ID DM_KEY, CLIENT_ID DM_KEY, DATA DM_MEMO)"));
        EnsureKeyGenerator(QStringLiteral("RATEOFRETURNINFO"), QStringLiteral("ROR_ID"));
        ExecSQL(QStringLiteral("ALTER TABLE RATEOFRETURNINFO ADD CONSTRAINT RATEOFRETURN_FK1 FOREIGN KEY (CLIENT_ID) "
                               "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
    }
};

// 1044
class TCustomTSPAllocTbl : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TableExists(QStringLiteral("TSPCustomAllocInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("CREATE TABLE TSPCustomAllocInfo (TSPCUSTOMALLOC_ID DM_KEY, PERSON_ID DM_KEY, "
                               "LIFECYCLE_ID DM_INTEGER, BALANCE DM_FLOAT, CONTRIBPERCENT DM_FLOAT, CONTRIBDOLLAR DM_FLOAT)"));
        EnsureKeyGenerator(QStringLiteral("TSPCUSTOMALLOCINFO"), QStringLiteral("TSPCUSTOMALLOC_ID"));
        ExecSQL(QStringLiteral("ALTER TABLE TSPCustomAllocInfo ADD CONSTRAINT TSPCUSTOMALLOC_PK PRIMARY KEY (TSPCUSTOMALLOC_ID), "
                               "ADD CONSTRAINT TSPCustomAllocInfo_FK1 FOREIGN KEY (PERSON_ID) "
                               "REFERENCES PERSONINFO (PERSON_ID) ON DELETE CASCADE"));
        if (AddColumnsIfMissing(QStringLiteral("TSPAllocInfo"), QStringLiteral("ContribPercent"),
                                QStringLiteral("ContribPercent DM_FLOAT, ADD ContribDollar DM_FLOAT"))) {
            ReConnect();
            ExecSQL(QStringLiteral("Update TSPAllocInfo set ContribPercent = 0, ContribDollar = 0"));
        }
    }
};

// 1046: each group is added only while missing, so a run that stopped
// half-way is finished; the starting values are set by the run that ends it.
class TGapTaxationModel : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("PensionInfo"), QStringLiteral("RetireIncomeMethod_ID"))
               || !FieldExists(QStringLiteral("RetireDistInfo"), QStringLiteral("Taxable"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_STR30"), QStringLiteral("create domain DM_STR30 varchar(30)"));
        AddColumnsIfMissing(QStringLiteral("PensionInfo"), QStringLiteral("RetireIncomeMethod_ID"), QStringLiteral(
            "PreRetireInflation DM_FLOAT, ADD RetireIncomeMethod_ID DM_INTEGER, ADD FedTaxMethod_ID DM_INTEGER, "
            "ADD FedTaxModel_ID DM_INTEGER, ADD FedTaxCustomTable_ID DM_INTEGER, ADD FedTaxDeductions DM_FLOAT, "
            "ADD StateTaxMethod_ID DM_INTEGER, ADD StateTaxCustomTable_ID DM_INTEGER, ADD StateTaxRate DM_FLOAT, "
            "ADD StateTaxDeductions DM_FLOAT, ADD NeedAfterTaxClient DM_FLOAT, ADD NeedAfterTaxFirst DM_FLOAT, "
            "ADD NeedAfterTaxBoth DM_FLOAT, ADD NeedAfterTaxSurvivor DM_FLOAT, ADD RestrictedFundsDistMethod_ID DM_INTEGER, "
            "ADD RestrictedFundsTaxMethod_ID DM_INTEGER, ADD FedStCapitalGainsBracket DM_FLOAT, ADD CustomValues DM_MEMO"));
        if (!TableExists(QStringLiteral("IncomeChangeInfo"))) {
            ExecSQL(QStringLiteral("CREATE TABLE IncomeChangeInfo (INCOMECHANGE_ID DM_KEY, CLIENT_ID DM_KEY, EVENT_ID DM_INTEGER, "
                                   "EVENTVALUE DM_FLOAT, CHANGE_METHOD_ID DM_INTEGER, CHANGE_PERCENT DM_FLOAT, "
                                   "ChANGE_DOLLAR DM_FLOAT)"));
            ExecSQL(QStringLiteral("ALTER TABLE IncomeChangeInfo ADD CONSTRAINT IncomeChangeInfo_PK PRIMARY KEY (INCOMECHANGE_ID), "
                                   "ADD CONSTRAINT IncomeChangeInfo_FK1 FOREIGN KEY (CLIENT_ID) "
                                   "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE"));
        }
        EnsureKeyGenerator(QStringLiteral("INCOMECHANGEINFO"), QStringLiteral("INCOMECHANGE_ID"));
        if (!TableExists(QStringLiteral("RetireTaxTableInfo"))) {
            ExecSQL(QStringLiteral("CREATE TABLE RetireTaxTableInfo (RetireTaxTable_ID DM_KEY, TableName DM_STR30, "
                                   "TableType DM_INTEGER, Data DM_MEMO)"));
            ExecSQL(QStringLiteral("ALTER TABLE RetireTaxTableInfo ADD CONSTRAINT RetireTaxTableInfo_PK "
                                   "PRIMARY KEY (RetireTaxTable_ID)"));
        }
        EnsureKeyGenerator(QStringLiteral("RETIRETAXTABLEINFO"), QStringLiteral("RETIRETAXTABLE_ID"));
        AddColumnsIfMissing(QStringLiteral("CashInfusionInfo"), QStringLiteral("CustomDistribution"), QStringLiteral(
            "CustomDistribution DM_TF, ADD DistMethod_ID DM_INTEGER, ADD DistReturn DM_FLOAT, ADD DistPrecent DM_FLOAT, "
            "ADD TaxMethod_ID DM_INTEGER, ADD TaxModel_ID DM_INTEGER, ADD TaxCostBasis DM_FLOAT"));
        AddColumnsIfMissing(QStringLiteral("SavingsInfo"), QStringLiteral("TaxMethod_ID"), QStringLiteral(
            "TaxMethod_ID DM_INTEGER, ADD TaxModel_ID DM_INTEGER, ADD TaxCostBasis DM_FLOAT, "
            "ADD TaxDistModel_ID DM_INTEGER, ADD TaxDistValue DM_FLOAT"));
        AddColumnsIfMissing(QStringLiteral("PersonInfo"), QStringLiteral("TSPContribMethod_ID"), QStringLiteral(
            "TSPContribMethod_ID DM_INTEGER, ADD FedTSPDollar DM_FLOAT, ADD DBFASValues DM_MEMO, "
            "ADD DCTaxDistModel_ID DM_INTEGER, ADD DCTaxDistTierCount DM_INTEGER, ADD DCTaxDistTierValue DM_FLOAT, "
            "ADD SSPERCENT DM_FLOAT"));
        AddColumnsIfMissing(QStringLiteral("KnownIncomeInfo"), QStringLiteral("TaxMethod_ID"), QStringLiteral(
            "TaxMethod_ID DM_INTEGER, ADD TaxModel_ID DM_INTEGER, ADD TaxCostBasis DM_FLOAT"));
        AddColumnsIfMissing(QStringLiteral("RetireDistInfo"), QStringLiteral("Taxable"), QStringLiteral("Taxable DM_TF"));
        ReConnect();
        ExecSQL(QStringLiteral("Update PensionInfo set PreRetireInflation = 0, RetireIncomeMethod_ID = 0, FedTaxMethod_ID = 0, "
                               "FedTaxModel_ID = 0, FedTaxDeductions = 0, StateTaxMethod_ID = 0, StateTaxRate = 10, "
                               "StateTaxDeductions = 0, NeedAfterTaxClient = 5000, NeedAfterTaxFirst = 5000, "
                               "NeedAfterTaxBoth = 8000, NeedAfterTaxSurvivor = 5000, RestrictedFundsDistMethod_ID = 0, "
                               "RestrictedFundsTaxMethod_ID = 0, FedStCapitalGainsBracket = 0"));
        ExecSQL(QStringLiteral("Update CashInfusionInfo set CustomDistribution = 'F', DistMethod_ID = 0, DistReturn = 6, "
                               "DistPrecent = 4, TaxMethod_ID = 0, TaxCostBasis = 0"));
        ExecSQL(QStringLiteral("Update SavingsInfo set TaxMethod_ID = 0, TaxCostBasis = 0, TaxDistModel_ID = 0, TaxDistValue = 0"));
        ExecSQL(QStringLiteral("Update PersonInfo set TSPContribMethod_ID = 0, FedTSPDollar = 0, DCTaxDistModel_ID = 0, "
                               "DCTaxDistTierCount = 1, DCTaxDistTierValue = 0, SSPERCENT = 100"));
        ExecSQL(QStringLiteral("Update KnownIncomeInfo set TaxMethod_ID = 0, TaxCostBasis = 0"));
        ExecSQL(QStringLiteral("Update RetireDistInfo set Taxable = 'T'"));
    }
};
} // namespace

TUpgradeFactory BuiltUpgradeStep1001to1046(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1004: return UpgradeFactory<TUpdateEmployerInfoERTSATypes>();
    case 1006: return UpgradeFactory<TColumnGroupsStep<AddPersonDBDropFields>>();
    case 1011: return UpgradeFactory<TIntegerDomain>();
    case 1012: return UpgradeFactory<TColumnGroupsStep<RothPaycheckActs>>();
    case 1016: return UpgradeFactory<TMEAEmployerNonProfit>();
    case 1019: return UpgradeFactory<TERCustomTSAPlans>();
    case 1029: return UpgradeFactory<TPaycheckProjectionsID>();
    case 1035: return UpgradeFactory<TRothFK>();
    case 1040: return UpgradeFactory<TEmployerFileRaiseCheckNo>();
    case 1001: return UpgradeFactory<TUpdateEmloyerInfoDefaultPreTaxValues>();
    case 1005: return UpgradeFactory<TAddGroupTableList>();
    case 1008: return UpgradeFactory<TAddClientNoteTables>();
    case 1014: return UpgradeFactory<TGroupInfoUpdate>();
    case 1017: return UpgradeFactory<TCustomPensionPlans>();
    case 1018: return UpgradeFactory<TAgentLogin>();
    case 1020: return UpgradeFactory<TRothCalculators>();
    case 1027: return UpgradeFactory<TFederalPension>();
    case 1028: return UpgradeFactory<TLoanMinimizer>();
    case 1030: return UpgradeFactory<TCashInfusionAct>();
    case 1031: return UpgradeFactory<TImportSettingsTable>();
    case 1032: return UpgradeFactory<TRestoreGenerators>();
    case 1033: return UpgradeFactory<TFixCustomPlansTable>();
    case 1039: return UpgradeFactory<TCollegeTables>();
    case 1043: return UpgradeFactory<TRateOfReturnTbl>();
    case 1044: return UpgradeFactory<TCustomTSPAllocTbl>();
    case 1046: return UpgradeFactory<TGapTaxationModel>();
    default: return {};
    }
}
