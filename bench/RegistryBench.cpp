// Saving the settings object against one atomic write of the same registry file, in the same run. The
// save is one commit of the registry store, so it should cost little more than the write itself.
//
// The benchmark works on a registry of its own in a temporary folder, never on the user's.

#include "options/COptions.h"
#include "platform/ClassicNumbers.h"
#include "platform/Registry.h"
#include "platform/RegistryWriteScope.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QByteArray StoreFileBytes()
{
    QFile file(RegistryStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A registry as a user's looks after some weeks: the settings, a docking layout and a few panes.
void FillRegistry()
{
    CRegistryWriteScope scope;
    SaveOptionsToRegistry(theOptions);
    const CString settings = "Software\\VELK 1.9\\Velk\\Settings";
    RegistryStore::SetValue(HKEY_CURRENT_USER, settings + "\\DockingManager-150", "State",
                            RegistryValue::Binary(QByteArray(24000, '\x5a')));
    for (int pane = 0; pane < 40; ++pane) {
        const CString key = settings + QString("\\Pane-%1").arg(pane);
        RegistryStore::SetValue(HKEY_CURRENT_USER, key, "IsVisible", RegistryValue::Dword(1));
        RegistryStore::SetValue(HKEY_CURRENT_USER, key, "RectRecentDocked",
                                RegistryValue::Binary(QByteArray(16, '\x01')));
    }
    scope.Commit();
}

void SaveSettingsObject(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveOptionsToRegistry(theOptions));
    state.counters["commits/save"] = 1;
    state.SetLabel(QString("%1 KB registry file").arg(StoreFileBytes().size() / 1024).toStdString());
}
BENCHMARK(SaveSettingsObject)->Unit(benchmark::kMillisecond);

// The store writing its file once: one value written outside any scope.
void StoreWritesItsFileOnce(benchmark::State& state)
{
    DWORD number = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RegistryStore::SetValue(HKEY_CURRENT_USER, "Software\\VELK 1.9\\Velk\\Bench",
                                                         "Zahl", RegistryValue::Dword(++number)));
}
BENCHMARK(StoreWritesItsFileOnce)->Unit(benchmark::kMillisecond);

// The same bytes through a temporary file and a rename, without the store.
void AtomicWriteOfTheSameFile(benchmark::State& state)
{
    const QByteArray bytes = StoreFileBytes();
    for (auto _ : state) {
        QSaveFile file(RegistryStore::FilePath());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        benchmark::DoNotOptimize(file.commit());
    }
}
BENCHMARK(AtomicWriteOfTheSameFile)->Unit(benchmark::kMillisecond);

// Keeps the time of each benchmark to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QCoreApplication application(argc, argv);
    UseClassicNumberFormat();
    benchmark::Initialize(&argc, argv);
    RegistryStore::Reset();
    FillRegistry();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.times["SaveSettingsObject"];
    const double store = reporter.times["StoreWritesItsFileOnce"];
    const double atomic = reporter.times["AtomicWriteOfTheSameFile"];
    if (save > 0 && store > 0 && atomic > 0) {
        std::printf("settings save / one store write of the file: %.2fx (expected at most 1.5x)\n",
                    save / store);
        std::printf("settings save / one atomic write of the same bytes: %.2fx\n", save / atomic);
    }
    benchmark::Shutdown();
    RegistryStore::Reset();
    return 0;
}
