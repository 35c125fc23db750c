// The two walks of the recognition over a recognised project: 100,000 image documents in 100 folders,
// half of them with their ".txt", the other half marked as recognised without a text, so that no run
// starts; against "find" over the same folder tree in the same run. After the runs the ratio is
// printed; the expectation is within 5 times "find".

#include "platform/ClassicNumbers.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentRecognition.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "projects/CProjekt.h"
#include "tree/CTreeDocument.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchTimings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kFolders = 100;
constexpr int kDocumentsPerFolder = 1000;

void Touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// A project root with its document and one top folder holding the 100 folders of documents; the image
// files and the text files lie on disk.
class RecognisedProject
{
public:
    RecognisedProject() : m_Directory(QDir::tempPath() + "/velk-ocr-walk-bench-XXXXXX")
    {
        m_Root.AttachDocument(&m_Document);
        m_Top = new COrdner;
        m_Top->SetPfad("Archiv");
        m_Top->SetVerzeichnis(CDirectory(CString(m_Directory.path())));
        m_Top->SetParent(&m_Root);
        for (int folderIndex = 0; folderIndex < kFolders; ++folderIndex) {
            const QString name = QString("Akte%1").arg(folderIndex, 3, 10, QChar('0'));
            const QString path = m_Directory.path() + "/" + name;
            QDir().mkpath(path);
            auto* folder = new COrdner;
            folder->SetPfad(CString(name));
            folder->SetVerzeichnis(CDirectory(CString(path)));
            m_Top->AppendSubfolder(folder);
            for (int index = 0; index < kDocumentsPerFolder; ++index) {
                const QString base = QString("Bild%1").arg(index, 4, 10, QChar('0'));
                auto* document = new CDokumentendatei;
                document->SetBezeichnungText(CString(base));
                document->SetDateiname(CString(base + ".tif"));
                folder->AppendDocument(document);
                Touch(path + "/" + base + ".tif");
                if (index % 2 == 0)
                    Touch(path + "/" + base + ".txt");
                else
                    document->Setwurde_mit_Texterkennung_bearbeitet(1);
            }
        }
    }
    ~RecognisedProject() { delete m_Top; }

    COrdner* Top() const { return m_Top; }
    QString Path() const { return m_Directory.path(); }
    // A document's path as the walk sees it; the check that the tree lies where the files are.
    QString FirstDocumentPath() const
    {
        auto* folder = static_cast<COrdner*>(m_Top->GetSubfolders()->GetAt(0));
        return static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(0))->GetFullPath().q();
    }

private:
    QTemporaryDir m_Directory;
    CTreeDocument m_Document;
    CProjekt m_Root;
    COrdner* m_Top = nullptr;
};

RecognisedProject& TheProject()
{
    static RecognisedProject project;
    return project;
}

int g_batches = 0;

void RunWalks(benchmark::State& state, bool oneBatch, const char* name)
{
    RecognisedProject& project = TheProject();
    if (!QFile::exists(project.FirstDocumentPath())) {
        state.SkipWithError("the documents' paths are not their files");
        return;
    }
    Stopwatch watch(name);
    for (auto _ : state) {
        watch.Start();
        OcrUnrecognizedDocuments(project.Top(), oneBatch);
        watch.Stop();
    }
    if (g_batches != 0)
        state.SkipWithError("a recognition run was started");
}

void BM_OcrWalksSideBySide(benchmark::State& state)
{
    RunWalks(state, false, "sidebyside");
}

void BM_OcrWalksOneBatch(benchmark::State& state)
{
    RunWalks(state, true, "onebatch");
}

void BM_Find(benchmark::State& state)
{
    RecognisedProject& project = TheProject();
    Stopwatch watch("find");
    for (auto _ : state) {
        watch.Start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start("find", {project.Path()});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("cannot run find");
        watch.Stop();
    }
}

} // namespace

BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_OcrWalksSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OcrWalksOneBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    // A program that exists: a document that needed a run would get one.
    theOptions.tesseract = CFilename(CString("/bin/true"));
    SetOcrBatchObserver([](const std::vector<OcrRun>&, bool) { ++g_batches; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nVerhaeltnisse (Mittel je Durchlauf):\n");
    PrintRatio("Beide Gaenge nebeneinander / find", "sidebyside", "find", 5, 36);
    PrintRatio("Beide Gaenge ein Stapel / find", "onebatch", "find", 5, 36);
    return 0;
}
