#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QBuffer>

namespace {

QString Steps1098to1139Latin1(const char* aText)
{
    return QString::fromLatin1(aText);
}

constexpr TColumnStepDef ColumnSteps1098to1139[] = {
    {1098, "StretchIRAInfo", "ActTypeID", "ActTypeID DM_INTEGER", "Update StretchIRAInfo set ActTypeID = 9"},
    {1105, "GroupHist", "Description", "Description DM_VARCHAR50", ""},
    {1111, "PensionInfo", "RetireBudget", "RetireBudget DM_MEMO", ""},
    {1116, "PersonInfo", "LifeExpectPercentile", "LifeExpectPercentile DM_FLOAT, ADD DCEERothContribMethod_ID DM_INTEGER, ADD DCEERothElective DM_FLOAT, "
     "ADD DCEERothElectiveDollar DM_FLOAT, ADD DCEERothContribIncMethod_ID DM_INTEGER, "
     "ADD DCEERothContribIncTerm DM_INTEGER, ADD DCEERothContribIncPercent DM_FLOAT, "
     "ADD DCEERothContribIncDollar DM_FLOAT, ADD DCEERothContribIncPercentage DM_FLOAT, "
     "ADD DCEERothContribChangeType_ID DM_INTEGER, ADD DCEERothContribChangeDetails DM_MEMO",
     "Update PersonInfo set LifeExpectPercentile = 60"},
    {1121, "KnownIncomeInfo", "SavePercent", "SavePercent DM_FLOAT", "Update KnownIncomeInfo set SavePercent = 100"},
    {1123, "PersonInfo", "FERSSuppHasCOLA", "FERSSuppHasCOLA DM_TF", "Update PersonInfo set FERSSuppHasCOLA = 'F'"},
    {1125, "PersonInfo", "SSModelID", "SSModelID DM_INTEGER", "Update PersonInfo set SSModelID = 0"},
    {1126, "PersonInfo", "DBDivorceReduceMethod", "DBDivorceReduceMethod DM_INTEGER, ADD DBDivorceReducePercent DM_FLOAT, ADD DBDivorceReduceDollar DM_FLOAT",
     "Update PersonInfo set DBDivorceReduceMethod = 0, DBDivorceReducePercent = 0, DBDivorceReduceDollar = 0"},
    {1127, "PersonInfo", "ProfitSharingClassTSA", "ProfitSharingClassTSA DM_VARCHAR20, ADD ProfitSharingClass457 DM_VARCHAR20", ""},
    {1131, "SocialSecurityInfo", "ClientHasWEP", "ClientHasWEP DM_TF, ADD ClientWEPYears DM_INTEGER, ADD ClientHasGPO DM_TF, ADD ClientPension DM_FLOAT, "
     "ADD SpouseHasWEP DM_TF, ADD SpouseWEPYears DM_INTEGER, ADD SpouseHasGPO DM_TF, ADD SpousePension DM_FLOAT",
     "Update SocialSecurityInfo set ClientHasWEP = \"F\", ClientWEPYears = 30, ClientHasGPO = \"F\", "
     "ClientPension = 0, SpouseHasWEP = \"F\", SpouseWEPYears = 30, SpouseHasGPO = \"F\", SpousePension = 0"},
    {1138, "EmployerInfo", "EmployerMode_ID", "EmployerMode_ID DM_INTEGER",
     "Update EmployerInfo set EmployerMode_ID = 1"},
};

constexpr TNewTableDef PensionMaxTable{
    "PensionMaxInfo",
    "CREATE TABLE PensionMaxInfo (PENSIONMAX_ID DM_KEY, CLIENT_ID DM_KEY NOT NULL, DATA DM_MEMO, "
    "CONSTRAINT PensionMaxInfo_PK PRIMARY KEY (PensionMax_ID), "
    "CONSTRAINT PensionMaxInfo_FK1 FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE)",
    "PensionMax_ID", "\rexecute procedure ClientInfoChanged(New.CLIENT_ID);", false, "PensionMaxInfo_BU",
    "CREATE TRIGGER PensionMaxInfo_BU FOR PensionMaxInfo ACTIVE BEFORE UPDATE POSITION 0\rAS\rBEGIN\r"
    "  execute procedure ClientInfoChanged(New.CLIENT_ID);\rEND"};

constexpr TNewTableDef SettingsInfoTable{
    "SettingsInfo",
    "CREATE TABLE SettingsInfo (SETTINGS_ID DM_KEY, DATA DM_MEMO, "
    "CONSTRAINT SettingsInfo_PK PRIMARY KEY (Settings_ID))",
    "", "", true, "", ""};

constexpr TNewTableDef GroupHistTable{
    "GroupHist",
    "CREATE TABLE GroupHist (GROUPHIST_ID DM_KEY, DATA DM_BINARY, "
    "CONSTRAINT GroupHist_PK PRIMARY KEY (GroupHist_ID))",
    "", "", true, "", ""};

constexpr TNewTableDef ReportLogTable{
    "ReportLogInfo",
    "CREATE TABLE ReportLogInfo (ReportLog_ID DM_KEY, Client_ID DM_KEY, Report_Timestamp DM_DATETIME, "
    "ReportType DM_VARCHAR30, CONSTRAINT ReportLogInfo_PK PRIMARY KEY (ReportLog_ID), "
    "CONSTRAINT ReportLogInfo_FK1 FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE)",
    "ReportLog_ID", "", true, "", ""};

constexpr TNewTableDef SocialSecurityTable{
    "SocialSecurityInfo",
    "CREATE TABLE SocialSecurityInfo (SocialSecurity_ID DM_KEY, Client_ID DM_KEY, LifeExpectAge DM_FLOAT, "
    "SSAge62 DM_FLOAT, SSFRA DM_FLOAT, SSAge70 DM_FLOAT, IncludeSPouse DM_TF, SpouseLifeExpectAge DM_FLOAT, "
    "SpouseSSAge62 DM_FLOAT, SpouseSSFRA DM_FLOAT, SpouseSSAge70 DM_FLOAT, SSInflationMethod_ID DM_INTEGER, "
    "SSCustomInflation DM_FLOAT, IncludeCustom DM_TF, CustomClientStartFRA DM_TF, CustomClientAge DM_FLOAT, "
    "CustomSpouseStartFRA DM_TF, CustomSpouseAge DM_FLOAT, CustomFileSuspendOption_ID DM_INTEGER, "
    "CONSTRAINT SocialSecurityInfo_PK PRIMARY KEY (SocialSecurity_ID), "
    "CONSTRAINT SocialSecurityInfo_FK1 FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE)",
    "SocialSecurity_ID", "", true, "", ""};

constexpr TNewTableDef AnnuityActTable{
    "AnnuityActInfo",
    "CREATE TABLE AnnuityActInfo (AnnuityAct_ID DM_KEY, Name DM_STR30, Client_ID DM_KEY, Owner_ID DM_INTEGER, "
    "Data DM_MEMO, CONSTRAINT AnnuityActInfo_PK PRIMARY KEY (AnnuityAct_ID), "
    "CONSTRAINT AnnuityActInfo_FK1 FOREIGN KEY (CLIENT_ID) REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE)",
    "AnnuityAct_ID", "", true, "", ""};

// The column groups of the steps that only add columns.
struct GroupTables
{
    // 1107
    static constexpr std::initializer_list<TColumnGroup> TSPRoth = {
        {"TSPAllocInfo", "RothAllocation",
         "RothAllocation DM_FLOAT, ADD RothBalance DM_FLOAT, ADD RothContribDollar DM_FLOAT, "
         "ADD RothContribPercent DM_FLOAT",
         "Update TSPAllocInfo set RothAllocation = 0, RothBalance = 0, RothContribDollar = 0, RothContribPercent = 0"},
        {"PersonInfo", "FedTSPUseRothAct",
         "FedTSPUseRothAct DM_TF, ADD FedTSPRothBalance DM_FLOAT, ADD FedTSPRothPercent DM_FLOAT, "
         "ADD FedTSPRothDollar DM_FLOAT",
         "Update PersonInfo set FedTSPUseRothAct = \"T\", FedTSPRothBalance = 0, FedTSPRothPercent = 0, "
         "FedTSPRothDollar = 0"},
        {"TSPCustomAllocInfo", "RothBalance",
         "RothBalance DM_FLOAT, ADD RothContribDollar DM_FLOAT, ADD RothContribPercent DM_FLOAT",
         "Update TSPCustomAllocInfo set RothBalance = 0, RothContribDollar = 0, RothContribPercent = 0"},
    };
    // 1115
    static constexpr std::initializer_list<TColumnGroup> IntCalc = {
        {"InterestCalcInfo", "StartDate", "StartDate DM_INTEGER", ""},
        {"InterestCalcInfo", "EndDate", "EndDate DM_INTEGER", ""},
        {"InterestCalcInfo", "TaxRate", "TaxRate DM_FLOAT", ""},
    };
    // 1130
    static constexpr std::initializer_list<TColumnGroup> AssetTypes = {
        {"PensionInfo", "TrackAssetTypes", "TrackAssetTypes DM_TF", "Update PensionInfo set TrackAssetTypes = \"F\""},
        {"SavingsInfo", "AccumAssetType_ID", "AccumAssetType_ID DM_INTEGER, ADD DistAssetType_ID DM_INTEGER",
         "Update SavingsInfo set AccumAssetType_ID = 0, DistAssetType_ID = 0"},
        {"CashInfusionInfo", "DistAssetType_ID", "DistAssetType_ID DM_INTEGER",
         "Update CashInfusionInfo set DistAssetType_ID = 0"},
        {"KnownIncomeInfo", "DistAssetType_ID", "DistAssetType_ID DM_INTEGER",
         "Update KnownIncomeInfo set DistAssetType_ID = 0"},
        {"PersonInfo", "DCPreTaxAccumAssetType_ID",
         "DCPreTaxAccumAssetType_ID DM_INTEGER, ADD DCPreTaxDistAssetType_ID DM_INTEGER, "
         "ADD DCRothAccumAssetType_ID DM_INTEGER, ADD DCRothDistAssetType_ID DM_INTEGER",
         "Update PersonInfo set DCPreTaxAccumAssetType_ID = 0, DCPreTaxDistAssetType_ID = 0, "
         "DCRothAccumAssetType_ID = 0, DCRothDistAssetType_ID = 0"},
    };
    // 1132
    static constexpr std::initializer_list<TColumnGroup> Payout = {
        {"PersonInfo", "TSPPreTaxAnnity_ID",
         "TSPPreTaxAnnity_ID DM_INTEGER, ADD TSPRothAnnity_ID DM_INTEGER, ADD DCPreTaxPayoutDollar DM_FLOAT, "
         "ADD DCRothPayoutDollar DM_FLOAT",
         "Update PersonInfo set TSPPreTaxAnnity_ID = 0, TSPRothAnnity_ID = 0, DCPreTaxPayoutDollar = 0, "
         "DCRothPayoutDollar = 0"},
        {"SavingsInfo", "PayoutDollar", "PayoutDollar DM_FLOAT", "Update SavingsInfo set PayoutDollar = 0"},
        {"PensionInfo", "DefaultPayoutDollar", "DefaultPayoutDollar DM_FLOAT",
         "Update PensionInfo set DefaultPayoutDollar = 0"},
    };
    // 1134
    static constexpr std::initializer_list<TColumnGroup> MarketResponsive = {
        {"PersonInfo", "DCPreTaxAssetAlloc_ID",
         "DCPreTaxAssetAlloc_ID DM_INTEGER, ADD DCRothAssetAlloc_ID DM_INTEGER, "
         "ADD DCPreTaxTimeHorizon_ID DM_INTEGER, ADD DCRothTimeHorizon_ID DM_INTEGER",
         "Update PersonInfo set DCPreTaxAssetAlloc_ID = 0, DCRothAssetAlloc_ID = 0, DCPreTaxTimeHorizon_ID = 0, "
         "DCRothTimeHorizon_ID = 0"},
        {"SavingsInfo", "AssetAlloc_ID", "AssetAlloc_ID DM_INTEGER, ADD TimeHorizon_ID DM_INTEGER",
         "Update SavingsInfo set AssetAlloc_ID = 0, TimeHorizon_ID = 0"},
        {"PensionInfo", "DefaultAssetAlloc_ID", "DefaultAssetAlloc_ID DM_INTEGER, ADD DefaultTimeHorizon_ID DM_INTEGER",
         "Update PensionInfo set DefaultAssetAlloc_ID = 0, DefaultTimeHorizon_ID = 0"},
    };
    // 1135: the columns; the triggers follow in the step.
    static constexpr std::initializer_list<TColumnGroup> Timestamps = {
        {"PaycheckInfo", "Updated_DateTime", "Created_DateTime DM_DATETIME, ADD Updated_DateTime DM_DATETIME", ""},
        {"PensionInfo", "Updated_DateTime", "Created_DateTime DM_DATETIME, ADD Updated_DateTime DM_DATETIME", ""},
        {"AssetAllocInfo", "Updated_DateTime", "Created_DateTime DM_DATETIME, ADD Updated_DateTime DM_DATETIME", ""},
    };
};

// 1099: the stored bytes of every agent's settings move unchanged. Each stage
// tests what the last run left, so the settings survive a run that stopped
// with them only in TEMP_SETTINGS.
class TAgentInfoSettingsToBinary : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !GetDomainExists(QStringLiteral("DM_BINARY")) || !SettingsIsBinary()
               || FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("TEMP_SETTINGS"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!GetDomainExists(QStringLiteral("DM_BINARY"))) {
            ExecSQL(QStringLiteral("CREATE DOMAIN DM_BINARY AS BLOB SUB_TYPE 0 SEGMENT SIZE 80;"));
            ReConnect();
        }
        const bool hasSettings = FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("SETTINGS"));
        bool hasTemp = FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("TEMP_SETTINGS"));
        if (hasSettings && SettingsIsBinary() && !hasTemp)
            return;
        if (hasSettings && !SettingsIsBinary()) {
            if (!hasTemp) {
                ExecSQL(QStringLiteral("Alter table AgentInfo Add TEMP_SETTINGS DM_BINARY;"));
                ReConnect();
                hasTemp = true;
            }
            Copy(QStringLiteral("TEMP_SETTINGS"), QStringLiteral("SETTINGS"));
            ExecSQL(QStringLiteral("Alter table AgentInfo drop settings"));
            ReConnect();
        }
        if (!FieldExists(QStringLiteral("AgentInfo"), QStringLiteral("SETTINGS"))) {
            ExecSQL(QStringLiteral("Alter table AgentInfo add settings DM_BINARY"));
            ReConnect();
        }
        if (hasTemp) {
            Copy(QStringLiteral("SETTINGS"), QStringLiteral("TEMP_SETTINGS"));
            ExecSQL(QStringLiteral("Alter table AgentInfo drop Temp_settings"));
            ReConnect();
        }
    }

private:
    bool SettingsIsBinary()
    {
        QString domain;
        return GetFieldDomain(QStringLiteral("AGENTINFO"), QStringLiteral("SETTINGS"), domain)
               && domain.compare(QStringLiteral("DM_BINARY"), Qt::CaseInsensitive) == 0;
    }
    void Copy(const QString& aTarget, const QString& aSource)
    {
        ExecSQL(QStringLiteral("update agentinfo ato set %1 = (select %2 from agentinfo afm where afm.agent_id = ato.agent_id)")
                    .arg(aTarget, aSource));
    }
};

// 1100: only null columns change, so it is due only while one is null.
class TDefaultPersonInfoValues : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return SelectInt(QStringLiteral("select count(*) from PersonInfo where MilitarySvcDepMade is null or "
                                        "DB_DROP_Balance_Known is null or CalcYearsInPlan is null or "
                                        "FEDFERSVATitle38Worker is null")) > 0;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update PersonInfo set MilitarySvcDepMade = 'F' where MilitarySvcDepMade is null"), false);
        ExecSQL(QStringLiteral("Update PersonInfo set DB_DROP_Balance_Known = 'F' where DB_DROP_Balance_Known is null"), false);
        ExecSQL(QStringLiteral("Update PersonInfo set CalcYearsInPlan = 'T' where CalcYearsInPlan is null"), false);
        ExecSQL(QStringLiteral("Update PersonInfo set FEDFERSVATitle38Worker = 'F' where FEDFERSVATitle38Worker is null"));
    }
};

// 1101
class TClientFederalAddIncome : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("IncludeClientAnnual"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeSpouseAnnual = \"F\" where IncludeSpouseAnnual is null"));
        ExecSQL(QStringLiteral("ALTER TABLE PaycheckFederalInfo ADD IncludeClientAnnual DM_TF, "
                               "ADD ClientAnnualIncome DM_FLOAT, ADD ClientAnnualFedTaxes DM_FLOAT, "
                               "ADD ClientAnnualStateTaxes DM_FLOAT"));
        ReConnect();
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeClientAnnual = \"F\" where IncludeClientAnnual is null"));
    }
};

// 1106
class TGroupHistGenerator : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return !GeneratorExists(QStringLiteral("GEN_GROUPHIST_ID")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        CreateKeyGenerator(QStringLiteral("GROUPHIST"), QStringLiteral("GROUPHIST_ID"), true);
    }
};

// 1109
class TFed1040UseYTD : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("UseYTDValues"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeClientAnnual = \"F\", IncludeSpouseAnnual = \"F\" "
                               "where IncludeClientAnnual is null and IncludeSpouseAnnual is null"));
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeClientAnnual = \"F\" where IncludeClientAnnual is null"));
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeSpouseAnnual = \"F\" where IncludeSpouseAnnual is null"));
        ExecSQL(QStringLiteral("ALTER TABLE PaycheckFederalInfo ADD UseYTDValues DM_TF"));
        ReConnect();
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set UseYTDValues = 'T'"));
    }
};

// 1110: "F" into whichever of the three flags is null.
class TFed1040UpdateClientSpouseAnnuals : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return SelectInt(QStringLiteral("select count(*)\rfrom PaycheckFederalInfo\r"
                                        "where (IncludeClientAnnual is null) or (IncludeSpouseAnnual is null)")) > 0;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        static const char* const updates[] = {
            "Update PaycheckFederalInfo set UseYTDValues = \"F\", IncludeClientAnnual = \"F\", IncludeSpouseAnnual = \"F\" "
            "where UseYTDValues is null and IncludeClientAnnual is null and IncludeSpouseAnnual is null",
            "Update PaycheckFederalInfo set UseYTDValues = \"F\", IncludeClientAnnual = \"F\" "
            "where UseYTDValues is null and IncludeClientAnnual is null",
            "Update PaycheckFederalInfo set UseYTDValues = \"F\", IncludeSpouseAnnual = \"F\" "
            "where UseYTDValues is null and IncludeSpouseAnnual is null",
            "Update PaycheckFederalInfo set IncludeClientAnnual = \"F\", IncludeSpouseAnnual = \"F\" "
            "where IncludeClientAnnual is null and IncludeSpouseAnnual is null",
            "Update PaycheckFederalInfo set UseYTDValues = \"F\" where UseYTDValues is null",
            "Update PaycheckFederalInfo set IncludeClientAnnual = \"F\" where IncludeClientAnnual is null",
            "Update PaycheckFederalInfo set IncludeSpouseAnnual = \"F\" where IncludeSpouseAnnual is null",
        };
        for (const char* sql : updates)
            ExecSQL(Steps1098to1139Latin1(sql));
    }
};

// 1112: the employer's single local tax becomes the first entry of its local
// tax list; each "subtract after" flag keeps its own meaning.
class TFixERConfigMemoField : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return FieldExists(QStringLiteral("paycheckinfo"), QStringLiteral("stallow"))
               || FieldExists(QStringLiteral("paycheckinfo"), QStringLiteral("localtax"))
               || FieldExists(QStringLiteral("altpaycheckinfo"), QStringLiteral("stallow"))
               || TableExists(QStringLiteral("paycheckprojinfo")) || TableExists(QStringLiteral("paycheckprojyearsinfo"))
               || GeneratorExists(QStringLiteral("GEN_PAYCHECKPROJ_ID"))
               || GeneratorExists(QStringLiteral("GEN_PAYCHECKPROJYEARS_ID"))
               || SelectInt(QStringLiteral("select count(*)\rfrom EmployerInfo\rwhere (config is null)")) > 0;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        struct Row
        {
            int Id;
            QByteArray Config;
        };
        std::vector<Row> rows;
        {
            auto q = CreateCursor(QStringLiteral(
                "select Employer_ID, LocalTaxMethod_ID, LocalTaxDefault,\rLocalTaxRounding_ID, SubtractLocalAfter125, "
                "SubtractLocalAfter457,\rSubtractLocalAfterPreTax, SubtractLocalAfterTSA,\rHidden_Fields\r"
                "from EmployerInfo\rwhere config is null"));
            for (q->Open(); !q->Eof(); q->Next()) {
                TMemIniFile ini;
                ini.WriteInteger(QStringLiteral("LocalTax"), QStringLiteral("Count"), 1);
                const QString s = QStringLiteral("LocalTax0");
                ini.WriteString(s, QStringLiteral("Name"), QStringLiteral("Local Tax"));
                ini.WriteInteger(s, QStringLiteral("Method"), q->Field(1).IsNull() ? 0 : q->Field(1).AsInteger());
                ini.WriteFloat(s, QStringLiteral("Value"), q->Field(2).IsNull() ? 0.0 : q->Field(2).AsDouble());
                ini.WriteBool(s, QStringLiteral("Round"), !q->Field(3).IsNull() && q->Field(3).AsInteger() != 0);
                ini.WriteBool(s, QStringLiteral("ShowPrompt"), true);
                ini.WriteBool(s, QStringLiteral("After125"), q->Field(4).AsBoolean());
                ini.WriteBool(s, QStringLiteral("AfterTSA"), q->Field(7).AsBoolean());
                ini.WriteBool(s, QStringLiteral("After457"), q->Field(5).AsBoolean());
                ini.WriteBool(s, QStringLiteral("AfterPension"), q->Field(6).AsBoolean());
                rows.push_back({q->Field(0).AsInteger(), ini.SaveToBytes()});
            }
            q->Close();
        }
        for (Row& r : rows) {
            QBuffer stream(&r.Config);
            stream.open(QIODevice::ReadOnly);
            DB().SetFieldFromStream(QStringLiteral("EmployerInfo"), QStringLiteral("Employer_ID"), r.Id,
                                    QStringLiteral("Config"), &stream, false);
        }
        if (FieldExists(QStringLiteral("paycheckinfo"), QStringLiteral("stallow")))
            ExecSQL(QStringLiteral("alter table paycheckinfo drop stallow"));
        if (FieldExists(QStringLiteral("paycheckinfo"), QStringLiteral("localtax")))
            ExecSQL(QStringLiteral("alter table paycheckinfo drop localtax"));
        if (FieldExists(QStringLiteral("altpaycheckinfo"), QStringLiteral("stallow")))
            ExecSQL(QStringLiteral("alter table altpaycheckinfo drop stallow"));
        if (TableExists(QStringLiteral("paycheckprojinfo")))
            ExecSQL(QStringLiteral("drop table paycheckprojinfo"));
        if (TableExists(QStringLiteral("paycheckprojyearsinfo")))
            ExecSQL(QStringLiteral("drop table paycheckprojyearsinfo"));
        if (GeneratorExists(QStringLiteral("GEN_PAYCHECKPROJ_ID")))
            ExecSQL(QStringLiteral("drop generator GEN_PAYCHECKPROJ_ID"));
        if (GeneratorExists(QStringLiteral("GEN_PAYCHECKPROJYEARS_ID")))
            ExecSQL(QStringLiteral("drop generator GEN_PAYCHECKPROJYEARS_ID"));
        TFBTransaction& tx = DB().IBConn().DefaultTransaction();
        if (tx.Active())
            tx.Commit();
    }
};

// 1114: the old column keeps its values under the new name.
class TPersonFERSMilitarySvc : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("MilitaryYOS"))
               || (FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("MilitaryYOSUnpurchased"))
                   && !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("MilitaryYOSPurchased")));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("MilitaryYOS"))) {
            ExecSQL(QStringLiteral("ALTER TABLE PersonInfo ALTER MilitaryYOS TO MilitaryYOSUnpurchased"));
            ReConnect();
        }
        if (!FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("MilitaryYOSPurchased"))) {
            ExecSQL(QStringLiteral("ALTER TABLE PersonInfo ADD MilitaryYOSPurchased DM_FLOAT"));
            ReConnect();
        }
    }
};

// 1117: the custom (lifecycle) TSP funds join the allocation. Once the
// percentages are recomputed the person's totals include the custom
// contributions, so the recalculation must happen exactly once: it commits as
// a whole together with the drop of TEMPALLOC. A TEMPALLOC left behind means
// it never committed, and the step is due again.
class TTSPAllocationUpdate : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("tspcustomallocinfo"), QStringLiteral("allocation"))
               || FieldExists(QStringLiteral("tspallocinfo"), QStringLiteral("tempalloc"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const bool added = !FieldExists(QStringLiteral("tspcustomallocinfo"), QStringLiteral("allocation"));
        if (added) {
            ExecSQL(QStringLiteral("alter table tspcustomallocinfo \r add allocation DM_FLOAT, \r add rothallocation DM_FLOAT"));
            ReConnect();
            ExecSQL(QStringLiteral("update tspcustomallocinfo \r set allocation = 0,\r rothallocation = 0"));
        }
        if (!FieldExists(QStringLiteral("tspallocinfo"), QStringLiteral("tempalloc"))) {
            ExecSQL(QStringLiteral("alter table tspallocinfo \r add tempalloc DM_FLOAT"));
            ReConnect();
        }
        try {
            for (const QString& sql : Recalculation())
                ExecSQL(sql, false);
        } catch (...) {
            // Nothing of a failed recalculation may be committed; the columns
            // this run added go again, so the next run starts from the start.
            TFBTransaction& tx = DB().IBConn().DefaultTransaction();
            if (tx.Active())
                tx.Rollback();
            try {
                ExecSQL(QStringLiteral("alter table tspallocinfo \r drop tempalloc"));
                if (added)
                    ExecSQL(QStringLiteral("alter table tspcustomallocinfo drop allocation, drop rothallocation"));
                ReConnect();
            } catch (const Exception&) {
                // the recalculation's error is the one to report
            }
            throw;
        }
        ExecSQL(QStringLiteral("alter table tspallocinfo \r drop tempalloc"));
        ReConnect();
    }

private:
    static QStringList Recalculation()
    {
        const QString person = QStringLiteral("(select p.%1 from personinfo p where p.person_id = %2.person_id)");
        const QString sumC = QStringLiteral("(select sum(c.%1) from tspcustomallocinfo c where c.person_id = %2.person_id)");
        const QString sumL = QStringLiteral("(select sum(l.tempalloc) from tspallocinfo l where l.person_id = t.person_id)");
        // The person's TSP model is 2 and its contribution method is percent
        // (0, or not set) or dollar (any other value).
        const QString ofPerson = QStringLiteral("exists (select 1 from personinfo p where p.person_id = %1.person_id "
                                                "and p.fedtspmodel_id = 2 and %2)");
        const QString percent = QStringLiteral("coalesce(p.tspcontribmethod_id, 0) = 0");
        const QString dollar = QStringLiteral("coalesce(p.tspcontribmethod_id, 0) <> 0");

        QStringList sql;
        // tspallocinfo: the fund's share of the whole contribution.
        auto lifecycle = [&](const QString& aColumn, const QString& aTotal, const QString& aCustom, const QString& aMethod) {
            const QString total = person.arg(aTotal, QStringLiteral("t"));
            const QString custom = sumC.arg(aCustom, QStringLiteral("t"));
            sql << QStringLiteral("update tspallocinfo t set %1 = (t.tempalloc / %2) * 100 * (%3 / (%3 + %4)) "
                                  "where t.tempalloc > 0 and %5 and %3 > 0 and %4 > 0")
                       .arg(aColumn, sumL, total, custom, ofPerson.arg(QStringLiteral("t"), aMethod));
        };
        sql << QStringLiteral("update tspallocinfo t2 \r set tempalloc = 0")
            << QStringLiteral("update tspallocinfo set tempalloc = allocation where allocation > 0");
        lifecycle(QStringLiteral("allocation"), QStringLiteral("fedtsppercent"), QStringLiteral("contribpercent"), percent);
        lifecycle(QStringLiteral("allocation"), QStringLiteral("fedtspdollar"), QStringLiteral("contribdollar"), dollar);
        sql << QStringLiteral("update tspallocinfo set tempalloc = 0")
            << QStringLiteral("update tspallocinfo set tempalloc = rothallocation where rothallocation > 0");
        lifecycle(QStringLiteral("rothallocation"), QStringLiteral("fedtsprothpercent"), QStringLiteral("rothcontribpercent"), percent);
        lifecycle(QStringLiteral("rothallocation"), QStringLiteral("fedtsprothdollar"), QStringLiteral("rothcontribdollar"), dollar);

        // tspcustomallocinfo: the custom fund's share of the whole.
        auto custom = [&](const QString& aColumn, const QString& aValue, const QString& aTotal, const QString& aMethod) {
            const QString total = person.arg(aTotal, QStringLiteral("c0"));
            const QString sum = QStringLiteral("(select sum(c.%1) from tspcustomallocinfo c where c.person_id = c0.person_id)")
                                    .arg(aValue);
            sql << QStringLiteral("update tspcustomallocinfo c0 set %1 = c0.%2 * 100 / (%3 + %4) "
                                  "where c0.%2 > 0 and %5 and %4 > 0 and %3 > 0")
                       .arg(aColumn, aValue, sum, total, ofPerson.arg(QStringLiteral("c0"), aMethod));
        };
        custom(QStringLiteral("allocation"), QStringLiteral("contribpercent"), QStringLiteral("fedtsppercent"), percent);
        custom(QStringLiteral("allocation"), QStringLiteral("contribdollar"), QStringLiteral("fedtspdollar"), dollar);
        custom(QStringLiteral("rothallocation"), QStringLiteral("rothcontribpercent"), QStringLiteral("fedtsprothpercent"), percent);
        custom(QStringLiteral("rothallocation"), QStringLiteral("rothcontribdollar"), QStringLiteral("fedtsprothdollar"), dollar);

        // personinfo: the totals take in the custom contributions.
        auto totals = [&](const QString& aFirst, const QString& aFirstSum, const QString& aSecond, const QString& aSecondSum,
                          const QString& aMethod) {
            const QString s1 = sumC.arg(aFirstSum, QStringLiteral("p"));
            const QString s2 = sumC.arg(aSecondSum, QStringLiteral("p"));
            sql << QStringLiteral("update personinfo p set %1 = coalesce(%1, 0) + coalesce(%2, 0), "
                                  "%3 = coalesce(%3, 0) + coalesce(%4, 0) "
                                  "where p.fedtspmodel_id = 2 and %5 and "
                                  "exists (select 1 from tspcustomallocinfo c where c.person_id = p.person_id)")
                       .arg(aFirst, s1, aSecond, s2, aMethod);
        };
        totals(QStringLiteral("fedtsppercent"), QStringLiteral("contribpercent"), QStringLiteral("fedtsprothpercent"),
               QStringLiteral("rothcontribpercent"), percent);
        totals(QStringLiteral("fedtspdollar"), QStringLiteral("contribdollar"), QStringLiteral("fedtsprothdollar"),
               QStringLiteral("rothcontribdollar"), dollar);
        return sql;
    }
};

// 1119
class TRemoveSplitAnnuityAnd9024Tables : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return TableExists(QStringLiteral("SplitAnnuityInfo")) || TableExists(QStringLiteral("NINTY24INFO"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (TableExists(QStringLiteral("SplitAnnuityInfo")))
            ExecSQL(QStringLiteral("drop table SplitAnnuityInfo"));
        if (TableExists(QStringLiteral("NINTY24INFO")))
            ExecSQL(QStringLiteral("drop table NINTY24INFO"));
    }
};

// 1120
class TGapAnalysisDefaultCashActOptions : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        for (const Column& c : Columns)
            if (!FieldExists(QStringLiteral("PensionInfo"), Steps1098to1139Latin1(c.Name)))
                return true;
        return false;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        QStringList adds, values;
        for (const Column& c : Columns) {
            if (FieldExists(QStringLiteral("PensionInfo"), Steps1098to1139Latin1(c.Name)))
                continue;
            adds << QStringLiteral("add %1 %2").arg(Steps1098to1139Latin1(c.Name), Steps1098to1139Latin1(c.Domain));
            values << QStringLiteral("%1 = %2").arg(Steps1098to1139Latin1(c.Name), Steps1098to1139Latin1(c.Value));
        }
        if (adds.isEmpty())
            return;
        ExecSQL(Joined(QStringLiteral("alter table PensionInfo"), adds));
        ReConnect();
        ExecSQL(Joined(QStringLiteral("Update PensionInfo set"), values));
    }

private:
    struct Column
    {
        const char* Name;
        const char* Domain;
        const char* Value;
    };
    static constexpr Column Columns[] = {
        {"UseDefaultAccumRate", "DM_TF", "'F'"},   {"DefaultAccumRate", "DM_FLOAT", "6"},
        {"UseDefaultDistMethod", "DM_TF", "'F'"},  {"DefaultDistMethod_ID", "DM_INTEGER", "2"},
        {"UseDefaultDistRate", "DM_TF", "'F'"},    {"DefaultPayoutRate", "DM_FLOAT", "4"},
        {"DefaultPayoutPercent", "DM_FLOAT", "4"}, {"DefaultAnnuityRate", "DM_FLOAT", "5"},
        {"UseSlushFund", "DM_TF", "'T'"},          {"SlushfundThreshold", "DM_FLOAT", "2"},
        {"SlushfundROR", "DM_FLOAT", "2"},
    };
    static QString Joined(const QString& aHead, QStringList aLines)
    {
        for (int i = 0; i + 1 < aLines.size(); ++i)
            aLines[i] += QLatin1Char(',');
        aLines.prepend(aHead);
        return aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};

// 1122: the timing columns arrived with Storage; later versions dropped the
// two earnings flags again, so Storage tells whether this step has run.
class TSocialSecurityCalcTableUpdate : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return Has(QStringLiteral("IncludeCustom")) || NeedsTiming(); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (Has(QStringLiteral("IncludeCustom"))) {
            ExecSQL(QStringLiteral("ALTER TABLE SocialSecurityInfo DROP IncludeCustom, DROP CustomClientStartFRA, "
                                   "DROP CustomClientAge, DROP CustomSpouseStartFRA, DROP CustomSpouseAge, "
                                   "DROP CustomFileSuspendOption_ID"));
            ReConnect();
        }
        if (NeedsTiming()) {
            ExecSQL(QStringLiteral("ALTER TABLE SocialSecurityInfo ADD ClientHasEarnings DM_TF, "
                                   "ADD SpouseHasEarnings DM_TF, ADD Storage DM_MEMO"));
            ReConnect();
        }
    }

private:
    bool Has(const QString& aColumn) { return FieldExists(QStringLiteral("SocialSecurityInfo"), aColumn); }
    bool NeedsTiming() { return !Has(QStringLiteral("ClientHasEarnings")) && !Has(QStringLiteral("Storage")); }
};

// 1124: the owner column keeps its values under its new name and type.
class TKnownIncomeActOwner : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !GetDomainExists(QStringLiteral("DM_RETIREACTOWNER"))
               || FieldExists(QStringLiteral("KNOWNINCOMEINFO"), QStringLiteral("CLIENTSPOUSE_ID"))
               || !OwnerHasDomain();
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        if (!GetDomainExists(QStringLiteral("DM_RETIREACTOWNER")))
            ExecSQL(QStringLiteral("CREATE DOMAIN DM_RETIREACTOWNER AS\rINTEGER\rCHECK (VALUE IN (0, 1, 2));"));
        if (FieldExists(QStringLiteral("KNOWNINCOMEINFO"), QStringLiteral("CLIENTSPOUSE_ID"))
            && !FieldExists(QStringLiteral("KNOWNINCOMEINFO"), QStringLiteral("ACTOWNER_ID"))) {
            ExecSQL(QStringLiteral("ALTER TABLE KNOWNINCOMEINFO ALTER CLIENTSPOUSE_ID TO ACTOWNER_ID"));
            ReConnect();
        }
        if (!OwnerHasDomain())
            ExecSQL(QStringLiteral("ALTER TABLE KNOWNINCOMEINFO ALTER ACTOWNER_ID TYPE DM_RETIREACTOWNER"));
        ReConnect();
    }

private:
    bool OwnerHasDomain()
    {
        QString domain;
        return !FieldExists(QStringLiteral("KNOWNINCOMEINFO"), QStringLiteral("ACTOWNER_ID"))
               || (GetFieldDomain(QStringLiteral("KNOWNINCOMEINFO"), QStringLiteral("ACTOWNER_ID"), domain)
                   && domain.compare(QStringLiteral("DM_RETIREACTOWNER"), Qt::CaseInsensitive) == 0);
    }
};

// 1128
class TImportSettingsInfoPK : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        QStringList keys;
        GetPrimaryKeys(QStringLiteral("ImportSettingsInfo"), keys);
        return keys.isEmpty();
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        ExecSQL(QStringLiteral("ALTER TABLE ImportSettingsInfo ADD CONSTRAINT IMPORTSETTINGSINFO_PK PRIMARY KEY "
                               "(IMPORTSETTINGS_ID)"),
                false);
        ReConnect();
    }
};

// 1129: an account that required distributions gets method 1.
class TSavingsInfoInheritedRMD : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RMDMethod_ID"))
               || FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RMDRequired"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        if (!FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RMDMethod_ID"))) {
            ExecSQL(QStringLiteral("ALTER TABLE SavingsInfo ADD RMDMethod_ID DM_INTEGER, ADD YearInherited DM_INTEGER"));
            ReConnect();
        }
        ExecSQL(QStringLiteral("Update SavingsInfo set RMDMethod_ID = 0"), false);
        if (FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RMDRequired"))) {
            ExecSQL(QStringLiteral("Update SavingsInfo set RMDMethod_ID = 1 where RMDRequired = 'T'"));
            ExecSQL(QStringLiteral("ALTER TABLE SavingsInfo DROP RMDRequired"));
        }
        ReConnect();
    }
};

// 1135: the three tables get time stamps and triggers that keep them.
class TUpdatedFlagsUpdate : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return AnyMissing(GroupTables::Timestamps) || !TriggerSets(QStringLiteral("TRIG_ASSETALLOCINFO_BU"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddMissing(GroupTables::Timestamps);
        DB().ExecuteScript(QStringLiteral(
            "SET TERM ^ ;\r\n"
            "CREATE OR ALTER TRIGGER TRIG_ASSETALLOCINFO_BI FOR ASSETALLOCINFO\r\nACTIVE BEFORE INSERT POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  IF(NEW.ASSETALLOC_ID IS NULL) THEN NEW.ASSETALLOC_ID = GEN_ID(GEN_ASSETALLOC_ID,1);\r\n"
            "  NEW.Created_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  execute procedure ClientInfoChanged(New.CLIENT_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_ASSETALLOCINFO_BU FOR ASSETALLOCINFO\r\nACTIVE BEFORE UPDATE POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  execute procedure ClientInfoChanged(New.CLIENT_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_PAYCHECKINFO_BI FOR PAYCHECKINFO\r\nACTIVE BEFORE INSERT POSITION 0\r\n"
            "AS\r\nDECLARE VARIABLE Cnt INTEGER;\r\nDECLARE VARIABLE EmpID INTEGER;\r\nBEGIN\r\n"
            "  IF(NEW.PAYCHECK_ID IS NULL) THEN NEW.PAYCHECK_ID = GEN_ID(GEN_PAYCHECK_ID,1);\r\n"
            "  NEW.Created_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  SELECT COUNT(*) FROM EMPLOYERINFO WHERE EMPLOYER_ID = NEW.EMPLOYER_ID INTO :Cnt;\r\n"
            "  IF ((NEW.EMPLOYER_ID IS NULL) OR (Cnt = 0)) THEN\r\n"
            "  BEGIN\r\n"
            "    SELECT MIN(EMPLOYER_ID) FROM EMPLOYERINFO INTO :EmpID;\r\n"
            "    NEW.EMPLOYER_ID = EmpID;\r\n"
            "  END\r\n"
            "  execute procedure PersonInfoChanged(New.Person_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_PAYCHECKINFO_BU FOR PAYCHECKINFO\r\nACTIVE BEFORE UPDATE POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  execute procedure PersonInfoChanged(New.Person_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_PENSIONINFO_BI FOR PENSIONINFO\r\nACTIVE BEFORE INSERT POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  NEW.Created_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  IF(NEW.PENSION_ID IS NULL) THEN NEW.PENSION_ID = GEN_ID(GEN_PENSION_ID,1);\r\n"
            "  execute procedure ClientInfoChanged(New.CLIENT_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_PENSIONINFO_BU FOR PENSIONINFO\r\nACTIVE BEFORE UPDATE POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r\n"
            "  execute procedure ClientInfoChanged(New.CLIENT_ID);\r\nEND^\r\n"
            "SET TERM ; ^\r\n"));
        ReConnect();
    }

private:
    bool TriggerSets(const QString& aTrigger)
    {
        QString table, source;
        return TriggerExists(aTrigger, table, source) && source.contains(QStringLiteral("Updated_DateTime"), Qt::CaseInsensitive);
    }
};

// 1136
class TArchiveErasedFlag : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        QString table, source;
        return !FieldExists(QStringLiteral("ReportArchive"), QStringLiteral("ArchiveErased"))
               || !TriggerExists(QStringLiteral("TRIG_REPORTARCHIVE_BU"), table, source)
               || !source.contains(QStringLiteral("ARCHIVEERASED"), Qt::CaseInsensitive);
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("ReportArchive"), QStringLiteral("ArchiveErased"))) {
            ExecSQL(QStringLiteral("ALTER TABLE ReportArchive ADD ArchiveErased DM_TF"));
            ReConnect();
            ExecSQL(QStringLiteral("Update ReportArchive set ArchiveErased = \"F\" where Print_Archive is not null"));
            ExecSQL(QStringLiteral("Update ReportArchive set ArchiveErased = \"T\" where Print_Archive is null"));
        }
        DB().ExecuteScript(QStringLiteral(
            "SET TERM ^ ;\r\n"
            "CREATE OR ALTER TRIGGER TRIG_REPORTARCHIVE_BU FOR REPORTARCHIVE\r\nACTIVE BEFORE UPDATE POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  IF (NEW.PRINT_ARCHIVE IS NULL) THEN NEW.ARCHIVEERASED = \"T\"; ELSE NEW.ARCHIVEERASED = \"F\";\r\n"
            "  EXECUTE PROCEDURE CLIENTINFOCHANGED(NEW.CLIENT_ID);\r\nEND^\r\n"
            "CREATE OR ALTER TRIGGER TRIG_REPORTARCHIVE_BI FOR REPORTARCHIVE\r\nACTIVE BEFORE INSERT POSITION 0\r\n"
            "AS\r\nBEGIN\r\n"
            "  IF (NEW.REPORTARCHIVE_ID IS NULL) THEN NEW.REPORTARCHIVE_ID = GEN_ID(GEN_REPORTARCHIVE_ID,1);\r\n"
            "  IF (NEW.PRINT_DATETIME IS NULL) THEN NEW.PRINT_DATETIME = CURRENT_TIMESTAMP;\r\n"
            "  IF (NEW.PRINT_ARCHIVE IS NULL) THEN NEW.ARCHIVEERASED = \"T\"; ELSE NEW.ARCHIVEERASED = \"F\";\r\n"
            "  EXECUTE PROCEDURE CLIENTINFOCHANGED(NEW.CLIENT_ID);\r\nEND^\r\n"
            "SET TERM ; ^\r\n"));
        ReConnect();
    }
};

const QString CustomPlanFK = QStringLiteral(
    "ALTER TABLE CustomPlanInfo ADD CONSTRAINT CustomPlanInfo_FK1 FOREIGN KEY (Agent_Id) REFERENCES AGENTINFO(AGENT_ID) "
    "ON DELETE CASCADE");

// 1137: the engine refuses a NOT NULL column added to a table with rows, so
// the column comes in nullable, the existing plans go to the first adviser,
// and only then does it take the key domain. Without any adviser to own them
// the plans keep no owner and the column stays nullable, the form the next
// step gives it anyway.
class TCustomPlansAgentId : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return !ConstraintExists(QStringLiteral("CustomPlanInfo"), QStringLiteral("CustomPlanInfo_FK1")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        if (!FieldExists(QStringLiteral("CustomPlanInfo"), QStringLiteral("Agent_Id"))) {
            ExecSQL(QStringLiteral("ALTER TABLE CustomPlanInfo ADD Agent_Id DM_INTEGER"));
            ReConnect();
            ExecSQL(QStringLiteral("Update CustomPlanInfo set Agent_Id = (select min(Agent_ID) from AgentInfo) "
                                   "where Agent_Id is null"));
            if (SelectInt(QStringLiteral("select count(*) from CustomPlanInfo where Agent_Id is null")) == 0)
                ExecSQL(QStringLiteral("ALTER TABLE CustomPlanInfo ALTER COLUMN Agent_Id TYPE DM_KEY"));
            else
                ExecSQL(QStringLiteral("ALTER TABLE CustomPlanInfo ALTER COLUMN Agent_Id SET DEFAULT NULL"));
            ReConnect();
        }
        ExecSQL(CustomPlanFK);
        ReConnect();
    }
};

// 1139: a plan need not name an adviser; DEFAULT NULL because the domain's
// default 0 names none and would be refused by the foreign key.
class TCustmPlanAgentIdMod : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override
    {
        QString domain;
        return GetFieldDomain(QStringLiteral("CustomPlanInfo"), QStringLiteral("Agent_ID"), domain)
               && domain != QStringLiteral("DM_INTEGER");
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        if (ConstraintExists(QStringLiteral("CustomPlanInfo"), QStringLiteral("CustomPlanInfo_FK1"))) {
            ExecSQL(QStringLiteral("ALTER TABLE CustomPlanInfo DROP CONSTRAINT CustomPlanInfo_FK1"));
            ReConnect();
        }
        ExecSQL(QStringLiteral("Alter Table CustomPlanInfo\rAlter Column Agent_Id type DM_INTEGER"));
        ExecSQL(QStringLiteral("ALTER TABLE CustomPlanInfo ALTER COLUMN Agent_Id SET DEFAULT NULL"));
        ReConnect();
        ExecSQL(CustomPlanFK);
        ReConnect();
    }
};

} // namespace

TUpgradeFactory BuiltUpgradeStep1098to1139(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps1098to1139, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1099: return UpgradeFactory<TAgentInfoSettingsToBinary>();
    case 1100: return UpgradeFactory<TDefaultPersonInfoValues>();
    case 1101: return UpgradeFactory<TClientFederalAddIncome>();
    case 1102: return NewTableFactory(PensionMaxTable);
    case 1103: return NewTableFactory(SettingsInfoTable);
    case 1104: return NewTableFactory(GroupHistTable);
    case 1106: return UpgradeFactory<TGroupHistGenerator>();
    case 1107: return UpgradeFactory<TColumnGroupsStep<GroupTables::TSPRoth>>();
    case 1109: return UpgradeFactory<TFed1040UseYTD>();
    case 1110: return UpgradeFactory<TFed1040UpdateClientSpouseAnnuals>();
    case 1112: return UpgradeFactory<TFixERConfigMemoField>();
    case 1113: return NewTableFactory(ReportLogTable);
    case 1114: return UpgradeFactory<TPersonFERSMilitarySvc>();
    case 1115: return UpgradeFactory<TColumnGroupsStep<GroupTables::IntCalc>>();
    case 1117: return UpgradeFactory<TTSPAllocationUpdate>();
    case 1118: return NewTableFactory(SocialSecurityTable);
    case 1119: return UpgradeFactory<TRemoveSplitAnnuityAnd9024Tables>();
    case 1120: return UpgradeFactory<TGapAnalysisDefaultCashActOptions>();
    case 1122: return UpgradeFactory<TSocialSecurityCalcTableUpdate>();
    case 1124: return UpgradeFactory<TKnownIncomeActOwner>();
    case 1128: return UpgradeFactory<TImportSettingsInfoPK>();
    case 1129: return UpgradeFactory<TSavingsInfoInheritedRMD>();
    case 1130: return UpgradeFactory<TColumnGroupsStep<GroupTables::AssetTypes>>();
    case 1132: return UpgradeFactory<TColumnGroupsStep<GroupTables::Payout>>();
    case 1133: return NewTableFactory(AnnuityActTable);
    case 1134: return UpgradeFactory<TColumnGroupsStep<GroupTables::MarketResponsive>>();
    case 1135: return UpgradeFactory<TUpdatedFlagsUpdate>();
    case 1136: return UpgradeFactory<TArchiveErasedFlag>();
    case 1137: return UpgradeFactory<TCustomPlansAgentId>();
    case 1139: return UpgradeFactory<TCustmPlanAgentIdMod>();
    default: return {};
    }
}
