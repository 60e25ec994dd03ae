// The language as scripts use it: each row is a script and the value its
// function Main returns, or the error it stops with (row and column).

#include "platform/script/Scripter.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* Name;
    std::string Source;
    std::string Expect;  // "value", or "!C row:col text" / "!R row:col text" for an error containing text
};

// Main returning one expression.
std::string E(const char* aExpr)
{
    return std::string("function Main: Variant;\nbegin\n  Result := ") + aExpr + ";\nend;";
}

std::string Run(const std::string& aSource)
{
    TScripter s;
    s.SetSourceCode(QString::fromStdString(aSource));
    try {
        const TScriptValue v = s.ExecuteSubroutine(QStringLiteral("Main"));
        return v.ToString().toStdString();
    } catch (const EScriptError& e) {
        return (e.IsCompileError() ? "!C " : "!R ") + std::to_string(e.Row()) + ":" + std::to_string(e.Col()) + " " + e.Message().toStdString();
    }
}

void Check(const TCase& c)
{
    SCOPED_TRACE(c.Name);
    const std::string got = Run(c.Source);
    if (!c.Expect.empty() && c.Expect[0] == '!') {
        const size_t space = c.Expect.find(' ', 3);
        const std::string head = c.Expect.substr(0, space);
        const std::string text = space == std::string::npos ? std::string() : c.Expect.substr(space + 1);
        EXPECT_EQ(got.substr(0, head.size()), head) << got;
        EXPECT_NE(got.find(text), std::string::npos) << got;
    } else {
        EXPECT_EQ(got, c.Expect);
    }
}

class ScriptConformance : public ::testing::Test
{
protected:
    void SetUp() override { FLocale = std::make_unique<TFormatLocaleScope>(QLocale(QLocale::English, QLocale::UnitedStates)); }
    std::unique_ptr<TFormatLocaleScope> FLocale;
    Clock::TFixedClock FClock{DateTime::EncodeDateTime(2024, 3, 15, 10, 30, 0)};
};

} // namespace

TEST_F(ScriptConformance, Operators)
{
    const TCase cases[] = {
        {"precedence", E("2 + 3 * 4 - 10 div 3"), "11"},
        {"parentheses", E("(2 + 3) * 4"), "20"},
        {"unary minus", E("-2 * -3"), "6"},
        {"real division gives double", E("7 / 2"), "3.5"},
        {"div and mod truncate", E("IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 2)"), "-3 -1"},
        {"64-bit integers", E("4284967297 + 1"), "4284967298"},
        {"shl shr", E("(1 shl 40) shr 38"), "4"},
        {"bitwise and or xor not", E("IntToStr(12 and 10) + IntToStr(12 or 10) + IntToStr(12 xor 10) + IntToStr(not 0)"), "8146-1"},
        {"boolean logic", E("(True and not False) or (1 > 2)"), "True"},
        {"short circuit", "function Boom: Boolean; begin Result := 1 div 0 = 0; end;\n" + E("False and Boom"), "False"},
        {"comparison chain", E("(1 < 2) = (3 >= 3)"), "True"},
        {"in set literal", E("(5 in [1, 3..6]) and not (7 in [1, 3..6])"), "True"},
        {"in set of chars", E("('c' in ['a'..'f']) and not ('x' in ['a'..'f'])"), "True"},
        {"set literal as bit mask", "function Main: Variant; var s: set of Byte; begin s := [0, 2, 5]; Result := s; end;", "37"},
        {"in mask", E("2 in 37"), "True"},
        {"string concatenation", E("'abc' + 'def'"), "abcdef"},
        {"string comparison is case-sensitive", E("('abc' < 'abd') and ('A' <> 'a')"), "True"},
        {"string indexing is 1-based", E("'hello'[1] + 'hello'[5]"), "ho"},
        {"char codes and quotes", E("'It''s' + #33 + #$41"), "It's!A"},
        {"division by zero", E("1 div 0"), "!R 3:15 Division by zero"},
        {"real division by zero", "function Main: Variant;\nvar x: Double;\nbegin\n  x := 0;\n  Result := 1 / x;\nend;", "!R 5:15 Division by zero"},
        {"null propagates", E("VarIsNull(Null + 1)"), "True"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, Statements)
{
    const TCase cases[] = {
        {"if else", "function Main: Variant; var x: Integer; begin x := 5; if x > 3 then Result := 'big' else Result := 'small'; end;", "big"},
        {"for to", "function Main: Variant; var i, s: Integer; begin s := 0; for i := 1 to 10 do s := s + i; Result := s; end;", "55"},
        {"for downto", "function Main: Variant; var i: Integer; s: String; begin s := ''; for i := 3 downto 1 do s := s + IntToStr(i); Result := s; end;", "321"},
        {"for with empty range", "function Main: Variant; var i, s: Integer; begin s := 7; for i := 5 to 1 do s := 0; Result := s; end;", "7"},
        {"while", "function Main: Variant; var n: Integer; begin n := 1; while n < 100 do n := n * 2; Result := n; end;", "128"},
        {"repeat until", "function Main: Variant; var n: Integer; begin n := 0; repeat n := n + 3 until n > 10; Result := n; end;", "12"},
        {"break and continue", R"(function Main: Variant;
var i: Integer; s: String;
begin
  s := '';
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then continue;
    if i > 7 then break;
    s := s + IntToStr(i);
  end;
  Result := s;
end;)", "1357"},
        {"exit with value", "function Main: Variant; begin Result := 1; if True then Exit(42); Result := 2; end;", "42"},
        {"exit from procedure", "var g: Integer;\nprocedure P; begin g := 1; Exit; g := 2; end;\nfunction Main: Variant; begin P; Result := g; end;", "1"},
        {"case ordinal", R"(function Main: Variant;
var i: Integer; s: String;
begin
  s := '';
  for i := 0 to 6 do
    case i of
      0: s := s + 'z';
      1, 2: s := s + 'a';
      3..4: s := s + 'b';
    else
      s := s + '-';
    end;
  Result := s;
end;)", "zaabb--"},
        {"case string", "function Main: Variant; var s: String; begin s := 'MFJ'; case s of 'S': Result := 1; 'MFJ': Result := 2; end; end;", "2"},
        {"nested routines calls and recursion", "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;\n" + E("Fib(20)"), "6765"},
        {"function name as result", "function Twice(x: Integer): Integer; begin Twice := x * 2; end;\n" + E("Twice(21)"), "42"},
        {"var parameters", "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;\nfunction Main: Variant; var x, y: Integer; begin x := 1; y := 2; Swap(x, y); Result := IntToStr(x) + IntToStr(y); end;", "21"},
        {"const and default parameters", "function Add(const a: Integer; b: Integer = 10): Integer; begin Result := a + b; end;\n" + E("Add(1) + Add(1, 2)"), "14"},
        {"forward call to a later routine", "function Main: Variant; begin Result := Later(2); end;\nfunction Later(x: Integer): Integer; begin Result := x * 3; end;", "6"},
        {"globals initialised and typed", "var g: Integer = 40; h: Double; u;\nconst C = 2;\nfunction Main: Variant; begin h := g + C; u := 'x'; Result := FloatToStr(h) + u; end;", "42x"},
        {"typed variables convert on store", "function Main: Variant; var i: Integer; d: Double; s: String; begin i := 2.5; d := 1; s := 12; Result := IntToStr(i) + FloatToStr(d) + s; end;", "2112"},
        {"case-insensitive names", "VAR Total: INTEGER;\nFUNCTION main: Variant; BEGIN total := 3; RESULT := TOTAL * 2; END;", "6"},
        {"three comment forms", "{ brace }\n(* paren\nstar *)\n// line\nfunction Main: Variant; begin Result := 1 { inline } + (* x *) 2; // end\nend;", "3"},
        {"uses of an engine library", "uses SysUtils, Math;\n" + E("Max(3, 7)"), "7"},
        {"main block is not run by a routine call", "var g: Integer;\nfunction Main: Variant; begin Result := g; end;\nbegin g := 9; end.", "0"},
        {"statements after the declarations", "var g: Integer;\nfunction Main: Variant; begin Result := g; end;\ng := 9;\nMain;", "0"},
        {"nested if else", "function Main: Variant; var a, b: Boolean; begin a := False; b := True; if a then Result := 1 else if b then Result := 2 else Result := 3; end;", "2"},
        {"not binds tighter than =", E("not False = True"), "True"},
        {"routines without parentheses", E("YearOf(Date) + 0"), "2024"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, ArraysAndStrings)
{
    const TCase cases[] = {
        {"static array with bounds", "function Main: Variant; var a: array[1..3] of Integer; i, s: Integer; begin for i := 1 to 3 do a[i] := i * i; s := 0; for i := Low(a) to High(a) do s := s + a[i]; Result := s; end;", "14"},
        {"dynamic array", "function Main: Variant; var a: array of String; begin SetLength(a, 2); a[0] := 'x'; a[1] := 'y'; SetLength(a, 3); Result := IntToStr(Length(a)) + a[0] + a[1] + a[2] + IntToStr(High(a)); end;", "3xy2"},
        {"two dimensions", "function Main: Variant; var m: array[0..1, 0..2] of Integer; begin m[1, 2] := 7; m[0][1] := 3; Result := m[1][2] * 10 + m[0, 1]; end;", "73"},
        {"dynamic arrays are shared, static copied", R"(function Main: Variant;
var d1, d2: array of Integer; s1, s2: array[0..0] of Integer;
begin
  SetLength(d1, 1); d2 := d1; d2[0] := 5;
  s1[0] := 1; s2 := s1; s2[0] := 9;
  Result := IntToStr(d1[0]) + IntToStr(s1[0]);
end;)", "51"},
        {"array index out of bounds", "function Main: Variant;\nvar a: array[0..2] of Integer;\nbegin\n  Result := a[3];\nend;", "!R 4:14 out of bounds"},
        {"string index assignment", "function Main: Variant; var s: String; begin s := 'cat'; s[1] := 'b'; Result := s; end;", "bat"},
        {"string index out of range", E("'abc'[4]"), "!R 3:18 out of range"},
        {"string routines", E("UpperCase(Copy('planning', 1, 4)) + IntToStr(Pos('an', 'planning')) + Trim('  x  ') + LeftStr('abc', 2) + RightStr('abc', 1)"), "PLAN3xabc"},
        {"string replace flags", E("StringReplace('a-b-c', '-', '+', [rfReplaceAll])"), "a+b+c"},
        {"insert and delete", "function Main: Variant; var s: String; begin s := 'abcdef'; Delete(s, 2, 2); Insert('XY', s, 1); Result := s; end;", "XYadef"},
        {"length of string", E("Length('hello')"), "5"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, Exceptions)
{
    const TCase cases[] = {
        {"try except catches", "function Main: Variant; begin try Result := 1 div 0; except Result := 'caught'; end; end;", "caught"},
        {"on E: class with message", "function Main: Variant; begin try StrToInt('abc'); except on E: EConvertError do Result := E.ClassName + ': ' + E.Message; end; end;",
         "EConvertError: 'abc' is not a valid integer value"},
        {"handler picks the matching class", "function Main: Variant; begin try raise EZeroDivide.Create('z'); except on E: EConvertError do Result := 'conv'; on E: EMathError do Result := 'math ' + E.Message; end; end;",
         "math z"},
        {"finally runs and the error goes on", "var g: Integer;\nprocedure P; begin try g := 1; raise Exception.Create('boom'); finally g := g + 10; end; end;\nfunction Main: Variant; begin try P; except Result := IntToStr(g) + ' ' + 'after'; end; end;", "11 after"},
        {"finally on exit", "var g: Integer;\nprocedure P; begin try Exit; finally g := 5; end; end;\nfunction Main: Variant; begin P; Result := g; end;", "5"},
        {"re-raise", "function Main: Variant; begin try try raise Exception.Create('inner'); except raise; end; except on E: Exception do Result := E.Message; end; end;", "inner"},
        {"uncaught raise reaches the host at the raise", "function Main: Variant;\nbegin\n  raise Exception.Create('stop here');\nend;", "!R 3:3 stop here"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, ConversionsRoundingAndFormatting)
{
    const TCase cases[] = {
        {"Round halves to even", E("IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Round(-2.5)) + IntToStr(Round(0.5))"), "24-20"},
        {"integer conversion of doubles halves to even", "function Main: Variant; var i: Integer; begin i := 4.5; Result := i; end;", "4"},
        {"Trunc Ceil Floor", E("IntToStr(Trunc(-2.7)) + IntToStr(Ceil(2.1)) + IntToStr(Floor(-2.1))"), "-23-3"},
        {"Power base first", E("Power(2, 10)"), "1024"},
        {"Min Max keep integers", E("Min(3, 9) + Max(3, 9)"), "12"},
        {"StrToFloat and FloatToStr", E("FloatToStr(StrToFloat('1.25') * 2)"), "2.5"},
        {"FloatToStr general form", E("FloatToStr(1E20) + ' ' + FloatToStr(0.00001) + ' ' + FloatToStr(1/3)"), "1E20 1E-5 0.333333333333333"},
        {"StrToIntDef", E("StrToIntDef('x', -1) + StrToIntDef('41', 0)"), "40"},
        {"bad number text", E("StrToFloat('1,2x')"), "!R 3:13 not a valid floating point value"},
        {"boolean conversions", E("BoolToStr(True, True) + IntToStr(Ord(True)) + BoolToStr(StrToBool('false'), True)"), "True1False"},
        {"Format integers and text", E("Format('%d items, %s, %5.2f|%-4d|', [3, 'ok', 3.14159, 7])"), "3 items, ok,  3.14|7   |"},
        {"Format money and thousands", E("Format('%m %.0n', [1234.5, 1234567.0])"), "$1,234.50 1,234,567"},
        {"Format decimal text halves away from zero", E("Format('%.2f %.0f', [0.125, 2.5])"), "0.13 3"},
        {"FormatFloat", E("FormatFloat('#,##0.00', 1234.567) + ' ' + FormatFloat('0.0;(0.0)', -2.25)"), "1,234.57 (2.3)"},
        {"Format with a wrong argument", E("Format('%d', ['x'])"), "!R 3:13 "},
        {"currency keeps four decimals", "function Main: Variant; var c: Currency; begin c := 10.12345; c := c * 3; Result := c; end;", "30.3705"},
        {"currency plus integer stays currency", "function Main: Variant; var c: Currency; begin c := 1.5; Result := VarType(c + 1) = 6; end;", "True"},
        {"dates encode and step", E("DateToStr(IncMonth(EncodeDate(2024, 1, 31), 1))"), "2/29/2024"},
        {"date arithmetic keeps dates apart from doubles", E("IntToStr(VarType(EncodeDate(2024, 1, 1) + 1)) + ' ' + IntToStr(VarType(EncodeDate(2024, 1, 2) - EncodeDate(2024, 1, 1)))"), "7 5"},
        {"date parts", E("IntToStr(YearOf(EncodeDate(2031, 7, 4))) + IntToStr(MonthOf(EncodeDate(2031, 7, 4))) + IntToStr(DayOf(EncodeDate(2031, 7, 4)))"), "203174"},
        {"today comes from the clock", E("DateToStr(Date) + ' ' + IntToStr(YearsBetween(EncodeDate(1960, 3, 16), Date))"), "3/15/2024 63"},
        {"days between", E("DaysBetween(EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 1))"), "29"},
        {"FormatDateTime", E("FormatDateTime('yyyy-mm-dd hh:nn ''at'' dddd', EncodeDateTime(2024, 7, 4, 15, 5, 0, 0)) + ' / ' + "
                             "FormatDateTime('mmm d, h:mm am/pm', EncodeDateTime(2024, 7, 4, 15, 5, 0, 0))"),
         "2024-07-04 15:05 at Thursday / Jul 4, 3:05 PM"},
        {"invalid date", E("EncodeDate(2023, 2, 29)"), "!R 3:13 "},
        {"FloatToStrF fixed, number, money", E("FloatToStrF(1234.5678, ffFixed, 8, 2) + ' ' + FloatToStrF(1234.5678, ffNumber, 8, 2) + ' ' + "
                                                "FloatToStrF(1234.5678, ffCurrency, 8, 2)"),
         "1234.57 1,234.57 $1,234.57"},
        {"FloatToStrF exponent and general", E("FloatToStrF(1234.5678, ffExponent, 4, 2) + ' ' + FloatToStrF(0.000012345, ffGeneral, 3, 2) + ' ' + "
                                                 "FloatToStrF(1234567, ffFixed, 4, 2)"),
         "1.235E+03 1.23E-05 1.235E+006"},
        {"FloatToStrF takes formats by ordinal only", E("FloatToStrF(1, 5, 15, 2)"), "!R 3:13 Invalid float format"},
        {"FormatCurr keeps every money digit", E("FormatCurr('0.0000', 922337203685.4775) + ' ' + FormatFloat('0.0000', 922337203685.4775)"),
         "922337203685.4775 922337203685.4780"},
        {"StringOfChar", E("StringOfChar('-', 3) + StringOfChar(65, 2) + StringOfChar('x', 0) + '|'"), "---AA|"},
        {"StringOfChar too long", E("StringOfChar('x', 100000000)"), "!R 3:13 String longer than"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, ValuesAtTheEdgesOfTheirRangesAreErrorsOrWrap)
{
    const TCase cases[] = {
        {"Abs of the lowest integer", E("Abs(-9223372036854775807 - 1)"), "!R 3:13 Integer overflow"},
        {"Abs of the lowest money", "function Main: Variant; var c: Currency; begin c := -922337203685477; c := c - 0.5808; Result := Abs(c); end;", "!R 1:"},
        {"Abs of other values", E("IntToStr(Abs(-5)) + ' ' + CurrToStr(Abs(StrToCurr('-2.5'))) + ' ' + FloatToStr(Abs(-1.5))"), "5 2.5 1.5"},
        {"DateToStr of a huge number", E("DateToStr(1e300)"), "!R 3:13 not a valid date"},
        {"dates beyond year 9999", E("YearOf(EncodeDate(9999, 12, 31) + 1)"), "!R 3:13 not a valid date"},
        {"FormatDateTime of NAN", E("FormatDateTime('yyyy', 0 / 0)"), "!R 3:"},
        {"a date shown as text", "function Main: Variant; var d: TDateTime; begin d := 1e300; Result := 'on ' + d; end;", "!R 1:"},
        {"moving a date by billions of months", E("IncMonth(EncodeDate(2024, 1, 1), 2000000000)"), "!R 3:13 out of range"},
        {"money past its range", "function Main: Variant; var c: Currency; begin c := 922337203685477; c := c + c; end;", "!R 1:"},
        {"integer to money past its range", "function Main: Variant; var c: Currency; begin c := 9223372036854775807; end;", "!R 1:"},
        {"Succ and Pred wrap as + does", E("IntToStr(Succ(9223372036854775807)) + ' ' + IntToStr(9223372036854775807 + 1)"),
         "-9223372036854775808 -9223372036854775808"},
        {"for loop up to the highest integer",
         "function Main: Variant; var i, n: Integer; begin n := 0; for i := 9223372036854775806 to 9223372036854775807 do n := n + 1; Result := n; end;", "2"},
        {"for loop down to the lowest integer",
         "function Main: Variant; var i, n: Integer; begin n := 0; for i := -9223372036854775807 downto -9223372036854775807 - 1 do n := n + 1; Result := n; end;", "2"},
        {"set range at the top of the integers", E("Length([9223372036854775806..9223372036854775807])"), "2"},
        {"set range across the whole integer range", E("Length([-9223372036854775807..9223372036854775807])"), "!R 3:20 too large"},
        {"array index far below the bounds",
         "function Main: Variant; var a: array[1..3] of Integer; begin Result := a[-9223372036854775807 - 1]; end;", "!R 1:"},
        {"repeated texts past the limit", E("DupeString('ab', 9223372036854775807)"), "!R 3:13 too long"},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ScriptConformance, CompileErrors)
{
    const TCase cases[] = {
        {"unknown identifier", "function Main: Variant;\nbegin\n  Result := Missing + 1;\nend;", "!C 3:13 Unknown identifier 'Missing'"},
        {"undeclared variable (explicit declarations)", "procedure P;\nbegin\n  x := 1;\nend;\nfunction Main: Variant; begin end;", "!C 3:3 Unknown identifier 'x'"},
        {"missing semicolon", "function Main: Variant;\nbegin\n  Result := 1\n  Result := 2;\nend;", "!C 4:3 ';' expected"},
        {"missing end", "function Main: Variant;\nbegin\n  Result := 1;\n", "!C 4:1 'END' expected"},
        {"wrong argument count", "function F(a: Integer): Integer; begin Result := a; end;\nfunction Main: Variant;\nbegin\n  Result := F(1, 2);\nend;", "!C 4:13 Wrong number of arguments"},
        {"var argument needs a variable", "procedure P(var a: Integer); begin end;\nfunction Main: Variant;\nbegin\n  P(1 + 2);\nend;", "!C 4:7 must be a variable"},
        {"unknown library", "uses NoSuchLibrary;\nfunction Main: Variant; begin end;", "!C 1:6 Unknown library"},
        {"break outside a loop", "function Main: Variant;\nbegin\n  break;\nend;", "!C 3:3 outside a loop"},
        {"unterminated string", "function Main: Variant;\nbegin\n  Result := 'abc;\nend;", "!C 3:13 Unterminated string"},
        {"redeclared", "var a: Integer;\nvar A: String;\nfunction Main: Variant; begin end;", "!C 2:5 redeclared"},
        {"constant from a variable", "var g: Integer;\nconst K = g + 1;\nfunction Main: Variant; begin end;", "!C 2:11 Constant expression expected"},
        {"constant expressions fold", "const K = Chr(65) + 'b'; N = Length('abc') * 2;\n" + E("K + IntToStr(N)"), "Ab6"},
        {"assignment to a constant", "const K = 1;\nfunction Main: Variant;\nbegin\n  K := 2;\nend;", "!C 4:3 cannot be assigned"},
    };
    for (const auto& c : cases) Check(c);
}
