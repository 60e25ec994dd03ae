// The compiler: text to tokens to the resolved tree of ScriptNodes.h.

#include "platform/script/ScriptNodes.h"

#include <QSet>
#include <cmath>

namespace ScriptEngine {

// ---------------------------------------------------------------- lexer

struct TToken
{
    enum TKind : uint8_t { Ident, Int, Float, Str, Sym, End };
    TKind Kind = End;
    QString Text;   // identifier as written, symbol, or string value
    QString Lower;  // identifier in lower case
    int64_t I = 0;
    double D = 0;
    int Row = 1, Col = 1;
};

[[noreturn]] static void CompileError(int aRow, int aCol, const QString& aMsg)
{
    throw EScriptError(aMsg, aRow, aCol, true);
}

static std::vector<TToken> Tokenize(const QString& src)
{
    std::vector<TToken> out;
    const int n = src.size();
    int i = 0, row = 1, lineStart = 0;
    auto newline = [&](int at) { ++row; lineStart = at + 1; };
    auto advanceOver = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            const QChar c = src.at(k);
            if (c == QLatin1Char('\n')) newline(k);
            else if (c == QLatin1Char('\r') && !(k + 1 < n && src.at(k + 1) == QLatin1Char('\n'))) newline(k);
        }
    };
    while (i < n) {
        const QChar c = src.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < n && src.at(i + 1) == QLatin1Char('\n')))) {
            newline(i);
            ++i;
            continue;
        }
        if (c.isSpace() || c.unicode() < 32) { ++i; continue; }
        const int tokRow = row, tokCol = i - lineStart + 1;
        if (c == QLatin1Char('/') && i + 1 < n && src.at(i + 1) == QLatin1Char('/')) {
            while (i < n && src.at(i) != QLatin1Char('\n') && src.at(i) != QLatin1Char('\r')) ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const int e = src.indexOf(QLatin1Char('}'), i + 1);
            if (e < 0) CompileError(tokRow, tokCol, QStringLiteral("Unterminated comment"));
            advanceOver(i, e);
            i = e + 1;
            continue;
        }
        if (c == QLatin1Char('(') && i + 1 < n && src.at(i + 1) == QLatin1Char('*')) {
            const int e = src.indexOf(QLatin1String("*)"), i + 2);
            if (e < 0) CompileError(tokRow, tokCol, QStringLiteral("Unterminated comment"));
            advanceOver(i, e);
            i = e + 2;
            continue;
        }
        TToken t;
        t.Row = tokRow;
        t.Col = tokCol;
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (src.at(j).isLetterOrNumber() || src.at(j) == QLatin1Char('_'))) ++j;
            t.Kind = TToken::Ident;
            t.Text = src.mid(i, j - i);
            t.Lower = t.Text.toLower();
            i = j;
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && src.at(j).isDigit()) ++j;
            bool isFloat = false;
            if (j + 1 < n && src.at(j) == QLatin1Char('.') && src.at(j + 1).isDigit()) {
                isFloat = true;
                ++j;
                while (j < n && src.at(j).isDigit()) ++j;
            }
            if (j < n && (src.at(j) == QLatin1Char('e') || src.at(j) == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (src.at(k) == QLatin1Char('+') || src.at(k) == QLatin1Char('-'))) ++k;
                if (k < n && src.at(k).isDigit()) {
                    isFloat = true;
                    j = k;
                    while (j < n && src.at(j).isDigit()) ++j;
                }
            }
            const QString text = src.mid(i, j - i);
            bool ok = false;
            if (!isFloat) {
                t.I = text.toLongLong(&ok);
                if (ok) t.Kind = TToken::Int;
            }
            if (t.Kind != TToken::Int) {
                t.Kind = TToken::Float;
                t.D = text.toDouble();
            }
            t.Text = text;
            i = j;
        } else if (c == QLatin1Char('$')) {
            int j = i + 1;
            while (j < n && isxdigit(src.at(j).toLatin1())) ++j;
            if (j == i + 1) CompileError(tokRow, tokCol, QStringLiteral("Invalid hexadecimal number"));
            bool ok = false;
            t.I = static_cast<int64_t>(src.mid(i + 1, j - i - 1).toULongLong(&ok, 16));
            if (!ok) CompileError(tokRow, tokCol, QStringLiteral("Invalid hexadecimal number"));
            t.Kind = TToken::Int;
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            QString value;
            while (i < n && (src.at(i) == QLatin1Char('\'') || src.at(i) == QLatin1Char('#'))) {
                if (src.at(i) == QLatin1Char('\'')) {
                    ++i;
                    for (;;) {
                        if (i >= n || src.at(i) == QLatin1Char('\n') || src.at(i) == QLatin1Char('\r'))
                            CompileError(tokRow, tokCol, QStringLiteral("Unterminated string"));
                        if (src.at(i) == QLatin1Char('\'')) {
                            if (i + 1 < n && src.at(i + 1) == QLatin1Char('\'')) { value += QLatin1Char('\''); i += 2; continue; }
                            ++i;
                            break;
                        }
                        value += src.at(i++);
                    }
                } else {
                    ++i;
                    int j = i;
                    int base = 10;
                    if (j < n && src.at(j) == QLatin1Char('$')) { base = 16; ++j; i = j; }
                    while (j < n && (base == 16 ? isxdigit(src.at(j).toLatin1()) : src.at(j).isDigit())) ++j;
                    bool ok = false;
                    const uint code = src.mid(i, j - i).toUInt(&ok, base);
                    if (!ok || code > 0xFFFF) CompileError(tokRow, tokCol, QStringLiteral("Invalid character code"));
                    value += QChar(static_cast<char16_t>(code));
                    i = j;
                }
            }
            t.Kind = TToken::Str;
            t.Text = value;
        } else {
            static const char* two[] = {":=", "<=", ">=", "<>", "..", nullptr};
            t.Kind = TToken::Sym;
            for (int k = 0; two[k]; ++k) {
                if (i + 1 < n && src.at(i) == QLatin1Char(two[k][0]) && src.at(i + 1) == QLatin1Char(two[k][1])) {
                    t.Text = QString::fromLatin1(two[k]);
                    break;
                }
            }
            if (t.Text.isEmpty()) {
                if (!QStringLiteral("+-*/=<>()[],;:.@^").contains(c))
                    CompileError(tokRow, tokCol, QStringLiteral("Illegal character '%1'").arg(c));
                t.Text = c;
            }
            i += t.Text.size();
        }
        out.push_back(std::move(t));
    }
    TToken end;
    end.Kind = TToken::End;
    end.Row = row;
    end.Col = n - lineStart + 1;
    end.Text = QStringLiteral("end of script");
    out.push_back(end);
    return out;
}

static const QSet<QString>& Keywords()
{
    static const QSet<QString> k = {
        "and", "array", "as", "begin", "case", "class", "const", "constructor", "destructor", "div", "do", "downto",
        "else", "end", "except", "finally", "for", "forward", "function", "goto", "if", "in", "is", "label", "mod",
        "nil", "not", "of", "on", "or", "procedure", "program", "raise", "record", "repeat", "set", "shl", "shr",
        "then", "to", "try", "type", "until", "uses", "var", "while", "with", "xor", "out"};
    return k;
}


// ---------------------------------------------------------------- types

static std::shared_ptr<TTypeSpec> MakeType(TTypeSpec::TBase b)
{
    auto t = std::make_shared<TTypeSpec>();
    t->Base = b;
    return t;
}

// ---------------------------------------------------------------- parser

class TParser
{
public:
    TParser(TScripterImpl& s, TCompiled& c, const QString& src) : S(s), C(c), T(Tokenize(src)) {}

    void ParseProgram();

private:
    struct TSym
    {
        enum TKind : uint8_t { Var, Const, Routine } Kind = Var;
        TVarExpr::TWhere Where = TVarExpr::Local;
        int Slot = 0;
        std::shared_ptr<TTypeSpec> Type;
        TScriptValue Value;
        bool ReadOnly = false;
    };
    struct TScope
    {
        QHash<QString, TSym> Syms;
        TRoutine* Routine = nullptr;
        int NextSlot = 0;
    };
    struct TWithInfo
    {
        TVarExpr::TWhere Where;
        int Slot;
    };
    struct TPending
    {
        TDeferredExpr* Node;
        TScope* Scope;
        bool Optional;
    };

    TScripterImpl& S;
    TCompiled& C;
    std::vector<TToken> T;
    size_t P = 0;
    TScope* Local = nullptr;
    std::vector<TWithInfo> Withs;
    std::vector<TPending> Pending;
    std::vector<std::unique_ptr<TScope>> Scopes;   // kept for deferred binding
    int LoopDepth = 0;
    std::vector<TWithInfo> HandlerSlots;           // innermost exception slot for a bare raise
    std::vector<std::pair<int, TScriptValue>> ConstValues;
    QHash<QString, TScriptValue> GlobalConsts;
    std::vector<std::pair<QString, TSym>> HandlerVars;  // "on E:" names in the main block
    mutable TSym GlobalSym;
    int Nesting = 0;
    // Deeply nested text would exhaust the stack (compiling, running or
    // freeing the tree); refuse it as a compile error. Every level of the tree
    // counts: nested statements and parentheses, each member or index of a
    // postfix chain and each comparison in a row.
    static constexpr int kMaxNesting = 400;
    void Nest()
    {
        if (++Nesting > kMaxNesting) ErrorAt(Cur(), QStringLiteral("Statements or expressions nested too deeply"));
    }
    struct TNestGuard
    {
        TParser& Parser;
        explicit TNestGuard(TParser& p) : Parser(p) { Parser.Nest(); }
        ~TNestGuard() { --Parser.Nesting; }
    };
    // Levels added one by one while a loop wraps the tree built so far.
    struct TNestSpan
    {
        TParser& Parser;
        int Count = 0;
        explicit TNestSpan(TParser& p) : Parser(p) {}
        void Add()
        {
            ++Count;
            Parser.Nest();
        }
        ~TNestSpan() { Parser.Nesting -= Count; }
    };

    // A name inside "with" is read once for each with-object and once more
    // outside them; calls nested in calls would multiply that without end.
    static constexpr int64_t kMaxWithWork = 200'000;
    int64_t WithWork = 0;
    void AddWithWork(size_t aTokens, const TToken& at)
    {
        WithWork += static_cast<int64_t>(std::max<size_t>(1, aTokens));
        if (WithWork > kMaxWithWork) ErrorAt(at, QStringLiteral("Names inside WITH nested too deeply"));
    }

    // The end token stays current however far a truncated text is read.
    const TToken& Cur() const { return T[std::min(P, T.size() - 1)]; }
    const TToken& Peek(int k = 1) const { return T[std::min(P + k, T.size() - 1)]; }
    bool IsKw(const char* kw) const { return Cur().Kind == TToken::Ident && Cur().Lower == QLatin1String(kw); }
    bool IsSym(const char* s) const { return Cur().Kind == TToken::Sym && Cur().Text == QLatin1String(s); }
    bool AcceptKw(const char* kw) { if (IsKw(kw)) { ++P; return true; } return false; }
    bool AcceptSym(const char* s) { if (IsSym(s)) { ++P; return true; } return false; }
    [[noreturn]] void ErrorAt(const TToken& t, const QString& msg) const { CompileError(t.Row, t.Col, msg); }
    [[noreturn]] void Expected(const QString& what) const
    {
        const TToken& t = Cur();
        const QString found = t.Kind == TToken::Str ? QLatin1Char('\'') + t.Text + QLatin1Char('\'') : t.Text;
        ErrorAt(t, QStringLiteral("%1 expected but %2 found").arg(what, found));
    }
    void ExpectKw(const char* kw) { if (!AcceptKw(kw)) Expected(QLatin1Char('\'') + QString::fromLatin1(kw).toUpper() + QLatin1Char('\'')); }
    void ExpectSym(const char* s) { if (!AcceptSym(s)) Expected(QLatin1Char('\'') + QString::fromLatin1(s) + QLatin1Char('\'')); }
    QString ExpectIdent()
    {
        if (Cur().Kind != TToken::Ident || Keywords().contains(Cur().Lower)) Expected(QStringLiteral("Identifier"));
        return T[P++].Text;
    }
    template <class N>
    std::unique_ptr<N> Make(const TToken& at)
    {
        auto n = std::make_unique<N>();
        n->Row = at.Row;
        n->Col = at.Col;
        return n;
    }

    // declarations
    void ParseUses();
    void ParseVarSection(std::vector<TStmtPtr>* aInits);
    void ParseConstSection();
    void ParseRoutine();
    std::shared_ptr<TTypeSpec> ParseType();
    int NewSlot(const QString& aName, std::shared_ptr<TTypeSpec> aType, bool aConst, const TToken& at);
    int HiddenSlot(TVarExpr::TWhere& aWhere);
    std::unique_ptr<TVarExpr> VarNode(TVarExpr::TWhere w, int slot, const TToken& at, std::shared_ptr<TTypeSpec> type = {});
    TScriptValue EvalConst(TExpr& e, const TToken& at);

    // statements
    TStmtPtr ParseStatement();
    TStmtPtr ParseBlock();
    std::vector<TStmtPtr> ParseStatementList(std::initializer_list<const char*> aEnd);
    TStmtPtr ParseFor();
    TStmtPtr ParseCase();
    TStmtPtr ParseTry();
    TStmtPtr ParseWith();

    // expressions
    TExprPtr ParseExpr();
    TExprPtr ParseSimple();
    TExprPtr ParseTerm();
    TExprPtr ParseFactor();
    TExprPtr ParsePostfix(TExprPtr base);
    TExprPtr ParseName();
    TExprPtr ParseNameNoWith(bool aOptional);
    std::vector<TExprPtr> ParseArgs(const char* aClose);
    std::vector<std::pair<TExprPtr, TExprPtr>> ParseSetItems();
    TExprPtr ResolveSym(const TSym& sym, const TToken& at, bool aFollowedByParen);
    TExprPtr MakeRoutineCall(TRoutine* r, std::vector<TExprPtr> args, const TToken& at);
    TExprPtr MakeLibCall(TScriptClass* globals, const TScriptMethod* m, const TScriptProp* p, std::vector<TExprPtr> args, const TToken& at);
    const TSym* FindSym(const QString& lower) const;
    bool FindLibraryMember(const QString& lower, TScriptClass*& globals, const TScriptMethod*& m, const TScriptProp*& p, const TScriptValue*& c) const;
    void BindPending();
};

// -- declarations

void TParser::ParseProgram()
{
    std::vector<TStmtPtr> globalInits;
    if (AcceptKw("program")) { ExpectIdent(); ExpectSym(";"); }
    while (IsKw("uses")) ParseUses();
    for (;;) {
        if (IsKw("var")) { ++P; ParseVarSection(&globalInits); }
        else if (IsKw("const")) { ++P; ParseConstSection(); }
        else if (IsKw("procedure") || IsKw("function")) ParseRoutine();
        else if (IsKw("uses")) ParseUses();
        else if (IsKw("type")) ErrorAt(Cur(), QStringLiteral("Type declarations are not supported"));
        else break;
    }
    auto init = Make<TBlockStmt>(Cur());
    init->Body = std::move(globalInits);
    C.GlobalInit = std::move(init);
    if (IsKw("begin")) {
        C.Main = ParseBlock();
        if (!AcceptSym(".")) AcceptSym(";");
    } else if (Cur().Kind != TToken::End) {
        // Statements after the declarations without begin ... end form the main block too.
        auto main = Make<TBlockStmt>(Cur());
        main->Body = ParseStatementList({});
        C.Main = std::move(main);
    }
    if (Cur().Kind != TToken::End) Expected(QStringLiteral("End of script"));
    for (const auto& r : C.Routines)
        if (!r->Defined) ErrorAt(Cur(), QStringLiteral("Unsatisfied forward declaration: '%1'").arg(r->Name));
    BindPending();
    C.GlobalValues.resize(C.Globals.size());
    for (size_t i = 0; i < C.Globals.size(); ++i)
        if (!C.Globals[i].IsConstant) C.GlobalValues[i] = DefaultValue(C.Globals[i].Type.get());
    for (auto& [slot, value] : ConstValues) C.GlobalValues[slot] = value;
}

void TParser::ParseUses()
{
    ExpectKw("uses");
    do {
        const TToken at = Cur();
        const QString name = ExpectIdent();
        if (StandardLibraryNames().contains(name, Qt::CaseInsensitive)) continue;
        int idx = S.LibraryIndex(name);
        if (idx < 0) {
            if (!ScriptLibraries::IsRegistered(name)) ErrorAt(at, QStringLiteral("Unknown library '%1'").arg(name));
            S.Owner.AddLibrary(name, false);
            idx = S.LibraryIndex(name);
        }
        if (idx >= 0 && !S.Libraries[idx].Default) C.UsedLibraries.push_back(idx);
    } while (AcceptSym(","));
    ExpectSym(";");
}

std::shared_ptr<TTypeSpec> TParser::ParseType()
{
    TNestGuard guard(*this);
    if (AcceptKw("array")) {
        auto t = MakeType(TTypeSpec::Array);
        if (AcceptSym("[")) {
            do {
                const TToken at = Cur();
                auto lo = ParseSimple();
                ExpectSym("..");
                auto hi = ParseSimple();
                int64_t a = 0, b = 0, width = 0;
                try {
                    a = EvalConst(*lo, at).ToInteger();
                    b = EvalConst(*hi, at).ToInteger();
                } catch (const Exception& e) {
                    ErrorAt(at, e.Message());
                }
                if (b < a || __builtin_sub_overflow(b, a, &width) || width >= ScriptValues::MaxArrayLength)
                    ErrorAt(at, QStringLiteral("Invalid array bounds"));
                t->Bounds.emplace_back(a, b);
            } while (AcceptSym(","));
            ExpectSym("]");
        }
        ExpectKw("of");
        t->Element = ParseType();
        int64_t cells = 1;
        int dims = 0;
        for (const TTypeSpec* x = t.get(); x && x->Base == TTypeSpec::Array; x = x->Element.get()) {
            dims += std::max<int>(1, static_cast<int>(x->Bounds.size()));
            for (const auto& [lo, hi] : x->Bounds) {
                cells *= (hi - lo + 1);
                if (cells > ScriptValues::MaxArrayLength) ErrorAt(Cur(), QStringLiteral("Array type too large"));
            }
        }
        if (dims > ScriptValues::MaxArrayNesting)
            ErrorAt(Cur(), QStringLiteral("Array type nested more than %1 deep").arg(ScriptValues::MaxArrayNesting));
        return t;
    }
    if (AcceptKw("set")) {
        ExpectKw("of");
        ParseType();
        return MakeType(TTypeSpec::Integer);
    }
    const TToken at = Cur();
    if (Cur().Kind != TToken::Ident) Expected(QStringLiteral("Type name"));
    const QString name = T[P++].Lower;
    static const QHash<QString, TTypeSpec::TBase> names = {
        {"integer", TTypeSpec::Integer}, {"int64", TTypeSpec::Integer}, {"longint", TTypeSpec::Integer},
        {"cardinal", TTypeSpec::Integer}, {"longword", TTypeSpec::Integer}, {"word", TTypeSpec::Integer},
        {"byte", TTypeSpec::Integer}, {"smallint", TTypeSpec::Integer}, {"shortint", TTypeSpec::Integer},
        {"uint64", TTypeSpec::Integer}, {"nativeint", TTypeSpec::Integer},
        {"double", TTypeSpec::Double}, {"extended", TTypeSpec::Double}, {"single", TTypeSpec::Double},
        {"real", TTypeSpec::Double}, {"currency", TTypeSpec::Currency},
        {"string", TTypeSpec::String}, {"ansistring", TTypeSpec::String}, {"widestring", TTypeSpec::String},
        {"unicodestring", TTypeSpec::String}, {"shortstring", TTypeSpec::String}, {"char", TTypeSpec::String},
        {"widechar", TTypeSpec::String}, {"ansichar", TTypeSpec::String},
        {"boolean", TTypeSpec::Boolean}, {"bytebool", TTypeSpec::Boolean}, {"wordbool", TTypeSpec::Boolean},
        {"longbool", TTypeSpec::Boolean},
        {"tdatetime", TTypeSpec::Date}, {"tdate", TTypeSpec::Date}, {"ttime", TTypeSpec::Date},
        {"variant", TTypeSpec::Variant}, {"olevariant", TTypeSpec::Variant}, {"tobject", TTypeSpec::Object}};
    const auto it = names.find(name);
    if (it != names.end()) {
        if (it.value() == TTypeSpec::String && AcceptSym("[")) { ParseSimple(); ExpectSym("]"); }
        return MakeType(it.value());
    }
    if (TScriptClass* cls = S.FindClass(name)) {
        auto t = MakeType(TTypeSpec::Object);
        t->Class = cls;
        return t;
    }
    // Enumerations and other host type names are held as they come.
    Q_UNUSED(at);
    return nullptr;
}

std::unique_ptr<TVarExpr> TParser::VarNode(TVarExpr::TWhere w, int slot, const TToken& at, std::shared_ptr<TTypeSpec> type)
{
    auto v = Make<TVarExpr>(at);
    v->Where = w;
    v->Slot = slot;
    v->VarType = std::move(type);
    return v;
}

int TParser::NewSlot(const QString& aName, std::shared_ptr<TTypeSpec> aType, bool aConst, const TToken& at)
{
    const QString lower = aName.toLower();
    if (Local) {
        if (Local->Syms.contains(lower)) ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(aName));
        TSym s;
        s.Kind = TSym::Var;
        s.Where = TVarExpr::Local;
        s.Slot = Local->NextSlot++;
        s.Type = aType;
        Local->Syms.insert(lower, s);
        if (aType) Local->Routine->TypedLocals.emplace_back(s.Slot, aType);
        return s.Slot;
    }
    if (C.GlobalByName.contains(lower) || C.RoutineByName.contains(lower))
        ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(aName));
    const int slot = static_cast<int>(C.Globals.size());
    C.Globals.push_back(TGlobal{aName, aConst, aType});
    C.GlobalByName.insert(lower, slot);
    return slot;
}

int TParser::HiddenSlot(TVarExpr::TWhere& aWhere)
{
    if (Local) {
        aWhere = TVarExpr::Local;
        return Local->NextSlot++;
    }
    aWhere = TVarExpr::Global;
    const int slot = static_cast<int>(C.Globals.size());
    C.Globals.push_back(TGlobal{QString(), false, nullptr});
    return slot;
}

// Whether an expression can run before the script has storage: literals,
// operators and library routines over such expressions.
static bool IsFoldable(const TExpr& e)
{
    if (e.IsConstant()) return true;
    if (auto* b = dynamic_cast<const TBinaryExpr*>(&e)) return IsFoldable(*b->L) && IsFoldable(*b->R);
    if (auto* b = dynamic_cast<const TBinaryIntConstExpr*>(&e)) return IsFoldable(*b->L);
    if (auto* b = dynamic_cast<const TShortCircuitExpr*>(&e)) return IsFoldable(*b->L) && IsFoldable(*b->R);
    if (auto* c = dynamic_cast<const TChainExpr*>(&e)) {
        if (!IsFoldable(*c->First)) return false;
        for (const auto& k : c->Links)
            if (k.R && !IsFoldable(*k.R)) return false;
        return true;
    }
    if (auto* u = dynamic_cast<const TUnaryExpr*>(&e)) return IsFoldable(*u->E);
    auto items = [](const std::vector<std::pair<TExprPtr, TExprPtr>>& list) {
        for (const auto& [lo, hi] : list)
            if (!IsFoldable(*lo) || (hi && !IsFoldable(*hi))) return false;
        return true;
    };
    if (auto* st = dynamic_cast<const TSetExpr*>(&e)) return items(st->Items);
    if (auto* in = dynamic_cast<const TInRangesExpr*>(&e)) return IsFoldable(*in->E) && items(in->Items);
    if (auto* in = dynamic_cast<const TInMaskExpr*>(&e)) return IsFoldable(*in->E) && IsFoldable(*in->Mask);
    if (auto* c = dynamic_cast<const TLibCallExpr*>(&e)) {
        if (!c->Method) return false;
        for (const auto& a : c->Args)
            if (!IsFoldable(*a)) return false;
        return true;
    }
    if (auto* i = dynamic_cast<const TIntrinsicExpr*>(&e)) {
        if (i->Kind != TIntrinsicExpr::Length && i->Kind != TIntrinsicExpr::High && i->Kind != TIntrinsicExpr::Low) return false;
        return IsFoldable(*i->Args[0]);
    }
    return false;
}

TScriptValue TParser::EvalConst(TExpr& e, const TToken& at)
{
    // Constant expressions may call routines (Chr, Trunc); they run once, here.
    // Anything that reads a variable has no storage yet and is refused.
    if (!e.IsConstant() && !IsFoldable(e)) ErrorAt(at, QStringLiteral("Constant expression expected"));
    TExec ex(S, nullptr);
    try {
        return e.Eval(ex);
    } catch (const TScriptThrow& t) {
        ErrorAt(at, t.Message);
    } catch (...) {
        ErrorAt(at, QStringLiteral("Constant expression expected"));
    }
}

void TParser::ParseVarSection(std::vector<TStmtPtr>* aInits)
{
    while (Cur().Kind == TToken::Ident && !Keywords().contains(Cur().Lower)) {
        std::vector<std::pair<QString, TToken>> names;
        do {
            const TToken at = Cur();
            names.emplace_back(ExpectIdent(), at);
        } while (AcceptSym(","));
        std::shared_ptr<TTypeSpec> type;
        if (AcceptSym(":")) type = ParseType();
        TExprPtr init;
        TToken initAt = Cur();
        if (AcceptSym("=") || AcceptSym(":=")) init = ParseExpr();
        ExpectSym(";");
        for (const auto& [name, at] : names) {
            const int slot = NewSlot(name, type, false, at);
            if (init) {
                auto st = Make<TAssignStmt>(initAt);
                st->Target = VarNode(Local ? TVarExpr::Local : TVarExpr::Global, slot, at, type);
                if (names.size() > 1) ErrorAt(initAt, QStringLiteral("Only one variable can be initialised"));
                st->Value = std::move(init);
                aInits->push_back(std::move(st));
            }
        }
    }
}

void TParser::ParseConstSection()
{
    while (Cur().Kind == TToken::Ident && !Keywords().contains(Cur().Lower)) {
        const TToken at = Cur();
        const QString name = ExpectIdent();
        std::shared_ptr<TTypeSpec> type;
        if (AcceptSym(":")) type = ParseType();
        if (!AcceptSym("=")) Expected(QStringLiteral("'='"));
        const TToken valueAt = Cur();
        auto e = ParseExpr();
        ExpectSym(";");
        TScriptValue v = EvalConst(*e, valueAt);
        if (type) {
            try { v = Coerce(v, type.get()); } catch (const Exception& ex) { ErrorAt(valueAt, ex.Message()); }
        }
        if (Local) {
            const QString lower = name.toLower();
            if (Local->Syms.contains(lower)) ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(name));
            TSym s;
            s.Kind = TSym::Const;
            s.Value = v;
            Local->Syms.insert(lower, s);
        } else {
            const int slot = NewSlot(name, type, true, at);
            ConstValues.emplace_back(slot, v);
            GlobalConsts.insert(name.toLower(), v);
        }
    }
}

void TParser::ParseRoutine()
{
    const bool isFunction = IsKw("function");
    ++P;
    const TToken at = Cur();
    const QString name = ExpectIdent();
    const QString lower = name.toLower();
    auto r = std::make_unique<TRoutine>();
    r->Name = name;
    r->Row = at.Row;
    r->Col = at.Col;
    r->IsFunction = isFunction;
    if (AcceptSym("(")) {
        if (!IsSym(")")) {
            do {
                bool byRef = false, isConst = false;
                if (AcceptKw("var") || AcceptKw("out")) byRef = true;
                else if (AcceptKw("const")) isConst = true;
                std::vector<QString> names;
                do names.push_back(ExpectIdent()); while (AcceptSym(","));
                std::shared_ptr<TTypeSpec> type;
                if (AcceptSym(":")) type = ParseType();
                bool hasDefault = false;
                TScriptValue def;
                if (AcceptSym("=")) {
                    const TToken dAt = Cur();
                    auto e = ParseExpr();
                    def = EvalConst(*e, dAt);
                    hasDefault = true;
                }
                for (const auto& n : names) r->Params.push_back(TParam{n, byRef, isConst, type, hasDefault, def});
            } while (AcceptSym(";"));
        }
        ExpectSym(")");
    }
    if (isFunction && AcceptSym(":")) r->ResultType = ParseType();
    ExpectSym(";");

    TRoutine* routine = nullptr;
    auto existing = C.RoutineByName.find(lower);
    if (existing != C.RoutineByName.end()) {
        if (existing.value()->Defined) ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(name));
        routine = existing.value();
        if (routine->Params.size() != r->Params.size()) ErrorAt(at, QStringLiteral("Declaration of '%1' differs from its forward declaration").arg(name));
    } else {
        if (C.GlobalByName.contains(lower)) ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(name));
        routine = r.get();
        C.RoutineByName.insert(lower, routine);
        C.Routines.push_back(std::move(r));
    }
    if (AcceptKw("forward")) {
        ExpectSym(";");
        return;
    }

    auto scope = std::make_unique<TScope>();
    scope->Routine = routine;
    TScope* saved = Local;
    Local = scope.get();
    routine->TypedLocals.clear();
    for (size_t i = 0; i < routine->Params.size(); ++i) {
        const TParam& p = routine->Params[i];
        TSym s;
        s.Kind = TSym::Var;
        s.Where = p.ByRef ? TVarExpr::Ref : TVarExpr::Local;
        s.Slot = static_cast<int>(i);
        s.Type = p.Type;
        s.ReadOnly = p.IsConst;
        if (scope->Syms.contains(p.Name.toLower())) ErrorAt(at, QStringLiteral("Identifier redeclared: '%1'").arg(p.Name));
        scope->Syms.insert(p.Name.toLower(), s);
    }
    scope->NextSlot = static_cast<int>(routine->Params.size());
    if (isFunction) {
        routine->ResultSlot = scope->NextSlot++;
        TSym s;
        s.Kind = TSym::Var;
        s.Where = TVarExpr::Local;
        s.Slot = routine->ResultSlot;
        s.Type = routine->ResultType;
        scope->Syms.insert(QStringLiteral("result"), s);
        if (routine->ResultType) routine->TypedLocals.emplace_back(s.Slot, routine->ResultType);
    }
    std::vector<TStmtPtr> inits;
    for (;;) {
        if (AcceptKw("var")) ParseVarSection(&inits);
        else if (AcceptKw("const")) ParseConstSection();
        else if (IsKw("procedure") || IsKw("function")) ErrorAt(Cur(), QStringLiteral("Nested routines are not supported"));
        else break;
    }
    if (!IsKw("begin")) Expected(QStringLiteral("'BEGIN'"));
    auto body = ParseBlock();
    ExpectSym(";");
    if (!inits.empty()) {
        auto block = Make<TBlockStmt>(at);
        block->Body = std::move(inits);
        block->Body.push_back(std::move(body));
        body = std::move(block);
    }
    routine->Body = std::move(body);
    routine->Defined = true;
    routine->FrameSize = scope->NextSlot;
    Local = saved;
    Scopes.push_back(std::move(scope));
}

// -- statements

TStmtPtr TParser::ParseBlock()
{
    const TToken at = Cur();
    ExpectKw("begin");
    auto b = Make<TBlockStmt>(at);
    b->Body = ParseStatementList({"end"});
    ExpectKw("end");
    return b;
}

std::vector<TStmtPtr> TParser::ParseStatementList(std::initializer_list<const char*> aEnd)
{
    std::vector<TStmtPtr> out;
    auto atEnd = [&] {
        for (const char* e : aEnd) if (IsKw(e)) return true;
        return Cur().Kind == TToken::End;
    };
    while (!atEnd()) {
        if (AcceptSym(";")) continue;
        if (auto s = ParseStatement()) out.push_back(std::move(s));
        if (atEnd()) break;
        if (!AcceptSym(";")) Expected(QStringLiteral("';'"));
    }
    return out;
}

TStmtPtr TParser::ParseStatement()
{
    TNestGuard guard(*this);
    const TToken at = Cur();
    if (IsSym(";")) return nullptr;
    if (IsKw("begin")) return ParseBlock();
    if (AcceptKw("if")) {
        auto s = Make<TIfStmt>(at);
        s->Cond = ParseExpr();
        ExpectKw("then");
        if (!IsKw("else")) s->Then = ParseStatement();
        if (AcceptKw("else")) s->Else = ParseStatement();
        return s;
    }
    if (AcceptKw("while")) {
        auto s = Make<TWhileStmt>(at);
        s->Cond = ParseExpr();
        ExpectKw("do");
        ++LoopDepth;
        s->Body = ParseStatement();
        --LoopDepth;
        return s;
    }
    if (AcceptKw("repeat")) {
        auto s = Make<TRepeatStmt>(at);
        auto b = Make<TBlockStmt>(at);
        ++LoopDepth;
        b->Body = ParseStatementList({"until"});
        --LoopDepth;
        ExpectKw("until");
        s->Body = std::move(b);
        s->Cond = ParseExpr();
        return s;
    }
    if (IsKw("for")) return ParseFor();
    if (IsKw("case")) return ParseCase();
    if (IsKw("try")) return ParseTry();
    if (IsKw("with")) return ParseWith();
    if (AcceptKw("raise")) {
        auto s = Make<TRaiseStmt>(at);
        if (!IsSym(";") && !IsKw("end") && !IsKw("except") && !IsKw("finally") && !IsKw("else") && !IsKw("until"))
            s->Value = ParseExpr();
        else if (HandlerSlots.empty())
            ErrorAt(at, QStringLiteral("Re-raise outside an exception handler"));
        else
            s->Current = VarNode(HandlerSlots.back().Where, HandlerSlots.back().Slot, at);
        return s;
    }
    if (Cur().Kind == TToken::Ident && !FindSym(Cur().Lower)) {
        const QString& w = Cur().Lower;
        if (w == QLatin1String("break") || w == QLatin1String("continue")) {
            if (LoopDepth == 0) ErrorAt(at, QStringLiteral("%1 outside a loop").arg(Cur().Text));
            ++P;
            auto s = Make<TFlowStmt>(at);
            s->Flow = w == QLatin1String("break") ? TFlow::Break : TFlow::Continue;
            return s;
        }
        if (w == QLatin1String("exit")) {
            ++P;
            auto s = Make<TFlowStmt>(at);
            s->Flow = TFlow::Exit;
            if (AcceptSym("(")) {
                if (!IsSym(")")) {
                    const TToken vAt = Cur();
                    s->Value = ParseExpr();
                    if (!Local || !Local->Routine->IsFunction) ErrorAt(vAt, QStringLiteral("Exit with a value outside a function"));
                    s->ResultOwned = VarNode(TVarExpr::Local, Local->Routine->ResultSlot, vAt, Local->Routine->ResultType);
                }
                ExpectSym(")");
            }
            return s;
        }
    }
    auto e = ParseExpr();
    if (IsSym(":=")) {
        const TToken opAt = Cur();
        ++P;
        if (!e->IsAssignable()) ErrorAt(at, QStringLiteral("Left side cannot be assigned to"));
        if (auto* v = dynamic_cast<TVarExpr*>(e.get())) {
            auto s = Make<TAssignVarStmt>(opAt);
            e.release();
            s->Target.reset(v);
            s->Value = ParseExpr();
            return s;
        }
        auto s = Make<TAssignStmt>(opAt);
        s->Target = std::move(e);
        s->Value = ParseExpr();
        return s;
    }
    auto s = Make<TExprStmt>(at);
    s->E = std::move(e);
    return s;
}

TStmtPtr TParser::ParseFor()
{
    const TToken at = Cur();
    ExpectKw("for");
    const TToken varAt = Cur();
    if (varAt.Kind != TToken::Ident || Keywords().contains(varAt.Lower)) Expected(QStringLiteral("Identifier"));
    auto v = ParseNameNoWith(false);
    auto* var = dynamic_cast<TVarExpr*>(v.get());
    if (!var || !var->IsAddressable()) ErrorAt(varAt, QStringLiteral("For loop control variable must be a simple variable"));
    auto s = Make<TForStmt>(at);
    s->Var.reset(static_cast<TVarExpr*>(v.release()));
    ExpectSym(":=");
    s->From = ParseExpr();
    if (AcceptKw("downto")) s->Down = true;
    else ExpectKw("to");
    s->To = ParseExpr();
    ExpectKw("do");
    ++LoopDepth;
    s->Body = ParseStatement();
    --LoopDepth;
    return s;
}

TStmtPtr TParser::ParseCase()
{
    const TToken at = Cur();
    ExpectKw("case");
    auto s = Make<TCaseStmt>(at);
    s->Selector = ParseExpr();
    ExpectKw("of");
    while (!IsKw("else") && !IsKw("end")) {
        TCaseStmt::TBranch br;
        do {
            auto lo = ParseExpr();
            TExprPtr hi;
            if (AcceptSym("..")) hi = ParseExpr();
            br.Labels.emplace_back(std::move(lo), std::move(hi));
        } while (AcceptSym(","));
        ExpectSym(":");
        br.Body = ParseStatement();
        s->Branches.push_back(std::move(br));
        if (!AcceptSym(";")) break;
    }
    if (AcceptKw("else")) {
        auto b = Make<TBlockStmt>(Cur());
        b->Body = ParseStatementList({"end"});
        s->Else = std::move(b);
    }
    ExpectKw("end");
    return s;
}

TStmtPtr TParser::ParseTry()
{
    const TToken at = Cur();
    ExpectKw("try");
    auto body = Make<TBlockStmt>(at);
    body->Body = ParseStatementList({"except", "finally"});
    if (AcceptKw("finally")) {
        auto s = Make<TTryFinallyStmt>(at);
        s->Body = std::move(body);
        auto f = Make<TBlockStmt>(Cur());
        f->Body = ParseStatementList({"end"});
        s->Finally = std::move(f);
        ExpectKw("end");
        return s;
    }
    ExpectKw("except");
    auto s = Make<TTryExceptStmt>(at);
    s->Body = std::move(body);
    TVarExpr::TWhere where;
    const int cur = HiddenSlot(where);
    s->CurrentSlot = VarNode(where, cur, at);
    HandlerSlots.push_back(TWithInfo{where, cur});
    if (IsKw("on")) {
        while (AcceptKw("on")) {
            TTryExceptStmt::THandler h;
            const TToken nAt = Cur();
            QString first = ExpectIdent();
            QString className = first;
            if (AcceptSym(":")) {
                const TToken cAt = Cur();
                className = ExpectIdent();
                TVarExpr::TWhere w;
                const int slot = HiddenSlot(w);
                h.Var = VarNode(w, slot, nAt);
                // The handler's variable is visible only inside its body.
                h.Class = S.FindClass(className);
                if (!h.Class) ErrorAt(cAt, QStringLiteral("Unknown exception class '%1'").arg(className));
                ExpectKw("do");
                TSym sym;
                sym.Kind = TSym::Var;
                sym.Where = w;
                sym.Slot = slot;
                const QString key = first.toLower();
                if (Local) {
                    const auto old = Local->Syms.value(key);
                    const bool had = Local->Syms.contains(key);
                    Local->Syms.insert(key, sym);
                    h.Body = ParseStatement();
                    if (had) Local->Syms.insert(key, old); else Local->Syms.remove(key);
                } else {
                    HandlerVars.push_back({key, sym});
                    h.Body = ParseStatement();
                    HandlerVars.pop_back();
                }
            } else {
                h.Class = S.FindClass(className);
                if (!h.Class) ErrorAt(nAt, QStringLiteral("Unknown exception class '%1'").arg(className));
                ExpectKw("do");
                h.Body = ParseStatement();
            }
            s->Handlers.push_back(std::move(h));
            AcceptSym(";");
        }
        if (AcceptKw("else")) {
            auto b = Make<TBlockStmt>(Cur());
            b->Body = ParseStatementList({"end"});
            s->Else = std::move(b);
        }
    } else {
        auto b = Make<TBlockStmt>(Cur());
        b->Body = ParseStatementList({"end"});
        s->Else = std::move(b);
    }
    HandlerSlots.pop_back();
    ExpectKw("end");
    return s;
}

TStmtPtr TParser::ParseWith()
{
    const TToken at = Cur();
    ExpectKw("with");
    auto s = Make<TWithStmt>(at);
    size_t added = 0;
    do {
        const TToken eAt = Cur();
        auto e = ParseExpr();
        TVarExpr::TWhere where;
        const int slot = HiddenSlot(where);
        s->Slots.emplace_back(VarNode(where, slot, eAt), std::move(e));
        Withs.push_back(TWithInfo{where, slot});
        ++added;
    } while (AcceptSym(","));
    ExpectKw("do");
    s->Body = ParseStatement();
    Withs.resize(Withs.size() - added);
    return s;
}

// -- expressions

static TExprPtr Binary(TBinaryOp op, TExprPtr l, TExprPtr r, const TToken& at)
{
    if (auto* k = dynamic_cast<TConstExpr*>(r.get()); k && k->Value.IsInteger() && op != TBinaryOp::And && op != TBinaryOp::Or) {
        auto n = std::make_unique<TBinaryIntConstExpr>();
        n->Row = at.Row;
        n->Col = at.Col;
        n->Op = op;
        n->L = std::move(l);
        n->K = k->Value.RawInt();
        return n;
    }
    auto n = std::make_unique<TBinaryExpr>();
    n->Row = at.Row;
    n->Col = at.Col;
    n->Op = op;
    n->L = std::move(l);
    n->R = std::move(r);
    return n;
}

TExprPtr TParser::ParseExpr()
{
    TNestGuard guard(*this);
    TNestSpan span(*this);
    auto l = ParseSimple();
    for (;;) {
        const TToken at = Cur();
        TBinaryOp op;
        if (IsSym("=")) op = TBinaryOp::Eq;
        else if (IsSym("<>")) op = TBinaryOp::Ne;
        else if (IsSym("<")) op = TBinaryOp::Lt;
        else if (IsSym("<=")) op = TBinaryOp::Le;
        else if (IsSym(">")) op = TBinaryOp::Gt;
        else if (IsSym(">=")) op = TBinaryOp::Ge;
        else if (IsKw("in")) {
            ++P;
            span.Add();
            if (IsSym("[")) {
                ++P;
                auto n = Make<TInRangesExpr>(at);
                n->E = std::move(l);
                n->Items = ParseSetItems();
                ExpectSym("]");
                l = std::move(n);
            } else {
                auto n = Make<TInMaskExpr>(at);
                n->E = std::move(l);
                n->Mask = ParseSimple();
                l = std::move(n);
            }
            continue;
        } else return l;
        ++P;
        span.Add();
        l = Binary(op, std::move(l), ParseSimple(), at);
    }
}

// The operands of one precedence level: one operator gives its own node, more
// a chain evaluated in a loop.
static TExprPtr ChainOf(TExprPtr aFirst, std::vector<TChainExpr::TLink> aLinks)
{
    if (aLinks.empty()) return aFirst;
    if (aLinks.size() == 1) {
        TChainExpr::TLink& k = aLinks.front();
        const TToken at = [&] { TToken t; t.Row = k.Row; t.Col = k.Col; return t; }();
        if (k.Kind == TChainExpr::TLink::Plain) return Binary(k.Op, std::move(aFirst), std::move(k.R), at);
        auto n = std::make_unique<TShortCircuitExpr>();
        n->Row = k.Row;
        n->Col = k.Col;
        n->IsAnd = k.Kind == TChainExpr::TLink::And;
        n->L = std::move(aFirst);
        n->R = std::move(k.R);
        return n;
    }
    auto c = std::make_unique<TChainExpr>();
    c->Row = aLinks.front().Row;
    c->Col = aLinks.front().Col;
    for (TChainExpr::TLink& k : aLinks) {
        auto* lit = dynamic_cast<TConstExpr*>(k.R.get());
        if (k.Kind == TChainExpr::TLink::Plain && lit && lit->Value.IsInteger()) {
            k.HasK = true;
            k.K = lit->Value.RawInt();
            k.R.reset();
        }
    }
    c->First = std::move(aFirst);
    c->Links = std::move(aLinks);
    return c;
}

static TChainExpr::TLink ChainLink(TBinaryOp aOp, TChainExpr::TLink::TKind aKind, TExprPtr aRight, const TToken& at)
{
    TChainExpr::TLink k;
    k.Row = at.Row;
    k.Col = at.Col;
    k.Op = aOp;
    k.Kind = aKind;
    k.R = std::move(aRight);
    return k;
}

TExprPtr TParser::ParseSimple()
{
    using TLink = TChainExpr::TLink;
    const TToken first = Cur();
    TExprPtr l;
    if (AcceptSym("-")) {
        auto n = Make<TUnaryExpr>(first);
        n->E = ParseTerm();
        l = std::move(n);
    } else {
        AcceptSym("+");
        l = ParseTerm();
    }
    std::vector<TLink> links;
    for (;;) {
        const TToken at = Cur();
        if (AcceptSym("+")) links.push_back(ChainLink(TBinaryOp::Add, TLink::Plain, ParseTerm(), at));
        else if (AcceptSym("-")) links.push_back(ChainLink(TBinaryOp::Sub, TLink::Plain, ParseTerm(), at));
        else if (AcceptKw("xor")) links.push_back(ChainLink(TBinaryOp::Xor, TLink::Plain, ParseTerm(), at));
        else if (AcceptKw("or")) links.push_back(ChainLink(TBinaryOp::Or, TLink::Or, ParseTerm(), at));
        else return ChainOf(std::move(l), std::move(links));
    }
}

TExprPtr TParser::ParseTerm()
{
    using TLink = TChainExpr::TLink;
    auto l = ParseFactor();
    std::vector<TLink> links;
    for (;;) {
        const TToken at = Cur();
        if (AcceptSym("*")) links.push_back(ChainLink(TBinaryOp::Mul, TLink::Plain, ParseFactor(), at));
        else if (AcceptSym("/")) links.push_back(ChainLink(TBinaryOp::Divide, TLink::Plain, ParseFactor(), at));
        else if (AcceptKw("div")) links.push_back(ChainLink(TBinaryOp::IntDiv, TLink::Plain, ParseFactor(), at));
        else if (AcceptKw("mod")) links.push_back(ChainLink(TBinaryOp::Mod, TLink::Plain, ParseFactor(), at));
        else if (AcceptKw("shl")) links.push_back(ChainLink(TBinaryOp::Shl, TLink::Plain, ParseFactor(), at));
        else if (AcceptKw("shr")) links.push_back(ChainLink(TBinaryOp::Shr, TLink::Plain, ParseFactor(), at));
        else if (AcceptKw("and")) links.push_back(ChainLink(TBinaryOp::And, TLink::And, ParseFactor(), at));
        else return ChainOf(std::move(l), std::move(links));
    }
}

std::vector<std::pair<TExprPtr, TExprPtr>> TParser::ParseSetItems()
{
    std::vector<std::pair<TExprPtr, TExprPtr>> items;
    if (IsSym("]")) return items;
    do {
        auto lo = ParseExpr();
        TExprPtr hi;
        if (AcceptSym("..")) hi = ParseExpr();
        items.emplace_back(std::move(lo), std::move(hi));
    } while (AcceptSym(","));
    return items;
}

TExprPtr TParser::ParseFactor()
{
    TNestGuard guard(*this);
    const TToken at = Cur();
    switch (at.Kind) {
    case TToken::Int: {
        ++P;
        auto c = Make<TConstExpr>(at);
        c->Value = TScriptValue(at.I);
        return ParsePostfix(std::move(c));
    }
    case TToken::Float: {
        ++P;
        auto c = Make<TConstExpr>(at);
        c->Value = TScriptValue(at.D);
        return c;
    }
    case TToken::Str: {
        ++P;
        auto c = Make<TConstExpr>(at);
        c->Value = TScriptValue(at.Text);
        return ParsePostfix(std::move(c));
    }
    case TToken::End:
        Expected(QStringLiteral("Expression"));
    default:
        break;
    }
    if (AcceptSym("(")) {
        auto e = ParseExpr();
        ExpectSym(")");
        return ParsePostfix(std::move(e));
    }
    if (AcceptSym("[")) {
        auto n = Make<TSetExpr>(at);
        n->Items = ParseSetItems();
        ExpectSym("]");
        return n;
    }
    if (AcceptKw("not")) {
        auto n = Make<TUnaryExpr>(at);
        n->IsNot = true;
        n->E = ParseFactor();
        return n;
    }
    if (AcceptSym("-")) {
        auto n = Make<TUnaryExpr>(at);
        n->E = ParseFactor();
        return n;
    }
    if (AcceptSym("+")) return ParseFactor();
    if (AcceptKw("nil")) {
        auto c = Make<TConstExpr>(at);
        c->Value = TScriptValue::Object(0);
        return c;
    }
    if (at.Kind == TToken::Ident && !Keywords().contains(at.Lower)) return ParsePostfix(ParseName());
    Expected(QStringLiteral("Expression"));
}

std::vector<TExprPtr> TParser::ParseArgs(const char* aClose)
{
    std::vector<TExprPtr> args;
    if (!IsSym(aClose)) {
        do args.push_back(ParseExpr()); while (AcceptSym(","));
    }
    ExpectSym(aClose);
    return args;
}

TExprPtr TParser::ParsePostfix(TExprPtr base)
{
    TNestSpan span(*this);
    for (;;) {
        const TToken at = Cur();
        if (IsSym(".") && Peek().Kind == TToken::Ident) {
            span.Add();
            ++P;
            const TToken nameAt = Cur();
            auto m = Make<TMemberExpr>(nameAt);
            m->Name = T[P++].Text;
            m->Object = std::move(base);
            if (AcceptSym("(")) m->Args = ParseArgs(")");
            else if (AcceptSym("[")) { m->Args = ParseArgs("]"); m->Bracketed = true; }
            for (const auto& a : m->Args) m->ArgRefs.push_back(a->IsAddressable());
            base = std::move(m);
        } else if (IsSym("[")) {
            span.Add();
            ++P;
            auto n = Make<TIndexExpr>(at);
            n->Base = std::move(base);
            n->Indexes = ParseArgs("]");
            base = std::move(n);
        } else {
            return base;
        }
    }
}

const TParser::TSym* TParser::FindSym(const QString& lower) const
{
    if (Local) {
        auto it = Local->Syms.find(lower);
        if (it != Local->Syms.end()) return &it.value();
    }
    for (auto it = HandlerVars.rbegin(); it != HandlerVars.rend(); ++it)
        if (it->first == lower) return &it->second;
    auto g = C.GlobalByName.find(lower);
    if (g != C.GlobalByName.end()) {
        GlobalSym.Kind = C.Globals[g.value()].IsConstant ? TSym::Const : TSym::Var;
        GlobalSym.Where = TVarExpr::Global;
        GlobalSym.Slot = g.value();
        GlobalSym.Type = C.Globals[g.value()].Type;
        GlobalSym.Value = GlobalConsts.value(lower);
        GlobalSym.ReadOnly = false;
        return &GlobalSym;
    }
    if (C.RoutineByName.contains(lower)) {
        GlobalSym.Kind = TSym::Routine;
        return &GlobalSym;
    }
    return nullptr;
}

bool TParser::FindLibraryMember(const QString& lower, TScriptClass*& globals, const TScriptMethod*& m, const TScriptProp*& p,
                                const TScriptValue*& c) const
{
    for (int i = static_cast<int>(S.Libraries.size()) - 1; i >= 0; --i) {
        const TLibraryEntry& lib = S.Libraries[i];
        if (!lib.Default && std::find(C.UsedLibraries.begin(), C.UsedLibraries.end(), i) == C.UsedLibraries.end()) continue;
        TScriptClass* g = lib.Globals;
        if (!g) continue;
        if ((m = g->FindMethod(lower))) { globals = g; p = nullptr; c = nullptr; return true; }
        if ((p = g->FindProp(lower))) { globals = g; m = nullptr; c = nullptr; return true; }
        if ((c = g->FindConstant(lower))) { globals = g; m = nullptr; p = nullptr; return true; }
    }
    return false;
}

TExprPtr TParser::MakeRoutineCall(TRoutine* r, std::vector<TExprPtr> args, const TToken& at)
{
    const int n = static_cast<int>(args.size());
    if (n > static_cast<int>(r->Params.size()) || n < r->MinArgs())
        ErrorAt(at, QStringLiteral("Wrong number of arguments for '%1': %2 given, %3 expected").arg(r->Name).arg(n)
                        .arg(r->MinArgs() == int(r->Params.size()) ? QString::number(r->MinArgs())
                                                                   : QStringLiteral("%1 to %2").arg(r->MinArgs()).arg(r->Params.size())));
    for (int i = 0; i < n; ++i)
        if (r->Params[i].ByRef && !args[i]->IsAddressable())
            CompileError(args[i]->Row, args[i]->Col, QStringLiteral("Argument %1 of '%2' must be a variable").arg(i + 1).arg(r->Name));
    auto c = Make<TCallExpr>(at);
    c->Routine = r;
    c->Args = std::move(args);
    return c;
}

TExprPtr TParser::MakeLibCall(TScriptClass* globals, const TScriptMethod* m, const TScriptProp* p, std::vector<TExprPtr> args,
                              const TToken& at)
{
    auto c = Make<TLibCallExpr>(at);
    c->Globals = globals;
    c->Method = m;
    c->Prop = p;
    if (m) {
        const int n = static_cast<int>(args.size());
        if (n > m->ArgCount || n < m->ArgCount - m->OptionalCount)
            ErrorAt(at, QStringLiteral("Wrong number of arguments for '%1': %2 given, %3 expected").arg(m->Name).arg(n)
                            .arg(m->OptionalCount ? QStringLiteral("%1 to %2").arg(m->ArgCount - m->OptionalCount).arg(m->ArgCount)
                                                  : QString::number(m->ArgCount)));
        for (int i = 0; i < n; ++i) {
            c->ArgRefs.push_back(args[i]->IsAddressable());
            if (m->IsVarArg(i) && !args[i]->IsAddressable())
                CompileError(args[i]->Row, args[i]->Col, QStringLiteral("Argument %1 of '%2' must be a variable").arg(i + 1).arg(m->Name));
        }
    }
    c->Args = std::move(args);
    return c;
}

TExprPtr TParser::ParseName()
{
    if (Withs.empty()) return ParseNameNoWith(false);
    // Inside "with" the name may be a member of a with-object; which one is
    // decided when the script runs, by the object's class.
    const TToken at = Cur();
    const size_t start = P;
    auto w = Make<TWithNameExpr>(at);
    w->Name = at.Text;
    size_t end = start;
    for (auto it = Withs.rbegin(); it != Withs.rend(); ++it) {
        P = start + 1;
        auto m = Make<TMemberExpr>(at);
        m->Name = at.Text;
        m->Object = VarNode(it->Where, it->Slot, at);
        if (AcceptSym("(")) m->Args = ParseArgs(")");
        else if (AcceptSym("[")) { m->Args = ParseArgs("]"); m->Bracketed = true; }
        for (const auto& a : m->Args) m->ArgRefs.push_back(a->IsAddressable());
        end = P;
        AddWithWork(P - start, at);
        w->WithSlots.push_back(VarNode(it->Where, it->Slot, at));
        w->Members.push_back(std::move(m));
    }
    P = start;
    auto fallback = ParseNameNoWith(true);
    while (P < end) {
        if (IsSym("[")) {
            const TToken bAt = Cur();
            ++P;
            auto n = Make<TIndexExpr>(bAt);
            n->Base = std::move(fallback);
            n->Indexes = ParseArgs("]");
            fallback = std::move(n);
        } else {
            break;
        }
    }
    if (P != end) ErrorAt(at, QStringLiteral("Ambiguous use of '%1' inside WITH").arg(at.Text));
    w->Fallback = std::move(fallback);
    return w;
}

TExprPtr TParser::ResolveSym(const TSym& sym, const TToken& at, bool aFollowedByParen)
{
    if (sym.Kind == TSym::Const) {
        auto c = Make<TConstExpr>(at);
        c->Value = sym.Value;
        return c;
    }
    auto v = VarNode(sym.Where, sym.Slot, at, sym.Type);
    v->ReadOnly = sym.ReadOnly;
    Q_UNUSED(aFollowedByParen);
    return v;
}

TExprPtr TParser::ParseNameNoWith(bool aOptional)
{
    const TToken at = Cur();
    const QString lower = at.Lower;
    ++P;
    const bool paren = IsSym("(");

    // A function's own name stands for its result, unless it is called.
    if (Local && Local->Routine->IsFunction && lower == Local->Routine->Name.toLower() && !paren && !Local->Syms.contains(lower)) {
        return VarNode(TVarExpr::Local, Local->Routine->ResultSlot, at, Local->Routine->ResultType);
    }
    const TSym* sym = FindSym(lower);
    if (sym && sym->Kind != TSym::Routine) return ResolveSym(*sym, at, paren);
    if (sym && sym->Kind == TSym::Routine) {
        TRoutine* r = C.RoutineByName.value(lower);
        std::vector<TExprPtr> args;
        if (AcceptSym("(")) args = ParseArgs(")");
        return MakeRoutineCall(r, std::move(args), at);
    }
    static const QHash<QString, TIntrinsicExpr::TKind> intrinsics = {
        {"length", TIntrinsicExpr::Length}, {"high", TIntrinsicExpr::High}, {"low", TIntrinsicExpr::Low},
        {"assigned", TIntrinsicExpr::Assigned}, {"setlength", TIntrinsicExpr::SetLength},
        {"inc", TIntrinsicExpr::Inc}, {"dec", TIntrinsicExpr::Dec}};
    auto in = intrinsics.find(lower);
    if (in != intrinsics.end() && paren) {
        ++P;
        auto n = Make<TIntrinsicExpr>(at);
        n->Kind = in.value();
        n->Args = ParseArgs(")");
        const size_t argc = n->Args.size();
        const bool ok = (n->Kind == TIntrinsicExpr::SetLength) ? argc >= 2
                      : (n->Kind == TIntrinsicExpr::Inc || n->Kind == TIntrinsicExpr::Dec) ? (argc == 1 || argc == 2)
                      : argc == 1;
        if (!ok) ErrorAt(at, QStringLiteral("Wrong number of arguments for '%1'").arg(at.Text));
        if ((n->Kind == TIntrinsicExpr::Inc || n->Kind == TIntrinsicExpr::Dec) && !n->Args[0]->IsAssignable())
            CompileError(n->Args[0]->Row, n->Args[0]->Col, QStringLiteral("Argument 1 of '%1' must be a variable").arg(at.Text));
        if (n->Kind == TIntrinsicExpr::SetLength && !n->Args[0]->IsAddressable())
            CompileError(n->Args[0]->Row, n->Args[0]->Col, QStringLiteral("Argument 1 of 'SetLength' must be a variable"));
        return n;
    }
    if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
        auto c = Make<TConstExpr>(at);
        c->Value = TScriptValue(lower == QLatin1String("true"));
        return c;
    }
    auto obj = S.ObjectSlots.find(lower);
    if (obj != S.ObjectSlots.end()) {
        auto n = Make<TNamedObjectExpr>(at);
        n->Slot = obj.value();
        return n;
    }
    TScriptClass* globals = nullptr;
    const TScriptMethod* m = nullptr;
    const TScriptProp* p = nullptr;
    const TScriptValue* c = nullptr;
    if (FindLibraryMember(lower, globals, m, p, c)) {
        if (c) {
            auto k = Make<TConstExpr>(at);
            k->Value = *c;
            return k;
        }
        std::vector<TExprPtr> args;
        if (m && AcceptSym("(")) args = ParseArgs(")");
        else if (p && p->IndexCount > 0 && AcceptSym("[")) args = ParseArgs("]");
        return MakeLibCall(globals, m, p, std::move(args), at);
    }
    if (TScriptClass* cls = S.FindClass(lower)) {
        if (!IsSym(".")) ErrorAt(at, QStringLiteral("Class '%1' used as a value").arg(cls->Name()));
        ++P;
        const TToken nameAt = Cur();
        auto mem = Make<TMemberExpr>(nameAt);
        mem->StaticClass = cls;
        mem->Name = ExpectIdent();
        if (AcceptSym("(")) mem->Args = ParseArgs(")");
        else if (AcceptSym("[")) { mem->Args = ParseArgs("]"); mem->Bracketed = true; }
        for (const auto& a : mem->Args) mem->ArgRefs.push_back(a->IsAddressable());
        return mem;
    }
    // Declared further down (a routine or global); bound at the end.
    auto d = Make<TDeferredExpr>(at);
    d->Name = at.Text;
    if (AcceptSym("(")) { d->Args = ParseArgs(")"); d->HasParens = true; }
    TDeferredExpr* raw = d.get();
    Pending.push_back(TPending{raw, Local, aOptional});
    return d;
}

void TParser::BindPending()
{
    for (const TPending& pd : Pending) {
        TDeferredExpr* d = pd.Node;
        const QString lower = d->Name.toLower();
        const TToken at = [&] { TToken t; t.Row = d->Row; t.Col = d->Col; return t; }();
        if (TRoutine* r = C.RoutineByName.value(lower)) {
            d->Target = MakeRoutineCall(r, std::move(d->Args), at);
            continue;
        }
        auto g = C.GlobalByName.find(lower);
        if (g != C.GlobalByName.end() && !d->HasParens) {
            const TGlobal& gl = C.Globals[g.value()];
            if (gl.IsConstant) {
                auto c = Make<TConstExpr>(at);
                c->Value = GlobalConsts.value(lower);
                d->Target = std::move(c);
            } else {
                d->Target = VarNode(TVarExpr::Global, g.value(), at, gl.Type);
            }
            continue;
        }
        if (pd.Optional) continue;
        CompileError(d->Row, d->Col, QStringLiteral("Unknown identifier '%1'").arg(d->Name));
    }
}

} // namespace ScriptEngine

void TScripterImpl::Compile()
{
    using namespace ScriptEngine;
    Compiled.reset();
    // Constant expressions run while compiling; their stack is counted from here.
    if (RunNesting == 0) StackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    auto c = std::make_unique<TCompiled>();
    TParser parser(*this, *c, Source);
    parser.ParseProgram();
    Compiled = std::move(c);
}
