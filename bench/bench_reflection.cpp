// A reflected call by name against a direct call of the same member function.

#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"

#include <benchmark/benchmark.h>

// Times one small counter method three ways: called directly, called by a name handed over on
// every call, and called through a UFunction found once before the loop. Set side by side, the two
// reflected timings show what passing a name rather than a found function costs.
class UBenchCounter : public UObject
{
    GENERATED_BODY(UBenchCounter, UObject)
public:
    int32 Total = 0;
    int32 Add(int32 Amount)
    {
        Total += Amount;
        return Total;
    }
};
IMPLEMENT_CLASS(UBenchCounter, "/Script/Bench")
void UBenchCounter::RegisterReflection(TClassBuilder<UBenchCounter>& Builder)
{
    // Both reflected benchmarks ask for the method by this string, so renaming it here means
    // changing it there too.
    Builder.Function("Add", &UBenchCounter::Add, {"Amount"});
}

static void BM_DirectCall(benchmark::State& State)
{
    UBenchCounter* Counter = NewObject<UBenchCounter>();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Counter->Add(1));
    }
}
BENCHMARK(BM_DirectCall);

static void BM_ReflectedCallByName(benchmark::State& State)
{
    UBenchCounter* Counter = NewObject<UBenchCounter>();
    const FName Name("Add");
    int32 Result = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(CallFunctionByNameWithResult(Counter, Name, Result, 1));
    }
}
BENCHMARK(BM_ReflectedCallByName);

static void BM_ProcessEventWithFoundFunction(benchmark::State& State)
{
    UBenchCounter* Counter = NewObject<UBenchCounter>();
    // Found ahead of the loop, so the timed calls do not include this lookup.
    UFunction* Function = Counter->FindFunction(FName("Add"));
    int32 Result = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(ScriptCallDetail::Call<int32>(Counter, Function, &Result, 1));
    }
}
BENCHMARK(BM_ProcessEventWithFoundFunction);
