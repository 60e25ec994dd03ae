// Scripts written to break the engine: expression shapes that would run the
// stack out, truncated texts, forged handles, objects the host frees under a
// script, memory that would grow without bound, and values at the edge of the
// integer and date ranges. Each must end as an error, never a crash.

#include "platform/script/ScriptBinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A box with a value, the host's named object; entries of a ledger that the
// host frees on Clear.
class THostileBox : public TLifetimeTracked
{
public:
    int Value() const { return FValue; }
    void SetValue(int a) { FValue = a; }

private:
    int FValue = 5;
};

class THostileEntry : public TLifetimeTracked
{
public:
    explicit THostileEntry(int aAmount) : FAmount(aAmount) {}
    int Amount() const { return FAmount; }

private:
    int FAmount;
};

class THostileLedger
{
public:
    THostileLedger() { Add(10); Add(20); }
    void Add(int aAmount) { FItems.push_back(std::make_unique<THostileEntry>(aAmount)); }
    void Clear() { FItems.clear(); }
    const THostileEntry* Top() const { return FItems.empty() ? nullptr : FItems.back().get(); }

private:
    std::vector<std::unique_ptr<THostileEntry>> FItems;
};

void BindHostile(TScripter& s)
{
    TScriptBinder<THostileBox>(s, QStringLiteral("THostileBox")).Prop(QStringLiteral("Value"), &THostileBox::Value, &THostileBox::SetValue);
    TScriptBinder<THostileEntry>(s, QStringLiteral("THostileEntry")).Prop(QStringLiteral("Amount"), &THostileEntry::Amount);
    TScriptBinder<THostileLedger>(s, QStringLiteral("THostileLedger"))
        .Method(QStringLiteral("Clear"), &THostileLedger::Clear)
        .Method(QStringLiteral("Add"), &THostileLedger::Add, QStringLiteral("aAmount: integer"))
        .Prop(QStringLiteral("Top"), &THostileLedger::Top);
}

// The error a script stops with; an empty message when it ran through.
struct THostileResult
{
    bool Compile = false;
    QString Message;
    TScriptValue Value;
};

THostileResult RunHostile(TScripter& s, const QString& aSource, const QString& aRoutine = QStringLiteral("Main"))
{
    THostileResult r;
    try {
        s.SetSourceCode(aSource);
        r.Value = s.ExecuteSubroutine(aRoutine);
    } catch (const EScriptError& e) {
        r.Compile = e.IsCompileError();
        r.Message = e.Message();
    }
    return r;
}

THostileResult RunHostile(const QString& aSource)
{
    TScripter s;
    return RunHostile(s, aSource);
}

QString Repeat(const QString& aHead, const QString& aPart, int aCount, const QString& aTail = QString())
{
    QString out = aHead;
    out.reserve(aHead.size() + aPart.size() * aCount + aTail.size());
    for (int i = 0; i < aCount; ++i) out += aPart;
    return out + aTail;
}

QString MainReturning(const QString& aExpr)
{
    return QStringLiteral("function Main: Variant;\nbegin\n  Result := ") + aExpr + QStringLiteral(";\nend;");
}

} // namespace

TEST(HostileScripts, LongFlatChainsRunAndAreFreed)
{
    // Tens of thousands of operands of one operator: evaluated in a loop, freed
    // without recursion, also when a syntax error ends the compilation.
    const int n = 20000;
    struct TCase { const char* Name; QString Expr; const char* Expect; };
    const TCase cases[] = {
        {"sum of sixty thousand", Repeat(QStringLiteral("1"), QStringLiteral("+1"), 60000 - 1), "60000"},
        {"sum and difference", Repeat(QStringLiteral("0"), QStringLiteral("+2-1"), n / 2), "10000"},
        {"and", Repeat(QStringLiteral("True"), QStringLiteral(" and True"), n - 1), "True"},
        {"and stops at False", Repeat(QStringLiteral("False"), QStringLiteral(" and (1 div 0 = 0)"), n - 1), "False"},
        {"or", Repeat(QStringLiteral("False"), QStringLiteral(" or False"), n - 2, QStringLiteral(" or True")), "True"},
        {"texts", QStringLiteral("Length(") + Repeat(QStringLiteral("'a'"), QStringLiteral("+'a'"), n - 1) + QStringLiteral(")"), "20000"},
        {"products", Repeat(QStringLiteral("1"), QStringLiteral("*1"), n - 1), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THostileResult r = RunHostile(MainReturning(c.Expr));
        EXPECT_TRUE(r.Message.isEmpty()) << r.Message.toStdString();
        EXPECT_EQ(r.Value.ToString(), QString::fromLatin1(c.Expect));
    }
    for (const QString& tail : {QStringLiteral(" +;"), QStringLiteral(")"), QStringLiteral(" and and")}) {
        const THostileResult r = RunHostile(MainReturning(Repeat(QStringLiteral("1"), QStringLiteral("+1"), 60000) + tail));
        EXPECT_TRUE(r.Compile) << tail.toStdString() << ": " << r.Message.toStdString();
    }
}

TEST(HostileScripts, DeeplyNestedShapesAreCompileErrors)
{
    const int n = 5000;
    struct TCase { const char* Name; QString Source; const char* Text; };
    const TCase cases[] = {
        {"parentheses", MainReturning(Repeat(QString(), QStringLiteral("("), n) + QStringLiteral("1") + QString(n, QLatin1Char(')'))), "nested too deeply"},
        {"indexes in a row", MainReturning(Repeat(QStringLiteral("'abc'"), QStringLiteral("[1]"), n)), "nested too deeply"},
        {"members in a row", MainReturning(Repeat(QStringLiteral("Exception.Create('x')"), QStringLiteral(".Message"), n)), "nested too deeply"},
        {"comparisons in a row", MainReturning(Repeat(QStringLiteral("1"), QStringLiteral(" = 1"), n)), "nested too deeply"},
        {"not not not", MainReturning(Repeat(QString(), QStringLiteral("not "), n, QStringLiteral("True"))), "nested too deeply"},
        {"minus minus", MainReturning(Repeat(QString(), QStringLiteral("- "), n, QStringLiteral("1"))), "nested too deeply"},
        {"nested ifs", Repeat(QStringLiteral("function Main: Variant;\nbegin\n"), QStringLiteral("if True then "), n, QStringLiteral("Result := 1;\nend;")), "nested too deeply"},
        {"nested blocks", Repeat(QStringLiteral("function Main: Variant;\nbegin\n"), QStringLiteral("begin "), n, Repeat(QString(), QStringLiteral(" end"), n, QStringLiteral("\nend;"))), "nested too deeply"},
        {"nested array types", Repeat(QStringLiteral("var a: "), QStringLiteral("array of "), n, QStringLiteral("Integer;\nfunction Main: Variant; begin end;")), "nested too deeply"},
        {"array type deeper than values may nest", Repeat(QStringLiteral("var a: "), QStringLiteral("array of "), 40, QStringLiteral("Integer;\nfunction Main: Variant; begin end;")), "nested more than 32 deep"},
        {"calls in calls inside with", Repeat(QStringLiteral("function F(x: Variant): Variant; begin Result := x; end;\nfunction Main: Variant;\nvar a, b: Exception;\nbegin\n  with a, b do Result := "),
                                              QStringLiteral("F("), 60, QStringLiteral("1") + QString(60, QLatin1Char(')')) + QStringLiteral(";\nend;")), "inside WITH nested too deeply"},
        {"array bounds at the ends of the integer range", QStringLiteral("var a: array[-9223372036854775807..9223372036854775807] of Integer;\nfunction Main: Variant; begin end;"), "Invalid array bounds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THostileResult r = RunHostile(c.Source);
        EXPECT_TRUE(r.Compile) << r.Message.toStdString();
        EXPECT_TRUE(r.Message.contains(QLatin1String(c.Text))) << r.Message.toStdString();
    }
}

TEST(HostileScripts, DeepExpressionsInDeepRecursionStopAtTheStackBound)
{
    // Each call is within the call-depth bound and each expression within the
    // nesting bound; together they would run the thread's stack out.
    TScripter s;
    s.SetMaxCallDepth(1'000'000);
    s.SetInstructionBudget(0);
    const QString deep = Repeat(QString(), QStringLiteral("(1 + "), 180, QStringLiteral("F(n + 1)") + QString(180, QLatin1Char(')')));
    const THostileResult r = RunHostile(s, QStringLiteral("function F(n: Integer): Integer;\nbegin\n  Result := %1;\nend;\n"
                                                          "function Main: Variant; begin Result := F(0); end;").arg(deep));
    EXPECT_FALSE(r.Compile);
    EXPECT_TRUE(r.Message.contains(QLatin1String("stack"))) << r.Message.toStdString();
}

TEST(HostileScripts, TruncatedTextsAreCompileErrors)
{
    // Every prefix of a program that uses each statement form compiles or
    // stops with a compile error; none reads past the end of the text.
    const QString program = QStringLiteral(R"(program P;
uses Math;
const K = 3; T = 'a''b';
var s: string; r: Double; a: array[0..2] of Integer; d: array of Variant;
function F(x: Integer; var y: Double; const z: string = 'q'): Integer;
var i: Integer;
begin
  for i := 0 to K - 1 do a[i] := i * 2;
  for i := K downto 1 do y := y + i / 2;
  case x of 1, 2: Result := 1; 3..5: Result := 2; else Result := 0; end;
  try raise Exception.Create('e'); except on E: Exception do s := E.Message; end;
  try while x > 0 do begin Dec(x); if x = 2 then continue else break; end; finally s := s + z; end;
  repeat Inc(x) until (x >= 3) or not (x in [0..9]);
  with Exception.Create('w') do begin s := s + Message; Free; end;
  SetLength(d, 2); d[0] := [1, 2]; Result := Result + Length(d) + High(a) + Ord(T[1]);
end;
begin
  s := Format('%d', [F(1, r)]);
end.)");
    for (int len = 0; len <= program.size(); ++len) {
        TScripter s;
        s.SetSourceCode(program.left(len));
        try {
            s.Compile();
        } catch (const EScriptError& e) {
            EXPECT_TRUE(e.IsCompileError()) << len << ": " << e.Message().toStdString();
        }
    }
    // The text of the report: 24 bytes ending in a bare "for".
    const THostileResult r = RunHostile(QStringLiteral("var s: string; begin for"));
    EXPECT_TRUE(r.Compile);
    EXPECT_TRUE(r.Message.contains(QLatin1String("Identifier expected"))) << r.Message.toStdString();
}

TEST(HostileScripts, NumbersNeverBecomeHandles)
{
    // 4294967297 is the first handle the scripter hands out (slot 1, generation 1).
    TScripter s;
    BindHostile(s);
    THostileBox box;
    s.AddObject(QStringLiteral("Box"), &box, s.FindClass(QStringLiteral("THostileBox")));
    struct TCase { const char* Name; const char* Body; const char* Text; };
    const TCase cases[] = {
        {"into an object variable", "var v: Variant; o: THostileBox;\nbegin\n  v := 4294967297;\n  o := v;\n  o.Value := 77;\nend;", "Could not convert Integer to an object"},
        {"member of a number", "var v: Variant;\nbegin\n  v := 4294967297;\n  v.Value := 77;\nend;", "Object expected before '.Value' but found Integer"},
        {"number as an object parameter", "procedure Put(o: THostileBox); begin o.Value := 77; end;\nbegin\n  Put(4294967297);\nend;", "Could not convert Integer to an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        s.SetSourceCode(QString::fromLatin1(c.Body));
        try {
            s.Execute();
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Text))) << e.Message().toStdString();
        }
        EXPECT_EQ(box.Value(), 5);
    }
    // The engine's own handles still work.
    s.SetSourceCode(QStringLiteral("var o: THostileBox; v: Variant;\nbegin\n  v := Box;\n  o := v;\n  o.Value := 77;\nend;"));
    s.Execute();
    EXPECT_EQ(box.Value(), 77);
}

TEST(HostileScripts, ObjectsTheHostFreesAreRefused)
{
    TScripter s;
    BindHostile(s);
    THostileLedger ledger;
    s.AddObject(QStringLiteral("Ledger"), &ledger, s.FindClass(QStringLiteral("THostileLedger")));
    auto box = std::make_unique<THostileBox>();
    s.AddObject(QStringLiteral("Box"), box.get(), s.FindClass(QStringLiteral("THostileBox")));
    s.SetSourceCode(QStringLiteral(R"(
var Kept: THostileEntry; KeptBox: THostileBox;
function Cleared: Variant;
var e: THostileEntry;
begin
  e := Ledger.Top;
  Ledger.Clear;
  Result := e.Amount;
end;
function Keep: Variant;
begin
  Ledger.Add(30);
  Kept := Ledger.Top;
  KeptBox := Box;
  Result := Kept.Amount + KeptBox.Value;
end;
function UseKept: Variant; begin Result := Kept.Amount; end;
function UseBox: Variant; begin Result := KeptBox.Value; end;
function UseNamed: Variant; begin Result := Box.Value; end;)"));

    // An entry the host frees during the run.
    try {
        s.ExecuteSubroutine(QStringLiteral("Cleared"));
        ADD_FAILURE() << "a freed entry was read";
    } catch (const EScriptError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("no longer exists"))) << e.Message().toStdString();
    }
    // Kept in globals across runs, then freed by the host between them.
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Keep")).ToInteger(), 35);
    ledger.Clear();
    box.reset();
    for (const char* routine : {"UseKept", "UseBox", "UseNamed"}) {
        SCOPED_TRACE(routine);
        try {
            s.ExecuteSubroutine(QString::fromLatin1(routine));
            ADD_FAILURE() << "a freed object was read";
        } catch (const EScriptError& e) {
            EXPECT_FALSE(e.IsCompileError());
            EXPECT_TRUE(e.Message().contains(QLatin1String("no longer exists"))) << e.Message().toStdString();
        }
    }
}

TEST(HostileScripts, MemoryLimitEndsRunsThatHoldTooMuch)
{
    // Each would grow without bound inside the step budget; a small limit keeps the test quick.
    struct TCase { const char* Name; const char* Source; };
    const TCase cases[] = {
        {"texts stored into an array",
         "function Main: Variant; var a: array of String; s: String; i: Integer;\n"
         "begin s := StringOfChar('x', 100000); SetLength(a, 100000); for i := 0 to 99999 do a[i] := s + IntToStr(i); end;"},
        {"array copies",
         "function Main: Variant; var big, list: array of Variant; i: Integer;\n"
         "begin SetLength(big, 100000); SetLength(list, 100000); for i := 0 to 99999 do list[i] := big; end;"},
        {"repeated Insert",
         "function Main: Variant; var a: array of String; s: String; i: Integer;\n"
         "begin s := StringOfChar('x', 100000); SetLength(a, 100000); for i := 0 to 99999 do begin Insert('y', s, 1); a[i] := s; end; end;"},
        {"static arrays in recursion",
         "procedure P(n: Integer); var a: array[0..99999] of Integer; begin if n > 0 then P(n - 1); end;\n"
         "function Main: Variant; begin P(300); end;"},
        {"objects the script makes",
         "function Main: Variant; var e: Exception; i: Integer; begin for i := 1 to 10000000 do e := Exception.Create('x'); end;"},
        {"one huge array", "function Main: Variant; var a: array of Variant; begin SetLength(a, 10000000); end;"},
        {"not caught by the script",
         "function Main: Variant; var a: array of String; i: Integer;\n"
         "begin SetLength(a, 100000); try for i := 0 to 99999 do a[i] := StringOfChar('x', 100000); except Result := 'caught'; end; end;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScripter s;
        s.SetMemoryLimit(16 * 1024 * 1024);
        const THostileResult r = RunHostile(s, QString::fromLatin1(c.Source));
        EXPECT_FALSE(r.Compile);
        EXPECT_TRUE(r.Message.contains(QLatin1String("memory limit"))) << r.Message.toStdString();
    }
}

TEST(HostileScripts, MemoryLimitIsASettingAndCountsWhatIsHeld)
{
    // About 4 MB held at once: over a 2 MB limit, within the default.
    const QString holds4 = QStringLiteral(
        "function Main: Variant; var a: array of String; i: Integer;\n"
        "begin SetLength(a, 20); for i := 0 to 19 do a[i] := StringOfChar('x', 100000); Result := Length(a); end;");
    TScripter s;
    EXPECT_EQ(s.Limits().MemoryLimit, TScriptLimits::DefaultMemoryLimit);
    EXPECT_EQ(RunHostile(s, holds4).Value.ToInteger(), 20);
    s.SetMemoryLimit(2 * 1024 * 1024);
    EXPECT_TRUE(RunHostile(s, holds4).Message.contains(QLatin1String("memory limit")));
    s.SetMemoryLimit(0);
    EXPECT_EQ(RunHostile(s, holds4).Value.ToInteger(), 20);

    // What a run frees again does not count: 200 MB made and dropped, 200 KB at a time.
    s.SetMemoryLimit(2 * 1024 * 1024);
    const THostileResult churn = RunHostile(s, QStringLiteral(
        "function Main: Variant; var s: String; i: Integer;\n"
        "begin for i := 1 to 1000 do s := StringOfChar('x', 100000) + IntToStr(i); Result := Length(s); end;"));
    EXPECT_TRUE(churn.Message.isEmpty()) << churn.Message.toStdString();
    EXPECT_EQ(churn.Value.ToInteger(), 100004);

    // Nor do texts handed to the host: many runs, each returning 200 KB.
    s.SetSourceCode(QStringLiteral("function Main: Variant; begin Result := StringOfChar('x', 100000); end;"));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToString().size(), 100000) << i;
    // Globals kept between runs do count.
    const THostileResult kept = RunHostile(s, QStringLiteral(
        "var a: array of String;\n"
        "function Main: Variant; begin SetLength(a, Length(a) + 1); a[High(a)] := StringOfChar('x', 100000); Result := Length(a); end;"));
    ASSERT_TRUE(kept.Message.isEmpty()) << kept.Message.toStdString();
    QString message;
    for (int i = 0; i < 40 && message.isEmpty(); ++i) {
        try {
            s.ExecuteSubroutine(QStringLiteral("Main"));
        } catch (const EScriptError& e) {
            message = e.Message();
        }
    }
    EXPECT_TRUE(message.contains(QLatin1String("memory limit"))) << message.toStdString();
}

TEST(HostileScripts, ArraysNestOnlySoDeep)
{
    const THostileResult r = RunHostile(QStringLiteral("function Main: Variant; var x: Variant; i: Integer;\n"
                                                       "begin x := 1; for i := 1 to 100000 do x := [x]; end;"));
    EXPECT_TRUE(r.Message.contains(QLatin1String("nested more than 32 deep"))) << r.Message.toStdString();
    const THostileResult dims = RunHostile(MainReturning(QStringLiteral("0; SetLength(Result") + Repeat(QString(), QStringLiteral(", 1"), 40) + QStringLiteral(")")));
    EXPECT_TRUE(dims.Message.contains(QLatin1String("at most 32 dimensions"))) << dims.Message.toStdString();
}
