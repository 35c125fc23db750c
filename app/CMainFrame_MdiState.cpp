/*
 * Reopens project windows from a list of paths in the profile, one path per line. LoadMdiState
 * checks that each path is still a file and passes it to CreateDocumentWindow, which opens the
 * document through the project template and returns its frame. A missing or failing project does
 * not stop the rest, and the result tells whether at least one window was opened.
 */
#include "app/CMainFrame.h"

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/MdiStateValues.h"
#include "files/LogFile.h"
#include "options/AppProfile.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"

#include <QFileInfo>

QWidget* CMainFrame::CreateDocumentWindow(const CString& documentName)
{
    if (documentName.IsEmpty())
        return nullptr;
    CVELK_DokumentTemplate& projects = GetProjectTemplate();
    CVELK_Dokument* document = projects.OpenDocumentFile(documentName);
    return document ? projects.FindFrame(document) : nullptr;
}

bool CMainFrame::LoadMdiState()
{
    const QStringList names =
        GetProfileString(MdiStateSection, MdiStateDocumentsValue).q().split('\n', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return false;
    // Reopening is no choice of the user's: the order of the recent projects stays.
    CRecentFileList& recent = GetProjectTemplate().GetRecentFiles();
    // Must be a copy, since opening the projects changes the list that recent refers to.
    const CRecentFileList before = recent;
    bool opened = false;
    for (const QString& name : names) {
        if (!QFileInfo(name).isFile()) {
            WriteLogLine("LoadMdiState: Das Projekt '" + CString(name) + "' ist nicht mehr vorhanden.");
            continue;
        }
        if (CreateDocumentWindow(CString(name)))
            opened = true;
    }
    recent = before;
    return opened;
}
