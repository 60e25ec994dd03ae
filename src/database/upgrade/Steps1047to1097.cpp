#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

#include <memory>
#include <vector>

namespace {

constexpr TColumnStepDef ColumnSteps1047to1097[] = {
    {1048, "Seventy2tInfo", "CalcMethod_ID", "CalcMethod_ID DM_INTEGER, ADD REQUIRED_INCOME DM_FLOAT",
     "Update Seventy2tInfo set CalcMethod_ID = 0, REQUIRED_INCOME = 0"},
    {1050, "PensionInfo", "NeedDollarClient", "TaxNeutralIncomeNeedsMethod_ID DM_INTEGER, ADD NeedDollarClient DM_FLOAT, ADD NeedDollarFirst DM_FLOAT, "
     "ADD NeedDollarBoth DM_FLOAT, ADD NeedDollarSurvivor DM_FLOAT",
     "Update PensionInfo set TaxNeutralIncomeNeedsMethod_ID = 0, NeedDollarClient = 0, NeedDollarFirst = 0, "
     "NeedDollarBoth = 0, NeedDollarSurvivor = 0"},
    {1052, "PersonInfo", "SSPercentTaxable", "SSPercentTaxable DM_FLOAT",
     "Update PersonInfo set SSPercentTaxable = 85"},
    {1053, "PensionInfo", "MarginalTaxBracket", "MarginalTaxBracket DM_FLOAT",
     "Update PensionInfo set MarginalTaxBracket = 25"},
    {1055, "PaycheckInfo", "TSAContribConfig", "TSAContribConfig DM_INTEGER, ADD Four57ContribConfig DM_INTEGER",
     "Update PaycheckInfo set TSAContribConfig = 0, Four57ContribConfig = 0"},
    {1059, "EmployerInfo", "Address", "Address DM_MEMO, ADD City DM_VARCHAR50, ADD State DM_VARCHAR10, ADD ZipCode DM_VARCHAR10, "
     "ADD ContactName DM_VARCHAR50, ADD ContactPhone DM_VARCHAR20, ADD ContactPhoneExt DM_VARCHAR10, ADD Notes DM_MEMO",
     ""},
    {1061, "PersonInfo", "DBCashActAsIncome", "DBCashActAsIncome DM_TF",
     "Update PersonInfo set DBCashActAsIncome = 'T'"},
    {1064, "PersonInfo", "DCRothBalance", "DCRothBalance DM_Float, ADD DCRothPreRetireRate DM_Float, ADD DCRothEEElectivePercent DM_Float, "
     "ADD DCRothEEElectiveDollar DM_Float, ADD DCRothPayoutMethod_ID DM_Integer, ADD DCRothPayoutRate DM_Float, "
     "ADD DCRothPayoutPercent DM_Float, ADD DCRothDISTSTARTMETHOD_ID DM_Integer, ADD DCRothDISTSTARTVALUE DM_Float, "
     "ADD DCRothDISTSTARTDate DM_Float, ADD DCRothTAXDISTMODEL_ID DM_Integer, ADD DCRothTaxDistTierCount DM_Integer, "
     "ADD DCRothTaxDistTierValue DM_Float, ADD DCROTHTAXTIERPRIORITYMETHOD_ID DM_Integer",
     "Update PersonInfo set DCRothPreRetireRate = 8, DCRothDISTSTARTVALUE = 65, DCRothTaxDistTierCount = 1, "
     "DCRothTaxDistTierValue = 25, DCRothBalance = 0, DCRothEEElectivePercent = 0, DCRothEEElectiveDollar = 0, "
     "DCRothPayoutMethod_ID = 0, DCRothPayoutRate = 0, DCRothPayoutPercent = 0, DCRothDISTSTARTMETHOD_ID = 0, "
     "DCRothDISTSTARTDate = 0, DCRothTAXDISTMODEL_ID = 0, DCROTHTAXTIERPRIORITYMETHOD_ID = 0"},
    {1065, "PaycheckInfo", "TSARothContribConfig", "TSARothContribConfig DM_INTEGER, ADD Four57RothContribConfig DM_INTEGER",
     "Update PaycheckInfo set TSARothContribConfig = 0, Four57RothContribConfig = 0"},
    {1068, "EmployerInfo", "StateTaxRounding_ID", "StateTaxRounding_ID DM_INTEGER, ADD LocalTaxRounding_ID DM_INTEGER",
     "Update EmployerInfo set StateTaxRounding_ID = 0, LocalTaxRounding_ID = 0"},
    {1074, "PersonInfo", "FedLTCI", "FedLTCI DM_MEMO", ""},
    {1075, "PersonInfo", "FedDistStartMethod_ID", "FedDistStartMethod_ID DM_INTEGER, ADD FedDistStartAge DM_FLOAT, ADD FedIsVAorPostalWorker DM_TF default 'F'",
     "Update PersonInfo set FedDistStartMethod_ID = 0, FedDistStartAge = 65, FedIsVAorPostalWorker = 'F'"},
    {1077, "KnownIncomeInfo", "TaxTierPriorityMethod_ID", "TaxTierPriorityMethod_ID DM_INTEGER", ""},
    {1078, "KnownIncomeInfo", "COMPOUNDGROWTH", "COMPOUNDGROWTH DM_TF_T",
     "Update KnownIncomeInfo set COMPOUNDGROWTH = 'T'"},
    {1080, "PersonInfo", "FedFERSVATitle38Worker", "FedFERSVATitle38Worker DM_TF_T",
     "Update PersonInfo set FedFERSVATitle38Worker = 'F'"},
    {1083, "TaxDeferralInfo", "DistTaxRate", "DistTaxRate DM_FLOAT, ADD Income DM_FLOAT, ADD PAYPERYEAR DM_INTEGER, ADD RAISES DM_FLOAT, "
     "ADD DOLLAR_INC DM_FLOAT, ADD PERCENT_INC DM_FLOAT, DROP ANNUAL_INCREASE_IN_DEP, DROP Deposits_Made_At",
     "update TaxDeferralInfo set DistTaxRate = Marginal_Tax_Rate,\rIncome = 5000, PayPerYear = 12, Raises = 3, "
     "Dollar_Inc = 50,\rPercent_Inc = 3"},
    {1085, "PersonInfo", "CSRSOffset62SS", "CSRSOffsetDate DM_INTEGER, ADD CSRSOffset62SS DM_FLOAT, ADD CSRSOffset62OffsetSS DM_FLOAT, "
     "ADD CSRSOffsetCustomSSInflation DM_TF, ADD CSRSOffsetSSInflation DM_FLOAT, ADD SSWEP DM_TF, "
     "ADD SSWEPYears DM_INTEGER, ADD SSIncomeYears DM_INTEGER",
     // 30317 is 1 January 1983 as a day count from 30 December 1899.
     "Update PersonInfo set CSRSOffsetDate = 30317, CSRSOffset62SS = 2000, CSRSOffset62OffsetSS = 1800, "
     "CSRSOffsetCustomSSInflation = 'F', CSRSOffsetSSInflation = 2.5, SSWEP = 'F', SSWEPYears = 30, SSIncomeYears = 35"},
    {1086, "PaycheckProjInfo", "RothActBalance", "RothActBalance DM_FLOAT",
     "Update PaycheckProjInfo set RothActBalance = 0", true},
    {1087, "PersonInfo", "FedCBPOOptOut", "FedCBPOOptOut DM_TF", "Update PersonInfo set FedCBPOOptOut = 'F'"},
    {1088, "PensionInfo", "Settings", "Settings DM_MEMO", ""},
    {1089, "PersonInfo", "FERSuppAge62Method_ID", "FERSuppAge62Method_ID DM_INTEGER, ADD FERSuppAge62Value DM_FLOAT",
     "Update PersonInfo set FERSuppAge62Method_ID = 0, FERSuppAge62Value = 0"},
    {1090, "MEAInfo", "Allow15YearCatchup", "Allow15YearCatchup DM_TF",
     "Update MEAInfo set Allow15YearCatchup = 'T'"},
    {1091, "ClientInfo", "RiskProfile_ID", "RiskProfile_ID DM_Integer", ""},
    // The single inflation rate starts as the existing one.
    {1092, "PensionInfo", "OneInflation", "OneInflation DM_Float, ADD InputMode DM_INTEGER",
     "update PensionInfo set OneInflation = Inflation, InputMode = 0"},
    {1093, "PersonInfo", "DCSpouseAnnuityRate", "DCSpouseAnnuityRate DM_Float",
     "Update PersonInfo set DCSpouseAnnuityRate = 0"},
    {1094, "PersonInfo", "RaiseMethod_ID", "RaiseMethod_ID DM_INTEGER, ADD RaiseStartDate DM_INTEGER",
     "Update PersonInfo set RaiseMethod_ID = 0"},
    {1095, "PersonInfo", "DBOverrideCOLA", "DBOverrideCOLA DM_TF, ADD DBCOLAIncMethod_ID DM_INTEGER, ADD DBCOLAIncFreq_ID DM_INTEGER, "
     "ADD DBMaxCOLARate DM_FLOAT, ADD DBPercentOfCOLA DM_FLOAT, ADD DBFixedCOLARate DM_FLOAT",
     "Update PersonInfo set DBOverrideCOLA = 'F', DBCOLAIncMethod_ID = 0, DBCOLAIncFreq_ID = 0, DBMaxCOLARate = 3, "
     "DBPercentOfCOLA = 100, DBFixedCOLARate = 3"},
};

// 1129 replaces SavingsInfo.RMDRequired by RMDMethod_ID.
constexpr TColumnStepDef Step1057 = {1057, "SavingsInfo", "RMDRequired", "RMDRequired DM_TF",
                                     "Update SavingsInfo set RMDRequired = 'T'"};
// 1097 drops PaycheckFederalInfo.SelfEmploymentTaxDue and adds EmployerInfo.Config.
constexpr TColumnStepDef Step1084 = {1084, "PaycheckFederalInfo", "SelfEmploymentTaxDue", "SelfEmploymentTaxDue DM_FLOAT", ""};

// 1051: the starting values go only to the columns this run added.
constexpr std::initializer_list<TColumnGroup> TaxTierDistMethod = {
    {"PersonInfo", "TaxTierPriorityMethod_ID", "TaxTierPriorityMethod_ID DM_INTEGER",
     "Update PersonInfo set TaxTierPriorityMethod_ID = 0"},
    {"KnownIncomeInfo", "TaxTierPriorityMethod_ID", "TaxTierPriorityMethod_ID DM_INTEGER",
     "Update KnownIncomeInfo set TaxTierPriorityMethod_ID = 0"},
    {"SavingsInfo", "TaxTierPriorityMethod_ID", "TaxTierPriorityMethod_ID DM_INTEGER",
     "Update SavingsInfo set TaxTierPriorityMethod_ID = 0"},
    {"CashInfusionInfo", "TaxTierPriorityMethod_ID", "TaxTierPriorityMethod_ID DM_INTEGER",
     "Update CashInfusionInfo set TaxTierPriorityMethod_ID = 0"},
    {"PensionInfo", "SideFundTaxDistModel_ID",
     "SideFundTaxDistModel_ID DM_INTEGER, ADD SideFundTaxDistTierCount DM_INTEGER, ADD SideFundTaxDistTierValue DM_FLOAT",
     "Update PensionInfo set SideFundTaxDistModel_ID = 0, SideFundTaxDistTierCount = 0, SideFundTaxDistTierValue = 0"},
};

// 1069
constexpr std::initializer_list<TColumnGroup> CheckTaxWiseFiels = {
    {"PensionInfo", "RestrictedFundsDistMethod_ID",
     "RestrictedFundsDistMethod_ID DM_INTEGER, ADD RestrictedFundsTaxMethod_ID DM_INTEGER, ADD CustomValues DM_MEMO",
     "Update PensionInfo set StateTaxDeductions = 0, RestrictedFundsDistMethod_ID = 0, RestrictedFundsTaxMethod_ID = 0"},
    {"PensionInfo", "FedStCapitalGainsBracket", "FedStCapitalGainsBracket DM_FLOAT",
     "Update PensionInfo set FedStCapitalGainsBracket = 0"},
    {"SavingsInfo", "TaxDistModel_ID", "TaxDistModel_ID DM_INTEGER, ADD TaxDistValue DM_FLOAT",
     "Update SavingsInfo set TaxDistModel_ID = 0, TaxDistValue = 0"},
    {"SavingsInfo", "TaxModel_ID", "TaxModel_ID DM_INTEGER", "Update SavingsInfo set TaxModel_ID = 0"},
    {"PersonInfo", "DCTaxDistModel_ID",
     "DCTaxDistModel_ID DM_INTEGER, ADD DCTaxDistTierCount DM_INTEGER, ADD DCTaxDistTierValue DM_FLOAT, "
     "ADD SSPERCENT DM_FLOAT",
     "Update PersonInfo set DCTaxDistModel_ID = 0, DCTaxDistTierCount = 1, DCTaxDistTierValue = 0, SSPERCENT = 100"},
    {"IncomeChangeInfo", "CHANGE_PERCENT", "CHANGE_PERCENT DM_FLOAT, ADD ChANGE_DOLLAR DM_FLOAT",
     "Update IncomeChangeInfo set CHANGE_PERCENT = 0, ChANGE_DOLLAR = 0"},
    {"RetireDistInfo", "Taxable", "Taxable DM_TF", "Update RetireDistInfo set Taxable = 'T'"},
};

// 1073: no starting values.
constexpr std::initializer_list<TColumnGroup> RetireActContribChanges = {
    {"SavingsInfo", "LimitClass_ID",
     "LimitClass_ID DM_INTEGER, ADD DepIncTerm DM_FLOAT, ADD DETAILCUSTOMIZE_ID DM_INTEGER, "
     "ADD DetailCustomizeData DM_MEMO, ADD DepIncPercentage DM_FLOAT",
     ""},
    {"PersonInfo", "DCEEElectiveDollar",
     "DCEEElectiveDollar DM_INTEGER, ADD DCEEContribMethod_ID DM_INTEGER, ADD DCEEContribIncMethod_ID DM_INTEGER, "
     "ADD DCEEContribIncTerm DM_FLOAT, ADD DCEEContribIncPercent DM_FLOAT, ADD DCEEContribIncPercentage DM_FLOAT, "
     "ADD DCEEContribIncDollar DM_FLOAT, ADD DCEEContribChangeEventType_ID DM_INTEGER, "
     "ADD DCEEContribChangeEventDetails DM_MEMO",
     ""},
};

// 1056
class TRMDComparison : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("RMDInfo"), QStringLiteral("RMDCalcType_ID"))
               || !FieldExists(QStringLiteral("RMDInfo"), QStringLiteral("CustomDist_StartAge"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const QString t = QStringLiteral("RMDInfo");
        const bool fresh = !FieldExists(t, QStringLiteral("RMDCalcType_ID"));
        AddColumnsIfMissing(t, QStringLiteral("RMDCalcType_ID"), QStringLiteral("RMDCalcType_ID DM_INTEGER, ADD CompareType_ID DM_INTEGER"));
        AddColumnsIfMissing(t, QStringLiteral("QuickMatch_StartAge"),
                            QStringLiteral("QuickMatch_StartAge DM_Integer, ADD QuickMatch_MatchAge DM_Integer, "
                                           "ADD QuickMatch_COLA DM_Float"));
        AddColumnsIfMissing(t, QStringLiteral("CustomDist_StartAge"),
                            QStringLiteral("CustomDist_StartAge DM_Integer, ADD CustomDist_EndAge DM_Integer, "
                                           "ADD CustomDist_Value DM_Float"));
        if (FieldExists(t, QStringLiteral("DOB")))
            ExecSQL(QStringLiteral("Alter table RMDInfo drop DOB"));
        ReConnect();
        if (fresh)
            ExecSQL(QStringLiteral("Update RMDInfo set RMDCalcType_ID = 0, CompareType_ID = 0, QuickMatch_StartAge = 65, "
                                   "QuickMatch_MatchAge = 95, CustomDist_StartAge = 65, CustomDist_EndAge = 95, "
                                   "CustomDist_Value = 50000"));
    }
};

// 1060 keeps the generator ahead of the stored keys.
class TUpdateReportArchiveID : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return DB().GeneratorValue(QStringLiteral("GEN_REPORTARCHIVE_ID"), 0) < Highest(); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("SET GENERATOR GEN_REPORTARCHIVE_ID TO %1").arg(Highest()));
    }

private:
    int64_t Highest() { return SelectInt(QStringLiteral("select Max(REPORTARCHIVE_ID) from ReportArchive")); }
};

// 1062: the values move to the new columns; the old ones stay, empty.
class TEncryptSpouseLastname : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !FieldExists(QStringLiteral("ClientInfo"), QStringLiteral("Contact_Type")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddColumns(QStringLiteral("ClientInfo"),
                   QStringLiteral("Contact_Type DM_VARCHAR200, ADD Lead_Source DM_VARCHAR200, ADD KEY_WORDS DM_VARCHAR200"));
        ReConnect();
        // One transaction, so the old values are cleared only once they are copied.
        ExecSQL(QStringLiteral("Update ClientInfo Set Contact_Type = ContactType, Lead_Source = LeadSource, "
                               "Key_Words = KeyWords"),
                false);
        ExecSQL(QStringLiteral("Update ClientInfo Set ContactType = null, LeadSource  = null, KeyWords  = null"), false);
        Commit();
    }
};

// 1063
class TRetireFundNameSize : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return FieldSourceOf(QStringLiteral("SAVINGSINFO"), QStringLiteral("FUND_NAME")) != QStringLiteral("DM_STR30");
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ChangeFieldSource(QStringLiteral("KNOWNINCOMEINFO"), {QStringLiteral("KNOWNSAVIGNS_NAME")}, QStringLiteral("DM_STR30"));
        ChangeFieldSource(QStringLiteral("CASHINFUSIONINFO"), {QStringLiteral("FUND_NAME")}, QStringLiteral("DM_STR30"));
        ChangeFieldSource(QStringLiteral("SAVINGSINFO"), {QStringLiteral("FUND_NAME")}, QStringLiteral("DM_STR30"));
        ReConnect();
    }
};

// 1067
class TPensionActTransferOptions : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("DepIncMethod_ID"))
               || !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("DCHasTransfer"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        const bool savings = !FieldExists(QStringLiteral("SavingsInfo"), QStringLiteral("DepIncMethod_ID"));
        const bool person = !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("DCHasTransfer"));
        if (savings)
            ExecSQL(QStringLiteral(
                "ALTER TABLE SavingsInfo ADD DepIncMethod_ID DM_INTEGER, ADD DepIncDollar DM_FLOAT, "
                "ALTER AnnIncInDep TO DEPINCPERCENT, ADD HasTransfer DM_TF, ADD TransferStartAge DM_INTEGER, "
                "ADD TransferYears DM_INTEGER, ADD TransferMethod_ID DM_INTEGER, ADD TransferDollar DM_FLOAT, "
                "ADD TransferBracket DM_FLOAT, ADD TransferPreTransInc DM_FLOAT, ADD TransferDuringInc DM_FLOAT, "
                "ADD TargetAct DM_VARCHAR50"));
        if (person)
            AddColumns(QStringLiteral("PersonInfo"),
                       QStringLiteral("DCHasTransfer DM_TF, ADD DCTransferStartAge DM_INTEGER, ADD DCTransferYears DM_INTEGER, "
                                      "ADD DCTransferMethod_ID DM_INTEGER, ADD DCTransferDollar DM_FLOAT, "
                                      "ADD DCTransferBracket DM_FLOAT, ADD DCTransferPreTransInc DM_FLOAT, "
                                      "ADD DCTransferDuringInc DM_FLOAT, ADD DCTargetAct DM_VARCHAR50"));
        ReConnect();
        // The target account is a text column: 0 is stored as "0".
        if (savings)
            ExecSQL(QStringLiteral("Update SavingsInfo set DepIncMethod_ID = 0, DepIncDollar = 0, HasTransfer = 'F', "
                                   "TransferStartAge = 65, TransferYears = 20, TransferMethod_ID = 0, TransferDollar = 50000, "
                                   "TransferBracket = 30, TransferPreTransInc = 3, TransferDuringInc = 3, TargetAct = '0'"));
        if (person)
            ExecSQL(QStringLiteral("Update PersonInfo set DCHasTransfer = 'F', DCTransferStartAge = 65, DCTransferYears = 20, "
                                   "DCTransferMethod_ID = 0, DCTransferDollar = 50000, DCTransferBracket = 30, "
                                   "DCTransferPreTransInc = 3, DCTransferDuringInc = 3, DCTargetAct = '0'"));
    }
};

// 1070
class TCheckClientDOB : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return RowExists(QStringLiteral("select first 1 Person_ID from PERSONINFO where DOB < \"01-JAN-1900\""));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("Update PersonInfo set DOB = \"01-JAN-1970\" where DOB < \"01-JAN-1900\""));
    }
};

// 1071
class TCustomPensionPlanName : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !GetDomainExists(QStringLiteral("DM_VARCHAR30"))
               || !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("CustomPlanName"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        EnsureDomain(QStringLiteral("DM_VARCHAR30"), QStringLiteral("CREATE DOMAIN DM_VARCHAR30 AS VARCHAR(30)"));
        AddColumnsIfMissing(QStringLiteral("PersonInfo"), QStringLiteral("CustomPlanName"),
                            QStringLiteral("CustomPlanName DM_VARCHAR30"));
        ReConnect();
    }
};

// 1072: names longer than 30 characters get room; none is shortened.
class TCheckOtherActNames : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return RowExists(QStringLiteral("Select first 1 CASHINFUSION_ID from CashInfusionInfo where char_length(FUND_NAME) > 30"))
               || RowExists(QStringLiteral(
                   "Select first 1 KNOWNINCOME_ID from KNOWNINCOMEINFO where char_length(KNOWNSAVIGNS_NAME) > 30"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ChangeFieldSource(QStringLiteral("KNOWNINCOMEINFO"), {QStringLiteral("KNOWNSAVIGNS_NAME")}, QStringLiteral("DM_VARCHAR50"));
        ChangeFieldSource(QStringLiteral("CASHINFUSIONINFO"), {QStringLiteral("FUND_NAME")}, QStringLiteral("DM_VARCHAR50"));
        ReConnect();
    }
};

// 1079, 1081, 1082: a client's data text in a table of its own.
constexpr TClientDataTableDef NTierTable = {"NTierAnnuityInfo", "NTier_ID", "NTierAnnuityInfo_PK", "NTierAnnuityInfo_FK1",
                                           "execute procedure ClientInfoChanged(New.CLIENT_ID);",
                                           "TRIG_NTierAnnuityInfo_BU"};
constexpr TClientDataTableDef RothConversionTable = {"RothConversionInfo", "RothConversion_ID", "RothConversionInfo_PK",
                                                    "RothConversion_FK1",
                                                    "\rexecute procedure ClientInfoChanged(New.CLIENT_ID);",
                                                    "RothConversionInfo_BU"};
constexpr TClientDataTableDef LifeInsNeedTable = {"LifeInsNeedInfo", "LifeInsNeed_ID", "LifeInsNeedInfo_PK",
                                                 "LifeInsNeed_FK1",
                                                 "\rexecute procedure ClientInfoChanged(New.CLIENT_ID);",
                                                 "LifeInsNeedInfo_BU"};

// 1096
class TERDefaultFICAMedicareRates : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("UseDefaultFICAMedicareRate"));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddColumns(QStringLiteral("EmployerInfo"), QStringLiteral("UseDefaultFICAMedicareRate DM_TF"));
        ReConnect();
        ExecSQL(QStringLiteral("Update EmployerInfo set UseDefaultFICAMedicareRate = 'T'"), false);
        ExecSQL(QStringLiteral("Update EmployerInfo set UseDefaultFICAMedicareRate = 'F' where FICA <> 6.2"), false);
        Commit();
    }
};

} // namespace

// The steps with more work of their own (DataSteps1047to1097.cpp).
TUpgradeFactory ClientModifiedTriggersFactory();
TUpgradeFactory EncryptDataUpdateFactory();
TUpgradeFactory PaycheckListsFactory();
TUpgradeFactory AdditionalClientInfoFactory();
TUpgradeFactory ERConfigMemoFieldFactory();

TUpgradeFactory BuiltUpgradeStep1047to1097(int aUpdateNumber)
{
    if (TUpgradeFactory f = ColumnStepFactory(ColumnSteps1047to1097, aUpdateNumber))
        return f;
    switch (aUpdateNumber) {
    case 1047: return ClientModifiedTriggersFactory();
    case 1049: return EncryptDataUpdateFactory();
    case 1051: return UpgradeFactory<TColumnGroupsStep<TaxTierDistMethod>>();
    case 1054: return PaycheckListsFactory();
    case 1056: return UpgradeFactory<TRMDComparison>();
    case 1057: return UntilFactory<Step1057>("SavingsInfo", "RMDMethod_ID");
    case 1058: return AdditionalClientInfoFactory();
    case 1060: return UpgradeFactory<TUpdateReportArchiveID>();
    case 1062: return UpgradeFactory<TEncryptSpouseLastname>();
    case 1063: return UpgradeFactory<TRetireFundNameSize>();
    case 1067: return UpgradeFactory<TPensionActTransferOptions>();
    case 1069: return UpgradeFactory<TColumnGroupsStep<CheckTaxWiseFiels>>();
    case 1070: return UpgradeFactory<TCheckClientDOB>();
    case 1071: return UpgradeFactory<TCustomPensionPlanName>();
    case 1072: return UpgradeFactory<TCheckOtherActNames>();
    case 1073: return UpgradeFactory<TColumnGroupsStep<RetireActContribChanges>>();
    case 1079: return ClientDataTableFactory(NTierTable);
    case 1081: return ClientDataTableFactory(RothConversionTable);
    case 1082: return ClientDataTableFactory(LifeInsNeedTable);
    case 1084: return UntilFactory<Step1084>("EmployerInfo", "Config");
    case 1096: return UpgradeFactory<TERDefaultFICAMedicareRates>();
    case 1097: return ERConfigMemoFieldFactory();
    default: return {};
    }
}
