/*
 * Times two CString operations with Google Benchmark: formatting mixed arguments, and replacing
 * 1,000 placeholders in one long text.
 */
#include "platform/CString.h"

#include <benchmark/benchmark.h>

static void FormatNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        CString text;
        text.Format("%s %d %.2f %012llX", CString("Seite"), 42, 3.14159, 0xABCDull);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatNumbers);

static void ReplaceInLongText(benchmark::State& state)
{
    CString base;
    for (int i = 0; i < 1000; ++i)
        base += "Wert %1 und %2; ";
    for (auto _ : state) {
        // Replace changes its text, so each pass starts from base again; this copy is timed too.
        CString text = base;
        text.Replace("%1", "eins");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ReplaceInLongText);
