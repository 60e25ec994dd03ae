// Any bytes as a script: compiling gives a tree or a compile error, and what
// compiles runs (its main block and its routines without parameters) to an end
// or a run-time error, within small limits. Anything else is a fault.

#include "platform/script/Scripter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    if (aSize > 64 * 1024)
        return 0;
    TScripter s;
    TScriptLimits limits;
    limits.InstructionBudget = 20'000;
    limits.MemoryLimit = 16 * 1024 * 1024;
    limits.MaxCallDepth = 64;
    s.SetLimits(limits);
    s.SetSourceCode(QString::fromUtf8(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    try {
        if (!s.Compile())
            return 0;
    } catch (const EScriptError&) {
        return 0;
    }
    try {
        s.Execute();
    } catch (const EScriptError&) {
    }
    int runs = 0;
    for (const QString& routine : s.RoutineNames()) {
        if (++runs > 4)
            break;
        try {
            s.ExecuteSubroutine(routine);
        } catch (const EScriptError&) {
        }
    }
    return 0;
}
