// The frame's scan side: the choice of the scanner interface (6023), the scan start (6028, and the
// document form's re-scan through the document command hooks) and the two capture modes (6000, 6007).

#include "app/CMainFrame.h"

#include "app/CScannerInterfaceDialog.h"
#include "app/ScanInbox.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureState.h"
#include "capture/Twain32Bridge.h"
#include "capture/WiaAcquire.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentAnalysis.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "platform/CCmdUI.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FolderRequests.h"

namespace {

const CString ScannerSection = "Scanner";

CString StoredDriverType()
{
    // A profile without a stored driver type reads as "TWAIN", so a first start takes the 64-bit
    // TWAIN path.
    return GetProfileString(ScannerSection, "DriverType", "TWAIN");
}

bool IsDriverType(const CString& stored, const char* kind)
{
    // Case does not matter, so a stored "wia" counts as WIA. The callers test only for WIA and
    // TWAIN32; any other stored text falls through to 64-bit TWAIN.
    return stored.q().compare(QString::fromLatin1(kind), Qt::CaseInsensitive) == 0;
}

} // namespace

CString CMainFrame::CurrentScannerSelectionText() const
{
    // For WIA and the 32-bit bridge the text comes from names kept in the profile, so no driver
    // has to be opened for it. A stored WIA name "X" gives "Aktuell ausgewählt: WIA - X"; with no
    // name only the driver kind is shown.
    const CString driver = StoredDriverType();
    if (IsDriverType(driver, "WIA")) {
        const CString name = GetProfileString(ScannerSection, "WiaDeviceName");
        return name.IsEmpty() ? CString("Aktuell ausgewählt: WIA-Treiber")
                              : CString("Aktuell ausgewählt: WIA - ") + name;
    }
    if (IsDriverType(driver, "TWAIN32")) {
        const CString name = GetProfileString(ScannerSection, "Twain32SourceName");
        return name.IsEmpty() ? CString("Aktuell ausgewählt: 32-Bit TWAIN")
                              : CString("Aktuell ausgewählt: 32-Bit TWAIN - ") + name;
    }
    // The 64-bit case asks the TWAIN side for its product name instead of the profile. An empty
    // name is what leads to the "no scanner chosen" text.
    const CString product = SourceProductName();
    if (!product.IsEmpty())
        return CString(QString("Aktuell ausgewählt: 64-Bit TWAIN - %1").arg(product.q()));
    return "Aktuell ist noch kein Scanner ausgewählt.";
}

int CMainFrame::PreselectedScannerKind() const
{
    const CString driver = StoredDriverType();
    if (IsDriverType(driver, "WIA"))
        return ScannerWia;
    if (IsDriverType(driver, "TWAIN32"))
        return ScannerTwain32;
    return ScannerTwain64;
}

void CMainFrame::BringMainWindowToFront()
{
    // A hidden or minimized window is left as it is: a finished scan does not force it open.
    if (isVisible() && !isMinimized()) {
        raise();
        activateWindow();
    }
}

void CMainFrame::StopScanBackEnds()
{
    // The flag is set by StartScan for bridge and WIA scans only, so a 64-bit TWAIN acquisition is
    // not touched here. It does not tell which of the two is running, hence both stop calls below.
    if (!m_bScanRunning)
        return;
    StopTwain32Bridge();
    CloseWiaWindows();
    m_bScanRunning = false;
}

void CMainFrame::OnScanner_auswahlen()
{
    // This repeats the enable condition of command 6023, so a call that does not come through an
    // enabled menu item is refused too. The selection must not change the driver under a running
    // scan.
    if (IsSourceEnabled() || m_bScanRunning)
        return;
    CScannerInterfaceDialog dialog(CurrentScannerSelectionText(), PreselectedScannerKind(), this);
    dialog.exec();
    const auto status = [this](const CString& text) { ShowStatusText(text); };
    // The chosen kind alone decides, not the result of exec(). A kind outside the three cases
    // leaves the profile and the window order unchanged.
    switch (dialog.GetChosenKind()) {
    case ScannerTwain64:
        if (!IsDsmOpen() && !OpenSourceManager(this)) {
            BringMainWindowToFront();
            AfxMessageBox("TWAIN-Scannertreiber konnte nicht initialisiert werden (64-Bit-TWAINDSM.DLL fehlt "
                          "oder kein TWAIN-Treiber installiert).\n\nTipp: Wählen Sie unter \"Scanner "
                          "auswählen\" den WIA-Treiber.",
                          MB_OK);
            return;
        }
        // The driver type is written only after the source selection succeeded, so an abandoned
        // selection keeps the scanner used before. The same order holds for the two other kinds.
        if (AskScannerDevices(status, [this] { return SelectSource(); })) {
            WriteProfileString(ScannerSection, "DriverType", "TWAIN");
            ShowStatusText(CString(QString("Aktiver Scanner: TWAIN - %1").arg(SourceProductName().q())));
        }
        break;
    case ScannerWia: {
        CString id, name, error;
        // The lambda captures by reference because the selection returns the id, name and error
        // through these locals. A failure with an empty error shows no message.
        if (AskScannerDevices(status, [&] { return SelectWiaDevice(this, id, name, error); })) {
            WriteProfileString(ScannerSection, "DriverType", "WIA");
            // The id is what StartScan later passes to the WIA acquisition; the name serves the
            // display texts only, so an empty name is allowed.
            WriteProfileString(ScannerSection, "WiaDeviceId", id);
            WriteProfileString(ScannerSection, "WiaDeviceName", name);
            ShowStatusText(name.IsEmpty() ? CString("Aktiver Scanner: WIA-Treiber")
                                          : CString("Aktiver Scanner: WIA - ") + name);
        } else if (!error.IsEmpty()) {
            AfxMessageBox(error, MB_OK);
        }
        break;
    }
    case ScannerTwain32: {
        const CString current = GetProfileString(ScannerSection, "Twain32SourceName");
        CString chosen, error;
        if (AskScannerDevices(status, [&] { return SelectTwain32Source(this, current, chosen, error); })) {
            WriteProfileString(ScannerSection, "DriverType", "TWAIN32");
            // StartScan reads this name back and hands it to the bridge as the source to scan
            // from.
            WriteProfileString(ScannerSection, "Twain32SourceName", chosen);
            ShowStatusText(CString("Aktiver Scanner: 32-Bit TWAIN - ") + chosen);
        } else if (!error.IsEmpty()) {
            AfxMessageBox(error, MB_OK);
        }
        break;
    }
    default:
        return;
    }
    BringMainWindowToFront();
}

// Returns 1 once an acquisition has been started and 0 otherwise. The return does not wait for
// pages: bridge and WIA results arrive later through OnScanMessage. Called while a scan is
// running, it offers to cancel that scan and returns 0 even after a Yes, so a new scan needs
// another call.
int CMainFrame::StartScan()
{
    if (IsSourceEnabled() || m_bScanRunning) {
        if (AfxMessageBox("Es läuft noch ein Scanvorgang.\n\nSoll er abgebrochen werden?",
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        // Both back ends are stopped without asking which one was running. The 64-bit source is
        // handled separately below: TWAIN requires an enabled source to be disabled before it is
        // closed.
        StopTwain32Bridge();
        CloseWiaWindows();
        if (IsSourceEnabled()) {
            DisableSource();
            CloseSource();
        }
        m_bScanRunning = false;
        // With the folder name gone, bridge messages still waiting in the queue have no effect on
        // pages: OnTwain32Page returns at once and OnTwain32Done finds no folder to read.
        m_strTwain32WorkDir.Empty();
        BringMainWindowToFront();
        ShowStatusText("Scanvorgang abgebrochen.");
        return 0;
    }
    const CString driver = StoredDriverType();
    if (IsDriverType(driver, "TWAIN32")) {
        const CString source = GetProfileString(ScannerSection, "Twain32SourceName");
        // The count must start at zero here, because OnTwain32Page adds to it during the scan and
        // OnTwain32Done builds the closing text from the total.
        m_nTwain32PageCount = 0;
        // The flag is raised before the start call, so events handled during that call already see
        // a running scan. A failed start takes it back below; otherwise command 6023 would stay
        // disabled.
        m_bScanRunning = true;
        CString error;
        if (StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), source, m_strTwain32WorkDir, error)) {
            ShowStatusText("32-Bit-TWAIN-Scannerdialog geöffnet...");
            return 1;
        }
        m_bScanRunning = false;
        if (!error.IsEmpty())
            AfxMessageBox(error, MB_OK);
        return 0;
    }
    if (IsDriverType(driver, "WIA")) {
        const CString device = GetProfileString(ScannerSection, "WiaDeviceId");
        m_bScanRunning = true;
        CString error;
        if (StartWiaAcquire(CaptureMessageReceiver::MainFrame(), device, error)) {
            ShowStatusText("WIA-Scannerdialog geöffnet...");
            return 1;
        }
        m_bScanRunning = false;
        if (!error.IsEmpty())
            AfxMessageBox(error, MB_OK);
        return 0;
    }
    // The source manager stays open between scans, so it is opened only when no earlier scan or
    // selection has done so.
    if (!IsDsmOpen() && !OpenSourceManager(this)) {
        AfxMessageBox("TWAIN-Scannertreiber konnte nicht initialisiert werden.\n\nTipp: Falls kein "
                      "64-Bit-TWAIN-Treiber installiert ist, wählen Sie unter \"Scanner auswählen\" den "
                      "WIA-Treiber.",
                      MB_OK);
        return 0;
    }
    // Each 64-bit scan begins with a freshly opened source; one left over from an earlier scan is
    // closed first. This path does not set m_bScanRunning, as IsSourceEnabled reports its running
    // state.
    CloseSource();
    if (!OpenSource()) {
        AfxMessageBox("Keine TWAIN-Scannerquelle verfügbar oder ausgewählt.", MB_OK);
        return 0;
    }
    if (Acquire(-1))
        return 1;
    CloseSource();
    AfxMessageBox(CString(QString("Der TWAIN-Scanvorgang konnte nicht gestartet werden (Status: %1).")
                              .arg(ConditionCode())),
                  MB_OK);
    return 0;
}

void CMainFrame::OnScannen()
{
    // The request climbs from the current entry towards the root to find out whether the entry
    // lies inside a folder. If it does not, the user is told about the inbox directory, and the
    // scan still goes ahead.
    if (CTreeEntry* entry = GetCurrentTreeEntry()) {
        CttIstInnerhalbOrdner request;
        entry->AcceptToTop(&request);
        if (!request.GetInside()) {
            CString text = StringTableText(1527);
            text.Replace("%s", CString(theOptions.Eingangsverzeichnis));
            AfxMessageBox(text, MB_OK);
        }
    }
    EnsureScanInbox(true);
    StartScan();
}

void CMainFrame::OnCaptureMode(int mode)
{
    // The analysis has to start before the document under capture is cleared below, or there would
    // be nothing left to analyse. The cast gives null, and no analysis, when there is no document
    // or it is of another class.
    if (theOptions.KiAutoNachScan)
        if (auto* document = dynamic_cast<CDokumentendatei*>(GetDocumentUnderCapture()))
            StartKiGroupAnalysis(*document);
    SetCaptureMode(mode);
    SetDocumentUnderCapture(nullptr);
    SetCapturePageCount(0);
}

void CMainFrame::InstallScanCommands()
{
    SetCommandHandler(
        6023, [this] { OnScanner_auswahlen(); },
        [this](CCmdUI& state) { state.Enable(!IsSourceEnabled() && !m_bScanRunning); });
    SetCommandHandler(6028, [this] { OnScannen(); });
    // Modes 1 and 0 share one stored value and each check mark compares against it, so the two
    // commands behave like a pair of radio buttons.
    SetCommandHandler(
        6000, [this] { OnCaptureMode(1); },
        [](CCmdUI& state) { state.SetCheck(GetCaptureMode() == 1 ? 1 : 0); });
    SetCommandHandler(
        6007, [this] { OnCaptureMode(0); },
        [](CCmdUI& state) { state.SetCheck(GetCaptureMode() == 0 ? 1 : 0); });
}
