// The search pane's full-text search and the keyword index over one project of 100,000 documents in
// 1,000 folders, each document with a text file of a few KB and five keywords: the search against
// grep over the same files, the index rebuild (list fill included) against a walk that only reads
// every document's keywords, in the same run.

#include "platform/ClassicNumbers.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "files/ProcessRunner.h"
#include "folders/COrdner.h"
#include "panes/CIndex.h"
#include "panes/CIndexListctrl.h"
#include "panes/CSuchListctrl.h"
#include "panes/CjbSuchen.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFolders = 1000;
constexpr int kDocumentsPerFolder = 100;
constexpr int kTextBytes = 3000;
const char* const kWord = "Zahlungserinnerung";

// The project root (known to the folders by its class name "CProjekt"): its folders, each walked before
// the root itself.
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

void BM_SearchFullTextOnePercent(benchmark::State& state)
{
    Project& project = TheProject();
    CSuchListctrl list;
    int found = 0;
    for (auto _ : state) {
        list.DeleteAllItems();
        CspUpdateSearchInfo search;
        search.SetMode(1);
        search.m_Words = SearchWords(kWord);
        search.m_OnHit = [&list](const CString& date, const CString& name, const CString& folder,
                                 const CString& file,
                                 CTreeEntry* entry) { list.AddHit(date, name, folder, file, entry); };
        project.root.Accept(&search);
        found = search.GetFound();
    }
    state.counters["found"] = found;
}

void BM_GrepSameWord(benchmark::State& state)
{
    Project& project = TheProject();
    const ProcessRequest request = GrepRequest(project.directory.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunProcess(request).started);
}

void BM_RebuildKeywordIndex(benchmark::State& state)
{
    Project& project = TheProject();
    CIndex pane;
    for (auto _ : state) {
        pane.ClearList();
        pane.Rebuild(&project.root);
        pane.SortList();
    }
    state.counters["keywords"] = pane.GetKeywordList()->GetItemCount();
}

void BM_ReadEveryKeywordField(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        qsizetype characters = 0;
        ForEachDokumentendatei(&project.root, [&characters](CDokumentendatei* document) {
            characters += document->GetKeywort().GetLength();
            return true;
        });
        benchmark::DoNotOptimize(characters);
    }
}

} // namespace

BENCHMARK(BM_SearchFullTextOnePercent)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GrepSameWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildKeywordIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryKeywordField)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
