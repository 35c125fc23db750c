#include "app/CmainApp.h"

#include "app/ApplicationHosts.h"
#include "app/CMainFrame.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/MdiStateValues.h"
#include "app/SaveAllModifiedProjects.h"
#include "capture/OllamaHooks.h"
#include "exchange/ExportClipboardFormats.h"
#include "exchange/ImportClipboardFormats.h"
#include "files/CRegistryKey.h"
#include "files/CommandLine.h"
#include "files/LogFile.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "options/AppProfile.h"
#include "options/StdConfig.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/DesktopFileType.h"
#include "platform/TerminationSignals.h"
#include "platform/UserNotices.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "tree/CDocument.h"
#include "tree/CJobList.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CView.h"
#include "tree/RegisteredMessages.h"
#include "ui/ApplicationPrinter.h"
#include "ui/CApplicationImageList.h"
#include "ui/DialogFont.h"
#include "ui/EntryContextMenus.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <QTimer>
#include <QTranslator>

namespace {

CmainApp* g_application = nullptr;

const UINT AcceleratorResourceId = 1;

// The entry types that register their clipboard formats at start-up; the others do it before. The
// document view's pane pointer is cleared between the web entries and the documents.
const char* const g_webClipboardTypes[] = {"WebUser", "WebUsers", "WebSessions", "WebSession",
                                           "SessionServer"};
const char* const g_projectClipboardTypes[] = {
    "Dokumentendatei", "Wiedervorlage", "Mappe", "Mappeneintrag", "Ordner", "Projekt", "Verzeichnis"};

CApplicationImageList& TheApplicationImageList()
{
    static CApplicationImageList list;
    return list;
}

void RegisterEntryClipboardFormats(const char* const* first, const char* const* last)
{
    for (const char* const* type = first; type != last; ++type) {
        RegisterClipboardFormat(*type);
        RegisterClipboardFormat(CString(*type) + "_xml");
    }
}

// Every document that an open project window shows, once each.
QList<CDocument*> OpenDocuments(CMainFrame* frame)
{
    QList<CDocument*> documents;
    if (!frame || !frame->MdiArea())
        return documents;
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList()) {
        auto* child = dynamic_cast<CMDIChildProjectTreeWithFormular*>(window);
        auto* view = child ? dynamic_cast<CView*>(child->GetProjectTreeView()) : nullptr;
        CDocument* document = view ? view->GetDocument() : nullptr;
        if (document && !documents.contains(document))
            documents << document;
    }
    return documents;
}

} // namespace

CmainApp* AfxGetApp()
{
    return g_application;
}

bool SaveAllModifiedProjects()
{
    CmainApp* application = AfxGetApp();
    return !application || application->SaveAllModified();
}

CString ProjectFileOpenCommand(const CString& programPath)
{
    return CString("\"") + programPath + "\" \"%1\"";
}

CmainApp::CmainApp()
{
    g_application = this;
    SetApplicationPrinterDefaults({});
}

int CmainApp::GetPrinterOrientation() const
{
    return GetApplicationPrinterDefaults().value_or(PrinterDefaults{}).orientation;
}

int CmainApp::GetPrinterCopies() const
{
    return GetApplicationPrinterDefaults().value_or(PrinterDefaults{}).copies;
}

CmainApp::~CmainApp()
{
    if (g_application != this)
        return;
    g_application = nullptr;
    ForgetApplicationPrinterDefaults();
}

CMainFrame* CmainApp::GetMainWnd() const
{
    return m_pMainWnd;
}

BOOL CmainApp::InitInstance()
{
    SetKeepSchemaFlag(HasCommandLineSwitch("NOUPDATE"));
    if (HasCommandLineSwitch("LOG")) {
        SetLogEnabled(true);
        DeleteLogFile();
    }
    WriteLogLine("Start program");

    // OLE, the control container and the managers of menus, keys and tool tips are Qt's own: nothing
    // to start here. Qt's own dialogs and buttons speak German, as the program does.
    InstallQtTranslations();
    WriteLogLine("Language module initialized");

    m_AcceleratorTable = LoadAcceleratorResource(AcceleratorResourceId);
    WriteLogLine("Hotkeys loaded");

    // The key "VELK 1.9" is made on first use; missing settings come from std_config.json.
    if (HKEY appKey = GetAppRegistryKey())
        RegCloseKey(appKey);
    EnsureStdConfigInRegistry();
    InstallApplicationHosts();
    RegisterProjectDocumentTemplate();
    RegisterProjectFileType();

    CreateCourierFont();
    StartDeferredDeleteJob();
    InstallOllamaHooks();

    RegisterEntryClipboardFormats(std::begin(g_webClipboardTypes), std::end(g_webClipboardTypes));
    InitDocumentViewPanePointer();
    RegisterEntryClipboardFormats(std::begin(g_projectClipboardTypes), std::end(g_projectClipboardTypes));
    RegisterFormLayoutClipboardFormats();
    RegisterExportClipboardFormats();
    RegisterImportClipboardFormats();

    SetApplicationImageList(&TheApplicationImageList());
    TheApplicationImageList().LoadImages();

    RegisterStartupMessages();
    LoadEntryContextMenus();

    m_pMainWnd = CreateMainFrame();
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ApplyTheme();
    WriteLogLine("Main frame initialized");
    if (!GetMainFrame())
        return FALSE;

    // A project named on the command line is opened by the delayed start-up, not here.
    WriteLogLine("Command line parsed");
    WriteLogLine("COM-Server initialized");

    m_pMainWnd->show();
    WriteLogLine("Main windows displayed");
    // What the start-up found wrong before any window existed (a damaged settings file) now has one.
    StartShowingUserNotices();

    LoadPrinterDefaults();

    m_bStartupComplete = 1;
    return TRUE;
}

int CmainApp::ExitInstance()
{
    if (m_bStartupComplete)
        StorePrinterDefaults();
    WriteLogLine("Exit program");
    StopShowingUserNotices();
    if (m_pQtTranslator) {
        QCoreApplication::removeTranslator(m_pQtTranslator.get());
        m_pQtTranslator.reset();
    }
    UseBuiltInStrings();
    m_AcceleratorTable.clear();
    // The menus are widgets: they go while the application object still exists.
    DestroyEntryContextMenus();
    return 0;
}

int CmainApp::Run()
{
    int result = 0;
    if (InitInstance()) {
        WatchTerminationSignals([this] { EndWithoutQuestions(); });
        m_nMainLoopLevel = 1;
        result = QApplication::exec();
    }
    // A frame whose window never closed (the loop ended otherwise) goes before the shut-down.
    delete m_pMainWnd.data();
    const int exitCode = ExitInstance();
    return result != 0 ? result : exitCode;
}

void CmainApp::EndWithoutQuestions()
{
    WriteLogLine("End on a signal");
    EndWhenBackInTheMainLoop();
}

// A dialog or a menu runs a loop of its own, whose caller still uses the frame afterwards: they are
// closed first, and the frame closes only once the stack is back in the main loop.
void CmainApp::EndWhenBackInTheMainLoop()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
        else
            dialog->close();
    }
    QTimer::singleShot(10, QCoreApplication::instance(), [this] {
        if (QThread::currentThread()->loopLevel() > m_nMainLoopLevel || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget()) {
            EndWhenBackInTheMainLoop();
            return;
        }
        for (CDocument* document : OpenDocuments(m_pMainWnd))
            document->SetModifiedFlag(FALSE);
        if (!m_pMainWnd || !m_pMainWnd->close())
            QCoreApplication::quit();
    });
}

BOOL CmainApp::SaveAllModified()
{
    if (!SaveAllModifiedDocuments())
        return FALSE;
    SaveMdiState();
    return TRUE;
}

BOOL CmainApp::SaveAllModifiedDocuments()
{
    for (CDocument* document : OpenDocuments(m_pMainWnd)) {
        if (!document->SaveModified())
            return FALSE;
    }
    return TRUE;
}

CMainFrame* CmainApp::CreateMainFrame()
{
    auto* frame = new CMainFrame;
    // The frame goes with its window, as a framework's main window does.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (frame->LoadFrame(IDR_MAINFRAME))
        return frame;
    delete frame;
    return nullptr;
}

void CmainApp::RegisterProjectFileType()
{
    // Rewritten at every start, so a moved program repairs its own association; without rights the
    // program runs on without it.
    const CString programPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    WriteClassesRootString(ProjectFileExtensionKey, CString(), ProjectFileTypeName);
    WriteClassesRootString(ProjectFileTypeName, CString(), ProjectFileTypeDescription);
    WriteClassesRootString(CString(ProjectFileTypeName) + "\\shell\\open\\command", CString(),
                           ProjectFileOpenCommand(programPath));
    if (RegisterProjectFileTypeWithDesktop())
        StartUserDesktopDatabaseUpdate();
}

// A printer is always found: the system's default one, else Qt's PDF printer, which prints to a file.
void CmainApp::LoadPrinterDefaults()
{
    QPrinter settings(QPrinterInfo::defaultPrinter());
    const int orientation = settings.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    SetPrinterDefaults(static_cast<int>(GetProfileInt("Printer", "dmOrientation", orientation)),
                       static_cast<int>(GetProfileInt("Printer", "dmCopies", settings.copyCount())));
    WriteLogLine("Printer initialized");
}

void CmainApp::SetPrinterDefaults(int orientation, int copies)
{
    SetApplicationPrinterDefaults({orientation, copies});
}

void CmainApp::StorePrinterDefaults()
{
    WriteProfileInt("Printer", "dmOrientation", GetPrinterOrientation());
    WriteProfileInt("Printer", "dmCopies", GetPrinterCopies());
}

void CmainApp::InstallQtTranslations()
{
    if (m_pQtTranslator)
        return;
    const QLocale locale(QLocale::German, QLocale::Germany);
    auto translator = std::make_unique<QTranslator>();
    // Debian's qt6-translations-l10n puts qtbase_de.qm and the others in Qt's translations folder.
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_pQtTranslator = std::move(translator);
}

void CmainApp::SaveMdiState()
{
    if (!m_pMainWnd)
        return;
    QStringList paths;
    for (CDocument* document : OpenDocuments(m_pMainWnd))
        paths << document->GetPathName().q();
    WriteProfileString(MdiStateSection, MdiStateDocumentsValue, paths.join('\n'));
}
