// Where one warm recalculation of a sample household spends its
// instructions, natively: the run is single-stepped as the count program
// steps it and every instruction's address is written out, with the calls
// and returns seen on the way, for scripts/native-profile.py to name by
// function and by source line. Callgrind's profile follows other paths here
// (its long double is double), so this is the profile the count agrees with.
// x86-64 Linux only.
//   zarq_profile_projection_households HOUSEHOLD TAXWISE OUTPUT
//   (HOUSEHOLD 0 teacher, 1 federal couple, 2 private couple; TAXWISE 1 or 0)

#include "BenchHouseholdRuns.h"
#include "NativeInstructions.h"

#include "engine/projection/person/RetirePerson.h"

#include <dlfcn.h>
#include <ucontext.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>
#include <memory>
#include <vector>

namespace {

// A step's address, its stack pointer and the word on top of the stack
// (kept at the step: a call's return address is overwritten later).
struct TStep {
    std::uint64_t Rip;
    std::uint64_t Rsp;
    std::uint64_t Top;
};

constexpr std::size_t MaxSteps = 4'000'000;
TStep* Steps = nullptr;
volatile std::size_t StepCount = 0;

void OnTrap(int, siginfo_t*, void* aContext)
{
    const auto* uc = static_cast<const ucontext_t*>(aContext);
    if (StepCount >= MaxSteps)
        return;
    TStep& s = Steps[StepCount];
    s.Rip = static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
    s.Rsp = static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RSP]);
    s.Top = *reinterpret_cast<const std::uint64_t*>(s.Rsp);
    StepCount = StepCount + 1;
}

// "file offset" of an address, for nm and addr2line.
void WriteAddress(std::FILE* aOut, const char* aKind, std::uint64_t aAddress, std::uint64_t aCount)
{
    Dl_info info{};
    const char* file = "?";
    std::uint64_t offset = aAddress;
    if (dladdr(reinterpret_cast<void*>(aAddress), &info) != 0 && info.dli_fname != nullptr) {
        file = info.dli_fname;
        offset = aAddress - reinterpret_cast<std::uint64_t>(info.dli_fbase);
    }
    std::fprintf(aOut, "%s %s %llx %llu\n", aKind, file, static_cast<unsigned long long>(offset),
                 static_cast<unsigned long long>(aCount));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s HOUSEHOLD(0-2) TAXWISE(0|1|2 birth date edited) OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        const int index = std::atoi(argv[1]);
        if (index < 0 || index > 2)
            throw std::runtime_error("the household is 0, 1 or 2");
        // TAXWISE 2: tax-wise, the client's birth date edited before each run and back.
        const int mode = std::atoi(argv[2]);
        std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(index, mode != 0);
        TRetireCalcs& calcs = *h->Calcs;
        const TDateTime born = calcs.Client().DOB();
        int edits = 0;
        const auto recalculate = [&] {
            if (mode == 2)
                calcs.Client().SetDOB(born + (++edits % 2));
            HouseholdRecalculate(calcs);
        };
        for (int run = 0; run < HouseholdWarmRuns; ++run)
            recalculate();
        std::vector<TStep> steps(MaxSteps);
        Steps = steps.data();
        NativeInstructions::SteppedWith(OnTrap, recalculate);
        const std::size_t n = StepCount;
        if (n >= MaxSteps)
            throw std::runtime_error("the run has more steps than the profile holds");

        // Self counts by address; inclusive counts and calls by the entry of
        // each function on a shadow stack: a step whose stack pointer fell by
        // 8 with the address after the last instruction on top is a call, a
        // step reaching the innermost return address is its return.
        std::map<std::uint64_t, std::uint64_t> self, inclusive, calls;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> stack; // return address, entry
        std::vector<std::uint64_t> seen;
        for (std::size_t i = 0; i < n; ++i) {
            const TStep& s = steps[i];
            if (i > 0) {
                const TStep& last = steps[i - 1];
                if (s.Rsp == last.Rsp - 8 && s.Top > last.Rip && s.Top <= last.Rip + 16) {
                    stack.emplace_back(s.Top, s.Rip);
                    ++calls[s.Rip];
                } else if (!stack.empty() && s.Rip == stack.back().first) {
                    stack.pop_back();
                }
            }
            ++self[s.Rip];
            seen.clear();
            for (const auto& frame : stack)
                if (std::find(seen.begin(), seen.end(), frame.second) == seen.end()) {
                    seen.push_back(frame.second);
                    ++inclusive[frame.second];
                }
        }
        std::FILE* out = std::fopen(argv[3], "w");
        if (out == nullptr)
            throw std::runtime_error("the output cannot be written");
        for (const auto& [a, c] : self)
            WriteAddress(out, "S", a, c);
        for (const auto& [a, c] : inclusive)
            WriteAddress(out, "I", a, c);
        for (const auto& [a, c] : calls)
            WriteAddress(out, "C", a, c);
        std::fclose(out);
        std::printf("%zu instructions\n", n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
