#pragma once

// The two process-wide receivers of script log messages: plan scripts log
// through "DebugMessage" (and "DebugMsgObj"), tax scripts through
// "TaxDebugMessage". A window sets a receiver while it wants the messages; a
// receiver that raises is dropped, so a failing listener never stops a script.

#include <QString>
#include <functional>

class TScripter;

using TScriptLogProc = std::function<void(const QString& aMsg)>;

namespace ScriptLog {

void SetPensionScriptLogProc(TScriptLogProc aProc);
void SetTaxScriptLogProc(TScriptLogProc aProc);
bool HasPensionScriptLogProc();
bool HasTaxScriptLogProc();

// Hands a message to the receiver (when set) and to the trace log.
void PensionScriptMessage(const QString& aMsg);
void TaxScriptMessage(const QString& aMsg, const QString& aText = QString());

// Gives a scripter the routines "DebugMessage(aMsg)", "DebugMsgObj(aMsg, aObj)"
// and "TaxDebugMessage(aMsg, aText)".
void AddScriptLogRoutines(TScripter& aScripter);

} // namespace ScriptLog
