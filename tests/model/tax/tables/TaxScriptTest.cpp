#include "model/tax/tables/TaxScriptHost.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <latch>
#include <thread>

namespace {

using TRoutine = std::function<bool(const TTaxScriptContext&, TTaxScriptFault&)>;

// A stand-in engine: a script's first line names a set of routines written
// here in C++, so the tests drive the calls the real engine will get.
class TFakeEngine final : public ITaxScriptEngine
{
public:
    struct TProgram
    {
        std::map<QString, TRoutine> Routines;
        bool HasFinishedFlag = true;
        bool CompileFails = false;
    };
    std::map<QString, TProgram> Programs;
    std::atomic<int> Compiles{0};
    // Scripts made and not yet freed.
    std::atomic<int> Live{0};
    bool Finished = false;

    std::unique_ptr<ITaxScript> CreateScript(const QStringList& aSource) override;
};

class TFakeScript final : public ITaxScript
{
public:
    TFakeScript(TFakeEngine& aEngine, QString aName) : FEngine(aEngine), FName(std::move(aName)) { ++FEngine.Live; }
    ~TFakeScript() override { --FEngine.Live; }

    bool Compile(TTaxScriptFault& aFault) override
    {
        ++FEngine.Compiles;
        if (Program().CompileFails) {
            aFault = {3, 7, QStringLiteral("Undeclared identifier: 'Incme'")};
            return false;
        }
        return true;
    }
    bool HasRoutine(const QString& aName) const override { return Program().Routines.count(aName) > 0; }
    bool HasGlobal(const QString& aName) const override
    {
        return aName == QLatin1String("aFinished") && Program().HasFinishedFlag;
    }
    void SetGlobalBool(const QString&, bool aValue) override { FEngine.Finished = aValue; }
    bool GlobalBool(const QString&) const override { return FEngine.Finished; }
    bool Call(const QString& aRoutine, const TTaxScriptContext& aContext, TTaxScriptFault& aFault) override
    {
        return Program().Routines.at(aRoutine)(aContext, aFault);
    }

private:
    TFakeEngine::TProgram& Program() const { return FEngine.Programs.at(FName); }
    TFakeEngine& FEngine;
    QString FName;
};

std::unique_ptr<ITaxScript> TFakeEngine::CreateScript(const QStringList& aSource)
{
    return std::make_unique<TFakeScript>(*this, aSource.value(0));
}

class TaxScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTaxScriptEngine(&FEngine);
        SetTaxScriptErrorHandler([this](const QString& aCaption, const QString& aMessage) {
            FReported.push_back(aCaption + QStringLiteral(": ") + aMessage);
        });
        auto table = std::make_unique<TTaxTable>(88);
        table->SetTableName(QStringLiteral("Federal Withholding"));
        TTaxYear& year = table->Years().Add(2024, QStringLiteral("Current"));
        for (const char* abbr : {"S", "S1"}) {
            TTaxStatus& s = year.Statuses().Add(1);
            s.SetStatusAbbr(QString::fromLatin1(abbr));
            s.SetStatusName(QString::fromLatin1(abbr));
            s.SetDeduction(Currency(1000));
            s.TaxBrackets().Add(0, Currency(), Currency(-1), Currency(), QByteArray(abbr) == "S" ? 10 : 20, Currency());
        }
        FTables.Add(std::move(table));
    }
    void TearDown() override
    {
        SetTaxScriptEngine(nullptr);
        SetTaxScriptErrorHandler({});
    }

    TTaxYear& Year() { return FTables.TaxTableByID(88).Years()[0]; }
    TTaxStatus& Status(int aIdx) { return Year().Statuses()[aIdx]; }
    Currency Tax(int aIncome, const char* aStatus = "S")
    {
        TTaxedPaycheck tax(FTables);
        tax.SetValues(88, Currency(aIncome), QString::fromLatin1(aStatus), false, false, {}, {}, {}, 0, 0, 12);
        return tax.TaxDue();
    }

    TFakeEngine FEngine;
    TTaxTables FTables{TTaxTables::TLoader{}};
    std::vector<QString> FReported;
};

} // namespace

TEST_F(TaxScriptTest, YearScriptMovesTheCalculationToAHiddenStatus)
{
    FEngine.Programs[QStringLiteral("move")].Routines[QStringLiteral("BeforeCalculate")] =
        [](const TTaxScriptContext& c, TTaxScriptFault&) {
            c.Taxes->SetStatusAbbr(QStringLiteral("S1"));
            return true;
        };
    Year().SetTMSScript({QStringLiteral("move"), QStringLiteral("end.")});
    TTaxedPaycheck tax(FTables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(2000)); // (11,000 - 1,000) at the hidden status's 20 percent
    EXPECT_TRUE(tax.Notations().contains(QStringLiteral("<TAX YEAR SCRIPTING>")));
    EXPECT_FALSE(tax.Dirty());
    EXPECT_FALSE(tax.Calculating());
    EXPECT_EQ(FEngine.Compiles.load(), 1);
    tax.Invalidate();
    EXPECT_EQ(tax.TaxDue(), Currency(2000));
    EXPECT_EQ(FEngine.Compiles.load(), 1); // compiled once, reused
}

TEST_F(TaxScriptTest, FinishedInBeforeCalculateEndsWithTheScriptsTax)
{
    FEngine.Programs[QStringLiteral("done")].Routines[QStringLiteral("BeforeCalculate")] =
        [this](const TTaxScriptContext& c, TTaxScriptFault&) {
            c.Taxes->SetTaxDue(Currency(-3)); // a negative tax is stored as 0
            c.Taxes->SetTaxDue(Currency(123.456));
            FEngine.Finished = true;
            return true;
        };
    Year().SetTMSScript({QStringLiteral("done"), QStringLiteral("end.")});
    TTaxedPaycheck tax(FTables);
    tax.SetValues(88, Currency(50000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(123.46));
    const QStringList& n = tax.Notations();
    ASSERT_GE(n.size(), 2);
    EXPECT_EQ(n[n.size() - 2], QStringLiteral("Tax calculation completed in Tax Year script \"BeforeCalculate\""));
    EXPECT_TRUE(n.last().startsWith(QStringLiteral("Tax Due: ")));
    EXPECT_EQ(tax.Brackets().Count(), 0); // no status was looked up
}

TEST_F(TaxScriptTest, ScriptChangesToTheTablesStayInTheirOwnCalculation)
{
    FEngine.Programs[QStringLiteral("meddle")].Routines[QStringLiteral("BeforeCalculate")] =
        [](const TTaxScriptContext& c, TTaxScriptFault&) {
            TTaxTable& table = c.Tables->TaxTableByID(88);
            TTaxStatus* s = table.Years()[0].Statuses().StatusByAbbr(QStringLiteral("S"));
            s->SetDeduction(s->Deduction() + Currency(5000));
            table.Years()[0].SetAfterCredit(Currency(1));
            c.Tables->TaxTableByID(88).SetTableName(QStringLiteral("Changed"));
            return true;
        };
    Status(0).SetTMSScript({QStringLiteral("meddle")});
    // Each calculation sees the deduction raised once, never twice.
    EXPECT_EQ(Tax(11000), Currency(500));
    EXPECT_EQ(Tax(11000), Currency(500));
    EXPECT_EQ(Status(0).Deduction(), Currency(1000));
    EXPECT_EQ(Year().AfterCredit(), Currency());
    EXPECT_EQ(FTables.TaxTableByID(88).TableName(), QStringLiteral("Federal Withholding"));
    EXPECT_EQ(FTables.Count(), 1);
}

TEST_F(TaxScriptTest, ScriptErrorsReachTheCallerWithTheirPlace)
{
    FEngine.Programs[QStringLiteral("fails")].Routines[QStringLiteral("AfterCalculate")] =
        [](const TTaxScriptContext&, TTaxScriptFault& f) {
            f = {12, 4, QStringLiteral("Division by zero")};
            return false;
        };
    Status(0).SetTMSScript({QStringLiteral("fails")});
    TTaxedPaycheck tax(FTables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    try {
        tax.TaxDue();
        FAIL() << "the runtime error was swallowed";
    } catch (const ETaxScriptError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("An runtime exception occurred in the Tax Table \"Federal Withholding\", "
                                              "Year \"Current\", Status \"S\" script in the \"AfterCalculate\" method "
                                              "(Tax Status ID: 1; Status: S). Line 12, Character 4: Division by zero"));
    }
    EXPECT_FALSE(tax.Calculating());
    EXPECT_FALSE(tax.Dirty());
    EXPECT_TRUE(tax.Notations().last().startsWith(QStringLiteral("Tax Due: ")));
    EXPECT_TRUE(FReported.empty()); // runtime errors are not reported as boxes

    FEngine.Programs[QStringLiteral("broken")].CompileFails = true;
    Year().SetTMSScript({QStringLiteral("broken"), QStringLiteral("end.")});
    tax.Invalidate();
    EXPECT_THROW(tax.TaxDue(), ETaxScriptError);
    ASSERT_EQ(FReported.size(), 1u);
    EXPECT_TRUE(FReported[0].startsWith(QStringLiteral("Compiler Exception in TMS Tax Year: A compiler exception occurred "
                                                       "in the Tax Year script")));
    EXPECT_TRUE(FReported[0].endsWith(QStringLiteral("Line 3, Character 7: Undeclared identifier: 'Incme'")));
    EXPECT_TRUE(Year().ScriptState().ScriptError);
}

TEST_F(TaxScriptTest, ScriptsStayOffWithoutAnEngineOrWithOneLine)
{
    FEngine.Programs[QStringLiteral("double")].Routines[QStringLiteral("BeforeCalculate")] =
        [](const TTaxScriptContext& c, TTaxScriptFault&) {
            c.Taxes->SetIncome(c.Taxes->Income() * 2);
            return true;
        };
    Year().SetTMSScript({QStringLiteral("double")}); // one line: no script
    EXPECT_EQ(Tax(11000), Currency(1000));
    EXPECT_EQ(FEngine.Compiles.load(), 0);

    Year().SetTMSScript({QStringLiteral("double"), QStringLiteral("end.")});
    EXPECT_EQ(Tax(11000), Currency(2100));
    SetTaxScriptEngine(nullptr);
    Year().SetTMSScript({QStringLiteral("double"), QStringLiteral("end.")});
    EXPECT_EQ(Tax(11000), Currency(1000));
}

// The year's custom prompts: their answers come with the inputs and a script
// reads them by name.
TEST_F(TaxScriptTest, ScriptsReadTheAnswersToTheYearsCustomPrompts)
{
    Year().SetCustomPromptsActive(true);
    Year().SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=2\n"
                                               "[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=1\n"
                                               "[CustomPrompts1]\nName=Resident\nPromptType=1\nDefaultValue=True\n"));
    ASSERT_EQ(Year().CustomPrompts().PromptDefs.Count(), 2);
    FEngine.Programs[QStringLiteral("county")].Routines[QStringLiteral("AfterCalculate")] =
        [](const TTaxScriptContext& c, TTaxScriptFault&) {
            const TCustomPromptData* county = c.Taxes->Prompts().GetByName(QStringLiteral("county"));
            c.Taxes->SetTaxDue(c.Taxes->TaxDue() + Currency(county ? county->Value().toDouble() : -1));
            return true;
        };
    Year().SetTMSScript({QStringLiteral("county"), QStringLiteral("end.")});

    TCustomPromptDataMgr answers;
    answers.LoadPrompts(Year().CustomPrompts().PromptDefs);
    answers.Prompts.GetByName(QStringLiteral("County"))->SetValue(25.0);
    TTaxedPaycheck tax(FTables);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12, &answers.Prompts);
    EXPECT_EQ(tax.TaxDue(), Currency(1025));
    ASSERT_EQ(tax.Prompts().Count(), 2);
    EXPECT_EQ(tax.Prompts().GetByName(QStringLiteral("Resident"))->Value().toString(), QStringLiteral("1"));

    // The same answers again leave the result as it was; a changed one redoes it.
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12, &answers.Prompts);
    EXPECT_EQ(tax.TaxDue(), Currency(1025));
    answers.Prompts.GetByName(QStringLiteral("County"))->SetValue(40.0);
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12, &answers.Prompts);
    EXPECT_TRUE(tax.Dirty());
    EXPECT_EQ(tax.TaxDue(), Currency(1040));
    // Without answers a script finds none.
    tax.SetValues(88, Currency(11000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    tax.Invalidate();
    EXPECT_EQ(tax.TaxDue(), Currency(999));
}

// Each thread runs its own compiled copy of a script, the same one on each of
// its calls; the copies of threads that have ended are freed, so batch runs
// one after another (each with new threads) do not pile them up.
TEST_F(TaxScriptTest, EachThreadRunsItsOwnCopyAndEndedThreadsLeaveNone)
{
    FEngine.Programs[QStringLiteral("none")];
    TTaxScriptSource source;
    source.SetLines({QStringLiteral("none"), QStringLiteral("end.")});
    EXPECT_EQ(source.Script(), nullptr) << "nothing runs before the text has compiled";
    ASSERT_TRUE(source.EnsureCompiled([](const TTaxScriptFault&) { FAIL(); }));
    ITaxScript* const main = source.Script();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(source.Script(), main);
    constexpr int Threads = 4;
    for (int round = 0; round < 3; ++round) {
        std::vector<ITaxScript*> first(Threads), second(Threads);
        std::vector<std::thread> pool;
        // Every thread lives until all have their copies: a copy freed by an
        // ended thread could otherwise come back at the same address.
        std::latch allHaveCopies(Threads);
        for (int t = 0; t < Threads; ++t)
            pool.emplace_back([&, t] {
                first[static_cast<size_t>(t)] = source.Script();
                second[static_cast<size_t>(t)] = source.Script();
                allHaveCopies.arrive_and_wait();
            });
        for (std::thread& th : pool)
            th.join();
        std::set<ITaxScript*> distinct(first.begin(), first.end());
        distinct.insert(main);
        EXPECT_EQ(distinct.size(), static_cast<size_t>(Threads + 1)) << "round " << round;
        EXPECT_EQ(first, second) << "round " << round;
        EXPECT_LE(FEngine.Live.load(), Threads + 1) << "round " << round << ": the last round's copies at most";
    }
    EXPECT_EQ(source.Script(), main) << "the first thread keeps its copy";
    EXPECT_EQ(FEngine.Compiles.load(), 1 + 3 * Threads);
}
