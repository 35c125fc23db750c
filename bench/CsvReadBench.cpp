// Reading a delimited text whose first record leaves a double quote open: every following line is
// joined to that record. It should cost about as much as reading the same lines as records of their
// own; the "ratio" counter of CsvReadOpenQuoteAgainstPlain says how much more it costs.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "text/SplitText.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int LineCount = 50000;

// The lines as the archive's string form stores them, each ended by CR LF; with openQuote the first
// line opens a quote that no later line closes.
QByteArray CsvBytes(bool openQuote)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.WriteString(openQuote ? CString("Kopf;\"offen\r\n") : CString("Kopf;offen\r\n"));
    for (int i = 0; i < LineCount; ++i)
        archive.WriteString("Name;Wert;" + QString::number(i) + "\r\n");
    archive.Close();
    return file.Detach();
}

int ReadAll(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    int records = 0;
    CString record;
    while (ReadCsvLine(archive, record))
        ++records;
    benchmark::DoNotOptimize(record);
    return records;
}

double SecondsToReadAll(const QByteArray& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadAll(bytes));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

static void CsvReadAfterOpenQuote(benchmark::State& state)
{
    const QByteArray bytes = CsvBytes(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(bytes));
}
BENCHMARK(CsvReadAfterOpenQuote)->Unit(benchmark::kMillisecond);

static void CsvReadWithoutQuote(benchmark::State& state)
{
    const QByteArray bytes = CsvBytes(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(bytes));
}
BENCHMARK(CsvReadWithoutQuote)->Unit(benchmark::kMillisecond);

// Both reads in every iteration, so that the ratio compares them under the same conditions.
static void CsvReadOpenQuoteAgainstPlain(benchmark::State& state)
{
    const QByteArray quoted = CsvBytes(true);
    const QByteArray plain = CsvBytes(false);
    double quotedSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        quotedSeconds += SecondsToReadAll(quoted);
        plainSeconds += SecondsToReadAll(plain);
    }
    state.counters["ratio"] = plainSeconds > 0 ? quotedSeconds / plainSeconds : 0;
}
BENCHMARK(CsvReadOpenQuoteAgainstPlain)->Unit(benchmark::kMillisecond);
