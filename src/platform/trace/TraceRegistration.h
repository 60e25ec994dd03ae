#pragma once

// Installs the program's trace logger in place of the silent one and decides
// from the command line whether tracing is on. Called once at start-up, before
// anything traces.
void RegisterTraceLogging();
