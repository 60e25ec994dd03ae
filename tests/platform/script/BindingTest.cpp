// Host bindings against a small fake model: properties (plain, indexed,
// default), var and optional arguments, checked enumerations, constructors and
// ownership, checked handles, events, libraries, globals and the error handlers.

#include "platform/script/ScriptBinder.h"

#include <QStringList>
#include <thread>
#include <gtest/gtest.h>

// Enumerations with their value names; the second starts at 1.
ZARQ_ENUM(TFakePlanKind, fpkPension, fpkSavings, fpkRoth)
ZARQ_ENUM_FROM(TFakeGrade, 1, fgLow = 1, fgMid, fgHigh)

namespace {

class TFakeBase : public TScriptTracked
{
public:
    virtual ~TFakeBase() = default;
    QString Name() const { return FName; }
    void SetName(const QString& a) { FName = a; }
    virtual QString Kind() const { return QStringLiteral("base"); }

private:
    QString FName;
};

class TFakeAccount : public TFakeBase
{
public:
    TFakeAccount() = default;
    explicit TFakeAccount(int aID) : ID(aID) {}

    int ID = 0;
    QString Kind() const override { return QStringLiteral("account"); }

    Currency Balance() const { return FBalance; }
    void SetBalance(Currency a) { FBalance = a; }
    double Rate() const { return FRate; }
    void SetRate(double a) { FRate = a; }
    TDateTime Started() const { return FStarted; }
    void SetStarted(TDateTime a) { FStarted = a; }

    double Cell(int aRow, int aCol) const { return FCells[aRow * 3 + aCol]; }
    void SetCell(int aRow, int aCol, double a) { FCells.at(static_cast<size_t>(aRow * 3 + aCol)) = a; }
    int Cube(int i, int j, int k) const { return i * 100 + j * 10 + k; }
    // A getter that works before it answers, as calculated results do.
    int Reads() { return ++FReads; }
    QString Item(int i) const { return FItems.value(i); }
    void SetItem(int i, const QString& a) { if (i >= 0 && i < FItems.size()) FItems[i] = a; }
    int ItemCount() const { return static_cast<int>(FItems.size()); }

    // Adds the amount and reports the balance through a var argument.
    void Deposit(Currency aAmount, Currency& aNewBalance)
    {
        FBalance += aAmount;
        aNewBalance = FBalance;
        if (OnChanged) OnChanged(this, 1);
    }
    double Grow(double aRate, int aYears) const { return FBalance.ToDouble() * std::pow(1 + aRate, aYears); }
    int Flags() const { return FFlags; }
    void SetFlags(int a) { FFlags = a & 0xFF; }  // a one-byte set
    TFakeAccount* Partner() const { return FPartner; }
    void SetPartner(TFakeAccount* a) { FPartner = a; }
    TFakePlanKind PlanKind() const { return FPlanKind; }
    void SetPlanKind(TFakePlanKind a) { FPlanKind = a; }
    QString KindName(TFakePlanKind a) const { return EnumName(a); }
    TFakeGrade Grade() const { return FGrade; }
    void SetGrade(TFakeGrade a) { FGrade = a; }
    int Rank(TFakeGrade a, int aBy) const { return static_cast<int>(a) * aBy; }
    bool Ask(int aCode)
    {
        bool allowed = false;
        if (OnAsk) OnAsk(aCode, allowed);
        return allowed;
    }

    std::function<void(TFakeAccount*, int)> OnChanged;
    std::function<void(int, bool&)> OnAsk;

private:
    Currency FBalance;
    double FRate = 0;
    TDateTime FStarted = 0;
    std::vector<double> FCells = std::vector<double>(9, 0.0);
    QStringList FItems = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    int FFlags = 0;
    TFakeAccount* FPartner = nullptr;
    int FReads = 0;
    TFakePlanKind FPlanKind = fpkPension;
    TFakeGrade FGrade = fgMid;
};

class TFakeSaving : public TFakeAccount
{
public:
    explicit TFakeSaving(int aID) : TFakeAccount(aID) {}
    QString Kind() const override { return QStringLiteral("saving"); }
};

double Twice(double x) { return x * 2; }
void Split(double aValue, int& aWhole, double& aFraction)
{
    aWhole = static_cast<int>(aValue);
    aFraction = aValue - aWhole;
}

void Bind(TScripter& s)
{
    TScriptBinder<TFakeBase>(s, QStringLiteral("TFakeBase"))
        .Prop(QStringLiteral("Name"), &TFakeBase::Name, &TFakeBase::SetName)
        .Method(QStringLiteral("Kind"), &TFakeBase::Kind);
    TScriptBinder<TFakeAccount>(s, QStringLiteral("TFakeAccount"), QStringLiteral("TFakeBase"))
        .Constructor<int>(QStringLiteral("aID: integer = 0"), 1)
        .Field(QStringLiteral("ID"), &TFakeAccount::ID, true)
        .Prop(QStringLiteral("Balance"), &TFakeAccount::Balance, &TFakeAccount::SetBalance)
        .Prop(QStringLiteral("Rate"), &TFakeAccount::Rate, &TFakeAccount::SetRate)
        .Prop(QStringLiteral("Started"), &TFakeAccount::Started, &TFakeAccount::SetStarted, TScriptKind::Date)
        .IndexedProp(QStringLiteral("Cell"), &TFakeAccount::Cell, &TFakeAccount::SetCell)
        .IndexedProp(QStringLiteral("Cube"), &TFakeAccount::Cube)
        .Prop(QStringLiteral("Reads"), &TFakeAccount::Reads)
        .IndexedProp(QStringLiteral("Items"), &TFakeAccount::Item, &TFakeAccount::SetItem)
        .Default(QStringLiteral("Items"))
        .Prop(QStringLiteral("ItemCount"), &TFakeAccount::ItemCount)
        .Method(QStringLiteral("Deposit"), &TFakeAccount::Deposit, QStringLiteral("aAmount: currency; var aNewBalance: currency"))
        .Method(QStringLiteral("Grow"), &TFakeAccount::Grow, QStringLiteral("aRate: double; aYears: integer = 1"), 1)
        .Prop(QStringLiteral("Flags"), &TFakeAccount::Flags, &TFakeAccount::SetFlags)
        .Prop(QStringLiteral("Partner"), &TFakeAccount::Partner, &TFakeAccount::SetPartner)
        .Method(QStringLiteral("Ask"), &TFakeAccount::Ask, QStringLiteral("aCode: integer"))
        .Prop(QStringLiteral("PlanKind"), &TFakeAccount::PlanKind, &TFakeAccount::SetPlanKind)
        .IndexedProp(QStringLiteral("KindName"), &TFakeAccount::KindName)
        .Prop(QStringLiteral("Grade"), &TFakeAccount::Grade, &TFakeAccount::SetGrade)
        .Method(QStringLiteral("Rank"), &TFakeAccount::Rank, QStringLiteral("aGrade: TFakeGrade; aBy: integer"))
        .Event(QStringLiteral("OnChanged"), &TFakeAccount::OnChanged)
        .Event(QStringLiteral("OnAsk"), &TFakeAccount::OnAsk);
    TScriptBinder<TFakeSaving>(s, QStringLiteral("TFakeSaving"), QStringLiteral("TFakeAccount"))
        .Constructor<int>(QStringLiteral("aID: integer"));
}

class TFakeRoutines : public TScriptLibrary
{
public:
    void Init(TScripter&, TScriptClass& aGlobals) override
    {
        ScriptBind::Routine(aGlobals, QStringLiteral("Twice"), &Twice, QStringLiteral("x: double"));
        ScriptBind::Routine(aGlobals, QStringLiteral("Split"), &Split, QStringLiteral("aValue: double; var aWhole: integer; var aFraction: double"));
    }
};

struct TRunError
{
    bool Compile = false;
    int Row = 0, Col = 0;
    QString Message;
};

// A scripter over the fake model with one account named "Acct".
class ScriptBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bind(S);
        S.AddLibrary(QStringLiteral("FakeRoutines"), Routines);
        S.AddObject(QStringLiteral("Acct"), &Account, S.FindClass(QStringLiteral("TFakeAccount")));
    }

    TScriptValue Call(const QString& aSource, const QString& aRoutine = QStringLiteral("Main"))
    {
        S.SetSourceCode(aSource);
        return S.ExecuteSubroutine(aRoutine);
    }

    TRunError Fails(const QString& aSource)
    {
        try {
            Call(aSource);
        } catch (const EScriptError& e) {
            return TRunError{e.IsCompileError(), e.Row(), e.Col(), e.Message()};
        }
        ADD_FAILURE() << "no error from:\n" << aSource.toStdString();
        return {};
    }

    TFakeAccount Account{7};
    TFakeRoutines Routines;
    TScripter S;
};

} // namespace

TEST_F(ScriptBinding, PropertiesReadAndWriteTheModel)
{
    const TScriptValue v = Call(QStringLiteral(R"(
function Main: Variant;
begin
  Acct.Name := 'IRA';
  Acct.Balance := 1000.25;
  Acct.Rate := Acct.Rate + 0.05;
  Acct.Started := EncodeDate(2020, 1, 1);
  Acct.Cell[1, 2] := 4.5;
  Acct[0] := 'first';
  Acct.Items[2] := Acct.Items[1] + '!';
  Acct.Flags := 256 + 3;
  Result := Acct.Name + ' ' + CurrToStr(Acct.Balance) + ' ' + IntToStr(Acct.ID) + ' ' + Acct.Kind + ' ' +
    FloatToStr(Acct.Cell[1, 2]) + ' ' + Acct[0] + Acct.Items[2] + ' ' + IntToStr(VarType(Acct.Started)) + ' ' + IntToStr(Acct.Flags) +
    ' ' + IntToStr(Acct.Cube[1, 2, 3]) + ' ' + IntToStr(Acct.Reads + Acct.Reads);
end;)"));
    EXPECT_EQ(v.ToString(), QStringLiteral("IRA 1000.25 7 account 4.5 firstb! 7 3 123 3"));
    EXPECT_EQ(Account.Name(), QStringLiteral("IRA"));
    EXPECT_EQ(Account.Balance(), Currency(1000.25));
    EXPECT_DOUBLE_EQ(Account.Rate(), 0.05);
    EXPECT_DOUBLE_EQ(Account.Started(), DateTime::EncodeDate(2020, 1, 1));
    EXPECT_DOUBLE_EQ(Account.Cell(1, 2), 4.5);
    EXPECT_EQ(Account.Item(2), QStringLiteral("b!"));
    // A one-byte set loses the bits above bit 7.
    EXPECT_EQ(Account.Flags(), 3);
}

TEST_F(ScriptBinding, VarAndOptionalArguments)
{
    Account.SetBalance(Currency(100));
    const TScriptValue v = Call(QStringLiteral(R"(
function Main: Variant;
var nb: Currency; w: Integer; f: Double;
begin
  Acct.Deposit(50, nb);
  Split(2.75, w, f);
  Result := CurrToStr(nb) + ' ' + FloatToStr(Acct.Grow(0.1)) + ' ' + FloatToStr(Round(Acct.Grow(0.1, 2))) + ' ' +
    IntToStr(w) + ' ' + FloatToStr(f) + ' ' + FloatToStr(Twice(2));
end;)"));
    EXPECT_EQ(v.ToString(), QStringLiteral("150 165 182 2 0.75 4"));
    EXPECT_EQ(Account.Balance(), Currency(150));
}

TEST_F(ScriptBinding, CallErrorsStopTheScriptWithTheirPlace)
{
    struct TCase { const char* Name; QString Source; int Row, Col; const char* Text; };
    const TCase cases[] = {
        {"plain value for a var argument", "function Main: Variant;\nbegin\n  Acct.Deposit(5, 10);\nend;", 3, 19, "must be a variable"},
        {"too many arguments", "function Main: Variant;\nbegin\n  Result := Acct.Grow(1, 2, 3);\nend;", 3, 18, "1 to 2 arguments"},
        {"unknown member", "function Main: Variant;\nbegin\n  Result := Acct.Nope;\nend;", 3, 18, "Unknown member 'Nope'"},
        {"read-only property", "function Main: Variant;\nbegin\n  Acct.ItemCount := 3;\nend;", 3, 8, "read-only"},
        {"nil object", "function Main: Variant;\nbegin\n  Result := Acct.Partner.Name;\nend;", 3, 26, "nil object"},
        {"a number is no handle", "function Main: Variant;\nvar o: TFakeAccount;\nbegin\n  o := 12345;\n  Result := o.Name;\nend;", 4, 3, "Could not convert Integer to an object"},
        {"object of another class", "function Main: Variant;\nbegin\n  Acct.Partner := Exception.Create('x');\nend;", 3, 8, "Object of class 'TFakeAccount' expected but 'Exception' found"},
        {"freeing a model object", "function Main: Variant;\nbegin\n  Acct.Free;\nend;", 3, 8, "did not create"},
        {"wrong index count", "function Main: Variant;\nbegin\n  Result := Acct.Cube[1, 2];\nend;", 3, 18, "takes 3 index"},
        {"index out of the model's range", "function Main: Variant;\nbegin\n  Acct.Cell[5, 5] := 1;\nend;", 3, 8, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRunError e = Fails(c.Source);
        EXPECT_FALSE(e.Compile);
        if (c.Row) {
            EXPECT_EQ(e.Row, c.Row);
            EXPECT_EQ(e.Col, c.Col);
        }
        EXPECT_TRUE(e.Message.contains(QLatin1String(c.Text))) << e.Message.toStdString();
    }
    EXPECT_EQ(Account.Balance(), Currency()) << "a refused call must not reach the model";
}

TEST_F(ScriptBinding, AnEnumerationTakesOnlyItsOwnOrdinals)
{
    // Either end of the range is taken, whatever the first ordinal.
    EXPECT_EQ(Call(QStringLiteral("function Main: Variant; begin Acct.PlanKind := 2; Acct.Grade := 1;"
                                  " Result := Acct.KindName[0] + ' ' + IntToStr(Acct.Rank(3, 10)); end;")).ToString(),
              QStringLiteral("fpkPension 30"));
    EXPECT_EQ(Account.PlanKind(), fpkRoth);
    EXPECT_EQ(Account.Grade(), fgLow);
    const std::pair<const char*, const char*> cases[] = {
        {"Acct.PlanKind := 3", "TFakePlanKind value 3 out of range (0..2)"},
        {"Acct.PlanKind := -1", "TFakePlanKind value -1 out of range (0..2)"},
        {"Acct.Grade := 0", "TFakeGrade value 0 out of range (1..3)"},
        {"Result := Acct.KindName[7]", "TFakePlanKind value 7 out of range"},
        {"Result := Acct.Rank(4, 1)", "TFakeGrade value 4 out of range (1..3)"},
    };
    for (const auto& [body, text] : cases) {
        const TRunError e = Fails(QStringLiteral("function Main: Variant;\nbegin\n  %1;\nend;").arg(QLatin1String(body)));
        EXPECT_EQ(e.Row, 3) << body;
        EXPECT_TRUE(e.Message.contains(QLatin1String(text))) << body << ": " << e.Message.toStdString();
    }
    EXPECT_EQ(Account.PlanKind(), fpkRoth) << "a refused ordinal must not reach the model";
    EXPECT_EQ(Account.Grade(), fgLow);
}

TEST_F(ScriptBinding, ConstructorsOwnershipAndStaleHandles)
{
    // The script frees what it made; the freed handle is refused afterwards.
    const TScriptValue v = Call(QStringLiteral(R"(
function Main: Variant;
var a, b: TFakeAccount;
begin
  a := TFakeAccount.Create(42);
  b := TFakeAccount.Create;
  Result := IntToStr(a.ID) + IntToStr(b.ID) + a.ClassName;
  a.Free;
  b.Destroy;
  try
    Result := Result + a.Name;
  except
    on E: Exception do Result := Result + ' stale';
  end;
end;)"));
    EXPECT_EQ(v.ToString(), QStringLiteral("420TFakeAccount stale"));

    // A tracked object the model destroyed turns stale without anyone telling the scripter.
    auto partner = std::make_unique<TFakeAccount>(3);
    Account.SetPartner(partner.get());
    S.SetSourceCode(QStringLiteral("var Keep: TFakeAccount;\nprocedure Take; begin Keep := Acct.Partner; end;\nfunction Main: Variant;\nbegin\n  Result := Keep.ID;\nend;"));
    S.ExecuteSubroutine(QStringLiteral("Take"));
    EXPECT_EQ(S.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 3);
    Account.SetPartner(nullptr);
    partner.reset();
    try {
        S.ExecuteSubroutine(QStringLiteral("Main"));
        ADD_FAILURE() << "stale handle accepted";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Row(), 5);
        EXPECT_TRUE(e.Message().contains(QLatin1String("no longer exists")));
    }
    // The same object gives the same handle on every read.
    EXPECT_TRUE(Call(QStringLiteral("function Main: Variant; begin Result := Acct = Acct.Partner; end;")).ToBool() == false);
    Account.SetPartner(&Account);
    EXPECT_TRUE(Call(QStringLiteral("function Main: Variant; begin Result := Acct = Acct.Partner; end;")).ToBool());
    Account.SetPartner(nullptr);
}

TEST_F(ScriptBinding, DescendantsKeepTheirClassAndInheritMembers)
{
    TFakeSaving saving(9);
    Account.SetPartner(&saving);
    const TScriptValue v = Call(QStringLiteral(R"(
function Main: Variant;
var s: TFakeAccount;
begin
  s := TFakeSaving.Create(5);
  s.Name := 'n';
  Result := s.Kind + IntToStr(s.ID) + s.ClassName + s.Name + ' ' + Acct.Partner.ClassName + Acct.Partner.Kind;
  s.Free;
end;)"));
    // Members of ancestors reach descendants; a model getter typed as the base gives the object's own class.
    EXPECT_EQ(v.ToString(), QStringLiteral("saving5TFakeSavingn TFakeSavingsaving"));
    Account.SetPartner(nullptr);
}

TEST_F(ScriptBinding, EventsRunScriptRoutinesAndCopyVarParametersBack)
{
    S.SetSourceCode(QStringLiteral(R"(
var Changes: Integer; LastKind: Integer;
procedure Changed(Sender: TFakeAccount; aKind: Integer);
begin
  Changes := Changes + 1;
  LastKind := aKind;
end;
procedure Asked(aCode: Integer; var aAllowed: Boolean);
begin
  aAllowed := aCode = 7;
end;
procedure Attach;
begin
  Acct.OnChanged := 'Changed';
  Acct.OnAsk := 'Asked';
end;
procedure Detach;
begin
  Acct.OnChanged := '';
end;)"));
    S.ExecuteSubroutine(QStringLiteral("Attach"));
    Currency nb;
    Account.Deposit(Currency(1), nb);
    Account.Deposit(Currency(1), nb);
    EXPECT_EQ(S.GetGlobal(QStringLiteral("changes")).ToInteger(), 2);
    EXPECT_EQ(S.GetGlobal(QStringLiteral("LastKind")).ToInteger(), 1);
    EXPECT_TRUE(Account.Ask(7));
    EXPECT_FALSE(Account.Ask(8));
    // A host hook can hold events back; out values then keep their incoming value.
    S.SetEventsEnabledHook([] { return false; });
    EXPECT_FALSE(Account.Ask(7));
    S.SetEventsEnabledHook({});
    S.ExecuteSubroutine(QStringLiteral("Detach"));
    Account.Deposit(Currency(1), nb);
    EXPECT_EQ(S.GetGlobal(QStringLiteral("Changes")).ToInteger(), 2);
}

TEST(ScriptEvents, AnAdapterOutlivingItsScripterDoesNothing)
{
    TFakeAccount account;
    {
        TScripter s;
        Bind(s);
        s.AddObject(QStringLiteral("Acct"), &account, s.FindClass(QStringLiteral("TFakeAccount")));
        s.SetSourceCode(QStringLiteral("procedure Asked(aCode: Integer; var aAllowed: Boolean); begin aAllowed := True; end;\nbegin Acct.OnAsk := 'Asked'; end."));
        s.Execute();
        EXPECT_TRUE(account.Ask(1));
    }
    EXPECT_FALSE(account.Ask(1));
}

namespace {

int gInitRuns = 0;

// Two libraries adding class-level members to one class share one definition.
void DefineShared(TScripter& s, const char* aMember, int aValue)
{
    s.DefineClass(QStringLiteral("TShared"), QStringLiteral("TObject"))
        .DefineMethod(QString::fromLatin1(aMember), 0, TScriptKind::Integer, nullptr,
                      [aValue](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(int64_t(aValue))); }, true);
}

class TOtherLibrary : public TScriptLibrary
{
public:
    void Init(TScripter& s, TScriptClass&) override { DefineShared(s, "Second", 20); }
};

class TCountingLibrary : public TScriptLibrary
{
public:
    void Init(TScripter& s, TScriptClass& aGlobals) override
    {
        ++gInitRuns;
        DefineShared(s, "First", 1);
        ScriptBind::Routine(aGlobals, QStringLiteral("Triple"), +[](int x) { return x * 3; }, QStringLiteral("x: integer"));
        aGlobals.AddConstant(QStringLiteral("clStatus"), TScriptValue(int64_t(1)));
    }
};

} // namespace

TEST(ScriptLibraries, RegisteredLibrariesLoadOnceByDefaultOrThroughUses)
{
    ScriptLibraries::Register(QStringLiteral("CountingLib"), [] { return std::make_unique<TCountingLibrary>(); });
    gInitRuns = 0;
    {
        // Explicit load: not there until a script names it.
        TScripter s;
        s.SetSourceCode(QStringLiteral("function Main: Variant; begin Result := Triple(2); end;"));
        EXPECT_THROW(s.Compile(), EScriptError);
        s.SetSourceCode(QStringLiteral("uses countinglib;\nfunction Main: Variant; begin Result := Triple(2) + clStatus; end;"));
        EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 7);
    }
    {
        TScripter s;
        EXPECT_TRUE(s.AddLibrary(QStringLiteral("CountingLib")));
        EXPECT_TRUE(s.AddLibrary(QStringLiteral("COUNTINGLIB")));
        EXPECT_FALSE(s.AddLibrary(QStringLiteral("NoSuchLib")));
        TOtherLibrary other;
        s.AddLibrary(QStringLiteral("Other"), other);
        s.SetSourceCode(QStringLiteral("function Main: Variant; begin Result := Triple(5) + TShared.First + TShared.Second; end;"));
        EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 36);
    }
    EXPECT_EQ(gInitRuns, 2);
}

TEST_F(ScriptBinding, GlobalsRoutinesAndByReferenceHolders)
{
    S.SetSourceCode(QStringLiteral(R"(
const gv_Const = 1;
var gv_Total: Double; aFinished: Boolean; Other: String = 'x';
procedure Calcualte;
begin
  gv_Total := gv_Total * 2;
  aFinished := True;
end;
function Scale(var aValue: Double; aBy: Double): Boolean;
begin
  aValue := aValue * aBy;
  Result := aValue > 10;
end;)"));
    ASSERT_TRUE(S.Compile());
    EXPECT_TRUE(S.RoutineExists(QStringLiteral("calcualte")));
    EXPECT_FALSE(S.RoutineExists(QStringLiteral("Calculate")));
    QStringList names, constants;
    for (const auto& g : S.Globals()) (g.IsConstant ? constants : names) << g.Name;
    EXPECT_EQ(names, (QStringList{"gv_Total", "aFinished", "Other"}));
    EXPECT_EQ(constants, (QStringList{"gv_Const"}));
    EXPECT_EQ(S.GetGlobal(QStringLiteral("other")).ToString(), QStringLiteral("x"));
    EXPECT_FALSE(S.SetGlobal(QStringLiteral("gv_Const"), TScriptValue(int64_t(5))));
    EXPECT_TRUE(S.SetGlobal(QStringLiteral("GV_TOTAL"), TScriptValue(int64_t(21))));
    S.SetGlobal(QStringLiteral("aFinished"), TScriptValue(false));
    S.ExecuteSubroutine(QStringLiteral("Calcualte"));
    EXPECT_DOUBLE_EQ(S.GetGlobal(QStringLiteral("gv_Total")).ToDouble(), 42.0);
    EXPECT_TRUE(S.GetGlobal(QStringLiteral("aFinished")).ToBool());

    std::vector<TScriptValue> holders{TScriptValue(4.0), TScriptValue(3.0)};
    EXPECT_TRUE(S.ExecuteSubroutine(QStringLiteral("Scale"), holders).ToBool());
    EXPECT_DOUBLE_EQ(holders[0].ToDouble(), 12.0);
    EXPECT_DOUBLE_EQ(holders[1].ToDouble(), 3.0);
    const QVariant r = S.ExecuteSubroutine(QStringLiteral("Scale"), QVariantList{1.0, 2.0});
    EXPECT_FALSE(r.toBool());
}

TEST_F(ScriptBinding, TaxScriptReachesTheNamedObjectAndReportsFinished)
{
    // The name is reserved before the object exists and bound later.
    TScripter s;
    Bind(s);
    s.AddObject(QStringLiteral("Taxes"), nullptr, nullptr);
    s.SetSourceCode(QStringLiteral(R"(
var aFinished: Boolean;
procedure BeforeCalculate;
begin
  with Taxes do
  begin
    Balance := Balance * 2;
    Name := 'done';
  end;
  aFinished := Taxes.Balance > 100;
end;)"));
    ASSERT_TRUE(s.Compile());
    s.AddObject(QStringLiteral("Taxes"), &Account, s.FindClass(QStringLiteral("TFakeAccount")));
    Account.SetBalance(Currency(60));
    s.ExecuteSubroutine(QStringLiteral("BeforeCalculate"));
    EXPECT_TRUE(s.GetGlobal(QStringLiteral("aFinished")).ToBool());
    EXPECT_EQ(Account.Balance(), Currency(120));
    EXPECT_EQ(Account.Name(), QStringLiteral("done"));
}

TEST_F(ScriptBinding, ErrorHandlersSeeRowColumnAndCanChangeOrSwallow)
{
    std::vector<TScriptErrorInfo> compile, runtime;
    S.SetCompileErrorHandler([&](TScriptErrorInfo& e) { compile.push_back(e); });
    S.SetRuntimeErrorHandler([&](TScriptErrorInfo& e) {
        runtime.push_back(e);
        e.Message = QStringLiteral("Status script: ") + e.Message;
    });
    S.SetSourceCode(QStringLiteral("procedure AfterCalculate;\nbegin\n  Acct.Rate := 1 / 0;\nend;"));
    try {
        S.ExecuteSubroutine(QStringLiteral("AfterCalculate"));
        ADD_FAILURE();
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Status script: Division by zero"));
        EXPECT_EQ(e.Row(), 3);
        EXPECT_EQ(e.Col(), 18);
    }
    ASSERT_EQ(runtime.size(), 1u);
    EXPECT_EQ(runtime[0].RoutineName, QStringLiteral("AfterCalculate"));

    // A handler that clears the flag swallows the error: nothing is raised.
    S.SetCompileErrorHandler([&](TScriptErrorInfo& e) { compile.push_back(e); e.RaiseException = false; });
    S.SetSourceCode(QStringLiteral("procedure P;\nbegin\n  Acct.Rate := ;\nend;"));
    EXPECT_FALSE(S.Compile());
    ASSERT_EQ(compile.size(), 1u);
    EXPECT_EQ(compile[0].Row, 3);
    EXPECT_EQ(compile[0].Col, 16);

    // The host's position map moves an error into the included text it came from.
    S.SetPositionMap([](int& row, int& col, QString& unit) {
        if (row >= 2 && row <= 3) { unit = QStringLiteral("Common"); row -= 1; }
        (void)col;
    });
    S.SetCompileErrorHandler({});
    S.SetSourceCode(QStringLiteral("procedure P;\nbegin\n  Oops;\nend;"));
    try {
        S.Compile();
        ADD_FAILURE();
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.UnitName(), QStringLiteral("Common"));
        EXPECT_EQ(e.Row(), 2);
        EXPECT_EQ(e.Col(), 3);
    }
}

TEST(ScriptSandbox, BudgetAndRecursionStopRunawayScripts)
{
    struct TCase { const char* Name; const char* Source; const char* Text; };
    const TCase cases[] = {
        {"endless loop", "function Main: Variant;\nbegin\n  while True do ;\nend;", "instruction budget"},
        {"the budget cannot be caught", "function Main: Variant;\nbegin\n  try\n    repeat until False;\n  except\n    Result := 1;\n  end;\nend;", "instruction budget"},
        {"finally blocks do not extend it", "function Main: Variant;\nbegin\n  try\n    while True do ;\n  finally\n    while True do ;\n  end;\nend;", "instruction budget"},
        {"endless recursion", "function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1);\nend;\nfunction Main: Variant;\nbegin\n  Result := F(0);\nend;", "nested calls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScripter s;
        s.SetInstructionBudget(100000);
        s.SetSourceCode(QString::fromLatin1(c.Source));
        try {
            s.ExecuteSubroutine(QStringLiteral("Main"));
            ADD_FAILURE() << "not stopped";
        } catch (const EScriptError& e) {
            EXPECT_FALSE(e.IsCompileError());
            EXPECT_GT(e.Row(), 0);
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Text))) << e.Message().toStdString();
        }
    }
    // The budget is per run: a later call starts with the whole budget again.
    TScripter s;
    s.SetInstructionBudget(1000);
    s.SetSourceCode(QStringLiteral("function Main: Variant; var i: Integer; begin for i := 1 to 400 do Result := i; end;"));
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 400);
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 400);
}

TEST(ScriptSandbox, NoRoutineReachesFilesProcessesOrTheSystem)
{
    // Names that would reach outside are simply unknown to scripts.
    for (const char* name : {"FileExists", "DeleteFile", "AssignFile", "ExecuteProcess", "ShellExecute", "GetEnvironmentVariable",
                             "CreateOleObject", "LoadLibrary", "Sleep"}) {
        SCOPED_TRACE(name);
        TScripter s;
        s.SetSourceCode(QStringLiteral("function Main: Variant;\nbegin\n  Result := %1('x');\nend;").arg(QLatin1String(name)));
        try {
            s.Compile();
            ADD_FAILURE();
        } catch (const EScriptError& e) {
            EXPECT_TRUE(e.IsCompileError());
            EXPECT_TRUE(e.Message().contains(QLatin1String("Unknown identifier")));
        }
    }
}

TEST(ScriptSandbox, SizeLimitsAreErrorsNotCrashes)
{
    struct TCase { const char* Name; QString Source; bool Compile; const char* Text; };
    const TCase cases[] = {
        {"doubling a text", "function Main: Variant; var s: String; begin s := 'x'; while True do s := s + s; end;", false, "String longer than"},
        {"huge array", "function Main: Variant; var a: array of array of Integer; begin SetLength(a, 100000, 100000); end;", false, "Array larger than"},
        {"huge static array", "var a: array[0..99999, 0..99999] of Integer;\nfunction Main: Variant; begin end;", true, "too large"},
        {"deep nesting", "function Main: Variant; begin Result := " + QString(2000, QLatin1Char('(')) + "1" + QString(2000, QLatin1Char(')')) + "; end;", true, "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScripter s;
        // The limits on one text or array, not the memory limit of the run.
        s.SetMemoryLimit(0);
        s.SetSourceCode(c.Source);
        try {
            s.ExecuteSubroutine(QStringLiteral("Main"));
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(e.IsCompileError(), c.Compile);
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Text))) << e.Message().toStdString();
        }
    }
}

TEST(ScriptSandbox, AnArrayElementPassedByReferenceSurvivesTheArrayMoving)
{
    TScripter s;
    s.SetSourceCode(QStringLiteral(R"(
var A: array of Integer;
procedure Grow(var x: Integer);
begin
  SetLength(A, 100000);
  x := 5;
end;
function Main: Variant;
begin
  SetLength(A, 1);
  Grow(A[0]);
  Result := IntToStr(A[0]) + ' ' + IntToStr(Length(A));
end;)"));
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToString(), QStringLiteral("5 100000"));
}

TEST(ScriptSandbox, AScripterBelongsToOneThread)
{
    TScripter s;
    s.SetSourceCode(QStringLiteral("function Main: Variant; begin Result := 1; end;"));
    ASSERT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToInteger(), 1);
    bool refused = false;
    std::thread other([&] {
        try {
            s.ExecuteSubroutine(QStringLiteral("Main"));
        } catch (const EScriptError&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

TEST(ScriptSandbox, DeepRecursionStopsBeforeTheStackRunsOut)
{
    TScripter s;
    s.SetMaxCallDepth(1'000'000);
    s.SetInstructionBudget(0);
    const QString deep = QString(150, QLatin1Char('(')) + QStringLiteral("F(n + 1)") + QString(150, QLatin1Char(')'));
    s.SetSourceCode(QStringLiteral("function F(n: Integer): Integer;\nbegin\n  Result := %1;\nend;").arg(deep));
    std::vector<TScriptValue> args{TScriptValue(int64_t(0))};
    try {
        s.ExecuteSubroutine(QStringLiteral("F"), args);
        ADD_FAILURE() << "not stopped";
    } catch (const EScriptError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("stack"))) << e.Message().toStdString();
    }
}

TEST(ScriptSandbox, AnArrayStoredIntoItselfIsACopy)
{
    TScripter s;
    s.SetSourceCode(QStringLiteral("var A: array of Variant;\nfunction Main: Variant; begin SetLength(A, 1); A[0] := 'x'; A[0] := A; Result := A; end;"));
    const QVariant v = s.ExecuteSubroutine(QStringLiteral("Main"), QVariantList());
    ASSERT_EQ(v.toList().size(), 1);
    EXPECT_EQ(v.toList()[0].toList(), QVariantList{QStringLiteral("x")});
}

TEST_F(ScriptBinding, AnErrorInAnEventRoutineReachesTheHandlerOnce)
{
    int reports = 0;
    S.SetRuntimeErrorHandler([&](TScriptErrorInfo& e) {
        ++reports;
        e.Message = QStringLiteral("Plan script: ") + e.Message;
    });
    S.SetSourceCode(QStringLiteral(R"(
procedure Changed(Sender: TFakeAccount; aKind: Integer);
begin
  raise Exception.Create('bad event');
end;
procedure Main;
var nb: Currency;
begin
  Acct.OnChanged := 'Changed';
  Acct.Deposit(1, nb);
end;)"));
    try {
        S.ExecuteSubroutine(QStringLiteral("Main"));
        ADD_FAILURE();
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Plan script: bad event"));
        EXPECT_EQ(e.Row(), 4);
    }
    EXPECT_EQ(reports, 1);
    Account.OnChanged = nullptr;
}

namespace {

// An owner whose first member shares its address.
struct TAddrInner
{
    int Value = 7;
};
struct TAddrOuter
{
    TAddrInner Inner;
    int Extra = 3;
};

TEST(ScriptHandles, AnObjectAndItsFirstMemberBothStayReachable)
{
    TScripter s;
    TScriptBinder<TAddrInner>(s, "TAddrInner").Field("Value", &TAddrInner::Value);
    TScriptClass& inner = *s.FindClass("TAddrInner");
    TScriptBinder<TAddrOuter> outer(s, "TAddrOuter");
    outer.Field("Extra", &TAddrOuter::Extra);
    outer.Class().DefineProp("Inner", TScriptKind::Object, [&inner](TScriptMachine& m) {
        m.ReturnOutputArg(m.ObjectValue(&static_cast<TAddrOuter*>(m.CurrentObject())->Inner, &inner));
    });
    TAddrOuter o;
    s.AddObject("O", &o, &outer.Class());
    s.SetSourceCode("function Run: integer; var i: TAddrInner; begin i := O.Inner; result := i.Value * 10 + O.Extra; end;");
    EXPECT_EQ(s.ExecuteSubroutine("Run").ToInteger(), 73);
    // Once the host forgets the address, both handles are stale.
    s.SetSourceCode("var Kept: TAddrInner;\nprocedure Keep; begin Kept := O.Inner; end;\n"
                    "function Use: integer; begin result := Kept.Value; end;");
    s.ExecuteSubroutine("Keep");
    s.ForgetObject(&o);
    EXPECT_THROW(s.ExecuteSubroutine("Use"), EScriptError);
}


// A node owning its child, untracked, as many model parts are.
struct TFakeNode
{
    int Value = 4;
    std::unique_ptr<TFakeNode> FChild;
    TFakeNode* Peer = nullptr;
    TFakeNode* Child()
    {
        if (!FChild) FChild = std::make_unique<TFakeNode>();
        return FChild.get();
    }
};

TEST(ScriptHandles, PartsOfAnObjectTheScriptFreesTurnStale)
{
    TScripter s;
    TScriptBinder<TFakeNode> node(s, "TFakeNode");
    node.Constructor<>().Field("Value", &TFakeNode::Value).Prop("Child", &TFakeNode::Child).Field("Peer", &TFakeNode::Peer);
    TFakeNode host;
    host.Value = 9;
    s.AddObject("Host", &host, &node.Class());
    const char* const reads[] = {"c.Value", "g.Value", "p.Value"};
    for (const char* read : reads) {
        s.SetSourceCode(QStringLiteral("function Run: integer; var o, c, g, p: TFakeNode;\n"
                                       "begin o := TFakeNode.Create; c := o.Child; g := c.Child; o.Peer := Host; p := o.Peer;\n"
                                       "  result := c.Value + g.Value; o.Free; result := %1; end;")
                            .arg(QLatin1String(read)));
        if (QLatin1String(read) == QLatin1String("p.Value")) {
            // An object seen before it was read through the freed one is not its part.
            EXPECT_EQ(s.ExecuteSubroutine("Run").ToInteger(), 9);
            continue;
        }
        try {
            s.ExecuteSubroutine("Run");
            ADD_FAILURE() << read << " read a part of a freed object";
        } catch (const EScriptError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("no longer exists"))) << read << ": " << e.Message().toStdString();
        }
    }
    // The parts of an object the script still holds, and of host objects, stay reachable.
    s.SetSourceCode("function Run: integer; var o: TFakeNode; begin o := TFakeNode.Create; result := o.Child.Child.Value + Host.Child.Value; o.Free; "
                    "result := result + Host.Child.Value; end;");
    EXPECT_EQ(s.ExecuteSubroutine("Run").ToInteger(), 12);
}

TEST(ScriptHandles, AnObjectMadeOverAnotherTurnsStaleWithItAndIsStillFreed)
{
    TScripter s;
    TScriptBinder<TFakeNode> node(s, "TFakeNode");
    node.Constructor<>().Field("Value", &TFakeNode::Value);
    s.SetSourceCode("var Root, Made: TFakeNode;\nprocedure MakeRoot; begin Root := TFakeNode.Create; end;\n"
                    "function Read: integer; begin result := Made.Value; end;\nprocedure FreeRoot; begin Root.Free; end;");
    s.ExecuteSubroutine("MakeRoot");
    const TScriptValue root = s.GetGlobal("Root");
    auto* made = new TFakeNode;
    made->Value = 6;
    // The scripter owns the object from here on: the handle is its only way out.
    ASSERT_TRUE(s.SetGlobal("Made", s.CreatedOver(made, &node.Class(), root)));
    EXPECT_EQ(s.ExecuteSubroutine("Read").ToInteger(), 6);
    s.ExecuteSubroutine("FreeRoot");
    EXPECT_THROW(s.ExecuteSubroutine("Read"), EScriptError);
    // Over nil, the object stands on its own.
    ASSERT_TRUE(s.SetGlobal("Made", s.CreatedOver(new TFakeNode, &node.Class(), TScriptValue::Object(0))));
    EXPECT_EQ(s.ExecuteSubroutine("Read").ToInteger(), 4);
}

TEST(ScriptHandles, OnlyATrackedObjectHandsOnItsLifetimeFlag)
{
    TScripter s;
    TScriptBinder<TFakeAccount> account(s, "TFakeAccount");
    TScriptBinder<TFakeNode> node(s, "TFakeNode");
    auto tracked = std::make_unique<TFakeAccount>();
    TFakeNode plain;
    s.AddObject("A", tracked.get(), &account.Class());
    s.AddObject("N", &plain, &node.Class());
    s.SetSourceCode("function GetA: TFakeAccount; begin result := A; end;\nfunction GetN: TFakeNode; begin result := N; end;");
    const std::shared_ptr<bool> flag = s.AliveFlagOf(s.ExecuteSubroutine("GetA"));
    ASSERT_TRUE(flag);
    EXPECT_TRUE(*flag);
    EXPECT_FALSE(s.AliveFlagOf(s.ExecuteSubroutine("GetN")));
    EXPECT_FALSE(s.AliveFlagOf(TScriptValue::Object(0)));
    tracked.reset();
    EXPECT_FALSE(*flag);
}

} // namespace
