// Plan scripts run through their real hosts with these libraries: a DB plan's
// crediting override, a payout option's script and the cash account's script,
// against a small household of one participant.

#include "../../../model/accounts/definedbenefit/DBFixtures.h"

#include "engine/script/libraries/RetirementScriptLibraries.h"

#include "model/accounts/accumulation/ActAccumulator.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "foundation/types/Exceptions.h"

namespace {

// The household: born 15 June 1966, hired 1 July 1996, retiring at the end of 2026.
class RetirementHostScripts : public DBTest
{
protected:
    void SetUp() override
    {
        RegisterRetirementScriptLibraries();
        UseLibraryPlan(620);
        SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 12, 31));
    }

    // Gives a plan calculation its script and the libraries, and the person to its script.
    TCustomPensionCalc& UseScript(TCustomPensionCalcTypes aType, const QString& aSource)
    {
        // Only the first calculation of a kind runs: the plan's own scripts make way.
        TCustomPensionCalcMgr& mgr = *Act.Plan()->CustomPensionCalcs;
        mgr.Clear();
        TCustomPensionCalc* calc = mgr.AddCalc(aType, true, aSource);
        EXPECT_NE(calc, nullptr);
        AddLibraries(calc->Scripter());
        calc->Scripter().SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        calc->Scripter().SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        Act.BindPersonToScripts();
        return *calc;
    }

    static void AddLibraries(TScripter& aScripter)
    {
        for (const QString& name : RetirementScriptLibraryNames())
            aScripter.AddLibrary(name);
    }

    QStringList Errors;
};

TEST_F(RetirementHostScripts, ACreditingOverrideSetsTheAccountsCrediting)
{
    // The script finds the account through the person and sets the percent
    // from the service it reads there.
    UseScript(cpcOverrideCrediting, QStringLiteral(
        "var aMonthsAdj: integer;\n"
        "procedure Calculate;\n"
        "var a: variant;\n"
        "begin\n"
        "  a := Person.Accounts[0];\n"
        "  if a.CreditingYOS > 25 then a.CreditingValue := 2.25 else a.CreditingValue := 1.5;\n"
        "  a.CreditingNote := 'Scripted ' + IntToStr(aMonthsAdj);\n"
        "end;\n"));
    ASSERT_TRUE(Act.PlanHookActive(cpcOverrideCrediting));
    Act.CalcCrediting(0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(Act.CreditingYOS(), 25);
    EXPECT_DOUBLE_EQ(Act.CreditingValue(), 2.25);
    EXPECT_EQ(Act.CreditingNote(), QStringLiteral("Scripted 0"));
}

TEST_F(RetirementHostScripts, AScriptIndexOutsideTheAccountsStopsTheScriptThroughItsHandler)
{
    UseScript(cpcOverrideCrediting, QStringLiteral(
        "var aMonthsAdj: integer;\n"
        "procedure Calculate;\n"
        "begin\n"
        "  Person.Accounts[5].CreditingValue := 9;\n"
        "end;\n"));
    EXPECT_THROW(Act.CalcCrediting(0), Exception);
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.front().contains(QLatin1String("out of range"))) << Errors.front().toStdString();
}

TEST_F(RetirementHostScripts, AnOptionScriptReadsThePlanThroughTheLibraries)
{
    TDBPlan& plan = *Act.DBPlan();
    plan.EEContrib->PreTaxPercent = 6;
    TDBPlanOption& option = plan.Options->Add(77, 99, QStringLiteral("Scripted option"), QString(), 100, 50, 0, 0, true);
    option.TMSScript = QStringLiteral(
        "function GetOptionVisible: boolean;\n"
        "begin\n"
        "  Result := (Plan.EEContrib.PreTaxPercent > 5) and (Plan.CustomPensionCalcs.Count >= 0);\n"
        "end;\n");
    AddLibraries(option.InitScripter());
    EXPECT_TRUE(option.GetOptionVisible());
    EXPECT_FALSE(option.ScriptErrorOccurred) << option.ScriptErrorMsg.toStdString();
    EXPECT_TRUE(option.ScriptedCalc(8));
    plan.EEContrib->PreTaxPercent = 4;
    EXPECT_FALSE(option.GetOptionVisible());
}

TEST_F(RetirementHostScripts, TheCashAccountScriptRunsThroughTheInstalledRunner)
{
    // The same accumulation as with a C++ hook: 10,000 plus 100 a month for a
    // year is 11,200 without interest; the plan's script raises the rate at
    // the second period, and only there.
    TDBCashAccount& cash = Act.CashAct();
    cash.Accum().SetPayPerYear(12);
    cash.Accum().ERContrib().Balance = C(10000);
    cash.Accum().ERContrib().ContribMethod = cacmDollar;
    cash.Accum().ERContrib().SetDollar(C(100));
    cash.ScriptFreq = casfOnce;
    cash.ScriptFreqValue = 2;
    cash.OnRunAdjContribScript = nullptr;
    UseScript(cpcDBCashActAdjContrib, QStringLiteral(
        "procedure Calculate;\n"
        "begin\n"
        "  Accumulator.ROR := 5;\n"
        "  Person.Accounts[0].Notes.Add('ran');\n"
        "end;\n"));
    cash.Changed();
    cash.Calculate();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(cash.RetireBalance(), C(11200));
    EXPECT_EQ(Act.Notes().count(QStringLiteral("ran")), 1);
    // Without a run point the script does not run and nothing is credited.
    cash.ScriptFreq = casfNever;
    cash.Accum().SetROR(0);
    Act.Notes().clear();
    cash.Changed();
    cash.Calculate();
    EXPECT_EQ(cash.RetireBalance(), C(11200));
    EXPECT_TRUE(Act.Notes().isEmpty());
}

} // namespace
