#include "model/tax/storage/DBInit.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/EmployerSetup.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"

// TIBOParamSet

void TIBOParamSet::Prepare() { FStatement.Prepare(); }

void TIBOParamSet::SetParam(const QString& aName, const QString& aValue)
{
    if (TFBParam* p = FStatement.FindParam(aName))
        p->SetString(aValue);
}

void TIBOParamSet::SetParam(const QString& aName, int aValue)
{
    if (TFBParam* p = FStatement.FindParam(aName))
        p->SetInteger(aValue);
}

void TIBOParamSet::SetParam(const QString& aName, double aValue)
{
    if (TFBParam* p = FStatement.FindParam(aName))
        p->SetDouble(aValue);
}

void TIBOParamSet::SetParamDate(const QString& aName, TDateTime aValue)
{
    if (TFBParam* p = FStatement.FindParam(aName))
        p->SetDateTime(aValue);
}

void TIBOParamSet::SetParamDateTime(const QString& aName, TDateTime aValue)
{
    if (TFBParam* p = FStatement.FindParam(aName))
        p->SetDateTime(aValue);
}

// TDataSetParamSet

void TDataSetParamSet::SetParam(const QString& aName, const QString& aValue)
{
    if (TFBField* f = FDataSet.FindField(aName))
        f->SetAsString(aValue);
}

void TDataSetParamSet::SetParam(const QString& aName, int aValue)
{
    if (TFBField* f = FDataSet.FindField(aName))
        f->SetAsInteger(aValue);
}

void TDataSetParamSet::SetParam(const QString& aName, double aValue)
{
    if (TFBField* f = FDataSet.FindField(aName))
        f->SetAsFloat(aValue);
}

void TDataSetParamSet::SetParamDateTime(const QString& aName, TDateTime aValue)
{
    if (TFBField* f = FDataSet.FindField(aName))
        f->SetAsDateTime(aValue);
}

// TBaseDBInit

void TBaseDBInit::SetInts(IParamSet& aSet, const QStringList& aNames, int aValue)
{
    for (const QString& name : aNames)
        aSet.SetParam(name, aValue);
}

void TBaseDBInit::SetFloats(IParamSet& aSet, const QStringList& aNames, double aValue)
{
    for (const QString& name : aNames)
        aSet.SetParam(name, aValue);
}

void TBaseDBInit::SetTexts(IParamSet& aSet, const QStringList& aNames, const QString& aValue)
{
    for (const QString& name : aNames)
        aSet.SetParam(name, aValue);
}

// TPaycheckFederalInfoInit

namespace {

const QStringList& DBInitFederalFloats()
{
    static const QStringList names = {
        "TaxCredit", "TaxCredit_Unlimited", "QuarterlyPayments", "Scha_Medical", "Scha_StateTax",
        "Scha_RealEstateTaxes", "Scha_OtherTaxes", "Scha_Mortgage", "Scha_OtherMortgage", "Scha_Points",
        "Scha_Interest", "Scha_OtherInterest", "Scha_Charity", "Scha_Theft", "Scha_Job", "Scha_Misc", "Adj_Ira",
        "Adj_StudentLoan", "Adj_Msa", "Adj_MovingExpense", "Adj_SelfEmploymentTax", "Adj_SelfEmploymentIns",
        "Adj_QualifiedPlans", "Adj_EarlyWithdrawl", "Adj_Alimony", "AddInc_Interest", "AddInc_Dividend",
        "AddInc_Refunds", "AddInc_Alimony", "AddInc_Business", "AddInc_CapitalGains", "AddInc_Unreported",
        "AddInc_IraDist", "AddInc_PensionDist", "AddInc_Rents", "AddInc_Other", "Adj_TeacherJobExp",
        "SpouseAnnualIncome", "SpouseAnnualFedTaxes", "SpouseAnnualStateTaxes", "ClientAnnualIncome",
        "ClientAnnualFedTaxes", "ClientAnnualStateTaxes"};
    return names;
}

const QStringList& DBInitFederalFlags()
{
    static const QStringList names = {"IncludeSpouseAnnual", "IncludeClientAnnual", "UseYTDValues"};
    return names;
}

} // namespace

QString TPaycheckFederalInfoInit::Fields()
{
    // The table's own order; every column of it that the initializer covers.
    return QStringLiteral(
        "FederalExemptions,TaxCredit,TaxCredit_Unlimited,QuarterlyPayments,Scha_Medical,Scha_StateTax,"
        "Scha_RealEstateTaxes,Scha_OtherTaxes,Scha_Mortgage,Scha_OtherMortgage,Scha_Points,Scha_Interest,"
        "Scha_OtherInterest,Scha_Charity,Scha_Theft,Scha_Job,Scha_Misc,Adj_Ira,Adj_StudentLoan,Adj_Msa,"
        "Adj_MovingExpense,Adj_SelfEmploymentTax,Adj_SelfEmploymentIns,Adj_QualifiedPlans,Adj_EarlyWithdrawl,"
        "Adj_Alimony,AddInc_Interest,AddInc_Dividend,AddInc_Refunds,AddInc_Alimony,AddInc_Business,"
        "AddInc_CapitalGains,AddInc_Unreported,AddInc_IraDist,AddInc_PensionDist,AddInc_Rents,AddInc_Other,"
        "FedStatusAbbr,Adj_TeacherJobExp,IncludeSpouseAnnual,SpouseAnnualIncome,SpouseAnnualFedTaxes,"
        "SpouseAnnualStateTaxes,IncludeClientAnnual,ClientAnnualIncome,ClientAnnualFedTaxes,"
        "ClientAnnualStateTaxes,UseYTDValues");
}

void TPaycheckFederalInfoInit::Initialize(IParamSet& aSet)
{
    aSet.SetParam(QStringLiteral("FederalExemptions"), 0);
    SetFloats(aSet, DBInitFederalFloats(), 0.0);
    aSet.SetParam(QStringLiteral("FedStatusAbbr"), QStringLiteral("S"));
    SetTexts(aSet, DBInitFederalFlags(), QStringLiteral("F"));
}

// TPaycheckInfoInit

namespace {

const QStringList& DBInitPaycheckZeros()
{
    static const QStringList names = {
        "Income", "Addincome", "FedAdddeDuct", "Fedallow", "Fedaddtax", "Stateallow", "Stateaddallow", "Staddtax",
        "Sec125", "Sp_Method_Id", "Sp_Method", "Sp_Value", "Ficamethod_Id", "Statemethod_Id", "Tsa", "Tsapercent",
        "Rothtsadollar", "Rothtsapercent", "Tsacontribconfig", "Tsarothcontribconfig", "Four57", "Four57percent",
        "Roth457dollar", "Roth457percent", "Four57contribconfig", "Four57rothcontribconfig", "Pensionplandollar",
        "Pensionplanpercent", "Aftertaxdeduct", "Ytd_Checkno", "Ytd_Income", "Ytd_Addincome", "Ytd_Sec125",
        "Ytd_Tsa", "Ytd_Pretaxretire", "Ytd_457", "Ytd_Fedtaxes", "Ytd_Sttaxes"};
    return names;
}

const QStringList& DBInitPaycheckSummerFlags()
{
    static const QStringList names = {
        "Sp_Addincomesubject", "Sp_Withhold125", "Sp_Withholdtsa", "Sp_Withholdpretaxret", "Sp_Withhold457",
        "Sp_After125", "Sp_Afterfica", "Sp_Aftertsa", "Sp_After457", "Sp_Afterpretaxret", "Sp_Aftertaxes",
        "Sp_Afterlocaltaxes", "Sp_Afteraftertax"};
    return names;
}

} // namespace

QString TPaycheckInfoInit::Fields()
{
    return QStringLiteral(
        "EMPLOYER_ID,INCOME,ADDINCOME,FEDSTATUS,FEDALLOW,FEDADDTAX,STSTATUS,STADDTAX,SEC125,TSA,PENSIONPLANDOLLAR,"
        "PENSIONPLANPERCENT,FOUR57,AFTERTAXDEDUCT,SP_METHOD_ID,SP_NUMCHECKS,SP_AFTERCHECK,SP_METHOD,SP_VALUE,"
        "SP_ADDINCOMESUBJECT,SP_AFTERFICA,SP_AFTERTAXES,SP_AFTERLOCALTAXES,SP_AFTER125,SP_AFTERTSA,SP_AFTER457,"
        "SP_AFTERPRETAXRET,SP_AFTERAFTERTAX,SP_WITHHOLD125,SP_WITHHOLDTSA,SP_WITHHOLDPRETAXRET,SP_WITHHOLD457,"
        "FICAMETHOD_ID,ALT_FICARATE,ALT_MEDICARERATE,STATEMETHOD_ID,ALT_STATE_ID,YTD_CHECKNO,YTD_MANUAL,"
        "YTD_INCOME,YTD_ADDINCOME,YTD_SEC125,YTD_TSA,YTD_PRETAXRETIRE,YTD_457,YTD_FEDTAXES,YTD_STTAXES,"
        "TSAPERCENT,FOUR57PERCENT,ROTHTSADOLLAR,ROTHTSAPERCENT,ROTH457DOLLAR,ROTH457PERCENT,SEC125ITEMS,"
        "AFTERTAXITEMS,TSACONTRIBCONFIG,FOUR57CONTRIBCONFIG,TSAROTHCONTRIBCONFIG,FOUR57ROTHCONTRIBCONFIG,DATA,"
        "STATEALLOW,STATEADDALLOW,OVERRIDEPAYPERYEAR,FEDUSESPRE2020W4,FEDMULTIPLEJOBS,FEDADDDEDUCT");
}

void TPaycheckInfoInit::Initialize(IParamSet& aSet)
{
    TEmployerSetup& erSetup = Config().Get<TEmployerSetup>();
    TDefaultSetup& defaults = Config().Get<TDefaultSetup>();
    int stateID = 0;
    QString localTaxes;
    if (erSetup.UseDefaultER) {
        TEmployer employer(&erSetup);
        dmEmployer().LoadEmployer(erSetup.DefaultEmployer, employer);
        stateID = employer.StateTaxTableID();
        localTaxes = GetLocalTaxesDefaultStr(employer.LocalTaxes());
        // A default that names no employer file gives the paycheck none.
        if (dmEmployer().EmployerIDExists(erSetup.DefaultEmployer))
            aSet.SetParam(QStringLiteral("Employer_Id"), erSetup.DefaultEmployer);
    }
    SetInts(aSet, DBInitPaycheckZeros(), 0);
    aSet.SetParam(QStringLiteral("FedUsesPre2020W4"), Flag(defaults.FedUsePre2020W4));
    aSet.SetParam(QStringLiteral("FedMultipleJobs"), Flag(defaults.FedMultipleJobs));
    aSet.SetParam(QStringLiteral("Fedstatus"), defaults.FedStatus);
    aSet.SetParam(QStringLiteral("Ststatus"), QStringLiteral("Married"));
    aSet.SetParam(QStringLiteral("Sp_Numchecks"), 3);
    aSet.SetParam(QStringLiteral("Sp_Aftercheck"), 6);
    SetTexts(aSet, DBInitPaycheckSummerFlags(), QStringLiteral("T"));
    aSet.SetParam(QStringLiteral("Alt_Ficarate"), erSetup.UsedFICARate());
    aSet.SetParam(QStringLiteral("Alt_Medicarerate"), erSetup.UsedMedicareRate());
    aSet.SetParam(QStringLiteral("Alt_State_Id"), stateID);
    aSet.SetParam(QStringLiteral("Data"), localTaxes);
    SetTexts(aSet, {QStringLiteral("Ytd_Manual"), QStringLiteral("OverridePayPerYear")}, QStringLiteral("F"));
}

// TPensionInfoInit

QString TPensionInfoInit::Fields()
{
    return QStringLiteral(
        "OneInflation,PRERETIREINFLATION,Inflation,PRERETSIDEFUNDINT,POSTRETSIDEFUNDINT,DefaultPayoutRate,"
        "SPOUSESETUP_ID,LIFEEXPECTBALANCE,SPOUSEMETHOD_ID,INCOMEMODEL_ID,INCOMEADJPERCENT,RETIREINCOMEMETHOD_ID,"
        "FEDTAXMETHOD_ID,FEDTAXMODEL_ID,FEDTAXCUSTOMTABLE_ID,STATETAXMETHOD_ID,STATETAXCUSTOMTABLE_ID,"
        "NEEDAFTERTAXCLIENT,NEEDAFTERTAXFIRST,NEEDAFTERTAXBOTH,NEEDAFTERTAXSURVIVOR,FedStCapitalGainsBracket,"
        "STATETAXRATE,RESTRICTEDFUNDSDISTMETHOD_ID,RESTRICTEDFUNDSTAXMETHOD_ID,STATETAXDEDUCTIONS,"
        "TAXNEUTRALINCOMENEEDSMETHOD_ID,SideFundTaxDistModel_ID,SideFundTaxDistTierCount,InputMode,"
        "DefaultPayoutDollar,DefaultTimeHorizon_ID,DefaultAssetAlloc_ID,SelectedProgram_ID,"
        "DefaultAnnuityReduceMethod,DefaultAnnuityReduceValue,DefaultAnnuityRate,HandleExcessIncome_ID,MONTHSTOWAIT,"
        "CLIENT_NEED,FIRSTRETIRENEED,BOTHRETIRENEED,LASTSURVIVORNEED,SAVINGSACTIVE,KNOWNINCOMEACTIVE,"
        "CASHINFUSIONACTIVE,AdjustTaxThresholdWithRate,INCOMENEEDSMETHOD_ID,INCMONTHLYSAVINGS,FEDTAXDEDUCTIONS,"
        "NEEDDOLLARCLIENT,NEEDDOLLARFIRST,NEEDDOLLARBOTH,NEEDDOLLARSURVIVOR,SideFundTaxDistTierValue,"
        "MarginalTaxBracket,UseDefaultDistMethod,UseDefaultDistRate,TrackAssetTypes,UseIncomeBuckets,UsesGlidePath,"
        "SideFundUsesGlidePath,DefaultDistMethod_ID,UseDefaultAccumRate,DEFAULTACCUMRATE,DefaultPayoutPercent,"
        "USESLUSHFUND,SLUSHFUNDTHRESHOLD,SLushFundROR,TaxWisePriorityMethodID,TaxRateFactorYear,"
        "TaxWiseBracketThresh,TaxRateFactor,QuickGapUseFlatTax,FlatTaxPercent,CUSTOMVALUES,SETTINGS,RETIREBUDGET,"
        "IncomeBuckets,GlidePath_ID,SideFundGlidePath_ID");
}

void TPensionInfoInit::Initialize(IParamSet& aSet, const TDefaultSetup* aDefaults)
{
    const TDefaultSetup& d = aDefaults ? *aDefaults : Config().Get<TDefaultSetup>();
    SetFloats(aSet, {"OneInflation", "PRERETIREINFLATION", "Inflation"}, d.Inflation);
    aSet.SetParam(QStringLiteral("PRERETSIDEFUNDINT"), d.PreRetireRate);
    SetFloats(aSet, {"POSTRETSIDEFUNDINT", "DefaultPayoutRate"}, d.RetireRate);
    SetInts(aSet, {"SPOUSESETUP_ID", "LIFEEXPECTBALANCE", "SPOUSEMETHOD_ID", "INCOMEMODEL_ID", "INCOMEADJPERCENT",
                   "RETIREINCOMEMETHOD_ID", "FEDTAXMETHOD_ID", "FEDTAXMODEL_ID", "FEDTAXCUSTOMTABLE_ID",
                   "STATETAXMETHOD_ID", "STATETAXCUSTOMTABLE_ID", "NEEDAFTERTAXCLIENT", "NEEDAFTERTAXFIRST",
                   "NEEDAFTERTAXBOTH", "NEEDAFTERTAXSURVIVOR", "FedStCapitalGainsBracket", "STATETAXRATE",
                   "RESTRICTEDFUNDSDISTMETHOD_ID", "RESTRICTEDFUNDSTAXMETHOD_ID", "STATETAXDEDUCTIONS",
                   "TAXNEUTRALINCOMENEEDSMETHOD_ID", "SideFundTaxDistModel_ID", "SideFundTaxDistTierCount", "InputMode",
                   "DefaultPayoutDollar", "DefaultTimeHorizon_ID", "DefaultAssetAlloc_ID", "SelectedProgram_ID",
                   "DefaultAnnuityReduceMethod", "DefaultAnnuityReduceValue", "DefaultAnnuityRate",
                   "HandleExcessIncome_ID"}, 0);
    aSet.SetParam(QStringLiteral("MONTHSTOWAIT"), 12);
    SetFloats(aSet, {"CLIENT_NEED", "FIRSTRETIRENEED", "BOTHRETIRENEED", "LASTSURVIVORNEED"}, d.PercentOfIncome);
    SetTexts(aSet, {"SAVINGSACTIVE", "KNOWNINCOMEACTIVE", "CASHINFUSIONACTIVE", "AdjustTaxThresholdWithRate"},
             QStringLiteral("T"));
    aSet.SetParam(QStringLiteral("INCOMENEEDSMETHOD_ID"), static_cast<int>(d.GapAnalysisTaxMethod));
    aSet.SetParam(QStringLiteral("INCMONTHLYSAVINGS"), Flag(d.AnnuallyIncAddSavings));
    aSet.SetParam(QStringLiteral("FEDTAXDEDUCTIONS"), d.Fed1040Deduct.ToDouble());
    SetInts(aSet, {"NEEDDOLLARCLIENT", "NEEDDOLLARFIRST", "NEEDDOLLARBOTH", "NEEDDOLLARSURVIVOR"}, 5000);
    SetInts(aSet, {"SideFundTaxDistTierValue", "MarginalTaxBracket"}, 25);
    SetTexts(aSet, {"UseDefaultDistMethod", "UseDefaultDistRate", "TrackAssetTypes", "UseIncomeBuckets", "UsesGlidePath",
                    "SideFundUsesGlidePath"}, QStringLiteral("F"));
    aSet.SetParam(QStringLiteral("DefaultDistMethod_ID"), 2);
    aSet.SetParam(QStringLiteral("UseDefaultAccumRate"), Flag(d.UseDefaultAccumRate));
    aSet.SetParam(QStringLiteral("DEFAULTACCUMRATE"), d.DefaultAccumRate);
    aSet.SetParam(QStringLiteral("DefaultPayoutPercent"), d.PayoutPercent);
    aSet.SetParam(QStringLiteral("USESLUSHFUND"), Flag(d.UseSlushFund));
    aSet.SetParam(QStringLiteral("SLUSHFUNDTHRESHOLD"), d.SlushFundThreshhold);
    aSet.SetParam(QStringLiteral("SLushFundROR"), d.SlushFundROR);
    SetInts(aSet, {"TaxWisePriorityMethodID", "TaxRateFactorYear"}, 1);
    aSet.SetParam(QStringLiteral("TaxWiseBracketThresh"), d.TaxWiseBracketTreshold);
    aSet.SetParam(QStringLiteral("TaxRateFactor"), 5);
    aSet.SetParam(QStringLiteral("QuickGapUseFlatTax"), Flag(d.QuickGapUsesFlatTax));
    aSet.SetParam(QStringLiteral("FlatTaxPercent"), d.GapFlatTax);
}
