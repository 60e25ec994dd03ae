#include "database/upgrade/UpgradeStepKinds.h"
#include "database/upgrade/RegisteredDBUpdates.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

constexpr TColumnStepDef ColumnSteps1183to1226[] = {
    {1184, "PersonInfo", "TSPGlidePathMethod_ID", "TSPGlidePathMethod_ID DM_INTEGER",
     "Update PersonInfo set TSPGlidePathMethod_ID = 0"},
    {1185, "PensionInfo", "TaxWisePriorityMethodID", "TaxWisePriorityMethodID DM_INTEGER, ADD TaxWiseBracketThresh DM_FLOAT",
     "Update PensionInfo set TaxWisePriorityMethodID = 0, TaxWiseBracketThresh = 20"},
    {1187, "PersonInfo", "SSHasMaxRetireCOLA", "SSHasMaxRetireCOLA DM_TF, ADD SSMaxRetireCOLA DM_FLOAT",
     "Update PersonInfo set SSHasMaxRetireCOLA = 'T', SSMaxRetireCOLA = 2"},
    {1189, "PersonInfo", "HasTSPLoan",
     "HasTSPLoan DM_TF, ADD TSPLoanRothPercent DM_FLOAT, ADD TSPLoanPaymentValue DM_FLOAT, ADD TSPLoanNumPayments DM_INTEGER",
     "Update PersonInfo set HasTSPLoan = 'F', TSPLoanRothPercent = 0, TSPLoanPaymentValue = 0, TSPLoanNumPayments = 1"},
    {1190, "PersonInfo", "DCPreTaxLoan",
     "DCPreTaxLoan DM_TF, ADD DCPreTaxLoanNumPayments DM_INTEGER, ADD DCPreTaxLoanPayment DM_FLOAT, ADD DCRothLoan DM_TF, "
     "ADD DCRothLoanNumPayments DM_INTEGER, ADD DCRothLoanPayment DM_FLOAT",
     "Update PersonInfo set DCPreTaxLoan = 'F', DCPreTaxLoanNumPayments = 0, DCPreTaxLoanPayment = 0, DCRothLoan = 'F', "
     "DCRothLoanNumPayments = 0, DCRothLoanPayment = 0"},
    {1198, "PensionInfo", "TaxRateFactor", "TaxRateFactor DM_INTEGER", "Update PensionInfo set TaxRateFactor = 5"},
    {1199, "PersonInfo", "DBDeferredRetire_ID",
     "DBDeferredRetire_ID DM_INTEGER, ADD DBDeferredMethod_ID DM_INTEGER, ADD DBSeparationAge DM_INTEGER, "
     "ADD DBSeparationMonth DM_INTEGER, ADD DBSeparationDate DM_DATETIME, ADD DBDelayAge DM_INTEGER, "
     "ADD DBDelayMonth DM_INTEGER, ADD DBDelayDate DM_DATETIME",
     "Update PersonInfo set DBDeferredRetire_ID = 0, DBDeferredMethod_ID = 0"},
    {1200, "RetireDistInfo", "Data", "Data DM_MEMO", ""},
    {1201, "PensionInfo", "QuickGapUseFlatTax", "QuickGapUseFlatTax DM_TF, ADD FlatTaxPercent DM_FLOAT",
     "Update PensionInfo set QuickGapUseFlatTax = \"F\", FlatTaxPercent = 20"},
    {1202, "ReportArchive", "ArchiveType_ID", "ArchiveType_ID DM_INTEGER", "Update ReportArchive set ArchiveType_ID = 0"},
    {1204, "SavingsInfo", "SecureActDistStartMethod_ID",
     "SecureActDistStartMethod_ID DM_INTEGER, ADD SecureActDistMethod_ID DM_INTEGER, ADD SecureActDistYears DM_MEMO",
     "Update SavingsInfo set SecureActDistStartMethod_ID = 0, SecureActDistMethod_ID = 0"},
    {1205, "KnownIncomeInfo", "ReduceEvent_ID", "ReduceEvent_ID DM_INTEGER, ADD ReducePercent DM_FLOAT",
     "Update KnownIncomeInfo set ReduceEvent_ID = 0, ReducePercent = 0"},
    {1207, "PensionInfo", "TaxRateFactorYear", "TaxRateFactorYear DM_INTEGER, ADD AdjustTaxThresholdWithRate DM_TF",
     "Update PensionInfo set TaxRateFactorYear = 1, AdjustTaxThresholdWithRate = 'T'"},
    {1208, "PersonInfo", "DBActCreditingMethod",
     "DBActCreditingMethod DM_INTEGER, ADD DBManualAnnualCrediting DM_FLOAT, ADD DBManualTotalCrediting DM_FLOAT",
     "Update PersonInfo set DBActCreditingMethod = 0, DBManualAnnualCrediting = 0, DBManualTotalCrediting = 0"},
    {1209, "PersonInfo", "DBShowAddFunds", "DBShowAddFunds DM_TF, ADD DBShowAddYOS DM_TF, ADD DCShowPayouStartMethod DM_TF",
     "Update PersonInfo set DBShowAddFunds = \"F\", DBShowAddYOS = \"F\", DCShowPayouStartMethod = \"F\"\n"
     "Update PersonInfo set DBShowAddFunds = \"T\" where DBAddFunds > 0\n"
     "Update PersonInfo set DBShowAddYOS = \"T\" where DBAddYOS > 0"},
    {1210, "PersonInfo", "TSPPreTaxAnnuityOtherDOB", "TSPPreTaxAnnuityOtherDOB DM_DATE, ADD TSPRothAnnuityOtherDOB DM_DATE", ""},
    {1213, "SavingsInfo", "ActActive", "ActActive DM_TF", "Update SavingsInfo set ActActive = \"T\""},
    {1215, "PersonInfo", "SSUseMinimumRaise", "SSUseMinimumRaise DM_TF, ADD SSMinimumAnnualRaise DM_FLOAT",
     "Update PersonInfo set SSUseMinimumRaise = \"T\", SSMinimumAnnualRaise = 2.5"},
    {1218, "PersonInfo", "DBShowAddYOSQualifying", "DBShowAddYOSQualifying DM_TF, ADD DBAddYOSQualifying DM_FLOAT",
     "update PersonInfo set DBShowAddYOSQualifying = DBShowAddYOS, DBAddYOSQualifying = DBAddYOS"},
    {1219, "PersonInfo", "DBDivorcePercentYOS", "DBDivorcePercentYOS DM_FLOAT", "Update PersonInfo set DBDivorcePercentYOS = 0"},
    {1220, "PersonInfo", "DBSeparationStartTime_ID", "DBSeparationStartTime_ID DM_INTEGER",
     "Update PersonInfo set DBSeparationStartTime_ID = 0"},
    {1222, "PersonInfo", "FedAnnualLeaveHourRate",
     "IncludeFedAnnualLeave DM_TF, ADD FedAnnualLeaveHours DM_INTEGER, ADD FedAnnualLeaveHourRateMethod DM_INTEGER, "
     "ADD FedAnnualLeaveHourRate DM_FLOAT",
     "Update PersonInfo set IncludeFedAnnualLeave = \"F\", FedAnnualLeaveHours = 0, FedAnnualLeaveHourRateMethod = 0, "
     "FedAnnualLeaveHourRate = 0"},
    {1223, "PersonInfo", "SSRetireReduceActive_ID",
     "SSRetireReduceActive_ID DM_INTEGER, ADD SSReductionYear DM_INTEGER, ADD SSReductionPercent DM_FLOAT",
     "Update PersonInfo set SSRetireReduceActive_ID = 0, SSReductionYear = -1, SSReductionPercent = 0"},
    {1224, "PensionInfo", "HandleExcessIncome_ID", "HandleExcessIncome_ID DM_INTEGER",
     "Update PensionInfo set HandleExcessIncome_ID = 0"},
    {1225, "EmployerInfo", "PensionSubtract125", "PensionSubtract125 DM_TF", "Update EmployerInfo set PensionSubtract125 = 'F'"},
    {1226, "PersonInfo", "FedATCVision100Qualified",
     "FedATCVision100Qualified DM_TF, ADD FedATCVision100Years DM_INTEGER, ADD FedATCVision100Months DM_INTEGER",
     "Update PersonInfo set FedATCVision100Qualified = 'F', FedATCVision100Years = 20, FedATCVision100Months = 0"},
};

// 1183: the old status is read before it goes, so a run that stopped after
// adding the new column is finished.
class TFederal1040Status : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("FedStatusAbbr"))
               || FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("FederalStatus_Id"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("FedStatusAbbr"))) {
            ExecSQL(QStringLiteral("Alter table PaycheckFederalInfo add FedStatusAbbr DM_VARCHAR10"));
            ReConnect();
        }
        if (!FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("FederalStatus_Id")))
            return;
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set FedStatusAbbr = \"M\""));
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set FedStatusAbbr = \"S\" where FederalStatus_Id = 1"));
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set FedStatusAbbr = \"H\" where FederalStatus_Id = 2"));
        ExecSQL(QStringLiteral("Alter table PaycheckFederalInfo drop FederalStatus_Id"));
    }
};

// 1186
constexpr std::initializer_list<TColumnGroup> DCContribIncContribMaxPercent = {
    {"PersonInfo", "DCEEContribIncTermMethod_ID",
     "DCEEContribIncTermMethod_ID DM_INTEGER, ADD DCEEContribIncMaxIncPercent DM_FLOAT, "
     "ADD DCEEContribIncMaxIncDollar DM_FLOAT, ADD DCEEContribIncHasMaxContrib DM_TF, "
     "ADD DCEEContribIncMaxDollar DM_FLOAT, ADD DCEEContribIncMaxPercent DM_FLOAT, "
     "ADD DCEERothContribIncTermMethod_ID DM_INTEGER, ADD DCEERothContribIncMaxIncPercent DM_FLOAT, "
     "ADD DCEERothContribIncMaxIncDollar DM_FLOAT, ADD DCEERothContribIncHasMaxContrib DM_TF, "
     "ADD DCEERothContribIncMaxDollar DM_FLOAT, ADD DCEERothContribIncMaxPercent DM_FLOAT",
     "Update PersonInfo set DCEEContribIncTermMethod_ID = 0, DCEEContribIncMaxIncPercent = 0, "
     "DCEEContribIncMaxIncDollar = 0, DCEEContribIncHasMaxContrib = 'F', DCEEContribIncMaxDollar = 0, "
     "DCEEContribIncMaxPercent = 0, DCEERothContribIncTermMethod_ID = 0, DCEERothContribIncMaxIncPercent = 0, "
     "DCEERothContribIncMaxIncDollar = 0, DCEERothContribIncHasMaxContrib = 'F', DCEERothContribIncMaxDollar = 0, "
     "DCEERothContribIncMaxPercent = 0"},
    {"SavingsInfo", "ContribIncTermMethod_ID",
     "ContribIncTermMethod_ID DM_INTEGER, ADD ContribIncMaxInc DM_FLOAT, ADD ContribIncHasMaxContrib DM_TF, "
     "ADD ContribIncMax DM_FLOAT",
     "Update SavingsInfo set ContribIncTermMethod_ID = 0, ContribIncMaxInc = 0, ContribIncHasMaxContrib = 'F', "
     "ContribIncMax = 0"},
};

// 1188
class TVantrellSocialSecurityData : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        for (const Fill& f : Fills)
            if (RowExists(QStringLiteral("select first 1 Client_ID from SocialSecurityInfo where %1 is null")
                              .arg(QString::fromLatin1(f.Column))))
                return true;
        return false;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        for (const Fill& f : Fills) {
            const QString column = QString::fromLatin1(f.Column);
            ExecSQL(QStringLiteral("update SocialSecurityInfo set %1 = %2 where %1 is null")
                        .arg(column, QString::fromLatin1(f.Value)));
        }
    }

private:
    struct Fill
    {
        const char* Column;
        const char* Value;
    };
    static constexpr Fill Fills[] = {
        {"ClientPensionStartAge", "60"},    {"ClientPensionStartMonth", "1"}, {"ClientPensionAnnualInc", "0"},
        {"ClientPensionIncCompound", "'F'"}, {"SpousePensionStartAge", "60"}, {"SpousePensionStartMonth", "1"},
        {"SpousePensionAnnualInc", "0"},    {"SpousePensionIncCompound", "'F'"},
    };
};

// 1191: print events from before the version was recorded are dropped, their
// report rows with them.
class TPrintEventLog : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !FieldExists(QStringLiteral("PrintEventLog"), QStringLiteral("Version_ID")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Alter table PrintEventLog add VERSION_ID DM_INTEGER"));
        ReConnect();
        ExecSQL(QStringLiteral("Delete from PrintEventLog where VERSION_ID is null"));
    }
};

// 1193: remaining years of life become ages at death, counted from now.
class TStretchIRALifeExpectAge : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return FieldExists(QStringLiteral("StretchIRAInfo"), QStringLiteral("ClientLifeExpect"))
               || FieldExists(QStringLiteral("StretchIRABeneInfo"), QStringLiteral("Life_Expect"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!FieldExists(QStringLiteral("StretchIRAInfo"), QStringLiteral("ClientLifeExpectAge")))
            ExecSQL(QStringLiteral("Alter table StretchIRAInfo add ClientLifeExpectAge DM_Float, add SpouseLIfeExpectAge DM_Float"));
        if (FieldExists(QStringLiteral("StretchIRAInfo"), QStringLiteral("ClientLifeExpect"))) {
            ReConnect();
            ConvertStretchIRAs();
            DropExisting(QStringLiteral("StretchIRAInfo"), {"ClientLifeExpect", "SpouseLIfeExpect", "ActIs403b"});
        }
        if (!FieldExists(QStringLiteral("StretchIRABeneInfo"), QStringLiteral("Life_Expect_Age")))
            ExecSQL(QStringLiteral("Alter table StretchIRABeneInfo add Life_Expect_Age DM_Float"));
        if (FieldExists(QStringLiteral("StretchIRABeneInfo"), QStringLiteral("Life_Expect"))) {
            ReConnect();
            ConvertBeneficiaries();
            ExecSQL(QStringLiteral("Alter table StretchIRABeneInfo drop Life_Expect"));
        }
    }

    // The age at death of someone born on aDOB with aYears left to live, from
    // aNow: to the end of that month, on the 30/360 basis, to the hundredth
    // with ties to even.
    static double AgeAtDeath(TDateTime aDOB, double aYears, TDateTime aNow)
    {
        const TDateTime death = LastDayOfMonth(CalculateDate(aNow, aYears));
        return double(RoundHalfEven((long double)CalculateAge(aDOB, death) * 100)) / 100.0;
    }

private:
    static constexpr double NoDOBAge = 90;

    // A missing remaining life stays missing; a missing person or birth date
    // gives the age the calculators assume.
    static void SetAge(TFBParam& aParam, const TFBValue* aDOB, const TFBValue& aYears, TDateTime aNow)
    {
        if (aYears.IsNull())
            aParam.SetNull();
        else if (!aDOB || aDOB->IsNull())
            aParam.SetDouble(NoDOBAge);
        else
            aParam.SetDouble(AgeAtDeath(aDOB->AsDateTime(), aYears.AsDouble(), aNow));
    }

    void ConvertStretchIRAs()
    {
        const TDateTime now = Clock::Now();
        auto rows = CreateCursor(QStringLiteral("Select StretchIRA_ID, Client_ID, ClientLifeExpect, SpouseLifeExpect from StretchIRAInfo"));
        auto person = CreateCursor(QStringLiteral("Select DOB from PersonINfo where Client_ID = :ClientID and Person_Type_ID = :TypeID"));
        auto update = CreateDSQL(QStringLiteral("Update StretchIRAInfo set ClientLifeExpectAge = :ClientAge, SpouseLIfeExpectAge = "
                                                ":SpouseAge where StretchIRA_ID = :StretchIRAID"));
        for (rows->Open(); !rows->Eof(); rows->Next()) {
            const int64_t client = rows->Field(1).AsInt64();
            for (int type = 0; type < 2; ++type) {
                person->ParamByName(QStringLiteral("ClientID")).SetInteger(client);
                person->ParamByName(QStringLiteral("TypeID")).SetInteger(type);
                person->Open();
                const TFBValue dob = person->Eof() ? TFBValue() : person->Field(0);
                person->Close();
                SetAge(update->ParamByName(type == 0 ? QStringLiteral("ClientAge") : QStringLiteral("SpouseAge")), &dob,
                       rows->Field(2 + type), now);
            }
            update->ParamByName(QStringLiteral("StretchIRAID")).SetInteger(rows->Field(0).AsInt64());
            update->Execute();
        }
        rows->Close();
        update->Transaction().Commit();
    }

    void ConvertBeneficiaries()
    {
        const TDateTime now = Clock::Now();
        auto rows = CreateCursor(QStringLiteral("Select StretchIRABene_ID, DOB, Life_Expect from StretchIRABeneInfo"));
        auto update = CreateDSQL(QStringLiteral("Update StretchIRABeneInfo set Life_Expect_Age = :LifeExpectAge where "
                                                "StretchIRABene_ID = :StretchIRABeneID"));
        for (rows->Open(); !rows->Eof(); rows->Next()) {
            const TFBValue dob = rows->Field(1);
            SetAge(update->ParamByName(QStringLiteral("LifeExpectAge")), &dob, rows->Field(2), now);
            update->ParamByName(QStringLiteral("StretchIRABeneID")).SetInteger(rows->Field(0).AsInt64());
            update->Execute();
        }
        rows->Close();
        update->Transaction().Commit();
    }
};

// 1194
constexpr std::initializer_list<TColumnGroup> PayUsePre2020FormW4 = {
    {"PaycheckInfo", "FedUsesPre2020W4",
     "FedUsesPre2020W4 DM_TF, ADD FedMultipleJobs DM_TF, ADD FedAddDeduct DM_CURRENCY",
     "Update PaycheckInfo set FedUsesPre2020W4 = \"T\", FedMultipleJobs = \"F\", FedAddDeduct = 0"},
    {"AltPaycheckInfo", "FedMultipleJobs", "FedMultipleJobs DM_TF, ADD FedAddDeduct DM_CURRENCY",
     "Update AltPaycheckInfo set FedMultipleJobs = \"F\", FedAddDeduct = 0"},
};

// 1195
class TCollegeTypeNameLength : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !GetDomainExists(QStringLiteral("DM_VARCHAR60"))
               || !FieldDomainIs(QStringLiteral("CollegeTypes"), QStringLiteral("CollegeTypeName"), QStringLiteral("DM_VARCHAR60"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!GetDomainExists(QStringLiteral("DM_VARCHAR60")))
            ExecSQL(QStringLiteral("CREATE DOMAIN DM_VARCHAR60 AS VARCHAR(60)"));
        if (!FieldDomainIs(QStringLiteral("CollegeTypes"), QStringLiteral("CollegeTypeName"), QStringLiteral("DM_VARCHAR60")))
            ExecSQL(QStringLiteral("ALTER TABLE COLLEGETYPES\rALTER COLLEGETYPENAME TYPE DM_VARCHAR60"));
        ReConnect();
    }
};

// 1197: the renumbering and the drop commit together, so the methods are
// never moved down twice.
class TTSPContribInc : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return TableExists(QStringLiteral("TSPContribTierInfo")) || GeneratorExists(QStringLiteral("GEN_TSPCONTRIBTIER_ID"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (TableExists(QStringLiteral("TSPContribTierInfo"))) {
            ExecSQL(QStringLiteral("update personinfo set TSPContribMethod_ID = TSPContribMethod_ID - 1 where "
                                   "TSPContribMethod_ID > 1"),
                    false);
            ExecSQL(QStringLiteral("Drop table TSPContribTierInfo"));
        }
        if (GeneratorExists(QStringLiteral("GEN_TSPCONTRIBTIER_ID")))
            ExecSQL(QStringLiteral("Drop generator GEN_TSPCONTRIBTIER_ID"));
        ReConnect();
    }
};

// 1203: the log has no primary key; its ids come from the shared generator.
class TAppVersionLog : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !TableExists(QStringLiteral("APPVERSIONLOG")) || !GeneratorExists(QStringLiteral("GEN_MISC_ID"))
               || !TriggerExists(QStringLiteral("TRIG_APPVERSIONLOG_BI"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (!GeneratorExists(QStringLiteral("GEN_MISC_ID")))
            ExecSQL(QStringLiteral("Create Generator GEN_MISC_ID"));
        if (!TableExists(QStringLiteral("APPVERSIONLOG")))
            ExecSQL(QStringLiteral("create table APPVERSIONLOG (APPVERSION_ID DM_KEY,\rRUN_DATETIME DM_DATETIME,\r"
                                   "APPVERSION DM_VARCHAR30,\rEXE_DATE DM_DATETIME,\rAPP_TYPE DM_VARCHAR20, INFO DM_MEMO)"));
        if (!RowExists(QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = 'APPVERSIONLOG_IDX1'")))
            ExecSQL(QStringLiteral("CREATE INDEX APPVERSIONLOG_IDX1 ON APPVERSIONLOG (APPVERSION)"));
        EnsureConstraint(QStringLiteral("APPVERSIONLOG"), QStringLiteral("APPVERSIONLOG_CT1"),
                         QStringLiteral("ALTER TABLE APPVERSIONLOG\rADD CONSTRAINT APPVERSIONLOG_CT1 UNIQUE (APPVERSION)"));
        EnsureTrigger(QStringLiteral("TRIG_APPVERSIONLOG_BI"),
                      QStringLiteral("CREATE TRIGGER TRIG_APPVERSIONLOG_BI FOR APPVERSIONLOG BEFORE INSERT\rAS BEGIN\r"
                                     "  IF (NEW.APPVERSION_ID IS NULL) THEN NEW.APPVERSION_ID = GEN_ID(GEN_MISC_ID, 1);\r"
                                     "  IF (NEW.RUN_DATETIME is NULL) then NEW.RUN_DATETIME = CURRENT_TIMESTAMP;\rEND;"));
        ReConnect();
    }
};

// 1211: each table's columns are zeroed only when this run added them.
constexpr std::initializer_list<TColumnGroup> PayoutAnnuitySurvivorReduce = {
    {"SavingsInfo", "AnnuityReduceMethod", "AnnuityReduceMethod DM_INTEGER, ADD AnnuityReduceValue DM_FLOAT",
     "Update SavingsInfo set AnnuityReduceMethod = 0, AnnuityReduceValue = 0"},
    {"PersonInfo", "DCPreTaxAnnuityReduceMethod",
     "DCPreTaxAnnuityReduceMethod DM_INTEGER, ADD DCPreTaxAnnuityReduceValue DM_FLOAT, "
     "ADD DCRothAnnuityReduceMethod DM_INTEGER, ADD DCRothAnnuityReduceValue DM_FLOAT",
     "Update PersonInfo set DCPreTaxAnnuityReduceMethod = 0, DCPreTaxAnnuityReduceValue = 0, "
     "DCRothAnnuityReduceMethod = 0, DCRothAnnuityReduceValue = 0"},
    {"PensionInfo", "DefaultAnnuityReduceMethod",
     "DefaultAnnuityReduceMethod DM_INTEGER, ADD DefaultAnnuityReduceValue DM_FLOAT",
     "Update PensionInfo set DefaultAnnuityReduceMethod = 0, DefaultAnnuityReduceValue = 0"},
};

// 1212
class TRemoveInternalCollegeInfo : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return RowExists(QStringLiteral("Select first 1 CollegeType_ID from CollegeTypes where CollegeType_ID <= 100"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Delete from CollegeTypes where CollegeType_ID <= 100"));
    }
};

// 1214 and 1221 drop the same columns; whichever runs first does it.
class TMEARemoveMatchFields : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return FieldExists(QStringLiteral("MEAInfo"), QStringLiteral("ERIs401kMatched")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        if (DropExisting(QStringLiteral("MEAInfo"), {"ERIs401kMatched", "ER401kMatch", "ER401kMaxMatch", "EROtherMatch",
                                                     "EROtherMaxMatch", "ERIsOtherMatched"}))
            ReConnect();
    }
};

// 1216: the source account name becomes a memo that holds several names.
class TSavingActTransferMultipleActs : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldDomainIs(QStringLiteral("SavingsInfo"), QStringLiteral("RETIRETRANSSOURCEUNIQUENAME"), QStringLiteral("DM_MEMO"))
               || FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RetireTransSourceUniqueName2"))
               || FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("RetireTransferSource_Id"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const QString savings = QStringLiteral("SavingsInfo");
        if (!FieldDomainIs(savings, QStringLiteral("RETIRETRANSSOURCEUNIQUENAME"), QStringLiteral("DM_MEMO"))) {
            if (FieldExists(savings, QStringLiteral("RetireTransSourceUniqueName")))
                ExecSQL(QStringLiteral("Alter table SavingsInfo alter RetireTransSourceUniqueName TO RetireTransSourceUniqueName2,\r"
                                       "add RetireTransSourceUniqueName DM_MEMO"));
            else
                ExecSQL(QStringLiteral("Alter table SavingsInfo add RetireTransSourceUniqueName DM_MEMO"));
            ReConnect();
        }
        if (FieldExists(savings, QStringLiteral("RetireTransSourceUniqueName2")))
            ExecSQL(QStringLiteral("Update SavingsInfo set RetireTransSourceUniqueName = RetireTransSourceUniqueName2 where "
                                   "(not RetireTransSourceUniqueName2 is null)"));
        DropExisting(savings, {"RetireTransSourceUniqueName2", "RetireTransferSource_Id"});
    }
};

// 1217
class TLumpSumTransferDistribution : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("CashInfusionInfo"), QStringLiteral("DistActUniqueName"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        QStringList parts;
        for (const char* c : {"CustomDistribution", "DistReturn", "DistPrecent"})
            if (FieldExists(QStringLiteral("CashInfusionInfo"), QString::fromLatin1(c)))
                parts << QStringLiteral("drop ") + QString::fromLatin1(c);
        parts << QStringLiteral("add DistActUniqueName DM_VARCHAR50");
        ExecSQL(QStringLiteral("Alter table CashInfusionInfo ") + parts.join(QStringLiteral(", ")));
        ReConnect();
        ExecSQL(QStringLiteral("Update CashInfusionInfo set DistActUniqueName = ''"));
    }
};

} // namespace

TUpgradeFactory BuiltUpgradeStep1183to1226(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps1183to1226, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1183: return UpgradeFactory<TFederal1040Status>();
    case 1186: return UpgradeFactory<TColumnGroupsStep<DCContribIncContribMaxPercent>>();
    case 1188: return UpgradeFactory<TVantrellSocialSecurityData>();
    case 1191: return UpgradeFactory<TPrintEventLog>();
    case 1193: return UpgradeFactory<TStretchIRALifeExpectAge>();
    case 1194: return UpgradeFactory<TColumnGroupsStep<PayUsePre2020FormW4>>();
    case 1195: return UpgradeFactory<TCollegeTypeNameLength>();
    case 1197: return UpgradeFactory<TTSPContribInc>();
    case 1203: return UpgradeFactory<TAppVersionLog>();
    case 1211: return UpgradeFactory<TColumnGroupsStep<PayoutAnnuitySurvivorReduce>>();
    case 1212: return UpgradeFactory<TRemoveInternalCollegeInfo>();
    case 1214:
    case 1221: return UpgradeFactory<TMEARemoveMatchFields>();
    case 1216: return UpgradeFactory<TSavingActTransferMultipleActs>();
    case 1217: return UpgradeFactory<TLumpSumTransferDistribution>();
    default: return {};
    }
}
