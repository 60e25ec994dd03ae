#include "model/tax/storage/dmEmployer.h"

#include "database/access/DBAccess.h"
#include "foundation/model/EnumTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/IniNames.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace {

const QString& EmployerDMCopyColumns()
{
    static const QString columns = QStringLiteral(
        "PAYPERYEAR,FICA,MEDICARE,STATE_ID,LOCALTAXDEFAULT,SP_ACTIVE,SP_NUMCHECKS,SP_AFTERCHECK,SP_METHOD,SP_VALUE,"
        "SP_ADDINCOMESUBJECT,SP_AFTERFICA,SP_AFTERTAXES,SP_AFTERLOCALTAXES,SP_AFTERPRETAXRET,SP_AFTER125,SP_AFTERTSA,"
        "SP_WITHHOLD125,SP_WITHHOLDTSA,SP_WITHHOLDPRETAXRET,ADDINCOMESUBTORETIRECONT,ADDINCOMESUBTOFICA,"
        "ADDINCOMESUBTOTAXES,ADDINCOMEFEDERAL,ADDINCOMESTATE,ADDINCOMELOCAL,RAISEPERCENT,RAISECHECKNU,PENSIONPLAN_ID,"
        "TSAERMATCHPERCENT,TSAERMAXPERCENT,SUBTRACTSTATEAFTER125,SUBTRACTSTATEAFTERTSA,SUBTRACTSTATEAFTERPRETAX,"
        "SUBTRACTLOCALAFTER125,SUBTRACTLOCALAFTERTSA,SUBTRACTLOCALAFTERPRETAX,ADDPAYSCHEDULE,ONE25SCHEDULE,"
        "TSASCHEDULE,RETIREMENTSCHEDULE,FOUR57SCHEDULE,RETIREFUNDDOLLAR,RETIREFUNDPERCENT,EMPLOYERTYPE_ID,"
        "WITHHOLDINGTABLE_ID,LOCALTAXMETHOD_ID,RETIRECALCMETHOD_ID,SUBTRACTSTATEAFTER457,SUBTRACTLOCALAFTER457,"
        "SP_AFTER457,SP_WITHHOLD457,TSAERMAXDOLLAR,TSAERDOLLAR,TSAERPERCENT,FOUR57ERDOLLAR,FOUR57ERPERCENT,"
        "FOUR57ERMATCHPERCENT,FOUR57ERMAXPERCENT,FOUR57ERMAXDOLLAR,EETSAMETHOD_ID,EE457METHOD_ID,HIDDEN_FIELDS,"
        "PRIMARYTSATYPE,SECONDARYTSATYPE,ROTHEETSAMETHOD,ROTHEE457METHOD,CUSTOMTSAPLAN_ID,CUSTOM457PLAN_ID,"
        "SP_AFTERAFTERTAX,ADDRESS,CITY,STATE,ZIPCODE,CONTACTNAME,CONTACTPHONE,CONTACTPHONEEXT,NOTES,"
        "STATETAXROUNDING_ID,LOCALTAXROUNDING_ID,USEDEFAULTFICAMEDICARERATE,CONFIG,PENSIONPLANPROMPT,"
        "PENSIONVALUEOVERRIDE,EMPLOYERMODE_ID,RothERMatchesEETSAContrib,RothERMatchesEE457Contrib,PensionSubtract125");
    return columns;
}

// The columns a save writes: the name and every copied column but the legacy three.
QString EmployerDMSaveColumns()
{
    QStringList columns = EmployerDMCopyColumns().split(QLatin1Char(','));
    for (const char* legacy : {"LOCALTAXDEFAULT", "EMPLOYERTYPE_ID", "LOCALTAXROUNDING_ID"})
        columns.removeAll(QLatin1String(legacy));
    columns.prepend(QStringLiteral("Employer_Name"));
    return columns.join(QLatin1Char(','));
}

// A null column reads as 0, an empty text or false; a flag is true only for "T".
int EmployerDMInt(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QLatin1String(aName));
    return v.IsNull() ? 0 : v.AsInteger();
}

double EmployerDMFloat(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QLatin1String(aName));
    return v.IsNull() ? 0 : v.AsDouble();
}

QString EmployerDMText(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QLatin1String(aName));
    return v.IsNull() ? QString() : v.AsString();
}

bool EmployerDMFlag(const TFBStatement& q, const char* aName) { return EmployerDMText(q, aName) == QLatin1String("T"); }

QString EmployerDMFlagText(bool aValue) { return aValue ? QStringLiteral("T") : QStringLiteral("F"); }

// Values outside 0 .. aHigh read as aDefault.
int EmployerDMChoice(int aValue, int aHigh, int aDefault) { return aValue < 0 || aValue > aHigh ? aDefault : aValue; }

// One id a line; a saved file's lines may carry leading blanks ("3\r 7").
QStringList EmployerDMLines(const QString& aText)
{
    QStringList lines;
    for (const QString& line : aText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts)) {
        const QString id = line.trimmed();
        if (!id.isEmpty())
            lines << id;
    }
    return lines;
}

void EmployerDMLoadHidden(TIntegerList& aList, const QString& aText)
{
    aList.Clear();
    for (const QString& line : EmployerDMLines(aText)) {
        bool ok = false;
        const int id = line.trimmed().toInt(&ok);
        if (ok && id > 0)
            aList.Add(id);
    }
}

QString EmployerDMHiddenLines(const QStringList& aLines)
{
    QString text;
    for (const QString& line : aLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void EmployerDMLoadPlan(const TFBStatement& q, TERRetSysContrib& aPlan, const char* aFundType, const char* aEEMethod,
                        const char* aCustomPlan, const char* aDollar, const char* aPercent, const char* aMatch,
                        const char* aMaxPercent, const char* aMaxDollar, const char* aRothMethod,
                        const char* aSchedule, const char* aRothMatches)
{
    aPlan.SetFundTypeID(EmployerDMInt(q, aFundType));
    aPlan.SetEEMethodID(EmployerDMInt(q, aEEMethod));
    if (aPlan.IsCustomPlan())
        aPlan.SetCustomPlanID(EmployerDMInt(q, aCustomPlan));
    aPlan.SetDollarPerPaycheck(EmployerDMFloat(q, aDollar));
    aPlan.SetPercent(EmployerDMFloat(q, aPercent));
    aPlan.SetMatchingPercent(EmployerDMFloat(q, aMatch));
    aPlan.SetMaxMatchPercent(EmployerDMFloat(q, aMaxPercent));
    aPlan.SetMaxMatchDollar(EmployerDMFloat(q, aMaxDollar));
    aPlan.SetRothContribMethodID(EmployerDMInt(q, aRothMethod));
    aPlan.SetSchedule(EmployerDMText(q, aSchedule));
    aPlan.SetERMatchesRothContrib(EmployerDMFlag(q, aRothMatches));
}

void EmployerDMSavePlan(TFBStatement& q, const TERRetSysContrib& aPlan, const char* aFundType, const char* aEEMethod,
                        const char* aCustomPlan, const char* aDollar, const char* aPercent, const char* aMatch,
                        const char* aMaxPercent, const char* aMaxDollar, const char* aRothMethod,
                        const char* aSchedule, const char* aRothMatches)
{
    q.ParamByName(QLatin1String(aFundType)).SetInteger(aPlan.FundTypeID());
    q.ParamByName(QLatin1String(aEEMethod)).SetInteger(aPlan.EEMethodID());
    q.ParamByName(QLatin1String(aCustomPlan)).SetInteger(aPlan.CustomPlanID());
    q.ParamByName(QLatin1String(aDollar)).SetDouble(aPlan.DollarPerPaycheck());
    q.ParamByName(QLatin1String(aPercent)).SetDouble(aPlan.Percent());
    q.ParamByName(QLatin1String(aMatch)).SetDouble(aPlan.MatchingPercent());
    q.ParamByName(QLatin1String(aMaxPercent)).SetDouble(aPlan.MaxMatchPercent());
    q.ParamByName(QLatin1String(aMaxDollar)).SetDouble(aPlan.MaxMatchDollar());
    q.ParamByName(QLatin1String(aRothMethod)).SetInteger(aPlan.RothContribMethodID());
    q.ParamByName(QLatin1String(aSchedule)).SetString(aPlan.Schedule());
    q.ParamByName(QLatin1String(aRothMatches)).SetString(EmployerDMFlagText(aPlan.ERMatchesRothContrib()));
}

} // namespace

TdmEmployer::TdmEmployer(TDBAccess& aDB) : FDB(aDB)
{
    const TPaySetup& pay = Config().Get<TPaySetup>();
    auto tx = FDB.CreateTransaction(false);
    TFBStatement first(*tx, QStringLiteral("update EmployerInfo set PrimaryTSAType=:primary where PrimaryTSAType is null"));
    first.ParamByName("primary").SetInteger(pay.TSA1TypeID());
    first.Execute();
    TFBStatement second(*tx, QStringLiteral("update EmployerInfo set SecondaryTSAType=:second where SecondaryTSAType is null"));
    second.ParamByName("second").SetInteger(pay.TSA2TypeID());
    second.Execute();
    tx->Commit();
}

QString TdmEmployer::CopyColumns() { return EmployerDMCopyColumns(); }

void TdmEmployer::LoadEmployer(int aEmployerID, TEmployer& aEmployer)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select * from EmployerInfo where Employer_Id=:id"));
    q.ParamByName("id").SetInteger(aEmployerID);
    q.Open();
    if (q.Eof())
        return;
    TEmployer& e = aEmployer;
    e.EmployerID = aEmployerID;
    e.EmployerName = EmployerDMText(q, "Employer_Name");
    e.EditorMode = static_cast<TEmployerEditorMode>(EmployerDMChoice(EmployerDMInt(q, "EmployerMode_ID"), 1, 0));
    e.SetPayPerYear(EmployerDMInt(q, "Payperyear"));
    EmployerDMLoadHidden(e.HiddenFields().FieldsCfg(), EmployerDMText(q, "Hidden_Fields"));
    e.SetWithholdingTable(static_cast<TWithholdingTable>(EmployerDMChoice(EmployerDMInt(q, "Withholdingtable_Id"), 6, 0)));
    e.SetUseDefaultFICAMedicareRates(EmployerDMFlag(q, "Usedefaultficamedicarerate"));
    e.SetFICARate(EmployerDMFloat(q, "Fica"));
    e.SetMedicareRate(EmployerDMFloat(q, "Medicare"));
    e.SetStateTaxTableID(TaxTables().ValidTaxTableID(EmployerDMInt(q, "State_Id")));
    e.SetRoundStateTaxes(EmployerDMInt(q, "Statetaxrounding_Id") == 1);
    e.SetStateCalcAfter125(EmployerDMFlag(q, "Subtractstateafter125"));
    e.SetStateCalcAfterTSA(EmployerDMFlag(q, "Subtractstateaftertsa"));
    e.SetStateCalcAfterPension(EmployerDMFlag(q, "Subtractstateafterpretax"));
    e.SetStateCalcAfter457(EmployerDMFlag(q, "Subtractstateafter457"));
    e.LocalTaxes().LoadFromBytes(EmployerDMText(q, "Config").toUtf8());
    e.SetPensionContribMethod(static_cast<TContribMethod>(EmployerDMChoice(EmployerDMInt(q, "Retirecalcmethod_Id"), 4, 0)));
    e.SetPensionPlan_ID(EmployerDMInt(q, "Pensionplan_Id"));
    e.SetPensionPlanPrompt(EmployerDMText(q, "PensionPlanPrompt"));
    e.SetPensionPlanDollar(EmployerDMFloat(q, "Retirefunddollar"));
    e.SetPensionPlanPercent(EmployerDMFloat(q, "Retirefundpercent"));
    e.SetPensionCalcPercentAfterSubSec125(EmployerDMFlag(q, "PensionSubtract125"));
    e.SetPensionValueOverride(EmployerDMFlag(q, "Pensionvalueoverride"));
    EmployerDMLoadPlan(q, e.TSA(), "Primarytsatype", "Eetsamethod_Id", "Customtsaplan_Id", "Tsaerdollar",
                       "Tsaerpercent", "Tsaermatchpercent", "Tsaermaxpercent", "Tsaermaxdollar", "RothEETSAMethod",
                       "Tsaschedule", "RothERMatchesEETSAContrib");
    EmployerDMLoadPlan(q, e.Four57(), "Secondarytsatype", "Ee457method_Id", "Custom457plan_Id", "Four57erdollar",
                       "Four57erpercent", "Four57ermatchpercent", "Four57ermaxpercent", "Four57ermaxdollar",
                       "RothEE457Method", "Four57schedule", "RothERMatchesEE457Contrib");
    e.SetScheduleAddIncome(EmployerDMText(q, "Addpayschedule"));
    e.SetSchedule125(EmployerDMText(q, "One25schedule"));
    e.SetSchedulePension(EmployerDMText(q, "Retirementschedule"));
    e.SetRaisePercent(EmployerDMFloat(q, "Raisepercent"));
    e.SetRaiseCheckNo(std::max(1, EmployerDMInt(q, "Raisechecknu")));
    e.SetAddIncomeSubjectToRetCont(EmployerDMFlag(q, "Addincomesubtoretirecont"));
    e.SetAddIncomeSubjectToFICA(EmployerDMFlag(q, "Addincomesubtofica"));
    e.SetAddIncomeSubjectToTaxes(EmployerDMFlag(q, "Addincomesubtotaxes"));
    e.SetAddIncomeFederalTaxRate(EmployerDMFloat(q, "Addincomefederal"));
    e.SetAddIncomeStateTaxRate(EmployerDMFloat(q, "Addincomestate"));
    e.SetAddIncomeLocalTaxRate(EmployerDMFloat(q, "Addincomelocal"));
    TERContactInfo& c = e.Contact();
    c.Address = EmployerDMText(q, "Address");
    c.City = EmployerDMText(q, "City");
    c.State = EmployerDMText(q, "State");
    c.ZipCode = EmployerDMText(q, "Zipcode");
    c.Name = EmployerDMText(q, "Contactname");
    c.Phone = EmployerDMText(q, "Contactphone");
    c.PhoneExt = EmployerDMText(q, "Contactphoneext");
    c.Notes = EmployerDMText(q, "Notes");
    TSummerPay& sp = e.SummerPay();
    sp.SetActive(EmployerDMFlag(q, "Sp_Active"));
    sp.SetNumberOfChecks(EmployerDMInt(q, "Sp_Numchecks"));
    sp.SetAfterCheckNo(EmployerDMInt(q, "Sp_Aftercheck"));
    sp.SetMethod(static_cast<TSummerPaySubtractMethod>(EmployerDMChoice(EmployerDMInt(q, "Sp_Method"), 1, 0)));
    sp.SetSubtractValue(EmployerDMFloat(q, "Sp_Value"));
    sp.SetAddIncomeSubToSummerPay(EmployerDMFlag(q, "Sp_Addincomesubject"));
    sp.SetCalcAfterFICAMedicare(EmployerDMFlag(q, "Sp_Afterfica"));
    sp.SetCalcAfterFedStateTaxes(EmployerDMFlag(q, "Sp_Aftertaxes"));
    sp.SetCalcAfterLocalTaxes(EmployerDMFlag(q, "Sp_Afterlocaltaxes"));
    sp.SetCalcAfterPension(EmployerDMFlag(q, "Sp_Afterpretaxret"));
    sp.SetCalcAfter125(EmployerDMFlag(q, "Sp_After125"));
    sp.SetCalcAfterTSA(EmployerDMFlag(q, "Sp_Aftertsa"));
    sp.SetCalcAfter457(EmployerDMFlag(q, "Sp_After457"));
    sp.SetCalcAfterAfterTax(EmployerDMFlag(q, "Sp_Afteraftertax"));
    sp.SetWithhold125(EmployerDMFlag(q, "Sp_Withhold125"));
    sp.SetWithholdTSA(EmployerDMFlag(q, "Sp_Withholdtsa"));
    sp.SetWithholdPension(EmployerDMFlag(q, "Sp_Withholdpretaxret"));
    sp.SetWithhold457(EmployerDMFlag(q, "Sp_Withhold457"));
    tx->Commit();
}

void TdmEmployer::SaveEmployer(const TEmployer& aER)
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, TDBAccess::BuildUpdate(QStringLiteral("EmployerInfo"), EmployerDMSaveColumns(),
                                                QStringLiteral("Employer_Id=:Employer_Id")));
    auto setInt = [&q](const char* n, int v) { q.ParamByName(QLatin1String(n)).SetInteger(v); };
    auto setFloat = [&q](const char* n, double v) { q.ParamByName(QLatin1String(n)).SetDouble(v); };
    auto setText = [&q](const char* n, const QString& v) { q.ParamByName(QLatin1String(n)).SetString(v); };
    auto setFlag = [&q](const char* n, bool v) { q.ParamByName(QLatin1String(n)).SetString(EmployerDMFlagText(v)); };
    setInt("Employer_Id", aER.EmployerID);
    setText("Employer_Name", aER.EmployerName);
    setInt("EmployerMode_ID", static_cast<int>(aER.EditorMode));
    setInt("Payperyear", aER.PayPerYear());
    // The IDs one per line, ended by a carriage return each but the last.
    QStringList ids;
    for (int i = 0; i < aER.HiddenFields().FieldsCfg().Count(); ++i)
        ids.append(QString::number(aER.HiddenFields().FieldsCfg()[i]));
    setText("Hidden_Fields", ids.join(QStringLiteral("\r ")));
    setInt("Withholdingtable_Id", static_cast<int>(aER.WithholdingTable()));
    setFlag("Usedefaultficamedicarerate", aER.UseDefaultFICAMedicareRates());
    setFloat("Fica", aER.FICARate());
    setFloat("Medicare", aER.MedicareRate());
    setInt("State_Id", aER.StateTaxTableID());
    setInt("Statetaxrounding_Id", aER.RoundStateTaxes() ? 1 : 0);
    setFlag("Subtractstateafter125", aER.StateCalcAfter125());
    setFlag("Subtractstateaftertsa", aER.StateCalcAfterTSA());
    setFlag("Subtractstateafterpretax", aER.StateCalcAfterPension());
    setFlag("Subtractstateafter457", aER.StateCalcAfter457());
    setText("Config", QString::fromUtf8(aER.LocalTaxes().SaveToBytes()));
    setInt("Retirecalcmethod_Id", static_cast<int>(aER.PensionContribMethod()));
    setInt("Pensionplan_Id", aER.PensionPlan_ID());
    setText("PensionPlanPrompt", aER.PensionPlanPrompt());
    setFloat("Retirefunddollar", aER.PensionPlanDollar());
    setFloat("Retirefundpercent", aER.PensionPlanPercent());
    setFlag("PensionSubtract125", aER.PensionCalcPercentAfterSubSec125());
    setFlag("Pensionvalueoverride", aER.PensionValueOverride());
    EmployerDMSavePlan(q, aER.TSA(), "Primarytsatype", "Eetsamethod_Id", "Customtsaplan_Id", "Tsaerdollar",
                       "Tsaerpercent", "Tsaermatchpercent", "Tsaermaxpercent", "Tsaermaxdollar", "RothEETSAMethod",
                       "Tsaschedule", "RothERMatchesEETSAContrib");
    EmployerDMSavePlan(q, aER.Four57(), "Secondarytsatype", "Ee457method_Id", "Custom457plan_Id", "Four57erdollar",
                       "Four57erpercent", "Four57ermatchpercent", "Four57ermaxpercent", "Four57ermaxdollar",
                       "RothEE457Method", "Four57schedule", "RothERMatchesEE457Contrib");
    setText("Addpayschedule", aER.ScheduleAddIncome());
    setText("One25schedule", aER.Schedule125());
    setText("Retirementschedule", aER.SchedulePension());
    setFloat("Raisepercent", aER.RaisePercent());
    setInt("Raisechecknu", aER.RaiseCheckNo());
    setFlag("Addincomesubtoretirecont", aER.AddIncomeSubjectToRetCont());
    setFlag("Addincomesubtofica", aER.AddIncomeSubjectToFICA());
    setFlag("Addincomesubtotaxes", aER.AddIncomeSubjectToTaxes());
    setFloat("Addincomefederal", aER.AddIncomeFederalTaxRate());
    setFloat("Addincomestate", aER.AddIncomeStateTaxRate());
    setFloat("Addincomelocal", aER.AddIncomeLocalTaxRate());
    const TERContactInfo& c = aER.Contact();
    setText("Address", c.Address);
    setText("City", c.City);
    setText("State", c.State);
    setText("Zipcode", c.ZipCode);
    setText("Contactname", c.Name);
    setText("Contactphone", c.Phone);
    setText("Contactphoneext", c.PhoneExt);
    setText("Notes", c.Notes);
    const TSummerPay& sp = aER.SummerPay();
    setFlag("Sp_Active", sp.Active());
    setInt("Sp_Numchecks", sp.NumberOfChecks());
    setInt("Sp_Aftercheck", sp.AfterCheckNo());
    setInt("Sp_Method", static_cast<int>(sp.Method()));
    setFloat("Sp_Value", sp.SubtractValue());
    setFlag("Sp_Addincomesubject", sp.AddIncomeSubToSummerPay());
    setFlag("Sp_Afterfica", sp.CalcAfterFICAMedicare());
    setFlag("Sp_Aftertaxes", sp.CalcAfterFedStateTaxes());
    setFlag("Sp_Afterlocaltaxes", sp.CalcAfterLocalTaxes());
    setFlag("Sp_Afterpretaxret", sp.CalcAfterPension());
    setFlag("Sp_After125", sp.CalcAfter125());
    setFlag("Sp_Aftertsa", sp.CalcAfterTSA());
    setFlag("Sp_After457", sp.CalcAfter457());
    setFlag("Sp_Afteraftertax", sp.CalcAfterAfterTax());
    setFlag("Sp_Withhold125", sp.Withhold125());
    setFlag("Sp_Withholdtsa", sp.WithholdTSA());
    setFlag("Sp_Withholdpretaxret", sp.WithholdPension());
    setFlag("Sp_Withhold457", sp.Withhold457());
    // Columns no employer setting owns any more.
    setInt("LocalTaxMethod_Id", 0);
    for (const char* n : {"SubtractLocalAfter125", "SubtractLocalAfterTSA", "SubtractLocalAfterPreTax", "SubtractLocalAfter457"})
        setFlag(n, false);
    q.Execute();
    tx->Commit();
}

int TdmEmployer::CreateNewEmployer(const QString& aName, int aSourceID)
{
    auto tx = FDB.CreateTransaction(false);
    {
        TFBStatement q(*tx, QStringLiteral("select employer_Id from EmployerInfo where Employer_Id=:id"));
        q.ParamByName("id").SetInteger(aSourceID);
        q.Open();
        if (q.Eof())
            throw EDatabaseError(QStringLiteral("Unable to locate source employer file (Employer ID: %1)").arg(aSourceID));
    }
    const int newID = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    TFBStatement ins(*tx, QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name,") + EmployerDMCopyColumns() +
                              QStringLiteral(") select :employer_Id,:employer_Name,") + EmployerDMCopyColumns() +
                              QStringLiteral(" from EmployerInfo where Employer_Id=:sourceid"));
    ins.ParamByName("employer_Id").SetInteger(newID);
    ins.ParamByName("employer_Name").SetString(aName);
    ins.ParamByName("sourceid").SetInteger(aSourceID);
    ins.Execute();
    tx->Commit();
    return newID;
}

void TdmEmployer::DeleteEmployer(int aERID)
{
    FDB.DeleteRecord(nullptr, QStringLiteral("EmployerInfo"), QStringLiteral("Employer_Id"), aERID);
}

QList<QPair<int, QString>> TdmEmployer::GetEmployerNames(bool aOnlyUsedEmployers)
{
    QString sql = QStringLiteral("select ei.Employer_Id,ei.Employer_Name from EmployerInfo ei");
    if (aOnlyUsedEmployers)
        sql += QStringLiteral(" where exists (select pi.paycheck_id from PaycheckInfo pi where pi.employer_id=ei.employer_id)");
    QList<QPair<int, QString>> names;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, sql);
    for (q.Open(); !q.Eof(); q.Next())
        names.append({q.Field(0).AsInteger(), q.Field(1).IsNull() ? QString() : q.Field(1).AsString()});
    tx->Commit();
    return names;
}

void TdmEmployer::GetEmployerNames(TEmployerNames& aEmployerNames)
{
    aEmployerNames = TEmployerNames();
    for (const auto& [id, name] : GetEmployerNames(false))
        aEmployerNames.Add(id, name);
}

void TdmEmployer::IDsUseByPaychecks(TIntegerList& aIntList)
{
    aIntList.Clear();
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select distinct Employer_Id from paycheckInfo"));
    for (q.Open(); !q.Eof(); q.Next())
        if (!q.Field(0).IsNull())
            aIntList.Add(q.Field(0).AsInteger());
    tx->Commit();
}

int TdmEmployer::SingleInt(const QString& aSql, int aID, int aMissing)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, aSql);
    q.ParamByName("id").SetInteger(aID);
    q.Open();
    const int result = q.Eof() ? aMissing : (q.Field(0).IsNull() ? 0 : q.Field(0).AsInteger());
    tx->Commit();
    return result;
}

int TdmEmployer::GetERPayPerYear(int aEmployerID)
{
    return SingleInt(QStringLiteral("select PayPerYear from EmployerInfo where Employer_Id=:id"), aEmployerID, 0);
}

int TdmEmployer::GetERStateID(int aEmployerID)
{
    return SingleInt(QStringLiteral("select state_ID from EmployerInfo where Employer_Id=:id"), aEmployerID, 78);
}

bool TdmEmployer::GetEmployerNameExists(const QString& aName, int aIgnoreERId)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Employer_Id from EmployerInfo where Upper(Employer_Name)=:name"));
    q.ParamByName("name").SetString(aName.toUpper());
    q.Open();
    const bool exists = !q.Eof() && q.Field(0).AsInteger() != aIgnoreERId;
    tx->Commit();
    return exists;
}

bool TdmEmployer::EmployerIDExists(int aID)
{
    return SingleInt(QStringLiteral("select Employer_Id from EmployerInfo where Employer_Id=:id"), aID, -1) != -1;
}

int TdmEmployer::DefaultEmployerID()
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Employer_Id from EmployerInfo order by Employer_Id"));
    q.Open();
    const int id = q.Eof() ? 0 : q.Field(0).AsInteger();
    tx->Commit();
    return id;
}

void TdmEmployer::Update(const QString& aSql, const QList<QPair<QString, QVariant>>& aParams)
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, aSql);
    for (const auto& [name, value] : aParams)
        q.ParamByName(name).SetVariant(value);
    q.Execute();
    tx->Commit();
}

void TdmEmployer::SaveHiddenFields(int aEmployerID, const TIntegerList& aHiddenFields)
{
    QStringList lines;
    for (int i = 0; i < aHiddenFields.Count(); ++i)
        lines.append(QString::number(aHiddenFields[i]));
    Update(QStringLiteral("update EmployerInfo set Hidden_Fields=:hidden where Employer_Id=:id"),
           {{QStringLiteral("hidden"), EmployerDMHiddenLines(lines)}, {QStringLiteral("id"), aEmployerID}});
}

void TdmEmployer::SetWithholdingStateID(int aID)
{
    Update(QStringLiteral("update EmployerInfo set State_id=:id"), {{QStringLiteral("id"), aID}});
}

void TdmEmployer::SetWithholdingStateID(int aEmployerID, int aStateID)
{
    Update(QStringLiteral("update EmployerInfo set State_Id=:stateid where Employer_Id=:id"),
           {{QStringLiteral("stateid"), aStateID}, {QStringLiteral("id"), aEmployerID}});
}

void TdmEmployer::SetFICAMedicareRate(int aEmployerID, double aFICA, double aMedicare)
{
    Update(QStringLiteral("update EmployerInfo set FICA=:fica,Medicare=:medicare where Employer_Id=:id"),
           {{QStringLiteral("fica"), aFICA}, {QStringLiteral("medicare"), aMedicare}, {QStringLiteral("id"), aEmployerID}});
}

void TdmEmployer::SetEEContribMethod(TEEContribMethod aEEContribMethod)
{
    const int method = static_cast<int>(aEEContribMethod);
    Update(QStringLiteral("update EmployerInfo set EETSAMethod_id=:tsa, EE457Method_Id=:f57"),
           {{QStringLiteral("tsa"), method}, {QStringLiteral("f57"), method}});
}

void TdmEmployer::SetPlanTypes(int aPlanType1ID, int aPlanType2ID)
{
    if (aPlanType2ID >= 0)
        Update(QStringLiteral("update EmployerInfo set PrimaryTSAType=:t1, SecondaryTSAType=:t2"),
               {{QStringLiteral("t1"), aPlanType1ID}, {QStringLiteral("t2"), aPlanType2ID}});
    else
        Update(QStringLiteral("update EmployerInfo set PrimaryTSAType=:t1"), {{QStringLiteral("t1"), aPlanType1ID}});
}

void TdmEmployer::SetHiddenFieldState(const QStringList& aHiddenIDs, const QStringList& aVisibleIDs)
{
    auto tx = FDB.CreateTransaction(false);
    QList<QPair<int, QStringList>> changed;
    {
        TFBStatement q(*tx, QStringLiteral("select Employer_Id,Hidden_Fields from EmployerInfo"));
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList lines = EmployerDMLines(q.Field(1).IsNull() ? QString() : q.Field(1).AsString());
            bool dirty = false;
            for (const QString& id : aHiddenIDs)
                if (!lines.contains(id)) {
                    lines.append(id);
                    dirty = true;
                }
            for (const QString& id : aVisibleIDs) {
                const int at = lines.indexOf(id);
                if (at >= 0) {
                    lines.removeAt(at);
                    dirty = true;
                }
            }
            if (dirty)
                changed.append({q.Field(0).AsInteger(), lines});
        }
    }
    TFBStatement upd(*tx, QStringLiteral("update EmployerInfo set Hidden_Fields=:hidden where Employer_Id=:id"));
    for (const auto& [id, lines] : changed) {
        upd.ParamByName("hidden").SetString(EmployerDMHiddenLines(lines));
        upd.ParamByName("id").SetInteger(id);
        upd.Execute();
    }
    tx->Commit();
}

TdmEmployer& dmEmployer()
{
    static std::unique_ptr<TdmEmployer> instance;
    // A new data-access object (a new connection) gets a module of its own.
    if (!instance || &instance->DB() != &DBAccess())
        instance = std::make_unique<TdmEmployer>(DBAccess());
    return *instance;
}

QString GetLocalTaxesDefaultStr(const TEmployerLocalTaxes& aLocalTaxes)
{
    if (!aLocalTaxes.HasClientPrompts())
        return {};
    TMemIniFile ini;
    for (int i = 0; i < aLocalTaxes.Count(); ++i) {
        const TEmployerLocalTax& tax = aLocalTaxes.Items(i);
        if (tax.PromptUser())
            ini.WriteFloat(QStringLiteral("LocalTax"), EncodeIniName(tax.TaxName()), tax.Value());
    }
    return QString::fromUtf8(ini.SaveToBytes());
}
