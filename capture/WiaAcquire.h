#pragma once
// Acquisition in the manner of the system's image-acquisition service, served by SANE: a device list
// for the scanner choice (the id is the SANE device name, the name its model), and a scan whose own
// thread reads the device while the acquisition dialog runs on the user-interface thread; the pages
// are written as "scan....png" into a private work folder and reported with WM_WIASCANDONE. Failures
// carry the service's result codes (HRESULT) and their German texts.

#include "platform/CString.h"
#include "platform/RegisteredMessage.h"

#include <cstdint>
#include <memory>
#include <vector>

class CaptureMessageReceiver;
class QWidget;

// The scan ended: a CRecordMessageEvent<WiaScanResult>, wParam 0.
inline constexpr UINT WM_WIASCANDONE = WM_APP + 215;

using HRESULT = std::int32_t;
inline constexpr HRESULT WIA_ERROR_PAPER_JAM = static_cast<HRESULT>(0x80210002);
inline constexpr HRESULT WIA_ERROR_PAPER_EMPTY = static_cast<HRESULT>(0x80210003);
inline constexpr HRESULT WIA_ERROR_OFFLINE = static_cast<HRESULT>(0x80210005);
inline constexpr HRESULT WIA_ERROR_BUSY = static_cast<HRESULT>(0x80210006);
inline constexpr HRESULT WIA_S_NO_DEVICE_AVAILABLE = static_cast<HRESULT>(0x80210015);

struct WiaScanResult
{
    WiaScanResult();
    ~WiaScanResult();
    WiaScanResult(const WiaScanResult&) = delete;
    WiaScanResult& operator=(const WiaScanResult&) = delete;

    // The page files in the order they were written.
    std::vector<CString> files;
    // The receiver stores the files and removes the folder.
    CString workDir;
    CString errorText;
    // 1 as made; 0 when the scan failed. A cancelled dialog is no failure.
    int success = 1;
};

// Frees the record the owner holds; nothing for null.
void DeleteWiaScanResult(std::unique_ptr<WiaScanResult>& owner);
// Records not yet freed (for leak checks in tests).
int LiveWiaScanResults();

// The device list; true when a device was chosen (a cancel gives false without error text).
bool SelectWiaDevice(QWidget* mainWindow, CString& deviceId, CString& deviceName, CString& errorText);
// Starts the scan with its dialog and does not wait; deviceId may be empty (the first device). True
// when the scan thread runs.
bool StartWiaAcquire(CaptureMessageReceiver* window, const CString& deviceId, CString& errorText);
// Closes the running scan's dialog (through the user-interface thread); the scan reports as usual.
void CloseWiaWindows();
// Whether a scan thread runs.
bool IsWiaScanRunning();

// The German text of a result code; "WIA-Fehler (0x%08X)." for codes outside the table.
CString WiaErrorText(HRESULT result);
// A new owner-only folder "VELK_WIA_<process>_<ticks>" in the program's private temporary folder; empty
// on failure.
CString CreateWiaWorkDir();
