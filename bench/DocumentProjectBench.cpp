// Opening and saving a project of 100,000 document files in 1,000 directory entries, against "cat" and
// "cp" of the same project file; and putting a directory entry of 2,000 two-frame TIFF documents into
// the project tree (caption and icon per item), against "ls -l" of their folder. The programs run
// directly, without a shell. After the runs the ratios are printed; the expectation is open and save
// within 20 times "cat" and "cp", the tree within 50 times "ls -l".

#include "platform/ClassicNumbers.h"
#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/CTreeCtrlEx.h"
#include "ui/CApplicationImageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchTimings.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDirectories = 1000;
constexpr int kDocumentsPerDirectory = 100;
constexpr int kTreeDocuments = 2000;

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-document-bench-XXXXXX");
    return folder;
}

QString ProjectPath()
{
    return WorkFolder().path() + "/Gross.vkp";
}

QString TiffFolder()
{
    return WorkFolder().path() + "/tiff";
}

void RunProgram(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        state.SkipWithError(("cannot run " + program).toStdString().c_str());
}

CDokumentendatei* NewDocument(int number, const CString& extension)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(CString(QString("Dokument %1").arg(number)));
    document->SetDateiname(CString(QString("D%1").arg(number, 6, 10, QChar('0'))) + extension);
    document->SetKeywort("Rechnung;Strom");
    document->SetDatumsangabe(1);
    document->SetDatum(COleDateTime(2024, 3, 1 + number % 28, 0, 0, 0));
    document->SetScandatum(COleDateTime(2024, 3, 1, 10, 30, 0));
    document->SetKommentar("Kommentar zum Dokument");
    return document;
}

void CreateProjectFile()
{
    if (QFile::exists(ProjectPath()))
        return;
    CVELK_Dokument project;
    project.OnNewDocument();
    CProjekt* root = project.GetProjekt();
    root->SetBezeichnungText("Benchmark");
    int number = 0;
    for (int d = 0; d < kDirectories; ++d) {
        auto* directory = new CVerzeichnis;
        directory->SetBezeichnungText(CString(QString("Verzeichnis %1").arg(d)));
        directory->Set_Verzeichnis(CString(WorkFolder().path() + QString("/v%1").arg(d)));
        directory->AppendToList(root->GetChildList("Verzeichnis"), root, 0);
        for (int i = 0; i < kDocumentsPerDirectory; ++i)
            directory->AppendChild(NewDocument(++number, ".pdf"));
    }
    project.OnSaveDocument(CString(ProjectPath()));
}

void WriteTwoFrameTiff(const QString& path)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return;
    const uint32_t size = 16;
    std::vector<unsigned char> row(size, 0xFF);
    for (int frame = 0; frame < 2; ++frame) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, size);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, frame, 2);
        for (uint32_t line = 0; line < size; ++line)
            TIFFWriteScanline(tiff, row.data(), line, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

std::unique_ptr<CVerzeichnis> CreateTiffDirectory()
{
    QDir().mkpath(TiffFolder());
    auto directory = std::make_unique<CVerzeichnis>();
    directory->SetBezeichnungText("Scans");
    directory->Set_Verzeichnis(CString(TiffFolder()));
    for (int i = 1; i <= kTreeDocuments; ++i) {
        CDokumentendatei* document = NewDocument(i, ".tif");
        const QString path = TiffFolder() + "/" + document->GetDateiname().q();
        if (!QFile::exists(path))
            WriteTwoFrameTiff(path);
        directory->AppendChild(document);
    }
    return directory;
}

void BM_OpenProject(benchmark::State& state)
{
    CreateProjectFile();
    Stopwatch watch("open");
    for (auto _ : state) {
        watch.Start();
        CVELK_Dokument project;
        if (!project.OnOpenDocument(CString(ProjectPath())))
            state.SkipWithError("the project does not open");
        watch.Stop();
    }
}

void BM_SaveProject(benchmark::State& state)
{
    CreateProjectFile();
    CVELK_Dokument project;
    project.OnOpenDocument(CString(ProjectPath()));
    const CString target(WorkFolder().path() + "/Gespeichert.vkp");
    Stopwatch watch("save");
    for (auto _ : state) {
        watch.Start();
        if (!project.OnSaveDocument(target))
            state.SkipWithError("the project does not save");
        watch.Stop();
    }
}

void BM_CatProjectFile(benchmark::State& state)
{
    CreateProjectFile();
    Stopwatch watch("cat");
    for (auto _ : state) {
        watch.Start();
        RunProgram(state, "cat", {ProjectPath()});
        watch.Stop();
    }
}

void BM_CpProjectFile(benchmark::State& state)
{
    CreateProjectFile();
    const QString target = WorkFolder().path() + "/Kopie.vkp";
    Stopwatch watch("cp");
    for (auto _ : state) {
        watch.Start();
        RunProgram(state, "cp", {ProjectPath(), target});
        watch.Stop();
    }
}

void BM_InsertTiffDirectoryIntoTree(benchmark::State& state)
{
    static CApplicationImageList* images = [] {
        auto* list = new CApplicationImageList;
        list->LoadImages();
        SetApplicationImageList(list);
        return list;
    }();
    (void)images;
    std::unique_ptr<CVerzeichnis> directory = CreateTiffDirectory();
    CTreeCtrlEx tree;
    Stopwatch watch("tree");
    for (auto _ : state) {
        watch.Start();
        tree.clear();
        directory->InsertIntoTree(&tree, nullptr, 0);
        QTreeWidgetItem* item = tree.topLevelItem(0);
        tree.DeleteAllChildren(item);
        directory->InsertChildrenIntoTree(&tree, item, 0);
        if (item->childCount() != kTreeDocuments)
            state.SkipWithError("not every document reached the tree");
        watch.Stop();
    }
}

void BM_LsTiffFolder(benchmark::State& state)
{
    CreateTiffDirectory();
    Stopwatch watch("ls");
    for (auto _ : state) {
        watch.Start();
        RunProgram(state, "ls", {"-l", TiffFolder()});
        watch.Stop();
    }
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CatProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_CpProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_InsertTiffDirectoryIntoTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LsTiffFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    RunRegisteredBenchmarks(argc, argv);
    std::printf("\nVerhaeltnisse (Mittel je Durchlauf):\n");
    PrintRatio("Oeffnen / cat", "open", "cat", 20, 28);
    PrintRatio("Speichern / cp", "save", "cp", 20, 28);
    PrintRatio("Projektbaum / ls -l", "tree", "ls", 50, 28);
    return 0;
}
