// Starts the program: the application object prepares the process, shows the main frame and runs
// until the frame closes.

#include "app/CmainApp.h"
#include "app/InformationSwitches.h"
#include "files/CommandLine.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>
#include <QIcon>

namespace {

// The one application object: it exists before the program starts and lives as long as the process.
CmainApp theApp;

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered without a display: no window is made for them.
    if (const std::optional<int> exitCode = AnswerInformationSwitch(ArgumentsOf(argc, argv)))
        return *exitCode;
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    QApplication::setApplicationName("Velk");
    // The desktop matches the windows to the menu entry velk.desktop by this name.
    QGuiApplication::setDesktopFileName("velk");
    QApplication::setWindowIcon(QIcon(":/velk.svg"));
    SetCommandLineText(CommandLineFromArguments(QCoreApplication::arguments().mid(1)));
    return theApp.Run();
}
