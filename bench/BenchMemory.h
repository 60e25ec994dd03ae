#pragma once

// The process's resident memory as the kernel counts it (Linux /proc).

#include <fstream>
#include <string>

// The peak resident memory in kilobytes (VmHWM) since the start or the last reset.
inline long BenchPeakResidentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Starts a new peak at the memory resident now ("5" to clear_refs).
inline void BenchResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
