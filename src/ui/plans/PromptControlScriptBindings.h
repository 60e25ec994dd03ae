#pragma once

// The members of the custom prompt window's editor links for its form script:
// TAddControls, TPromptAndControlAssn and TPromptAndControlAssns, whose names
// the prompt values library defines for every scripter.

class TScripter;

void DefinePromptControlScriptMembers(TScripter& aScripter);
