/*
 * Moves the program's settings between the registry, the options in memory and a JSON file, and
 * handles a few start-up chores of the main window. Loading runs from the file into the registry,
 * from there into theOptions and last to the window; saving runs the other way, so the registry
 * sits in the middle both times. The methods that open a dialog only fetch a path and hand it to
 * their file counterparts, which also report errors. CheckVersionChange compares against what
 * StoreVersionTag wrote, so a check that follows the store finds no change.
 */
#include "app/CMainOp.h"

#include "app/MainWindowParts.h"
#include "app/MainWindowSettings.h"
#include "app/ProjectTreeWidth.h"
#include "files/CommandLine.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "options/SettingsFile.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"

#include "app/ProgramVersion.h"

#include <QFileDialog>
#include <QFileInfo>

CMainOp theMainOp;

const char ProgramVersionTag[] = VELK_VERSION_TEXT;

namespace {

const UINT SettingsFileFilterText = 11138;
const int DocumentationWidth = 800;
const int DocumentationHeight = 600;

// "Text (*.json)|*.json|Alle Dateien (*.*)|*.*||" as the dialog's filters "Text (*.json)", ...
QStringList DialogFilters(const CString& filterText)
{
    // Labels stand at even positions and patterns at odd ones. The example above splits into six
    // parts; 0 and 2 are taken, and the empty part 4, left by the closing "||", ends the loop. The
    // patterns can be dropped because Qt reads them from the brackets in the label.
    const QStringList parts = filterText.q().split('|');
    QStringList filters;
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        if (parts[index].isEmpty())
            break;
        filters << parts[index];
    }
    return filters;
}

// The file dialog over the main window; an empty text when the user cancelled.
CString AskSettingsFile(QFileDialog::AcceptMode mode, const CString& initialName)
{
    QFileDialog dialog(GetMainWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving must also accept a name that does not exist
    // yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix("json");
    dialog.setNameFilters(DialogFilters(LoadResString(SettingsFileFilterText)));
    if (!initialName.IsEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return CString();
    return dialog.selectedFiles().constFirst();
}

// Keeps a message box from coming up blank when a failed call left no error text.
CString OrFallback(const CString& error, const char* fallback)
{
    return error.IsEmpty() ? CString(fallback) : error;
}

} // namespace

CString ProgramVersionText()
{
    return CString("Vers. ") + ProgramVersionTag;
}

CString WithJsonExtension(const CString& filePath)
{
    // An extension that is already there stays, whatever it is: "plan.v2" has the suffix "v2" and
    // comes back unchanged, while "plan" goes on to get ".json".
    if (filePath.IsEmpty() || !QFileInfo(filePath.q()).suffix().isEmpty())
        return filePath;
    return ChangeExtension(filePath, "json");
}

void CMainOp::ShowEmptyDocument()
{
    // Without a document view there is nothing to show, and the call does nothing.
    if (CFoto_1* pane = GetDocumentViewPane())
        pane->ShowEmptyDocument();
}

void CMainOp::ShowEmptyDocumentLater()
{
    // The job captures this, so the object has to live until the job has run; theMainOp does,
    // being a global.
    AddJob(
        200, [this] { ShowEmptyDocument(); }, CString());
}

void CMainOp::LoadSettingsFromJson()
{
    const CString filePath = AskSettingsFile(QFileDialog::AcceptOpen, CString());
    if (!filePath.IsEmpty())
        LoadSettingsFromFile(filePath);
}

void CMainOp::LoadSettingsFromFile(CString filePath)
{
    filePath = WithJsonExtension(filePath);
    CString error;
    bool imported = false;
    // If the key cannot be opened, imported stays false and error stays empty, so the user sees
    // the fallback text below.
    if (HKEY appKey = GetAppRegistryKey()) {
        imported = ImportStdConfigToRegistry(filePath, appKey, true, true, true, true, &error);
        RegCloseKey(appKey);
    }
    if (!imported) {
        AfxMessageBox(OrFallback(error, "Die Einstellungen konnten nicht geladen werden."),
                      MB_OK | MB_ICONERROR);
        return;
    }
    // Reached only after a successful import; a failed one leaves theOptions as they were. The
    // options are reloaded before the window applies its settings, so that it does not work with
    // the old values.
    LoadOptionsFromRegistry(theOptions);
    if (MainWindowSettings* window = GetMainWindowSettings())
        window->ApplyLoadedWindowSettings("Die Einstellungen wurden geladen.");
}

void CMainOp::SaveSettingsToJson()
{
    const CString filePath = AskSettingsFile(QFileDialog::AcceptSave, "std_config.json");
    if (!filePath.IsEmpty())
        SaveSettingsToFile(filePath);
}

void CMainOp::SaveSettingsToFile(CString filePath)
{
    filePath = WithJsonExtension(filePath);
    // The export below is handed only the path, so the options, the tree width and the window
    // state are stored before it runs.
    SaveOptionsToRegistry(theOptions);
    MainWindowSettings* window = GetMainWindowSettings();
    // Without a main window the width comes from the value kept for the process, which
    // CProjectTree updates when it is resized.
    WriteProfileInt("MainFrame", "ProjektTreeSizeX",
                    window ? window->GetProjectTreeWidth() : GetProcessProjectTreeWidth());
    if (window) {
        window->SetSaveStateAtClose(true);
        window->SaveWindowState();
        window->SavePaneVisibility();
    }
    CString error;
    if (!ExportSettingsToJsonFile(filePath, &error))
        AfxMessageBox(OrFallback(error, "Die Einstellungen konnten nicht gespeichert werden."),
                      MB_OK | MB_ICONERROR);
}

void CMainOp::ApplyDocumentationWindowSize()
{
    QWidget* frame = GetMainWindow();
    if (!frame || !HasCommandLineSwitch("Dokusize"))
        return;
    // A maximised, minimised or full-screen window does not keep a size of its own, so it returns
    // to the normal state before move and resize.
    if (frame->isMaximized() || frame->isMinimized() || frame->isFullScreen())
        frame->showNormal();
    frame->move(0, 0);
    frame->resize(DocumentationWidth, DocumentationHeight);
    frame->update();
}

void CMainOp::CheckVersionChange()
{
    // With no stored tag the default is an empty text, which differs from the program's tag, so a
    // first start resets the bars as well.
    if (GetProfileString("COptions", "Version", CString()) == CString(ProgramVersionTag))
        return;
    if (MainWindowSettings* window = GetMainWindowSettings())
        window->ResetBarsForNewVersion();
}

void CMainOp::StoreVersionTag()
{
    WriteProfileString("COptions", "Version", ProgramVersionTag);
}
