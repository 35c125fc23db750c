/*
 * Gives the app tests a project template with its own MDI area and empty lists, and helpers for
 * files and a ready-made project. The constructor resets what the template and job list share
 * across the program, so one test does not see the leftovers of another. The destructor closes the
 * documents before it takes the area away from the template. The byte helpers work on files alone
 * and need no window.
 */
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
#include <QtEndian>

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
    // Writes the emptied list back, so entries stored by an earlier run do not return.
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
    // Deferred deletions would otherwise wait for an event loop that a test may never enter again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CString ProjectWindows::PathOf(const QString& fileName) const
{
    return CString(folder.filePath(fileName));
}

// A file that cannot be opened gives the same empty array as an empty file.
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

// Replacing "ab" by "xyz" turns the text "abc", FF FE FF 03 and 6 bytes, into "xyzc", FF FE FF 04
// and 8 bytes. The length is a single byte, so the new text must stay below 255 units.
QByteArray ReplaceArchivedPrefix(const QByteArray& bytes, const QString& from, const QString& to)
{
    QByteArray result;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const bool text = at + 4 <= bytes.size() && quint8(bytes[at]) == 0xFF &&
                          quint8(bytes[at + 1]) == 0xFE && quint8(bytes[at + 2]) == 0xFF &&
                          quint8(bytes[at + 3]) < 0xFF;
        const int length = text ? quint8(bytes[at + 3]) : 0;
        // A marker whose text would run past the end is not taken for a text.
        if (text && at + 4 + 2 * length <= bytes.size()) {
            QString value(length, QChar());
            for (int unit = 0; unit < length; ++unit)
                value[unit] = QChar(qFromLittleEndian<quint16>(bytes.constData() + at + 4 + 2 * unit));
            if (value.startsWith(from)) {
                value = to + value.mid(from.size());
                result += bytes.mid(at, 3);
                result += char(quint8(value.size()));
                for (const QChar unit : value) {
                    char pair[2];
                    qToLittleEndian<quint16>(unit.unicode(), pair);
                    result += QByteArray(pair, 2);
                }
                // Steps over the old text by its old length, 10 bytes for "abc", whatever the new
                // length is.
                at += 4 + 2 * length;
                continue;
            }
        }
        // Everything else, including texts with another beginning, is copied byte by byte.
        result += bytes[at];
        ++at;
    }
    return result;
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
    // The directory gets its path, name and document before the project takes it in, since
    // appending may announce it to views.
    project.directory->AttachDocument(project.document);
    project.document->GetProjekt()->AppendDirectory(project.directory, announce);
    project.folder = project.directory->CreateFolderForSubdirectory("Akten");
    return project;
}
