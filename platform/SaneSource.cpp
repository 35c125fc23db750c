/*
 * Scans pages on a worker thread and hands them over to the program on the user-interface thread,
 * one by one. StartScan launches Work, which queues each page under m_mutex and posts an event to
 * the source itself; event() passes the announcement on to the parent, and ClaimEvent turns it
 * into a message when it arrives there. The program then calls ImageInfo, TransferFront and
 * EndTransfer for the front page. While a worker runs, the device handle belongs to it, so
 * StopWorker must join it before pages are dropped or the device is closed. m_run tells the end of
 * the current scan from that of a stopped one.
 */
#include "platform/SaneSource.h"

#include "platform/DibHeader.h"
#include "platform/SaneDib.h"
#include "platform/SanePageReader.h"
#include "platform/SaneStatus.h"
#include "platform/TwainMemory.h"
#include "platform/TwainSourceDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <vector>

// The number is registered once, on first use; the static initialisation is thread-safe, which
// matters because the worker creates these events too.
QEvent::Type TwainLayerEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TwainLayerEvent::TwainLayerEvent(TW_UINT32 sourceId, TW_UINT16 messageId, SANE_Status scanStatus,
                                 int pageCount)
    : QEvent(EventType()), source(sourceId), message(messageId), status(scanStatus), pages(pageCount)
{
}

// Without an application there is no event loop to run, so the work is done on the calling thread.
// The work may use the caller's local variables by reference, because the thread is joined before
// the return.
void RunWhilePumping(const std::function<void()>& work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread thread([&] {
        work();
        done = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // Work that finished early skips the loop. If it finishes between this test and exec, the
    // queued quit is still waiting and ends the loop at once. User input is held back, so that no
    // click starts something else meanwhile.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread.join();
}

std::unique_ptr<SaneSource> SaneSource::Open(const SaneDeviceInfo& device, TW_UINT32 id, SANE_Status* status)
{
    SANE_Handle handle = nullptr;
    SANE_Status opened = SANE_STATUS_GOOD;
    const QByteArray name = device.name.q().toUtf8();
    RunWhilePumping([&] { opened = sane_open(name.constData(), &handle); });
    if (status)
        *status = opened;
    if (opened != SANE_STATUS_GOOD || !handle)
        return nullptr;
    std::unique_ptr<SaneSource> source(new SaneSource(device, id, handle));
    source->ReadOptions();
    return source;
}

SaneSource::SaneSource(const SaneDeviceInfo& device, TW_UINT32 id, SANE_Handle handle)
    : m_device(device), m_id(id), m_handle(handle)
{
}

// The order matters: the worker uses the handle and this object, and the dialog's callbacks point
// to this object. If the parent window has already deleted the dialog, the pointer is null and the
// delete does nothing.
SaneSource::~SaneSource()
{
    StopWorker();
    delete m_pDialog.data();
    sane_close(m_handle);
}

void SaneSource::ReadOptions()
{
    m_options = ReadSaneScanOptions(m_handle);
}

double SaneSource::Resolution() const
{
    return ReadSaneResolution(m_handle);
}

// False when the source is already enabled. The dialog is built once and shown again on later
// calls with the settings it holds.
bool SaneSource::Enable(const TW_USERINTERFACE& userInterface)
{
    if (m_enabled)
        return false;
    m_parent = static_cast<QObject*>(userInterface.hParent);
    m_enabled = true;
    m_closeRequested = false;
    m_conditionCode = TWCC_SUCCESS;
    if (!userInterface.ShowUI) {
        StartScan();
        return true;
    }
    if (!m_pDialog) {
        auto* window = qobject_cast<QWidget*>(m_parent.data());
        m_pDialog = new TwainSourceDialog(m_device.model.IsEmpty() ? m_device.name : m_device.model,
                                          m_options, InitialSaneScanChoice(m_device.name, m_options), window);
        m_pDialog->onScan = [this] { StartScan(); };
        m_pDialog->onClose = [this] { RequestClose(); };
    }
    m_pDialog->SetScanning(false);
    m_pDialog->SetStatus("Bereit.");
    m_pDialog->show();
    return true;
}

void SaneSource::Disable()
{
    // The worker has to end first, or it could queue another page after the clearing.
    StopWorker();
    {
        std::lock_guard lock(m_mutex);
        m_pages.clear();
    }
    m_enabled = false;
    if (m_pDialog)
        m_pDialog->hide();
}

int SaneSource::PendingCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pages.size());
}

bool SaneSource::ImageInfo(TW_IMAGEINFO* info) const
{
    std::lock_guard lock(m_mutex);
    if (m_pages.empty() || !info)
        return false;
    *info = m_pages.front().info;
    return true;
}

// Copies the page and leaves it in the queue until EndTransfer removes it. The condition code is
// written only on failure.
TW_HANDLE SaneSource::TransferFront(TW_UINT16* conditionCode)
{
    std::lock_guard lock(m_mutex);
    if (m_pages.empty()) {
        *conditionCode = TWCC_SEQERROR;
        return nullptr;
    }
    const QByteArray& dib = m_pages.front().dib;
    TW_HANDLE handle = TwainGlobalAlloc(static_cast<TW_UINT32>(dib.size()));
    if (!handle) {
        *conditionCode = TWCC_LOWMEMORY;
        return nullptr;
    }
    std::memcpy(TwainGlobalLock(handle), dib.constData(), static_cast<std::size_t>(dib.size()));
    TwainGlobalUnlock(handle);
    return handle;
}

int SaneSource::EndTransfer()
{
    std::lock_guard lock(m_mutex);
    if (!m_pages.empty())
        m_pages.pop_front();
    return static_cast<int>(m_pages.size());
}

void SaneSource::Reset()
{
    // Stopped before the lock is taken: the worker needs m_mutex to queue a page, and joining it
    // with the lock held could wait forever.
    StopWorker();
    std::lock_guard lock(m_mutex);
    m_pages.clear();
}

// True for an event of this source even when the message becomes MSG_NULL, since the event is its
// own all the same.
bool SaneSource::ClaimEvent(const QEvent* event, TW_UINT16* message) const
{
    if (!event || event->type() != TwainLayerEvent::EventType())
        return false;
    const auto* layerEvent = static_cast<const TwainLayerEvent*>(event);
    if (layerEvent->source != m_id)
        return false;
    *message = layerEvent->message;
    // A page announced twice was transferred with the first announcement.
    if (*message == MSG_XFERREADY && PendingCount() == 0)
        *message = MSG_NULL;
    return true;
}

void SaneSource::StartScan()
{
    if (m_scanning || !m_enabled)
        return;
    // The former worker must be gone before m_cancel is cleared, or it would miss its order to
    // stop.
    if (m_worker.joinable())
        m_worker.join();
    m_cancel = false;
    m_scanning = true;
    m_conditionCode = TWCC_SUCCESS;
    if (m_pDialog) {
        m_pDialog->SetScanning(true);
        m_pDialog->SetStatus("Scanvorgang läuft...");
    }
    SaneScanChoice choice = InitialSaneScanChoice(m_device.name, m_options);
    // An existing dialog decides, even a hidden one, and its choice is stored for next time;
    // without a dialog the stored or first-time values apply.
    if (m_pDialog) {
        choice = m_pDialog->Choice();
        StoreSaneScanChoice(m_device.name, choice);
    }
    m_worker = std::thread(&SaneSource::Work, this, choice, m_xferCount, ++m_run);
}

void SaneSource::StopWorker()
{
    if (!m_worker.joinable())
        return;
    // The worker stops before its next read and ends the scan itself, so that no call on the device runs
    // beside another: the test device's cancel, run beside a read, closes the pipe that the read uses.
    m_cancel = true;
    m_worker.join();
    // Cleared here because the worker's own end event is still in the queue; event() then ignores
    // it. If scan 4 has started by the time the end of scan 3 arrives, the differing run number
    // keeps it out.
    m_scanning = false;
    if (m_pDialog)
        m_pDialog->SetScanning(false);
}

void SaneSource::Work(SaneScanChoice choice, int pageLimit, int run)
{
    ApplySaneScanChoice(m_handle, choice);
    const bool fromFeeder = IsSaneFeeder(choice.source);
    // Read back after the choice is applied, since the device may have settled on another value
    // than the one asked for.
    const double dotsPerInch = Resolution();
    SANE_Status status = SANE_STATUS_GOOD;
    int pages = 0;
    // A limit of 0 or less, such as the initial -1, means no limit.
    while (!m_cancel && (pageLimit <= 0 || pages < pageLimit)) {
        QByteArray dib;
        status = ReadPage(&dib, dotsPerInch);
        // A stopped scan may end its page early; such a page is not kept.
        if (m_cancel) {
            status = SANE_STATUS_CANCELLED;
            break;
        }
        // An empty feeder is the normal end after at least one page, but an error when the first
        // page is already missing.
        if (status == SANE_STATUS_NO_DOCS && pages > 0) {
            status = SANE_STATUS_GOOD;
            break;
        }
        if (status != SANE_STATUS_GOOD)
            break;
        Page page;
        page.dib = dib;
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.constData());
        std::memset(&page.info, 0, sizeof page.info);
        // Only the whole part is filled, so 299.6 is reported as 300; the fraction stays 0 from
        // the memset.
        const auto whole = static_cast<TW_INT16>(std::lround(dotsPerInch));
        page.info.XResolution.Whole = whole;
        page.info.YResolution.Whole = whole;
        page.info.ImageWidth = header->biWidth;
        page.info.ImageLength = header->biHeight;
        page.info.BitsPerPixel = static_cast<TW_INT16>(header->biBitCount);
        page.info.SamplesPerPixel = header->biBitCount == 24 ? 3 : 1;
        for (int sample = 0; sample < page.info.SamplesPerPixel; ++sample)
            page.info.BitsPerSample[sample] = header->biBitCount == 1 ? 1 : 8;
        page.info.PixelType =
            header->biBitCount == 1 ? TWPT_BW : (header->biBitCount == 8 ? TWPT_GRAY : TWPT_RGB);
        page.info.Compression = TWCP_NONE;
        {
            // The lock covers only the queueing, not the slow read, so that finished pages can be
            // transferred during the scan. The event follows afterwards, so that its receiver
            // finds the page.
            std::lock_guard lock(m_mutex);
            m_pages.push_back(std::move(page));
        }
        ++pages;
        QCoreApplication::postEvent(this, new TwainLayerEvent(m_id, MSG_XFERREADY));
        if (!fromFeeder)
            break;
    }
    // SANE wants this call at the end of each scan, also after a complete one, before options are
    // set again.
    sane_cancel(m_handle);
    auto* ended = new TwainLayerEvent(m_id, MSG_NULL, status, pages);
    ended->run = run;
    QCoreApplication::postEvent(this, ended);
}

SANE_Status SaneSource::ReadPage(QByteArray* dib, double dotsPerInch)
{
    return ReadSanePage(m_handle, m_cancel, dib, dotsPerInch);
}

bool SaneSource::event(QEvent* event)
{
    if (event->type() != TwainLayerEvent::EventType())
        return QObject::event(event);
    const auto* layerEvent = static_cast<const TwainLayerEvent*>(event);
    if (layerEvent->message == MSG_XFERREADY && !m_closeRequested)
        PostToParent(MSG_XFERREADY);
    else if (layerEvent->run == m_run && m_scanning)
        OnScanEnded(layerEvent->status, layerEvent->pages);
    return true;
}

void SaneSource::PostToParent(TW_UINT16 message)
{
    if (m_enabled && m_parent)
        QCoreApplication::postEvent(m_parent.data(), new TwainLayerEvent(m_id, message));
}

void SaneSource::OnScanEnded(SANE_Status status, int pages)
{
    // The end event is the worker's last act, so this join hardly waits.
    if (m_worker.joinable())
        m_worker.join();
    m_scanning = false;
    // A cancelled scan is no error and leaves the condition code at success.
    if (status != SANE_STATUS_GOOD && status != SANE_STATUS_CANCELLED)
        m_conditionCode = ConditionCodeOfSaneStatus(status);
    // An announcement the program could not take (it was waiting in a dialog of the manager) is made
    // again, so that no page stays behind.
    if (PendingCount() > 0 && !m_closeRequested)
        PostToParent(MSG_XFERREADY);
    if (!m_pDialog)
        return;
    m_pDialog->SetScanning(false);
    CString text;
    if (status == SANE_STATUS_CANCELLED)
        text = "Scanvorgang abgebrochen.";
    else if (status != SANE_STATUS_GOOD)
        text.Format("%s (Status: %u).", SaneStatusText(status), static_cast<UINT>(m_conditionCode));
    else if (pages == 1)
        text = "1 Seite gescannt.";
    else
        text.Format("%d Seiten gescannt.", pages);
    m_pDialog->SetStatus(text);
}

void SaneSource::RequestClose()
{
    // Set before the worker is stopped, so that page events already in the queue are not announced
    // any more. The source stays enabled until the program answers with Disable.
    m_closeRequested = true;
    StopWorker();
    PostToParent(MSG_CLOSEDSREQ);
}
