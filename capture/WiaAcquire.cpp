/*
 * Scans through SANE on a detached thread, while the dialog and the SANE session are handled on
 * the user-interface thread. StartWiaAcquire opens the session and starts WiaScanThread; there
 * GetImageDlg has the dialog shown, waits on a shared DialogChoice for the answer, reads the pages
 * and writes them as PNG files into the work folder. The outcome goes back as one posted message,
 * after which the session is closed on the user-interface thread. WiaThreadId tells the latest
 * scan from one it has replaced.
 */
#include "capture/WiaAcquire.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/CaptureWorkDir.h"
#include "capture/Twain32Bridge.h"
#include "capture/WiaAcquireDialog.h"
#include "platform/AtomicSaveFile.h"
#include "platform/DibHeader.h"
#include "platform/DibImage.h"
#include "platform/SanePageReader.h"
#include "platform/SaneScanSettings.h"
#include "platform/SaneSource.h"
#include "platform/TwainSelectionDialog.h"
#include "platform/TwainSourceManager.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Failure codes have the top bit set and are negative after the cast; WiaScanThread recognises
// them by that sign, which S_OK and S_FALSE lack.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT WIA_ERROR_COVER_OPEN = static_cast<HRESULT>(0x80210016);

const char* const kNoDeviceManager = "WIA 2.0 Device Manager konnte nicht gestartet werden.";

// The id of the running scan, 0 when none; a second scan replaces it, and the first then leaves it.
std::atomic<int> WiaThreadId{0};
std::atomic<int> g_nextScanId{0};
std::atomic<int> g_liveResults{0};

// User-interface thread: the dialog of the running scan.
QPointer<WiaAcquireDialog>& RunningDialog()
{
    // The dialog deletes itself on closing, and the guarded pointer then turns null, so a test for
    // null is enough before each use.
    static QPointer<WiaAcquireDialog> dialog;
    return dialog;
}

QObject* UiContext()
{
    // Serves as the object whose thread the queued calls run on, and as the parent handed to the
    // source manager.
    return CaptureMessageReceiver::MainFrame();
}

// Keeps SANE ready while the device list or a scan needs it: the source manager, opened for a
// session of its own. User-interface thread.
class SaneSession
{
public:
    bool Open()
    {
        std::memset(&m_identity, 0, sizeof m_identity);
        SetTwainString(m_identity.ProductName, "VELK WIA");
        m_identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
        TW_HANDLE parent = UiContext();
        m_open =
            VelkDsmEntry(&m_identity, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS;
        return m_open;
    }
    void Close()
    {
        // Makes a call after a failed open, or a second call, do nothing.
        if (!m_open)
            return;
        TW_HANDLE parent = UiContext();
        VelkDsmEntry(&m_identity, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
        m_open = false;
    }
    bool IsOpen() const { return m_open; }

private:
    TW_IDENTITY m_identity{};
    bool m_open = false;
};

std::vector<SaneDeviceInfo> ListSaneDevices()
{
    std::vector<SaneDeviceInfo> devices;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The list ends with a null entry and belongs to SANE, so the texts are copied out. A missing
    // text becomes an empty one.
    for (const SANE_Device** device = list; *device; ++device) {
        SaneDeviceInfo info;
        info.name = QString::fromUtf8((*device)->name ? (*device)->name : "");
        info.vendor = QString::fromUtf8((*device)->vendor ? (*device)->vendor : "");
        info.model = QString::fromUtf8((*device)->model ? (*device)->model : "");
        devices.push_back(info);
    }
    return devices;
}

HRESULT HresultOfSaneStatus(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD:
        return S_OK;
    case SANE_STATUS_CANCELLED:
        return S_FALSE;
    case SANE_STATUS_JAMMED:
        return WIA_ERROR_PAPER_JAM;
    case SANE_STATUS_NO_DOCS:
        return WIA_ERROR_PAPER_EMPTY;
    case SANE_STATUS_IO_ERROR:
    // An invalid argument is what SANE answers to a device name it does not know, so it is
    // reported like a scanner that is not connected.
    case SANE_STATUS_INVAL:
        return WIA_ERROR_OFFLINE;
    case SANE_STATUS_DEVICE_BUSY:
        return WIA_ERROR_BUSY;
    case SANE_STATUS_COVER_OPEN:
        return WIA_ERROR_COVER_OPEN;
    case SANE_STATUS_ACCESS_DENIED:
        return E_ACCESSDENIED;
    case SANE_STATUS_NO_MEM:
        return E_OUTOFMEMORY;
    case SANE_STATUS_UNSUPPORTED:
        return E_NOTIMPL;
    default:
        return E_FAIL;
    }
}

// Owned by the scan thread. The session is shared because it has to outlive the job until its
// closing call has run.
struct WiaScanJob
{
    CaptureMessageReceiver* window = nullptr;
    CString workDir;
    CString deviceId;
    std::shared_ptr<SaneSession> session;
};

// What the user asked in the dialog, handed from the user-interface thread to the scan thread.
struct DialogChoice
{
    enum Action
    {
        None,
        Scan,
        Cancel
    };
    std::mutex mutex;
    std::condition_variable changed;
    Action action = None;
    SaneScanChoice settings;

    void Set(Action value, const SaneScanChoice& chosen = SaneScanChoice())
    {
        {
            std::lock_guard lock(mutex);
            // A cancel is final: a scan request that arrives after it is dropped.
            if (action == Cancel)
                return;
            action = value;
            if (value == Scan)
                settings = chosen;
        }
        changed.notify_all();
    }
    Action Take(SaneScanChoice* chosen)
    {
        std::unique_lock lock(mutex);
        // Blocks the scan thread until the user has answered; the condition also covers an answer
        // given before the wait began.
        changed.wait(lock, [this] { return action != None; });
        // A scan request is used up by taking it, so a further call would wait for a new one. A
        // cancel stays set and would answer every further call at once.
        const Action taken = action;
        if (action == Scan)
            action = None;
        *chosen = settings;
        return taken;
    }
};

void OnUiThread(std::function<void()> work, bool wait)
{
    // A blocking queued call to the caller's own thread would deadlock, so the work runs directly
    // there. On that thread it is therefore finished on return even when wait is false.
    if (QThread::currentThread() == UiContext()->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(UiContext(), std::move(work),
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

bool WritePng(const QByteArray& dib, const QString& path)
{
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.constData());
    // Up to 8 bits a colour table lies between header and pixels, and a biClrUsed of 0 stands for
    // the full table. An 8-bit page then has 256 entries of 4 bytes, so with a 40-byte header its
    // pixels start at byte 1064.
    const std::size_t tableEntries =
        header->biBitCount <= 8 ? (header->biClrUsed ? header->biClrUsed : (1U << header->biBitCount)) : 0;
    const std::size_t offset = header->biSize + 4 * tableEntries;
    // Without this test a table reaching past the data would make the unsigned subtraction below
    // wrap round to a huge size.
    if (offset > static_cast<std::size_t>(dib.size()))
        return false;
    const QImage image =
        ImageFromDib(header, dib.constData() + offset, static_cast<std::size_t>(dib.size()) - offset);
    if (image.isNull())
        return false;
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Our counterpart of the system's acquisition dialog: opens the device (a failure is answered before
// any dialog shows), shows the dialog with the scanner's settings and scans when the user asks: one
// page from the glass, every page from a feeder until it is empty. S_FALSE when the user cancelled
// without a page.
HRESULT GetImageDlg(const CString& deviceId, const CString& folder, const CString& fileName,
                    std::vector<CString>& files)
{
    CString device = deviceId;
    CString model;
    const std::vector<SaneDeviceInfo> devices = ListSaneDevices();
    // With no id given the first listed device is used; WiaScanThread relies on this for its
    // second attempt.
    if (device.IsEmpty()) {
        if (devices.empty())
            return WIA_S_NO_DEVICE_AVAILABLE;
        device = devices.front().name;
    }
    // The model only serves as the dialog's title text; a device that is not listed is shown by
    // its id.
    for (const SaneDeviceInfo& info : devices) {
        if (info.name == device)
            model = info.model;
    }
    SANE_Handle handle = nullptr;
    const QByteArray name = device.q().toUtf8();
    const SANE_Status opened = sane_open(name.constData(), &handle);
    // A good status with a null handle needs a code of its own, because HresultOfSaneStatus would
    // turn it into S_OK.
    if (opened != SANE_STATUS_GOOD || !handle)
        return opened == SANE_STATUS_GOOD ? WIA_ERROR_OFFLINE : HresultOfSaneStatus(opened);

    const SaneScanOptions options = ReadSaneScanOptions(handle);
    // Shared with the dialog's callbacks, since the dialog is closed by a queued call and can
    // outlive this function.
    auto choice = std::make_shared<DialogChoice>();
    const int scanId = WiaThreadId.load();
    OnUiThread(
        [choice, model, device, scanId, options] {
            auto* dialog = new WiaAcquireDialog(model.IsEmpty() ? device : model, options,
                                                InitialSaneScanChoice(device, options));
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->onScan = [choice, dialog, device] {
                const SaneScanChoice chosen = dialog->Choice();
                // Stored as soon as the scan is asked for, so the settings are kept even when the
                // scan then fails.
                StoreSaneScanChoice(device, chosen);
                choice->Set(DialogChoice::Scan, chosen);
            };
            dialog->onCancel = [choice] { choice->Set(DialogChoice::Cancel); };
            // A scan that has been replaced meanwhile must not put its dialog in place of the
            // newer one.
            if (WiaThreadId.load() == scanId)
                RunningDialog() = dialog;
            dialog->show();
        },
        true);

    // Stays like this when the dialog is cancelled, so no page is read and the caller sees neither
    // success nor failure.
    HRESULT result = S_FALSE;
    const std::atomic<bool> cancel{false};
    SaneScanChoice settings;
    if (choice->Take(&settings) == DialogChoice::Scan) {
        OnUiThread(
            [] {
                if (RunningDialog()) {
                    RunningDialog()->SetScanning(true);
                    RunningDialog()->SetStatus("Scanvorgang läuft...");
                }
            },
            false);
        ApplySaneScanChoice(handle, settings);
        double dotsPerInch = 0.0;
        if (settings.resolution > 0)
            dotsPerInch = settings.resolution;
        const bool fromFeeder = IsSaneFeeder(settings.source);
        result = S_OK;
        for (;;) {
            QByteArray dib;
            const SANE_Status status = ReadSanePage(handle, cancel, &dib, dotsPerInch);
            // An empty feeder after the first page ends the batch.
            if (status == SANE_STATUS_NO_DOCS && !files.empty())
                break;
            if (status != SANE_STATUS_GOOD) {
                result = HresultOfSaneStatus(status);
                break;
            }
            // The number comes from the pages stored so far: the first file is scan.png, and with
            // one stored the next is scan_2.png, then scan_3.png.
            const QString path = folder.q() + '/' + fileName.q() +
                                 (files.empty() ? QString() : QString("_%1").arg(files.size() + 1)) + ".png";
            if (!WritePng(dib, path)) {
                result = E_FAIL;
                break;
            }
            // Listed only after the file is complete, so the list holds no page that failed to be
            // written.
            files.push_back(CString(path));
            // Only a feeder goes round again; the glass would deliver the same sheet without end.
            if (!fromFeeder)
                break;
        }
        // SANE wants the scan ended by this call after the last page too, not only when it is
        // broken off.
        sane_cancel(handle);
        // Pages already written are handed over even when the feeder stopped with a fault.
        if (result == S_FALSE && !files.empty())
            result = S_OK;
    }
    sane_close(handle);
    OnUiThread(
        [] {
            if (RunningDialog())
                RunningDialog()->close();
        },
        false);
    return result;
}

void WiaScanThread(std::unique_ptr<WiaScanJob> job)
{
    // Counting before use makes the first id 1, which leaves 0 free to mean that no scan runs.
    const int id = ++g_nextScanId;
    WiaThreadId.exchange(id);
    auto result = std::make_unique<WiaScanResult>();
    result->workDir = job->workDir;
    // The session was opened before this thread started, so a failed opening is only reported
    // here.
    if (!job->session->IsOpen()) {
        result->success = 0;
        result->errorText = kNoDeviceManager;
    } else {
        std::vector<CString> files;
        HRESULT hr = GetImageDlg(job->deviceId, job->workDir, "scan", files);
        // A chosen device that fails gets one more attempt with the first listed device. A cancel
        // is not negative and does not lead here. The list is emptied so that the second attempt
        // starts again at scan.png.
        if (hr < 0 && !job->deviceId.IsEmpty()) {
            files.clear();
            hr = GetImageDlg(CString(), job->workDir, "scan", files);
        }
        // A cancel adds neither files nor an error text.
        if (hr == S_OK)
            result->files = files;
        else if (hr != S_FALSE) {
            result->success = 0;
            result->errorText = WiaErrorText(hr);
        }
    }
    int expected = id;
    // Cleared only if no newer scan has taken over, and before the result is posted, so that the
    // receiver does not find this scan still counted as running.
    WiaThreadId.compare_exchange_strong(expected, 0);
    PostCaptureMessage(job->window, std::make_unique<CRecordMessageEvent<WiaScanResult>>(WM_WIASCANDONE, 0,
                                                                                         std::move(result)));
    // The closing has to happen on the user-interface thread. This reference keeps the session
    // alive until the queued call has run, after the job and this thread are gone.
    std::shared_ptr<SaneSession> session = job->session;
    OnUiThread([session] { session->Close(); }, false);
}

} // namespace

WiaScanResult::WiaScanResult()
{
    ++g_liveResults;
}

WiaScanResult::~WiaScanResult()
{
    --g_liveResults;
}

void DeleteWiaScanResult(std::unique_ptr<WiaScanResult>& owner)
{
    owner.reset();
}

int LiveWiaScanResults()
{
    // Counts from construction to destruction, so a value that stays above 0 shows a result still
    // held somewhere.
    return g_liveResults.load();
}

CString WiaErrorText(HRESULT result)
{
    switch (result) {
    case WIA_ERROR_PAPER_JAM:
        return "Papierstau im WIA-Scanner.";
    case WIA_ERROR_PAPER_EMPTY:
        return "Der Papiereinzug des WIA-Scanners ist leer.";
    case WIA_ERROR_OFFLINE:
        return "Der ausgewählte WIA-Scanner ist offline oder nicht angeschlossen.";
    case WIA_ERROR_BUSY:
        return "Der WIA-Scanner ist derzeit belegt.";
    case WIA_S_NO_DEVICE_AVAILABLE:
        return "Es wurde kein WIA-Scanner gefunden. Bitte prüfen Sie, ob der Scanner eingeschaltet und per "
               "USB/Netzwerk verbunden ist.";
    // Codes without a text of their own are shown as numbers: E_FAIL gives "WIA-Fehler
    // (0x80004005).", and an open cover also ends up here with 0x80210016.
    default: {
        CString text;
        text.Format("WIA-Fehler (0x%08X).", static_cast<unsigned>(result));
        return text;
    }
    }
}

CString CreateWiaWorkDir()
{
    return CreateCaptureWorkDir("VELK_WIA_");
}

bool SelectWiaDevice(QWidget* mainWindow, CString& deviceId, CString& deviceName, CString& errorText)
{
    errorText.Empty();
    SaneSession session;
    if (!session.Open()) {
        errorText = kNoDeviceManager;
        return false;
    }
    std::vector<SaneDeviceInfo> devices;
    RunWhilePumping([&devices] { devices = ListSaneDevices(); });
    bool chosen = false;
    if (devices.empty()) {
        errorText = WiaErrorText(WIA_S_NO_DEVICE_AVAILABLE);
    } else {
        QStringList entries;
        for (const SaneDeviceInfo& info : devices)
            entries.append(
                QString("%1 %2 (%3)").arg(info.vendor.q(), info.model.q(), info.name.q()).trimmed());
        const int index = ChooseTwainSource(entries, 0);
        // A negative index leaves the outputs unchanged and the error text empty, which lets the
        // caller tell an abandoned choice from an error.
        if (index >= 0) {
            const SaneDeviceInfo& device = devices[static_cast<std::size_t>(index)];
            // Without a name the device could not be opened later, since the name is the id that
            // is stored.
            if (device.name.IsEmpty()) {
                errorText = "Es wurde kein WIA-Gerät ausgewählt.";
            } else {
                deviceId = device.name;
                deviceName = device.model;
                chosen = true;
            }
        }
    }
    ActivateWindowIfVisible(mainWindow);
    // Reached after every outcome of the choice, so an opened session does not stay open.
    session.Close();
    return chosen;
}

bool StartWiaAcquire(CaptureMessageReceiver* window, const CString& deviceId, CString& errorText)
{
    errorText.Empty();
    const CString folder = CreateWiaWorkDir();
    if (folder.IsEmpty()) {
        errorText = "Temporäres WIA-Scanverzeichnis konnte nicht erstellt werden.";
        return false;
    }
    auto job = std::make_unique<WiaScanJob>();
    job->window = window;
    job->workDir = folder;
    job->deviceId = deviceId;
    job->session = std::make_shared<SaneSession>();
    // The result is not tested here: WiaScanThread finds a session that is not open and reports it
    // through the normal result message.
    job->session->Open();
    // A reference of its own, because the job moves into the thread and may be gone when the start
    // throws.
    std::shared_ptr<SaneSession> session = job->session;
    try {
        std::thread(WiaScanThread, std::move(job)).detach();
    } catch (const std::system_error&) {
        session->Close();
        // No result message will follow in this case, so the folder is removed here and not left
        // to the receiver.
        RemoveCaptureWorkDir(folder);
        errorText = WiaErrorText(E_OUTOFMEMORY);
        return false;
    }
    return true;
}

void CloseWiaWindows()
{
    // With no scan running there is no dialog to close, and no call needs to be queued.
    if (WiaThreadId.load() == 0)
        return;
    // Only requests the closing and does not wait for the scan thread, which still posts its
    // result when it ends.
    OnUiThread(
        [] {
            if (RunningDialog())
                RunningDialog()->close();
        },
        false);
}

bool IsWiaScanRunning()
{
    // Turns true once the scan thread has taken its id, which can be shortly after StartWiaAcquire
    // has returned.
    return WiaThreadId.load() != 0;
}
