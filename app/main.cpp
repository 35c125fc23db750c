// Starts the program: the application object prepares the process, shows the main frame and runs
// until the frame closes.

#include "app/CmainApp.h"
#include "files/CommandLine.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>

namespace {

// The one application object: it exists before the program starts and lives as long as the process.
CmainApp theApp;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    QApplication::setApplicationName("Velk");
    SetCommandLineText(CommandLineFromArguments(QCoreApplication::arguments().mid(1)));
    return theApp.Run();
}
