// The project tree's reaction to deletions: 1,000 of 10,000 shown entries deleted one at a time, each
// deletion sending hint 4 and the entry-deleted notification, both of which look the entry's item up,
// against refilling the whole tree once, in the same run. The counter "ratio" is deletions / refill.
// Every entry has its item in both runs; the argument says whether the folders are expanded, since the
// tree view's own work for each removed row grows with the number of expanded rows.

#include "platform/ClassicNumbers.h"
#include "app/CProjectTree.h"
#include "platform/CObArray.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

#include <QApplication>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFolders = 100;
constexpr int kEntriesPerFolder = 99; // with the folders: 10,000 shown entries
constexpr int kDeletions = 1000;

class BenchEntry : public CTreeEntry
{
public:
    explicit BenchEntry(QString name) : m_Name(std::move(name)) {}
    ~BenchEntry() override
    {
        for (CObject* child : m_Children)
            delete child;
    }
    CString GetBezeichnung() override { return m_Name; }
    CObArray* GetChildList(const CString&) override { return &m_Children; }
    void InsertIntoTree(CTreeCtrlEx* tree, QTreeWidgetItem* parent, int) override
    {
        QTreeWidgetItem* item =
            tree->InsertItem(m_Name, parent, reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(this)));
        InsertChildrenIntoTree(tree, item, 0);
    }
    void InsertChildrenIntoTree(CTreeCtrlEx* tree, QTreeWidgetItem* item, int flag) override
    {
        InsertListIntoTree(&m_Children, tree, item, flag);
    }
    BenchEntry* Add(BenchEntry* child)
    {
        m_Children.Add(child);
        child->SetParent(this);
        child->SetParentObArray(&m_Children);
        return child;
    }

    QString m_Name;
    CObArray m_Children;
};

class BenchDocument : public CTreeDocument
{
public:
    ~BenchDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void InsertIntoTree(CTreeCtrlEx* tree) override
    {
        if (m_Root)
            m_Root->InsertIntoTree(tree, nullptr, 1);
    }
    BenchEntry* m_Root = nullptr;
};

// A project of 10,000 shown entries; the entries to delete are the first leaves of the first folders.
std::unique_ptr<BenchDocument> MakeProject(std::vector<BenchEntry*>& toDelete)
{
    auto document = std::make_unique<BenchDocument>();
    document->m_bAutoDelete = FALSE;
    document->m_Root = new BenchEntry("Projekt");
    for (int folderIndex = 0; folderIndex < kFolders; ++folderIndex) {
        BenchEntry* folder = document->m_Root->Add(new BenchEntry(QString("Ordner %1").arg(folderIndex)));
        for (int index = 0; index < kEntriesPerFolder; ++index) {
            BenchEntry* entry =
                folder->Add(new BenchEntry(QString("Dokument %1-%2").arg(folderIndex).arg(index)));
            if (index < kDeletions / kFolders)
                toDelete.push_back(entry);
        }
    }
    document->m_Root->AttachDocument(document.get());
    return document;
}

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_ProjectTreeBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    UseClassicNumberFormat();
    return application;
}

void BM_DeleteOneAtATimeVersusRefill(benchmark::State& state)
{
    Application();
    double deletionSeconds = 0;
    double refillSeconds = 0;
    for (auto _ : state) {
        std::vector<BenchEntry*> toDelete;
        std::unique_ptr<BenchDocument> document = MakeProject(toDelete);
        CProjectTree tree;
        tree.resize(400, 600);
        tree.SetDocument(document.get());
        tree.OnInitialUpdate();
        // Each level opened as a user opens it (expandAll would also record every leaf as expanded).
        if (state.range(0)) {
            QTreeWidgetItem* root = tree.topLevelItem(0);
            root->setExpanded(true);
            for (int index = 0; index < root->childCount(); ++index)
                root->child(index)->setExpanded(true);
        }
        tree.show();

        const auto deletionStart = std::chrono::steady_clock::now();
        for (BenchEntry* entry : toDelete)
            entry->RemoveAndDelete();
        const auto deletionEnd = std::chrono::steady_clock::now();

        const auto refillStart = std::chrono::steady_clock::now();
        tree.OnInitialUpdate();
        const auto refillEnd = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tree.topLevelItemCount());

        deletionSeconds += std::chrono::duration<double>(deletionEnd - deletionStart).count();
        refillSeconds += std::chrono::duration<double>(refillEnd - refillStart).count();
        document->RemoveView(&tree);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["deletions_ms"] = deletionSeconds / runs * 1000;
    state.counters["refill_ms"] = refillSeconds / runs * 1000;
    state.counters["ratio"] = refillSeconds > 0 ? deletionSeconds / refillSeconds : 0;
    std::printf("%s: 1000 Löschungen einzeln %.2f ms, ganzer Baum neu gefüllt %.2f ms, Verhältnis %.2f\n",
                state.range(0) ? "Ordner aufgeklappt" : "Ordner zugeklappt", deletionSeconds / runs * 1000,
                refillSeconds / runs * 1000, refillSeconds > 0 ? deletionSeconds / refillSeconds : 0.0);
}

} // namespace

BENCHMARK(BM_DeleteOneAtATimeVersusRefill)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("expanded")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
