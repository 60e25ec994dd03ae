#pragma once

// Registers every program script library with the script engine, once per
// process (later calls do nothing). The program calls it at start-up, before
// any scripter is made; hosts then ask AddScripterLibraries for their kind.
void RegisterZARQScriptLibraries();
