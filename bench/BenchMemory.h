#pragma once

// The process's resident memory as the kernel counts it (Linux /proc).

#include <fstream>
#include <string>

// A kilobyte count of /proc/self/status ("VmRSS:", "VmHWM:"); 0 when it is not there.
inline long BenchStatusKB(const std::string& aKey)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(aKey, 0) == 0)
            return std::stol(line.substr(aKey.size()));
    return 0;
}

// The resident memory in kilobytes now.
inline long BenchResidentKB()
{
    return BenchStatusKB("VmRSS:");
}

// The peak resident memory in kilobytes (VmHWM) since the start or the last reset.
inline long BenchPeakResidentKB()
{
    return BenchStatusKB("VmHWM:");
}

// Starts a new peak at the memory resident now ("5" to clear_refs).
inline void BenchResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
