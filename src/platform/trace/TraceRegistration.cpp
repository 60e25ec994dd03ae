#include "platform/trace/TraceRegistration.h"

#include "foundation/routines/TraceRoutines.h"
#include "platform/trace/TraceLogger.h"

void RegisterTraceLogging()
{
    InstallTraceLogger(std::make_unique<TTraceLogger>());
    Trace::StartTraceLogging();
}
