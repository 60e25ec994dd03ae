#include "../../TestPrinters.h"
#include "engine/script/TaxScriptEngine.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <latch>
#include <ostream>
#include <set>
#include <thread>

namespace {

Currency Money(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}

QString Lines(std::initializer_list<const char*> aLines)
{
    QStringList out;
    for (const char* l : aLines)
        out << QString::fromLatin1(l);
    return out.join(QLatin1Char('\n'));
}

// Pub 15-T 2026 annual percentage method (Worksheet 1A), worked by hand:
// adjusted wage = wage - line 1g (12,900 married, 8,600 otherwise, none on
// the Step 2 schedules and none for a pre-2020 form, which takes 4,300 an
// allowance); tax = base + rate x (adjusted wage - bracket start).
struct TW4Case
{
    const char* Status;
    bool Pre2020;
    bool MultipleJobs;
    const char* Income;
    int Allow;
    const char* ScriptStatus; // the status the script leaves on the paycheck
    const char* Tax;
    double Bracket;
};
const TW4Case W4Cases[] = {
    // 51,400 in 19,900-57,900: 1,240 + 12% x 31,500.
    {"S", false, false, "60000", 0, "S", "5020.00", 12},
    // Step 2 single: 60,000 in 33,250-60,900: 2,900 + 22% x 26,750.
    {"S", false, true, "60000", 0, "S2", "8785.00", 22},
    // Pre-2020 married, three allowances: 107,100 in 44,100-120,100: 2,480 + 12% x 63,000.
    {"M", true, false, "120000", 3, "M1", "10040.00", 12},
    // No allowances: 120,000: 2,480 + 12% x 75,900. The older form wins over the Step 2 box.
    {"M", true, true, "120000", 0, "M1", "11588.00", 12},
    // A status given by name is found and moved the same way.
    {"Married", true, false, "120000", 0, "M1", "11588.00", 12},
    // Head of household 2026: 91,400 in 83,000-121,250: 7,740 + 22% x 8,400.
    {"H", false, false, "100000", 0, "H", "9588.00", 22},
};

// Installs a real engine (with a small step budget, so a runaway script ends
// quickly) and catches what would be shown to the user.
class TaxScriptEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTaxScriptEngine(&FEngine);
        SetTaxScriptErrorHandler([this](const QString& aCaption, const QString& aMessage) {
            FReported.push_back(aCaption + QStringLiteral(": ") + aMessage);
        });
    }
    void TearDown() override
    {
        SetTaxScriptEngine(nullptr);
        SetTaxScriptErrorHandler({});
    }

    // A one-year table of two flat-rate statuses, S at 10 percent and S1 at 20.
    static std::unique_ptr<TTaxTables> SmallTables(const QString& aYearScript, const QString& aStatusScript = QString())
    {
        auto tables = std::make_unique<TTaxTables>(TTaxTables::TLoader{});
        auto table = std::make_unique<TTaxTable>(88);
        table->SetTableName(QStringLiteral("Federal Withholding"));
        TTaxYear& year = table->Years().Add(2026, QStringLiteral("Current"));
        for (const char* abbr : {"S", "S1"}) {
            TTaxStatus& s = year.Statuses().Add(QByteArray(abbr) == "S" ? 1 : 2);
            s.SetStatusAbbr(QString::fromLatin1(abbr));
            s.SetStatusName(QString::fromLatin1(abbr));
            s.SetDeduction(Currency(1000));
            s.TaxBrackets().Add(0, Currency(), Currency(-1), Currency(), QByteArray(abbr) == "S" ? 10 : 20, Currency());
        }
        year.SetTMSScriptText(aYearScript);
        if (!aStatusScript.isEmpty())
            year.Statuses()[0].SetTMSScriptText(aStatusScript);
        tables->Add(std::move(table));
        return tables;
    }

    static TScriptLimits SmallBudget()
    {
        TScriptLimits limits = TTaxScriptEngine::DefaultLimits();
        limits.InstructionBudget = 100'000;
        return limits;
    }

    TTaxScriptEngine FEngine{SmallBudget()};
    std::vector<QString> FReported;
};

TEST_F(TaxScriptEngineTest, ShippedYearScriptPicksTheScheduleOfTheFormW4)
{
    TTaxTables tables;
    for (const TW4Case& c : W4Cases) {
        const std::string where = std::string(c.Status) + " " + c.Income + (c.Pre2020 ? " pre-2020" : "") +
                                  (c.MultipleJobs ? " step 2" : "");
        TTaxedPaycheck tax(tables);
        tax.SetValues(88, Money(c.Income), QString::fromLatin1(c.Status), c.Pre2020, c.MultipleJobs, {}, {}, {}, c.Allow,
                      0, 26);
        EXPECT_EQ(tax.TaxDue(), Money(c.Tax)) << where;
        EXPECT_DOUBLE_EQ(tax.TaxBracket(), c.Bracket) << where;
        EXPECT_EQ(tax.StatusAbbr(), QString::fromLatin1(c.ScriptStatus)) << where;
        EXPECT_FALSE(tax.Error()) << where << ": " << tax.ErrorMsg().toStdString();
        EXPECT_TRUE(tax.Notations().contains(QStringLiteral("<TAX YEAR SCRIPTING>"))) << where;
        // Run again: the script sees its own earlier choice and leaves it.
        tax.Invalidate();
        EXPECT_EQ(tax.TaxDue(), Money(c.Tax)) << where;
    }
    EXPECT_TRUE(FReported.empty());
}

// A paycheck's federal withholding through the shipped year script, worked by
// hand through IRS Pub 15-T Worksheet 1A with the "Percentage Method Tables for
// Automated Payroll Systems" (rows read in the Suburban Computer Services copies
// of the 2025 and 2026 tables; 4,300 an allowance read for 2025): annual wage =
// check x periods, less the Step 4(b) amount and line 1g (none with the Step 2
// box, none on a 2019-or-earlier form, which takes 4,300 per allowance instead);
// the row's base plus its rate on the excess, over the periods, to the cent;
// then the Step 4(c) extra withholding.
TEST_F(TaxScriptEngineTest, PaychecksWorkedThroughTheWorksheetForEachForm)
{
    struct Case
    {
        int Year;
        int Periods;
        TWithholdingTable Table;
        const char* Status;
        bool Pre2020;
        bool StepTwo;
        int Allowances;
        const char* Income;
        const char* AddDeduct; // Step 4(b), per check
        const char* AddTax;    // Step 4(c), per check
        const char* Fed;
        double Bracket;
    };
    const Case cases[] = {
        // 2026, single, Step 2: 78,000 in the 60,900 row: 8,983 + 24 % x 17,100 = 13,087; / 52 = 251.673.
        {2026, 52, wtWeekly, "S", false, true, 0, "1500", "0", "0", "251.67", 24},
        // Joint, Step 2: 96,000 in the 66,500 row: 5,800 + 22 % x 29,500 = 12,290; / 24 = 512.083.
        {2026, 24, wtSemiMonthly, "M", false, true, 0, "4000", "0", "0", "512.08", 22},
        // Head of household, Step 2: 42,000 - 12 x 100 = 40,800 in the 20,925 row:
        // 885 + 12 % x 19,875 = 3,270; / 12 = 272.50; + 15.
        {2026, 12, wtMonthly, "H", false, true, 0, "3500", "100", "15", "287.50", 12},
        // Single, standard, the top row: 780,000 - 8,600 = 771,400 in the 648,100 row:
        // 192,979.25 + 37 % x 123,300 = 238,600.25; / 26 = 9,176.933.
        {2026, 26, wtBiWeekly, "S", false, false, 0, "30000", "0", "0", "9176.93", 37},
        // 2025, 2019-or-earlier forms. Married, 3 allowances: 78,000 - 12,900 = 65,100 in
        // the 40,950 row: 2,385 + 12 % x 24,150 = 5,283; / 26 = 203.192.
        {2025, 26, wtBiWeekly, "M", true, false, 3, "3000", "0", "0", "203.19", 12},
        // The Step 2 box and Step 4(b) do not belong to the old form: 78,000 in the same row,
        // 2,385 + 12 % x 37,050 = 6,831; / 26 = 262.731.
        {2025, 26, wtBiWeekly, "M", true, true, 0, "3000", "500", "0", "262.73", 12},
        // Single, 1 allowance: 60,000 - 4,300 = 55,700 in the 54,875 row:
        // 5,578.50 + 22 % x 825 = 5,760; / 12.
        {2025, 12, wtMonthly, "S", true, false, 1, "5000", "0", "0", "480.00", 22},
        // Head of household, 2 allowances: 62,400 - 8,600 = 53,800 in the 30,900 row:
        // 1,700 + 12 % x 22,900 = 4,448; / 52 = 85.538.
        {2025, 52, wtWeekly, "H", true, false, 2, "1200", "0", "0", "85.54", 12},
    };
    const Clock::TFixedClock clock(DateTime::EncodeDate(2026, 3, 15));
    RegisterTaxLibrary(); // the paycheck's limits and tables
    TEmployerSetup setup;
    TEmployer er(&setup);
    er.EditorMode = eemAdvanced;
    TPaycheck P;
    P.SetEmployer(&er);
    for (const Case& c : cases) {
        er.SetPayPerYear(c.Periods);
        er.SetWithholdingTable(c.Table);
        P.FederalWithholding().SetTaxYearID(c.Year);
        P.Invalidate();
        P.SetFedStatus(QString::fromLatin1(c.Status));
        P.SetFedUsePre2020W4(c.Pre2020);
        P.SetFedMultipleJobs(c.StepTwo);
        P.SetFedAllow(c.Allowances);
        P.SetIncome(Money(c.Income));
        P.SetFedAddDeduct(Money(c.AddDeduct));
        P.SetFedAddTx(Money(c.AddTax));
        const std::string where = std::to_string(c.Year) + " " + std::to_string(c.Periods) + " " + c.Status + " " + c.Income;
        EXPECT_EQ(P.FedTaxCalc(), Money(c.Fed)) << where;
        EXPECT_DOUBLE_EQ(P.FedTaxBracketCalc(), c.Bracket) << where;
        ASSERT_NE(P.FederalWithholding().TaxYear(), nullptr) << where;
        EXPECT_EQ(P.FederalWithholding().TaxYear()->TaxYearID(), c.Year) << where;
    }
}

// The 1040 estimate's summer checks are withheld under the regular checks'
// Form W-4. Single, Step 2 box checked, 100 of Step 4(b) a check, 3,000 every
// two weeks with 500 held back from each (2026 Pub 15-T, checkbox schedule):
//   regular: (3,000 - 100 - 500) x 26 = 62,400 in the 60,900 row:
//     8,983 + 24 % x 1,500 = 9,343; / 26 = 359.35, 26 times 9,343.10;
//   summer: 13,000 over 2 checks, (6,500 - 100) x 26 = 166,400 in the 136,163 row:
//     29,224 + 35 % x 30,237 = 39,806.95; / 26 = 1,531.04, twice 3,062.08.
TEST_F(TaxScriptEngineTest, The1040SummerChecksKeepTheFormW4)
{
    const Clock::TFixedClock clock(DateTime::EncodeDate(2026, 3, 15));
    RegisterTaxLibrary();
    TEmployerSetup setup;
    TEmployer er(&setup);
    er.EditorMode = eemAdvanced;
    er.SetPayPerYear(26);
    er.SetWithholdingTable(wtBiWeekly);
    er.SetPensionContribMethod(cmNone);
    TSummerPay& summer = er.SummerPay();
    summer.SetActive(true);
    summer.SetMethod(spsmDollar);
    summer.SetSubtractValue(500);
    summer.SetNumberOfChecks(2);
    summer.SetCalcAfterFICAMedicare(false);
    summer.SetCalcAfterFedStateTaxes(false);
    TPaycheck checks[2][PaycheckIllustrationTypeCount];
    TPaycheckCalcs calcs{};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < PaycheckIllustrationTypeCount; ++k) {
            TPaycheck& c = checks[p][k];
            c.SetEmployer(&er);
            c.SetStateUsePercent(true);
            calcs[p][k] = &c;
        }
    TPaycheck& client = checks[0][pitCurrent];
    client.SetIncome(Money("3000"));
    client.SetSummerPayMethod(spmERValues);
    client.SetFedStatus(QStringLiteral("S"));
    client.SetFedUsePre2020W4(false);
    client.SetFedMultipleJobs(true);
    client.SetFedAddDeduct(Money("100"));
    TFed1040Calcs fed(calcs);
    fed.SetFedStatusAbbr(QStringLiteral("S"));
    EXPECT_EQ(client.FedTaxCalc(), Money("359.35"));
    EXPECT_EQ(fed.Current().TaxWithheld(), Money("12405.18"));
    EXPECT_TRUE(FReported.empty());
}

// Paychecks on several threads run a year's script at the same time, each
// thread on its own compiled copy, and every one gets the worked figures.
TEST_F(TaxScriptEngineTest, ShippedYearScriptRunsOnEightThreadsAtOnce)
{
    TTaxTables tables;
    constexpr int Threads = 8;
    std::latch start(Threads);
    std::vector<int> wrong(Threads, 0);
    std::vector<const void*> scripts(Threads, nullptr);
    std::vector<std::thread> pool;
    for (int t = 0; t < Threads; ++t) {
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 20; ++round) {
                for (const TW4Case& c : W4Cases) {
                    TTaxedPaycheck tax(tables);
                    tax.SetValues(88, Money(c.Income), QString::fromLatin1(c.Status), c.Pre2020, c.MultipleJobs, {}, {},
                                  {}, c.Allow, 0, 26);
                    if (tax.TaxDue() != Money(c.Tax) || tax.TaxBracket() != c.Bracket || tax.Error() ||
                        tax.StatusAbbr() != QString::fromLatin1(c.ScriptStatus))
                        ++wrong[static_cast<size_t>(t)];
                }
            }
            TTaxYear* year = tables.TaxTableByID(88).ActiveYear();
            scripts[static_cast<size_t>(t)] = year ? year->ScriptState().Source->Script() : nullptr;
        });
    }
    for (std::thread& th : pool)
        th.join();
    for (int t = 0; t < Threads; ++t) {
        EXPECT_EQ(wrong[static_cast<size_t>(t)], 0) << "thread " << t;
        ASSERT_NE(scripts[static_cast<size_t>(t)], nullptr) << "thread " << t;
    }
    std::set<const void*> distinct(scripts.begin(), scripts.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(Threads)) << "each thread runs its own compiled script";
    EXPECT_TRUE(FReported.empty());
}

TEST_F(TaxScriptEngineTest, ScriptChangesStayInTheirOwnCalculation)
{
    auto tables = SmallTables(Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure BeforeCalculate;",
        "begin",
        "  Taxes.TaxYear.Statuses.StatusByAbbr['S'].Deduction := 0;",
        "  Taxes.TaxYear.AfterDeduction := 50;",
        "  TaxTables.GetTaxTableByID(88).TableName := 'Changed';",
        "end;",
    }));
    for (int run = 0; run < 2; ++run) {
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
        // 11,000 at 10 percent with the deduction gone, less the 50 after-tax deduction.
        EXPECT_EQ(tax.TaxDue(), Currency(1050)) << run;
        EXPECT_FALSE(tax.Error()) << tax.ErrorMsg().toStdString();
    }
    TTaxTable& shared = tables->TaxTableByID(88);
    EXPECT_EQ(shared.TableName(), QStringLiteral("Federal Withholding"));
    EXPECT_EQ(shared.Years()[0].AfterDeduction(), Currency());
    EXPECT_EQ(shared.Years()[0].Statuses()[0].Deduction(), Currency(1000));
    EXPECT_EQ(tables->Count(), 1);
}

TEST_F(TaxScriptEngineTest, ScriptAndFinishedFlagSetTheTax)
{
    // A year script that works the tax itself and says so through aFinished,
    // and a status script that adds to the bracket tax afterwards.
    auto tables = SmallTables(Lines({
                                  "var",
                                  "  aFinished: Boolean;",
                                  "procedure BeforeCalculate;",
                                  "begin",
                                  "  if Taxes.Income > 50000 then",
                                  "  begin",
                                  "    Taxes.TaxDue := 123.45;",
                                  "    aFinished := True;",
                                  "  end;",
                                  "end;",
                              }),
                              Lines({
                                  "var",
                                  "  aFinished: Boolean;",
                                  "procedure AfterCalculate;",
                                  "begin",
                                  "  Taxes.TaxDue := Taxes.TaxDue + 7;",
                                  "end;",
                              }));
    const struct
    {
        int Income;
        Currency Tax;
    } cases[] = {{60000, Money("123.45")}, {11000, Currency(1007)}};
    for (const auto& c : cases) {
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, Currency(c.Income), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
        EXPECT_EQ(tax.TaxDue(), c.Tax) << c.Income;
        EXPECT_FALSE(tax.Error()) << tax.ErrorMsg().toStdString();
    }
}

TEST_F(TaxScriptEngineTest, CompileErrorReachesTheHandlerWithItsPlace)
{
    auto tables = SmallTables(Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure BeforeCalculate;",
        "begin",
        "  Taxes.StatusAbbr := Undeclared;",
        "end;",
    }));
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_THROW(tax.TaxDue(), ETaxScriptError);
    ASSERT_EQ(FReported.size(), 1u);
    EXPECT_TRUE(FReported[0].startsWith(QStringLiteral("Compiler Exception in TMS Tax Year: "))) << FReported[0].toStdString();
    EXPECT_TRUE(FReported[0].contains(QStringLiteral("Line 5, Character 23: "))) << FReported[0].toStdString();
    EXPECT_TRUE(FReported[0].contains(QStringLiteral("Undeclared"))) << FReported[0].toStdString();
    EXPECT_FALSE(tax.Calculating());
}

TEST_F(TaxScriptEngineTest, RuntimeErrorsStopTheCalculationWithTheirPlace)
{
    const QString divide = Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure AfterCalculate;",
        "var",
        "  Zero, X: Integer;",
        "begin",
        "  Zero := 0;",
        "  X := 10 div Zero;",
        "end;",
    });
    const QString runaway = Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure AfterCalculate;",
        "begin",
        "  while True do",
        "    aFinished := False;",
        "end;",
    });
    const struct
    {
        const char* Name;
        QString Script;
        const char* Place;
    } cases[] = {
        {"division", divide, "Line 8, Character 11: Division by zero"},
        {"runaway", runaway, "Line 5, Character 3: Script stopped: instruction budget"},
    };
    for (const auto& c : cases) {
        auto tables = SmallTables(QString(), c.Script);
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
        try {
            tax.TaxDue();
            ADD_FAILURE() << c.Name << ": the run-time error was swallowed";
        } catch (const ETaxScriptError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("An runtime exception occurred in the Tax Table "
                                                              "\"Federal Withholding\", Year \"Current\", Status \"S\" "
                                                              "script in the \"AfterCalculate\" method")))
                << c.Name << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Place))) << c.Name << ": " << e.Message().toStdString();
        }
        EXPECT_FALSE(tax.Calculating()) << c.Name;
        EXPECT_TRUE(FReported.empty()) << c.Name; // run-time errors are not shown as boxes
        EXPECT_EQ(tables->TaxTableByID(88).Years()[0].Statuses()[0].Deduction(), Currency(1000)) << c.Name;
    }
}

TEST_F(TaxScriptEngineTest, ObjectsKeptFromAnEarlierCalculationAreRefused)
{
    // The statuses a script saw belong to that calculation's copy of the
    // tables, gone once it ends: a later run must not reach them.
    auto tables = SmallTables(Lines({
        "var",
        "  aFinished: Boolean;",
        "  Kept: TTaxStatus;",
        "procedure BeforeCalculate;",
        "begin",
        "  if Kept <> nil then",
        "    Taxes.StatusAbbr := Kept.StatusAbbr;",
        "  Kept := Taxes.TaxYear.Statuses.DefaultStatus;",
        "end;",
    }));
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(1000));
    tax.Invalidate();
    try {
        tax.TaxDue();
        ADD_FAILURE() << "a status of a finished calculation was reached";
    } catch (const ETaxScriptError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no longer exists"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(tax.Calculating());
}

} // namespace

namespace {

// Runs one paycheck of the small tables and gives the script error it stops with (empty: none).
QString TaxScriptFailure(TTaxTables& aTables, Currency* aTax = nullptr)
{
    TTaxedPaycheck tax(aTables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    try {
        const Currency due = tax.TaxDue();
        if (aTax)
            *aTax = due;
    } catch (const ETaxScriptError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST_F(TaxScriptEngineTest, TiersFreedUnderAScriptAreRefused)
{
    // A tier kept across Clear, or in a global across calculations, is gone:
    // using it is a script error, not a read of freed memory.
    const QString cleared = Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure AfterCalculate;",
        "var",
        "  Tier: TTaxedPaycheckTier;",
        "begin",
        "  Tier := Taxes.Brackets.TopIncomeBracket;",
        "  Taxes.Brackets.Clear;",
        "  Taxes.TaxDue := Tier.Taxes;",
        "end;",
    });
    const QString kept = Lines({
        "var",
        "  aFinished: Boolean;",
        "  Kept: TTaxedPaycheckTier;",
        "procedure AfterCalculate;",
        "begin",
        "  if Kept <> nil then",
        "    Taxes.TaxDue := Kept.Rate;",
        "  Kept := Taxes.Brackets.TopIncomeBracket;",
        "end;",
    });
    {
        auto tables = SmallTables(QString(), cleared);
        const QString failure = TaxScriptFailure(*tables);
        EXPECT_TRUE(failure.contains(QStringLiteral("no longer exists"))) << failure.toStdString();
    }
    {
        auto tables = SmallTables(QString(), kept);
        Currency tax;
        EXPECT_TRUE(TaxScriptFailure(*tables, &tax).isEmpty());
        EXPECT_EQ(tax, Currency(1000));
        const QString failure = TaxScriptFailure(*tables);
        EXPECT_TRUE(failure.contains(QStringLiteral("no longer exists"))) << failure.toStdString();
    }
}

TEST_F(TaxScriptEngineTest, AYearScriptMovingToATableWithoutYearsGivesNoTable)
{
    // Table 77 is not in the library: an empty table without years.
    for (const char* routine : {"BeforeCalculate", "AfterCalculate"}) {
        SCOPED_TRACE(routine);
        auto tables = SmallTables(Lines({"var", "  aFinished: Boolean;", "procedure X;", "begin", "  Taxes.TaxTableID := 77;", "end;"})
                                      .replace(QStringLiteral("procedure X"), QStringLiteral("procedure ") + QString::fromLatin1(routine)));
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
        EXPECT_EQ(tax.TaxDue(), Currency());
        EXPECT_TRUE(tax.Error());
        EXPECT_TRUE(tax.ErrorMsg().startsWith(QStringLiteral("No table for that year: tax table"))) << tax.ErrorMsg().toStdString();
        EXPECT_TRUE(tax.ErrorMsg().contains(QStringLiteral("(ID 77) holds no tax years"))) << tax.ErrorMsg().toStdString();
        EXPECT_FALSE(tax.Calculating());
    }
    // The same from a status script.
    auto tables = SmallTables(QString(), Lines({"var", "  aFinished: Boolean;", "procedure BeforeCalculate;", "begin",
                                                "  Taxes.TaxTableID := 77;", "end;"}));
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency());
    EXPECT_TRUE(tax.ErrorMsg().startsWith(QStringLiteral("No table for that year"))) << tax.ErrorMsg().toStdString();
}

TEST_F(TaxScriptEngineTest, TheStepBudgetIsASettingOfTheEngine)
{
    EXPECT_EQ(TTaxScriptEngine().Limits().InstructionBudget, TTaxScriptEngine::DefaultInstructionBudget);
    // Ten thousand loop rounds: within the fixture's budget, over a smaller one
    // set after the script was compiled.
    auto tables = SmallTables(QString(), Lines({
        "var",
        "  aFinished: Boolean;",
        "procedure AfterCalculate;",
        "var",
        "  i: Integer;",
        "begin",
        "  for i := 1 to 10000 do",
        "    aFinished := False;",
        "end;",
    }));
    EXPECT_TRUE(TaxScriptFailure(*tables).isEmpty());
    TScriptLimits limits = FEngine.Limits();
    limits.InstructionBudget = 1000;
    FEngine.SetLimits(limits);
    const QString failure = TaxScriptFailure(*tables);
    EXPECT_TRUE(failure.contains(QStringLiteral("instruction budget of 1000 steps"))) << failure.toStdString();
}

// What else a script reaches: the answers to the year's custom prompts, the
// redirect under its old name, the year list's ids and the status names.
TEST_F(TaxScriptEngineTest, ScriptsReachPromptsRedirectYearsAndStatusNames)
{
    auto tables = SmallTables(Lines({"procedure AfterCalculate;", "begin",
                                     "  if Taxes.Prompts.GetPromptExists('County') then",
                                     "    Taxes.TaxDue := Taxes.TaxDue + Taxes.Prompts.GetByName['County'].Value;",
                                     "  Taxes.TaxTable.RetirectID := 77;",
                                     "  Taxes.TaxTable.Years.ActiveYearID := 2026;",
                                     "  if TaxTables.GetStatusName(88, 'S1') = 'S1' then",
                                     "    Taxes.TaxDue := Taxes.TaxDue + Taxes.TaxTable.Years.DefaultYearID;",
                                     "end;", "begin", "end."}));
    TTaxYear& year = tables->TaxTableByID(88).Years()[0];
    year.SetCustomPromptsActive(true);
    year.SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=0\n"));
    TCustomPromptDataMgr answers;
    answers.LoadPrompts(year.CustomPrompts().PromptDefs);
    answers.Prompts.GetByName(QStringLiteral("County"))->SetValue(25.0);
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Money("11000"), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12, &answers.Prompts);
    EXPECT_EQ(tax.TaxDue(), Money("3051")) << FReported.size(); // 1,000 + 25 + 2026
    EXPECT_TRUE(FReported.empty());
}
