/*
 * Runs one bridge session from the command line to the exit code. The source manager is opened on
 * the hidden window, one of the two modes runs on it, and it is closed again on success and on
 * failure. Select mode is one call that returns its result; acquire mode ties connection, caller
 * link and window together through callbacks around one local event loop, which each of them can
 * end.
 */
#include "bridge32/BridgeMain.h"

#include "bridge32/BridgeArguments.h"
#include "bridge32/BridgeConnection.h"
#include "bridge32/BridgeFiles.h"
#include "bridge32/BridgeParentLink.h"
#include "bridge32/BridgeTestAnswers.h"
#include "bridge32/BridgeWindow.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>

namespace {

int RunSelect(BridgeConnection& connection, const BridgeArguments& arguments)
{
    InstallBridgeTestAnswers([] { return 0; });
    QString chosen;
    QString error;
    const int result = SelectSource(connection, arguments.source, chosen, error);
    // A cancelled selection (2) leaves the result file unwritten; only the exit code reports it.
    if (result == 0)
        WriteInfoFile(arguments.info, chosen);
    else if (result == 1)
        WriteInfoFile(arguments.info, error);
    return result;
}

int RunAcquire(BridgeConnection& connection, BridgeWindow& window, const BridgeArguments& arguments)
{
    // onEnd is still unset here, so a "close" read while connecting only sets the link's flag,
    // which is tested before the loop starts.
    BridgeParentLink link;
    link.WatchProcess(arguments.parentProcess);
    link.ConnectToCaller(arguments.parent);

    int pages = 0;
    InstallBridgeTestAnswers([&pages] { return pages; });
    QString error;
    if (!BeginAcquire(connection, arguments.source, error)) {
        WriteInfoFile(arguments.info, error);
        return 1;
    }
    link.HandleTerminate();
    QEventLoop loop;
    bool ended = false;
    // QEventLoop::exit has no effect before exec, hence the flag beside it.
    const auto end = [&](int code) {
        ended = true;
        loop.exit(code);
    };
    connection.quit = end;
    connection.announcePage = [&link](int page) { link.AnnouncePage(page); };
    link.onEnd = [&end] { end(0); };
    window.onClose = [&end] { end(0); };
    window.onEvent = [&](QEvent* event) {
        return ProcessSourceEvent(connection, event, arguments.outDir, pages);
    };
    // An end that came before the loop runs is not lost.
    if (!ended && !link.EndRequested())
        loop.exec();
    // Events that arrive while the source is being closed must no longer reach ProcessSourceEvent.
    window.onEvent = nullptr;
    EndAcquire(connection);
    WriteInfoFile(arguments.info, QString::number(pages));
    return 0;
}

} // namespace

int BridgeMain(int argc, char** argv)
{
    // The arguments as given, before the toolkit takes its own options out of them.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    const BridgeArguments arguments = ParseBridgeArguments(given);
    if (!arguments.select && !arguments.acquire) {
        WriteInfoFile(arguments.info, "Ungültiger Aufruf der 32-Bit-TWAIN-Bridge.");
        return 1;
    }

    // A signal mask is inherited by new threads, so this precedes QApplication. Select mode has no
    // reader for SIGTERM and keeps its default effect.
    if (!arguments.select)
        BlockTerminateSignal();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    QApplication::setApplicationName("VelkTwain32");
    // The bridge window is never shown, so closing a dialog could otherwise count as closing the
    // last window and quit.
    QApplication::setQuitOnLastWindowClosed(false);
    BridgeWindow window;
    BridgeConnection connection;
    QString error;
    if (!OpenSourceManager(connection, &window, error)) {
        WriteInfoFile(arguments.info, error);
        CloseSourceManager(connection);
        return 1;
    }
    const int exitCode =
        arguments.select ? RunSelect(connection, arguments) : RunAcquire(connection, window, arguments);
    CloseSourceManager(connection);
    return exitCode;
}
