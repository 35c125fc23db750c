#pragma once
// One scanner opened through SANE as a source of the scanner protocol: its window while it is enabled,
// the pages its worker thread reads (each a packed device-independent bitmap waiting for its
// transfer) and the events it posts to the program's window: a page is ready, or the user asks to
// close. User-interface thread, except the worker.

#include "platform/CString.h"
#include "platform/SaneScanSettings.h"
#include "platform/TwainSourceDialog.h"
#include "platform/TwainTypes.h"

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sane/sane.h>
#include <thread>

struct SaneDeviceInfo
{
    CString name;
    CString vendor;
    CString model;
    CString type;
};

// The event of a source: posted to the program's window with MSG_XFERREADY or MSG_CLOSEDSREQ; the
// source's worker posts it to the source itself, with MSG_NULL when a scan has ended.
class TwainLayerEvent : public QEvent
{
public:
    static QEvent::Type EventType();
    TwainLayerEvent(TW_UINT32 source, TW_UINT16 message, SANE_Status status = SANE_STATUS_GOOD,
                    int pages = 0);

    TW_UINT32 source;
    TW_UINT16 message;
    SANE_Status status;
    int pages;
    // The scan of the source that posted it, so that the end of a stopped scan is not taken for the
    // end of the next one.
    int run = 0;
};

// Runs the work on a thread of its own while the calling thread goes on handling its events, so that a
// slow scanner never freezes the window.
void RunWhilePumping(const std::function<void()>& work);

class SaneSource : public QObject
{
public:
    // Null when the device cannot be opened; the status tells why.
    static std::unique_ptr<SaneSource> Open(const SaneDeviceInfo& device, TW_UINT32 id, SANE_Status* status);
    ~SaneSource() override;

    TW_UINT32 Id() const { return m_id; }
    const SaneDeviceInfo& Device() const { return m_device; }
    bool IsEnabled() const { return m_enabled; }
    bool IsScanning() const { return m_scanning; }
    TW_UINT16 ConditionCode() const { return m_conditionCode; }
    void SetConditionCode(TW_UINT16 code) { m_conditionCode = code; }

    // Shows the source's window (or, without one, starts scanning at once).
    bool Enable(const TW_USERINTERFACE& userInterface);
    // Stops a running scan, drops the pages not transferred and hides the window.
    void Disable();
    int XferCount() const { return m_xferCount; }
    void SetXferCount(int count) { m_xferCount = count; }

    int PendingCount() const;
    bool ImageInfo(TW_IMAGEINFO* info) const;
    // The front page in a new memory block; null when there is none or no memory is left.
    TW_HANDLE TransferFront(TW_UINT16* conditionCode);
    // Drops the front page; the pages still waiting.
    int EndTransfer();
    // Drops every waiting page and stops the scan.
    void Reset();
    // The event is this source's own: its message (MSG_NULL for a page that was taken already).
    bool ClaimEvent(const QEvent* event, TW_UINT16* message) const;
    void StartScan();
    TwainSourceDialog* Dialog() const { return m_pDialog; }

protected:
    bool event(QEvent* event) override;

private:
    struct Page
    {
        QByteArray dib;
        TW_IMAGEINFO info;
    };

    SaneSource(const SaneDeviceInfo& device, TW_UINT32 id, SANE_Handle handle);
    void ReadOptions();
    void Work(SaneScanChoice choice, int pageLimit, int run);
    SANE_Status ReadPage(QByteArray* dib, double dotsPerInch);
    double Resolution() const;
    void StopWorker();
    void PostToParent(TW_UINT16 message);
    void OnScanEnded(SANE_Status status, int pages);
    void RequestClose();

    SaneDeviceInfo m_device;
    TW_UINT32 m_id;
    SANE_Handle m_handle;
    SaneScanOptions m_options;
    int m_xferCount = -1;
    int m_run = 0;
    bool m_enabled = false;
    bool m_scanning = false;
    // The user asked to close: no further page is announced.
    bool m_closeRequested = false;
    TW_UINT16 m_conditionCode = TWCC_SUCCESS;
    QPointer<QObject> m_parent;
    // The window may go first with its parent window.
    QPointer<TwainSourceDialog> m_pDialog;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    mutable std::mutex m_mutex;
    std::deque<Page> m_pages;
};
