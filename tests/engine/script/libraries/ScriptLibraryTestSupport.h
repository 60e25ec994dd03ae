#pragma once

// Small helpers for running one expression or routine of a library in a test.

#include "platform/script/ScripterLibrary.h"

#include <QString>
#include <memory>
#include <vector>

// A scripter of a kind with the program libraries of that kind.
inline std::unique_ptr<TScripter> LibraryScripter(uint8_t aKind = slkCustomCalc)
{
    auto s = std::make_unique<TScripter>();
    AddScripterLibraries(*s, aKind);
    return s;
}

// The value of one expression, evaluated in a scripter of that kind.
inline TScriptValue EvalScript(const QString& aExpr, uint8_t aKind = slkCustomCalc)
{
    auto s = LibraryScripter(aKind);
    s->SetSourceCode(QStringLiteral("function ZQEval: Variant;\nbegin\n  result := %1;\nend;\n").arg(aExpr));
    return s->ExecuteSubroutine(QStringLiteral("ZQEval"));
}

// Runs routine "Run" of aBody (a whole script text) and returns its result.
inline TScriptValue RunScript(TScripter& s, const QString& aBody, const QString& aRoutine = QStringLiteral("Run"))
{
    s.SetSourceCode(aBody);
    return s.ExecuteSubroutine(aRoutine);
}
