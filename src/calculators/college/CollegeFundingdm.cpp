#include "calculators/college/CollegeFundingdm.h"

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/common/CalcBlobRow.h"
#include "database/access/DBAccess.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

const QString CollegeMainSection = QStringLiteral("Main");

int CollegeInRange(int aValue, int aMax) { return aValue >= 0 && aValue <= aMax ? aValue : 0; }

} // namespace

QString TdmCollegeFunding::DataText(const TCollegeFundingCalc& aCalc)
{
    TMemIniFile ini;
    ini.WriteFloat(CollegeMainSection, QStringLiteral("RateOfReturn"), aCalc.RateOfReturn());
    ini.WriteFloat(CollegeMainSection, QStringLiteral("COLA"), aCalc.COLA());
    ini.WriteInteger(CollegeMainSection, QStringLiteral("CostConfig"), aCalc.CostConfig);
    ini.WriteFloat(CollegeMainSection, QStringLiteral("Balance"), aCalc.Balance().ToDouble());
    ini.WriteFloat(CollegeMainSection, QStringLiteral("MonthlySavings"), aCalc.MonthlySavings().ToDouble());
    ini.WriteFloat(CollegeMainSection, QStringLiteral("AnnIncMonthlySavings"), aCalc.AnnIncMonthlySavings());
    ini.WriteInteger(CollegeMainSection, QStringLiteral("AnnIncMonth"), aCalc.AnnIncMonthID());
    ini.WriteInteger(CollegeMainSection, QStringLiteral("ExpenseMethod"), aCalc.ExpenseMethod);
    ini.WriteInteger(CollegeMainSection, QStringLiteral("Count"), aCalc.Students().Count());
    for (int i = 0; i < aCalc.Students().Count(); ++i)
        aCalc.Students()[i]->SaveToINIFile(i, ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(QLatin1Char('\n'));
}

void TdmCollegeFunding::ReadDataText(TCollegeFundingCalc& aCalc, const QString& aText)
{
    TMemIniFile ini;
    ini.SetStrings(aText.split(QLatin1Char('\n')));
    aCalc.SetRateOfReturn(ini.ReadFloat(CollegeMainSection, QStringLiteral("RateOfReturn"), 8));
    aCalc.SetCOLA(ini.ReadFloat(CollegeMainSection, QStringLiteral("COLA"), 7));
    aCalc.SetBalance(Currency(ini.ReadFloat(CollegeMainSection, QStringLiteral("Balance"), 0)));
    aCalc.SetMonthlySavings(Currency(ini.ReadFloat(CollegeMainSection, QStringLiteral("MonthlySavings"), 0)));
    aCalc.SetAnnIncMonthlySavings(ini.ReadFloat(CollegeMainSection, QStringLiteral("AnnIncMonthlySavings"), 0));
    aCalc.SetAnnIncMonthID(ini.ReadInteger(CollegeMainSection, QStringLiteral("AnnIncMonth"), 8));
    aCalc.ExpenseMethod = static_cast<TCollegeExpenseMethod>(CollegeInRange(ini.ReadInteger(CollegeMainSection, QStringLiteral("ExpenseMethod"), 0), 5));
    aCalc.CostConfig = static_cast<TCollegeFudingConfigOption>(CollegeInRange(ini.ReadInteger(CollegeMainSection, QStringLiteral("CostConfig"), 0), 2));
    const int count = ini.ReadInteger(CollegeMainSection, QStringLiteral("Count"), 0);
    if (count <= 0) {
        aCalc.Students().CreateNewStudent(1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        TCollegeStudent* s = aCalc.Students().CreateNewStudent(i + 1);
        s->LoadFromINIFile(i, ini, s->CollegeTypeID);
    }
}

TdmCollegeFunding::TdmCollegeFunding(TDBAccess& aDB) : FDB(aDB), FRow(aDB, {"CollegeInfo", "College_Id", "GEN_COLLEGE_ID"}) {}

void TdmCollegeFunding::LoadData(TCollegeFundingCalc& aCalc, int aClientID)
{
    aCalc.Clear();
    const QString text = FRow.Load(aClientID);
    if (FRow.HasRow())
        ReadDataText(aCalc, text);
    else
        aCalc.CreateDefaults();
}

void TdmCollegeFunding::SaveData(const TCollegeFundingCalc& aCalc, int aClientID)
{
    FRow.Update(aClientID, DataText(aCalc));
}

void TdmCollegeFunding::LoadCollegeTypes(TCollegeTypes& aList)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select CollegeType_Id,CollegeTypeName,Visible,AnnualCost from CollegeTypes"));
    q.Open();
    while (!q.Eof()) {
        const int id = q.Field(0).AsInteger();
        const double cost = q.Field(3).AsDouble();
        if (id > TCollegeTypes::LastInternalID && cost > -1.0)
            aList.Add(id, q.Field(1).AsString(), q.Field(2).AsString() == QLatin1String("T"), Currency(cost));
        q.Next();
    }
    q.Close();
    tx->Commit();
}

void TdmCollegeFunding::SaveCollegeTypes(TCollegeTypes& aList, const std::vector<int>& aRemovedIDs)
{
    auto tx = FDB.CreateTransaction(false);
    for (int i = 0; i < aList.Count(); ++i) {
        TCollegeType& t = *aList[i];
        if (t.IsInternal())
            continue;
        const bool isNew = t.IsNew();
        TFBStatement st(*tx, isNew
            ? TDBAccess::BuildInsert(QStringLiteral("CollegeTypes"), QStringLiteral("Visible,CollegeTypeName,AnnualCost,CollegeType_Id"))
            : TDBAccess::BuildUpdate(QStringLiteral("CollegeTypes"), QStringLiteral("Visible,CollegeTypeName,AnnualCost"),
                                     QStringLiteral("CollegeType_Id=:CollegeType_Id")));
        if (isNew)
            t.SetID(static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_COLLEGETYPE_ID"), 1)));
        st.ParamByName(QStringLiteral("CollegeType_Id")).SetInteger(t.ID());
        st.ParamByName(QStringLiteral("Visible")).SetString(t.Visible ? QStringLiteral("T") : QStringLiteral("F"));
        st.ParamByName(QStringLiteral("CollegeTypeName")).SetString(t.Name.left(60));
        st.ParamByName(QStringLiteral("AnnualCost")).SetDouble(t.AnnualCost.ToDouble());
        st.Execute();
    }
    // The table serves every adviser of the database: only the types this
    // adviser removed go, never rows this list never held.
    for (int id : aRemovedIDs) {
        if (id <= TCollegeTypes::LastInternalID || aList.IDExists(id))
            continue;
        TFBStatement del(*tx, QStringLiteral("delete from CollegeTypes where CollegeType_Id=:CollegeType_Id"));
        del.ParamByName(QStringLiteral("CollegeType_Id")).SetInteger(id);
        del.Execute();
    }
    tx->Commit();
}
