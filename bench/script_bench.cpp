// The two loops the engine must run at least as fast as CPython:
// bench/compare_script_python.sh runs the same loops in python3.

#include "platform/script/ScriptBinder.h"

#include <benchmark/benchmark.h>

namespace {

const int kLoops = 1'000'000;

class TBenchAccount
{
public:
    double Value() const { return FValue; }
    void SetValue(double a) { FValue = a; }

private:
    double FValue = 0;
};

const char* kArithmetic = R"(
function Run(n: Integer): Integer;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to n do
    s := (s + i * 3) mod 1000003;
  Result := s;
end;)";

const char* kHostProps = R"(
function Run(n: Integer): Double;
var i: Integer;
begin
  for i := 1 to n do
    Account.Value := Account.Value + 1.5;
  Result := Account.Value;
end;)";

void RunScript(benchmark::State& state, const char* aSource, bool aHost)
{
    TScripter s;
    TBenchAccount account;
    TScriptBinder<TBenchAccount>(s, QStringLiteral("TBenchAccount"))
        .Prop(QStringLiteral("Value"), &TBenchAccount::Value, &TBenchAccount::SetValue);
    s.AddObject(QStringLiteral("Account"), &account, s.FindClass(QStringLiteral("TBenchAccount")));
    s.SetSourceCode(QString::fromLatin1(aSource));
    s.SetInstructionBudget(0);
    s.Compile();
    for (auto _ : state) {
        std::vector<TScriptValue> args{TScriptValue(int64_t(kLoops))};
        benchmark::DoNotOptimize(s.ExecuteSubroutine(QStringLiteral("Run"), args));
    }
    state.SetItemsProcessed(state.iterations() * kLoops);
    (void)aHost;
}

void BM_ScriptArithmeticLoop(benchmark::State& state) { RunScript(state, kArithmetic, false); }
void BM_ScriptHostPropertyLoop(benchmark::State& state) { RunScript(state, kHostProps, true); }

} // namespace

BENCHMARK(BM_ScriptArithmeticLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptHostPropertyLoop)->Unit(benchmark::kMillisecond);
