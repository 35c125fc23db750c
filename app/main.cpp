// Starts the program. Until the application object and the main frame exist, the program shows an
// empty main window with its name.

#include "app/RunSelfTests.h"
#include "capture/OllamaHooks.h"
#include "files/CommandLine.h"
#include "files/LogFile.h"
#include "files/ThreadTest.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "options/StdConfig.h"
#include "platform/CArchive.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velk");
    SetCommandLineText(CommandLineFromArguments(QCoreApplication::arguments().mid(1)));
    SetLogEnabled(HasCommandLineSwitch("LOG"));
    if (LogEnabled()) {
        DeleteLogFile();
        WriteLogLine("Start program");
    }
    SetKeepSchemaFlag(HasCommandLineSwitch("NOUPDATE"));

    // Missing settings come from std_config.json before the settings object reads them.
    if (HKEY appKey = GetAppRegistryKey())
        RegCloseKey(appKey);
    EnsureStdConfigInRegistry();
    LoadOptionsFromRegistry(theOptions);
    LoadLanguageModule(theOptions.Sprache);
    InstallOllamaHooks();

    QMainWindow window;
    window.setWindowTitle("Velk");
    window.resize(1024, 768);
    RecordMainThread();
    if (HasCommandLineSwitch("Test"))
        RunSelfTests();
    window.show();
    const int result = application.exec();
    SaveOptionsToRegistry(theOptions);
    WriteLogLine("Exit program");
    return result;
}
