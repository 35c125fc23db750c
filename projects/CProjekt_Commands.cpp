// The project root's context menu and commands: a new directory, the text-recognition preparation of
// the whole project, and the directories taken in as children.

#include "projects/CProjekt.h"

#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/CCmdUI.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "projects/CVerzeichnis.h"
#include "projects/EntryMenu.h"
#include "resources/StringTable.h"
#include "tree/CTreeDocument.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeVisitors.h"
#include "ui/CDirectorySelection.h"
#include "ui/CProgressWnd.h"
#include "ui/WindowFunctions.h"

#include <QMenu>

namespace {

constexpr UINT kProjectMenu = 13513;
constexpr UINT kNewArchiveCommand = 13514;
constexpr UINT kPrepareRecognitionCommand = 13515;
constexpr UINT kNoRecognitionFolder = 13500;
constexpr UINT kChooseRecognitionFolder = 13501;

} // namespace

QMenu* CProjekt::GetContextMenu()
{
    return BuildEntryMenu(m_ContextMenu, kProjectMenu, {kNewArchiveCommand, kPrepareRecognitionCommand});
}

int CProjekt::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    // Only the new-archive command is answered here; 0 for any other id, the recognition command
    // included, means it was not handled.
    if (commandId != kNewArchiveCommand)
        return 0;
    // The state object may be null: the result is still 1, so a caller can just ask whether the
    // command is known.
    if (commandState)
        commandState->Enable(TRUE);
    return 1;
}

int CProjekt::OnTreeCommand(UINT commandId)
{
    if (commandId == kNewArchiveCommand) {
        // Without a tree document nothing is added. The views are refreshed before the new
        // directory arrives. The result is 0 even when a command was carried out.
        if (CTreeDocument* document = FindTreeDocument(this)) {
            RefreshAllViews(document);
            AddNewDirectory();
        }
    } else if (commandId == kPrepareRecognitionCommand) {
        PrepareTextRecognition();
    }
    return 0;
}

void CProjekt::AppendDirectory(CVerzeichnis* directory, int announce)
{
    if (!directory)
        return;
    // Ownership passes with this call, so the caller must not delete the directory afterwards.
    AdoptChild(std::unique_ptr<CTreeEntry>(directory), &m_Verzeichnisse, {.announce = announce});
}

CVerzeichnis* CProjekt::AddNewDirectory()
{
    auto* directory = new CVerzeichnis;
    CObArray* list = &m_Verzeichnisse;
    // The guard takes ownership at once; the raw pointer is kept only to be returned. The caller
    // gets a directory that belongs to the project.
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(directory), this, &list, 1);
    guard.SetMark(1);
    guard.Finish();
    return directory;
}

CTreeEntry* CProjekt::AddChild(CTreeEntry* child)
{
    auto* given = dynamic_cast<CVerzeichnis*>(child);
    if (!given)
        return nullptr;
    auto* directory = new CVerzeichnis;
    CObArray* list = &m_Verzeichnisse;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(directory), this, &list, 1);
    // The copy is filled before Finish completes the insertion. The given directory stays with its
    // owner, and SetMark is not called here, unlike in AddNewDirectory.
    directory->CopyDataFrom(given, 1);
    guard.Finish();
    return directory;
}

CString CProjekt::RecognitionBatchPrefix(const COleDateTime& when)
{
    QString prefix = (FormatDate(when) + "_" + when.Format("%H:%M") + "_").q();
    // A time of 14:05 ends the prefix with "14_05_". Seconds are left out, so two batches started
    // within the same minute get the same prefix.
    prefix.replace('.', '_').replace(':', '_');
    return CString(prefix);
}

void CProjekt::PrepareTextRecognition()
{
    // Asks again until the folder exists. Cancelling the picker returns before any document is
    // visited; a chosen folder goes into the options, so later runs find it there.
    while (!PathExists(CString(theOptions.Texterkennungs_Verzeichnis))) {
        AfxMessageBox(StringTableText(kNoRecognitionFolder), MB_OK);
        CDirectorySelection picker(StringTableText(kChooseRecognitionFolder), CString(), GetMainWindow());
        if (!picker.Browse())
            return;
        theOptions.Texterkennungs_Verzeichnis = CDirectory(picker.GetChosenPath());
    }

    CProgressWnd progress(GetMainWindow(), "Berechne...");
    // The preparation runs over the whole project: so does the count that its progress shows.
    CspCountDocuments count;
    // A separate first pass, because the progress range must be known before the second pass
    // starts.
    Accept(&count);
    progress.SetRange(0, count.GetCount(), 1);

    CspStartPrepareOcr prepare;
    // The time is taken once, so the whole batch shares one prefix even if the minute changes
    // during the run.
    prepare.m_Text = RecognitionBatchPrefix(COleDateTime::GetCurrentTime());
    // The visitor only borrows the window, which is declared earlier and therefore outlives it.
    prepare.m_ProgressWnd = &progress;
    Accept(&prepare);
}
