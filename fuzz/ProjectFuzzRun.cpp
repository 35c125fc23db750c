/*
 * Drives a document through open and save inside one private work folder, and writes the seed
 * files the fuzz targets can start from. Prepare has to run before everything else, since it
 * redirects the environment and creates the application object and the helpers that documents rely
 * on. For each input the caller asks FreshWorkFolder for an emptied folder, puts its files there
 * and hands the project to OpenCheckAndSave. DropQueuedWork ends these runs, so that jobs and
 * deferred deletions of one input do not reach the next.
 */
#include "fuzz/ProjectFuzzRun.h"

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "files/ThreadTest.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "fuzz/FuzzInput.h"
#include "options/COptions.h"
#include "platform/CObArray.h"
#include "platform/MessageBox.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/FramedFolderHost.h"
#include "tree/CJobList.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace ProjectFuzzRun {

namespace {

QString WorkFolder()
{
    return FuzzInput::PrivateFolders() + "/arbeit";
}

// No event loop runs here, so objects waiting on deleteLater would pile up from input to input;
// their deletion events are delivered by hand.
void DropQueuedWork()
{
    GetJobList().RemoveAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void Prepare(int* argc, char*** argv)
{
    // Has to come before the QApplication, which reads QT_QPA_PLATFORM when it is constructed.
    FuzzInput::PrivateFolders();
    static QApplication application(*argc, *argv);
    RecordMainThread();
    SetMessageBoxAnswerer(
        [](const MessageBoxRequest& request) { return DefaultMessageBoxButton(request.type); });
    RegisterProjectDocumentTemplate();
    static FramedFolderHost folderHost;
    // An empty path stands for no choice, so a save that asks for a path is not given one.
    SetSavePathChooser([](const CString&) { return CString(); });
    // Last, because it already creates, opens and saves documents and needs all of the setup
    // above.
    WriteSeeds();
}

QString FreshWorkFolder()
{
    const QString folder = WorkFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    theOptions.Dokumentenverzeichnis = folder;
    // Needed for every input: the folder that was current has just been deleted, and the new one
    // under the same path is a different directory.
    QDir::setCurrent(folder);
    return folder;
}

QString WriteProjectWithDirectory(const QString& folder, const QString& directory)
{
    const QString path = folder + "/mit-verzeichnis.vkp";
    CVELK_Dokument document;
    auto* entry = new CVerzeichnis;
    entry->SetBezeichnungText("Archiv");
    entry->Set_Verzeichnis(directory);
    // Scanned by the check visit of the open, so that the folders below it read their info files then.
    entry->Setsofort_auf_Dokumente_untersuchen(1);
    CObArray* list = document.GetProjekt()->GetChildList("Verzeichnis");
    // Ownership passes to the project here; entry is only borrowed afterwards, to attach the
    // document.
    document.GetProjekt()->AdoptChild(std::unique_ptr<CTreeEntry>(entry), list, {.link = ChildLink::Keep});
    entry->AttachDocument(&document);
    const bool written = document.OnSaveDocument(path);
    DropQueuedWork();
    return written ? path : QString();
}

void OpenCheckAndSave(const QString& path, const QString& savePath)
{
    {
        // The inner block destroys the document before the queue is dropped, so that deletions its
        // destructor posts are carried out too.
        CVELK_Dokument document;
        if (document.OnOpenDocument(path))
            document.OnSaveDocument(savePath);
    }
    DropQueuedWork();
}

void WriteSeeds()
{
    const QString seeds = qEnvironmentVariable("VELK_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return;
    QDir().mkpath(seeds);
    const QString folder = FreshWorkFolder();
    {
        CVELK_Dokument empty;
        empty.OnSaveDocument(folder + "/leer.vkp");
        DropQueuedWork();
    }
    // QFile::copy does not overwrite, so a seed left by an earlier run stays as it is.
    QFile::copy(folder + "/leer.vkp", seeds + "/projekt-leer.vkp");

    for (const char* name : {"Archiv/Akten/Unter/Scan.tif", "Archiv/Akten/Brief.pdf",
                             "Archiv/Akten/Notiz.txt", "Archiv/Rechnungen/2024.pdf"}) {
        const QString path = folder + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4\n");
    }
    // The directory is relative so that the seed does not name this run's temporary folder.
    const QString project = WriteProjectWithDirectory(folder, "Archiv");
    if (project.isEmpty())
        return;
    QFile::copy(project, seeds + "/projekt-verzeichnis.vkp");
    {
        CVELK_Dokument document;
        if (document.OnOpenDocument(project)) {
            if (auto* directory = dynamic_cast<CVerzeichnis*>(
                    document.GetProjekt()->GetChildList("Verzeichnis")->GetAt(0))) {
                auto* binder = new CMappe;
                binder->SetBezeichnungText("Mappe");
                directory->AppendChild(binder);
                for (const char* name : {"Akten", "Rechnungen"}) {
                    // The open may already have scanned these folders in; adding one again would
                    // give the directory two entries for the same path.
                    bool known = false;
                    for (CObject* element : *directory->GetChildList("Ordner"))
                        known = known || static_cast<COrdner*>(element)->GetPfad() == CString(name);
                    if (known)
                        continue;
                    auto* folder = new COrdner;
                    folder->SetPfad(name);
                    folder->SetBezeichner(name);
                    directory->AppendChild(folder);
                }
                CCheckChildren check;
                document.Accept(&check);
                // Every folder the scan found writes its info file after the save.
                std::vector<CObArray*> lists{directory->GetChildList("Ordner")};
                // Walks the folder tree with a stack of lists instead of recursion. Akten and
                // Rechnungen each push their subfolder list; the last one pushed is taken first,
                // and the list of Akten then leads on to Unter.
                while (!lists.empty()) {
                    CObArray* list = lists.back();
                    lists.pop_back();
                    for (CObject* element : *list) {
                        if (auto* folder = dynamic_cast<COrdner*>(element)) {
                            folder->SetModifiedFlag(1);
                            lists.push_back(folder->GetSubfolders());
                        }
                    }
                }
            }
            document.OnSaveDocument(folder + "/gescannt.vkp");
        }
    }
    DropQueuedWork();
    QFile::copy(folder + "/gescannt.vkp", seeds + "/projekt-gescannt.vkp");
    int count = 0;
    // Runs after the save, which writes the info files. They are numbered from 1 in the order the
    // iterator finds them, which is not sorted.
    QDirIterator infoFiles(folder + "/Archiv", {"Ordner.inf"}, QDir::Files, QDirIterator::Subdirectories);
    while (infoFiles.hasNext())
        QFile::copy(infoFiles.next(), seeds + QString("/ordner-gescannt-%1.inf").arg(++count));
}

} // namespace ProjectFuzzRun
