// The adapters that let a script routine answer the account manager's,
// contribution changes' and plan scripts' events: the routine runs between the
// handlers with the event's values, and what it writes to a var argument
// reaches the model.

#include "ScriptLibraryTestSupport.h"

#include "model/accountbase/RetirePersonBase.h"
#include "engine/script/libraries/ap_PensionPlanClass.h"
#include "engine/script/libraries/ap_RetireBaseClass.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/definedbenefit/DBAccount.h"

#include <gtest/gtest.h>

namespace {

class EventAdapters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterZARQScriptLibraries();
        S = LibraryScripter();
        S->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
    }

    std::shared_ptr<TScriptEventDispatcher> Routine(const char* aName) { return std::make_shared<TScriptEventDispatcher>(*S, aName); }

    std::unique_ptr<TScripter> S;
    QStringList Errors;
};

TEST_F(EventAdapters, APlanScriptErrorRoutineDecidesWhetherItIsShown)
{
    S->SetSourceCode("procedure OnError(Sender: TObject; aErrorMsg: string; var aShowError: boolean);\n"
                     "begin aShowError := Pos('ignore', aErrorMsg) = 0; end;");
    ASSERT_TRUE(S->Compile());
    QStringList order;
    auto handler = TatPensionPlanClassDispatcher::PlanScriptError(
        Routine("OnError"), [&](void*, const QString&, bool& aShow) { order << QStringLiteral("before:%1").arg(aShow); },
        [&](void*, const QString&, bool& aShow) { order << QStringLiteral("after:%1").arg(aShow); });
    const std::pair<const char*, bool> cases[] = {{"please ignore this", false}, {"Division by zero", true}};
    for (const auto& [message, shown] : cases) {
        order.clear();
        bool show = true;
        handler(nullptr, QString::fromLatin1(message), show);
        EXPECT_EQ(show, shown) << message;
        EXPECT_EQ(order, QStringList({QStringLiteral("before:1"), QStringLiteral("after:%1").arg(shown)})) << message;
    }
}

TEST_F(EventAdapters, AScriptErrorRoutineRewordsTheMessageAndStopsTheRaise)
{
    S->SetSourceCode("procedure OnError(Sender: TObject; var aErrorMsg: string; aRowNumber, aColNumber: integer;\n"
                     "  var aRaiseException: boolean);\n"
                     "begin\n"
                     "  aErrorMsg := aErrorMsg + ' at ' + IntToStr(aRowNumber) + ':' + IntToStr(aColNumber);\n"
                     "  aRaiseException := aRowNumber > 10;\n"
                     "end;");
    ASSERT_TRUE(S->Compile());
    auto handler = TatPensionPlanClassDispatcher::TMSScriptError(Routine("OnError"));
    QString message = QStringLiteral("Unknown member");
    bool raise = true;
    handler(nullptr, message, 4, 7, raise);
    EXPECT_EQ(message, QStringLiteral("Unknown member at 4:7"));
    EXPECT_FALSE(raise);

    // No routine: the var arguments keep what they came with.
    auto none = TatPensionPlanClassDispatcher::TMSScriptError(Routine(""));
    message = QStringLiteral("kept");
    raise = true;
    none(nullptr, message, 4, 7, raise);
    EXPECT_EQ(message, QStringLiteral("kept"));
    EXPECT_TRUE(raise);
}

TEST_F(EventAdapters, AccountEventsHandTheRoutineTheAccount)
{
    S->SetSourceCode("var Seen: string;\n"
                     "procedure OnAct(Sender: TObject; aAct: TRetireAccount);\n"
                     "begin if aAct = nil then Seen := 'none' else Seen := IntToStr(aAct.Tag); end;");
    ASSERT_TRUE(S->Compile());
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TDBAccount act(&mgr, &person);
    act.SetTag(42);
    const TRetireActEvent actEvent = TatRetireBaseClassDispatcher::RetireActEvent(Routine("OnAct"));
    const TRetireAccountEvent accountEvent = TatRetireBaseClassDispatcher::RetireAccountEvent(Routine("OnAct"));
    for (const auto& fire : {actEvent, accountEvent}) {
        fire(&mgr, &act);
        EXPECT_EQ(S->GetGlobal("Seen").ToString(), QStringLiteral("42")) << Errors.join('\n').toStdString();
        fire(&mgr, nullptr);
        EXPECT_EQ(S->GetGlobal("Seen").ToString(), QStringLiteral("none"));
    }
}

TEST_F(EventAdapters, AnInitRoutineFillsTheNewContributionChange)
{
    S->SetSourceCode("procedure OnInit(aEvent: TContribChangeEvent);\n"
                     "begin aEvent.PercentContrib := 7.5; end;");
    ASSERT_TRUE(S->Compile());
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    TCustomContribConfig cfg(&person);
    TContribChangeEvent& e = cfg.Events().Add();
    TatRetireBaseClassDispatcher::InitEventValuesEvent(Routine("OnInit"))(e);
    EXPECT_DOUBLE_EQ(e.PercentContrib(), 7.5) << Errors.join('\n').toStdString();

    // While events may not fire nothing runs.
    S->SetEventsEnabledHook([] { return false; });
    e.SetPercentContrib(1);
    TatRetireBaseClassDispatcher::InitEventValuesEvent(Routine("OnInit"))(e);
    EXPECT_DOUBLE_EQ(e.PercentContrib(), 1.0);
}

} // namespace
