#pragma once

// The retirement-base, pension-account, pension-plan, accumulator and
// employee-contribution libraries, in the order a plan scripter receives them.

#include <QStringList>

// Registers the libraries (once per process) and installs the cash-account script runner.
void RegisterRetirementScriptLibraries();
QStringList RetirementScriptLibraryNames();
