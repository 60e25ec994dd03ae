#pragma once

// The user-mode instructions one call executes on the machine itself, by
// single-stepping it with the processor's trap flag. For a machine that
// exposes no hardware counter (a virtual machine), and because callgrind's
// emulation computes long double at double precision, so a projection under
// it rounds otherwise and takes paths a native run never takes. A step costs
// microseconds: count one run of a case, not a loop. x86-64 Linux only.

#include <csignal>
#include <cstdint>
#include <stdexcept>

namespace NativeInstructions {

inline volatile std::uint64_t Steps = 0;

inline void OnTrap(int, siginfo_t*, void*) { Steps = Steps + 1; }

// The asm pushes below the stack pointer: it steps past the red zone first,
// which a leaf function may be using.
inline void TrapFlagOn()
{
    asm volatile("sub $128, %%rsp\n\tpushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tadd $128, %%rsp" ::: "memory", "cc");
}

inline void TrapFlagOff()
{
    asm volatile("sub $128, %%rsp\n\tpushfq\n\tandq $-257, (%%rsp)\n\tpopfq\n\tadd $128, %%rsp" ::: "memory", "cc");
}

// aCall run with the trap flag set, each of its steps handed to aHandler.
template <class TCall>
void SteppedWith(void (*aHandler)(int, siginfo_t*, void*), TCall&& aCall)
{
    struct sigaction trap {};
    struct sigaction old {};
    trap.sa_sigaction = aHandler;
    trap.sa_flags = SA_SIGINFO;
    sigemptyset(&trap.sa_mask);
    if (sigaction(SIGTRAP, &trap, &old) != 0)
        throw std::runtime_error("the trap signal cannot be handled");
    TrapFlagOn();
    aCall();
    TrapFlagOff();
    sigaction(SIGTRAP, &old, nullptr);
}

template <class TCall>
std::uint64_t Stepped(TCall&& aCall)
{
    Steps = 0;
    SteppedWith(OnTrap, aCall);
    return Steps;
}

// aCall's instructions, less the counter's own (an empty call's count).
template <class TCall>
std::uint64_t Count(TCall&& aCall)
{
    static const std::uint64_t own = Stepped([] {});
    const std::uint64_t steps = Stepped(aCall);
    return steps > own ? steps - own : 0;
}

} // namespace NativeInstructions
