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
