#include "../../../database/access/ClientDBFixture.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

class dmEmployerTest : public ClientDBTest
{
protected:
    // A bare employer row; the other columns stay null.
    int AddEmployerRow(const QString& aName)
    {
        const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)"));
        q.ParamByName("id").SetInteger(id);
        q.ParamByName("name").SetString(aName);
        q.Execute();
        tx->Commit();
        return id;
    }
    void SetColumn(int aID, const QString& aColumn, const QVariant& aValue)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update EmployerInfo set %1=:v where Employer_Id=:id").arg(aColumn));
        q.ParamByName("v").SetVariant(aValue);
        q.ParamByName("id").SetInteger(aID);
        q.Execute();
        tx->Commit();
    }
    QVariant Column(int aID, const QString& aColumn)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from EmployerInfo where Employer_Id=:id").arg(aColumn));
        q.ParamByName("id").SetInteger(aID);
        q.Open();
        return q.Eof() ? QVariant() : q.Field(0).AsVariant();
    }
    int Employers() { return Count(QStringLiteral("select count(*) from EmployerInfo")); }
};

} // namespace

TEST_F(dmEmployerTest, SavedEmployerLoadsBackWithEverySetting)
{
    const int id = AddEmployerRow(QStringLiteral("Draft"));
    TdmEmployer dm(DB());
    TEmployer er;
    er.EmployerID = id;
    er.EmployerName = QStringLiteral("Lakeside Schools");
    er.EditorMode = eemAdvanced;
    er.SetPayPerYear(26);
    er.HiddenFields().FieldsCfg().Add(3);
    er.HiddenFields().FieldsCfg().Add(7);
    er.SetWithholdingTable(wtSemiMonthly);
    er.SetUseDefaultFICAMedicareRates(false);
    er.SetFICARate(6.1);
    er.SetMedicareRate(1.5);
    er.SetRoundStateTaxes(true);
    er.SetStateCalcAfterTSA(true);
    er.SetPensionContribMethod(cmDollarAndPercent);
    er.SetPensionPlan_ID(212);
    er.SetPensionPlanPrompt(QStringLiteral("STRS"));
    er.SetPensionPlanDollar(42.5);
    er.SetPensionPlanPercent(9.25);
    er.SetPensionValueOverride(true);
    er.TSA().SetDollarPerPaycheck(25);
    er.TSA().SetMatchingPercent(50);
    er.TSA().SetSchedule(QStringLiteral("TTTTFFFFTTTT"));
    er.Four57().SetMaxMatchDollar(1500);
    er.Four57().SetERMatchesRothContrib(true);
    er.SetRaisePercent(2.5);
    er.SetRaiseCheckNo(14);
    er.SetAddIncomeSubjectToFICA(true);
    er.SetAddIncomeStateTaxRate(4.75);
    er.Contact().City = QStringLiteral("Dayton");
    er.Contact().Notes = QStringLiteral("Payroll closes on the 20th.");
    er.SummerPay().SetActive(true);
    er.SummerPay().SetNumberOfChecks(4);
    er.SummerPay().SetAfterCheckNo(9);
    er.SummerPay().SetMethod(spsmDollar);
    er.SummerPay().SetSubtractValue(120);
    er.SummerPay().SetWithhold457(true);
    TEmployerLocalTax& tax = er.LocalTaxes().Add();
    tax.SetTaxName(QStringLiteral("City wage tax"));
    tax.SetValue(1.75);
    dm.SaveEmployer(er);

    TEmployer back;
    dm.LoadEmployer(id, back);
    EXPECT_EQ(back.EmployerID, id);
    EXPECT_EQ(back.EmployerName, QStringLiteral("Lakeside Schools"));
    EXPECT_EQ(back.EditorMode, eemAdvanced);
    EXPECT_EQ(back.PayPerYear(), 26);
    ASSERT_EQ(back.HiddenFields().FieldsCfg().Count(), 2);
    EXPECT_EQ(back.HiddenFields().FieldsCfg()[1], 7);
    EXPECT_EQ(back.WithholdingTable(), wtSemiMonthly);
    EXPECT_FALSE(back.UseDefaultFICAMedicareRates());
    EXPECT_DOUBLE_EQ(back.FICARate(), 6.1);
    EXPECT_DOUBLE_EQ(back.MedicareRate(), 1.5);
    EXPECT_TRUE(back.RoundStateTaxes());
    EXPECT_TRUE(back.StateCalcAfterTSA());
    EXPECT_FALSE(back.StateCalcAfter125());
    EXPECT_EQ(back.PensionContribMethod(), cmDollarAndPercent);
    EXPECT_EQ(back.PensionPlan_ID(), 212);
    EXPECT_EQ(back.PensionPlanPrompt(), QStringLiteral("STRS"));
    EXPECT_DOUBLE_EQ(back.PensionPlanDollar(), 42.5);
    EXPECT_DOUBLE_EQ(back.PensionPlanPercent(), 9.25);
    EXPECT_TRUE(back.PensionValueOverride());
    EXPECT_DOUBLE_EQ(back.TSA().DollarPerPaycheck(), 25);
    EXPECT_DOUBLE_EQ(back.TSA().MatchingPercent(), 50);
    EXPECT_EQ(back.TSA().Schedule(), QStringLiteral("TTTTFFFFTTTT"));
    EXPECT_DOUBLE_EQ(back.Four57().MaxMatchDollar(), 1500);
    EXPECT_TRUE(back.Four57().ERMatchesRothContrib());
    EXPECT_DOUBLE_EQ(back.RaisePercent(), 2.5);
    EXPECT_EQ(back.RaiseCheckNo(), 14);
    EXPECT_TRUE(back.AddIncomeSubjectToFICA());
    EXPECT_DOUBLE_EQ(back.AddIncomeStateTaxRate(), 4.75);
    EXPECT_EQ(back.Contact().City, QStringLiteral("Dayton"));
    EXPECT_EQ(back.Contact().Notes, QStringLiteral("Payroll closes on the 20th."));
    EXPECT_TRUE(back.SummerPay().Active());
    EXPECT_EQ(back.SummerPay().NumberOfChecks(), 4);
    EXPECT_EQ(back.SummerPay().AfterCheckNo(), 9);
    EXPECT_EQ(back.SummerPay().Method(), spsmDollar);
    EXPECT_DOUBLE_EQ(back.SummerPay().SubtractValue(), 120);
    EXPECT_TRUE(back.SummerPay().Withhold457());
    EXPECT_FALSE(back.SummerPay().CalcAfterTSA());
    ASSERT_EQ(back.LocalTaxes().Count(), 1);
    EXPECT_EQ(back.LocalTaxes().Items(0).TaxName(), QStringLiteral("City wage tax"));
    EXPECT_DOUBLE_EQ(back.LocalTaxes().Items(0).Value(), 1.75);
    // Columns no setting owns are written with their neutral values.
    EXPECT_EQ(Column(id, QStringLiteral("LocalTaxMethod_Id")).toInt(), 0);
    EXPECT_EQ(Column(id, QStringLiteral("SubtractLocalAfter457")).toString(), QStringLiteral("F"));
}

TEST_F(dmEmployerTest, StoredValuesOutsideTheirRangeLoadAsTheFirstChoice)
{
    struct TCase
    {
        const char* Column;
        QVariant Value;
    };
    const int id = AddEmployerRow(QStringLiteral("Odd values"));
    for (const TCase& c : {TCase{"Withholdingtable_Id", 9}, TCase{"Sp_Method", 2},
                           TCase{"EmployerMode_ID", 5}, TCase{"Sp_Active", QVariant()},
                           TCase{"Usedefaultficamedicarerate", QStringLiteral("F")}, TCase{"Raisechecknu", 0},
                           TCase{"Hidden_Fields", QStringLiteral("3\r\nx\r\n0\r\n7")}, TCase{"State_Id", 142}})
        SetColumn(id, QLatin1String(c.Column), c.Value);
    TEmployer er;
    er.SetWithholdingTable(wtMonthly);
    er.SummerPay().SetMethod(spsmDollar);
    er.SummerPay().SetActive(true);
    er.SetUseDefaultFICAMedicareRates(true);
    TdmEmployer(DB()).LoadEmployer(id, er);
    EXPECT_EQ(er.WithholdingTable(), wtWeekly);
    EXPECT_EQ(er.SummerPay().Method(), spsmPercent);
    EXPECT_EQ(er.EditorMode, eemSimple);
    EXPECT_FALSE(er.SummerPay().Active()) << "a null flag is false";
    EXPECT_FALSE(er.UseDefaultFICAMedicareRates());
    EXPECT_EQ(er.RaiseCheckNo(), 1);
    EXPECT_EQ(er.StateTaxTableID(), 116) << "a hidden table loads as its redirect";
    ASSERT_EQ(er.HiddenFields().FieldsCfg().Count(), 2);
    EXPECT_EQ(er.HiddenFields().FieldsCfg()[0], 3);
    EXPECT_EQ(er.HiddenFields().FieldsCfg()[1], 7);
}

TEST_F(dmEmployerTest, LoadingAMissingRowLeavesTheEmployerAsItWas)
{
    TEmployer er;
    er.EmployerName = QStringLiteral("Untouched");
    er.SetPayPerYear(24);
    TdmEmployer(DB()).LoadEmployer(987654, er);
    EXPECT_EQ(er.EmployerName, QStringLiteral("Untouched"));
    EXPECT_EQ(er.PayPerYear(), 24);
}

TEST_F(dmEmployerTest, CreateNewEmployerCopiesTheSourceUnderANewKeyAndName)
{
    const int source = AddEmployerRow(QStringLiteral("Template"));
    SetColumn(source, QStringLiteral("PayPerYear"), 26);
    SetColumn(source, QStringLiteral("LocalTaxDefault"), 1.25);
    SetColumn(source, QStringLiteral("Notes"), QStringLiteral("Copied notes"));
    TdmEmployer dm(DB());
    const int copy = dm.CreateNewEmployer(QStringLiteral("Copy of Template"), source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(Column(copy, QStringLiteral("Employer_Name")).toString(), QStringLiteral("Copy of Template"));
    EXPECT_EQ(Column(copy, QStringLiteral("PayPerYear")).toInt(), 26);
    EXPECT_DOUBLE_EQ(Column(copy, QStringLiteral("LocalTaxDefault")).toDouble(), 1.25);
    EXPECT_EQ(Column(copy, QStringLiteral("Notes")).toString(), QStringLiteral("Copied notes"));
    EXPECT_EQ(dm.GetERPayPerYear(copy), 26);
}

TEST_F(dmEmployerTest, CreateNewEmployerFromAMissingSourceRaisesAndInsertsNothing)
{
    TdmEmployer dm(DB());
    const int before = Employers();
    const int64_t generator = DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 0);
    try {
        dm.CreateNewEmployer(QStringLiteral("Nowhere"), 876543);
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to locate source employer file (Employer ID: 876543)"));
    }
    EXPECT_EQ(Employers(), before);
    EXPECT_EQ(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 0), generator);
}

TEST_F(dmEmployerTest, QuestionsAboutMissingEmployersGiveTheirFallbacks)
{
    TdmEmployer dm(DB());
    EXPECT_EQ(dm.GetERStateID(765432), 78);
    EXPECT_EQ(dm.GetERPayPerYear(765432), 0);
    EXPECT_FALSE(dm.EmployerIDExists(765432));
    const int id = AddEmployerRow(QStringLiteral("Exists"));
    EXPECT_TRUE(dm.EmployerIDExists(id));
    EXPECT_LE(dm.DefaultEmployerID(), id);
    EXPECT_GT(dm.DefaultEmployerID(), 0);
}

TEST_F(dmEmployerTest, NameExistsIgnoresCaseAndTheEmployerItself)
{
    TdmEmployer dm(DB());
    const int own = AddEmployerRow(QStringLiteral("Harbor Transit Authority"));
    EXPECT_FALSE(dm.GetEmployerNameExists(QStringLiteral("Harbor Transit Authority"), own));
    EXPECT_TRUE(dm.GetEmployerNameExists(QStringLiteral("harbor transit AUTHORITY"), own + 1000));
    EXPECT_FALSE(dm.GetEmployerNameExists(QStringLiteral("Harbor Transit"), 0));
}

TEST_F(dmEmployerTest, BulkUpdatesReachEveryFileOrOnlyTheNamedOne)
{
    TdmEmployer dm(DB());
    const int a = AddEmployerRow(QStringLiteral("Bulk A"));
    const int b = AddEmployerRow(QStringLiteral("Bulk B"));
    dm.SetWithholdingStateID(116);
    EXPECT_EQ(dm.GetERStateID(a), 116);
    EXPECT_EQ(dm.GetERStateID(b), 116);
    dm.SetWithholdingStateID(b, 120);
    EXPECT_EQ(dm.GetERStateID(a), 116);
    EXPECT_EQ(dm.GetERStateID(b), 120);

    dm.SetPlanTypes(2, 5);
    dm.SetPlanTypes(3, -1);
    EXPECT_EQ(Column(a, QStringLiteral("PrimaryTSAType")).toInt(), 3);
    EXPECT_EQ(Column(a, QStringLiteral("SecondaryTSAType")).toInt(), 5) << "a negative second type leaves it";

    dm.SetEEContribMethod(ecmPercent);
    EXPECT_EQ(Column(b, QStringLiteral("EETSAMethod_Id")).toInt(), 1);
    EXPECT_EQ(Column(b, QStringLiteral("EE457Method_Id")).toInt(), 1);

    dm.SetFICAMedicareRate(a, 6.0, 1.4);
    EXPECT_DOUBLE_EQ(Column(a, QStringLiteral("FICA")).toDouble(), 6.0);
    EXPECT_TRUE(Column(b, QStringLiteral("FICA")).isNull());
}

TEST_F(dmEmployerTest, HiddenFieldStateAddsAndRemovesInEveryFile)
{
    TdmEmployer dm(DB());
    const int a = AddEmployerRow(QStringLiteral("Hidden A"));
    const int b = AddEmployerRow(QStringLiteral("Hidden B"));
    TIntegerList hidden;
    hidden.Add(4);
    hidden.Add(9);
    dm.SaveHiddenFields(a, hidden);
    EXPECT_EQ(Column(a, QStringLiteral("Hidden_Fields")).toString(), QStringLiteral("4\r\n9\r\n"));

    dm.SetHiddenFieldState({QStringLiteral("6"), QStringLiteral("9")}, {QStringLiteral("4")});
    TEmployer ea, eb;
    dm.LoadEmployer(a, ea);
    dm.LoadEmployer(b, eb);
    EXPECT_EQ(ea.HiddenFields().FieldsCfg().CommaText(), QStringLiteral("9, 6"));
    EXPECT_EQ(eb.HiddenFields().FieldsCfg().CommaText(), QStringLiteral("6, 9"));

    // Lines as a saved employer file holds them, with a leading blank.
    SetColumn(b, QStringLiteral("Hidden_Fields"), QStringLiteral("3\r 7"));
    dm.SetHiddenFieldState({QStringLiteral("7")}, {QStringLiteral("3")});
    dm.SetHiddenFieldState({}, {QStringLiteral("7")});
    TEmployer shown;
    dm.LoadEmployer(b, shown);
    EXPECT_EQ(shown.HiddenFields().FieldsCfg().CommaText(), QString());
}

TEST_F(dmEmployerTest, CreationCompletesMissingFundTypesFromThePaycheckSettings)
{
    const int id = AddEmployerRow(QStringLiteral("No fund types"));
    SetColumn(id, QStringLiteral("PrimaryTSAType"), QVariant());
    SetColumn(id, QStringLiteral("SecondaryTSAType"), QVariant());
    const TPaySetup& pay = Config().Get<TPaySetup>();
    TdmEmployer dm(DB());
    EXPECT_EQ(Column(id, QStringLiteral("PrimaryTSAType")).toInt(), pay.TSA1TypeID());
    EXPECT_EQ(Column(id, QStringLiteral("SecondaryTSAType")).toInt(), pay.TSA2TypeID());
}

TEST_F(dmEmployerTest, EmployerNamesListEveryFileOrOnlyThoseAPaycheckUses)
{
    TdmEmployer dm(DB());
    const int used = AddEmployerRow(QStringLiteral("Used by a paycheck"));
    const int unused = AddEmployerRow(QStringLiteral("Used by nobody"));
    const int client = AddClient(QStringLiteral("Payne"));
    Run(QStringLiteral("insert into PaycheckInfo (Person_Id, Employer_Id) select max(Person_Id), %1 from PersonInfo "
                       "where Client_Id = %2").arg(used).arg(client));
    auto ids = [](const QList<QPair<int, QString>>& aNames) {
        QList<int> result;
        for (const auto& n : aNames)
            result.append(n.first);
        return result;
    };
    EXPECT_TRUE(ids(dm.GetEmployerNames(false)).contains(unused));
    EXPECT_TRUE(ids(dm.GetEmployerNames(true)).contains(used));
    EXPECT_FALSE(ids(dm.GetEmployerNames(true)).contains(unused));
    TIntegerList inUse;
    dm.IDsUseByPaychecks(inUse);
    EXPECT_GE(inUse.IndexOf(used), 0);
    EXPECT_LT(inUse.IndexOf(unused), 0);
}
