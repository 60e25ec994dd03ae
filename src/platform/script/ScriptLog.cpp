#include "platform/script/ScriptLog.h"

#include "foundation/routines/TraceRoutines.h"
#include "platform/script/Scripter.h"

#include <mutex>

namespace {

struct TScriptLogReceivers
{
    std::mutex Lock;
    TScriptLogProc Pension;
    TScriptLogProc Tax;
};

TScriptLogReceivers& ScriptLogReceivers()
{
    static TScriptLogReceivers receivers;
    return receivers;
}

void ScriptLogCall(TScriptLogProc TScriptLogReceivers::*aWhich, const QString& aMsg)
{
    TScriptLogReceivers& r = ScriptLogReceivers();
    TScriptLogProc proc;
    {
        std::lock_guard<std::mutex> lock(r.Lock);
        proc = r.*aWhich;
    }
    if (!proc)
        return;
    try {
        proc(aMsg);
    } catch (...) {
        std::lock_guard<std::mutex> lock(r.Lock);
        r.*aWhich = nullptr;
    }
}

class TScriptLogLibrary : public TScriptLibrary
{
public:
    void Init(TScripter&, TScriptClass& aGlobals) override
    {
        aGlobals.DefineMethod(
            QStringLiteral("DebugMessage"), 1, TScriptKind::Unassigned, nullptr,
            [](TScriptMachine& m) { ScriptLog::PensionScriptMessage(m.GetInputArg(0).ToString()); }, false, 0,
            QStringLiteral("aMsg: String"));
        aGlobals.DefineMethod(
            QStringLiteral("DebugMsgObj"), 2, TScriptKind::Unassigned, nullptr,
            [](TScriptMachine& m) {
                TScriptClass* cls = nullptr;
                const TScriptValue& obj = m.GetInputArg(1);
                void* object = obj.Kind() == TScriptKind::Object ? m.Scripter().ValueToObject(obj, nullptr, &cls) : nullptr;
                const QString name = object && cls ? cls->Name() : QStringLiteral("<object not assigned>");
                ScriptLog::PensionScriptMessage(m.GetInputArg(0).ToString() + QStringLiteral(": Class Name: ") + name);
            },
            false, 0, QStringLiteral("aMsg: String; aObj: TObject"));
        aGlobals.DefineMethod(
            QStringLiteral("TaxDebugMessage"), 2, TScriptKind::Unassigned, nullptr,
            [](TScriptMachine& m) { ScriptLog::TaxScriptMessage(m.GetInputArg(0).ToString(), m.GetInputArg(1).ToString()); },
            false, 0, QStringLiteral("aMsg: String; aText: String"));
    }
};

} // namespace

namespace ScriptLog {

void SetPensionScriptLogProc(TScriptLogProc aProc)
{
    std::lock_guard<std::mutex> lock(ScriptLogReceivers().Lock);
    ScriptLogReceivers().Pension = std::move(aProc);
}

void SetTaxScriptLogProc(TScriptLogProc aProc)
{
    std::lock_guard<std::mutex> lock(ScriptLogReceivers().Lock);
    ScriptLogReceivers().Tax = std::move(aProc);
}

bool HasPensionScriptLogProc()
{
    std::lock_guard<std::mutex> lock(ScriptLogReceivers().Lock);
    return static_cast<bool>(ScriptLogReceivers().Pension);
}

bool HasTaxScriptLogProc()
{
    std::lock_guard<std::mutex> lock(ScriptLogReceivers().Lock);
    return static_cast<bool>(ScriptLogReceivers().Tax);
}

void PensionScriptMessage(const QString& aMsg)
{
    ScriptLogCall(&TScriptLogReceivers::Pension, aMsg);
    Trace::LogCategoryMsg(QStringLiteral("Pension Script"), 0xC8D0D4, QStringLiteral("Pension Script Msg: ") + aMsg);
}

void TaxScriptMessage(const QString& aMsg, const QString& aText)
{
    ScriptLogCall(&TScriptLogReceivers::Tax, aMsg);
    Trace::LogCategoryValue(QStringLiteral("Tax Script"), 0xCFD0D9, aMsg, aText);
}

void AddScriptLogRoutines(TScripter& aScripter)
{
    static TScriptLogLibrary library;
    aScripter.AddLibrary(QStringLiteral("ScriptLog"), library, true);
}

} // namespace ScriptLog
