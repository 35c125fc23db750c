// Document entries at work in the tree: the question the project tree asks of every entry when it
// expands a directory entry (with files missing, against every file present), and the two forms of
// grouping marked documents as follow-on pages, against moving the same entries in one pass.

#include "documents/CDokumentendatei.h"
#include "tree/CJobList.h"
#include "tree/TreeRequests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kExpandDocuments = 5000;
constexpr int kMissingFiles = 500;
constexpr int kListDocuments = 10000;
constexpr int kMarked = 1000;

// A directory entry: its documents in one list, its directory as the path of what lies below it.
class BenchFolder : public CTreeEntry
{
public:
    explicit BenchFolder(const CString& directory) : m_Directory(directory) {}
    ~BenchFolder() override
    {
        for (CObject* child : m_Documents)
            delete child;
    }
    int AcceptToTop(CToTop* request) override
    {
        if (request && request->GetClassId() == CttPfadstring::StaticClassId()) {
            static_cast<CttPfadstring*>(request)->SetResult(m_Directory);
            return 1;
        }
        return CTreeEntry::AcceptToTop(request);
    }
    CDokumentendatei* Add(const QString& name)
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(name);
        document->SetDateiname(name);
        document->AppendToList(&m_Documents, this, 0);
        return document;
    }

    CString m_Directory;
    CObArray m_Documents;
};

void Expand(benchmark::State& state, int missing)
{
    QTemporaryDir directory;
    BenchFolder folder(directory.path());
    for (int index = 0; index < kExpandDocuments; ++index) {
        const QString name = QString("dok%1.tif").arg(index, 5, 10, QChar('0'));
        folder.Add(name);
        // Every tenth document lacks its file, up to the number asked for.
        if (index % 10 != 0 || index / 10 >= missing) {
            QFile file(directory.path() + "/" + name);
            file.open(QIODevice::WriteOnly);
        }
    }
    for (auto _ : state) {
        int shown = 0;
        for (CObject* object : folder.m_Documents)
            shown += static_cast<CDokumentendatei*>(object)->IsShownInTree();
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        GetJobList().RemoveAll();
        state.ResumeTiming();
    }
}

void BM_ExpandEveryFilePresent(benchmark::State& state)
{
    Expand(state, 0);
}
BENCHMARK(BM_ExpandEveryFilePresent)->Unit(benchmark::kMillisecond);

void BM_ExpandWithMissingFiles(benchmark::State& state)
{
    Expand(state, kMissingFiles);
}
BENCHMARK(BM_ExpandWithMissingFiles)->Unit(benchmark::kMillisecond);

// A list of 10,000 documents with every tenth marked; the receiving document stands in the middle.
struct GroupingList
{
    GroupingList() : folder(std::make_unique<BenchFolder>("/nonexistent"))
    {
        for (int index = 0; index < kListDocuments; ++index) {
            CDokumentendatei* document = folder->Add(QString("dok%1.tif").arg(index));
            if (index % (kListDocuments / kMarked) == 1)
                document->Setmarkiert(1);
            if (index == kListDocuments / 2)
                target = document;
        }
    }
    std::unique_ptr<BenchFolder> folder;
    CDokumentendatei* target = nullptr;
};

template <bool AtFront> void BM_Grouping(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GroupingList list;
        state.ResumeTiming();
        if (AtFront)
            list.target->GroupMarkedAsFollowOnPages();
        else
            list.target->AttachMarkedAsFollowOnPages();
        benchmark::DoNotOptimize(list.target->GetFollowOnPages()->GetSize());
        state.PauseTiming();
        list.folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(BM_Grouping, true)->Name("BM_GroupMarkedKeepingTheirOrder")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Grouping, false)->Name("BM_AttachMarkedInReverseOrder")->Unit(benchmark::kMillisecond);

// The comparison: the marked entries leave the list and join the pages in one pass.
void BM_MoveMarkedInOnePass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GroupingList list;
        state.ResumeTiming();
        CObArray* entries = &list.folder->m_Documents;
        CObArray* pages = list.target->GetFollowOnPages();
        int kept = 0;
        for (int index = 0; index < entries->GetSize(); ++index) {
            auto* document = static_cast<CDokumentendatei*>(entries->GetAt(index));
            if (document != list.target && document->Getmarkiert()) {
                document->Setmarkiert(0);
                document->SetParent(list.target);
                document->SetParentObArray(pages);
                pages->Add(document);
            } else {
                entries->SetAt(kept++, document);
            }
        }
        entries->SetSize(kept);
        benchmark::DoNotOptimize(pages->GetSize());
        state.PauseTiming();
        list.folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveMarkedInOnePass)->Unit(benchmark::kMillisecond);

} // namespace
