// The scan of one folder whose directory holds 10,000 files: the first scan (10,000 new documents)
// and the rescan (every file known), against "ls -f" of the same directory in the same run, with a
// warm cache. After the runs the times and both ratios are printed; the expectation is the first scan
// within 20 times "ls -f", the rescan within 3 times.

#include "platform/ClassicNumbers.h"
#include "folders/COrdner.h"
#include "folders/FolderScanHooks.h"
#include "projects/CProjekt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchTimings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

} // namespace

BENCHMARK(BM_LsF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Rescan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    // New subfolders are made only while a main frame exists; the scan's caption text goes nowhere.
    SetMainFrameCaptionFunction([](const CString&) {});
    RunRegisteredBenchmarks(argc, argv);
    std::printf("\nVerhaeltnisse (Mittel je Durchlauf):\n");
    PrintRatio("Erster Scan / ls -f", "first", "ls", 20, 24);
    PrintRatio("Erneuter Scan / ls -f", "rescan", "ls", 3, 24);
    PrintPeakMemory();
    return 0;
}
