#pragma once
// The one document template of the program: it pairs the project document CVELK_Dokument with the
// project window CMDIChildProjectTreeWithFormular and its project tree view, makes all three on New,
// Open and a recent project, keeps the recent-project list, and closes a project with its window.

#include "app/CRecentFileList.h"
#include "platform/CString.h"

#include <QList>

#include <functional>

class CDocument;
class CMDIChildProjectTreeWithFormular;
class CProjectTree;
class CTreeDocument;
class CTreeEntry;
class CTreeFormView;
class CVELK_Dokument;
class QMdiArea;

class CVELK_DokumentTemplate
{
public:
    CVELK_DokumentTemplate() = default;
    virtual ~CVELK_DokumentTemplate() = default;
    CVELK_DokumentTemplate(const CVELK_DokumentTemplate&) = delete;
    CVELK_DokumentTemplate& operator=(const CVELK_DokumentTemplate&) = delete;

    // The area of the project windows: the main frame's, unless one was set (null: the frame's again).
    void SetMdiArea(QMdiArea* area);
    QMdiArea* GetMdiArea() const;

    // A new project in a new window; null when it could not be made.
    virtual CVELK_Dokument* OpenNewDocument();
    // The project of the path in a new window, or the window of the project already open there; null
    // when the file could not be opened. An opened file goes to the top of the recent projects.
    virtual CVELK_Dokument* OpenDocumentFile(const CString& path);
    // Closes the project's window and the project. With ask set, a modified project asks whether to
    // save it first; false when the user cancelled (or the save failed) and the project stays open.
    virtual bool CloseDocument(CVELK_Dokument* document, bool ask);

    QList<CVELK_Dokument*> GetDocuments() const;
    CMDIChildProjectTreeWithFormular* FindFrame(CDocument* document) const;
    CRecentFileList& GetRecentFiles() { return m_RecentFiles; }

private:
    CMDIChildProjectTreeWithFormular* CreateFrame(CVELK_Dokument* document);

    QMdiArea* m_MdiArea = nullptr;
    bool m_MdiAreaSet = false;
    CRecentFileList m_RecentFiles;
};

CVELK_DokumentTemplate& GetProjectTemplate();

// The active project: the document of the area's active project window, its project tree, and the
// entry selected in that tree (the project's root without a selection).
CTreeDocument* FindActiveTreeDocument();
CProjectTree* GetActiveProjectTree();
CTreeEntry* GetActiveTreeEntry();
CTreeFormView* GetActiveProjectForm();
// Collapses the item of the entry in the tree, when there is one.
void CollapseEntryItem(CTreeEntry* entry, CProjectTree* tree);
// The entry's children inserted anew below its item, which is expanded; only a top-level item.
void RefillTreeItem(CTreeEntry* entry, CProjectTree* tree);
// Collapses the item of other (entry when other is null) in the active project tree and refills it.
void RefreshEntryInActiveProjectTree(CTreeEntry* entry, CTreeEntry* other);

// The start-up step of the program's document template: the factory of entries by type name, the
// hooks through which the lower folders reach the active project and its tree, and the recent list.
void RegisterProjectDocumentTemplate();
