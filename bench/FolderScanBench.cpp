// The scan of one folder whose directory holds 10,000, 100,000 and 1,000,000 files, as a user's expand
// makes it: the folder lists its directory, sorts its children by name and fills the tree with them.
// Each timed run is the first run of a fresh process (fresh memory), against "ls -f" of the same
// directory, the two sides alternating which goes first after one warm-up of the machine. The first
// scan finds every file as a new document; the rescan (in its own fresh process, after an untimed first
// scan there) finds every file known. Printed are the median wall and CPU times and the medians of the
// pairwise ratios with their goals: the first scan within 1.5 times "ls -f", the rescan within 1.0
// times, and the wall time per file at the largest size within 1.25 times that at the smallest.
// VELK_SCAN_BENCH_SIZES (a comma-separated list of sizes) replaces the three sizes.

#include "folders/COrdner.h"
#include "platform/ClassicNumbers.h"
#include "projects/CProjekt.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CTreeCtrlEx.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "BenchRuns.h"
#include "BenchTimings.h"
#include "tests/support/ParentOnlyLink.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Pairs of runs of each comparison, after one warm-up of each side; fewer for a million files, whose
// runs take seconds each.
int RoundsFor(int files)
{
    return files >= 1000000 ? 3 : 5;
}

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-folder-scan-bench-XXXXXX");
    return folder;
}

QString ScanFolder(int files)
{
    return WorkFolder().path() + QString("/Scans%1").arg(files);
}

void CreateFiles(const QString& path, int files)
{
    QDir().mkpath(path);
    for (int i = 0; i < files; ++i) {
        QFile file(path + QString("/Bild%1.pdf").arg(i, 7, 10, QChar('0')));
        file.open(QIODevice::WriteOnly);
    }
}

// A top-level folder below a project root, bound to the directory of the files, and the tree item the
// expand fills.
class ScannedFolder
{
public:
    explicit ScannedFolder(const QString& path)
    {
        m_Folder = new COrdner;
        m_Folder->SetPfad("Scans");
        m_Folder->SetVerzeichnis(CDirectory(CString(path)));
        LinkParentOnly(*m_Folder, &m_Root);
    }
    ~ScannedFolder() { delete m_Folder; }
    // What an expand of the folder does: the scan, the sort by name, the items of its children.
    void ScanSortAndFill()
    {
        m_Parts[0] += CostOf([this] {
                          int depth = 0;
                          m_Folder->ScanSubdirectories(depth);
                      }).wall;
        m_Parts[1] += CostOf([this] { m_Folder->SortChildrenByName(); }).wall;
        m_Parts[2] += CostOf([this] {
                          m_Tree.clear();
                          QTreeWidgetItem* item = m_Tree.InsertItem("Scans", nullptr, 0);
                          m_Folder->InsertChildrenIntoTree(&m_Tree, item, 0);
                      }).wall;
    }
    // The wall seconds of the scans, the sorts and the fills so far.
    double m_Parts[3] = {0, 0, 0};
    int Documents() const { return m_Folder->GetDocuments()->GetSize(); }
    int Items() const { return m_Tree.topLevelItem(0) ? m_Tree.topLevelItem(0)->childCount() : 0; }

private:
    CProjekt m_Root;
    COrdner* m_Folder = nullptr;
    CTreeCtrlEx m_Tree;
};

// The child's one run: "scan PATH FILES" or "rescan PATH FILES".
int RunFresh(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 3)
        return 2;
    const QString path = QString::fromStdString(arguments[1]);
    const int files = std::stoi(arguments[2]);
    ScannedFolder folder(path);
    if (arguments[0] == "rescan") {
        folder.ScanSortAndFill();
        folder.m_Parts[0] = folder.m_Parts[1] = folder.m_Parts[2] = 0;
    }
    const Cost cost = CostOf([&folder] { folder.ScanSortAndFill(); });
    if (folder.Documents() != files || folder.Items() != files)
        std::fprintf(stderr, "the scan found %d documents and filled %d items, not %d\n", folder.Documents(),
                     folder.Items(), files);
    ReportFreshCost(cost);
    ReportFreshValue("scan", folder.m_Parts[0]);
    ReportFreshValue("sort", folder.m_Parts[1]);
    ReportFreshValue("fill", folder.m_Parts[2]);
    return 0;
}

std::vector<int> Sizes()
{
    std::vector<int> sizes;
    for (const QString& size : qEnvironmentVariable("VELK_SCAN_BENCH_SIZES").split(',', Qt::SkipEmptyParts))
        sizes.push_back(size.toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    return sizes;
}

Cost FreshRunWithParts(const std::vector<std::string>& arguments,
                       std::vector<std::map<std::string, double>>& parts)
{
    std::map<std::string, double> values;
    const Cost cost = CostOfFreshRun(arguments, &values);
    parts.push_back(values);
    return cost;
}

// The medians of the scan's, the sort's and the fill's wall time over the runs, which are then forgotten.
void PrintParts(std::vector<std::map<std::string, double>>& parts)
{
    std::printf("  davon (Mediane):");
    for (const char* part : {"scan", "sort", "fill"}) {
        std::vector<double> values;
        for (const auto& run : parts)
            values.push_back(run.count(part) ? run.at(part) : 0);
        std::printf(" %s %.2f ms", part, Median(values) * 1e3);
    }
    std::printf("\n");
    parts.clear();
}

QString SizeText(int files)
{
    return QLocale(QLocale::English).toString(files);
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
    if (const std::vector<std::string> fresh = FreshArguments(argc, argv); !fresh.empty())
        return RunFresh(fresh);

    double firstPerFile = 0;
    double lastPerFile = 0;
    const std::vector<int> sizes = Sizes();
    for (const int files : sizes) {
        const QString path = ScanFolder(files);
        CreateFiles(path, files);
        const std::vector<std::string> ls{"ls", "-f", path.toStdString()};
        const std::string count = std::to_string(files);
        const std::string sizeText = SizeText(files).toStdString();
        std::vector<std::map<std::string, double>> parts;
        const AlternatedCosts first = AlternateCosts(
            RoundsFor(files), [&ls] { return CostOfProgram(ls); },
            [&] {
                return FreshRunWithParts({"scan", path.toStdString(), count}, parts);
            });
        PrintCostGoals("first scan of a " + sizeText + "-file folder with sort and tree fill / ls -f",
                       "Erster Scan", "ls -f", first, 1.5, 1.5);
        PrintParts(parts);
        const AlternatedCosts rescan = AlternateCosts(
            RoundsFor(files), [&ls] { return CostOfProgram(ls); },
            [&] {
                return FreshRunWithParts({"rescan", path.toStdString(), count}, parts);
            });
        PrintCostGoals("rescan of a " + sizeText + "-file folder with sort and tree fill / ls -f",
                       "Erneuter Scan", "ls -f", rescan, 1.0, 1.0);
        PrintParts(parts);
        const double perFile = first.MedianWall(first.B) / files;
        if (files == sizes.front())
            firstPerFile = perFile;
        lastPerFile = perFile;
        QDir(path).removeRecursively();
    }
    if (sizes.size() > 1 && firstPerFile > 0)
        PrintGoal("first scan, wall time per file at " + SizeText(sizes.back()).toStdString() +
                      " files / at " + SizeText(sizes.front()).toStdString(),
                  lastPerFile / firstPerFile, 1.25, false);
    PrintPeakMemory();
    return 0;
}
