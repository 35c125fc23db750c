// The scan of one folder whose directory holds 10,000 files: the first scan (10,000 new documents)
// and the rescan (every file known), each against "ls -f" of the same directory, the two sides in
// turns after one warm-up, with a warm cache. Printed are the median times and the median of the
// pairwise ratios with its goal: the first scan within 2 times "ls -f", the rescan within 1.5 times.

#include "platform/ClassicNumbers.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "tests/support/TestFolderHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kFiles = 10000;
// Pairs of runs of each comparison, after one warm-up of each side.
constexpr int kRounds = 9;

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

// One first scan: a new folder (made outside the time) finds every file as a new document.
double FirstScanOnce()
{
    auto folder = std::make_unique<ScannedFolder>();
    const double seconds = SecondsOf([&folder] { folder->Scan(); });
    if (folder->Documents() != kFiles)
        std::fprintf(stderr, "the first scan found %d documents, not %d\n", folder->Documents(), kFiles);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    // New subfolders are made only while a main frame exists; the scan's caption text goes nowhere.
    TestFolderHost folderHost;
    folderHost.showMainFrameCaptionText = [](const CString&) {};
    CreateFiles();
    const AlternatedTimes first = Alternate(kRounds, [] { return SecondsOfProgram("ls", {"-f", ScanFolder()}); }, FirstScanOnce);
    PrintSides("Erster Scan", "ls -f", first.MedianB(), first.MedianA(), first.A.size());
    PrintGoal("first scan of a 10,000-file folder / ls -f", first.MedianRatioBOverA(), 2.0, false);

    ScannedFolder known;
    known.Scan();
    const AlternatedTimes rescan = Alternate(kRounds, [] { return SecondsOfProgram("ls", {"-f", ScanFolder()}); }, [&known] { return SecondsOf([&known] { known.Scan(); }); });
    if (known.Documents() != kFiles)
        std::fprintf(stderr, "the rescan changed the documents\n");
    PrintSides("Erneuter Scan", "ls -f", rescan.MedianB(), rescan.MedianA(), rescan.A.size());
    PrintGoal("rescan of a 10,000-file folder / ls -f", rescan.MedianRatioBOverA(), 1.5, false);
    PrintPeakMemory();
    return 0;
}
