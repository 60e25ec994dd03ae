#pragma once

// Switching trace logging while the program runs (the diagnostic commands).
namespace Trace {

// On: the log file destination as at start-up, keeping the network part the
// logger has; off: no destination at all.
void SetTraceLoggingOn(bool aOn);

} // namespace Trace
