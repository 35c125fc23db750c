#pragma once
// The application object of the program: its start-up prepares the process in a fixed order and ends
// with the main frame shown; its shut-down stores the printer defaults and lets go of the language
// module and the accelerators. main() makes one and runs it; the object lives as long as the process.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "ui/MenuResource.h"

#include <QPointer>

#include <memory>
#include <vector>

class CMainFrame;
class QTranslator;

class CmainApp
{
public:
    CmainApp();
    CmainApp(const CmainApp&) = delete;
    CmainApp& operator=(const CmainApp&) = delete;
    virtual ~CmainApp();

    // The start-up; FALSE ends the program (ExitInstance still runs).
    virtual BOOL InitInstance();
    // The shut-down; answers the program's exit code.
    virtual int ExitInstance();
    // Asks about every modified project; FALSE when the user cancelled. Otherwise the open project
    // windows are recorded below "Settings" and the answer is TRUE.
    virtual BOOL SaveAllModified();
    // Writes the project file type ".vkp" below HKEY_CLASSES_ROOT and registers it with the desktop.
    void RegisterProjectFileType();

    // InitInstance, the message loop while it succeeded, then ExitInstance; answers the exit code.
    // SIGTERM and SIGINT end the loop through EndWithoutQuestions.
    int Run();
    // The end as after "Beenden", without questions: open dialogs are closed, unsaved project changes
    // are neither saved nor asked about, the settings are written and the loop ends as usual.
    void EndWithoutQuestions();

    // The main window, null until the start-up created it.
    CMainFrame* GetMainWnd() const;
    bool IsStartupComplete() const { return m_bStartupComplete != 0; }
    // Accelerator table 1, loaded at start-up and emptied at exit; the main frame translates keys with it.
    const std::vector<Accelerator>& GetAcceleratorTable() const { return m_AcceleratorTable; }
    // The printer defaults of the section "Printer" (dmOrientation 1 portrait, 2 landscape).
    // They are the application's printer settings (ui/ApplicationPrinter.h), which every print uses.
    int GetPrinterOrientation() const;
    int GetPrinterCopies() const;
    // What the user picked in a print dialog; stored at exit.
    void SetPrinterDefaults(int orientation, int copies);

protected:
    // The framework's saving of every modified project: FALSE when one answer was Cancel.
    virtual BOOL SaveAllModifiedDocuments();
    // Creates the main frame from frame resource 150; null when that fails.
    virtual CMainFrame* CreateMainFrame();

private:
    // Qt's own translations (qtbase) in German, the program's language, whatever the locale says.
    void InstallQtTranslations();
    void LoadPrinterDefaults();
    void StorePrinterDefaults();
    void SaveMdiState();
    void EndWhenBackInTheMainLoop();

    // The frame deletes itself when its window closes.
    QPointer<CMainFrame> m_pMainWnd;
    int m_bStartupComplete = 0;
    std::vector<Accelerator> m_AcceleratorTable;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    // The depth of the event loop that Run runs (none in a start-up without Run); a deeper loop is a
    // dialog's or a menu's.
    int m_nMainLoopLevel = 0;
};

// The application object of the process; null when none exists.
CmainApp* AfxGetApp();

// The registry values of the project file type, written at every start.
inline constexpr char ProjectFileExtensionKey[] = ".vkp";
inline constexpr char ProjectFileTypeName[] = "vkpFile";
inline constexpr char ProjectFileTypeDescription[] = "VELK-Dokumentenmanagement-vkp-Projekt";
// The open command of the type for the program at the path: "\"<path>\" \"%1\"".
CString ProjectFileOpenCommand(const CString& programPath);
