// Deleting one form layout in a project of 100,000 entries, whose deletion walks the whole tree to
// drop links to it, beside one counting walk over the same tree, the two in turns after one warm-up;
// the medians and the median of the pairwise ratios are printed.

#include "formlayouts/CFormularlayout.h"
#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CspCountElements.h"

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>

namespace {

// Builds one static project of 1,000 folders with 99 entries each, 100,000 below the root, and
// times two operations on it in turns. Counting sends a CspCountElements through the folders'
// Accept, while deleting hangs a fresh form layout under the root and times only its DeleteSelf.
// Both sides share the one tree, so each deletion has to take its layout out again for the rounds
// to stay comparable.
constexpr int kFolders = 1000;
constexpr int kEntriesPerFolder = 99;

class BenchFolder : public CTreeEntry
{
public:
    ~BenchFolder() override
    {
        if (!m_Children)
            return;
        for (CObject* child : *m_Children)
            delete child;
        delete m_Children;
    }
    int Accept(CSpider* visitor) override
    {
        if (!PreAccept(visitor))
            return 0;
        // Children are visited before the folder itself, and a visitor refused by PreAccept
        // reaches neither.
        if (m_Children) {
            for (CObject* child : *m_Children)
                static_cast<CTreeEntry*>(child)->Accept(visitor);
        }
        return CTreeEntry::Accept(visitor);
    }
    void Add(CTreeEntry* entry) { AdoptChild(std::unique_ptr<CTreeEntry>(entry), &m_Children); }

    CObArray* m_Children = nullptr;
};

class BenchProject : public CTreeDocument
{
public:
    BenchProject()
    {
        // The project is a function-local static, so closing it in the destructor must not free
        // the object.
        m_bAutoDelete = FALSE;
        m_Root = new BenchFolder;
        for (int folder = 0; folder < kFolders; ++folder) {
            auto* child = new BenchFolder;
            for (int entry = 0; entry < kEntriesPerFolder; ++entry)
                child->Add(new CTreeEntry);
            m_Root->Add(child);
        }
        m_Root->AttachDocument(this);
    }
    ~BenchProject() override
    {
        OnCloseDocument();
        delete m_Root;
    }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override { m_Root->Accept(visitor); }

    BenchFolder* m_Root = nullptr;
};

BenchProject& Project()
{
    // The first call builds the tree. CountOnce calls this inside its timed lambda, so that build
    // has to fall into the warm-up.
    static BenchProject project;
    return project;
}

constexpr int kRounds = 9;

double DeleteOnce()
{
    BenchProject& project = Project();
    auto* layout = new CFormularlayout;
    project.m_Root->Add(layout);
    return SecondsOf([layout] { layout->DeleteSelf(); });
}

double CountOnce()
{
    return SecondsOf([] {
        CspCountElements counter;
        Project().Accept(&counter);
        if (counter.GetCount() == 0)
            std::fprintf(stderr, "the counting walk met no entry\n");
    });
}

} // namespace

int main()
{
    // Counting is side A and deletion side B, so B over A is deletion time per counting walk.
    const AlternatedTimes times = Alternate(kRounds, CountOnce, DeleteOnce);
    PrintSides("Formularlayout loeschen", "Zaehlgang", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Formularlayout loeschen / Zaehlgang: %.2fx (Median der Paare)\n", times.MedianRatioBOverA());
    return 0;
}
