// The analysis engine libraries: their member tables, the result object's
// stubs and writes, the persons of an analysis, the settings, the Social
// Security account and the person's plan events.

#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "model/accountbase/RetireActMgr.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/script/libraries/ap_RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/PensionAccount.h"

#include <gtest/gtest.h>

namespace {

// --- member tables ---------------------------------------------------------

TEST(AnalysisLibraries, RetireCalcClassMembers)
{
    std::vector<TGoldenMember> g = {
        {"TRetireSavingValues", "Create", "class method", 1, "aRetireCalcs: TRetireCalcs"},
        {"TRetireSavingValues", "Assign", "method", 1, "aItem: TRetireSavingValues"},
        {"TRetireSavingValues", "Calculate", "method", 0, ""},
        {"TRetireSavingValues", "Invalidate", "method", 0, ""},
        {"TRetireSavingValues", "GetLumpSumSavingsNeeded", "method", 2, "aTaxMethod: TRetireTaxSavingsMethod; aYears: double"},
        {"TRetireSavingValues", "GetAddMonthlySavingsBelowBracket", "method", 2, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double"},
        {"TRetireSavingValues", "GetAddMonthlySavingsAboveBracket", "method", 2, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double"},
        {"TRetireSavingValues", "GetAddMonthlySavingsAtBracket", "method", 2, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double"},
        {"TRetireSavingValues", "GetAccounts", "method", 2, "aActs: TRetireAccounts; aCheckAct: TCheckActFunc"},
        {"TRetireSavingValues", "OnChanged", "property", 0, ""},
        {"TRetireSavingValues", "EvenDistributions", "property", 0, ""},
        {"TRetireSavingValues", "IncreaseMonthlySavings", "property", 0, ""},
        {"TRetireSavingValues", "InitialNeed", "property", 0, ""},
        {"TRetireSavingValues", "PreRetireROR", "property", 0, ""},
        {"TRetireSavingValues", "RetireROR", "property", 0, ""},
        {"TRetireCalcs", "Create", "class method", 1, "aAdvanced: boolean"},
        {"TRetireCalcs", "Assign", "method", 1, "aCalcs: TRetireCalcs"},
        {"TRetireCalcs", "Calculate", "method", 0, ""},
        {"TRetireCalcs", "Invalidate", "method", 0, ""},
        {"TRetireCalcs", "ResetRequests", "method", 0, ""},
        {"TRetireCalcs", "SetAccountIndexes", "method", 0, ""},
        {"TRetireCalcs", "Persons", "read-only property", 1, ""},
        {"TRetireCalcs", "HasSpouse", "property", 0, ""},
        {"TRetireCalcs", "RetireLifeExpectAutoCalc", "property", 0, ""},
        {"TRetireCalcs", "PreRetireInflation", "property", 0, ""},
        {"TRetireCalcs", "RetireInflation", "property", 0, ""},
    };
    for (const char* p : {"Dirty", "HasShortfall", "Accounts", "SideFundAct", "IncomeNeedBrackets", "YearsUntilRetire",
                          "MonthlyValues", "AnnualValues", "MonthlyAvgs", "RetireSavingsNeeded", "SavingsNeededPreTax",
                          "SavingsNeededAfterTax", "FinalBalanceTotal", "CurrBalance", "CurrRetireSavings", "RetireBalance",
                          "Averages", "RerequestActListCount"})
        g.push_back({"TRetireSavingValues", p, "read-only property", 0, ""});
    for (const char* p : {"Settings", "Advanced", "Dirty", "HasPreRetireInflation", "SpouseHasPlan", "Client", "Spouse", "HighCS",
                          "RetireStartDate", "BothRetiredDate", "FirstRetiredDate", "RetireEndDate", "RetireMonthCount",
                          "RetireValues", "SavingsActs", "KnownIncomeActs", "LumpSumActs"})
        g.push_back({"TRetireCalcs", p, "read-only property", 0, ""});
    AppendConstants(g, "RetireCalcClass", {"brtRestricted", "brtUnrestricted", "rtsmNoTaxes", "rtsmPreTaxMoney", "rtsmAfterTaxMoney"});
    ExpectLibraryMembers("RetireCalcClass", g);
}

TEST(AnalysisLibraries, RetirePersonMembers)
{
    std::vector<TGoldenMember> g = {
        {"TRetirePerson", "PrepareScripts", "method", 1, "aPensionAct: TPensionAccount"},
        {"TRetirePerson", "PlanID", "property", 0, ""},
        {"RetirePerson", "GetRaiseDescrip", "method", 4,
         "aMethod: TPreRetireRaiseMethod; aPercent: double; aStartDate: TDate; aHadRaiseThisYear: boolean"},
    };
    for (const char* p : {"DCAct", "DBAct", "SocialSecurity", "PensionActType", "Pension", "CurrentYOS"})
        g.push_back({"TRetirePerson", p, "read-only property", 0, ""});
    ExpectLibraryMembers("RetirePerson", g);
}

TEST(AnalysisLibraries, RetireActSocialSecurityMembers)
{
    std::vector<TGoldenMember> g = {
        {"TSocialSecurityAct", "RetireAccountType", "class method", 0, ""},
        {"TSocialSecurityAct", "GetSupportsTransferWithdrawals", "method", 0, ""},
        {"TSocialSecurityAct", "Calculate", "method", 0, ""},
        {"TSocialSecurityAct", "AllowReRequest", "method", 0, ""},
        {"TSocialSecurityAct", "SSIncomeAtAge", "method", 1, "aAge: double"},
    };
    for (const char* p : {"FRA", "SSStartAge", "StartDate", "PenaltyPercent", "StartAgeDescrip", "PenaltyDollar", "InitialValue",
                          "Age62Value"})
        g.push_back({"TSocialSecurityAct", p, "read-only property", 0, ""});
    for (const char* p : {"StartMethod", "ValueMethod", "NumIncomeYears", "SubstantialEarningYears", "ManualValue", "ManualStartAge",
                          "PreRetirePercentCOLA", "RetireCOLA", "PercentOfCalcValue", "PercentTaxable", "SubjectToWEP"})
        g.push_back({"TSocialSecurityAct", p, "property", 0, ""});
    ExpectLibraryMembers("RetireActSocialSecurity", g);
}

TEST(AnalysisLibraries, RetireSettingsClassMembers)
{
    std::vector<TGoldenMember> g = {
        {"TRetireCalcSettings", "Assign", "method", 1, "aItem: TRetireCalcSettings"},
        {"TRetireCalcSettings", "LoadSettings", "method", 1, "aIF: TCustomINIFile"},
        {"TRetireCalcSettings", "SaveSettings", "method", 1, "aIF: TCustomINIFile"},
    };
    for (const char* p : {"TSPUseDetailMode", "TSPActName", "TSPActNameShort"})
        g.push_back({"TRetireCalcSettings", p, "read-only property", 0, ""});
    for (const char* p : {"UseDefaultAccumROR", "UseDefaultPayoutMethod", "UseDefaultPayoutROR", "TSPUsesDefaultSettings",
                          "RMDsFrom401kRoth", "RMDsFromTSPRoth", "IndexContribLimits", "TrackAssetClasses", "DefaultAccumROR",
                          "DefaultPayoutROR", "DefaultAnnuityReduceValue", "DefaultPayoutPercent", "DefaultAnnuityRate",
                          "DefaultPayoutDollar", "PreRetireROR", "AddSavingsFreq", "DefaultPayoutMethod",
                          "DefaultAnnuityReduceMethod", "DefaultPayoutAssetAlloc", "DefaultPayoutTimeHorz"})
        g.push_back({"TRetireCalcSettings", p, "property", 0, ""});
    ExpectLibraryMembers("RetireSettingsClass", g);
}

// --- running scripts -------------------------------------------------------

// A plan-script scripter whose errors are collected.
class AnalysisScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        S = LibraryScripter(slkCustomCalc);
        S->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        S->SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << QStringLiteral("compile: ") + aInfo.Message; });
        S->AddObject(QStringLiteral("Calcs"), &Calcs, S->FindClass(QStringLiteral("TRetireCalcs")));
    }

    // Runs "Run"; false when the script stopped with an error.
    bool Run(const QString& aBody, TScriptValue* aResult = nullptr)
    {
        Errors.clear();
        try {
            TScriptValue r = RunScript(*S, aBody);
            if (aResult) *aResult = r;
        } catch (const EScriptError& e) {
            Errors << e.Message();
            return false;
        }
        return Errors.isEmpty();
    }

    TRetireCalcs Calcs{false};
    std::unique_ptr<TScripter> S;
    QStringList Errors;
};

TEST_F(AnalysisScripts, BracketStubsReturnNothingAndLeaveTheResultsAlone)
{
    TRetireSavingValues& values = Calcs.RetireValues();
    const bool dirty = values.Dirty();
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant;\n"
                    "var v: variant;\n"
                    "begin\n"
                    "  v := Calcs.RetireValues.GetAddMonthlySavingsAtBracket(rtsmPreTaxMoney, 0.22);\n"
                    "  Calcs.RetireValues.GetAddMonthlySavingsBelowBracket(rtsmPreTaxMoney, 0.22);\n"
                    "  Calcs.RetireValues.GetAddMonthlySavingsAboveBracket(rtsmPreTaxMoney, 0.22);\n"
                    "  result := v;\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.Kind(), TScriptKind::Unassigned);
    EXPECT_EQ(values.Dirty(), dirty);
}

TEST_F(AnalysisScripts, OnlyRealChangesOfTheNotifyingInputsReachTheChangeHandler)
{
    TRetireSavingValues& values = Calcs.RetireValues();
    int changes = 0;
    auto engine = values.OnChanged;
    values.OnChanged = [&changes, engine](void* aSender) {
        ++changes;
        if (engine) engine(aSender);
    };
    // EvenDistributions is stored without a notification; OnChanged cannot be replaced.
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  Calcs.RetireValues.EvenDistributions := true;\n"
                    "  Calcs.RetireValues.OnChanged := 'Nothing';\n"
                    "  result := 0; end;")) << Errors.join('\n').toStdString();
    EXPECT_TRUE(values.EvenDistributions());
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  Calcs.RetireValues.RetireROR := 5.5;\n"
                    "  Calcs.RetireValues.RetireROR := 5.5;\n"
                    "  Calcs.RetireValues.InitialNeed := 1234.5;\n"
                    "  result := Calcs.RetireValues.Dirty; end;"));
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(values.RetireROR(), 5.5);
    EXPECT_EQ(values.InitialNeed(), Currency(1234.5));
    ASSERT_TRUE(values.OnChanged);
}

TEST_F(AnalysisScripts, PersonsAreTheClientAndTheSpouseAndNothingBeyond)
{
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: string; begin\n"
                    "  result := IntToStr(Calcs.HighCS);\n"
                    "  Calcs.HasSpouse := true;\n"
                    "  result := result + IntToStr(Calcs.HighCS);\n"
                    "  if Calcs.Persons[0] = Calcs.Client then result := result + ' client';\n"
                    "  if Calcs.Persons[1] = Calcs.Spouse then result := result + ' spouse';\n"
                    "  if Calcs.Settings = Calcs.Client.ActMgr.Settings then result := result + ' settings';\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "01 client spouse settings");
    EXPECT_TRUE(Calcs.HasSpouse());
    EXPECT_FALSE(Run("function Run: variant; begin result := Calcs.Persons[2]; end;"));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.front().contains("out of range")) << Errors.front().toStdString();
}

TEST_F(AnalysisScripts, AScriptsOwnAnalysisTakesItsResultObjectsWithIt)
{
    // A result object made for an analysis the script then frees is gone too:
    // using it is a run-time error, not a read of freed memory.
    EXPECT_FALSE(Run("function Run: variant;\n"
                     "var c, v: variant;\n"
                     "begin\n"
                     "  c := TRetireCalcs.Create(false);\n"
                     "  v := TRetireSavingValues.Create(c);\n"
                     "  v.RetireROR := 4;\n"
                     "  c.Free;\n"
                     "  result := v.RetireROR;\n"
                     "end;"));
    ASSERT_FALSE(Errors.isEmpty());
    // Made and left alone, both go with the scripter.
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant;\n"
                    "var c, v: variant;\n"
                    "begin\n"
                    "  c := TRetireCalcs.Create(true);\n"
                    "  v := TRetireSavingValues.Create(c);\n"
                    "  v.RetireROR := 4;\n"
                    "  v.Free;\n"
                    "  result := c.Advanced;\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_TRUE(r.ToBool());
    EXPECT_FALSE(Run("function Run: variant; begin result := TRetireSavingValues.Create(nil); end;"));
}

TEST_F(AnalysisScripts, TheModelsObjectsCannotBeFreedByAScript)
{
    for (const char* body : {"function Run: variant; begin Calcs.Free; result := 0; end;",
                             "function Run: variant; begin Calcs.RetireValues.Free; result := 0; end;",
                             "function Run: variant; begin Calcs.Client.Destroy; result := 0; end;",
                             "function Run: variant; begin Calcs.Settings.Free; result := 0; end;"}) {
        EXPECT_FALSE(Run(QString::fromLatin1(body))) << body;
    }
    EXPECT_FALSE(Calcs.Client().ClassName().isEmpty());
}

TEST_F(AnalysisScripts, SettingsReadAndWriteAsTheAnalysisExpects)
{
    TRetireCalcSettings& settings = Calcs.Settings();
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: string;\n"
                    "var st: variant;\n"
                    "begin\n"
                    "  st := Calcs.Settings;\n"
                    "  st.UseDefaultPayoutMethod := false;\n"
                    "  st.UseDefaultPayoutROR := true;\n"
                    "  if st.UseDefaultPayoutROR then result := 'on' else result := 'off';\n"
                    "  st.UseDefaultPayoutMethod := true;\n"
                    "  if st.UseDefaultPayoutROR then result := result + ' on' else result := result + ' off';\n"
                    "  result := result + ' ' + st.TSPActName + '/' + st.TSPActNameShort;\n"
                    "  st.DefaultAccumROR := 6.5;\n"
                    "  st.AddSavingsFreq := 1;\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "off on Federal Savings Plan/Fed. Savings Plan");
    EXPECT_DOUBLE_EQ(settings.DefaultAccumROR, 6.5);
    EXPECT_EQ(static_cast<int>(settings.AddSavingsFreq), 1);
    settings.TSPUseDetailMode = true;
    ASSERT_TRUE(Run("function Run: string; begin result := Calcs.Settings.TSPActName + '/' + Calcs.Settings.TSPActNameShort; end;", &r));
    EXPECT_EQ(r.ToString(), "TSP/TSP");
    // An ordinal outside the enumeration stops the script and stores nothing.
    EXPECT_FALSE(Run("function Run: variant; begin Calcs.Settings.DefaultPayoutMethod := 99; result := 0; end;"));
    EXPECT_NE(static_cast<int>(settings.DefaultPayoutMethod), 99);
}

TEST_F(AnalysisScripts, OnlyTheContribLimitSwitchesInvalidateTheCalculations)
{
    int invalidations = 0;
    TRetireCalcSettings settings([&invalidations](TRetireCalcSettings&) { ++invalidations; });
    S->AddObject(QStringLiteral("St"), &settings, S->ClassOfType(typeid(TRetireCalcSettings)));
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  St.TrackAssetClasses := true; St.DefaultPayoutROR := 3; St.UseDefaultPayoutROR := true;\n"
                    "  result := 0; end;")) << Errors.join('\n').toStdString();
    EXPECT_EQ(invalidations, 0);
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  St.RMDsFrom401kRoth := true; St.RMDsFrom401kRoth := true;\n"
                    "  St.RMDsFromTSPRoth := true; St.IndexContribLimits := true;\n"
                    "  result := 0; end;"));
    EXPECT_EQ(invalidations, 3);
    EXPECT_TRUE(settings.RMDsFrom401kRoth() && settings.RMDsFromTSPRoth() && settings.IndexContribLimits());
}

TEST_F(AnalysisScripts, SettingsTravelThroughAnINIText)
{
    // The analysis's own text carries the market-hit values.
    TMemIniFile ini;
    S->AddObject(QStringLiteral("Ini"), &ini, S->ClassOfType(typeid(TMemIniFile)));
    Calcs.Settings().SetMarketHitActive(true);
    Calcs.Settings().SetMarketHitYearIdx(4);
    TRetireCalcs other(false);
    S->AddObject(QStringLiteral("Other"), &other, S->FindClass(QStringLiteral("TRetireCalcs")));
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  Calcs.Settings.SaveSettings(Ini);\n"
                    "  Other.Settings.LoadSettings(Ini);\n"
                    "  result := 0; end;")) << Errors.join('\n').toStdString();
    EXPECT_TRUE(other.Settings().MarketHitActive());
    EXPECT_EQ(other.Settings().MarketHitYearIdx(), 4);
    // Without a text nothing is read.
    EXPECT_TRUE(Run("function Run: variant; begin Other.Settings.LoadSettings(nil); result := 0; end;"));
}

TEST_F(AnalysisScripts, SocialSecurityAnswersForItsClassAndChecksItsMethods)
{
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant; begin result := TSocialSecurityAct.RetireAccountType; end;", &r))
        << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToInteger(), 0);
    TSocialSecurityAct& ss = Calcs.Client().SocialSecurity();
    ASSERT_TRUE(Run("function Run: variant; begin\n"
                    "  Calcs.Client.SocialSecurity.StartMethod := sssmManualAge;\n"
                    "  Calcs.Client.SocialSecurity.ValueMethod := ssvmManualToday;\n"
                    "  Calcs.Client.SocialSecurity.ManualStartAge := 67;\n"
                    "  Calcs.Client.SocialSecurity.ManualValue := 2100.5;\n"
                    "  Calcs.Client.SocialSecurity.NumIncomeYears := ssniy35OrMore;\n"
                    "  result := Calcs.Client.SocialSecurity.GetSupportsTransferWithdrawals; end;", &r))
        << Errors.join('\n').toStdString();
    EXPECT_FALSE(r.ToBool());
    EXPECT_EQ(ss.StartMethod(), sssmManualAge);
    EXPECT_EQ(ss.ValueMethod(), ssvmManualToday);
    EXPECT_DOUBLE_EQ(ss.ManualStartAge(), 67);
    EXPECT_EQ(ss.ManualValue(), Currency(2100.5));
    EXPECT_EQ(ss.NumIncomeYears(), 35);
    EXPECT_FALSE(Run("function Run: variant; begin Calcs.Client.SocialSecurity.ValueMethod := 3; result := 0; end;"));
    EXPECT_EQ(ss.ValueMethod(), ssvmManualToday);
}

TEST_F(AnalysisScripts, SocialSecurityRetireCOLAIsThePersonsCappedByTheAccount)
{
    TSocialSecurityAct& ss = Calcs.Client().SocialSecurity();
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant; begin Calcs.Client.SocialSecurity.RetireCOLA := 3; "
                    "result := Calcs.Client.SocialSecurity.RetireCOLA; end;", &r));
    EXPECT_DOUBLE_EQ(Calcs.Client().RetireCOLA(), 3);
    EXPECT_DOUBLE_EQ(r.ToDouble(), 3);
    ss.SetHasMaxRetireCOLA(true);
    ss.SetMaxRetireCOLA(2);
    ASSERT_TRUE(Run("function Run: variant; begin result := Calcs.Client.SocialSecurity.RetireCOLA; end;", &r));
    EXPECT_DOUBLE_EQ(r.ToDouble(), 2);
}

TEST_F(AnalysisScripts, RaiseDescriptionIsTheEngines)
{
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant; begin result := GetRaiseDescrip(1, 3.5, EncodeDate(2027, 1, 1), false); end;", &r))
        << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), GetRaiseDescrip(static_cast<TPreRetireRaiseMethod>(1), 3.5, DateTime::EncodeDate(2027, 1, 1), false));
    EXPECT_FALSE(Run("function Run: variant; begin result := GetRaiseDescrip(40, 3.5, 0, false); end;"));
}

// --- the person's plan events ----------------------------------------------

TEST_F(AnalysisScripts, ThePlanTypeRoutineAnswersThroughItsOutArguments)
{
    S->SetSourceCode("procedure PlanType(Sender: TObject; aPlanID: integer; var aAssigned: boolean; var aPlanType: integer);\n"
                     "begin\n"
                     "  if aPlanID = 7 then begin aAssigned := true; aPlanType := 2; end;\n"
                     "  if aPlanID = 8 then begin aAssigned := true; aPlanType := 9; end;\n"
                     "end;\n");
    ASSERT_TRUE(S->Compile());
    auto handler = TatRetirePersonDispatcher::GetPensionPlanType(std::make_shared<TScriptEventDispatcher>(*S, "PlanType"));
    struct TCase { int PlanID; bool Assigned; TPensionPlanType Type; };
    for (const TCase& c : {TCase{7, true, pptDC}, TCase{8, true, pptDB}, TCase{9, false, pptDB}}) {
        bool assigned = false;
        TPensionPlanType type = pptDB;
        handler(&Calcs.Client(), c.PlanID, type, assigned);
        EXPECT_EQ(assigned, c.Assigned) << c.PlanID;
        EXPECT_EQ(type, c.Type) << c.PlanID;  // 9 is no plan type: the type stays
    }
    // Without a routine the out arguments keep what they came with.
    auto none = TatRetirePersonDispatcher::GetPensionPlanType(std::make_shared<TScriptEventDispatcher>(*S, QString()));
    bool assigned = true;
    TPensionPlanType type = pptDC;
    none(&Calcs.Client(), 7, type, assigned);
    EXPECT_TRUE(assigned);
    EXPECT_EQ(type, pptDC);
}

TEST_F(AnalysisScripts, ThePensionActRoutineCannotHandOverAnAccountTheModelOwns)
{
    // The routine offers the client's Social Security account and then another
    // person's plan account: neither is the script's to give.
    S->SetSourceCode("procedure GetAct(Sender: TObject; aPlanID: integer; aPlanType: integer; var aPensionPlan: TObject);\n"
                     "begin\n"
                     "  if aPlanID = 1 then aPensionPlan := Calcs.Client.SocialSecurity;\n"
                     "  if aPlanID = 2 then aPensionPlan := Calcs.Spouse.Pension;\n"
                     "end;\n");
    ASSERT_TRUE(S->Compile());
    auto handler = TatRetirePersonDispatcher::GetPensionAct(std::make_shared<TScriptEventDispatcher>(*S, "GetAct"));
    for (int id : {1, 2}) {
        std::unique_ptr<TPensionAccount> account;
        handler(&Calcs.Client(), id, account, pptDB);
        EXPECT_EQ(account, nullptr) << id;
    }
}

} // namespace
