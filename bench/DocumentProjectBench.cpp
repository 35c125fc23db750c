// Opening and saving a project of 100,000 documents in 1,000 folders with "Ordner.inf" below one
// directory entry (the project file, then the check visit that builds the folders from their
// directories and info files), and putting a directory entry of 2,000 two-frame TIFF documents into
// the project tree (caption and icon per item). The peers: for the open, "cat" of the project file and
// the 1,000 info files followed by "ls -f" of the 1,000 directories, together in one side; for the
// save, the same bytes written through a temporary file, flushed and renamed, as the save writes them;
// for the tree, "ls -l" of the TIFF folder. Each comparison runs its two sides in turns after one
// warm-up and prints the medians and the median of the pairwise ratios; the open has its goal line
// (within 1.5 times its peer).

#include "platform/ClassicNumbers.h"
#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "folders/FolderScanHooks.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/CTreeCtrlEx.h"
#include "ui/CApplicationImageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "ArchiveProjectOnDisk.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#include <malloc.h>
#include <tiffio.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTreeDocuments = 2000;
// Pairs of runs of each comparison, after one warm-up of each side.
constexpr int kRounds = 5;

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-document-bench-XXXXXX");
    return folder;
}

QString TiffFolder()
{
    return WorkFolder().path() + "/tiff";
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

// One open: the project file, then the check visit; closing it is no part of the time.
double OpenOnce()
{
    auto project = std::make_unique<CVELK_Dokument>();
    const double seconds = SecondsOf([&project] {
        if (!project->OnOpenDocument(CString(archive_project::ProjectPath())))
            std::fprintf(stderr, "the project does not open\n");
    });
    if (archive_project::CountFolders(*project) != archive_project::kFolders)
        std::fprintf(stderr, "not every folder was built\n");
    project.reset();
    // The freed memory is gathered up here, not by the next open's first large allocation.
    malloc_trim(0);
    return seconds;
}

double CatAndListOnce()
{
    static const QStringList files = archive_project::AllFiles();
    static const QStringList listing = QStringList{"-f"} + archive_project::FolderDirectories();
    return SecondsOf([] {
        RunPeerProgram("cat", files);
        RunPeerProgram("ls", listing);
    });
}

// The bytes of every file the save writes, written the way it writes them: a temporary file, flushed
// to the disk, renamed over the old one.
double WriteSameBytesOnce(const std::vector<std::pair<QString, QByteArray>>& files)
{
    return SecondsOf([&files] {
        for (const auto& [path, bytes] : files) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    });
}

void CompareOpen()
{
    const AlternatedTimes times = Alternate(kRounds, CatAndListOnce, OpenOnce);
    PrintSides("Oeffnen", "cat + ls -f", times.MedianB(), times.MedianA(), times.A.size());
    PrintGoal("project open of 100,000 documents in 1,000 folders / (cat + ls -f)", times.MedianRatioBOverA(),
              1.5, false);
}

// Saving with every folder modified: the project file and the 1,000 info files.
void CompareSave()
{
    CVELK_Dokument project;
    project.OnOpenDocument(CString(archive_project::ProjectPath()));
    auto* directory = static_cast<CVerzeichnis*>(project.GetProjekt()->GetChildList("Verzeichnis")->GetAt(0));
    CObArray* folders = directory->GetChildList("Ordner");
    const auto save = [&] {
        for (CObject* folder : *folders)
            static_cast<COrdner*>(folder)->SetModifiedFlag(1);
        return SecondsOf([&project] {
            if (!project.OnSaveDocument(CString(archive_project::ProjectPath())))
                std::fprintf(stderr, "the project does not save\n");
        });
    };
    save();
    std::vector<std::pair<QString, QByteArray>> files;
    QDir().mkpath(WorkFolder().path() + "/copy");
    for (const QString& path : archive_project::AllFiles()) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.emplace_back(WorkFolder().path() + "/copy/" + QString::number(files.size()), file.readAll());
    }
    const AlternatedTimes times = Alternate(kRounds, [&files] { return WriteSameBytesOnce(files); }, save);
    PrintSides("Speichern", "gleiche Bytes, geflusht", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Speichern / gleiche Bytes geflusht: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
}

void CompareTree()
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
    const auto insert = [&] {
        return SecondsOf([&] {
            tree.clear();
            directory->InsertIntoTree(&tree, nullptr, 0);
            QTreeWidgetItem* item = tree.topLevelItem(0);
            tree.DeleteAllChildren(item);
            directory->InsertChildrenIntoTree(&tree, item, 0);
            if (item->childCount() != kTreeDocuments)
                std::fprintf(stderr, "not every document reached the tree\n");
        });
    };
    const AlternatedTimes times =
        Alternate(kRounds, [] { return SecondsOfProgram("ls", {"-l", TiffFolder()}); }, insert);
    PrintSides("Projektbaum", "ls -l", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Projektbaum / ls -l: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    SetMainFrameCaptionFunction([](const CString&) {});
    archive_project::CreateTree();
    CompareOpen();
    CompareSave();
    CompareTree();
    PrintPeakMemory();
    return 0;
}
