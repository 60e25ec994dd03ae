#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "engine/script/TaxScriptEngine.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <gtest/gtest.h>

namespace {

// A federal table of one year with a flat 10 percent status "S" and a year script.
std::unique_ptr<TTaxTables> TaxCalcTables(const QString& aYearScript)
{
    auto tables = std::make_unique<TTaxTables>(TTaxTables::TLoader{});
    auto table = std::make_unique<TTaxTable>(88);
    TTaxYear& year = table->Years().Add(2026, QStringLiteral("Current"));
    TTaxStatus& s = year.Statuses().Add(1);
    s.SetStatusAbbr(QStringLiteral("S"));
    s.SetStatusName(QStringLiteral("Single"));
    s.TaxBrackets().Add(0, Currency(), Currency(-1), Currency(), 10, Currency());
    year.SetTMSScriptText(aYearScript);
    tables->Add(std::move(table));
    return tables;
}

class TaxCalcClassLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTaxScriptEngine(&FEngine);
        SetTaxScriptErrorHandler([this](const QString&, const QString& aMessage) { FReported << aMessage; });
    }
    void TearDown() override
    {
        SetTaxScriptEngine(nullptr);
        SetTaxScriptErrorHandler({});
    }
    TTaxScriptEngine FEngine;
    QStringList FReported;
};

TEST_F(TaxCalcClassLibraryTest, TaxYearScriptBuildsItsOwnBracketsAndFinishesTheTax)
{
    // The year's script adds a 25 percent top bracket of its own and works the tax through it.
    auto tables = TaxCalcTables(
        "var aFinished: Boolean;\n"
        "procedure BeforeCalculate;\n"
        "var b: TTaxBracket; st: TTaxStatus;\n"
        "begin\n"
        "  st := Taxes.TaxYear.Statuses.StatusByAbbr['S'];\n"
        "  b := TTaxBracket.Create(7, 0, 1000, 0, 25, 0);\n"
        "  st.TaxBrackets.Add(b);\n"
        "  Taxes.TaxDue := st.TaxBrackets.TaxBracketByID[7].Percent * 10 + clStatus;\n"
        "  aFinished := True;\n"
        "end;\n");
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(251));
    EXPECT_FALSE(tax.Error()) << tax.ErrorMsg().toStdString();
    EXPECT_TRUE(FReported.isEmpty()) << FReported.join('\n').toStdString();
}

TEST_F(TaxCalcClassLibraryTest, TaxDueOfAPaycheckThatIsNotCalculatingIsRefused)
{
    // Another paycheck the script could reach is not calculating: its result is the model's to guard.
    auto tables = TaxCalcTables(QString());
    TTaxedPaycheck idle(*tables);
    idle.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    auto s = LibraryScripter(slkTaxTable);
    s->AddObject("Idle", &idle, s->FindClass("TTaxedPaycheck"));
    s->SetSourceCode("procedure Run; begin Idle.TaxDue := 5; end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), Exception);
}

TEST(TaxCalcClassLibrary, OnlyTaxScriptersGetIt)
{
    EXPECT_TRUE(LibraryScripter(slkTaxTable)->HasLibrary("TaxCalcClass"));
    EXPECT_FALSE(LibraryScripter(slkCustomCalc)->HasLibrary("TaxCalcClass"));
    EXPECT_FALSE(LibraryScripter(slkCustomPrompt)->HasLibrary("TaxCalcClass"));
    // The process-wide list is the same on every call.
    auto s = LibraryScripter(slkTaxTable);
    EXPECT_TRUE(RunScript(*s, "function Run: boolean; begin result := TaxTables = TaxTables; end;").ToBool());
}

TEST(TaxCalcClassLibrary, BracketsBuiltByAScript)
{
    auto s = LibraryScripter(slkTaxTable);
    TTaxBrackets list;
    s->AddObject("List", &list, s->FindClass("TTaxBrackets"));
    const TScriptValue v = RunScript(*s,
        "function Run: double; var b: TTaxBracket;\n"
        "begin b := TTaxBracket.Create(1, 0, -1, 0, 12, 0); List.Add(b);\n"
        "result := b.BracketTaxable; end;");
    EXPECT_DOUBLE_EQ(v.ToDouble(), -1);  // the open top bracket
    ASSERT_EQ(list.Count(), 1);
    // The list owns it now: the script can no longer free it.
    s->SetSourceCode("procedure Run; begin List.TaxBracketByID[1].Free; end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(RunScript(*s, "function Run: boolean; begin result := List.TaxBracketByID[9] = nil; end;").ToBool(), true);
    // A bracket another list owns stays there: two owners would free it twice.
    TTaxBrackets other;
    s->AddObject("Other", &other, s->FindClass("TTaxBrackets"));
    s->SetSourceCode("procedure Run; begin Other.Add(List.TaxBracketByID[1]); end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(TaxCalcClassLibraryTest, AYearScriptCalculatesAPaycheckOfItsOwnAndKeepsItsObjects)
{
    // The inner paycheck runs this same script again inside the outer call;
    // after it the outer call still has its own Taxes and TaxTables.
    auto tables = TaxCalcTables(
        "var aFinished: Boolean; Inner: Boolean;\n"
        "procedure BeforeCalculate;\n"
        "var p: TTaxedPaycheck;\n"
        "begin\n"
        "  if Inner then exit;\n"
        "  Inner := True;\n"
        "  p := TTaxedPaycheck.Create(TaxTables);\n"
        "  p.SetValues(88, 1000, 'S', False, False, 0, 0, 0, 0, 0, 12, nil);\n"
        "  Taxes.TaxDue := p.TaxDue * 2 + TaxTables.Count;\n"
        "  p.Free;\n"
        "  Inner := False;\n"
        "  aFinished := True;\n"
        "end;\n");
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(201));  // 10 percent of 1,000, twice, plus the one table
    EXPECT_FALSE(tax.Error()) << tax.ErrorMsg().toStdString();
}

TEST_F(TaxCalcClassLibraryTest, TablesAndYearsStayWhileACalculationRuns)
{
    // A calculation holds its table and year: removing or clearing them is refused in its scripts.
    for (const char* call : {"TaxTables.RemoveByID(88)", "Taxes.TaxTable.Clear"}) {
        SCOPED_TRACE(call);
        auto tables = TaxCalcTables(QStringLiteral("var aFinished: Boolean;\nprocedure BeforeCalculate;\nbegin\n  %1;\nend;\n")
                                        .arg(QLatin1String(call)));
        TTaxedPaycheck tax(*tables);
        tax.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
        QString failure;
        try {
            tax.TaxDue();
        } catch (const Exception& e) {
            failure = e.Message();
        }
        EXPECT_TRUE((failure + tax.ErrorMsg()).contains(QStringLiteral("while a tax calculation runs"))) << failure.toStdString();
        EXPECT_EQ(tables->Count(), 1);
        EXPECT_EQ(tables->TaxTableByID(88).Years().Count(), 1);
    }
}

TEST(TaxCalcClassLibrary, ATableRemovedBetweenCalculationsIsLookedUpAgain)
{
    // The paycheck kept the table it last used; after a script removes it the
    // next calculation loads it again instead of reading the freed one.
    TTaxTables tables([](int aID) {
        auto table = std::make_unique<TTaxTable>(aID);
        TTaxStatus& s = table->Years().Add(2026, QStringLiteral("Current")).Statuses().Add(1);
        s.SetStatusAbbr(QStringLiteral("S"));
        s.TaxBrackets().Add(0, Currency(), Currency(-1), Currency(), 10, Currency());
        return table;
    });
    TTaxedPaycheck tax(tables);
    tax.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    ASSERT_EQ(tax.TaxDue(), Currency(500));
    auto s = LibraryScripter(slkTaxTable);
    s->AddObject("List", &tables, s->FindClass("TTaxTables"));
    EXPECT_EQ(RunScript(*s, "function Run: integer; begin result := List.RemoveByID(88) * 10 + List.RemoveByID(88); end;").ToInteger(), -1);
    EXPECT_EQ(tables.Count(), 0);
    tax.SetIncome(Currency(6000));
    EXPECT_EQ(tax.TaxDue(), Currency(600));
    EXPECT_EQ(tables.Count(), 1);
}

TEST(TaxCalcClassLibrary, ScriptsBuildTablesYearsStatusesAndLists)
{
    struct TCase
    {
        const char* Name;
        const char* Body;  // of "function Run: Variant"
        const char* Expected;
    };
    const TCase cases[] = {
        // Visible statuses only unless asked for all; the list is emptied first.
        {"StatusLists",
         "y := TTaxYear.Create(2026, 'Now'); st := y.Statuses.Add(1); st.StatusName := 'Single'; st.StatusAbbr := 'S';\n"
         "st := y.Statuses.Add(2); st.StatusName := 'Joint'; st.StatusAbbr := 'MJ'; st.Visible := False;\n"
         "L := TStringList.Create; L.Add('old'); y.Statuses.GetStatusList(L); result := L.Text;\n"
         "y.Statuses.GetStatusAbbrList(L, True); result := result + L.Text; L.Free; y.Free;",
         "Single\r\nS\r\nMJ\r\n"},
        // A year the script built joins a list of its own table; the list owns it then.
        {"YearsTakeOverAScriptsYear",
         "t := TTaxTable.Create(5); y := TTaxYear.Create(2030, 'Later'); result := IntToStr(t.Years.Add(y));\n"
         "result := result + ',' + t.Years.YearByID[2030].Description + ',' + IntToStr(t.Years.Count); t.Clear;\n"
         "result := result + ',' + IntToStr(t.Years.Count); t.Free;",
         "0,Later,1,0"},
        // The bracket tax of a status into a tier list of the script's own, with its notes.
        {"StatusTaxDueIntoOwnTiers",
         "st := TTaxStatus.Create(1); st.TaxBrackets.Add(TTaxBracket.Create(1, 0, -1, 0, 10, 0));\n"
         "p := TTaxedPaycheck.Create(TaxTables); L := TStringList.Create;\n"
         "result := FloatToStr(st.GetTaxDue(p.Brackets, False, 2500, 0, 0, L)) + ',' + IntToStr(p.Brackets.Count) + ',' + BoolToStr(L.Count > 0, True);\n"
         "L.Free; p.Free; st.Free;",
         "250,1,True"},
        // A copy of the tiers; a tier made over a breakdown reads its share of it.
        {"TierCopies",
         "p := TTaxedPaycheck.Create(TaxTables); p.Brackets.Add(1000, 10, 1000, 400, 40); p.Brackets.Add(-1, 20, 0, 600, 120);\n"
         "q := TTaxedPaycheck.Create(TaxTables); q.Brackets.Assign(p.Brackets); tier := TTaxedPaycheckTier.Create(q.Brackets);\n"
         "result := IntToStr(q.Brackets.Count) + ',' + FloatToStr(q.Brackets.TotalTaxation) + ',' + FloatToStr(tier.PercentOfIncome);\n"
         "tier.Free; q.Free; p.Free;",
         "2,160,0"},
        // The script text comes as a copy: changing it leaves the status's script alone.
        {"ScriptTextIsACopy",
         "st := TTaxStatus.Create(3); L := st.TMSScript; L.Add('begin end.'); result := IntToStr(L.Count) + ',' + IntToStr(st.TMSScript.Count);\n"
         "st.Free;",
         "1,0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto s = LibraryScripter(slkTaxTable);
        const TScriptValue v = RunScript(*s, QStringLiteral("function Run: Variant;\nvar y: TTaxYear; t: TTaxTable; st: TTaxStatus; "
                                                            "p, q: TTaxedPaycheck; tier: TTaxedPaycheckTier; L: TStringList;\nbegin\n%1\nend;")
                                                 .arg(QLatin1String(c.Body)));
        EXPECT_EQ(v.ToString(), QString::fromLatin1(c.Expected));
    }
}

TEST_F(TaxCalcClassLibraryTest, AnObjectAddedToAYearReachesItsScript)
{
    auto tables = TaxCalcTables(
        "var aFinished: Boolean;\n"
        "procedure BeforeCalculate;\n"
        "begin\n"
        "  Taxes.TaxDue := Other.Income / 10;\n"
        "  aFinished := True;\n"
        "end;\n");
    TTaxedPaycheck other(*tables);
    other.SetValues(88, Currency(700), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    auto s = LibraryScripter(slkTaxTable);
    s->AddObject("Year", &tables->TaxTableByID(88).Years()[0], s->FindClass("TTaxYear"));
    s->AddObject("Other", &other, s->FindClass("TTaxedPaycheck"));
    RunScript(*s, "procedure Run; begin Year.AddObject('Other', Other); end;");
    TTaxedPaycheck tax(*tables);
    tax.SetValues(88, Currency(5000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(70));
    // Only an object whose end the engines can see crosses to another script.
    s->SetSourceCode("procedure Run; var L: TStringList; begin L := TStringList.Create; Year.AddObject('L', L); end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
}

TEST(TaxCalcClassLibrary, GoldenMembers)
{
    const QString L = QStringLiteral("TaxCalcClass");
    ExpectLibraryHas(L,
                         {
                             {"TTaxedPaycheck", "TaxDue", "property", 0, ""},
                             {"TTaxedPaycheck", "TaxableIncome", "property", 0, ""},
                             {"TTaxedPaycheck", "TaxSubtract", "property", 0, ""},
                             {"TTaxedPaycheck", "Brackets", "read-only property", 0, ""},
                             {"TTaxedPaycheck", "Invalidate", "method", 0, ""},
                             {"TTaxedPaycheckTiers", "Add", "method", 5,
                              "aHigh: currency; aRate: double; aTotalTierTaxable: currency; aTaxed: currency; aTaxes: currency"},
                             {"TTaxedPaycheckTiers", "BracketIndex", "property", 0, ""},
                             {"TTaxStatuses", "FindStatusByName", "method", 1, "aName: string"},
                             {"TTaxStatuses", "StatusByAbbr", "read-only property", 1, ""},
                             {"TTaxTables", "ValidTaxTableID", "method", 1, "aTaxTableID: integer"},
                             {"TTaxTables", "GetStatusName", "method", 2, "aTaxTableID: integer; aStatus: string"},
                             {"TTaxTable", "RetirectID", "property", 0, ""},
                             {"TTaxYear", "LastModified", "property", 0, ""},
                             {"TTaxBracket", "Create", "class method", 6,
                              "aID: integer; aLow: currency; aHigh: currency; aSubtract: currency; aPercent: double; aAdd: currency"},
                             {"TTaxBrackets", "Add", "method", 1, "AItem: TTaxBracket"},
                             {"TTaxBrackets", "HighCommaText", "read-only property", 0, ""},
                             {"TTaxYears", "SortByYear", "method", 0, ""},
                             {"TTaxTables", "TaxTableByID", "read-only property", 1, ""},
                             {"TTaxTables", "FederalTable", "read-only property", 0, ""},
                             {"TTaxYear", "CustomPrompts", "read-only property", 0, ""},
                             {"TTaxYear", "HasScripting", "read-only property", 0, ""},
                             {"TTaxStatus", "HasScripting", "read-only property", 0, ""},
                             {L, "TaxTables", "method", 0, ""},
                             {L, "clState", "constant", 0, ""},
                             {L, "clStatus", "constant", 0, ""},
                         });
}

} // namespace
