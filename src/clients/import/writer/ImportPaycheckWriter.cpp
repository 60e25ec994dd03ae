// The paycheck row of an imported person: the employer file of the run, pay,
// withholding, local taxes and the contributions.

#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "clients/import/writer/ImportColumns.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/DBInit.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/firebird/FBStatement.h"

#include <cmath>

namespace {

enum TPayContribConfig { pccEmployer, pccPercent, pccDollar };

TPayContribConfig ContribConfig(double aDollar, double aPercent, TEEContribMethod aMethod)
{
    const bool d = aDollar > 0, p = aPercent > 0;
    if (d == p)
        return pccEmployer;
    if (d && aMethod == ecmPercent)
        return pccDollar;
    if (p && aMethod == ecmDollar)
        return pccPercent;
    return pccEmployer;
}

// The withholding table of a state named by abbreviation or name; 0 when none.
int StateTaxTableOf(const QString& aState)
{
    const int id = StateIDByName(aState.trimmed());
    for (const TZARQStates& s : StateTable)
        if (s.StateID == id && id > 0)
            return s.WithholdingStateID;
    return 0;
}

// The status a paycheck keeps for a census text: the code of the table's status
// of that name, as the paycheck window stores it; a paycheck reading a name
// where it expects a code falls back to the table's first status.
QString PaycheckStatusCode(int aTableID, const QString& aText)
{
    const QString name = TaxTables().GetStatusName(aTableID, aText.trimmed());
    TTaxTable& table = TaxTables().TaxTableByID(aTableID);
    const int year = table.Years().DefaultYearIdx();
    if (year >= 0)
        if (const TTaxStatus* status = table.Years()[year].Statuses().StatusByName(name); status && !status->StatusAbbr().isEmpty())
            return status->StatusAbbr();
    return name;
}

} // namespace

void TdmImportZARQData::AddUpdatePaycheckInfo(bool aFound, int aPersonID)
{
    TraceLogger().Send(QStringLiteral("AddUpdatePaycheckInfo"));
    const auto field = [](const char* aName) { return QLatin1String(aName); };
    const int paycheckID =
        aFound ? SelectID(QStringLiteral("select Paycheck_Id from PaycheckInfo where Person_Id=:Person_Id"),
                          QStringLiteral("Person_Id"), aPersonID)
               : 0;
    const bool isNew = paycheckID <= 0;
    const auto give = [&](const char* aField) { return isNew || Imported(field(aField)); };
    const auto cents = [&](const char* aField) {
        return Imported(field(aField)) ? Money(field(aField)) : Currency();
    };
    const auto decimals = [&](const char* aField, int aPlaces) {
        return Imported(field(aField)) ? RoundToDecimals(Number(field(aField)), aPlaces) : 0.0;
    };

    TImportColumns c;
    if (isNew) {
        c = *FPaycheckInit;
        c.Int(QStringLiteral("Person_Id"), aPersonID);
    }
    // No employer file chosen: the paycheck has none, as the column allows.
    if (FSettings->EmployerID > 0)
        c.Int(QStringLiteral("Employer_Id"), FSettings->EmployerID);
    else
        c.Null(QStringLiteral("Employer_Id"));
    const int ppy = Imported(field("Pay Per Year")) ? Integer(field("Pay Per Year")) : 0;
    c.Flag(QStringLiteral("OverridePayPerYear"), ppy >= 1 && ppy != FEmployer->PayPerYear());
    const TSMFedW4Option w4 = FSettings->FedW4Method;
    const auto rowFlag = [&](const char* aField) {
        return Imported(field(aField)) && !Value(field(aField)).isNull() && Value(field(aField)).toBool();
    };
    c.Flag(QStringLiteral("FedUsesPre2020W4"),
           w4 == smf4oPre2020 || (w4 == smf4oPerRecord && rowFlag("FedW4PriorTo2020")));
    c.Flag(QStringLiteral("FedMultipleJobs"), w4 != smf4oPre2020 && rowFlag("FedMultipleJobsSpouseWorks"));

    if (give("Income"))
        c.Money(QStringLiteral("Income"), cents("Income"));
    if (give("AddIncome"))
        c.Money(QStringLiteral("AddIncome"), cents("AddIncome"));
    if (Imported(field("FederalStatus")))
        c.Text(QStringLiteral("FedStatus"), PaycheckStatusCode(88, Text(field("FederalStatus"))).left(1));
    if (give("FederalAllow"))
        c.Int(QStringLiteral("FedAllow"), Imported(field("FederalAllow")) ? Integer(field("FederalAllow")) : 0);
    // Additional withholding is money: kept to the cent.
    if (give("AddFederalTax"))
        c.Money(QStringLiteral("FedAddTax"), cents("AddFederalTax"));
    if (give("FedAddDeduct"))
        c.Money(QStringLiteral("FedAddDeduct"), cents("FedAddDeduct"));

    // The state table: the employer's, or the row's own state when allowed.
    int stateTable = FEmployer->StateTaxTableID();
    const bool customStates = FSettings->DataConversion().AllowCustomStates && (isNew || Imported(field("State")));
    if (customStates && Imported(field("State"))) {
        const int table = StateTaxTableOf(Text(field("State")));
        if (table > 0 && table != stateTable) {
            c.Int(QStringLiteral("StateMethod_Id"), 1);
            c.Int(QStringLiteral("Alt_State_Id"), table);
            stateTable = table;
        }
    }
    if (Imported(field("StateStatus")))
        c.Text(QStringLiteral("StStatus"), PaycheckStatusCode(stateTable, Text(field("StateStatus"))).left(30));
    if (give("StateAllow"))
        c.Int(QStringLiteral("StateAllow"), Imported(field("StateAllow")) ? Integer(field("StateAllow")) : 0);
    if (give("StateAddAllow"))
        c.Int(QStringLiteral("StateAddAllow"), Imported(field("StateAddAllow")) ? Integer(field("StateAddAllow")) : 0);
    if (give("AddStateTax"))
        c.Money(QStringLiteral("StAddTax"), cents("AddStateTax"));

    // Local taxes: one key per prompting tax, named by the tax.
    QStringList localFields;
    for (int i = 0; i < FImportData->FieldCount(); ++i)
        if (FImportData->Field(i).LocalTax)
            localFields << FImportData->Field(i).Name;
    if (!localFields.isEmpty()) {
        TMemIniFile ini;
        for (const QString& f : localFields) {
            QString key = FImportData->FindField(f)->DisplayLabel();
            if (const int at = key.indexOf(LocalTaxFieldSuffix()); at >= 0)
                key = key.left(at);
            ini.WriteFloat(QStringLiteral("LocalTax"), key, Number(f));
        }
        QStringList lines;
        ini.GetStrings(lines);
        c.Text(QStringLiteral("Data"), lines.join(QStringLiteral("\r\n")));
    }
    if (give("Sec125"))
        c.Money(QStringLiteral("Sec125"), cents("Sec125"));

    const TERRetSysContrib& tsa = FEmployer->TSA();
    const TERRetSysContrib& four57 = FEmployer->Four57();
    if (isNew || Imported(field("QualifiedPlan_1_Dollar")) || Imported(field("QualifiedPlan_1_Percent")))
        c.Int(QStringLiteral("TSAContribConfig"),
              ContribConfig(cents("QualifiedPlan_1_Dollar").ToDouble(), decimals("QualifiedPlan_1_Percent", 4),
                            tsa.PreTaxContribMethod()));
    if (give("QualifiedPlan_1_Dollar"))
        c.Money(QStringLiteral("TSA"), cents("QualifiedPlan_1_Dollar"));
    if (give("QualifiedPlan_1_Percent"))
        c.Float(QStringLiteral("TSAPercent"), decimals("QualifiedPlan_1_Percent", 4));
    if (give("QualifiedPlan_1_RothDollar"))
        c.Money(QStringLiteral("RothTSADollar"), cents("QualifiedPlan_1_RothDollar"));
    if (give("QualifiedPlan_1_RothPercent"))
        c.Float(QStringLiteral("RothTSAPercent"), decimals("QualifiedPlan_1_RothPercent", 2));
    if (isNew || Imported(field("QualifiedPlan_1_RothDollar")) || Imported(field("QualifiedPlan_1_RothPercent")))
        c.Int(QStringLiteral("TSARothContribConfig"),
              ContribConfig(cents("QualifiedPlan_1_RothDollar").ToDouble(), decimals("QualifiedPlan_1_RothPercent", 2),
                            tsa.RothContribMethod()));
    if (isNew || Imported(field("QualifiedPlan_2_Dollar")) || Imported(field("QualifiedPlan_2_Percent")))
        c.Int(QStringLiteral("Four57ContribConfig"),
              ContribConfig(cents("QualifiedPlan_2_Dollar").ToDouble(), decimals("QualifiedPlan_2_Percent", 4),
                            four57.PreTaxContribMethod()));
    if (give("QualifiedPlan_2_Dollar"))
        c.Money(QStringLiteral("Four57"), cents("QualifiedPlan_2_Dollar"));
    if (give("QualifiedPlan_2_Percent"))
        c.Float(QStringLiteral("Four57Percent"), decimals("QualifiedPlan_2_Percent", 4));
    if (give("PensionPlanDollar"))
        c.Money(QStringLiteral("PensionPlanDollar"), cents("PensionPlanDollar"));
    if (give("PensionPlanPercent"))
        c.Float(QStringLiteral("PensionPlanPercent"), decimals("PensionPlanPercent", 4));
    if (give("AfterTaxDeduct"))
        c.Money(QStringLiteral("AfterTaxDeduct"), cents("AfterTaxDeduct"));

    if (isNew) {
        for (const char* n : {"YTD_Manual", "SP_Withhold457", "SP_WithholdPreTaxRet", "SP_WithholdTSA", "SP_Withhold125",
                              "SP_AfterAfterTax", "SP_AfterPreTaxRet", "SP_After457", "SP_AfterTSA", "SP_After125",
                              "SP_AfterLocalTaxes", "SP_AfterTaxes", "SP_AfterFICA", "SP_AddIncomeSubject"})
            c.Flag(QLatin1String(n), false);
        c.Int(QStringLiteral("Paycheck_Id"), NextID("GEN_PAYCHECK_ID"));
        WriteRow(QStringLiteral("PaycheckInfo"), c);
        FClientImportNotes->PaycheckRecordAction = iraAdded;
    } else {
        c.Int(QStringLiteral("Paycheck_Id"), paycheckID);
        WriteRow(QStringLiteral("PaycheckInfo"), c, QStringLiteral("Paycheck_Id=:Paycheck_Id"));
        FClientImportNotes->PaycheckRecordAction = iraUpdated;
    }
}
