// The scan of one folder whose directory holds 10,000 files: the first scan (10,000 new documents)
// and the rescan (every file known), against "ls -f" of the same directory in the same run, with a
// warm cache. After the runs the times and both ratios are printed; the expectation is the first scan
// within 20 times "ls -f", the rescan within 3 times.

#include "folders/COrdner.h"
#include "folders/FolderScanHooks.h"
#include "projects/CProjekt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFiles = 10000;

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-folder-scan-bench-XXXXXX");
    return folder;
}

QString ScanFolder()
{
    return WorkFolder().path() + "/Scans";
}

void CreateFiles()
{
    if (QDir(ScanFolder()).exists())
        return;
    QDir().mkpath(ScanFolder());
    for (int i = 0; i < kFiles; ++i) {
        QFile file(ScanFolder() + QString("/Bild%1.pdf").arg(i, 5, 10, QChar('0')));
        file.open(QIODevice::WriteOnly);
    }
}

std::map<std::string, double>& MeanSeconds()
{
    static std::map<std::string, double> means;
    return means;
}

class Stopwatch
{
public:
    explicit Stopwatch(std::string name) : m_Name(std::move(name)) {}
    void Start() { m_Start = std::chrono::steady_clock::now(); }
    void Stop()
    {
        m_Total += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        ++m_Runs;
    }
    ~Stopwatch()
    {
        if (m_Runs > 0)
            MeanSeconds()[m_Name] = m_Total / m_Runs;
    }

private:
    std::string m_Name;
    std::chrono::steady_clock::time_point m_Start;
    double m_Total = 0;
    long m_Runs = 0;
};

// A top-level folder below a project root, bound to the directory of the files.
class ScannedFolder
{
public:
    ScannedFolder()
    {
        m_Folder = new COrdner;
        m_Folder->SetPfad("Scans");
        m_Folder->SetVerzeichnis(CDirectory(CString(ScanFolder())));
        m_Folder->SetParent(&m_Root);
    }
    ~ScannedFolder() { delete m_Folder; }
    void Scan()
    {
        int depth = 0;
        m_Folder->ScanSubdirectories(depth);
    }
    int Documents() const { return m_Folder->GetDocuments()->GetSize(); }

private:
    CProjekt m_Root;
    COrdner* m_Folder = nullptr;
};

void BM_FirstScan(benchmark::State& state)
{
    CreateFiles();
    Stopwatch watch("first");
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ScannedFolder>();
        state.ResumeTiming();
        watch.Start();
        folder->Scan();
        watch.Stop();
        state.PauseTiming();
        if (folder->Documents() != kFiles)
            state.SkipWithError("not every file became a document");
        folder.reset();
        state.ResumeTiming();
    }
}

void BM_Rescan(benchmark::State& state)
{
    CreateFiles();
    ScannedFolder folder;
    folder.Scan();
    Stopwatch watch("rescan");
    for (auto _ : state) {
        watch.Start();
        folder.Scan();
        watch.Stop();
    }
    if (folder.Documents() != kFiles)
        state.SkipWithError("the rescan changed the documents");
}

void BM_LsF(benchmark::State& state)
{
    CreateFiles();
    Stopwatch watch("ls");
    for (auto _ : state) {
        watch.Start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start("ls", {"-f", ScanFolder()});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("cannot run ls");
        watch.Stop();
    }
}

void PrintRatio(const char* what, const std::string& slow, const std::string& fast, double limit)
{
    const auto& means = MeanSeconds();
    if (!means.count(slow) || !means.count(fast) || means.at(fast) <= 0)
        return;
    const double ratio = means.at(slow) / means.at(fast);
    std::printf("%-24s %10.2f ms / %8.2f ms = %6.1f (erwartet hoechstens %.0f)%s\n", what,
                means.at(slow) * 1e3, means.at(fast) * 1e3, ratio, limit,
                ratio <= limit ? "" : "  UEBERSCHRITTEN");
}

} // namespace

BENCHMARK(BM_LsF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Rescan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // New subfolders are made only while a main frame exists; the scan's caption text goes nowhere.
    SetMainFrameCaptionFunction([](const CString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nVerhaeltnisse (Mittel je Durchlauf):\n");
    PrintRatio("Erster Scan / ls -f", "first", "ls", 20);
    PrintRatio("Erneuter Scan / ls -f", "rescan", "ls", 3);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nSpitzenspeicher: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
