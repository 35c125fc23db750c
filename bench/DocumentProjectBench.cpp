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
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/CTreeCtrlEx.h"
#include "ui/CApplicationImageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>

#include "ArchiveProjectOnDisk.h"
#include "BenchRuns.h"
#include "BenchTimings.h"

#include <malloc.h>
#include <tiffio.h>

#include <chrono>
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

// The program's start under a virtual X screen until its main window answers a click: the time from
// starting the program until the menu that a click on "Datei" opens is on the screen. Answers a
// negative time when the program shows no window or does not answer.
class StartClock
{
public:
    StartClock()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            return;
        m_Display = QString(":%1").arg(400 + QCoreApplication::applicationPid() % 400);
        m_Screen.start("Xvfb", {m_Display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        if (!m_Screen.waitForStarted())
            return;
        for (int attempt = 0; attempt < 50 && !Xdotool({"getdisplaygeometry"}).ok; ++attempt)
            QThread::msleep(100);
        m_Program = QCoreApplication::applicationDirPath() + "/velk";
        m_Usable = QFile::exists(m_Program);
    }
    ~StartClock()
    {
        m_Screen.terminate();
        m_Screen.waitForFinished();
    }
    bool Usable() const { return m_Usable; }

    // One start with its own settings and data folders below the name: a start without a project
    // needs folders in which no project was ever open, as the program opens the last one again.
    double StartOnce(const QString& homeName, const QStringList& arguments)
    {
        const QString home = WorkFolder().path() + "/" + homeName;
        for (const char* sub : {"/config", "/data", "/run", "/home"})
            QDir().mkpath(home + sub);
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("DISPLAY", m_Display);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_RUNTIME_DIR", home + "/run");
        environment.insert("HOME", home + "/home");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        program.start(m_Program, arguments);
        double seconds = -1;
        const QString pid = QString::number(program.processId());
        const Answer window = Xdotool({"search", "--sync", "--onlyvisible", "--pid", pid});
        const QString first = window.text.split('\n').value(0);
        if (window.ok && !first.isEmpty()) {
            const int before = VisibleWindows(pid);
            // "Datei" is the first entry of the menu bar in the window's top left corner.
            Xdotool({"mousemove", "--window", first, "20", "8", "click", "1"});
            for (int attempt = 0; attempt < 3000; ++attempt) {
                if (VisibleWindows(pid) > before) {
                    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    break;
                }
                QThread::msleep(2);
            }
        }
        program.kill();
        program.waitForFinished();
        return seconds;
    }

private:
    struct Answer
    {
        bool ok = false;
        QString text;
    };
    Answer Xdotool(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_Display);
        process.setProcessEnvironment(environment);
        process.start("xdotool", arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()};
    }
    int VisibleWindows(const QString& pid)
    {
        const Answer answer = Xdotool({"search", "--onlyvisible", "--pid", pid});
        return answer.text.isEmpty() ? 0 : int(answer.text.split('\n').size());
    }

    QProcess m_Screen;
    QString m_Display;
    QString m_Program;
    bool m_Usable = false;
};

void CompareStart()
{
    StartClock clock;
    if (!clock.Usable()) {
        std::printf("Start: Xvfb, xdotool oder das Programm velk fehlt, nicht gemessen\n");
        return;
    }
    const QString project = archive_project::ProjectPath();
    const AlternatedTimes times = Alternate(kRounds, [&clock] { return clock.StartOnce("start-leer", {}); },
                                            [&clock, &project] { return clock.StartOnce("start-projekt", {project}); });
    std::vector<double> added;
    for (size_t index = 0; index < times.A.size(); ++index) {
        if (times.A[index] < 0 || times.B[index] < 0) {
            std::printf("Start: das Programm hat auf den Klick nicht geantwortet\n");
            return;
        }
        added.push_back(times.B[index] - times.A[index]);
    }
    PrintSides("Start mit Projekt", "Start ohne Projekt", times.MedianB(), times.MedianA(), times.A.size());
    const double median = Median(added);
    std::printf("goal start until the main window answers a click, the 100k-document project adds: %+.2f s "
                "(limit +0.20 s) %s\n",
                median, median <= 0.2 ? "met" : "not met");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    TestFolderHost folderHost;
    folderHost.showMainFrameCaptionText = [](const CString&) {};
    archive_project::CreateTree();
    CompareOpen();
    CompareSave();
    CompareTree();
    CompareStart();
    PrintPeakMemory();
    return 0;
}
