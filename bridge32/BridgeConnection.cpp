/*
 * Drives the TWAIN source manager through its one entry function and records in three flags of
 * BridgeConnection how far the opening has come. OpenSourceManager has to succeed first; then
 * SelectSource shows the choice, or BeginAcquire opens and enables a source. From then on
 * ProcessSourceEvent hands events to the source, starts TransferPages when images are ready and
 * ends the acquisition when the source asks for it. EndAcquire and CloseSourceManager take the
 * same steps backwards.
 */
#include "bridge32/BridgeConnection.h"

#include "bridge32/BridgeFiles.h"
#include "platform/TwainMemory.h"

#include <QWidget>
#include <cstring>

namespace {

// A null destination addresses the manager itself, otherwise the source is meant. Without an entry
// function the answer is TWRC_FAILURE, so callers treat an unloaded manager like any failed call.
TW_UINT16 Call(BridgeConnection& connection, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 dat,
               TW_UINT16 message, TW_MEMREF data)
{
    if (!connection.entry)
        return TWRC_FAILURE;
    return connection.entry(&connection.application, destination, group, dat, message, data);
}

void FillApplicationIdentity(TW_IDENTITY& identity)
{
    std::memset(&identity, 0, sizeof identity);
    identity.Id = 0;
    identity.Version.MajorNum = 2;
    identity.Version.MinorNum = 0;
    identity.Version.Language = TWLG_GERMAN;
    identity.Version.Country = TWCY_GERMANY;
    SetTwainString(identity.Version.Info, "2.0");
    identity.ProtocolMajor = 1;
    identity.ProtocolMinor = 9;
    identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
    SetTwainString(identity.Manufacturer, "Toran");
    SetTwainString(identity.ProductFamily, "VELK");
    SetTwainString(identity.ProductName, "TORAN-VELK");
}

} // namespace

bool OpenSourceManager(BridgeConnection& connection, QWidget* window, QString& errorText)
{
    connection.window = window;
    // The platform's one source manager stands where the system's 32-bit manager stood.
    connection.library = TwainLoadLibrary("TWAINDSM.DLL");
    if (!connection.library) {
        errorText = "32-Bit-TWAIN-Manager (TWAIN_32.DLL) konnte nicht geladen werden.";
        return false;
    }
    // The entry is looked up by name and then by ordinal 1; only when both are absent does opening
    // fail.
    connection.entry = TwainGetEntryPoint(connection.library, "DSM_Entry");
    if (!connection.entry)
        connection.entry = TwainGetEntryPoint(connection.library, nullptr, 1);
    if (!connection.entry) {
        errorText = "DSM_Entry in TWAIN_32.DLL nicht gefunden.";
        CloseSourceManager(connection);
        return false;
    }
    FillApplicationIdentity(connection.application);
    TW_HANDLE parent = window;
    if (Call(connection, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) != TWRC_SUCCESS) {
        errorText = "32-Bit-TWAIN-DSM konnte nicht geöffnet werden (MSG_OPENDSM).";
        CloseSourceManager(connection);
        return false;
    }
    // Set only after success, so that the CloseSourceManager calls above free the library without
    // closing a manager that never opened.
    connection.managerOpen = true;
    return true;
}

void CloseSourceManager(BridgeConnection& connection)
{
    // The order matters: the source is closed while the manager is still open, and the library
    // goes last because the calls run its code. The cleared entry makes later calls fail in Call.
    EndAcquire(connection);
    if (connection.managerOpen) {
        TW_HANDLE parent = connection.window;
        Call(connection, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
        connection.managerOpen = false;
    }
    if (connection.library)
        TwainFreeLibrary(connection.library);
    connection.library = nullptr;
    connection.entry = nullptr;
}

// Walks the manager's list until the name matches as a whole, without regard to case, or a call
// returns anything but success. identity is written only on a match; of equal names the first
// wins.
bool FindSourceByName(BridgeConnection& connection, const QString& name, TW_IDENTITY& identity)
{
    TW_IDENTITY candidate{};
    TW_UINT16 message = MSG_GETFIRST;
    while (Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, message, &candidate) == TWRC_SUCCESS) {
        if (TwainString(candidate.ProductName).q().compare(name, Qt::CaseInsensitive) == 0) {
            identity = candidate;
            return true;
        }
        message = MSG_GETNEXT;
    }
    return false;
}

int SelectSource(BridgeConnection& connection, const QString& presetName, QString& chosenName,
                 QString& errorText)
{
    std::memset(&connection.source, 0, sizeof connection.source);
    if (!presetName.isEmpty())
        FindSourceByName(connection, presetName, connection.source);
    // The source was zeroed above, so an empty product name means that no preset was given or
    // found. The manager's default then becomes the starting point of the dialog.
    if (TwainString(connection.source.ProductName).IsEmpty())
        Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &connection.source);
    const TW_UINT16 result =
        Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &connection.source);
    if (result == TWRC_SUCCESS) {
        chosenName = TwainString(connection.source.ProductName);
        return 0;
    }
    // Cancelling is no failure, so errorText stays untouched.
    if (result == TWRC_CANCEL)
        return 2;
    errorText = "32-Bit-TWAIN-Quellenauswahl fehlgeschlagen.";
    return 1;
}

bool BeginAcquire(BridgeConnection& connection, const QString& presetName, QString& errorText)
{
    std::memset(&connection.source, 0, sizeof connection.source);
    const bool found = !presetName.isEmpty() && FindSourceByName(connection, presetName, connection.source);
    if (!found && Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &connection.source) !=
                      TWRC_SUCCESS) {
        errorText = "Keine 32-Bit-TWAIN-Scannerquelle gefunden.";
        return false;
    }
    if (Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &connection.source) != TWRC_SUCCESS) {
        errorText = "32-Bit-TWAIN-Scannerquelle konnte nicht geöffnet werden.";
        return false;
    }
    // Set before anything else can fail, so that EndAcquire closes the source again if enabling it
    // fails.
    connection.sourceOpen = true;

    TW_CAPABILITY capability{};
    capability.Cap = CAP_XFERCOUNT;
    capability.ConType = TWON_ONEVALUE;
    capability.hContainer = TwainGlobalAlloc(sizeof(TW_ONEVALUE));
    if (auto* value = static_cast<TW_ONEVALUE*>(TwainGlobalLock(capability.hContainer))) {
        value->ItemType = TWTY_INT16;
        // As a signed 16-bit number 0xFFFF is -1, which in TWAIN means as many images as the
        // source delivers. Acquisition goes on whatever the source answers.
        value->Item = 0xFFFF;
        TwainGlobalUnlock(capability.hContainer);
        Call(connection, &connection.source, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
    }
    TwainGlobalFree(capability.hContainer);

    TW_USERINTERFACE userInterface{};
    // The source shows its own window, and not as a modal one.
    userInterface.ShowUI = 1;
    userInterface.ModalUI = 0;
    userInterface.hParent = connection.window;
    if (Call(connection, &connection.source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface) !=
        TWRC_SUCCESS) {
        errorText = "32-Bit-TWAIN-Scan-Dialog konnte nicht geöffnet werden.";
        EndAcquire(connection);
        return false;
    }
    connection.sourceEnabled = true;
    return true;
}

void EndAcquire(BridgeConnection& connection)
{
    // A source has to be disabled before it is closed. Each step has its own flag, so this can be
    // called at any stage, and the flags are cleared whatever the source answers.
    if (connection.sourceEnabled) {
        TW_USERINTERFACE userInterface{};
        Call(connection, &connection.source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &userInterface);
        connection.sourceEnabled = false;
    }
    if (connection.sourceOpen) {
        Call(connection, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &connection.source);
        connection.sourceOpen = false;
    }
}

bool ProcessSourceEvent(BridgeConnection& connection, QEvent* event, const QString& folder, int& pageCounter)
{
    if (!connection.sourceEnabled)
        return false;
    TW_EVENT sourceEvent{};
    sourceEvent.pEvent = event;
    sourceEvent.TWMessage = MSG_NULL;
    if (Call(connection, &connection.source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &sourceEvent) !=
        TWRC_DSEVENT)
        return false;
    switch (sourceEvent.TWMessage) {
    case MSG_XFERREADY:
        // The source stays enabled afterwards, and a further batch continues the numbers: after
        // three pages the next one is page 4.
        TransferPages(connection, folder, pageCounter);
        break;
    case MSG_CLOSEDSREQ:
    case MSG_CLOSEDSOK:
        // The source is closed before quit ends the event loop.
        EndAcquire(connection);
        if (connection.quit)
            connection.quit(0);
        break;
    default:
        break;
    }
    return true;
}

// Each round fetches one image and then asks how many are left. With three pages waiting, the
// count after each is 2, 1 and 0, and 0 ends the loop.
TW_UINT16 TransferPages(BridgeConnection& connection, const QString& folder, int& pageCounter)
{
    for (;;) {
        TW_IMAGEINFO info{};
        TW_UINT16 result = Call(connection, &connection.source, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info);
        if (result != TWRC_SUCCESS)
            return result;
        TW_HANDLE handle = nullptr;
        result = Call(connection, &connection.source, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
        if (result == TWRC_XFERDONE && handle) {
            // The number is used up even if the file cannot be written: if page 2 fails, the next
            // is still page 3, and page 2 is not announced.
            const int page = ++pageCounter;
            const QString path = PageFilePath(folder, page);
            const std::size_t size = TwainGlobalSize(handle);
            // A block below 40 bytes cannot hold a bitmap header; it gets no file, but its
            // transfer is still ended below.
            const void* block = size >= 40 ? TwainGlobalLock(handle) : nullptr;
            if (block) {
                if (WritePageFile(path, block, size) && connection.announcePage)
                    connection.announcePage(page);
                TwainGlobalUnlock(handle);
            }
            // After a native transfer the memory belongs to the application, so it is freed
            // whether or not a file was written.
            TwainGlobalFree(handle);
        } else if (result == TWRC_FAILURE) {
            TwainGlobalFree(handle);
            TW_PENDINGXFERS pending{};
            // A failed transfer discards all images still waiting, and the code of that reset is
            // returned.
            return Call(connection, &connection.source, DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        }
        TW_PENDINGXFERS pending{};
        // Each image must be acknowledged this way before the next can be fetched.
        result = Call(connection, &connection.source, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
        if (result != TWRC_SUCCESS)
            return result;
        if (pending.Count == 0)
            return TWRC_SUCCESS;
    }
}
