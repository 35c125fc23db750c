/*
 * Answers the document view's questions from the program's options and carries out the commands of
 * its popup menu. Settings are read anew at each call, so a changed option counts from the next
 * question on. BuildContextMenu puts ids on the items of a popup this object owns, and
 * OnMenuCommand acts on the same ids. The commands take the file from the document view pane; a
 * new file is requested by sending a request object upwards from the marked tree entry.
 */
#include "preview/CVelkPixwaOptions.h"

#include "files/CFileSystem.h"
#include "files/MessagePump.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/COptions.h"
#include "platform/CObject.h"
#include "platform/CRuntimeClass.h"
#include "preview/CFoto_1.h"
#include "preview/NeighbourDocumentStepper.h"
#include "preview/OpenWithDesktop.h"
#include "preview/PreviewHost.h"
#include "text/ResourceText.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"

#include <QMenu>

namespace {

void AddItem(QMenu* menu, UINT textId, UINT commandId)
{
    QAction* action = menu->addAction(LoadResString(textId));
    // No handler is connected here: the id travels with the action, and whoever receives the
    // triggered action reads it back from this property.
    action->setProperty("commandId", commandId);
}

bool IsDocumentFile(CObject* entry)
{
    return IsDocumentFileEntry(entry);
}

bool CanInsertNewFileAtMarkedEntry()
{
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!marked)
        return false;
    // The request collects its answer on the way up from the marked entry, so the result may be
    // read only after AcceptToTop has returned.
    CCanInsertNewFile request;
    marked->AcceptToTop(&request);
    return request.GetAnswer() != 0;
}

} // namespace

CVelkPixwaOptions::CVelkPixwaOptions() = default;

CVelkPixwaOptions::~CVelkPixwaOptions() = default;

bool CVelkPixwaOptions::ConvertExcel()
{
    // The general Microsoft Office switch comes first: when it is off, the answer is no whatever
    // the Excel setting says. Outlook and Word follow the same rule.
    return ConvertMicrosoftOffice() && theOptions.GetExcel_Dokumente_fur_Preview_konvertieren() != 0;
}

bool CVelkPixwaOptions::ConvertOutlook()
{
    return ConvertMicrosoftOffice() && theOptions.GetOutlook_Msg_Dateien_fur_Preview_konvertieren() != 0;
}

bool CVelkPixwaOptions::ConvertWord()
{
    return ConvertMicrosoftOffice() && theOptions.GetWord_Dokumente_fur_Preview_konvertieren() != 0;
}

CString CVelkPixwaOptions::GetShownExtensions()
{
    return theOptions.GetErweiterungen_Schnellansicht();
}

bool CVelkPixwaOptions::StartWithPageWidth()
{
    return theOptions.GetMit__Zoom_auf_Seitenbreite__starten() != 0;
}

bool CVelkPixwaOptions::BuildContextMenu(QMenu* menu, const CString& /*fileText*/, CObject* document)
{
    if (!menu)
        return false;
    menu->clear();
    // The popup is emptied and reused instead of made anew, so a pointer from GetPopupMenu stays
    // valid from one call to the next.
    if (m_popupMenu)
        m_popupMenu->clear();
    else
        m_popupMenu = std::make_unique<QMenu>();
    m_popupMenu->setTitle("Popupmenu");

    AddItem(m_popupMenu.get(), 11135, OpenInExternalEditorId);
    if (IsDocumentFile(document))
        AddItem(m_popupMenu.get(), 11136, NewVersionId);
    if (CanInsertNewFileAtMarkedEntry())
        AddItem(m_popupMenu.get(), 11137, UseAsTemplateId);

    // QMenu::addMenu does not take ownership of a menu passed to it, so m_popupMenu remains
    // responsible for deleting the popup.
    return menu->addMenu(m_popupMenu.get()) != nullptr;
}

bool CVelkPixwaOptions::ConvertWithBatchFile()
{
    return theOptions.GetKonvertieren_mit_Convert_Bat_Datei() != 0;
}

bool CVelkPixwaOptions::ConvertLibreOffice()
{
    return theOptions.GetLibreOffice_Dokumente_konvertieren() != 0;
}

bool CVelkPixwaOptions::ConvertMicrosoftOffice()
{
    return theOptions.GetMicrosoft_Office_fur_Preview_konvertieren() != 0;
}

void CVelkPixwaOptions::OnMenuCommand(UINT commandId, CTreeEntry* entry)
{
    CFoto_1* pane = GetDocumentViewPane();
    switch (commandId) {
    case OpenInExternalEditorId: {
        if (!pane)
            return;
        // A copy of the name is taken before the pane switches to the empty page, because the file
        // is still needed afterwards.
        const CString file = pane->GetLabelText();
        if (!CanOpenFile(file))
            return;
        // The view lets go of the file before the other program gets it.
        pane->ShowInBrowser(BuildFilename(GetProgramFolder(), "empty.htm"));
        // Messages are handled during these 800 ms, so the browser can carry out the page change.
        // Other handlers may run meanwhile too; after the wait only the local file name is used.
        WaitPumpingMessages(800);
        OpenWithDesktop(file);
        return;
    }
    case NewVersionId:
        if (IsDocumentFile(entry)) {
            if (PreviewHost* host = GetPreviewHost())
                host->OpenForEditing(entry);
        }
        return;
    case UseAsTemplateId:
        UseAsTemplate();
        return;
    default:
        return;
    }
}

void CVelkPixwaOptions::UseAsTemplate()
{
    CFoto_1* pane = GetDocumentViewPane();
    PreviewHost* host = GetPreviewHost();
    if (!pane || !host)
        return;
    const CString templateFile = pane->GetLabelText();
    CString name = CFileSystem().GetTitle(templateFile);
    // The title of the shown file is the starting name. A false answer ends the command before any
    // request is sent.
    if (!host->EditNewName(name))
        return;
    // Looked up only after the name has been asked for, so the entry marked at that moment counts.
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!marked)
        return;
    CInsertNewFile request;
    request.SetSource(templateFile);
    request.SetName(name);
    marked->AcceptToTop(&request);
}
