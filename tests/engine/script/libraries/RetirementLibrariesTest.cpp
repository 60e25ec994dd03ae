// The retirement-base, pension-account, pension-plan, accumulator and
// employee-contribution libraries: their member tables, the ledger and
// contribution members scripts use, and the safety of handles, indexes,
// counters and frees.

#include "engine/script/libraries/RetirementScriptLibraries.h"

#include "../../../model/accounts/accumulation/AccumFixtures.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DCPlan.h"
#include "foundation/settings/DefaultSetup.h"
#include "platform/script/ScriptBinder.h"

#include <gtest/gtest.h>

namespace {

struct TRetireLibRunError
{
    QString Message;
};

// A scripter of plan scripts with these libraries, its errors collected.
class RetirementLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRetirementScriptLibraries();
        for (const QString& name : RetirementScriptLibraryNames())
            ASSERT_TRUE(S.AddLibrary(name)) << name.toStdString();
        S.SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors.push_back({aInfo.Message}); });
        S.SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors.push_back({QStringLiteral("compile: ") + aInfo.Message}); });
    }

    // Runs the routine "Run" of the text; false when the script stopped with an error.
    bool Run(const QString& aBody, TScriptValue* aResult = nullptr)
    {
        S.SetSourceCode(aBody);
        Errors.clear();
        try {
            if (!S.Compile()) return false;
            std::vector<TScriptValue> none;
            TScriptValue r = S.ExecuteSubroutine(QStringLiteral("Run"), none);
            if (aResult) *aResult = r;
        } catch (const EScriptError& e) {
            Errors.push_back({e.Message()});
            return false;
        }
        return Errors.empty();
    }

    template <class T>
    void Add(const QString& aName, T* aObject)
    {
        S.AddObject(aName, aObject, S.ClassOfType(typeid(*aObject)));
    }

    TScripter S;
    std::vector<TRetireLibRunError> Errors;
};

// --- member tables ---------------------------------------------------------

struct TRetireLibMember
{
    const char* Class;
    const char* Member;
    char Kind;          // 'm' method, 'c' class-level method, 'p' property, 'k' library constant
    int ArgCount;       // methods: arguments; properties: indexes
    const char* Params; // methods: the declared parameter text
};

const TRetireLibMember RetireLibGolden[] = {
    {"TActRetireMonth", "IncDist2", 'm', 4, "aRequestType: TRetireAccountRequestType; aValue: currency; aAdjustBalance: boolean; aExcludeRequired: boolean"},
    {"TActRetireMonth", "DepositFunds", 'm', 2, "aDepositType: TReitreActDepositType; aValue: currency"},
    {"TActRetireMonth", "Dist", 'p', 1, nullptr},
    {"TActRetireMonth", "DistsExcept", 'p', 1, nullptr},
    {"TActRetireMonth", "Deposit", 'p', 1, nullptr},
    {"TActRetireMonth", "Create", 'c', 6, "aOwner: TActRetireMonths; aDate: TDate; aAge: double; aBalance: currency; aInterest: currency; aMonthlyRate: double"},
    {"TActRetireMonths", "YTDWithdrawls", 'm', 1, "aYear: word"},
    {"TActRetireMonths", "ChangeBalanceByIdx1", 'm', 3, "aStartIdx: integer; aExcludeRequired: boolean; aValue: currency"},
    {"TActRetireMonths", "DepositFundsByIdx1", 'm', 4, "aStartIdx: integer; aExcludeRequired: boolean; aDepositType: TReitreActDepositType; aDeposit: currency"},
    {"TActRetireMonths", "Add", 'm', 1, "AItem: TActRetireMonth"},
    {"TActRetireMonths", "EstMaxDist", 'p', 3, nullptr},
    {"TActRetireMonths", "BalanceForDate", 'p', 1, nullptr},
    {"TContribChangeEvents", "SaveToString", 'm', 2, "aChangeMethod: TContribChangesEventTypes; aValues: string"},
    {"TContribChangeEvents", "LoadFromString", 'm', 3, "aContribMethod: TRetireActDepMethod; aChangeMethod: TContribChangesEventTypes; aValues: String"},
    {"TContribChangeEvents", "GetEventForDate", 'm', 1, "aDate: TDate"},
    {"TCashContribDepositInc", "IncValue", 'p', 1, nullptr},
    {"TCashContribDepositInc", "IncLimitMethod", 'p', 0, nullptr},
    {"TCustomContribConfig", "ChangeEventType", 'p', 0, nullptr},
    {"TMaxContribMgr", "GetContrib", 'm', 2, "aAnnualLimit: currency; aPercentOfMax: double"},
    {"TPreRetireBalances", "Last", 'm', 0, ""},
    {"TPreRetireBalances", "Count", 'm', 0, ""},
    {"TPreRetireBalance", "Create", 'c', 13, "aDate: TDate; aROR: double; aEEContrib: currency; aEEInterest: currency; aEEBalance: currency; aERContrib: currency; aERInterest: currency; aERBalance: currency; aLoanPayment: currency; aInterest: currency; aBalance: currency; aFee: currency; aRMD: currency"},
    {"TRetireActMgr", "ExitCalcs", 'm', 0, ""},
    {"TRetireActMgr", "IsValidAct", 'm', 1, "aAct: TRetireAccount"},
    {"TRetireAccount", "RetireAccountType", 'c', 0, ""},
    {"TRetireAccount", "ReRequestFunds", 'm', 6, "aRequestType: TRetireAccountRequestType; aDate: TDate; aRequested: currency; aPercentTaxable: double; aBalance: currency; aUpdatedBalances: TRetireUpdatedBalances"},
    {"TRetireAccount", "ActName", 'p', 1, nullptr},
    {"TRetireAccount", "UsesPerson", 'p', 1, nullptr},
    {"TRetireAccount", "_TaxTransferStartYears", 'p', 0, nullptr},
    {"TCashValueAccount", "ReRequestFunds", 'm', 6, "aRequestType: TRetireAccountRequestType; aDate: TDate; aRequested: currency; aPercentTaxable: double; aBalance: currency; aUpdatedBalances: TRetireUpdatedBalances"},
    {"TCashValueAccount", "CustomContribChanges", 'p', 0, nullptr},
    {"TRetirePersonBase", "GetRaiseDate", 'm', 1, "aYear: word = 0"},
    {"TRetirePersonBase", "CalcRetireDate", 'c', 3, "aDOB: TDate; aRetireAge: integer; aRetireMonth: integer"},
    {"TRetirePersonBase", "AnnualIncomeForYear", 'p', 1, nullptr},
    {"TRetirePersonBase", "EOYAge", 'p', 1, nullptr},
    {"TRetireAddSavingsMsg", "AddSavingsMsg", 'c', 5, "aHasSpouse: boolean; aDiffRetireDates: boolean; aCS: TClientSpouse; aPayPerYear: integer; aAddPayConfig: TAddSavingsFreq"},
    {"TDistStartMethodPrompt", "Prompt", 'c', 2, "aStartMethod: TSavingsDistStartMethods; aAssignDefault: Boolean"},
    {"RetireBaseClass", "ROR_MONTHLY_RECIPOCAL", 'k', 0, nullptr},
    {"RetireBaseClass", "STR_FORMAT_NEW_ACT_NAME", 'k', 0, nullptr},
    {"TPensionAccount", "AddCustomNotation", 'm', 2, "aID: integer; aNotation: String"},
    {"TPensionComparisons", "Add", 'm', 4, "aID: integer; aCategory: string; aTitle: string; aValue: string"},
    {"TCashActScriptevents", "Add", 'm', 2, "aFreq: TCashActScriptFreq; aValue: double"},
    {"TDBCashAccounts", "Add", 'm', 2, "aID: integer; aName: string"},
    {"TDBCashAccount", "ScriptFreqValue", 'p', 0, nullptr},
    {"TDBAccount", "CalcFASSimple", 'm', 2, "aRetireDate: TDate; aAdjMonths: integer"},
    {"TDBAccount", "GetOptionList", 'm', 2, "aStrs: TStrings; aOnlyVisible: boolean"},
    {"TDBAccount", "QualifyingYOSThrough", 'p', 1, nullptr},
    {"TDBAccount", "SSOffsetLivingStatusSet", 'p', 0, nullptr},
    {"TDCAccount", "GetEOYRMDDist", 'm', 1, "aDate: TDate"},
    {"PensionAccountClass", "casfOnDate", 'k', 0, nullptr},
    {"TCustomPensionCalcMgr", "ByType", 'm', 2, "aCalcType: TCustomPensionCalcTypes; aMustBeActive: boolean"},
    {"TCustomPensionCalcMgr", "AddCalc", 'm', 3, "aCalcType: TCustomPensionCalcTypes; aActive: boolean; aTMSStream: TStream"},
    {"TCustomPensionCalcMgr", "Items", 'p', 1, nullptr},
    {"TCustomPensionCalc", "ScriptContains", 'm', 1, "aSearchStr: string"},
    {"TPensionPlan", "IsCustomPlan", 'c', 1, "aPlanID: Integer"},
    {"TPensionPlan", "Custom", 'p', 0, nullptr},
    {"TPensionPlan", "Variables", 'p', 0, nullptr},
    {"TDBCrediting", "AddDOECrediting", 'm', 2, "aEnding: TDateTime; aCrediting: Double"},
    {"TDBCrediting", "AddYOSTierWithBase", 'm', 3, "aEnding: double; aCrediting: double; aBaseCrediting: double"},
    {"TDBCreditingList", "Methods", 'p', 1, nullptr},
    {"TDBPlanBaseOption", "ScriptedCalc", 'p', 1, nullptr},
    {"TBaseActAccumulator", "ProcessDateForLoanPayment", 'm', 2, "aDate: TDate; aPaymentNumber: integer"},
    {"TBaseActAccumulator", "EEContribSortOrder", 'p', 1, nullptr},
    {"TDBEECashActContrib", "AssignPlanContrib", 'm', 1, "aContrib: TEEContrib"},
    {"TDBCashActAccumulator", "ContribsStopMethod", 'p', 0, nullptr},
    {"RetireAccumDBCashAct", "cacmMTDSalaryTiers", 'k', 0, nullptr},
    {"RetireAccumDBCashAct", "cattYOS", 'k', 0, nullptr},
    {"TActAccumulators", "GetDefaultBalanceDate", 'c', 0, ""},
    {"TCashCalcRetireBalance", "Calculate", 'm', 1, "aActs: TActAccumulators"},
    {"TEEContrib", "HasEEPlanContrib1", 'm', 2, "aDOE: TDate; aCurrDate: TDate"},
    {"TEEContrib", "OnGetCustomCalcTypeActive", 'p', 0, nullptr},
    {"TEEContribTierItems", "GetEmploymentAgePercentContrib", 'm', 1, "aEmploymentAge: double"},
    {"TEEContribYOSIncomeTiers", "GetTieredYOSIncomePercentContrib", 'm', 3, "aYOS: integer; aYTDSalary: currency; aSalary: currency"},
    {"TEEContribTierItem", "Create", 'c', 2, "aHigh: double; aPercent: double"},
};

TEST_F(RetirementLibrariesTest, EveryListedMemberIsDefinedWithItsSpellingAndParameterText)
{
    for (const TRetireLibMember& g : RetireLibGolden) {
        SCOPED_TRACE(std::string(g.Class) + "." + g.Member);
        if (g.Kind == 'k') {
            // Library constants reach scripts by their bare names.
            TScriptValue v;
            ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := %1; end;").arg(QLatin1String(g.Member)), &v))
                << (Errors.empty() ? std::string() : Errors.front().Message.toStdString());
            continue;
        }
        const TScriptClass* cls = S.FindClass(QLatin1String(g.Class));
        ASSERT_NE(cls, nullptr);
        if (g.Kind == 'p') {
            const TScriptProp* p = cls->Props().value(QString::fromLatin1(g.Member).toLower()).get();
            if (!p) p = cls->FindProp(QLatin1String(g.Member));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Name, QLatin1String(g.Member));
            EXPECT_EQ(p->IndexCount, g.ArgCount);
            continue;
        }
        const TScriptMethod* m = cls->FindMethod(QLatin1String(g.Member));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Name, QLatin1String(g.Member));
        EXPECT_EQ(m->ArgCount, g.ArgCount);
        EXPECT_EQ(m->IsClassMethod, g.Kind == 'c');
        EXPECT_EQ(m->ParamText, QLatin1String(g.Params));
    }
}

TEST_F(RetirementLibrariesTest, ClassesTakeTheirModelAncestors)
{
    const std::pair<const char*, const char*> chain[] = {
        {"TCashValueAccount", "TRetireAccount"}, {"TRetireAccount", "TRetireBaseAct"},
        {"TPensionAccount", "TRetireAccount"},   {"TDBAccount", "TPensionAccount"},
        {"TDCAccount", "TPensionAccount"},       {"TDBCashAccount", "TDBBaseCashAccount"},
        {"TDBBaseCashAccount", "TCashValueAccount"}, {"TDBPlan", "TPensionPlan"},
        {"TCustomContribConfig", "TBaseContribConfig"}, {"TDBCashActAccumulator", "TBaseActAccumulator"},
        {"TDBERCashActContrib", "TDBCashActContrib"}, {"TCustomPensionInflationCalc", "TCustomPensionCalc"}};
    for (const auto& [child, parent] : chain) {
        const TScriptClass* c = S.FindClass(QLatin1String(child));
        ASSERT_NE(c, nullptr) << child;
        ASSERT_NE(c->Ancestor(), nullptr) << child;
        EXPECT_EQ(c->Ancestor()->Name(), QLatin1String(parent)) << child;
    }
}

// --- constants ---------------------------------------------------------------

TEST_F(RetirementLibrariesTest, ConstantsHoldTheirExactValues)
{
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := RECIPROCAL_365 * 365; end;"), &v));
    EXPECT_NEAR(v.ToDouble(), 1.0, 1e-15);
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := RECIPROCAL_366 * 366; end;"), &v));
    EXPECT_NEAR(v.ToDouble(), 1.0, 1e-15);
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := ROR_MONTHLY_RECIPOCAL * 1200; end;"), &v));
    EXPECT_NEAR(v.ToDouble(), 1.0, 1e-15);
    const std::pair<const char*, double> money[] = {{"MIN_SHORTFALL", 0.1}, {"MIN_MONTHLY_ROR", 0.5}, {"MAX_MONTHLY_ROR", 1.5}};
    for (const auto& [name, value] : money) {
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := %1; end;").arg(QLatin1String(name)), &v));
        EXPECT_EQ(v.ToCurrency(), Currency(value)) << name;
    }
    const std::pair<const char*, int> ints[] = {{"sdsm59Half", 4}, {"rttmMinAnnualDist", 2}, {"yctRetirement", 1},
                                                 {"MAX_RETIRE_TRANSFER_DOLLAR", 99999999}, {"PAYOUTMETHOD_HI", 10},
                                                 {"cacmMTDSalaryTiers", 12}, {"caicmQuarterly", 2},
                                                 {"CASH_ACT_CONTRIB_METHOD_USES_AGE", 8}, {"CASH_ACT_CONTRIB_METHOD_USES_YOS", 528},
                                                 {"casfOnDate", 6}};
    for (const auto& [name, value] : ints) {
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := %1; end;").arg(QLatin1String(name)), &v)) << name;
        EXPECT_EQ(v.ToInteger(), value) << name;
    }
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := STR_TAX_TRANS_TAX_BRACKET_LIMIT; end;"), &v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Maximum Tax Bracket"));
}

// --- the monthly ledger ------------------------------------------------------

class RetireLedgerTest : public RetirementLibrariesTest
{
protected:
    void SetUp() override
    {
        RetirementLibrariesTest::SetUp();
        // Three months of 2030 with 1,000 and 2,000 already paid.
        for (int m = 1; m <= 3; ++m)
            Months.AddMonth(1.0, 0, Currency(10000), 65, DateTime::EncodeDate(2030, m, 28));
        Months.Items(0).IncDist(rartRequired, Currency(1000), false, false);
        Months.Items(0).IncDist(rartTransfer, Currency(2000), false, false);
        Add(QStringLiteral("Months"), &Months);
    }

    TActRetireMonths Months;
};

TEST_F(RetireLedgerTest, DistsExceptReadsItsMaskAsAOneByteSet)
{
    const std::pair<const char*, double> cases[] = {
        {"0", 3000}, {"255", 0}, {"256", 3000}, {"1", 2000}, {"16", 1000}, {"17", 0}};
    for (const auto& [mask, expected] : cases) {
        TScriptValue v;
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Months[0].DistsExcept[%1]; end;").arg(QLatin1String(mask)), &v))
            << mask;
        EXPECT_EQ(v.ToCurrency(), Currency(expected)) << mask;
    }
}

TEST_F(RetireLedgerTest, IndexesOutsideTheLedgerStopTheScript)
{
    const char* const bad[] = {"Result := Months[3].Balance;", "Result := Months[-1].Balance;",
                               "Result := Months[0].Dist[8];", "Result := Months[0].Deposit[2];",
                               "Result := Months.GetMaximumWithdrawal(5);",
                               "Months[0].IncDist2(9, 10, true, false); Result := 0;"};
    for (const char* body : bad) {
        EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin %1 end;").arg(QLatin1String(body)))) << body;
        EXPECT_FALSE(Errors.empty()) << body;
    }
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Months[0].Dist[4]; end;"), &v));
    EXPECT_EQ(v.ToCurrency(), Currency(2000));
}

TEST_F(RetireLedgerTest, ScriptsChangeTheLedgerThroughItsMembers)
{
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var m: variant; begin"
        "  m := Months.ItemByDate(EncodeDate(2030, 2, 28));"
        "  m.DepositFunds(radtTransfer, 500);"
        "  m.IncDist2(rartRestrictedNeed, 250, true, false);"
        "  Result := Months.IndexOfDate(EncodeDate(2030, 2, 28)) * 1000 + Months.IndexOfDate(EncodeDate(2031, 1, 1));"
        " end;").replace(QLatin1String("radtTransfer"), QLatin1String("1")).replace(QLatin1String("rartRestrictedNeed"), QLatin1String("2"))));
    EXPECT_EQ(Months.Items(1).Deposit(radtTransfer), Currency(500));
    EXPECT_EQ(Months.Items(1).Dist(rartRestrictedNeed), Currency(250));
    EXPECT_EQ(Months.Items(1).Balance(), Currency(10250));
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Months.ItemByDate(EncodeDate(2031, 1, 1)) = nil; end;"), &v));
    EXPECT_TRUE(v.ToBool());
}

TEST_F(RetireLedgerTest, AScriptCannotFreeAMonthTheLedgerOwns)
{
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Months[0].Free; Result := 0; end;")));
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Months.Destroy; Result := 0; end;")));
    EXPECT_EQ(Months.Count(), 3);
    // A month the script made and handed to the ledger is the ledger's from then on.
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var m: variant; begin"
        "  m := TActRetireMonth.Create(Months, EncodeDate(2030, 4, 30), 65.3, 9000, 0, 1);"
        "  Result := Months.Add(m);"
        " end;")));
    EXPECT_EQ(Months.Count(), 4);
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Months[3].Free; Result := 0; end;")));
    EXPECT_EQ(Months.Items(3).Balance(), Currency(9000));
}

// --- contribution changes -----------------------------------------------------

TEST_F(RetirementLibrariesTest, SaveToStringReplacesWhatTheVariableHeld)
{
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TCustomContribConfig cfg(&person);
    TContribChangeEvent& e = cfg.Events().Add();
    e.SetAge(60);
    e.SetContribMethod(radmPercentOfPay);
    e.SetPercentContrib(7);
    Add(QStringLiteral("Cfg"), &cfg);
    QString expected;
    cfg.Events().SaveToString(ccetAge, expected);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var s: string; begin s := 'old text'; Cfg.Events.SaveToString(ccetAgeX, s); Result := s; end;")
            .replace(QLatin1String("ccetAgeX"), QLatin1String("0")), &v));
    EXPECT_EQ(v.ToString(), expected);
    EXPECT_FALSE(v.ToString().contains(QLatin1String("old text")));
    // A plain value where the variable belongs is a run-time error.
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Cfg.Events.SaveToString(0, 'x'); Result := 0; end;")));
    // Before the first event nothing applies.
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Cfg.Events.GetEventForDate(1) = nil; end;"), &v));
}

TEST_F(RetirementLibrariesTest, OrdinalsOutsideTheirEnumerationStopTheScript)
{
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TCustomContribConfig cfg(&person);
    cfg.SetChangeEventType(ccetDate);
    TEEContrib rule;
    rule.PreTaxMethod = ptmDollar;
    Add(QStringLiteral("Cfg"), &cfg);
    Add(QStringLiteral("Rule"), &rule);
    // A property, a method's argument and a class function's, each one past the last ordinal.
    const char* const bad[] = {"Cfg.ChangeMethodID := 9", "Rule.PreTaxMethod := 9", "Result := Cfg.Events.UsesContribMethod(9)",
                               "Cfg.Events.LoadFromString(0, 9, '')", "Result := TDistStartMethodPrompt.Prompt(9, true)",
                               "Result := TRetireAddSavingsMsg.AddSavingsMsg(true, false, 0, 26, 9)"};
    for (const char* body : bad) {
        EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin %1; end;").arg(QLatin1String(body)))) << body;
        ASSERT_FALSE(Errors.empty()) << body;
        EXPECT_TRUE(Errors.front().Message.contains(QLatin1String("out of range"))) << body << ": " << Errors.front().Message.toStdString();
    }
    EXPECT_EQ(cfg.ChangeEventType(), ccetDate);
    EXPECT_EQ(rule.PreTaxMethod, ptmDollar);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Cfg.ChangeMethodID := 0; Result := Cfg.ChangeMethodID; end;"), &v));
    EXPECT_EQ(v.ToInteger(), 0);
    EXPECT_EQ(cfg.ChangeEventType(), static_cast<TContribChangesEventTypes>(0));
}

TEST_F(RetirementLibrariesTest, AssignCopiesAnotherObjectAndRefusesNil)
{
    TEEContrib rule;
    rule.TieredContribs().Add(20, 3);
    Add(QStringLiteral("Rule"), &rule);
    // Onto itself nothing changes, and handles to its tiers stay good.
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; var t: variant; begin"
                                   "  t := Rule.TieredContribs[0]; Rule.Assign(Rule); Result := t.High; end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 20);
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Rule.Assign(nil); Result := 0; end;")));
    ASSERT_FALSE(Errors.empty());
    EXPECT_TRUE(Errors.front().Message.contains(QLatin1String("needs an object of class TEEContrib"))) << Errors.front().Message.toStdString();
    EXPECT_EQ(rule.TieredContribs().Count(), 1);
    // A copy replaces the tiers: a handle to an old one turns stale.
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; var t, r: variant; begin"
                                    "  t := Rule.TieredContribs[0]; r := TEEContrib.Create; r.PreTaxPercent := 4;"
                                    "  try Rule.Assign(r); finally r.Free; end; Result := t.High; end;")));
    ASSERT_FALSE(Errors.empty());
    EXPECT_TRUE(Errors.front().Message.contains(QLatin1String("no longer exists"))) << Errors.front().Message.toStdString();
    EXPECT_DOUBLE_EQ(rule.PreTaxPercent, 4);
    EXPECT_EQ(rule.TieredContribs().Count(), 0);

    // An employer rule copies from any contribution rule of a cash account.
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TDBAccount act(&mgr, &person);
    Add(QStringLiteral("Act"), &act);
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; var a: variant; begin a := Act.CashAct.Accum;"
                                   "  a.EEContrib.Percent := 5; a.ERContrib.Assign(a.EEContrib); Result := a.ERContrib.Percent; end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 5);
    EXPECT_DOUBLE_EQ(act.CashAct().Accum().ERContrib().Percent, 5);
}

TEST_F(RetirementLibrariesTest, AnElectiveContributionIsTheModelsForThatDate)
{
    // 6 % of a 5,000 paycheck under a 23,000 limit, twelve paychecks a year.
    TMaxContribMgr mgr;
    mgr.SetContribPerYear(12);
    const Currency expected = TCalcContributionValue::CalcElectiveContribValue4(
        DateTime::EncodeDate(2026, 3, 31), DateTime::EncodeDate(2026, 1, 1), Currency(23000), Currency(5000), Currency(),
        radmPercentOfPay, 6, Currency(), nullptr, 100, mgr);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var m: variant; begin"
        "  m := TMaxContribMgr.Create; m.ContribPerYear := 12;"
        "  Result := TCalcContributionValue.CalcElectiveContribValue4(EncodeDate(2026, 3, 31), EncodeDate(2026, 1, 1),"
        "    23000, 5000, 0, 0, 6, 0, nil, 100, m);"
        "  m.Free;"
        " end;"), &v));
    EXPECT_EQ(v.ToCurrency(), expected);
    EXPECT_EQ(expected, Currency(300));
    EXPECT_FALSE(Run(QStringLiteral(
        "function Run: variant; begin Result := TCalcContributionValue.CalcElectiveContribValue4(1, 1, 1, 1, 0, 0, 6, 0, nil, 100, nil); end;")));
}

TEST_F(RetirementLibrariesTest, IncValuePicksPercentDollarOrNothing)
{
    TCashContribDepositInc inc;
    inc.SetIncPercent(3.5);
    inc.SetIncDollar(Currency(250));
    Add(QStringLiteral("Inc"), &inc);
    const std::pair<int, double> cases[] = {{0, 3.5}, {1, 250}, {2, 0}, {-1, 0}};
    for (const auto& [index, expected] : cases) {
        TScriptValue v;
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Inc.IncValue[%1]; end;").arg(index), &v));
        EXPECT_DOUBLE_EQ(v.ToDouble(), expected) << index;
    }
    // An enumeration outside its ordinals is refused, not stored.
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Inc.Method := 9; Result := 0; end;")));
    EXPECT_EQ(inc.Method(), sadimNone);
}

// --- the account manager, accounts and the person ------------------------------

TEST_F(RetirementLibrariesTest, TheCalculationCounterNeverGoesBelowZero)
{
    TRetireActMgr mgr;
    Add(QStringLiteral("Mgr"), &mgr);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Mgr.ExitCalcs; Mgr.ExitCalcs; Result := Mgr.Calculating; end;"), &v));
    EXPECT_FALSE(v.ToBool());
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Mgr.EnterCalcs; Result := Mgr.Calculating; end;"), &v));
    EXPECT_TRUE(v.ToBool());
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Mgr.ExitCalcs; Mgr.ExitCalcs; Result := Mgr.Calculating; end;"), &v));
    EXPECT_FALSE(v.ToBool());
    // A later real calculation still brackets correctly.
    mgr.EnterCalcs();
    EXPECT_TRUE(mgr.Calculating());
    mgr.ExitCalcs();
    EXPECT_FALSE(mgr.Calculating());
    // An unmatched exit of the model's own leaves no debt for the next calculation.
    mgr.ExitCalcs();
    mgr.EnterCalcs();
    EXPECT_TRUE(mgr.Calculating());
    mgr.ExitCalcs();
    // The manager belongs to the analysis.
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Mgr.Destroy; Result := 0; end;")));
}

TEST_F(RetirementLibrariesTest, RetireAccountTypeIsAnsweredByTheClassNamed)
{
    TScriptValue v;
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Result := TRetireAccount.RetireAccountType; end;")));
    ASSERT_FALSE(Errors.empty());
    EXPECT_TRUE(Errors.front().Message.contains(QLatin1String("Abstract")));
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := TDBAccount.RetireAccountType; end;"), &v));
    EXPECT_EQ(v.ToInteger(), static_cast<int64_t>(ratPension));
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := TDBCashAccount.RetireAccountType; end;"), &v));
    EXPECT_EQ(v.ToInteger(), static_cast<int64_t>(ratRolloverTSP));
}

TEST_F(RetirementLibrariesTest, AnAccountsFootnoteNotesAndPersonReachScripts)
{
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    person.SetFirstName(QStringLiteral("Ann"));
    TDBAccount act(&mgr, &person);
    Add(QStringLiteral("Act"), &act);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Act.Footnote; end;"), &v));
    EXPECT_EQ(v.ToString(), QString());
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Act.Footnote := 'See plan text'; Result := Act.Footnote; end;"), &v));
    EXPECT_EQ(v.ToString(), QStringLiteral("See plan text"));
    EXPECT_EQ(act.Footnote(), QStringLiteral("See plan text"));
    // The notes list is the same object on every read.
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Act.Notes.Add('first'); Result := Act.Notes = Act.Notes; end;"), &v));
    EXPECT_TRUE(v.ToBool());
    EXPECT_EQ(act.Notes(), QStringList{QStringLiteral("first")});
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Act.Person.FirstName + ' ' + IntToStr(Act.Person.ClientSpouse); end;"), &v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Ann 0"));
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Act.ActMgr.IsPensionPortal; end;"), &v));
    EXPECT_FALSE(v.ToBool());
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Result := Act.UsesPerson[2]; end;")));
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Act.Notes.Strings[1] := 'x'; Result := 0; end;")));
}

TEST_F(RetirementLibrariesTest, AHandleToAnItemAListFreedTurnsStale)
{
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TDBAccount act(&mgr, &person);
    Add(QStringLiteral("Act"), &act);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "var c: variant;\n"
        "function Run: variant; begin c := Act.Comparisons.Add(4001, 'Benefit', 'Monthly', '1,250'); Result := c.Title; end;"), &v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Monthly"));
    EXPECT_FALSE(Run(QStringLiteral(
        "function Run: variant; var c: variant; begin"
        "  c := Act.Comparisons.Add(4002, 'Benefit', 'Annual', '15,000');"
        "  Act.Comparisons.Clear;"
        "  Result := c.Title;"
        " end;")));
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(act.Comparisons().Count(), 0);
}

TEST_F(RetirementLibrariesTest, GetRaiseDateWithoutAYearIsTheCurrentYearsDate)
{
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    person.SetDOB(DateTime::EncodeDate(1965, 4, 10));
    person.SetRaiseStartDate(DateTime::EncodeDate(2020, 7, 1));
    Add(QStringLiteral("P"), &person);
    TScriptValue none, zero;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := P.GetRaiseDate; end;"), &none));
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := P.GetRaiseDate(0); end;"), &zero));
    EXPECT_DOUBLE_EQ(none.ToDouble(), zero.ToDouble());
    EXPECT_DOUBLE_EQ(none.ToDouble(), person.GetRaiseDate(0));
}

// --- employee contributions -----------------------------------------------------

TEST_F(RetirementLibrariesTest, TheCalcTypeEventAnswersThroughTheScriptRoutine)
{
    TEEContrib rule;
    Add(QStringLiteral("Rule"), &rule);
    S.SetSourceCode(QStringLiteral(
        "function IsActive(Sender: TObject; aCalcType: integer): boolean; begin Result := aCalcType = 19; end;"
        "procedure Hook; begin Rule.OnGetCustomCalcTypeActive := 'IsActive'; end;"
        "procedure Unhook; begin Rule.OnGetCustomCalcTypeActive := ''; end;"));
    ASSERT_TRUE(S.Compile());
    S.ExecuteSubroutine(QStringLiteral("Hook"));
    ASSERT_TRUE(rule.OnGetCustomCalcTypeActive);
    EXPECT_TRUE(rule.OnGetCustomCalcTypeActive(nullptr, cpcOverrideContrib));
    EXPECT_FALSE(rule.OnGetCustomCalcTypeActive(nullptr, cpcOverrideCrediting));
    // With events held back nothing is active.
    S.SetEventsEnabledHook([] { return false; });
    EXPECT_FALSE(rule.OnGetCustomCalcTypeActive(nullptr, cpcOverrideContrib));
    S.SetEventsEnabledHook({});
    S.ExecuteSubroutine(QStringLiteral("Unhook"));
    EXPECT_FALSE(rule.OnGetCustomCalcTypeActive);
}

TEST_F(RetirementLibrariesTest, TiersAreReachedThroughTheRuleThatOwnsThem)
{
    TEEContrib rule;
    Add(QStringLiteral("Rule"), &rule);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; begin"
        "  Rule.TieredContribs.Add(20, 3); Rule.TieredContribs.Add(10, 2);"
        "  Rule.YOSIncomeTiers.Add(15).Tiers.Add(50000, 4);"
        "  Result := Rule.TieredContribs.GetYOSPercentContrib(12) * 100 + Rule.TieredContribs[0].High;"
        " end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), rule.TieredContribs().GetYOSPercentContrib(12) * 100 + 10);
    EXPECT_EQ(rule.YOSIncomeTiers().Count(), 1);
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Result := Rule.TieredContribs[2].High; end;")));
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Rule.Config.Free; Result := 0; end;")));
    // A rule the script made is the script's to free.
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; var r: variant; begin r := TEEContrib.Create; r.PreTaxPercent := 4; Result := r.PreTaxPercent; r.Free; end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 4);
}

TEST_F(RetirementLibrariesTest, ScriptsMakeDateItemsAndTablesOfTheirOwn)
{
    TScriptValue v;
    // A raise date in a leap February.
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var i: variant; begin i := TDateDaysRaiseItem.Create(EncodeDate(2028, 2, 29), 29, true);"
        "  i.Days := 31; Result := i.Month * 100 + i.Days; if not (i.LeapYear and i.DoRaise) then Result := -1; i.Free;"
        " end;"), &v));
    EXPECT_EQ(v.ToInteger(), 231);
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var t: variant; begin t := TDatesAndAgesItems.Create; t.StartDate := EncodeDate(2030, 1, 31);"
        "  t.StartAge := 65; t.Count := 3; t.Update; Result := t.Count; t.Free; end;"), &v));
    EXPECT_EQ(v.ToInteger(), 3);
}

// A 401(k) of 3,000 today that neither grows nor saves, and an IRA of 10,000
// that can take money from it, on 1 January 2026.
class RetireAccountScriptTest : public RetirementLibrariesTest
{
protected:
    void SetUp() override
    {
        RetirementLibrariesTest::SetUp();
        Person.SetDOBOnly(D(1980, 6, 15));
        Person.SetPayPerYear(12);
        Person.SetPayrollIncome(C(5000));
        Person.SetRetireDateOnly(D(2030, 12, 31));
        Person.SetLifeExpectDateOnly(D(2050, 12, 31));
        Mgr.SetPerson(csClient, &Person);
        auto plan = std::make_unique<TDCPlan>();
        plan->PlanID = 77;
        Dc.SetPlan(std::move(plan));
        Dc.SetActID(4);
        Dc.SetActBalance(C(3000));
        Dc.SetAccumROR(0);
        Dc.SetContribMethod(radmDollar);
        Dc.SetElectiveDollar(Currency());
        Dc.SetAllowRothAct(false);
        Ira = Acts.AddAccount(0, sdsmAtRetirement, rpmInterest, 4, 5, Currency(), C(10000), 12, radmDollar, 0,
                              QStringLiteral("IRA"), csClient, 1);
        Ira->SetPreRetireInt(0);
        Add(QStringLiteral("Dc"), &Dc);
        S.AddObject(QStringLiteral("Ira"), static_cast<TCashValueAccount*>(Ira), S.ClassOfType(typeid(TCashValueAccount)));
    }

    // Moves aPercent of the 401(k) into the IRA today.
    void TransferToday(double aPercent)
    {
        TRetireActTxRequest& today = Ira->GetRetireTransfer();
        today.SetMethod(txwmPercent);
        today.SetPercent(aPercent);
        today.SetTiming(ttToday);
        today.SourceNames() << Dc.UniqueName();
        today.Changed();
    }

    Clock::TFixedClock Today{D(2026, 1, 1)};
    TRetireActMgr Mgr;
    TAccumTestPerson Person{&Mgr};
    TDCAccount Dc{&Mgr, &Person};
    TDefaultSetup Defaults;
    TSavingsActs Acts{&Mgr, &Defaults};
    TSavingsAct* Ira = nullptr;
};

TEST_F(RetireAccountScriptTest, ABalanceAfterTodaysTransfersIsTheModelsNet)
{
    const QString read = QStringLiteral("function Run: variant; begin Result := Dc.ActBalanceAfterTx; end;");
    TScriptValue v;
    ASSERT_TRUE(Run(read, &v));
    EXPECT_EQ(v.ToCurrency(), C(3000));
    // A quarter of the 401(k) leaves today: 750 out, 2,250 stay.
    TransferToday(25);
    ASSERT_TRUE(Run(read, &v));
    EXPECT_EQ(v.ToCurrency(), C(2250));
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Ira.RetireBalanceAfterTx; end;"), &v));
    EXPECT_EQ(v.ToCurrency(), C(10750));
}

TEST_F(RetireAccountScriptTest, TheRothAccountsBalanceAfterTodaysTransfersIsItsBalance)
{
    // No transfer reaches the Roth account: after today's transfers it holds what it holds.
    Dc.RothAct().SetActBalance(C(1200));
    TransferToday(25);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Dc.RothAct.ActBalanceAfterTx; end;"), &v));
    EXPECT_EQ(v.ToCurrency(), C(1200));
    EXPECT_EQ(static_cast<ITxWithdrawalAct&>(Dc.RothAct()).GetTodayBalance(), C(1200));
}

TEST_F(RetireAccountScriptTest, PayoutHorizonAllocationAndPendingBalanceAreWritten)
{
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; begin"
        "  Dc.PayoutTimeHorz := 0; Dc.PayoutAssetAlloc := 0; Ira.PayoutTimeHorz := 0; Ira.PayoutAssetAlloc := 0;"
        "  Ira.PendingBalance := 125.5;"
        "  Result := Dc.PayoutTimeHorz + Dc.PayoutAssetAlloc + Ira.PayoutTimeHorz + Ira.PendingBalance;"
        " end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 125.5);
    EXPECT_EQ(Ira->PendingBalance, C(125.5));
    // Each type has one value; any other ordinal stops the script.
    for (const char* write : {"Dc.PayoutTimeHorz := 1", "Dc.PayoutAssetAlloc := 1", "Ira.PayoutTimeHorz := 1", "Ira.PayoutAssetAlloc := -1"}) {
        SCOPED_TRACE(write);
        EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin %1; Result := 0; end;").arg(QLatin1String(write))));
    }
    EXPECT_EQ(Dc.PayoutTimeHorz(), rpthNone);
    EXPECT_EQ(Ira->PayoutAssetAlloc(), rpaaNone);
}

TEST_F(RetireAccountScriptTest, ContributionAnswersFollowTheMethod)
{
    struct Case
    {
        const char* Set;
        double DollarContribCalc;
        bool HasContrib;
        bool UsesMax;
        const char* Pic;
    };
    // Pay is 5,000 a paycheck; method 0 is a percent of pay, 1 dollars, 2 the maximum.
    const Case cases[] = {
        {"Dc.ContribMethod := 1; Dc.ElectiveDollar := 250", 250, true, false, nullptr},
        {"Dc.ContribMethod := 0; Dc.ContribValue := 6", 300, true, false, nullptr},
        {"Dc.ContribMethod := 1; Dc.ElectiveDollar := 0", 0, false, false, nullptr},
        {"Dc.ContribMethod := 2", 0, true, true, "Maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        TScriptValue v;
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin %1; Result := Dc.DollarContribCalc; end;").arg(QLatin1String(c.Set)), &v))
            << (Errors.empty() ? std::string() : Errors.front().Message.toStdString());
        if (!c.UsesMax) {
            EXPECT_EQ(v.ToCurrency(), C(c.DollarContribCalc));
        }
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Dc.HasContrib; end;"), &v));
        EXPECT_EQ(v.ToBool(), c.HasContrib);
        ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Dc.UsesMaxContribMethod and (Dc.ContribMethodForDate[EncodeDate(2027, 1, 1)] = 2); end;"), &v));
        EXPECT_EQ(v.ToBool(), c.UsesMax);
        if (c.Pic) {
            ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := Dc.ContribValuePic; end;"), &v));
            EXPECT_EQ(v.ToString(), QLatin1String(c.Pic));
        }
    }
    // A percent of pay rises with the owner's raises; a dollar amount only by its own rule.
    Person.SetRaises(3);
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Dc.IncInfo.Method := 1; Dc.ContribMethod := 0; Dc.ContribValue := 6; Result := Dc.HasDepositInc; end;"), &v));
    EXPECT_TRUE(v.ToBool());
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Dc.ContribMethod := 2; Result := Dc.HasDepositInc; end;"), &v));
    EXPECT_FALSE(v.ToBool());
}

TEST_F(RetireAccountScriptTest, AssignCopiesAnotherCashAccountsPayoutSettings)
{
    TSavingsAct* other = Acts.AddAccount(0, sdsmAtRetirement, rpmInterest, 4, 5, Currency(), C(500), 12, radmDollar, 0,
                                         QStringLiteral("Roth IRA"), csClient, 2);
    other->SetPayoutROR(3.5);
    other->PendingBalance = C(40);
    S.AddObject(QStringLiteral("Other"), static_cast<TCashValueAccount*>(other), S.ClassOfType(typeid(TCashValueAccount)));
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Ira.Assign(Other); Result := Ira.PayoutROR; end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 3.5);
    EXPECT_EQ(Ira->PendingBalance, C(40));
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Ira.Assign(nil); Result := 0; end;")));
}

TEST_F(RetireAccountScriptTest, ACashAccountListSumsPercentsAndBalances)
{
    TICashAccountList list;
    list.Add(&Dc);
    S.AddObject(QStringLiteral("List"), &list, S.ClassOfType(typeid(TICashAccountList)));
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral("function Run: variant; begin Result := List.RetireBalance; end;"), &v));
    EXPECT_EQ(v.ToCurrency(), C(3000));
    // 250 of a 5,000 paycheck is 5 %.
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; begin Dc.ElectiveDollar := 250; Result := List.GetTotalPercent(5000) * 100 + List.GetTotalPercent(0); end;"), &v));
    EXPECT_DOUBLE_EQ(v.ToDouble(), 500);
}

TEST_F(RetireAccountScriptTest, ReportHeadersAndSwitchesReachThePreRetireValues)
{
    TScriptValue v;
    ASSERT_TRUE(Run(QStringLiteral(
        "function Run: variant; var p: variant; begin p := Dc.PreRetireValues;"
        "  p.ContribHeader := 'Employee'; p.ERContribHeader := 'Employer'; p.ERBalanceHeader := 'ER Balance';"
        "  p.BalanceHeader := 'Balance'; p.BalanceGroupHeader := 'Balances'; p.ContribGroupItemizedHeader := 'Per Paycheck';"
        "  p.ContribGroupAnnualHeader := 'Per Year'; p.ShowBalanceAccum := false; p.ShowContribBalance := false; p.Tag := 42;"
        "  p.HasEEContrib := false; p.HasERContrib := true;"
        "  Result := p.Tag; if p.HasEEBalance then Result := -1; if not p.HasERBalance then Result := -2;"
        " end;"), &v));
    EXPECT_EQ(v.ToInteger(), 42);
    const TPreRetireValues& p = Dc.PreRetireValues();
    EXPECT_EQ(p.ContribHeader, QStringLiteral("Employee"));
    EXPECT_EQ(p.ERContribHeader, QStringLiteral("Employer"));
    EXPECT_EQ(p.ERBalanceHeader, QStringLiteral("ER Balance"));
    EXPECT_EQ(p.BalanceHeader, QStringLiteral("Balance"));
    EXPECT_EQ(p.BalanceGroupHeader, QStringLiteral("Balances"));
    EXPECT_EQ(p.ContribGroupItemizedHeader, QStringLiteral("Per Paycheck"));
    EXPECT_EQ(p.ContribGroupAnnualHeader, QStringLiteral("Per Year"));
    EXPECT_FALSE(p.ShowBalanceAccum);
    EXPECT_FALSE(p.ShowContribBalance);
    EXPECT_FALSE(p.HasEEBalance());
    EXPECT_FALSE(Run(QStringLiteral("function Run: variant; begin Dc.PreRetireValues.HasERBalance := false; Result := 0; end;")));
}

} // namespace

// --- objects scripts make over the analysis ---------------------------------

class RetireCreateScriptTest : public RetireAccountScriptTest
{
protected:
    void SetUp() override
    {
        RetireAccountScriptTest::SetUp();
        Add(QStringLiteral("Mgr"), &Mgr);
        S.AddObject(QStringLiteral("Client"), static_cast<TRetirePersonBase*>(&Person), S.FindClass(QStringLiteral("TRetirePersonBase")));
    }

    QString Failure() const { return Errors.empty() ? QString() : Errors.front().Message; }
};

TEST_F(RetireCreateScriptTest, CreateBuildsTheClassNamedAndAbstractClassesRefuse)
{
    struct TCase
    {
        const char* Create;
        const char* Refusal;  // nullptr: the account joins the manager
    };
    const TCase cases[] = {
        {"TDBAccount.Create(Mgr, Client)", nullptr},
        {"TDCAccount.Create(Mgr, Client)", nullptr},
        {"TDBCashAccount.Create(Mgr, Client, 5, 0, 0, 0)", nullptr},
        {"TRetireAccount.Create(Mgr, Client)", "Abstract error: TRetireAccount"},
        {"TPensionAccount.Create(Mgr, Client)", "Abstract error: TPensionAccount"},
        {"TCashValueAccount.Create(Mgr, Client, 5, 0, 0, 0)", "Abstract error: TCashValueAccount"},
        {"TDBBaseCashAccount.Create(Mgr, Client, 5, 0, 0, 0)", "Abstract error: TDBBaseCashAccount"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Create);
        const int before = Mgr.Accounts().Count();
        const int personBefore = Person.Accounts().Count();
        TScriptValue v;
        const bool ran = Run(QStringLiteral("function Run: Variant; var a: TRetireAccount;\nbegin\n  a := %1;\n"
                                            "  result := Mgr.IsValidAct(a) and (a.Person = Client);\n  a.Free;\nend;")
                                 .arg(QLatin1String(c.Create)),
                             &v);
        if (!c.Refusal) {
            ASSERT_TRUE(ran) << Failure().toStdString();
            EXPECT_TRUE(v.ToBool());
        } else {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(Failure().contains(QLatin1String(c.Refusal))) << Failure().toStdString();
        }
        // Freed by the script: gone from the manager and the person again.
        EXPECT_EQ(Mgr.Accounts().Count(), before);
        EXPECT_EQ(Person.Accounts().Count(), personBefore);
    }
}

TEST_F(RetireCreateScriptTest, AnAnalysisThatCalculatesOrHasThePersonTakesNoNewOne)
{
    const char* refused[][2] = {
        {"Mgr.EnterCalcs; a := TDCAccount.Create(Mgr, nil);", "while it calculates"},
        {"Mgr.EnterCalcs; a := TDCAccount.Create(nil, Client);", "while it calculates"},
        {"p := TRetirePersonBase.Create(Mgr, 0, nil);", "already has its client"},
        {"p := TRetirePersonBase.Create(Mgr, 2, nil);", "out of range"},
    };
    for (const auto& [body, message] : refused) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(Run(QStringLiteral("procedure Run; var a: TRetireAccount; p: TRetirePersonBase;\nbegin\n  %1\nend;").arg(QLatin1String(body))));
        EXPECT_TRUE(Failure().contains(QLatin1String(message))) << Failure().toStdString();
        while (Mgr.Calculating()) Mgr.ExitCalcs();
    }
    EXPECT_EQ(Mgr.GetPerson(csClient), &Person);
    // A spouse the analysis lacks is taken, and gone again when the script frees it.
    TScriptValue v;
    ASSERT_TRUE(Run("function Run: Variant; var p: TRetirePersonBase;\nbegin\n  p := TRetirePersonBase.Create(Mgr, 1, nil);\n"
                    "  p.Assign(Client);\n  result := IntToStr(p.PayPerYear) + ',' + FloatToStr(p.DOB - Client.DOB);\n  p.Free;\nend;",
                    &v))
        << Failure().toStdString();
    EXPECT_EQ(v.ToString(), QStringLiteral("12,0"));
    EXPECT_EQ(Mgr.GetPerson(csSpouse), nullptr);
    EXPECT_EQ(Mgr.GetPerson(csClient), &Person);
}

TEST_F(RetireCreateScriptTest, WhatAScriptMakesOverAnAccountGoesStaleWithIt)
{
    // An accumulator over an account the script frees: its handle turns stale, it never reads freed memory.
    EXPECT_FALSE(Run("procedure Run; var a: TDBCashAccount; acc: TDBCashActAccumulator; c: TDBCashActContrib;\nbegin\n"
                     "  a := TDBCashAccount.Create(nil, nil, 0, 0, 0, 0);\n  acc := TDBCashActAccumulator.Create(a, a.ContribLimits);\n"
                     "  c := TDBCashActContrib.Create(a);\n  acc.PayPerYear := 26;\n  a.Free;\n  c.Percent := 3;\nend;"));
    EXPECT_TRUE(Failure().contains(QLatin1String("no longer exists"))) << Failure().toStdString();
    // The limits are the named account's own.
    EXPECT_FALSE(Run("procedure Run; var a, b: TDBCashAccount; acc: TDBCashActAccumulator;\nbegin\n"
                     "  a := TDBCashAccount.Create(nil, nil, 0, 0, 0, 0); b := TDBCashAccount.Create(nil, nil, 0, 0, 0, 0);\n"
                     "  acc := TDBCashActAccumulator.Create(a, b.ContribLimits);\nend;"));
    EXPECT_TRUE(Failure().contains(QLatin1String("of the account it names"))) << Failure().toStdString();
    // A change list over a configuration keeps working once the configuration's account is gone.
    TScriptValue v;
    ASSERT_TRUE(Run("function Run: Variant; var a: TDBCashAccount; l: TContribChangeEvents;\nbegin\n"
                    "  a := TDBCashAccount.Create(nil, nil, 0, 0, 0, 0);\n  l := TContribChangeEvents.Create(a.CustomContribChanges);\n"
                    "  result := BoolToStr(l.CustomContribConfig = a.CustomContribChanges, True);\n  a.Free;\n"
                    "  l.Loading := True; l.Add;\n  result := result + ',' + BoolToStr(l.CustomContribConfig = nil, True) + ',' + IntToStr(l.Count);\n"
                    "  l.Free;\nend;",
                    &v))
        << Failure().toStdString();
    EXPECT_EQ(v.ToString(), QStringLiteral("True,True,1"));
}

TEST_F(RetireCreateScriptTest, AccountsCopyAndListsTakeOverWhatTheScriptMade)
{
    TScriptValue v;
    ASSERT_TRUE(Run("function Run: Variant; var a, b: TDBCashAccount; d: TDBAccount; o: TDBActOption; i: integer;\nbegin\n"
                    "  a := TDBCashAccount.Create(nil, nil, 4.5, 0, 0, 0); a.Footnote := 'Cash';\n"
                    "  b := TDBCashAccount.Create(nil, nil, 0, 0, 0, 0); b.Assign(a);\n"
                    "  result := b.Footnote + ',' + FloatToStr(b.PayoutROR);\n"
                    "  d := TDBAccount.Create(nil, nil); o := TDBActOption.Create(d, nil, nil);\n"
                    "  i := d.Options.Count; result := result + ',' + IntToStr(d.Options.Add(o) - i) + ',' + IntToStr(d.Options.Count - i);\n"
                    "  d.GetCashActs(d.CashActs);\n"
                    "  a.Free; b.Free; d.Free;\nend;",
                    &v))
        << Failure().toStdString();
    EXPECT_EQ(v.ToString(), QStringLiteral("Cash,4.5,0,1"));
    // An option in a list is the list's; another list's option stays where it is.
    EXPECT_FALSE(Run("procedure Run; var d, e: TDBAccount; o: TDBActOption;\nbegin\n"
                     "  d := TDBAccount.Create(nil, nil); e := TDBAccount.Create(nil, nil); o := TDBActOption.Create(d, nil, nil);\n"
                     "  d.Options.Add(o); e.Options.Add(o);\nend;"));
    EXPECT_TRUE(Failure().contains(QLatin1String("belongs to another list"))) << Failure().toStdString();
}
