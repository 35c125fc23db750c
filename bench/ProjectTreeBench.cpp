// The project tree's reaction to deletions: 1,000 of 10,000 shown entries deleted one at a time, each
// deletion sending hint 4 and the entry-deleted notification, both of which look the entry's item up,
// against refilling the tree once after the same deletions. Every entry has its item on both sides; the
// comparison is made with the folders collapsed and expanded, since the tree view's own work for each
// removed row grows with the number of expanded rows. The sides run in turns after one warm-up; the
// medians and the median of the pairwise ratios (deletions / refill) are printed.

#include "app/CProjectTree.h"
#include "platform/CObArray.h"
#include "platform/ClassicNumbers.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

#include <QApplication>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "BenchApplication.h"
#include "BenchRuns.h"
#include "BenchTimings.h"
#include "BenchTreeDocument.h"

#include <cstdio>
#include <memory>
#include <vector>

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
        AdoptChild(std::unique_ptr<CTreeEntry>(child), &m_Children, {.link = ChildLink::Keep});
        return child;
    }

    QString m_Name;
    CObArray m_Children;
};

using BenchDocument = BenchTreeDocument<BenchEntry>;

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
    return BenchApplication("bench_ProjectTreeBench");
}

// A project shown in a project tree, its folders expanded or not.
class ShownProject
{
public:
    explicit ShownProject(bool expanded) : m_Document(MakeProject(m_ToDelete))
    {
        m_Tree.resize(400, 600);
        m_Tree.SetDocument(m_Document.get());
        m_Tree.OnInitialUpdate();
        // Each level opened as a user opens it (expandAll would also record every leaf as expanded).
        if (expanded) {
            QTreeWidgetItem* root = m_Tree.topLevelItem(0);
            root->setExpanded(true);
            for (int index = 0; index < root->childCount(); ++index)
                root->child(index)->setExpanded(true);
        }
        m_Tree.show();
    }
    ~ShownProject() { m_Document->RemoveView(&m_Tree); }

    void DeleteOneAtATime()
    {
        for (BenchEntry* entry : m_ToDelete)
            entry->RemoveAndDelete();
        m_ToDelete.clear();
    }
    void Refill() { m_Tree.OnInitialUpdate(); }
    int ShownRows()
    {
        int rows = 0;
        for (QTreeWidgetItemIterator it(&m_Tree); *it; ++it)
            ++rows;
        return rows;
    }

private:
    std::vector<BenchEntry*> m_ToDelete;
    std::unique_ptr<BenchDocument> m_Document;
    CProjectTree m_Tree;
};

constexpr int kRounds = 5;

AlternatedTimes Compare(bool expanded)
{
    const auto deletions = [expanded] {
        ShownProject project(expanded);
        return SecondsOf([&project] { project.DeleteOneAtATime(); });
    };
    // The peer starts from the same tree after the same deletions, made before its clock runs.
    const auto refill = [expanded] {
        ShownProject project(expanded);
        project.DeleteOneAtATime();
        const double seconds = SecondsOf([&project] { project.Refill(); });
        if (project.ShownRows() == 0)
            std::fprintf(stderr, "the refilled tree shows nothing\n");
        return seconds;
    };
    return Alternate(kRounds, refill, deletions);
}

} // namespace

int main()
{
    Application();
    const AlternatedTimes collapsed = Compare(false);
    PrintSides("1000 Loeschungen, zugeklappt", "Baum neu gefuellt", collapsed.MedianB(), collapsed.MedianA(),
               collapsed.A.size());
    PrintLimit("1,000 deletions one at a time, folders collapsed / one refill of the tree",
               collapsed.MedianRatioBOverA(), 1);
    const AlternatedTimes expanded = Compare(true);
    PrintSides("1000 Loeschungen, aufgeklappt", "Baum neu gefuellt", expanded.MedianB(), expanded.MedianA(),
               expanded.A.size());
    PrintGoal(
        "1,000 deletions one at a time in a project tree of 10,000 expanded entries / one refill of the "
        "tree",
        expanded.MedianRatioBOverA(), 1, false);
    return 0;
}
