// Document entries at work in the tree. The expansion of a folder of 5,000 documents in the project
// tree as a user's click makes it (the folder rescans its directory, sorts its children and every
// document is asked whether it is shown, then gets its item), with 500 of the files missing, against
// the same expansion with every file present. And the two forms of grouping marked documents as
// follow-on pages, on the entries alone without a tree view open, against moving the same entries in
// one pass. Each comparison runs its two sides in turns after one warm-up; the medians and the median
// of the pairwise ratios are printed.

#include "app/CProjectTree.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "platform/ClassicNumbers.h"
#include "tree/CJobList.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeRequests.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "BenchApplication.h"
#include "BenchRuns.h"
#include "BenchTimings.h"
#include "BenchTreeDocument.h"
#include "tests/support/ParentOnlyLink.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kExpandDocuments = 5000;
constexpr int kMissingFiles = 500;
constexpr int kListDocuments = 10000;
constexpr int kMarked = 1000;
constexpr int kRounds = 7;

QApplication& Application()
{
    return BenchApplication("bench_DocumentTreeBench");
}

// The root of the shown tree: one item holding the folder.
class BenchRoot : public CTreeEntry
{
public:
    ~BenchRoot() override { delete m_Folder; }
    CString GetBezeichnung() override { return "Projekt"; }
    void InsertIntoTree(CTreeCtrlEx* tree, QTreeWidgetItem* parent, int) override
    {
        QTreeWidgetItem* item = tree->InsertItem(GetBezeichnung(), parent,
                                                 reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(this)));
        InsertChildrenIntoTree(tree, item, 0);
        item->setExpanded(true);
    }
    void InsertChildrenIntoTree(CTreeCtrlEx* tree, QTreeWidgetItem* item, int flag) override
    {
        if (m_Folder)
            m_Folder->InsertIntoTree(tree, item, flag);
    }

    COrdner* m_Folder = nullptr;
};

using BenchDocument = BenchTreeDocument<BenchRoot>;

// A folder of documents in a directory, every tenth one without its file up to the number given,
// shown collapsed in a project tree.
class ExpandProject
{
public:
    explicit ExpandProject(int missing) : m_Directory(QDir::tempPath() + "/velk-document-tree-bench-XXXXXX")
    {
        m_Document.m_bAutoDelete = FALSE;
        m_Document.m_Root = new BenchRoot;
        auto* folder = new COrdner;
        folder->SetPfad("Akte");
        folder->SetBezeichner("Akte");
        folder->SetVerzeichnis(CDirectory(CString(m_Directory.path())));
        LinkParentOnly(*folder, m_Document.m_Root);
        m_Document.m_Root->m_Folder = folder;
        for (int index = 0; index < kExpandDocuments; ++index) {
            const QString name = QString("dok%1.tif").arg(index, 5, 10, QChar('0'));
            auto* document = new CDokumentendatei;
            document->SetBezeichnungText(CString(name));
            document->SetDateiname(CString(name));
            folder->AppendDocument(document);
            if (index % 10 != 0 || index / 10 >= missing) {
                QFile file(m_Directory.path() + "/" + name);
                file.open(QIODevice::WriteOnly);
            }
        }
        m_Document.m_Root->AttachDocument(&m_Document);
        m_Tree.resize(400, 600);
        m_Tree.SetDocument(&m_Document);
        m_Tree.OnInitialUpdate();
        m_Tree.show();
    }
    ~ExpandProject() { m_Document.RemoveView(&m_Tree); }

    // One expansion of the folder's item, as a click makes it; the item is collapsed again after it.
    double SecondsOfExpansion()
    {
        QTreeWidgetItem* item = FolderItem();
        if (!item)
            return 0;
        const double seconds = SecondsOf([item] { item->setExpanded(true); });
        if (item->childCount() != kExpandDocuments)
            std::fprintf(stderr, "the expanded folder shows %d of %d documents\n", item->childCount(),
                         kExpandDocuments);
        item->setExpanded(false);
        GetJobList().RemoveAll();
        return seconds;
    }

private:
    QTreeWidgetItem* FolderItem()
    {
        QTreeWidgetItem* root = m_Tree.topLevelItem(0);
        QTreeWidgetItem* folder = root && root->childCount() ? root->child(0) : nullptr;
        if (!folder)
            std::fprintf(stderr, "the project tree shows no folder\n");
        return folder;
    }

    QTemporaryDir m_Directory;
    BenchDocument m_Document;
    CProjectTree m_Tree;
};

// A list of 10,000 documents with every tenth marked; the receiving document stands in the middle.
class BenchFolder : public CTreeEntry
{
public:
    ~BenchFolder() override
    {
        for (CObject* child : m_Documents)
            delete child;
    }
    int AcceptToTop(CToTop* request) override
    {
        if (request && request->GetClassId() == CttPfadstring::StaticClassId()) {
            static_cast<CttPfadstring*>(request)->SetResult("/nonexistent");
            return 1;
        }
        return CTreeEntry::AcceptToTop(request);
    }
    CObArray m_Documents;
};

struct GroupingList
{
    GroupingList() : folder(std::make_unique<BenchFolder>())
    {
        for (int index = 0; index < kListDocuments; ++index) {
            auto* document = new CDokumentendatei;
            document->SetBezeichnungText(CString(QString("dok%1.tif").arg(index)));
            document->SetDateiname(CString(QString("dok%1.tif").arg(index)));
            folder->AdoptChild(std::unique_ptr<CTreeEntry>(document), &folder->m_Documents);
            if (index % (kListDocuments / kMarked) == 1)
                document->Setmarkiert(1);
            if (index == kListDocuments / 2)
                target = document;
        }
    }
    std::unique_ptr<BenchFolder> folder;
    CDokumentendatei* target = nullptr;
};

void CheckPages(const GroupingList& list)
{
    if (list.target->GetFollowOnPages()->GetSize() != kMarked)
        std::fprintf(stderr, "%d of %d marked documents became pages\n",
                     static_cast<int>(list.target->GetFollowOnPages()->GetSize()), kMarked);
}

double SecondsOfGrouping(bool keepingOrder)
{
    GroupingList list;
    const double seconds = SecondsOf([&list, keepingOrder] {
        if (keepingOrder)
            list.target->GroupMarkedAsFollowOnPages();
        else
            list.target->AttachMarkedAsFollowOnPages();
    });
    CheckPages(list);
    return seconds;
}

// The comparison: the marked entries leave the list and join the pages in one pass.
double SecondsOfOnePassMove()
{
    GroupingList list;
    const double seconds = SecondsOf([&list] {
        CObArray* entries = &list.folder->m_Documents;
        CObArray* pages = list.target->GetFollowOnPages();
        int kept = 0;
        for (int index = 0; index < entries->GetSize(); ++index) {
            auto* document = static_cast<CDokumentendatei*>(entries->GetAt(index));
            if (document != list.target && document->Getmarkiert()) {
                document->Setmarkiert(0);
                list.target->AdoptChild(std::unique_ptr<CTreeEntry>(document), pages,
                                        {.link = ChildLink::Keep});
            } else {
                entries->SetAt(kept++, document);
            }
        }
        entries->SetSize(kept);
    });
    CheckPages(list);
    return seconds;
}

void CompareGrouping(const char* what, bool keepingOrder)
{
    const AlternatedTimes times =
        Alternate(kRounds, SecondsOfOnePassMove, [keepingOrder] { return SecondsOfGrouping(keepingOrder); });
    PrintSides(what, "in einem Durchgang", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("%s / in einem Durchgang: %.2fx (Median der Paare)\n", what, times.MedianRatioBOverA());
}

} // namespace

int main()
{
    Application();
    {
        ExpandProject present(0);
        ExpandProject missing(kMissingFiles);
        const AlternatedTimes times = Alternate(
            kRounds, [&present] { return present.SecondsOfExpansion(); },
            [&missing] { return missing.SecondsOfExpansion(); });
        PrintSides("Aufklappen, 500 Dateien fehlen", "alle Dateien da", times.MedianB(), times.MedianA(),
                   times.A.size());
        PrintGoal(
            "expansion of a folder of 5,000 documents in the project tree, 500 files missing / every file "
            "present",
            times.MedianRatioBOverA(), 1.5, false);
    }
    CompareGrouping("Markierte gruppieren", true);
    CompareGrouping("Markierte anhaengen", false);
    return 0;
}
