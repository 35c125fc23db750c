#include "tests/app/ProjectWindows.h"

#include "app/ApplicationHosts.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "files/ThreadTest.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tree/CJobList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

ProjectWindows::ProjectWindows()
{
    RecordMainThread();
    area.resize(900, 600);
    area.show();
    GetProjectTemplate().SetMdiArea(&area);
    // The start-up installs them before the template is registered.
    InstallApplicationHosts();
    RegisterProjectDocumentTemplate();
    GetProjectTemplate().GetRecentFiles().Clear();
    GetProjectTemplate().GetRecentFiles().WriteList();
    GetJobList().RemoveAll();
    // No file dialog may ever wait for an answer in a test.
    SetSavePathChooser([](const CString&) { return CString(); });
    SetOpenPathChooser([] { return CString(); });
}

ProjectWindows::~ProjectWindows()
{
    CloseAll();
    GetProjectTemplate().SetMdiArea(nullptr);
    GetJobList().RemoveAll();
}

void ProjectWindows::CloseAll()
{
    for (CVELK_Dokument* document : GetProjectTemplate().GetDocuments())
        GetProjectTemplate().CloseDocument(document, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CString ProjectWindows::PathOf(const QString& fileName) const
{
    return CString(folder.filePath(fileName));
}

QByteArray ReadFileBytes(const CString& path)
{
    QFile file(path.q());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const CString& path, const QByteArray& bytes)
{
    QFile file(path.q());
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

ArchiveProject ProjectWindows::OpenArchiveProject(int announce)
{
    ArchiveProject project;
    const QString root = folder.filePath("Archiv");
    if (!QDir().mkpath(root + "/Akten"))
        return project;
    project.document = GetProjectTemplate().OpenNewDocument();
    if (!project.document)
        return project;
    project.directory = new CVerzeichnis;
    project.directory->Set_Verzeichnis(CString(root));
    project.directory->SetBezeichnungText("Archiv");
    project.directory->AttachDocument(project.document);
    project.document->GetProjekt()->AppendDirectory(project.directory, announce);
    project.folder = project.directory->CreateFolderForSubdirectory("Akten");
    return project;
}
