// Project-wide walks over documents: the full-text search over 100,000 documents with 2 KB text files
// against grep over the same texts, and the keyword-index and calendar walks against a counting walk.

#include "documents/CDokumentendatei.h"
#include "files/ProcessRunner.h"
#include "options/COptions.h"
#include "tree/CKeywort_Eintrag.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kDocuments = 100000;
constexpr int kTextBytes = 2048;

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
    void Walk(CSpider* visitor)
    {
        for (CObject* child : m_Documents)
            static_cast<CDokumentendatei*>(child)->Accept(visitor);
    }

    CString m_Directory;
    CObArray m_Documents;
};

// One project for every benchmark of the run: documents with keywords and dates, each with its text.
struct Project
{
    Project() : folder(directory.path())
    {
        QByteArray text;
        while (text.size() < kTextBytes)
            text += "Sehr geehrte Damen und Herren, anbei die Rechnung fuer den Monat. ";
        text.truncate(kTextBytes);
        for (int index = 0; index < kDocuments; ++index) {
            const QString base = QString("dok%1").arg(index, 6, 10, QChar('0'));
            auto* document = new CDokumentendatei;
            document->SetBezeichnungText(base);
            document->SetDateiname(base + ".tif");
            document->SetKeywort(index % 2 ? "Steuer;Rechnung" : "Vertrag");
            document->SetDatumsangabe(1);
            document->SetDatum(COleDateTime(2024, 1 + index % 12, 1 + index % 28, 10, 0, 0));
            document->SetEingangsdatumsangabe(1);
            document->SetEingangsdatum(COleDateTime(2024, 1 + index % 12, 2 + index % 27, 0, 0, 0));
            document->AppendToList(&folder.m_Documents, &folder, 0);
            QFile file(directory.path() + "/" + base + ".txt");
            if (file.open(QIODevice::WriteOnly))
                file.write(text);
        }
    }
    QTemporaryDir directory;
    BenchFolder folder;
};

Project& TheProject()
{
    static Project project;
    return project;
}

// Words found in no title, no keyword and no text: every text file is read.
void BM_SearchFullText(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        CspUpdateSearchInfo search;
        search.SetMode(1);
        search.m_Words.Add("ZAHLUNGSERINNERUNG");
        search.m_Words.Add("MAHNUNG");
        project.folder.Walk(&search);
        benchmark::DoNotOptimize(search.GetFound());
    }
}

void BM_GrepSameWords(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        ProcessRequest request;
        request.program = "grep";
        request.arguments = {"-rli", "-e", "zahlungserinnerung", project.directory.path()};
        benchmark::DoNotOptimize(RunProcess(request).started);
    }
}

void BM_IndexWalk(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        KeywordIndexMap index;
        CspUpdateIndex visitor;
        visitor.m_IndexMap = &index;
        project.folder.Walk(&visitor);
        benchmark::DoNotOptimize(index.size());
        qDeleteAll(index);
    }
}

void BM_CalendarWalk(benchmark::State& state)
{
    Project& project = TheProject();
    theOptions.Eingangsdatum_im_Kalender_anzeigen = 1;
    for (auto _ : state) {
        int entries = 0;
        CTerminSpider visitor;
        visitor.m_AddEntry = [&entries](const COleDateTime&, const CString&, const CString&, CTreeEntry*, int) {
            ++entries;
        };
        project.folder.Walk(&visitor);
        benchmark::DoNotOptimize(entries);
    }
}

void BM_CountingWalk(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        CspCountDocuments visitor;
        project.folder.Walk(&visitor);
        benchmark::DoNotOptimize(visitor.GetCount());
    }
}

} // namespace

BENCHMARK(BM_SearchFullText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepSameWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountingWalk)->Unit(benchmark::kMillisecond);
