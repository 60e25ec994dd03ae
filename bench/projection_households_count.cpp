// The instructions the machine itself executes for one full recalculation of
// each sample household and for one bare pass over its ledgers, counted by
// single-stepping (NativeInstructions.h). Callgrind's counts follow another
// path: under it long double is computed at double precision, so its
// roundings differ, and the federal couple's tax-wise run then deposits and
// draws small excesses a native run never makes. Slow (microseconds a step):
// a minute or so for every case. x86-64 Linux only.
//   zarq_count_projection_households

#include "BenchHouseholdRuns.h"
#include "NativeInstructions.h"

#include "engine/projection/person/RetirePerson.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace {

void Print(const std::string& aLabel, std::uint64_t aCount, std::uint64_t aBare)
{
    if (aBare > 0)
        std::printf("%-36s %10llu %8llu %7.1fx\n", aLabel.c_str(), static_cast<unsigned long long>(aCount),
                    static_cast<unsigned long long>(aBare), static_cast<double>(aCount) / static_cast<double>(aBare));
    else
        std::printf("%-36s %10llu\n", aLabel.c_str(), static_cast<unsigned long long>(aCount));
}

} // namespace

int main()
{
    try {
        std::printf("%-36s %10s %8s %8s\n", "recalculation", "native", "bare", "ratio");
        std::uint64_t bare[3] = {};
        for (int index = 0; index < 3; ++index) {
            std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(index, false);
            const THouseholdLedgers ledgers(*h);
            for (int run = 0; run < HouseholdWarmRuns; ++run)
                (void)ledgers.BarePass();
            volatile std::int64_t sum = 0;
            bare[index] = NativeInstructions::Count([&] { sum = ledgers.BarePass().Raw(); });
            (void)sum;
        }
        for (int taxWise = 1; taxWise >= 0; --taxWise)
            for (int index = 0; index < 3; ++index) {
                std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(index, taxWise != 0);
                TRetireCalcs& calcs = *h->Calcs;
                for (int run = 0; run < HouseholdWarmRuns; ++run)
                    HouseholdRecalculate(calcs);
                const std::uint64_t count = NativeInstructions::Count([&] { HouseholdRecalculate(calcs); });
                Print(std::string(HouseholdBenchNames[index]) + (taxWise ? " tax-wise" : " tax-neutral"), count,
                      bare[index]);
            }
        // The federal couple after an edit of the client's birth date and back,
        // where no run can take the last run's need periods back.
        std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(1, true);
        TRetireCalcs& calcs = *h->Calcs;
        const TDateTime born = calcs.Client().DOB();
        int run = 0;
        const auto edited = [&] {
            calcs.Client().SetDOB(born + (++run % 2));
            HouseholdRecalculate(calcs);
        };
        for (int i = 0; i < HouseholdWarmRuns; ++i)
            edited();
        Print("federal tax-wise, birth date edited", NativeInstructions::Count(edited), bare[1]);
        for (int index = 0; index < 3; ++index)
            Print(std::string(HouseholdBenchNames[index]) + " bare ledger pass", bare[index], 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
