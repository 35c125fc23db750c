#pragma once
// The main program's side of the scanner bridge program VelkTwain32: it starts the bridge from the
// program's own folder with a private work folder, runs the source selection modally and an
// acquisition in the background, reads the bridge's result file and stops a running bridge.
//
// The bridge announces each page file on a local socket whose name the client passes as "--parent";
// the client posts WM_TWAIN32PAGE (wParam the page number) to the window it is given. A watcher thread
// waits for the acquisition's bridge and posts WM_TWAIN32DONE with a Twain32ScanResult. The settings
// ("Scanner"/"Twain32SourceName") are the caller's. User-interface thread unless said otherwise.

#include "platform/CString.h"
#include "platform/RegisteredMessage.h"

#include <QStringList>
#include <memory>

class CaptureMessageReceiver;
class QWidget;

// One page file of the bridge is complete: wParam its number, lParam 0.
inline constexpr UINT WM_TWAIN32PAGE = WM_APP + 213;
// The acquisition's bridge ended: a CRecordMessageEvent<Twain32ScanResult>, wParam 0.
inline constexpr UINT WM_TWAIN32DONE = WM_APP + 214;

struct Twain32ScanResult
{
    // The acquisition's work folder; the receiver stores its remaining page files and removes it.
    CString workDir;
    // Filled only when the exit code is not 0: the bridge's own text.
    CString errorText;
    // Not 0: failure.
    int exitCode = 1;
};

// Frees the record the owner holds; nothing for null.
void DeleteTwain32ScanResult(std::unique_ptr<Twain32ScanResult>& owner);

// Lets the user choose a source in the bridge; waits for it (the window disabled meanwhile). True when
// a name was chosen; a cancel gives false with an empty error text.
bool SelectTwain32Source(QWidget* mainWindow, const CString& currentName, CString& chosenName,
                         CString& errorText);
// Starts an acquisition and does not wait. window receives WM_TWAIN32PAGE and WM_TWAIN32DONE. workDir
// is the folder of the page files "page_0001.bmp", .... True when the bridge runs.
bool StartTwain32Acquire(CaptureMessageReceiver* window, const CString& sourceName, CString& workDir,
                         CString& errorText);
// Ends a running acquisition's bridge: asks it to close, kills it after 1500 ms. Its watcher still
// reports the end.
void StopTwain32Bridge();

// Runs the bridge with the arguments in a nested event loop: the window is disabled and timer events
// are held back, so that no deferred job runs meanwhile. exitCode is 1 until the bridge ends. True when
// the bridge ended by itself; a quit of the program meanwhile ends the bridge and is repeated.
bool RunBridgeModal(QWidget* window, const QStringList& arguments, int& exitCode, CString& errorText);

// "VelkTwain32" beside the running program (or the path set below); empty when there is no such file.
CString GetTwain32BridgePath();
// Tests start another program as the bridge; empty goes back to the one beside the program.
void SetTwain32BridgePath(const CString& path);
// A new owner-only folder "VELK_TWAIN32_<process>_<ticks>" in the program's private temporary folder,
// never one that existed; empty on failure.
CString CreateTwain32WorkDir();
// The text of a UTF-8 file of 1 to 65535 bytes (a byte-order mark is kept); empty otherwise.
CString ReadUtf8TextFile(const CString& path);
// Brings the window forward when it is visible and not minimised.
void ActivateWindowIfVisible(QWidget* window);

// Tests: the watcher thread of the next acquisitions fails to start.
void SimulateTwain32WatcherStartFailure(bool fails);
