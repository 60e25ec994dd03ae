// Plan and tax scripts run through their real hosts against the sample
// households, checked against the households' figures worked by hand (see
// SampleHouseholdsTest): the teacher's pension under a crediting override,
// a prompt's default answer and an option script, and the federal couple's
// year of taxes worked by a tax-year script.

#include "../../projection/households/SampleHouseholds.h"

#include "model/accountbase/RetireAccount.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/script/TaxScriptEngine.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const TRetireValuesTimePeriod* MonthRow(TRetireCalcs& aCalcs, int aYear, int aMonth)
{
    TRetireValuesMonthlyMonies& months = aCalcs.RetireValues().MonthlyValues();
    for (int i = 0; i < months.Count(); ++i)
        if (months[i].Year() == aYear && months[i].Month() == aMonth)
            return &months[i];
    return nullptr;
}

Currency PreTax(const TRetireValuesTimePeriod& aRow, const TRetireAccount* aAct)
{
    return aRow.IncomeByAccount(aAct, {}, {}, rittPreTax, false);
}

// ---- The single teacher's plan

// The teacher: 30 years at retirement on 72,000 a year, the plan's 2 % a year
// gives 3,600 a month. A crediting percent p gives 30 x 720 x p a month; the
// 403(b) pays the rest of the 5,000 need after the flat 10 % tax, grossed up:
// draw = (5,000 - 0.9 x pension) / 0.9, to the cent. The plan adds 2 % of the
// first benefit each September once a full year retired.
class TeacherPlanScripts : public ::testing::Test
{
protected:
    void SetUp() override { NewHousehold(); }

    // A fresh household for each case; the old one goes first, its frozen clock with it.
    void NewHousehold()
    {
        H.reset();
        H = MakeSingleTeacher();
        ASSERT_NE(H->TeacherDB, nullptr);
        ASSERT_NE(H->Teacher403b, nullptr);
        ASSERT_NE(H->TeacherDB->DBPlan(), nullptr);
    }

    // The plan's only calculations get the scripts, by hook; the person is bound to them.
    void UsePlanScripts(const std::vector<std::pair<TCustomPensionCalcTypes, QString>>& aScripts)
    {
        TCustomPensionCalcMgr& mgr = *H->TeacherDB->Plan()->CustomPensionCalcs;
        mgr.Clear();
        for (const auto& [type, source] : aScripts) {
            TCustomPensionCalc* calc = mgr.AddCalc(type, true, source);
            ASSERT_NE(calc, nullptr);
            calc->Scripter().SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
            calc->Scripter().SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        }
        H->Calcs->Client().PrepareScripts(H->TeacherDB);
        H->TeacherDB->Changed();
    }
    void UseCreditingScript(const QString& aSource) { UsePlanScripts({{cpcOverrideCrediting, aSource}}); }

    const TRetireValuesTimePeriod& Row(int aYear, int aMonth)
    {
        const TRetireValuesTimePeriod* row = MonthRow(*H->Calcs, aYear, aMonth);
        EXPECT_NE(row, nullptr) << aYear << "-" << aMonth;
        return row ? *row : H->Calcs->RetireValues().MonthlyValues()[0];
    }

    std::unique_ptr<TSampleHousehold> H;
    QStringList Errors;
};

// The crediting percent the script reaches, from the service or from the
// plan's "Tier" prompt (its default answer is Tier 1, or the answer a prompt
// definition of the test gives by default).
TEST_F(TeacherPlanScripts, ACreditingOverrideChangesTheProjectedPension)
{
    struct TCase
    {
        const char* Name;
        const char* Body;        // the body of Calculate, with a the account
        const char* TierDefault; // nullptr: the plan's own prompts
        double Percent;
        double Pension, Draw, September2028;
    };
    // The crediting value is the percent of final average pay, the rate times the service:
    // 2.5 x 30 = 75 %: 54,000 a year, 4,500 a month; draw (5,000 - 4,050) / 0.9 = 1,055.56;
    // September 2028 adds 2 % of 4,500 = 90.
    // 1.75 x 30 = 52.5 %: 37,800 a year, 3,150 a month; draw (5,000 - 2,835) / 0.9 = 2,405.56; + 63.
    const TCase cases[] = {
        {"from the service", "if a.CreditingYOS >= 30 then a.CreditingValue := 2.5 * a.CreditingYOS else a.CreditingValue := 1;",
         nullptr, 75, 4500, 1055.56, 4590},
        {"from the plan's prompt default",
         "if a.Custom.Prompts.ByName['Tier'].Value = 'Tier 1' then a.CreditingValue := 2.5 * a.CreditingYOS else a.CreditingValue := 1.75 * a.CreditingYOS;",
         nullptr, 75, 4500, 1055.56, 4590},
        {"from another prompt default",
         "if a.Custom.Prompts.ByName['Tier'].Value = 'Tier 1' then a.CreditingValue := 2.5 * a.CreditingYOS else a.CreditingValue := 1.75 * a.CreditingYOS;",
         "Tier 2", 52.5, 3150, 2405.56, 3213},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(NewHousehold());
        Errors.clear();
        TCustomPromptDefMgr prompts{QStringLiteral("CustomPensionForm")};
        if (c.TierDefault) {
            TCustomPromptDef& tier = prompts.PromptDefs.Add();
            tier.Name = QStringLiteral("Tier");
            tier.Details = QStringLiteral("Tier 1,Tier 2");
            tier.SetDefaultValue(QString::fromLatin1(c.TierDefault));
            H->TeacherDB->Custom().LoadPrompts(prompts.PromptDefs);
        }
        UseCreditingScript(QStringLiteral("var aMonthsAdj: integer;\n"
                                          "procedure Calculate;\n"
                                          "var a: variant;\n"
                                          "begin\n"
                                          "  a := Person.DBAct;\n"
                                          "  %1\n"
                                          "end;\n")
                               .arg(QLatin1String(c.Body)));
        const TRetireValuesTimePeriod& january = Row(2027, 1);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(H->TeacherDB->CreditingValue(), c.Percent);
        EXPECT_EQ(PreTax(january, H->TeacherDB), Currency(c.Pension));
        EXPECT_EQ(PreTax(january, H->Teacher403b), Currency(c.Draw));
        EXPECT_EQ(january.Shortfall(), Currency());
        EXPECT_EQ(PreTax(Row(2028, 9), H->TeacherDB), Currency(c.September2028));
    }
}

// The plan's "Life with 10 Years Certain" is offered only while the plan's
// required contribution (8 % for the teacher's plan), which its option script
// reads through the libraries, stays within a bound. Either way the single
// teacher is offered neither joint-and-survivor option (they need a spouse)
// and is paid the unmodified benefit.
TEST_F(TeacherPlanScripts, AnOptionScriptReadsTheTeachersPlan)
{
    struct TCase
    {
        int Bound;
        QStringList Visible;
    };
    const QString primary = QStringLiteral("Unmodified Service Retirement");
    const QString certain = QStringLiteral("Life with 10 Years Certain");
    const TCase cases[] = {{10, {primary, certain}}, {5, {primary}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bound);
        ASSERT_NO_FATAL_FAILURE(NewHousehold());
        TDBPlan& plan = *H->TeacherDB->DBPlan();
        ASSERT_EQ(plan.EEContrib->PreTaxPercent, 8);
        TDBPlanOption* option = plan.Options->ByID(3);
        ASSERT_NE(option, nullptr);
        option->Scripted = true;
        option->TMSScript = QStringLiteral("function GetOptionVisible: boolean;\n"
                                           "begin\n"
                                           "  Result := Plan.EEContrib.PreTaxPercent <= %1;\n"
                                           "end;\n")
                                .arg(c.Bound);
        H->TeacherDB->Changed();
        // The projection calculates the account, and with it the options' visibility.
        EXPECT_EQ(PreTax(Row(2027, 1), H->TeacherDB), Currency(3600));
        QStringList names;
        QList<int> ids;
        H->TeacherDB->GetOptionList(names, ids, true);
        EXPECT_FALSE(option->ScriptErrorOccurred) << option->ScriptErrorMsg.toStdString();
        EXPECT_TRUE(option->ScriptedCalc(dboscGetOptionVisible));
        EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), c.Visible.join(QLatin1Char('|')).toStdString());
    }
}

// A plan script works the plan's own rules for the teacher. Each case's first
// hook runs as the account begins to calculate and changes the plan or the
// account; the second, where there is one, values the early-retirement
// reduction. The plan's COLA adds 2 % of the first benefit each September once
// a full year retired (from January 2027), so September 2028 is the first.
// - Normal retirement moved to 65: the teacher, 64 and a few days at the
//   January 2027 start, is 12 months early; the plan's rule of 0.5 % a month
//   takes 6 % of the 43,200 a year: 3,600 - 216 = 3,384 a month, and
//   3,384 x 1.02 = 3,451.68 from September 2028.
// - The plan's COLA raised to 3 %: 3,600 + 108 = 3,708 in September 2028.
// - The account's COLA override to none: September 2028 stays at 3,600.
// - Benefits delayed to age 65 (December 2027), which the plan allows: nothing
//   in 2027, the unreduced 3,600 from January 2028, 3,672 in September 2028.
// - "Life with 10 Years Certain" chosen, its table told to need no
//   beneficiary's date of birth, and its option script pricing it at the
//   factor the plan's 100 % joint table gives a member of 65 with a
//   beneficiary of 60, 77.5 %: 2,790 a month, 2,845.80 from September 2028.
TEST_F(TeacherPlanScripts, APlanScriptWorksEarlyRetirementCOLADeferralAndOptions)
{
    const QString hook = QStringLiteral("procedure Calculate;\nvar a, p, t: variant;\n"
                                        "begin\n  a := Person.DBAct;\n  p := a.DBPlan;\n%1\nend;\n");
    const QString penalty = QStringLiteral(
        "  a.EarlyRetire.PenaltyPercent := 0.5 * a.EarlyRetire.MonthsEarly;\n"
        "  a.EarlyRetire.PenaltyValue := a.PrePenaltyValue * a.EarlyRetire.PenaltyPercent / 100;\n"
        "  a.Comparisons.Add(2, 'Test', 'Penalty', FloatToStr(a.EarlyRetire.PenaltyPercent));");
    const QString certainScript = QStringLiteral(
        "procedure CalcPercentOfPrimary;\nvar msg, ca, sa: integer;\n"
        "begin\n  Option.PercentOfPrimary := 100 * Plan.Options.ByID(1).Table.GetPercent(65, 60, msg, ca, sa);\nend;\n");
    struct TCase
    {
        const char* Name;
        QString Begin;        // as the account begins to calculate
        QString Penalty;      // the reduction hook, empty for none
        QString OptionScript; // the certain option's own script, empty for none
        double January2027, September2027, January2028, September2028;
        const char* Note;     // what the script recorded
    };
    const TCase cases[] = {
        {"early retirement",
         QStringLiteral("  p.EarlyRetire.NormalRequirements.Clear;\n"
                        "  p.EarlyRetire.AddNormalRetireRequirements(false, 5, 65, 0);\n"
                        "  a.Comparisons.Add(1, 'Test', 'Result', p.EarlyRetire.NormalRequirements.Descrip);"),
         penalty, QString(), 3384, 3384, 3384, 3451.68, "65 years old and 5 YOS"},
        {"the plan's COLA",
         QStringLiteral("  p.COLA.Rate := 3;\n  a.Comparisons.Add(1, 'Test', 'Result', FloatToStr(p.COLA.EffectiveRate));"),
         QString(), QString(), 3600, 3600, 3600, 3708, "1.03"},
        {"the account's COLA override",
         QStringLiteral("  a.COLA.OverrideCOLA := True;\n  a.COLA.Method := dbccmNoCOLA;\n"
                        "  a.Comparisons.Add(1, 'Test', 'Result', IntToStr(a.COLA.Method));"),
         QString(), QString(), 3600, 3600, 3600, 3600, "3"},
        {"deferred retirement",
         QStringLiteral("  if p.DeferredRetire.Allowed then\n  begin\n"
                        "    a.DeferredRetire.Data.Method := dbdrmAge;\n"
                        "    a.DeferredRetire.Data.DelayStartAge := 65;\n"
                        "    a.DeferredRetire.Data.Election := dbdreDelayBenefits;\n  end;\n"
                        "  a.Comparisons.Add(1, 'Test', 'Result', IntToStr(Trunc(a.DeferredRetire.DelayAge)));"),
         QString(), QString(), 0, 0, 3600, 3672, "65"},
        {"the option table",
         QStringLiteral("  p.Options.ByID(3).Table.RequiresSpouseDOB := False;\n  a.ActiveOptionID := 3;\n"
                        "  t := p.Options.ByID(1).Table;\n"
                        "  a.Comparisons.Add(1, 'Test', 'Result', IntToStr(t.MinClientAge) + '-' + IntToStr(t.MaxClientAge));"),
         QString(), certainScript, 2790, 2790, 2790, 2845.80, "55-70"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(NewHousehold());
        Errors.clear();
        if (!c.OptionScript.isEmpty()) {
            TDBPlanOption* certain = H->TeacherDB->DBPlan()->Options->ByID(3);
            ASSERT_NE(certain, nullptr);
            certain->Scripted = true;
            certain->TMSScript = c.OptionScript;
        }
        std::vector<std::pair<TCustomPensionCalcTypes, QString>> scripts{{cpcBeginCalculate, hook.arg(c.Begin)}};
        if (!c.Penalty.isEmpty()) scripts.push_back({cpcCalculatePenalty, hook.arg(c.Penalty)});
        ASSERT_NO_FATAL_FAILURE(UsePlanScripts(scripts));
        EXPECT_EQ(PreTax(Row(2027, 1), H->TeacherDB), Currency(c.January2027));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(PreTax(Row(2027, 9), H->TeacherDB), Currency(c.September2027));
        EXPECT_EQ(PreTax(Row(2028, 1), H->TeacherDB), Currency(c.January2028));
        EXPECT_EQ(PreTax(Row(2028, 9), H->TeacherDB), Currency(c.September2028));
        const TPensionComparison* note = H->TeacherDB->Comparisons().ByID(1);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Value.toStdString(), c.Note);
        if (!c.Penalty.isEmpty()) {
            const TPensionComparison* percent = H->TeacherDB->Comparisons().ByID(2);
            ASSERT_NE(percent, nullptr);
            EXPECT_EQ(percent->Value.toStdString(), "6");
            EXPECT_TRUE(H->TeacherDB->EarlyRetire().IsEarly());
            EXPECT_EQ(H->TeacherDB->EarlyRetire().MonthsEarly(), 12);
        }
    }
}

// ---- The federal couple's year of taxes

// The couple's year (2027, and each year alike): FERS 39,600, Social Security
// 36,000 of which 85 % is taxed, and 35,094.12 from the TSP, so 105,294.12 is
// taxed over 12 % to 20,000, 22 % to 50,000 and 32 % above:
// 2,400 + 6,600 + 0.32 x 55,294.12 = 26,694.12, the year's projected taxes.
// The projection taxes over the adviser's rate schedule, not the tax tables,
// so the year's script is run on the couple's year and checked against it.
class FederalCoupleTaxScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTaxScriptEngine(&Engine);
        SetTaxScriptErrorHandler([this](const QString&, const QString& aMessage) { Reported << aMessage; });
        H = MakeFederalCouple();
        ASSERT_TRUE(H->FERS && H->TSP && H->ClientSS && H->SpouseSS);
    }
    void TearDown() override
    {
        DropSampleTaxSchedule();
        SetTaxScriptEngine(nullptr);
        SetTaxScriptErrorHandler({});
    }

    Currency YearSum(int aYear, const std::function<Currency(const TRetireValuesTimePeriod&)>& aFn)
    {
        Currency total;
        TRetireValuesMonthlyMonies& months = H->Calcs->RetireValues().MonthlyValues();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear)
                total += aFn(months[i]);
        return total;
    }

    TTaxScriptEngine Engine;
    QStringList Reported;
    std::unique_ptr<TSampleHousehold> H;
};

// A federal table of one year whose joint status has no brackets of its own:
// the year's script builds the couple's schedule before the calculation.
std::unique_ptr<TTaxTables> ScriptedYearTables(const QString& aYearScript)
{
    auto tables = std::make_unique<TTaxTables>(TTaxTables::TLoader{});
    auto table = std::make_unique<TTaxTable>(88);
    TTaxYear& year = table->Years().Add(2027, QStringLiteral("Current"));
    TTaxStatus& joint = year.Statuses().Add(1);
    joint.SetStatusAbbr(QStringLiteral("MJ"));
    joint.SetStatusName(QStringLiteral("Married filing jointly"));
    year.SetTMSScriptText(aYearScript);
    tables->Add(std::move(table));
    return tables;
}

TEST_F(FederalCoupleTaxScripts, ATaxYearScriptWorksTheCouplesYearAsTheProjectionDoes)
{
    const Currency fers = YearSum(2027, [this](const TRetireValuesTimePeriod& r) { return PreTax(r, H->FERS); });
    const Currency ss = YearSum(2027, [this](const TRetireValuesTimePeriod& r) {
        return PreTax(r, H->ClientSS) + PreTax(r, H->SpouseSS);
    });
    const Currency tsp = YearSum(2027, [this](const TRetireValuesTimePeriod& r) { return PreTax(r, H->TSP); });
    const Currency projected = YearSum(2027, [](const TRetireValuesTimePeriod& r) { return r.TaxesPaid(); });
    ASSERT_EQ(fers, Currency(39600));
    ASSERT_EQ(ss, Currency(36000));
    const Currency taxable = fers + Currency(ss.ToDouble() * 0.85) + tsp;
    EXPECT_NEAR(taxable.ToDouble(), 105294.12, 1.00);

    const QString brackets = QStringLiteral(
        "  st := Taxes.TaxYear.Statuses.StatusByAbbr['MJ'];\n"
        "  st.TaxBrackets.Add(TTaxBracket.Create(1, 0, 20000, 0, 12, 0));\n"
        "  st.TaxBrackets.Add(TTaxBracket.Create(2, 20000, 50000, 20000, 22, 2400));\n"
        "  st.TaxBrackets.Add(TTaxBracket.Create(3, 50000, -1, 50000, 32, 9000));\n");
    struct TCase
    {
        const char* Name;
        QString Script;
        double Credit; // what the script takes off the bracket tax
    };
    const TCase cases[] = {
        // The script builds the brackets; the table works the tax through them.
        {"brackets only",
         QStringLiteral("var aFinished: Boolean;\n"
                        "procedure BeforeCalculate;\n"
                        "var st: TTaxStatus;\n"
                        "begin\n%1end;\n")
             .arg(brackets),
         0},
        // The script also finishes the tax once the brackets are worked: a 1,000 credit.
        {"finished by the script",
         QStringLiteral("var aFinished: Boolean;\n"
                        "procedure BeforeCalculate;\n"
                        "var st: TTaxStatus;\n"
                        "begin\n%1end;\n"
                        "procedure AfterCalculate;\n"
                        "begin\n"
                        "  Taxes.TaxDue := Taxes.TaxDue - 1000;\n"
                        "  aFinished := True;\n"
                        "end;\n")
             .arg(brackets),
         1000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reported.clear();
        auto tables = ScriptedYearTables(c.Script);
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, taxable, QStringLiteral("MJ"), false, false, {}, {}, {}, 0, 0, 1);
        const Currency due = tax.TaxDue();
        EXPECT_FALSE(tax.Error()) << tax.ErrorMsg().toStdString();
        EXPECT_TRUE(Reported.isEmpty()) << Reported.join('\n').toStdString();
        // 9,000 + 0.32 x (taxable - 50,000), to the cent, less the script's credit.
        const Currency byHand = Currency(9000 + 0.32 * (taxable.ToDouble() - 50000) - c.Credit);
        EXPECT_NEAR(due.ToDouble(), byHand.ToDouble(), 0.01);
        EXPECT_NEAR(due.ToDouble(), 26694.12 - c.Credit, 1.00);
        EXPECT_NEAR(due.ToDouble(), (projected - Currency(c.Credit)).ToDouble(), 1.00);
    }
}

} // namespace
