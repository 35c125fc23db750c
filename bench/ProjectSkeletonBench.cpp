// Opening and saving a project of 100,000 documents in 1,000 folders below one directory entry that
// scans at once; every folder keeps its 100 documents in its "Ordner.inf", their files present and
// empty. Opening (the project file, then the check visit that builds the folders from disk and their
// info files) runs against "cat" of the same files; saving (the project file, then every folder's
// info file, all modified) against writing the same bytes to as many files through a temporary file
// and a rename. After the runs the phases, the ratios and the peak memory are printed; the expectation
// is at most 1.5 times for both. For the open, "ls -f" of every folder's directory is shown beside it:
// the folders are built from those listings, which "cat" of the files does not make.

#include "platform/ClassicNumbers.h"
#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "folders/FolderScanHooks.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include "BenchTimings.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 1000;
constexpr int kDocumentsPerFolder = 100;

// The tree is built in a temporary folder, or, for repeated runs under a profiler, in the folder that
// VELK_SKELETON_BENCH_DIR names, where it is kept.
QString WorkPath()
{
    static const QString path = [] {
        const QString kept = qEnvironmentVariable("VELK_SKELETON_BENCH_DIR");
        if (!kept.isEmpty()) {
            QDir().mkpath(kept);
            return kept;
        }
        static QTemporaryDir folder(QDir::tempPath() + "/velk-skeleton-bench-XXXXXX");
        return folder.path();
    }();
    return path;
}

QString ArchivePath()
{
    return WorkPath() + "/Archiv";
}

QString ProjectPath()
{
    return WorkPath() + "/Skelett.vkp";
}

QString FolderName(int index)
{
    return QString("Ordner%1").arg(index, 4, 10, QChar('0'));
}

QString InfPath(int index)
{
    return ArchivePath() + "/" + FolderName(index) + "/Ordner.inf";
}

void CreateTree()
{
    if (QFile::exists(ProjectPath()))
        return;
    SetMainFrameCaptionFunction([](const CString&) {});
    for (int f = 0; f < kFolders; ++f) {
        const QString folderPath = ArchivePath() + "/" + FolderName(f);
        QDir().mkpath(folderPath);
        COrdner folder;
        folder.SetPfad(CString(FolderName(f)));
        folder.SetBezeichner(CString(QString("Ordner %1").arg(f)));
        for (int d = 0; d < kDocumentsPerFolder; ++d) {
            const QString name = QString("D%1.pdf").arg(f * kDocumentsPerFolder + d, 6, 10, QChar('0'));
            QFile file(folderPath + "/" + name);
            file.open(QIODevice::WriteOnly);
            auto* document = new CDokumentendatei;
            document->SetDateiname(CString(name));
            document->SetBezeichnungText(CString(QString("Dokument %1").arg(d)));
            document->SetKeywort("Rechnung;Strom");
            folder.AppendDocument(document);
        }
        WriteInfData(&folder, CFilename(CString(InfPath(f))));
    }
    CVELK_Dokument project;
    project.GetProjekt()->SetBezeichnungText("Skelett");
    auto* directory = new CVerzeichnis;
    directory->SetBezeichnungText("Archiv");
    directory->Set_Verzeichnis(CString(ArchivePath()));
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    project.GetProjekt()->AppendDirectory(directory, 0);
    project.OnSaveDocument(CString(ProjectPath()));
    // A project is opened some time after its folders were last written: a directory changed in the
    // last two seconds is listed anew by every scan of the check, as its times may not show a change
    // made in the same tick of the file system's clock.
    QThread::sleep(3);
}

QStringList AllFiles()
{
    QStringList files{ProjectPath()};
    for (int f = 0; f < kFolders; ++f)
        files << InfPath(f);
    return files;
}

int CountFolders(CVELK_Dokument& project)
{
    auto* directory = static_cast<CVerzeichnis*>(project.GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
    return directory->GetChildList("Ordner")->GetSize();
}

void BM_OpenProject(benchmark::State& state)
{
    CreateTree();
    Stopwatch load("load");
    Stopwatch check("check");
    Stopwatch open("open");
    for (auto _ : state) {
        open.Start();
        load.Start();
        auto owned = std::make_unique<CVELK_Dokument>();
        CVELK_Dokument& project = *owned;
        {
            QFile file(ProjectPath());
            file.open(QIODevice::ReadOnly);
            CMemFile memory(file.readAll());
            CArchive archive(&memory, CArchive::load, 4096);
            archive.SetFileName(CString(ProjectPath()));
            project.Serialize(archive);
            archive.Close();
        }
        load.Stop();
        check.Start();
        CCheckChildren visit;
        project.Accept(&visit);
        check.Stop();
        open.Stop();
        state.PauseTiming();
        if (CountFolders(project) != kFolders)
            state.SkipWithError("not every folder was built");
        // Closing the project is no part of the next open: its freed memory is gathered up here, not by
        // the next open's first large allocation.
        owned.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

void BM_CatFiles(benchmark::State& state)
{
    CreateTree();
    const QStringList files = AllFiles();
    Stopwatch watch("cat");
    for (auto _ : state) {
        watch.Start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start("cat", files);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("cannot run cat");
        watch.Stop();
    }
}

// Not the comparison asked for, but what the open cannot avoid: listing every folder's directory.
void BM_ListFolders(benchmark::State& state)
{
    CreateTree();
    QStringList folders{"-f"};
    for (int f = 0; f < kFolders; ++f)
        folders << ArchivePath() + "/" + FolderName(f);
    Stopwatch watch("ls");
    for (auto _ : state) {
        watch.Start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start("ls", folders);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("cannot run ls");
        watch.Stop();
    }
}

void BM_SaveProject(benchmark::State& state)
{
    CreateTree();
    CVELK_Dokument project;
    project.OnOpenDocument(CString(ProjectPath()));
    auto* directory = static_cast<CVerzeichnis*>(project.GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
    CObArray* folders = directory->GetChildList("Ordner");
    Stopwatch watch("save");
    for (auto _ : state) {
        state.PauseTiming();
        for (CObject* folder : *folders)
            static_cast<COrdner*>(folder)->SetModifiedFlag(1);
        state.ResumeTiming();
        watch.Start();
        if (!project.OnSaveDocument(CString(ProjectPath())))
            state.SkipWithError("the project does not save");
        watch.Stop();
    }
}

void BM_WriteSameBytes(benchmark::State& state)
{
    CreateTree();
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& path : AllFiles()) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.emplace_back(WorkPath() + "/copy/" + QString::number(files.size()), file.readAll());
    }
    QDir().mkpath(WorkPath() + "/copy");
    Stopwatch watch("write");
    for (auto _ : state) {
        watch.Start();
        for (const auto& [path, bytes] : files) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                state.SkipWithError("cannot write");
        }
        watch.Stop();
    }
}

void PrintPhase(const char* what, const std::string& name)
{
    if (MeanSeconds().count(name))
        std::printf("%-34s %10.2f ms\n", what, MeanSeconds().at(name) * 1e3);
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CatFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ListFolders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    SetMainFrameCaptionFunction([](const CString&) {});
    RunRegisteredBenchmarks(argc, argv);
    std::printf("\nPhasen (Mittel je Durchlauf):\n");
    PrintPhase("Projektdatei laden", "load");
    PrintPhase("CCheckChildren (Ordner bauen)", "check");
    PrintPhase("Oeffnen gesamt", "open");
    PrintPhase("Speichern (Projekt + Ordner.inf)", "save");
    std::printf("\nVerhaeltnisse:\n");
    PrintRatio("Oeffnen / cat", "open", "cat", 1.5, 34, 1);
    PrintRatio("Speichern / gleiche Bytes schreiben", "save", "write", 1.5, 34, 1);
    std::printf("\nZum Vergleich (nicht gefordert):\n");
    PrintRatio("Oeffnen / ls -f aller Ordner", "open", "ls", 1.5, 34, 1);
    PrintPeakMemory();
    return 0;
}
