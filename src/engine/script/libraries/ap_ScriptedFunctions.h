#pragma once

#include "platform/script/ScripterLibrary.h"

// The helper routines every script kind gets: dates, years and ages, money
// rounding, trimmed number texts, debug messages, and the Social Security wage
// base and compensation limits of a year.
class TatScriptedFunctionsLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("ScriptedFunctions"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};

// The listeners of the script debug messages are ScriptLog's (platform/script).

// The routines themselves, for the program's own use and for tests.
namespace ScriptedFunctions {
double Ceil(double aValue);
double StrToFloatDef(const QString& aStr, double aDefault);
QString GetNumberName(int aNumber);
void DebugMessage(const QString& aMsg);
void DebugMsgObj(const QString& aMsg, const QString& aClassName);
void TaxDebugMessage(const QString& aMsg, const QString& aText);
void InsDebugMessage(const QString& aMsg);
} // namespace ScriptedFunctions
