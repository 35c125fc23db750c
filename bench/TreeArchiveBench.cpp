// Saving and loading a large project tree through a file archive, and the copy of one subtree
// through a memory archive.

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "tree/CTreeEntry.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int kLists = 1000;
constexpr int kEntriesPerList = 99;

} // namespace

class CBenchDokument : public CTreeEntry
{
    DECLARE_SERIAL(CBenchDokument)
public:
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << 1 << m_Title << m_Pages;
            return;
        }
        int schema = 0;
        archive >> schema >> m_Title >> m_Pages;
    }
    CString GetTypeName() override { return "BenchDokument"; }

    CString m_Title;
    int m_Pages = 0;
};
IMPLEMENT_SERIAL(CBenchDokument, CTreeEntry, 1)

class CBenchOrdner : public CTreeEntry
{
    DECLARE_SERIAL(CBenchOrdner)
public:
    ~CBenchOrdner() override
    {
        if (!m_Children)
            return;
        for (CObject* child : *m_Children)
            delete child;
        delete m_Children;
    }
    void Serialize(CArchive& archive) override
    {
        const int withLists = archive.IsCopyArchive() ? 0 : 1;
        if (archive.IsStoring()) {
            archive << 1 << m_Name;
            SerializeStoreListCreate(archive, m_Children, withLists);
            return;
        }
        int schema = 0;
        archive >> schema >> m_Name;
        SerializeLoadList(archive, m_Children, withLists);
    }
    CString GetTypeName() override { return "BenchOrdner"; }
    void Add(CTreeEntry* child)
    {
        if (!m_Children)
            m_Children = new CObArray;
        m_Children->Add(child);
        child->SetParent(this);
        child->SetParentObArray(m_Children);
    }

    CString m_Name;
    CObArray* m_Children = nullptr;
};
IMPLEMENT_SERIAL(CBenchOrdner, CTreeEntry, 1)

namespace {

CBenchOrdner* BuildFolder(int number, int documents)
{
    auto* folder = new CBenchOrdner;
    folder->m_Name = CString(QString("Ordner %1").arg(number));
    for (int index = 0; index < documents; ++index) {
        auto* document = new CBenchDokument;
        document->m_Title = CString(QString("Dokument %1-%2").arg(number).arg(index));
        document->m_Pages = index % 7;
        folder->Add(document);
    }
    return folder;
}

// kLists folders, each one child list of kEntriesPerList documents: 100,000 entries below the root.
CBenchOrdner* BuildProject()
{
    auto* root = new CBenchOrdner;
    root->m_Name = "Projekt";
    for (int number = 0; number < kLists; ++number)
        root->Add(BuildFolder(number, kEntriesPerList));
    return root;
}

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kB"] = static_cast<double>(usage.ru_maxrss);
}

void SaveProject(benchmark::State& state)
{
    std::unique_ptr<CBenchOrdner> root(BuildProject());
    QTemporaryDir folder;
    const CString path = QDir(folder.path()).filePath("projekt.vkp");
    for (auto _ : state) {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << static_cast<const CObject*>(root.get());
        archive.Close();
        file.Close();
    }
    const int entries = kLists * (kEntriesPerList + 1);
    state.counters["entries/s"] =
        benchmark::Counter(static_cast<double>(entries) * state.iterations(), benchmark::Counter::kIsRate);
    ReportPeakMemory(state);
}
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);

void LoadProject(benchmark::State& state)
{
    QTemporaryDir folder;
    const CString path = QDir(folder.path()).filePath("projekt.vkp");
    {
        std::unique_ptr<CBenchOrdner> root(BuildProject());
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << static_cast<const CObject*>(root.get());
        archive.Close();
        file.Close();
    }
    for (auto _ : state) {
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        std::unique_ptr<CObject> loaded(archive.ReadObject(RUNTIME_CLASS(CTreeEntry)));
        archive.Close();
        benchmark::DoNotOptimize(loaded.get());
    }
    const int entries = kLists * (kEntriesPerList + 1);
    state.counters["entries/s"] =
        benchmark::Counter(static_cast<double>(entries) * state.iterations(), benchmark::Counter::kIsRate);
    ReportPeakMemory(state);
}
BENCHMARK(LoadProject)->Unit(benchmark::kMillisecond);

void CloneSubtree(benchmark::State& state)
{
    std::unique_ptr<CBenchOrdner> subtree(BuildFolder(1, 999));
    for (auto _ : state) {
        std::unique_ptr<CTreeEntry> copy(subtree->Clone());
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["entries/s"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ReportPeakMemory(state);
}
BENCHMARK(CloneSubtree)->Unit(benchmark::kMillisecond);

} // namespace
