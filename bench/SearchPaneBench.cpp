// The search pane's full-text search and the keyword index over one project of 100,000 documents in
// 1,000 folders, each document with a text file of a few KB and five keywords. The search runs as the
// pane's button runs it (its job: the progress window, the count walk, the search walk, the hits into
// the result list), each timed run the first of a fresh process of this program ("--fresh"), against
// "grep -rlF" over the same files for the CPU time, and against "grep -rlF" split over as many processes
// as the search has threads for the wall time; the sides alternate which goes first after one warm-up
// of the machine. The index rebuild (list fill included) runs against a walk that only reads every
// document's keywords, in this process. The medians and the medians of the pairwise ratios are printed.

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "documents/TextFileContainsAllWordsAhead.h"
#include "files/ProcessRunner.h"
#include "folders/COrdner.h"
#include "panes/CIndex.h"
#include "panes/CIndexListctrl.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "panes/CjbSuchen.h"
#include "platform/ClassicNumbers.h"
#include "tests/support/TestPaneFolderHost.h"
#include "tests/support/TestTreeHost.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kFolders = 1000;
constexpr int kDocumentsPerFolder = 100;
constexpr int kTextBytes = 3000;
const char* const kWord = "Zahlungserinnerung";
// Pairs of runs of each comparison, after one warm-up of each side.
constexpr int kRounds = 7;

// The project root (of the class name "CProjekt", and a project's root to the folders): its folders,
// each walked before the root itself.
class BenchRoot : public CTreeEntry
{
    DECLARE_DYNAMIC(BenchRoot)
public:
    ~BenchRoot() override
    {
        for (CObject* folder : m_Folders)
            delete folder;
    }
    int Accept(CSpider* visitor) override
    {
        if (!PreAccept(visitor))
            return 0;
        AcceptChildren(visitor);
        return CTreeEntry::Accept(visitor);
    }
    int AcceptChildren(CSpider* visitor) override
    {
        for (CObject* folder : m_Folders)
            static_cast<CTreeEntry*>(folder)->Accept(visitor);
        return CTreeEntry::AcceptChildren(visitor);
    }
    bool IsProject() const override { return true; }
    CObArray m_Folders;
};

CRuntimeClass BenchRoot::classBenchRoot = {"CProjekt", static_cast<int>(sizeof(BenchRoot)), 0xFFFF, nullptr,
                                           RUNTIME_CLASS(CTreeEntry)};

CRuntimeClass* BenchRoot::GetRuntimeClass() const
{
    return RUNTIME_CLASS(BenchRoot);
}

[[maybe_unused]] const bool registeredRoot = RegisterRuntimeClass(RUNTIME_CLASS(BenchRoot));

ProcessRequest GrepRequest(const QString& folder)
{
    ProcessRequest request;
    request.program = "grep";
    request.arguments = {"-rlF", "-e", kWord, folder};
    return request;
}

struct Project
{
    // The files are written into a new temporary folder; given the folder of an earlier process, the
    // tree is built over the files it holds.
    explicit Project(const QString& given = QString())
    {
        const bool write = given.isEmpty();
        if (write) {
            ownDirectory = std::make_unique<QTemporaryDir>();
            path = ownDirectory->path();
        } else {
            path = given;
        }
        QByteArray text;
        while (text.size() < kTextBytes)
            text += "Sehr geehrte Damen und Herren, anbei erhalten Sie die Rechnung fuer den Monat. ";
        text.truncate(kTextBytes);
        QByteArray hit = text;
        hit.replace(20, int(qstrlen(kWord)), kWord);
        for (int f = 0; f < kFolders; ++f) {
            const QString folderPath = this->path + QString("/ordner%1").arg(f, 4, 10, QChar('0'));
            if (write)
                QDir().mkpath(folderPath);
            auto* folder = new COrdner;
            folder->SetVerzeichnis(CDirectory(folderPath));
            folder->SetBezeichner(QString("Ordner %1").arg(f));
            root.AdoptChild(std::unique_ptr<CTreeEntry>(folder), &root.m_Folders, {.link = ChildLink::Keep});
            for (int d = 0; d < kDocumentsPerFolder; ++d) {
                const int index = f * kDocumentsPerFolder + d;
                const QString base = QString("dok%1").arg(index, 6, 10, QChar('0'));
                auto* document = new CDokumentendatei;
                document->SetBezeichnungText(base);
                document->SetDateiname(base + ".tif");
                QStringList keywords;
                for (int k = 0; k < 5; ++k)
                    keywords << QString("Stichwort%1").arg((index * 7 + k * 131) % 2000);
                document->SetKeywort(keywords.join(';'));
                folder->AppendDocument(document);
                if (!write)
                    continue;
                QFile file(folderPath + "/" + base + ".txt");
                if (file.open(QIODevice::WriteOnly))
                    file.write(index % 100 == 0 ? hit : text);
            }
        }
        // One read of every file before the measured runs: whichever runs first would otherwise also pay
        // for the files' first access (their access times written once).
        if (write)
            RunProcess(GrepRequest(path));
    }
    std::unique_ptr<QTemporaryDir> ownDirectory;
    QString path;
    BenchRoot root;
};

// The open project as the search job finds it: the active tree document with the root as its entry.
class BenchDocument : public CTreeDocument
{
public:
    explicit BenchDocument(CTreeEntry* root) : m_Root(root) {}
    CTreeEntry* GetRootEntry() override { return m_Root; }

private:
    CTreeEntry* m_Root;
};

// The child's one run, the first search of its process: "search FOLDER" over the files an earlier
// process wrote there.
int RunFresh(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2 || arguments[0] != "search")
        return 2;
    Project project(QString::fromStdString(arguments[1]));
    BenchDocument document(&project.root);
    TestTreeHost treeHost;
    treeHost.activeTreeDocument = [&document] { return static_cast<CTreeDocument*>(&document); };
    TestPaneFolderHost folderHost;
    CSuchfenster pane;
    SetSearchPane(&pane);
    pane.SetScope(0);
    pane.SetMode(1);
    pane.SetSearchText(kWord);
    const Cost cost = CostOf(RunSearchNow);
    const int hits = pane.GetResultList()->GetItemCount();
    if (hits != kFolders * kDocumentsPerFolder / 100)
        std::fprintf(stderr, "the search found %d documents\n", hits);
    ReportFreshCost(cost);
    std::fflush(stdout);
    // The process ends without tearing the project down.
    std::_Exit(0);
}

// The search's threads: its walk's own and the workers that read ahead.
int SearchThreads()
{
    return TextFileContainsAllWordsAhead::WorkerCount() + 1;
}

// "grep -rlF" over the folders split into as many groups as the search has threads, run side by side.
std::vector<std::vector<std::string>> SplitGrep(const QString& path)
{
    const int groups = SearchThreads();
    std::vector<std::vector<std::string>> programs(groups,
                                                   std::vector<std::string>{"grep", "-rlF", "-e", kWord});
    for (int f = 0; f < kFolders; ++f)
        programs[f % groups].push_back((path + QString("/ordner%1").arg(f, 4, 10, QChar('0'))).toStdString());
    return programs;
}

void CompareSearch(Project& project)
{
    const std::vector<std::string> grep{"grep", "-rlF", "-e", kWord, project.path.toStdString()};
    const std::vector<std::vector<std::string>> split = SplitGrep(project.path);
    const auto search = [&project] { return CostOfFreshRun({"search", project.path.toStdString()}); };
    const AlternatedCosts one = AlternateCosts(
        kRounds, [&grep] { return CostOfProgram(grep); }, search);
    std::printf("Volltextsuche: %d Threads\n", SearchThreads());
    std::printf(
        "%-28s %9.2f ms wall %9.2f ms CPU   %-24s %9.2f ms wall %9.2f ms CPU   (Mediane aus %zu frischen "
        "Paaren, Last %.1f)\n",
        "Volltextsuche", one.MedianWall(one.B) * 1e3, one.MedianCpu(one.B) * 1e3, "grep -rlF",
        one.MedianWall(one.A) * 1e3, one.MedianCpu(one.A) * 1e3, one.A.size(), LoadAverage());
    PrintGoal("full-text search of 100,000 text files as the search pane runs it / grep -rlF (CPU)",
              one.CpuRatioBOverA(), 1.1, false);
    const AlternatedCosts parallel = AlternateCosts(
        kRounds, [&split] { return CostOfProgramsTogether(split); }, search);
    std::printf(
        "%-28s %9.2f ms wall %9.2f ms CPU   %-24s %9.2f ms wall %9.2f ms CPU   (Mediane aus %zu frischen "
        "Paaren, Last %.1f)\n",
        "Volltextsuche", parallel.MedianWall(parallel.B) * 1e3, parallel.MedianCpu(parallel.B) * 1e3,
        "grep -rlF, aufgeteilt", parallel.MedianWall(parallel.A) * 1e3, parallel.MedianCpu(parallel.A) * 1e3,
        parallel.A.size(), LoadAverage());
    PrintGoal(
        "full-text search of 100,000 text files as the search pane runs it / grep -rlF split over as many "
        "processes as the search has threads (wall)",
        parallel.WallRatioBOverA(), 1.0, false);
}

void CompareKeywordIndex(Project& project)
{
    CIndex pane;
    const auto rebuild = [&] {
        return SecondsOf([&] {
            pane.ClearList();
            pane.Rebuild(&project.root);
            pane.SortList();
        });
    };
    const auto readKeywords = [&] {
        return SecondsOf([&] {
            qsizetype characters = 0;
            ForEachDokumentendatei(&project.root, [&characters](CDokumentendatei* document) {
                characters += document->GetKeywort().GetLength();
                return true;
            });
            if (characters == 0)
                std::fprintf(stderr, "no keywords read\n");
        });
    };
    const AlternatedTimes times = Alternate(kRounds, readKeywords, rebuild);
    PrintSides("Stichwortindex neu", "Stichwoerter lesen", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Stichwortindex / Stichwoerter lesen: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    if (const std::vector<std::string> fresh = FreshArguments(argc, argv); !fresh.empty())
        return RunFresh(fresh);
    Project project;
    CompareSearch(project);
    CompareKeywordIndex(project);
    PrintPeakMemory();
    return 0;
}
