// The search pane's full-text search and the keyword index over one project of 100,000 documents in
// 1,000 folders, each document with a text file of a few KB and five keywords. The search runs as the
// pane's button runs it (its job: the progress window, the count walk, the search walk, the hits into
// the result list) against "grep -rlF" over the same files; the index rebuild (list fill included)
// against a walk that only reads every document's keywords. Each comparison runs its sides in turns,
// a fixed number of rounds after one warm-up, and prints the medians and the median of the pairwise
// ratios; the search has its goal line (within 1.2 times grep's wall time) and prints the processor
// time of both sides beside it, as it reads its files on worker threads.

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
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

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

ProcessRequest GrepRequest(const QString& folder)
{
    ProcessRequest request;
    request.program = "grep";
    request.arguments = {"-rlF", "-e", kWord, folder};
    return request;
}

struct Project
{
    Project()
    {
        QByteArray text;
        while (text.size() < kTextBytes)
            text += "Sehr geehrte Damen und Herren, anbei erhalten Sie die Rechnung fuer den Monat. ";
        text.truncate(kTextBytes);
        QByteArray hit = text;
        hit.replace(20, int(qstrlen(kWord)), kWord);
        for (int f = 0; f < kFolders; ++f) {
            const QString path = directory.path() + QString("/ordner%1").arg(f, 4, 10, QChar('0'));
            QDir().mkpath(path);
            auto* folder = new COrdner;
            folder->SetVerzeichnis(CDirectory(path));
            folder->SetBezeichner(QString("Ordner %1").arg(f));
            root.m_Folders.Add(folder);
            folder->SetParent(&root);
            folder->SetParentObArray(&root.m_Folders);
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
                QFile file(path + "/" + base + ".txt");
                if (file.open(QIODevice::WriteOnly))
                    file.write(index % 100 == 0 ? hit : text);
            }
        }
        // One read of every file before the measured runs: whichever runs first would otherwise also pay
        // for the files' first access (their access times written once).
        RunProcess(GrepRequest(directory.path()));
    }
    QTemporaryDir directory;
    BenchRoot root;
};

Project& TheProject()
{
    static Project project;
    return project;
}

// The open project as the search job finds it: the active tree document with the root as its entry.
class BenchDocument : public CTreeDocument
{
public:
    explicit BenchDocument(CTreeEntry* root) : m_Root(root) {}
    CTreeEntry* GetRootEntry() override { return m_Root; }

private:
    CTreeEntry* m_Root;
};

void CompareSearch(Project& project)
{
    BenchDocument document(&project.root);
    TestTreeHost treeHost;
    treeHost.activeTreeDocument = [&document] { return static_cast<CTreeDocument*>(&document); };
    TestPaneFolderHost folderHost;
    CSuchfenster pane;
    SetSearchPane(&pane);
    pane.SetScope(0);
    pane.SetMode(1);
    pane.SetSearchText(kWord);
    const ProcessRequest grep = GrepRequest(project.directory.path());
    // The processor time of both sides beside the wall time: the search reads on worker threads.
    double grepCpu = 0;
    double searchCpu = 0;
    const AlternatedTimes times = Alternate(
        kRounds,
        [&grep, &grepCpu] {
            const double cpu = CpuSeconds(RUSAGE_CHILDREN);
            const double seconds = SecondsOf([&grep] { RunProcess(grep); });
            grepCpu += CpuSeconds(RUSAGE_CHILDREN) - cpu;
            return seconds;
        },
        [&searchCpu] {
            const double cpu = CpuSeconds(RUSAGE_SELF);
            const double seconds = SecondsOf(RunSearchNow);
            searchCpu += CpuSeconds(RUSAGE_SELF) - cpu;
            return seconds;
        });
    const int hits = pane.GetResultList()->GetItemCount();
    if (hits != kFolders * kDocumentsPerFolder / 100)
        std::fprintf(stderr, "the search found %d documents\n", hits);
    PrintSides("Volltextsuche (Suchfenster)", "grep -rlF", times.MedianB(), times.MedianA(), times.A.size());
    // Each side also ran once to warm up.
    const double runs = double(times.A.size() + 1);
    std::printf("Prozessorzeit je Lauf: Volltextsuche %.2f ms, grep -rlF %.2f ms\n", searchCpu / runs * 1000,
                grepCpu / runs * 1000);
    PrintGoal("full-text search of 100,000 text files as the search pane runs it / grep -rlF",
              times.MedianRatioBOverA(), 1.2, false);
    SetSearchPane(nullptr);
    treeHost.activeTreeDocument = nullptr;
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
    Project& project = TheProject();
    CompareSearch(project);
    CompareKeywordIndex(project);
    PrintPeakMemory();
    return 0;
}
