#include "engine/PersonInfoInit.h"

#include "database/master/MasterServices.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "platform/firebird/FBDataSet.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>


namespace {

// Columns that start with one fixed value each.
const QList<QPair<QVariant, QStringList>>& PersonInitFixedValues()
{
    static const QList<QPair<QVariant, QStringList>> values = {
        {1, {
            "RaisecheckNo", "DCPreTaxChangeContribYears", "DCRothChangeContribYears", "TSPLoanNumPayments"}},
        {0, {
            "Gender_ID", "AnnualIncome", "PaycheckValue", "RaiseMethod_ID", "DBAddFunds", "DBAddYOS",
            "PM_PayoutMethod_ID", "SSMETHOD_ID", "TSPTIERMETHOD_ID", "LifeExpectAdj", "Militaryyosunpurchased",
            "Militaryyospurchased", "DCTaxDistModel_ID", "DCTaxDistTierCount", "DCTaxDistTierValue",
            "DCDISTSTARTMETHOD_ID", "DCDISTSTARTVALUE", "DCEEBALANCE", "DCERBALANCE", "DCEEELECTIVE",
            "DCERPERCENT", "DCERMATCHPERCENT", "DCERPERCENTMATCHMAX", "DCERDOLLARMATCHMAX", "DCBALANCE",
            "DCEERothContribMethod_ID", "DCEERothElective", "DCEERothElectiveDollar",
            "DCEERothContribIncMethod_ID", "DCEERothContribIncTerm", "DCEERothContribIncPercent",
            "DCEERothContribIncDollar", "DCEERothContribIncPercentage", "DCEERothContribChangeType_ID",
            "DCTRANSFERMETHOD_ID", "DCSpouseAnnuityRate", "FedDistStartMethod_ID", "FERSUPPAGE62METHOD_ID",
            "FERSUPPAGE62Value", "DBCOLAINCFREQ_ID", "PAYPROJ457BALANCE", "PAYPROJ457ROTHBALANCE", "YEARSINPLAN",
            "YOS", "SSKNOWNVALUE", "RETIRESTARTMETHOD_ID", "RETIRESTARTAGE", "FEDEMPLOYEETYPE_ID",
            "FEDRETIREMENTTYPE_ID", "FEDTRANSFER_ID", "SERVICEBREAKS_ID", "FEDTSPBALANCE", "Fedtsprothbalance",
            "FEDTSPPERCENT", "Fedtsprothpercent", "FEDTSPDOLLAR", "FEDTSPRothDOLLAR", "TSPDISTACCOUNT_ID",
            "MILITARYSVC_ID", "CSRSSICKHOURSPERWEEK", "CSRSSICKACCUMHOURS", "DBFASVALUE", "DBKNOWNVALUE",
            "TAXTIERPRIORITYMETHOD_ID", "DCROTHBALANCE", "DCROTHEEELECTIVEPERCENT", "DCROTHEEELECTIVEDOLLAR",
            "DCROTHDISTSTARTMETHOD_ID", "DCROTHDISTSTARTVALUE", "DCROTHDISTSTARTDATE", "DCROTHTAXDISTMODEL_ID",
            "DCROTHTAXDISTTIERCOUNT", "DCROTHTAXDISTTIERVALUE", "DCROTHTAXTIERPRIORITYMETHOD_ID",
            "DCEEELECTIVEDOLLAR", "DCEECONTRIBMETHOD_ID", "DCEECONTRIBINCMETHOD_ID", "DCEECONTRIBINCTERM",
            "DCEECONTRIBINCPERCENT", "DCEECONTRIBINCPERCENTAGE", "DCEECONTRIBINCDOLLAR",
            "DCEECONTRIBCHANGEEVENTTYPE_ID", "Dcpretaxpayoutdollar", "Dcrothpayoutdollar", "DBDIVORCEREDUCEMETHOD",
            "DBDIVORCEREDUCEPERCENT", "DBDivorcePercentYOS", "DBDIVORCEREDUCEDOLLAR", "SSMODELID",
            "DCPreTaxAccumAssetType_ID", "DCPreTaxDistAssetType_ID", "DCRothAccumAssetType_ID",
            "DCRothDistAssetType_ID", "TSPPreTaxAnnity_ID", "TspRothAnnity_ID", "DCPreTaxAssetAlloc_ID",
            "DCPreTaxTimeHorizon_ID", "DCRothAssetAlloc_ID", "DCRothTimeHorizon_ID", "SPOUSE_LIFEEXPECTMETHOD",
            "SPOUSE_LIFEEXPECTVALUE", "FEDDEPOSITRORMETHOD_ID", "FEDDEPOSITROR", "PLANYOSMETHOD_ID",
            "PLANYOSTHROUGHDATE", "DCPreTaxNewContribMethod", "DCPreTaxNewContribDollar",
            "DCPreTaxNewContribPercent", "DCRothNewContribMethod", "DCRothNewContribDollar",
            "DCRothNewContribPercent", "TSPGlidePathMethod_ID", "DCEEContribIncTermMethod_ID",
            "DCEEContribIncMaxIncPercent", "DCEEContribIncMaxIncDollar", "DCEEContribIncMaxDollar",
            "DCEEContribIncMaxPercent", "DCEERothContribIncTermMethod_ID", "DCEEROthContribIncMaxPercent",
            "DCEEROthContribIncMaxDollar", "DCEERothContribIncMaxDollar", "DCEERothContribIncMaxPercent",
            "TSPLoanRothPercent", "TSPLoanPaymentValue", "DCPreTaxLoanNumPayments", "DCPreTaxLoanPayment",
            "DCRothLoanNumPayments", "DCRothLoanPayment", "DBDeferredRetire_ID", "DBDeferredMethod_ID",
            "DBSeparationStartTime_ID", "DBActCreditingMethod", "DBManualAnnualCrediting",
            "DBManualTotalCrediting", "DCPreTaxAnnuityReduceMethod", "DCPreTaxAnnuityReduceValue",
            "DCRothAnnuityReduceMethod", "DCRothAnnuityReduceValue", "DBAddYOSQualifying", "FedAnnualLeaveHours",
            "FedAnnualLeaveHourRateMethod", "FedAnnualLeaveHourRate", "SSRetireReduceActive_ID",
            "SSReductionPercent", "FedATCVision100Months"}},
        {100, {
            "PercentOfIncome", "DBPERCENTOFCOLA", "DCMaxContribPercentPerTax"}},
        {5, {
            "PM_PayoutRate", "PM_SideFundRate"}},
        {100000, {
            "PM_FinalBalance"}},
        {25, {
            "PM_TaxBracket"}},
        {65, {
            "DCTRANSFERSTARTAGE"}},
        {10, {
            "DCTRANSFERYEARS"}},
        {50000, {
            "DCTRANSFERDOLLAR"}},
        {30, {
            "DCTRANSFERBRACKET", "SSWEPYEARS"}},
        {3, {
            "DCTRANSFERPRETRANSINC", "DCTRANSFERDURINGINC", "DBCOLAINCMETHOD_ID", "DBMAXCOLARate",
            "DBFIXEDCOLARATE"}},
        {62, {
            "FedDistStartAge"}},
        {2000, {
            "CSRSOFFSET62SS"}},
        {1800, {
            "CSRSOFFSET62OFFSETSS"}},
        {35, {
            "SSIncomeYears"}},
        {85, {
            "SSPERCENTTAXABLE"}},
        {-1, {
            "SSReductionYear"}},
        {20, {
            "FedATCVision100Years"}},
        {QVariant(QString()), {
            "Salutation", "DCTARGETACT", "EMAIL", "DEARNAME", "CELLPHONE", "WORKPHONE", "WORKPHONEEXT",
            "MIDDLE_INITIAL", "CUSTOMPLANNAME", "ProfitSharingClassTSA", "ProfitSharingClass457"}},
        {QVariant(QStringLiteral("F")), {
            "MilitarySvcDepMade", "DB_DROP_Balance_Known", "FEDFERSVATitle38Worker", "Encrypted", "DCHASTRANSFER",
            "FedIsVAorPostalWorker", "FedCBPOOptOut", "SSWEP", "FerssupphasCOLA", "DBOVERRIDECOLA",
            "FEDREDEPOSITACTIVE", "FEDREDEPOSITMADE", "FEDDEPOSITACTIVE", "FEDDEPOSITMADE",
            "DCPreTaxChangeContrib", "DCRothChangeContrib", "DCUsesGlidePath", "DCRothUsesGlidePath",
            "DCEEContribIncHasMaxContrib", "DCEERothContribIncHasMaxContrib", "HasTSPLoan", "DCPreTaxLoan",
            "DCRothLoan", "DBShowAddFunds", "DBShowAddYOS", "DCShowPayouStartMethod", "DBShowAddYOSQualifying",
            "IncludeFedAnnualLeave", "FedATCVision100Qualified"}},
        {QVariant(QStringLiteral("T")), {
            "CalcYearsInPlan", "FED40SSQUATERS", "DBCASHACTASINCOME", "CSRSOFFSETCUSTOMSSINFLATION",
            "Ssincludesurvivor", "Fedtspuserothact"}},
        {QVariant(QStringLiteral("U.S. Citizen")), {
            "CITIZENSHIP"}},
        {QVariant(QStringLiteral("United States")), {
            "COUNTRY_OF_RES"}},
        {QVariant(2.5), {
            "CSRSOFFSETSSINFLATION"}},
        {QVariant(2020), {
            "FEDTSPMODEL_ID"}},
    };
    return values;
}

bool IsPersonInitDate(const QString& aColumn)
{
    // The other dates come as calendar dates.
    return aColumn.compare(QLatin1String("DOB"), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<QPair<QString, QVariant>> TPersonInfoInit::DefaultValues(const TDefaultSetup& aDefaults, int aDefaultPlanID)
{
    QList<QPair<QString, QVariant>> values;
    for (const auto& [value, columns] : PersonInitFixedValues())
        for (const QString& column : columns)
            values.append({column, value});
    auto add = [&](const QStringList& aColumns, const QVariant& aValue) {
        for (const QString& column : aColumns)
            values.append({column, aValue});
    };
    const double today = std::floor(Clock::Now());
    // Day numbers in integer columns; calendar dates in date columns.
    add({QStringLiteral("RaiseStartDate")}, int(std::floor(DateTime::IncMonth(Clock::Now(), 36))));
    add({QStringLiteral("PayPerYear")}, std::max(1, aDefaults.PayPerYear));
    add({QStringLiteral("LifeExpectMethod")}, int(aDefaults.LifeExpectMethod));
    add({QStringLiteral("LIFEEXPECTOFFSET")}, aDefaults.LifeExpectAddYears);
    add({QStringLiteral("LIFEEXPECTAGE")}, aDefaults.LifeExpectAge);
    add({QStringLiteral("Lifeexpectpercentile")}, aDefaults.LifeExpectPercent);
    add({QStringLiteral("DBFASMethod")}, int(aDefaults.DBFASMethod));
    add({QStringLiteral("SSStartMethod")}, int(aDefaults.SSStartMethod));
    add({QStringLiteral("SSPercent")}, aDefaults.SSPercentOfCalc);
    add({QStringLiteral("SSAge")}, aDefaults.SSStartAge);
    add({QStringLiteral("SSValueMethod")}, int(aDefaults.SSValueMethod));
    add({QStringLiteral("SSUseMinimumRaise")}, aDefaults.SSUseHistoricalMinRaises ? QStringLiteral("T") : QStringLiteral("F"));
    add({QStringLiteral("SSMinimumAnnualRaise")}, aDefaults.SSHistoricalMinRaises);
    add({QStringLiteral("DCPayoutMethod_ID"), QStringLiteral("DCROTHPAYOUTMETHOD_ID")},
        int(const_cast<TDefaultSetup&>(aDefaults).GetGapPayoutMethod({})));
    add({QStringLiteral("DCPayoutRate"), QStringLiteral("DCPAYOUTSPOUSERATE"), QStringLiteral("PAYPROJPAYOUTROR"),
         QStringLiteral("DCROTHPAYOUTRATE")}, aDefaults.RetireRate);
    add({QStringLiteral("DCEERATE"), QStringLiteral("DCERRATE"), QStringLiteral("DCRATE"),
         QStringLiteral("PAYPROJACCUMROR"), QStringLiteral("DCROTHPRERETIRERATE")}, aDefaults.PreRetireRate);
    add({QStringLiteral("DCPAYOUTPERCENT"), QStringLiteral("DCROTHPAYOUTPERCENT")}, aDefaults.PayoutPercent);
    add({QStringLiteral("CSRSOFFSETDATE")}, int(DateTime::EncodeDate(1983, 1, 1)));
    add({QStringLiteral("PAYPROJCOLA")}, aDefaults.Inflation);
    add({QStringLiteral("RETIRESTARTDATE")}, DateTime::ToQDate(0));
    add({QStringLiteral("FEDTRANSFERDATE"), QStringLiteral("MILITARYSTARTDATE"), QStringLiteral("MILITARYENDDATE")},
        QDate(2000, 1, 1));
    add({QStringLiteral("TSPCONTRIBMETHOD_ID")}, int(aDefaults.TSPContribMethod));
    add({QStringLiteral("PLANYOSDATE")}, DateTime::ToQDate(today));
    const auto& planExists = MasterServices().PensionPlanIdExists;
    add({QStringLiteral("PensionPlan_ID")}, planExists && planExists(aDefaultPlanID) ? aDefaultPlanID : 212);
    // A single person's spouse gets no birth date either while new persons get none:
    // the settings' date is then only the default day, nobody's birth date.
    if (!aDefaults.UseNullDOB && aDefaults.DOB > DateTime::EncodeDate(1920, 1, 1))
        add({QStringLiteral("SpouseDOB")}, DateTime::ToQDate(aDefaults.DOB));

    // "Use no date of birth" leaves the date for the adviser to enter.
    if (!aDefaults.UseNullDOB)
        values.append({QStringLiteral("DOB"), aDefaults.DOB});
    values.append({QStringLiteral("RetireAge"), aDefaults.RetireAge});
    if (aDefaults.RetireMonth >= 1 && aDefaults.RetireMonth <= 12)
        values.append({QStringLiteral("RetireMonth"), int(aDefaults.RetireMonth)});
    values.append({QStringLiteral("Gender_Id"), int(aDefaults.Gender)});
    values.append({QStringLiteral("Raises"), aDefaults.Raises});
    values.append({QStringLiteral("PercentOfIncome"), aDefaults.PercentOfIncome});

    // A column named twice (the adviser's value after the fixed one) keeps its
    // first place and its last value: an insert may name a column only once.
    QList<QPair<QString, QVariant>> unique;
    QHash<QString, qsizetype> at;
    for (const auto& [column, value] : values) {
        const QString key = column.toUpper();
        if (auto it = at.find(key); it != at.end())
            unique[*it].second = value;
        else {
            at.insert(key, unique.size());
            unique.append({column, value});
        }
    }
    return unique;
}

void TPersonInfoInit::Initialize(TFBDataSet& aDataSet)
{
    for (const auto& [column, value] : DefaultValues(Config().Get<TDefaultSetup>(), Config().Get<TPensionConfig>().DefaultPlanID)) {
        // A column the row lacks (an older database) is skipped.
        TFBField* field = aDataSet.FindField(column);
        if (!field)
            continue;
        if (IsPersonInitDate(column))
            field->SetAsDateTime(value.toDouble());
        else
            field->SetAsVariant(value);
    }
}

void InstallMasterEngineServices()
{
    TMasterServices& services = MasterServices();
    services.InitializePerson = &TPersonInfoInit::Initialize;
    services.NeutralLifeExpectancy = [](double aAge) {
        // The tables are read at the first question, not at start-up.
        static const TLifeExpectancyValues values;
        return values.GetLifeExpectancy(aAge, gtNeutral);
    };
}
