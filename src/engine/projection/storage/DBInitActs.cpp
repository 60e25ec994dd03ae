#include "engine/projection/storage/DBInitActs.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"

// TSavingsInfoInit

namespace {

const QStringList& DBInitSavingsZeros()
{
    static const QStringList names = {
        "Clientspouse_Id", "Act_Type", "Fundtype", "Balance", "Deptype", "Depvalue", "Diststartmethod_Id",
        "Taxmethod_Id", "Taxmodel_Id", "Taxdistmodel_Id", "Taxtierprioritymethod_Id", "RmdMethod_ID",
        "SECUREACTDISTSTARTMETHOD_ID", "SECUREACTDISTMETHOD_ID", "Depincmethod_Id", "Transfermethod_Id",
        "Transferdollar", "Transferbracket", "Transferpretransinc", "Limitclass_Id", "Detailcustomize_Id",
        "AccumAssetType_Id", "DistAssetType_Id", "Payoutdollar", "AssetAlloc_ID", "RetireTransfer_ID",
        "RetireTransferDollar", "RetireTransferPercent", "RetireTransferOccurs_Id", "MaxActBalanceCOLA",
        "NewContribMethod", "NewContribDollar", "NewContribPercent", "ContribIncTermMethod_ID", "ContribIncMaxInc",
        "ContribIncMax", "AnnuityReduceMethod", "AnnuityReduceValue"};
    return names;
}

const QStringList& DBInitSavingsFloatZeros()
{
    static const QStringList names = {"Depincpercent", "Diststartvalue", "Payoutpercent", "Taxcostbasis",
                                      "Taxdistvalue", "Depincdollar", "Transferduringinc", "Depincterm",
                                      "Depincpercentage"};
    return names;
}

} // namespace

QString TSavingsInfoInit::Fields()
{
    return QStringLiteral(
        "CLIENTSPOUSE_ID,ACT_TYPE,FUND_NAME,FUNDTYPE,BALANCE,DEPTYPE,DEPPERYEAR,DEPVALUE,PRERETIREINT,POSTRETIREINT,"
        "DISTMETHOD_ID,DISTSTARTMETHOD_ID,DISTSTARTVALUE,PAYOUTPERCENT,TAXMETHOD_ID,TAXMODEL_ID,TAXCOSTBASIS,"
        "TAXDISTMODEL_ID,TAXDISTVALUE,TAXTIERPRIORITYMETHOD_ID,DEPINCMETHOD_ID,DEPINCDOLLAR,DEPINCPERCENT,HASTRANSFER,"
        "TRANSFERSTARTAGE,TRANSFERYEARS,TRANSFERMETHOD_ID,TRANSFERDOLLAR,TRANSFERBRACKET,TRANSFERPRETRANSINC,"
        "TRANSFERDURINGINC,TARGETACT,LIMITCLASS_ID,DEPINCTERM,DETAILCUSTOMIZE_ID,DETAILCUSTOMIZEDATA,"
        "DEPINCPERCENTAGE,RMDMETHOD_ID,YEARINHERITED,ACCUMASSETTYPE_ID,DISTASSETTYPE_ID,PAYOUTDOLLAR,ASSETALLOC_ID,"
        "TIMEHORIZON_ID,RETIRETRANSFER_ID,RETIRETRANSFERDOLLAR,RETIRETRANSFERPERCENT,RETIRETRANSFEROCCURS_ID,"
        "MAXACTBALANCECOLA,CHANGECONTRIB,CHANGECONTRIBYEARS,NEWCONTRIBMETHOD,NEWCONTRIBDOLLAR,NEWCONTRIBPERCENT,"
        "USESGLIDEPATH,GLIDEPATH_ID,CONTRIBINCTERMMETHOD_ID,CONTRIBINCMAXINC,CONTRIBINCHASMAXCONTRIB,CONTRIBINCMAX,"
        "SECUREACTDISTSTARTMETHOD_ID,SECUREACTDISTMETHOD_ID,SECUREACTDISTYEARS,ANNUITYREDUCEMETHOD,"
        "ANNUITYREDUCEVALUE,RETIRETRANSSOURCEUNIQUENAME,ACTACTIVE,SECUREACTOWNERPASTRBD");
}

void TSavingsInfoInit::Initialize(IParamSet& aSet)
{
    TDefaultSetup& defaults = Config().Get<TDefaultSetup>();
    SetInts(aSet, DBInitSavingsZeros(), 0);
    aSet.SetParam(QStringLiteral("Fund_Name"), QStringLiteral("Unnamed"));
    aSet.SetParam(QStringLiteral("Depperyear"), 12);
    SetFloats(aSet, DBInitSavingsFloatZeros(), 0.0);
    aSet.SetParam(QStringLiteral("Preretireint"), defaults.PreRetireRate);
    aSet.SetParam(QStringLiteral("Postretireint"), defaults.RetireRate);
    // A savings account cannot pay as a TSP annuity.
    aSet.SetParam(QStringLiteral("Distmethod_Id"),
                  static_cast<int>(defaults.GetGapPayoutMethod(TRetirePayoutMethodSet{rpmTSPAnnuity})));
    aSet.SetParam(QStringLiteral("Yearinherited"), Clock::CurrentYear());
    SetTexts(aSet, {"Hastransfer", "ChangeContrib", "UsesGlidePath", "ContribIncHasMaxContrib", "SecureActOwnerPastRBD"}, QStringLiteral("F"));
    aSet.SetParam(QStringLiteral("Transferstartage"), 70);
    aSet.SetParam(QStringLiteral("Transferyears"), 5);
    SetTexts(aSet, {"Targetact", "Detailcustomizedata"}, QString());
    aSet.SetParam(QStringLiteral("TimeHorizon_ID"), 40);
    aSet.SetParam(QStringLiteral("ChangeContribYears"), 1);
    aSet.SetParam(QStringLiteral("ActActive"), QStringLiteral("T"));
}

// TKnownIncomeInfoInit

QString TKnownIncomeInfoInit::Fields()
{
    return QStringLiteral(
        "KNOWNSAVIGNS_NAME,PAYPERYEAR,PAYVALUE,GROWTHPRERETIRE,GROWTHPOSTRETIRE,COMPOUNDGROWTH,STARTING_ID,"
        "STARTING_VALUE,ENDING_ID,ENDING_VALUE,PRERETIREINCOME_ID,SAVEPERCENT,ACTOWNER_ID,TAXMETHOD_ID,TAXCOSTBASIS,"
        "TAXMODEL_ID,TAXTIERPRIORITYMETHOD_ID,DISTASSETTYPE_ID,REDUCEEVENT_ID,REDUCEPERCENT");
}

void TKnownIncomeInfoInit::Initialize(IParamSet& aSet)
{
    aSet.SetParam(QStringLiteral("KnownSavigns_Name"), QStringLiteral("Unassinged"));
    aSet.SetParam(QStringLiteral("PayPerYear"), 12);
    SetFloats(aSet, {"PayValue", "GrowthPreRetire", "GrowthPostRetire", "Starting_Value", "Ending_Value", "TaxCostBasis"}, 0.0);
    SetInts(aSet, {"Starting_Id", "Ending_Id", "PreRetireIncome_Id", "ActOwner_Id", "TaxMethod_Id", "TaxModel_Id",
                   "TaxTierPriorityMethod_Id", "DistAssetType_Id", "ReduceEvent_ID", "ReducePercent"}, 0);
    aSet.SetParam(QStringLiteral("CompoundGrowth"), QStringLiteral("T"));
    aSet.SetParam(QStringLiteral("SavePercent"), 100.0);
}
