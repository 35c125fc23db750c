// The walk that looks for documents to recognise, over a project where none is left: 100,000 image
// documents in 100 folders, half of them with their ".txt", the other half marked as recognised
// without a text. The walk recognises nothing and starts no program (the recognition program named is
// "/bin/true" only so that the walk gets past its check that one exists; a started batch is reported
// as a fault): what is timed is the walk's look at every document and its text file, both as the
// side-by-side runs and as one batch, against "find" over the same folder tree. The sides run in turns
// after one warm-up; the medians and the median of the pairwise ratios are printed.

#include "documents/CDokumentendatei.h"
#include "documents/DocumentRecognition.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "platform/ClassicNumbers.h"
#include "projects/CProjekt.h"
#include "tree/CTreeDocument.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"
#include "tests/support/ParentOnlyLink.h"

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
        LinkParentOnly(*m_Top, &m_Root);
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

constexpr int kRounds = 5;

void CompareWalk(const char* what, bool oneBatch)
{
    RecognisedProject& project = TheProject();
    const AlternatedTimes times = Alternate(
        kRounds, [&project] { return SecondsOfProgram("find", {project.Path()}); },
        [&project, oneBatch] {
            return SecondsOf([&] { OcrUnrecognizedDocuments(project.Top(), oneBatch); });
        });
    PrintSides(what, "find", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("%s / find: %.2fx (Median der Paare)\n", what, times.MedianRatioBOverA());
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    // A program that exists: the walk checks for one before it looks at the documents.
    theOptions.tesseract = CFilename(CString("/bin/true"));
    SetOcrBatchObserver([](const std::vector<OcrRun>&, bool) { ++g_batches; });
    if (!QFile::exists(TheProject().FirstDocumentPath())) {
        std::fprintf(stderr, "the documents' paths are not their files\n");
        return 1;
    }
    CompareWalk("Suchgang nebeneinander", false);
    CompareWalk("Suchgang ein Stapel", true);
    if (g_batches != 0)
        std::fprintf(stderr, "a recognition run was started\n");
    return 0;
}
