#include "database/upgrade/UpgradeStepKinds.h"
#include "database/upgrade/RegisteredDBUpdates.h"

#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/FBConnLibConfig.h"

namespace {

constexpr TColumnStepDef ColumnSteps1141to1182[] = {
    {1141, "SavingsInfo", "RetireTransfer_ID",
     "RetireTransfer_ID DM_INTEGER, ADD RetireTransferSource_ID DM_INTEGER, ADD RetireTransferDollar DM_FLOAT, "
     "ADD RetireTransferPercent DM_FLOAT",
     "Update SavingsInfo set RetireTransfer_ID = 0, RetireTransferSource_ID = 0, RetireTransferDollar = 0, "
     "RetireTransferPercent = 0"},
    {1144, "SavingsInfo", "RetireTransferOccurs_ID", "RetireTransferOccurs_ID DM_INTEGER",
     "Update SavingsInfo set RetireTransferOccurs_ID = 0"},
    {1145, "PersonInfo", "SSIncludeSurvivor", "SSIncludeSurvivor DM_TF", "Update PersonInfo set SSIncludeSurvivor = 'T'"},
    {1150, "InterestCalcInfo", "PresentValueDist",
     "Calculation_ID DM_INTEGER, ADD PresentValueDist DM_FLOAT, ADD InterestRateDist DM_FLOAT, "
     "ADD NumberOfYearsDist DM_FLOAT, ADD DepositsAYearDist DM_INTEGER, ADD DepositTypeDist_ID DM_INTEGER, "
     "ADD AmountOfDepositDist DM_FLOAT, ADD PercentOfIncomeDist DM_FLOAT, ADD DepositsOccurDist_ID DM_INTEGER, "
     "ADD FutureValueDist DM_FLOAT, ADD IncreaseInDepositDist DM_FLOAT, ADD TaxRateDist DM_FLOAT",
     ""},
    {1156, "PensionInfo", "IncomeBuckets", "UseIncomeBuckets DM_TF, ADD IncomeBuckets DM_MEMO",
     "Update PensionInfo set UseIncomeBuckets = \"F\""},
    {1158, "ClientInfo", "ImportID", "ImportID DM_VARCHAR20", ""},
    {1161, "PensionInfo", "SelectedProgram_ID", "SelectedProgram_ID DM_INTEGER",
     "Update PensionInfo set SelectedProgram_ID = 0"},
    {1162, "CashInfusionInfo", "MovePreRetireEventToStart", "MovePreRetireEventToStart DM_TF",
     "Update CashInfusionInfo set MovePreRetireEventToStart = \"F\""},
    {1164, "SavingsInfo", "MaxActBalanceCOLA", "MaxActBalanceCOLA DM_FLOAT",
     "Update SavingsInfo set MaxActBalanceCOLA = 0 where MaxActBalanceCOLA is null"},
    {1166, "PersonInfo", "PM_AnnuityProduct_ID",
     "PM_AnnuityProduct_ID DM_INTEGER, ADD SPOUSE_GENDER_ID DM_INTEGER, ADD SPOUSE_LIFEEXPECTMETHOD DM_INTEGER, "
     "ADD SPOUSE_LIFEEXPECTVALUE DM_FLOAT",
     ""},
    {1167, "MEAInfo", "Four57HasCatchUp", "Four57HasCatchUp DM_TF_T", "Update MEAInfo set Four57HasCatchUp = \"T\""},
    {1168, "InterestCalcInfo", "DistCalcField_ID", "DistCalcField_ID DM_INTEGER",
     "Update InterestCalcInfo set DistCalcField_ID = 0"},
    {1171, "PersonInfo", "FedRedepositStartDate",
     "FedRedepositActive DM_TF, ADD FedRedepositStartDate DM_DATETIME, ADD FedRedepositEndDate DM_DATETIME, "
     "ADD FedRedepositRefundAmt DM_FLOAT, ADD FedRedepositRefundDate DM_DATETIME, "
     "ADD FedRedepositDepositDate DM_DATETIME, ADD FedRedepositMade DM_TF, ADD FedDepositActive DM_TF, "
     "ADD FedDepositStartDate DM_DATETIME, ADD FedDepositEndDate DM_DATETIME, ADD FedDepositRefundOwed DM_FLOAT, "
     "ADD FedDepositRefundDate DM_DATETIME, ADD FedDepositMade DM_TF",
     "Update PersonInfo set FedRedepositActive = 'F', FedRedepositMade = 'F', FedDepositActive = 'F', "
     "FedDepositMade = 'F'"},
    {1172, "PersonInfo", "FedDepositRORMethod_ID", "FedDepositRORMethod_ID DM_INTEGER, ADD FedDepositROR DM_FLOAT",
     "Update PersonInfo set FedDepositRORMethod_ID = 0, FedDepositROR = 0"},
    {1173, "SavingsInfo", "RetireTransSourceUniqueName", "RetireTransSourceUniqueName DM_VARCHAR50", ""},
    {1176, "PaycheckInfo", "OverridePayPerYear", "OverridePayPerYear DM_TF",
     "Update PaycheckInfo set OverridePayPerYear = 'F'"},
    {1177, "EmployerInfo", "RothERMatchesEETSAContrib",
     "RothERMatchesEETSAContrib DM_TF, ADD RothERMatchesEE457Contrib DM_TF",
     "Update EmployerInfo set RothERMatchesEETSAContrib = 'T', RothERMatchesEE457Contrib = 'T'"},
    {1178, "PersonInfo", "DCMaxContribPercentPerTax", "DCMaxContribPercentPerTax DM_FLOAT",
     "Update PersonInfo set DCMaxContribPercentPerTax = 100"},
    {1181, "AltPaycheckInfo", "Data", "Data DM_MEMO", ""},
};

// 1142: databases of that age may also lack the NOT NULL flags of their base
// domains, which a primary key needs.
class TRateOfReturnPrimaryKey : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !HasPrimaryKey(QStringLiteral("RateOfReturnInfo")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        RepairNotNullConstraints();
        ExecSQL(QStringLiteral("ALTER TABLE RATEOFRETURNINFO\rADD CONSTRAINT PK_RATEOFRETURNINFO\rPRIMARY KEY (ROR_ID)"));
    }

private:
    bool DomainNotNull(const QString& aDomain)
    {
        auto q = CreateCursor(QStringLiteral("select rdb$null_flag from RDB$FIELDS where rdb$field_name = :D"));
        q->ParamByName(QStringLiteral("D")).SetString(aDomain);
        q->Open();
        const bool notNull = !q->Eof() && !q->Field(0).IsNull() && q->Field(0).AsInteger() == 1;
        q->Close();
        return notNull;
    }
    // The system tables are read-only on this server, so the flags are set
    // with the DDL that has the same effect.
    void RepairNotNullConstraints()
    {
        if (DomainNotNull(QStringLiteral("DM_KEY")))
            return;
        ExecSQL(QStringLiteral("ALTER DOMAIN DM_KEY SET NOT NULL"));
        ReConnect();
        if (FKExists(QStringLiteral("CUSTOMPLANINFO"), QStringLiteral("CUSTOMPLANINFO_FK1"))) {
            ExecSQL(QStringLiteral("ALTER TABLE CUSTOMPLANINFO DROP CONSTRAINT CUSTOMPLANINFO_FK1"));
            ReConnect();
        }
        ExecSQL(QStringLiteral("ALTER TABLE CUSTOMPLANINFO ALTER AGENT_ID TYPE DM_INTEGER"));
        ReConnect();
        ExecSQL(QStringLiteral("ALTER TABLE CUSTOMPLANINFO ADD CONSTRAINT CUSTOMPLANINFO_FK1 FOREIGN KEY (AGENT_ID) "
                               "REFERENCES AGENTINFO (AGENT_ID) ON DELETE CASCADE"));
        ReConnect();
        struct Checked
        {
            const char* Domain;
            const char* Check;
        };
        const Checked domains[] = {
            {"DM_ERLOCALTAXMETHOD", "value in (0,1,2,3,4,5,6,7,8)"},
            {"DM_PAYCHECKSCENARIO", "value in (1,2,3,4)"},
            {"DM_PAYCHECKSEQUENCE", "value in (1,2)"},
            {"DM_PERSONTYPE", "value in (0,1)"},
            {"DM_RETIRECALCMETHOD", "value in (0,1,2,3,4)"},
        };
        for (const Checked& d : domains) {
            const QString name = QString::fromLatin1(d.Domain);
            if (!DomainNotNull(name))
                ExecSQL(QStringLiteral("alter domain %1 set not null").arg(name));
            QString source;
            GetDomainExists(name, source);
            if (source.trimmed().isEmpty())
                ExecSQL(QStringLiteral("alter domain %1 add check(%2)").arg(name, QString::fromLatin1(d.Check)));
        }
        const char* const columns[][2] = {
            {"AGENTINFO", "LOGINPASSWORD"},      {"AGENTINFO", "LOGINNAME"},
            {"CUSTOMPLANINFO", "CUSTOMPLANNAME"}, {"TAXDEFERRALINFO", "DEPOSITTYPE_ID"},
            {"STRETCHIRABENEINFO", "STRETCHIRABENE_ID"}, {"STRETCHIRAESTATEINFO", "STRETCHIRA_ESTATEITEM_ID"},
        };
        for (const auto& c : columns)
            if (FieldExists(QString::fromLatin1(c[0]), QString::fromLatin1(c[1])))
                ExecSQL(QStringLiteral("alter table %1 alter %2 set not null").arg(QString::fromLatin1(c[0]),
                                                                                   QString::fromLatin1(c[1])));
        ReConnect();
    }
};

// 1143. Tables that a later step drops (or that never existed in a database)
// are passed over: there is nothing to give a GUID.
class TTableGuids : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool HasGUID(const QString& aTable) { return FieldExists(aTable, QStringLiteral("GUID")); }
    bool RequiresUpdate() override
    {
        if (!GetDomainExists(QStringLiteral("DM_VARCHAR40")))
            return true;
        for (const char* t : Tables)
            if (NeedsGUID(QString::fromLatin1(t)))
                return true;
        return false;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set ClientHasWEP = \"F\" where ClientHasWEP is null"));
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set SpouseHasWEP = \"F\" where SpouseHasWEP is null"));
        if (!GetDomainExists(QStringLiteral("DM_VARCHAR40")))
            ExecSQL(QStringLiteral("Create Domain DM_VARCHAR40 AS VARCHAR(40)"));
        for (const char* t : Tables) {
            const QString table = QString::fromLatin1(t);
            if (NeedsGUID(table))
                ExecSQL(QStringLiteral("Alter table %1 add GUID DM_VARCHAR40").arg(table));
        }
    }

private:
    bool NeedsGUID(const QString& aTable) { return TableExists(aTable) && !HasGUID(aTable); }
    static constexpr const char* Tables[] = {
        "ClientInfo", "EmployerInfo", "CustomPlaninfo", "PersonInfo", "ClientNotes", "InterestCalcInfo",
        "PensionInfo", "RetireDistInfo", "RetireIncomeInfo", "SocialSecurityInfo", "PaycheckInfo",
        "AnnuityCompInfo", "AssetAllocInfo", "CashInfusionInfo", "KnownIncomeInfo", "SavingsInfo",
        "IncomeChangeInfo", "CollegeInfo", "LifeInsNeedInfo", "LoanActInfo", "LoanInfo", "MeaInfo",
        "QB_InterestCalcInfo", "QB_TaxDeferralInfo", "NTierAnnuityInfo", "PaycheckFederalInfo", "AltPaycheckInfo",
        "PensionMaxInfo", "ProductCompareInfo", "RateOfReturnInfo", "ReportArchive", "ReportLogInfo", "RMDInfo",
        "RolloverInfo", "RothConversionInfo", "RothIraInfo", "StretchIraBeneInfo", "StretchIraEstateInfo",
        "StretchIraInfo", "Seventy2TInfo", "TaxDeferralInfo", "DBYosCostInfo", "EmploymentHistoryInfo",
        "FegliInfo", "TspAllocInfo", "TspContribTierInfo", "TspCustomAllocInfo",
    };
};

// 1146
class TVSSPensionFields : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("SocialSecurityInfo"), QStringLiteral("ClientPensionStartAge"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set ClientHasWEP = \"F\" where ClientHasWEP is null"));
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set SpouseHasWEP = \"F\" where SpouseHasWEP is null"));
        ExecSQL(QStringLiteral(
            "Alter table SocialSecurityInfo add ClientPensionStartAge DM_INTEGER, add ClientPensionStartMonth "
            "DM_INTEGER, add ClientPensionAnnualInc DM_FLOAT, add ClientPensionIncCompound DM_TF, "
            "add SpousePensionStartAge DM_INTEGER, add SpousePensionStartMonth DM_INTEGER, "
            "add SpousePensionAnnualInc DM_FLOAT, add SpousePensionIncCompound DM_TF"));
        ReConnect();
        ExecSQL(QStringLiteral(
            "Update SocialSecurityInfo set ClientPensionStartAge = 60, SpousePensionStartAge = 60, "
            "ClientPensionStartMonth = 1, SpousePensionStartMonth = 1, ClientPensionAnnualInc = 0, "
            "SpousePensionAnnualInc = 0, ClientPensionIncCompound = \"F\", SpousePensionIncCompound = \"F\""));
    }
};

// 1147: the earnings flags are read before they go, so a run that stopped
// after the first ALTER is finished.
class TVSSUpdateFields : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return FieldExists(QStringLiteral("SocialSecurityInfo"), QStringLiteral("SSFRA"))
               || FieldExists(QStringLiteral("SocialSecurityInfo"), QStringLiteral("ClientHasEarnings"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (FieldExists(QStringLiteral("SocialSecurityInfo"), QStringLiteral("SSFRA"))) {
            ExecSQL(QStringLiteral(
                "Alter table SocialSecurityInfo alter SSFRA to CLIENTSSFRA, alter LIFEEXPECTAGE to CLIENTLIFEEXPECTAGE, "
                "drop SSAGE62, drop SSAGE70, add ClientBenefitStatus_ID DM_INTEGER, add SpouseBenefitStatus_ID DM_INTEGER, "
                "add ClientMonthlyBenefit DM_FLOAT, add SpouseMonthlyBenefit DM_FLOAT, add ClientHasExSpouseBenes DM_TF, "
                "add ClientExSpousePIA DM_FLOAT, add ClientHasWidowBenes DM_TF, add ClientWidowPIA DM_FLOAT, "
                "add ClientEarningsStartYear DM_FLOAT, add ClientEarningsEndYear DM_FLOAT, add ClientEarningsInc DM_FLOAT, "
                "add SpouseEarningsStartYear DM_FLOAT, add SpouseEarningsEndYear DM_FLOAT, add SpouseEarningsInc DM_FLOAT, "
                "add Data DM_MEMO"));
            ReConnect();
        }
        if (!FieldExists(QStringLiteral("SocialSecurityInfo"), QStringLiteral("ClientHasEarnings")))
            return;
        ExecSQL(QStringLiteral(
            "Update SocialSecurityInfo set ClientBenefitStatus_ID = 0, SpouseBenefitStatus_ID = 0, "
            "ClientMonthlyBenefit = 0, SpouseMonthlyBenefit = 0, ClientHasExSpouseBenes = \"F\", ClientExSpousePIA = 0, "
            "ClientHasWidowBenes = \"F\", ClientWidowPIA = 0, ClientEarningsStartYear = 0, ClientEarningsEndYear = 0, "
            "ClientEarningsInc = 3, SpouseEarningsStartYear = 0, SpouseEarningsEndYear = 0, SpouseEarningsInc = 3"));
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set ClientBenefitStatus_ID = 3 where ClientHasEarnings = \"F\""));
        ExecSQL(QStringLiteral("Update SocialSecurityInfo set SpouseBenefitStatus_ID = 3 where SpouseHasEarnings = \"F\""));
        DropExisting(QStringLiteral("SocialSecurityInfo"), {"ClientHasEarnings", "SpouseHasEarnings"});
    }
};

// 1148
class TAddZARQConfigsTable : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("ConfigInfo"))
               || !ConstraintExists(QStringLiteral("CONFIGINFO"), QStringLiteral("UNQ1_CONFIGINFO"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        if (!TableExists(QStringLiteral("ConfigInfo")))
            ExecSQL(QStringLiteral("CREATE TABLE CONFIGINFO (\rCONFIG_ID DM_KEY,\rCONFIG_NAME VARCHAR(50),\r"
                                   "CREATED_DATETIME DM_DATETIME,\rUPDATED_DATETIME DM_DATETIME,\r"
                                   "CONFIG_TYPE_ID DM_KEY,\rDATA BLOB SUB_TYPE 1)"));
        EnsurePrimaryKey(QStringLiteral("CONFIGINFO"),
                         QStringLiteral("ALTER TABLE CONFIGINFO ADD CONSTRAINT ConfigInfo_PK PRIMARY KEY (Config_ID)"));
        EnsureKeyGenerator(QStringLiteral("CONFIGINFO"), QStringLiteral("CONFIG_ID"),
                           QStringLiteral("\r  IF (NEW.CREATED_DATETIME Is Null) then NEW.CREATED_DATETIME = CURRENT_TIMESTAMP;"
                                          "\r  IF (NEW.UPDATED_DATETIME is NULL) then NEW.UPDATED_DATETIME = CURRENT_TIMESTAMP;\r"));
        EnsureTrigger(QStringLiteral("TRIG_CONFIGINFO_BU"),
                      QStringLiteral("CREATE TRIGGER TRIG_ConfigInfo_BU FOR CONFIGINFO BEFORE UPDATE\rAS BEGIN\r"
                                     "  NEW.UPDATED_DATETIME = CURRENT_TIMESTAMP;\rEND;"));
        EnsureConstraint(QStringLiteral("CONFIGINFO"), QStringLiteral("UNQ1_CONFIGINFO"),
                         QStringLiteral("ALTER TABLE CONFIGINFO ADD CONSTRAINT UNQ1_CONFIGINFO UNIQUE (CONFIG_NAME, "
                                        "CONFIG_TYPE_ID)"));
    }
};

// 1151. The old columns are read before they are dropped, and only those that
// are still there are dropped, so a run that stopped half-way is finished.
class TMEAInfoUpdate : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("MEAInfo"), QStringLiteral("CalcType_ID"))
               || FieldExists(QStringLiteral("MEAInfo"), QStringLiteral("Is457Available"))
               || FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("CalcYOS"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const QString mea = QStringLiteral("MEAInfo");
        if (!FieldExists(mea, QStringLiteral("CalcType_ID"))) {
            ExecSQL(QStringLiteral("alter table MEAInfo\radd CalcType_ID DM_INTEGER,\radd NormalRetireAge DM_INTEGER,\r"
                                   "add WorkStatus_ID DM_INTEGER,\radd CalcYOS DM_TF"));
            ReConnect();
        }
        if (FieldExists(mea, QStringLiteral("Is457Available"))) {
            ExecSQL(QStringLiteral("Update MEAInfo set CalcType_ID = 0, CalcYOS = 'T', NormalRetireAge = 65, WorkStatus_ID = 0"));
            ExecSQL(QStringLiteral("Update MEAInfo set CalcType_ID = 2 where Is457Available = 'T'"));
            ExecSQL(QStringLiteral("update MEAInfo MI\rset MI.NormalRetireAge =\r    (select PI.RetireAge from PersonInfo PI "
                                   "where (PI.Client_ID = MI.Client_ID) and (PI.Person_Type_ID = 0))"));
            if (FieldExists(mea, QStringLiteral("WorkStatus")))
                ExecSQL(QStringLiteral("update MEAInfo set WorkStatus_ID = 1 where WorkStatus = 'Part-time'"));
            if (FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("CalcYOS")))
                ExecSQL(QStringLiteral("update MEAInfo MI\rset MI.CalcYOS =\r    (select PI.CalcYOS from PersonInfo PI "
                                       "where (PI.Client_ID = MI.Client_ID) and (PI.Person_Type_ID = 0))"));
            DropExisting(mea, {"Is457Available", "ADDITIONALINCOME", "ERCONTRIBTOTAL", "ERCONTRIB10YEAR", "THEBENEFIT",
                               "ERCONTRIBYEAR", "AFTERTAXTHROUGHLASTYEAR", "AFTERTAXLAST10YEARS", "EETHISYEAR125DOLLAR",
                               "EETHISYEAR125PERCENT", "EETOTAL125", "EETOTALMN403B", "ERTOTAL125", "ERTOTALMN403B",
                               "EETENYEAR401K", "EETENYEAR457", "EETENYEAR125", "EETENYEAROP403B", "EETENYEARMN403B",
                               "EETENYEAROTHER", "ERTENYEAR401K", "ERTENYEAR457", "ERTENYEAR125", "ERTENYEAROP403B",
                               "ERTENYEARMN403B", "ERTENYEAROTHER", "ERDCCONTRIBHIRE", "EEDCCONTRIBHIRE",
                               "EEDCCONTRIBTENYEAR", "DCPERCENTVESTED", "ER125MAXMATCH", "LAST12MONTHSINCOME",
                               "CHECKNUMBER", "YTDRETIRECONTRIB", "SELECTEDOPTION_ID", "CUSTOMMEADATA", "MATURESAVER_ID",
                               "PAYPERYEAR", "ERDCCONTRIBTENYEAR", "ERTotalOp403b", "ERTotal401k", "ERTotal457",
                               "ERTotalOther", "WorkStatus"});
        }
        if (FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("CalcYOS")))
            ExecSQL(QStringLiteral("alter table PersonInfo drop CalcYOS"));
    }
};

// 1152. Usage rows may name no client (0), so they have no foreign key; the
// client's after-delete trigger takes them along instead.
class TZARQUsageLogging : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("PrintEventLog")) || !TableExists(QStringLiteral("PrintEventLogReports"))
               || !TableExists(QStringLiteral("CalculatorUseLog"))
               || !TriggerExists(QStringLiteral("TRIG_CALCULATORUSELOG_BI"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const QString stamp = QStringLiteral("\r  IF (NEW.Event_DateTime Is Null) then NEW.Event_DateTime = CURRENT_TIMESTAMP;\r");
        if (!TableExists(QStringLiteral("PrintEventLog")))
            ExecSQL(QStringLiteral("CREATE TABLE PrintEventLog (\rPrintEvent_ID DM_KEY,\rEvent_DateTime DM_DATETIME,\r"
                                   "ReportType DM_VARCHAR30,\rCoverID DM_VARCHAR30)"));
        EnsurePrimaryKey(QStringLiteral("PRINTEVENTLOG"),
                         QStringLiteral("ALTER TABLE PrintEventLog ADD CONSTRAINT PrintEventLog_PK PRIMARY KEY (PrintEvent_ID)"));
        EnsureKeyGenerator(QStringLiteral("PrintEventLog"), QStringLiteral("PrintEvent_ID"), stamp);
        if (!TableExists(QStringLiteral("PrintEventLogReports")))
            ExecSQL(QStringLiteral("CREATE TABLE PrintEventLogReports (\rPrintEvent_ID DM_KEY,\rReport_ID DM_VARCHAR50,\r"
                                   "PrintCount DM_INTEGER)"));
        if (!FKExists(QStringLiteral("PRINTEVENTLOGREPORTS"), QStringLiteral("PRINTLOGREPORTS_FK1")))
            ExecSQL(QStringLiteral("ALTER TABLE PrintEventLogReports ADD CONSTRAINT PrintLogReports_FK1 FOREIGN KEY "
                                   "(PrintEvent_ID) REFERENCES PrintEventLog(PrintEvent_ID) ON DELETE CASCADE"));
        if (!TableExists(QStringLiteral("CalculatorUseLog")))
            ExecSQL(QStringLiteral("CREATE TABLE CalculatorUseLog (\rCalculatorUse_ID DM_KEY,\rEvent_DateTime DM_DATETIME,\r"
                                   "EventType_ID DM_INTEGER,\rCalcualtor_ID DM_INTEGER,\rClient_ID DM_INTEGER,\r"
                                   "Details DM_MEMO)"));
        EnsurePrimaryKey(QStringLiteral("CALCULATORUSELOG"),
                         QStringLiteral("ALTER TABLE CalculatorUseLog ADD CONSTRAINT CalculatorUseLog_PK PRIMARY KEY "
                                        "(CalculatorUse_ID)"));
        EnsureTrigger(QStringLiteral("TRIG_CLIENTINFO_AD"),
                      QStringLiteral("CREATE TRIGGER TRIG_CLIENTINFO_AD FOR CLIENTINFO ACTIVE AFTER DELETE POSITION 0\r"
                                     "AS BEGIN\r  DELETE FROM CALCULATORUSELOG WHERE CLIENT_ID = OLD.CLIENT_ID;\rEND"));
        EnsureKeyGenerator(QStringLiteral("CalculatorUseLog"), QStringLiteral("CalculatorUse_ID"), stamp);
    }
};

// 1153
class TRemoveQuellbrookTables : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return TableExists(QStringLiteral("QB_InterestCalcInfo")) || TableExists(QStringLiteral("QB_TaxDeferralInfo"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (TableExists(QStringLiteral("QB_InterestCalcInfo")))
            ExecSQL(QStringLiteral("drop table QB_InterestCalcInfo"));
        if (TableExists(QStringLiteral("QB_TaxDeferralInfo")))
            ExecSQL(QStringLiteral("drop table QB_TaxDeferralInfo"));
    }
};

// 1154. A NOT NULL column cannot join a table with rows unless a default
// fills it; the default goes again once every row holds its value.
class TUpdateAnnuityActInfo : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("AnnuityActInfo"), QStringLiteral("ActType_ID"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("ALTER TABLE AnnuityActInfo ADD ActType_ID DM_KEY DEFAULT 1"));
        ReConnect();
        ExecSQL(QStringLiteral("Update AnnuityActInfo set ActType_ID = 1"));
        ExecSQL(QStringLiteral("ALTER TABLE AnnuityActInfo ALTER ActType_ID DROP DEFAULT"));
        ReConnect();
    }
};

// 1155
class TCollegeFundngPrimaryKey : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !HasPrimaryKey(QStringLiteral("COLLEGEINFO")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (RequiresUpdate())
            ExecSQL(QStringLiteral("alter table CollegeInfo ADD CONSTRAINT CollegeInfo_PK PRIMARY KEY (COLLEGE_ID)"), false);
    }
};

// 1157: due only while one of the generators is left.
class TRemoveUnneededGenerators : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        for (const char* g : Generators)
            if (GeneratorExists(QString::fromLatin1(g)))
                return true;
        return false;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        for (const char* g : Generators)
            if (GeneratorExists(QString::fromLatin1(g)))
                ExecSQL(QStringLiteral("drop generator %1").arg(QString::fromLatin1(g)));
    }

private:
    static constexpr const char* Generators[] = {"GEN_QB_INTEREST_ID", "GEN_QB_TAXDEFERRAL_ID", "GEN_NINTY24_ID",
                                                  "GEN_SPLITANNUITY_ID"};
};

// 1159. The rows belong to a client and leave with it.
class TPaperTrail : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("PaperTrailInfo")) || !TriggerExists(QStringLiteral("TRIG_PAPERTRAILINFO_BI"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!TableExists(QStringLiteral("PaperTrailInfo")))
            ExecSQL(QStringLiteral("CREATE TABLE PaperTrailInfo (\rPaperTrail_Id DM_KEY,\rClient_Id DM_INTEGER DEFAULT NULL,\r"
                                   "Created_Datetime DM_DATETIME,\rDescription DM_VARCHAR50,\rImage DM_BINARY,\r"
                                   "Note DM_MEMO)"));
        EnsurePrimaryKey(QStringLiteral("PAPERTRAILINFO"),
                         QStringLiteral("ALTER TABLE PaperTrailInfo ADD CONSTRAINT PaperTrailInfo_PK PRIMARY KEY "
                                        "(PaperTrail_ID)"));
        if (!FKExists(QStringLiteral("PAPERTRAILINFO"), QStringLiteral("PAPERTRAILINFO_FK1")))
            ExecSQL(QStringLiteral("ALTER TABLE PaperTrailInfo ADD CONSTRAINT PaperTrailInfo_FK1 FOREIGN KEY (Client_ID) "
                                   "REFERENCES ClientInfo (Client_ID) ON DELETE CASCADE"));
        EnsureKeyGenerator(QStringLiteral("PaperTrailInfo"), QStringLiteral("PaperTrail_ID"),
                           QStringLiteral("\r  IF (NEW.Created_DateTime Is Null) then NEW.Created_DateTime = CURRENT_TIMESTAMP;\r"));
    }
};

// 1160
class TFixTSPAllocInfo : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !ConstraintExists(QStringLiteral("TSPALLOCINFO"), QStringLiteral("TSPALLOCINFO_CT1"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("delete from tspallocinfo t1 where tspalloc_id < (select max(tspalloc_id) from tspallocinfo t2 "
                               "where t1.person_id=t2.person_id and t1.tsptype_id=t2.tsptype_id and "
                               "t1.tspalloc_id <> t2.tspalloc_id)"));
        if (RequiresUpdate())
            ExecSQL(QStringLiteral("Alter Table TSPAllocinfo Add Constraint TSPAllocInfo_CT1 UNIQUE (Person_Id, TSPType_Id)"));
    }
};

// 1165. The rows belong to a client and leave with it.
class TActInfoTable : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("ActInfo")) || !TriggerExists(QStringLiteral("TRIG_ACTINFO_BU"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!TableExists(QStringLiteral("ActInfo")))
            ExecSQL(QStringLiteral("CREATE TABLE ActInfo (\rAct_Id DM_KEY,\rClient_Id DM_INTEGER DEFAULT NULL,\r"
                                   "Created_Datetime DM_DATETIME,\rUpdated_Datetime DM_DATETIME,\r"
                                   "ActType_ID DM_INTEGER NOT NULL,\rActName DM_VARCHAR30,\rData DM_MEMO)"));
        EnsurePrimaryKey(QStringLiteral("ACTINFO"),
                         QStringLiteral("ALTER TABLE ActInfo ADD CONSTRAINT ActInfo_PK PRIMARY KEY (Act_ID)"));
        if (!FKExists(QStringLiteral("ACTINFO"), QStringLiteral("ACTINFO_FK1")))
            ExecSQL(QStringLiteral("ALTER TABLE ActInfo ADD CONSTRAINT ActInfo_FK1 FOREIGN KEY (Client_ID) "
                                   "REFERENCES ClientInfo (Client_ID) ON DELETE CASCADE"));
        EnsureKeyGenerator(QStringLiteral("ActInfo"), QStringLiteral("Act_ID"),
                           QStringLiteral("\r  IF (NEW.Created_DateTime Is Null) then NEW.Created_DateTime = CURRENT_TIMESTAMP;"
                                          "\r  IF (NEW.Updated_DateTime Is Null) then NEW.Updated_DateTime = CURRENT_TIMESTAMP;\r"));
        EnsureTrigger(QStringLiteral("TRIG_ACTINFO_BU"),
                      QStringLiteral("CREATE TRIGGER TRIG_ACTINFO_BU FOR ActInfo BEFORE UPDATE\rAS BEGIN\r"
                                     "  IF (NEW.Updated_DateTime Is Null) then NEW.Updated_DateTime = CURRENT_TIMESTAMP;\rEND;"));
    }
};

// 1169: a paycheck may have no employer. The column keeps no default of its
// own domain (0), which would name no employer and break the foreign key.
class TAllowNoERFile : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return FieldDomainIs(QStringLiteral("PaycheckInfo"), QStringLiteral("Employer_ID"), QStringLiteral("DM_KEY"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!RequiresUpdate())
            return;
        DB().ExecuteScript(QStringLiteral(
            "set term ^ ;\n"
            "CREATE OR ALTER TRIGGER trig_paycheckinfo_bi FOR paycheckinfo\n"
            "ACTIVE BEFORE INSERT POSITION 0\n"
            "AS\n"
            "BEGIN\n"
            "  IF(NEW.PAYCHECK_ID IS NULL) THEN NEW.PAYCHECK_ID = GEN_ID(GEN_PAYCHECK_ID,1);\n"
            "  NEW.Created_DateTime = CURRENT_TIMESTAMP;\n"
            "  NEW.Updated_DateTime = CURRENT_TIMESTAMP;\n"
            "  execute procedure PersonInfoChanged(New.Person_ID);\n"
            "END^\n"
            "set term ; ^\n"));
        const QString cleanUp = QStringLiteral(
            "update paycheckinfo PI1 set PI1.Employer_ID = null\rwhere PI1.Paycheck_ID in\r"
            "  (Select PI2.Paycheck_ID from paycheckinfo PI2\r     where (not PI2.Employer_ID in (Select Employer_ID from "
            "EmployerInfo)))");
        if (DB().DatabaseODSFileType() == flft12) {
            if (FKExists(QStringLiteral("PAYCHECKINFO"), QStringLiteral("PAYCHECKINFO_FK2")))
                ExecSQL(QStringLiteral("ALTER TABLE PAYCHECKINFO DROP CONSTRAINT PAYCHECKINFO_FK2;"));
            ExecSQL(QStringLiteral("ALTER TABLE PAYCHECKINFO ALTER EMPLOYER_ID TYPE DM_INTEGER;"));
            ExecSQL(QStringLiteral("ALTER TABLE PAYCHECKINFO ALTER EMPLOYER_ID SET DEFAULT NULL;"));
            ReConnect();
            ExecSQL(cleanUp);
            ExecSQL(QStringLiteral("ALTER TABLE PAYCHECKINFO ADD CONSTRAINT PAYCHECKINFO_FK2\rFOREIGN KEY (EMPLOYER_ID) "
                                   "REFERENCES EMPLOYERINFO (EMPLOYER_ID);"));
        } else {
            ExecSQL(QStringLiteral("update RDB$RELATION_FIELDS\rset RDB$FIELD_SOURCE = 'DM_INTEGER'\r"
                                   "where (RDB$FIELD_NAME = 'EMPLOYER_ID') and\r(RDB$RELATION_NAME = 'PAYCHECKINFO')"));
            ExecSQL(cleanUp);
        }
    }
};

// 1174
class TGapSpecialExpenseFields : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !FieldExists(QStringLiteral("RETIREDISTINFO"), QStringLiteral("IS_ACTIVE")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("alter table RETIREDISTINFO\radd IS_ACTIVE DM_TF,\radd PERSON_ID DM_PERSONTYPE DEFAULT 0,\r"
                               "Add StartAge DM_FLOAT,\radd StartDate DM_DATE,\radd StartYears DM_FLOAT,\r"
                               "add EndMethod_ID DM_INTEGER,\radd EndAge DM_FLOAT,\radd EndDate DM_DATE,\r"
                               "add EndYears DM_FLOAT,\radd EndMonths DM_INTEGER;"));
        ReConnect();
        ExecSQL(QStringLiteral("Update RETIREDISTINFO set IS_Active = \"T\""));
        ExecSQL(QStringLiteral("Update RETIREDISTINFO set StartAge = EventStartValue where EventType_ID = %1").arg(0));
        ExecSQL(QStringLiteral("Update RETIREDISTINFO set StartYears = EventStartValue where EventType_ID = %1").arg(2));
        ExecSQL(QStringLiteral("Update RETIREDISTINFO set EndMonths = DistLength, EndMethod_ID = 2 where DistType_ID = 1"));
        ExecSQL(QStringLiteral("Update RETIREDISTINFO set EndYears  = DistLength, EndMethod_ID = 3 where DistType_ID = 2"));

        auto read = CreateCursor(
            QStringLiteral("Select RetireDist_ID, EventStartValue from RetireDistInfo where EventType_ID = %1").arg(1));
        auto write = CreateDSQL(QStringLiteral("Update RetireDistInfo Set StartDate = :StartDate where RetireDist_ID = :RetireDistID"));
        for (read->Open(); !read->Eof(); read->Next()) {
            TFBParam& date = write->ParamByName(QStringLiteral("StartDate"));
            if (read->Field(1).IsNull())
                date.SetNull();
            else
                date.SetDateTime(read->Field(1).AsDouble());
            write->ParamByName(QStringLiteral("RetireDistID")).SetInteger(read->Field(0).AsInt64());
            write->Execute();
        }
        read->Close();
        write->Transaction().Commit();
    }
};

// 1175: every person gets the day of the upgrade.
class TRetirePlanYOSDateMethod : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("PlanYOSMethod_ID")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Alter table PersonInfo add PlanYOSMethod_ID DM_INTEGER, add PlanYOSThroughDate DM_FLOAT, "
                               "add PlanYOSDate DM_DATE"));
        ReConnect();
        auto q = CreateDSQL(QStringLiteral("Update PersonInfo set PlanYOSMethod_ID = 0, PlanYOSThroughDate = 0, PlanYOSDate = :Today"));
        q->ParamByName(QStringLiteral("Today")).SetDateTime(Clock::Today());
        q->Execute();
        q->Transaction().Commit();
    }
};

// 1179
constexpr std::initializer_list<TColumnGroup> GapDCChagneFutureContrib = {
    {"PersonInfo", "DCPreTaxChangeContrib",
     "DCPreTaxChangeContrib DM_TF, ADD DCPreTaxChangeContribYears DM_FLOAT, ADD DCPreTaxNewContribMethod DM_INTEGER, "
     "ADD DCPreTaxNewContribDollar DM_FLOAT, ADD DCPreTaxNewContribPercent DM_FLOAT, ADD DCRothChangeContrib DM_TF, "
     "ADD DCRothChangeContribYears DM_FLOAT, ADD DCRothNewContribMethod DM_INTEGER, "
     "ADD DCRothNewContribDollar DM_FLOAT, ADD DCRothNewContribPercent DM_FLOAT",
     "Update PersonInfo set DCPreTaxChangeContrib = 'F', DCPreTaxChangeContribYears = 1, DCPreTaxNewContribMethod = 0, "
     "DCPreTaxNewContribDollar = 0, DCPreTaxNewContribPercent = 0, DCRothChangeContrib = 'F', "
     "DCRothChangeContribYears = 1, DCRothNewContribMethod = 0, DCRothNewContribDollar = 0, DCRothNewContribPercent = 0"},
    {"SavingsInfo", "ChangeContrib",
     "ChangeContrib DM_TF, ADD ChangeContribYears DM_FLOAT, ADD NewContribMethod DM_INTEGER, "
     "ADD NewContribDollar DM_FLOAT, ADD NewContribPercent DM_FLOAT",
     "Update SavingsInfo set ChangeContrib = 'F', ChangeContribYears = 1, NewContribMethod = 0, NewContribDollar = 0, "
     "NewContribPercent = 0"},
};

// 1180: the reduction flags are read before they go.
class TGapDCFEGLIOptionBMutlipliers : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("FEGLIInfo"), QStringLiteral("OptionBAge65ReduceMethod"))
               || FieldExists(QStringLiteral("FEGLIInfo"), QStringLiteral("OptionBReduction"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("FEGLIInfo"), QStringLiteral("OptionBAge65ReduceMethod"))) {
            ExecSQL(QStringLiteral("Alter table FEGLIInfo add OptionBAge65ReduceMethod DM_INTEGER, add OptionBAge65MultiReduce "
                                   "DM_INTEGER, add OptionCAge65ReduceMethod DM_INTEGER, add OptionCAge65MultiReduce DM_INTEGER"));
            ReConnect();
        }
        if (!FieldExists(QStringLiteral("FEGLIInfo"), QStringLiteral("OptionBReduction")))
            return;
        ExecSQL(QStringLiteral("Update FEGLIInfo set OptionBAge65ReduceMethod = 0, OptionCAge65ReduceMethod = 0, "
                               "OptionBAge65MultiReduce = OptionBMultiplier, OptionCAge65MultiReduce = OptionCMultiplier"));
        ExecSQL(QStringLiteral("Update FEGLIInfo set OptionBAge65ReduceMethod = 2 where OptionBReduction = 'T'"));
        if (FieldExists(QStringLiteral("FEGLIInfo"), QStringLiteral("OptionCReduction")))
            ExecSQL(QStringLiteral("Update FEGLIInfo set OptionCAge65ReduceMethod = 2 where OptionCReduction = 'T'"));
        DropExisting(QStringLiteral("FEGLIInfo"), {"OptionBReduction", "OptionCReduction"});
    }
};

// 1182: due while the savings columns are missing; the five flags are reset
// in every group, also those that were there.
class TGlidePathsUpdates : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("UsesGlidePath")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddMissing({
            {"SavingsInfo", "UsesGlidePath", "UsesGlidePath DM_TF, ADD GlidePath_ID DM_INTEGER", ""},
            {"PersonInfo", "DCUsesGlidePath",
             "DCUsesGlidePath DM_TF, ADD DCGlidePath_ID DM_INTEGER, ADD DCRothUsesGlidePath DM_TF, "
             "ADD DCRothGlidePath_ID DM_INTEGER",
             ""},
            {"PensionInfo", "UsesGlidePath",
             "UsesGlidePath DM_TF, ADD GlidePath_ID DM_INTEGER, ADD SideFundUsesGlidePath DM_TF, "
             "ADD SideFundGlidePath_ID DM_INTEGER",
             ""},
        });
        ExecSQL(QStringLiteral("Update SavingsInfo set UsesGlidePath = \"F\""));
        ExecSQL(QStringLiteral("Update PersonInfo set DCUsesGlidePath = \"F\", DCRothUsesGlidePath = \"F\""));
        ExecSQL(QStringLiteral("Update PensionInfo set UsesGlidePath = \"F\", SideFundUsesGlidePath = \"F\""));
    }
};

} // namespace

TUpgradeFactory BuiltUpgradeStep1141to1182(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps1141to1182, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1142: return UpgradeFactory<TRateOfReturnPrimaryKey>();
    case 1143: return UpgradeFactory<TTableGuids>();
    case 1146: return UpgradeFactory<TVSSPensionFields>();
    case 1147: return UpgradeFactory<TVSSUpdateFields>();
    case 1148: return UpgradeFactory<TAddZARQConfigsTable>();
    case 1151: return UpgradeFactory<TMEAInfoUpdate>();
    case 1152: return UpgradeFactory<TZARQUsageLogging>();
    case 1153: return UpgradeFactory<TRemoveQuellbrookTables>();
    case 1154: return UpgradeFactory<TUpdateAnnuityActInfo>();
    case 1155: return UpgradeFactory<TCollegeFundngPrimaryKey>();
    case 1157: return UpgradeFactory<TRemoveUnneededGenerators>();
    case 1159: return UpgradeFactory<TPaperTrail>();
    case 1160: return UpgradeFactory<TFixTSPAllocInfo>();
    case 1165: return UpgradeFactory<TActInfoTable>();
    case 1169: return UpgradeFactory<TAllowNoERFile>();
    case 1174: return UpgradeFactory<TGapSpecialExpenseFields>();
    case 1175: return UpgradeFactory<TRetirePlanYOSDateMethod>();
    case 1179: return UpgradeFactory<TColumnGroupsStep<GapDCChagneFutureContrib>>();
    case 1180: return UpgradeFactory<TGapDCFEGLIOptionBMutlipliers>();
    case 1182: return UpgradeFactory<TGlidePathsUpdates>();
    default: return {};
    }
}
