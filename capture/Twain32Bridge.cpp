/*
 * Runs the bridge program either modally in a nested event loop or in the background with a
 * detached watcher thread. StartTwain32Acquire publishes the process id and a duplicate descriptor
 * in two atomics; whoever swaps the descriptor out, be it the watcher, a stop or a later start,
 * has to close it. The watcher reaps the process and hands its end to the user-interface thread,
 * where the channel map is used. A stop only asks the process to close or kills it, while reaping
 * and reporting stay with the watcher.
 */
#include "capture/Twain32Bridge.h"

#include "capture/BridgeChannel.h"
#include "capture/BridgeProcess.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/CaptureWorkDir.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

const char* const kNotFound =
    "32-Bit-TWAIN-Bridge (VelkTwain32.exe) wurde im Programmverzeichnis nicht gefunden.";
const char* const kCannotStart = "VelkTwain32.exe konnte nicht gestartet werden.";
const char* const kNoWorkDir = "Temporäres Arbeitsverzeichnis für TWAIN32 konnte nicht erstellt werden.";

// The running acquisition's bridge: its process id and a duplicate of its process descriptor, owned
// by whoever takes it out.
std::atomic<pid_t> BridgeProcessId{0};
// -1 means none, because 0 is a valid descriptor number.
std::atomic<int> BridgeProcessHandle{-1};

// The bridges a stop killed: their end counts as exit code 0.
std::mutex g_stoppedLock;
// Filled by the stopping thread and emptied by the watcher threads, hence the lock.
std::set<pid_t> g_stoppedByKill;

// User-interface thread: the channel of each running acquisition, by process id.
std::map<pid_t, QPointer<BridgeChannel>>& Channels()
{
    // A guarded pointer turns null when its channel is destroyed elsewhere, so lookups test the
    // pointer as well as the entry.
    static std::map<pid_t, QPointer<BridgeChannel>> channels;
    return channels;
}

CString& BridgePathOverride()
{
    static CString path;
    return path;
}

bool& WatcherStartFails()
{
    static bool fails = false;
    return fails;
}

// Belongs to the watcher thread once that has started. The thread only carries window and channel
// along; they are used again on the user-interface thread.
struct Twain32WatchJob
{
    BridgeProcess process;
    CaptureMessageReceiver* window = nullptr;
    QPointer<BridgeChannel> channel;
    CString workDir;
    CString infoFile;
};

bool TakeStoppedByKill(pid_t pid)
{
    std::lock_guard lock(g_stoppedLock);
    // Looking up and forgetting happen in one locked step, so a mark serves one process and cannot
    // apply to a later one with the same id.
    return g_stoppedByKill.erase(pid) > 0;
}

// Timer events are held back while the selection runs, as the system's modal wait drops them.
class TimerEventBlocker : public QObject
{
protected:
    // True swallows the event. Installed on the application object, the filter sees the events of
    // the objects in its thread.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return event->type() == QEvent::Timer; }
};

void WaitForTwain32Bridge(std::unique_ptr<Twain32WatchJob> job)
{
    const pid_t pid = job->process.pid;
    const int reaped = ReapBridgeProcess(pid, -1);
    // A reap result of -1 becomes 0 when a stop killed this process and failure 1 otherwise; any
    // other result is taken as the exit code.
    const int exitCode = reaped == -1 ? (TakeStoppedByKill(pid) ? 0 : 1) : reaped;
    CloseProcessDescriptor(job->process.pidfd);

    pid_t expected = pid;
    // The shared pair is cleared only while it still carries this process id. After a newer
    // acquisition has replaced it, the descriptor there belongs to that one and has to stay open.
    if (BridgeProcessId.compare_exchange_strong(expected, 0)) {
        int handle = BridgeProcessHandle.exchange(-1);
        CloseProcessDescriptor(handle);
    }
    // If the process ended with a code of its own although a stop had marked it, the mark is still
    // there. Left behind, it could turn the failure of a later process with a reused id into exit
    // code 0.
    TakeStoppedByKill(pid);

    auto result = std::make_unique<Twain32ScanResult>();
    result->workDir = job->workDir;
    result->exitCode = exitCode;
    if (exitCode != 0)
        result->errorText = ReadUtf8TextFile(job->infoFile);
    QFile::remove(job->infoFile.q());

    // The page lines the bridge wrote before it ended are read before the end is reported.
    CaptureMessageReceiver* window = job->window;
    QPointer<BridgeChannel> channel = job->channel;
    // A closure holding the unique pointer itself could not be copied; the shared pointer around
    // it makes that possible, and the event is moved out when the call runs.
    auto event = std::make_shared<std::unique_ptr<CMessageEvent>>(
        std::make_unique<CRecordMessageEvent<Twain32ScanResult>>(WM_TWAIN32DONE, 0, std::move(result)));
    QMetaObject::invokeMethod(
        CaptureMessageReceiver::MainFrame(),
        [window, channel, pid, event] {
            if (channel) {
                channel->Drain();
                channel->deleteLater();
            }
            // The id may have been reused by a newer bridge before this call runs, so the entry
            // goes only if it still holds this channel.
            auto found = Channels().find(pid);
            if (found != Channels().end() && found->second == channel)
                Channels().erase(found);
            PostCaptureMessage(window, std::move(*event));
        },
        Qt::QueuedConnection);
}

QStringList SourceArguments(const CString& sourceName)
{
    if (sourceName.IsEmpty())
        return {};
    return {"--source", sourceName.q()};
}

} // namespace

void DeleteTwain32ScanResult(std::unique_ptr<Twain32ScanResult>& owner)
{
    owner.reset();
}

void SetTwain32BridgePath(const CString& path)
{
    BridgePathOverride() = path;
}

void SimulateTwain32WatcherStartFailure(bool fails)
{
    WatcherStartFails() = fails;
}

CString GetTwain32BridgePath()
{
    QString path = BridgePathOverride().q();
    if (path.isEmpty()) {
        const QString folder = QCoreApplication::applicationDirPath();
        if (folder.isEmpty())
            return CString();
        path = folder + "/VelkTwain32";
    }
    const QFileInfo info(path);
    // A file that exists but cannot be executed counts as not found.
    return info.isFile() && info.isExecutable() ? CString(path) : CString();
}

CString CreateTwain32WorkDir()
{
    return CreateCaptureWorkDir("VELK_TWAIN32_");
}

CString ReadUtf8TextFile(const CString& path)
{
    QFile file(path.q());
    if (!file.open(QIODevice::ReadOnly))
        return CString();
    const qint64 size = file.size();
    if (size < 1 || size > 65535)
        return CString();
    // Asks for one byte more than allowed, so a file that grew after the size check arrives with
    // 65536 bytes and is refused instead of being cut off.
    const QByteArray bytes = file.read(65536);
    if (bytes.isEmpty() || bytes.size() > 65535)
        return CString();
    // A byte-order mark is kept as the text's first character.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return CString();
    return CString(text);
}

void ActivateWindowIfVisible(QWidget* window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return;
    window->raise();
    window->activateWindow();
}

bool RunBridgeModal(QWidget* window, const QStringList& arguments, int& exitCode, CString& errorText)
{
    // Set before the first return, so a bridge that could not be started also leaves a failure
    // code.
    exitCode = 1;
    const CString program = GetTwain32BridgePath();
    if (program.IsEmpty()) {
        errorText = kNotFound;
        return false;
    }
    BridgeProcess process;
    if (!SpawnBridgeProcess(program.q(), arguments, process)) {
        errorText = kCannotStart;
        return false;
    }
    // Remembered so that a window which was already disabled before the call is not enabled at the
    // end.
    const bool disabled = window && window->isEnabled();
    if (disabled)
        window->setEnabled(false);

    bool finished = false;
    int quitCode = 0;
    {
        QEventLoop loop;
        QSocketNotifier notifier(process.pidfd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
            finished = true;
            // The descriptor of an ended process stays readable, so the notifier would fire again
            // if it were left on.
            notifier.setEnabled(false);
            loop.exit(0);
        });
        TimerEventBlocker blocker;
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(&blocker);
        // A process that ended before the loop runs is seen by the first look at the descriptor.
        if (WaitForProcessEnd(process.pidfd, 0))
            finished = true;
        else
            quitCode = loop.exec();
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(&blocker);
    }

    if (disabled)
        window->setEnabled(true);
    ActivateWindowIfVisible(window);

    // Set only when the process end was seen; false means that something else ended the loop, and
    // its exit code is then in quitCode.
    if (finished) {
        exitCode = ReapBridgeProcess(process.pid);
        CloseProcessDescriptor(process.pidfd);
        return true;
    }
    // The process must not outlive an interrupted selection: it is killed, given up to 2000 ms to
    // end, and reaped before its descriptor is closed.
    SignalProcess(process.pidfd, SIGKILL);
    WaitForProcessEnd(process.pidfd, 2000);
    ReapBridgeProcess(process.pid);
    CloseProcessDescriptor(process.pidfd);
    // The program's quit ended the loop: it is repeated for the loop that runs now.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [quitCode] { QCoreApplication::exit(quitCode); }, Qt::QueuedConnection);
    errorText = "Die 32-Bit-TWAIN-Quellenauswahl wurde unterbrochen.";
    return false;
}

bool SelectTwain32Source(QWidget* mainWindow, const CString& currentName, CString& chosenName,
                         CString& errorText)
{
    errorText.Empty();
    const CString workDir = CreateTwain32WorkDir();
    if (workDir.IsEmpty()) {
        errorText = kNoWorkDir;
        return false;
    }
    const CString infoFile = workDir.q() + "/info.txt";
    BridgeChannel channel(nullptr);
    // Listening comes before the arguments are built, because the server name in them is taken
    // from this channel.
    channel.Listen();
    const QStringList arguments =
        QStringList{"--select", "--parent", channel.ServerName(), "--info", infoFile.q()} +
        SourceArguments(currentName);
    int exitCode = 1;
    CString modalError;
    const bool ended = RunBridgeModal(mainWindow, arguments, exitCode, modalError);
    // The file has to be read before the work folder is removed. Its text is the chosen name after
    // exit code 0 and the bridge's own message after a failure.
    const CString text = ReadUtf8TextFile(infoFile);
    QFile::remove(infoFile.q());
    RemoveCaptureWorkDir(workDir);
    if (!ended) {
        errorText = modalError;
        return false;
    }
    // Exit code 2 is a cancel: the error text stays empty and chosenName keeps its value.
    if (exitCode == 2)
        return false;
    if (exitCode != 0) {
        errorText = text.IsEmpty() ? CString("32-Bit-TWAIN-Scannerauswahl fehlgeschlagen.") : text;
        return false;
    }
    chosenName = text;
    return !text.IsEmpty();
}

bool StartTwain32Acquire(CaptureMessageReceiver* window, const CString& sourceName, CString& workDir,
                         CString& errorText)
{
    workDir.Empty();
    errorText.Empty();
    const CString program = GetTwain32BridgePath();
    if (program.IsEmpty()) {
        errorText = kNotFound;
        return false;
    }
    const CString folder = CreateTwain32WorkDir();
    if (folder.IsEmpty()) {
        errorText = kNoWorkDir;
        return false;
    }
    const CString infoFile = folder.q() + "/info.txt";
    // Lives on after this function, unlike the channel of the selection; the watcher's closing
    // call disposes of it.
    auto* channel = new BridgeChannel(window);
    channel->Listen();
    const QStringList arguments = QStringList{"--acquire",
                                              "--parent",
                                              channel->ServerName(),
                                              "--parent-process",
                                              QString::number(static_cast<qulonglong>(::getpid())),
                                              "--out-dir",
                                              folder.q(),
                                              "--info",
                                              infoFile.q()} +
                                  SourceArguments(sourceName);
    BridgeProcess process;
    if (!SpawnBridgeProcess(program.q(), arguments, process)) {
        delete channel;
        RemoveCaptureWorkDir(folder);
        errorText = kCannotStart;
        return false;
    }
    workDir = folder;
    // The watcher closes its own descriptor as soon as the process has ended, so a stop works on a
    // duplicate whose lifetime does not depend on that.
    const int duplicate = ::dup(process.pidfd);
    Channels()[process.pid] = channel;
    BridgeProcessId.exchange(process.pid);
    // A second acquisition closes only the duplicate of the first. The first watcher still holds
    // its own descriptor and reports its end as usual.
    int previous = BridgeProcessHandle.exchange(duplicate);
    CloseProcessDescriptor(previous);

    auto job = std::make_unique<Twain32WatchJob>();
    job->process = process;
    job->window = window;
    job->channel = channel;
    job->workDir = folder;
    job->infoFile = infoFile;
    bool started = false;
    // The test switch skips the thread and so takes the same clean-up path as a real failure.
    if (!WatcherStartFails()) {
        try {
            // The job may already be destroyed when the start throws, so the clean-up below works
            // from the local process, channel and folder.
            std::thread(WaitForTwain32Bridge, std::move(job)).detach();
            started = true;
        } catch (const std::system_error&) {
            started = false;
        }
    }
    if (started)
        return true;

    // Without a watcher nobody would report the bridge's end: it is stopped at once.
    pid_t expected = process.pid;
    if (BridgeProcessId.compare_exchange_strong(expected, 0)) {
        int handle = BridgeProcessHandle.exchange(-1);
        CloseProcessDescriptor(handle);
    }
    SignalProcess(process.pidfd, SIGKILL);
    ReapBridgeProcess(process.pid);
    CloseProcessDescriptor(process.pidfd);
    Channels().erase(process.pid);
    delete channel;
    RemoveCaptureWorkDir(folder);
    workDir.Empty();
    errorText = kCannotStart;
    return false;
}

void StopTwain32Bridge()
{
    // Swapping both values out first makes this call the owner of the duplicate; a second stop
    // finds 0 and -1 and does nothing.
    const pid_t pid = BridgeProcessId.exchange(0);
    int handle = BridgeProcessHandle.exchange(-1);
    if (pid != 0) {
        const auto found = Channels().find(pid);
        if (found != Channels().end() && found->second)
            found->second->Close();
    }
    if (handle < 0)
        return;
    // The caller is blocked meanwhile: up to 1500 ms for an orderly end and up to 1000 ms more
    // after the kill.
    if (!WaitForProcessEnd(handle, 1500)) {
        {
            std::lock_guard lock(g_stoppedLock);
            // Marked before the signal, because the watcher can reap the process right after it
            // and looks for the mark then.
            g_stoppedByKill.insert(pid);
        }
        SignalProcess(handle, SIGKILL);
        WaitForProcessEnd(handle, 1000);
    }
    CloseProcessDescriptor(handle);
}
