/*
 * Drives a TWAIN scanner through the source manager library: load the library, open the manager,
 * open a source, enable it, then fetch images as the source announces them. The calls have to
 * follow that order and are undone in reverse by CloseSource and Shutdown. Requests go through
 * CallDsm, which leaves the return code and status in members that callers inspect. After Acquire
 * has enabled the source, the window must pass its events to ProcessEvent, which starts transfers
 * and handles close requests. Derived classes receive the images in OnImageTransferred and can
 * steer through OnImageInfo and OnCloseRequest.
 */
#include "capture/CTwain.h"

#include "platform/TwainMemory.h"
#include "platform/TwainSourceManager.h"

#include <QWidget>
#include <cstring>

namespace {

void CopyIdentityText(TW_STR32& field, const CString& text)
{
    SetTwainString(field, TwainIdentityText(text));
}

} // namespace

// Without a parent nothing is opened, and OpenSourceManager has to be called later.
CTwain::CTwain(QObject* parent)
{
    if (parent)
        OpenSourceManager(parent);
}

CTwain::~CTwain()
{
    Shutdown();
}

// Sets the plain values only; FillAppIdentity must follow to pack them into the structure the
// manager reads.
void CTwain::InitAppIdentity()
{
    m_AppIdentity = TwainIdentity();
    m_AppIdentity.majorVersion = 3;
    m_AppIdentity.minorVersion = 5;
    m_AppIdentity.language = TWLG_ENGLISH_USA;
    m_AppIdentity.country = TWCY_USA;
    m_AppIdentity.versionInfo = "3.5";
    m_AppIdentity.manufacturer = "KORVA";
    m_AppIdentity.productFamily = "Generic";
    m_AppIdentity.productName = "Zorur Irod";
}

void CTwain::FillAppIdentity()
{
    TW_IDENTITY& identity = m_TwainAppIdentity;
    // Zeroing first leaves no old bytes behind the texts; the manager assigns the Id when it is
    // opened.
    std::memset(&identity, 0, sizeof identity);
    identity.Id = 0;
    identity.Version.MajorNum = static_cast<TW_UINT16>(m_AppIdentity.majorVersion);
    identity.Version.MinorNum = static_cast<TW_UINT16>(m_AppIdentity.minorVersion);
    identity.Version.Language = static_cast<TW_UINT16>(m_AppIdentity.language);
    identity.Version.Country = static_cast<TW_UINT16>(m_AppIdentity.country);
    CopyIdentityText(identity.Version.Info, m_AppIdentity.versionInfo);
    identity.ProtocolMajor = 2;
    identity.ProtocolMinor = 5;
    // DF_APP2 announces an application that knows TWAIN 2; a manager of that generation answers by
    // adding DF_DSM2 to this same field.
    identity.SupportedGroups = DG_CONTROL | DG_IMAGE | DF_APP2;
    CopyIdentityText(identity.Manufacturer, m_AppIdentity.manufacturer);
    CopyIdentityText(identity.ProductFamily, m_AppIdentity.productFamily);
    CopyIdentityText(identity.ProductName, m_AppIdentity.productName);
}

// True means TWRC_SUCCESS only. Codes such as TWRC_XFERDONE, TWRC_DSEVENT and TWRC_CHECKSTATUS
// give false although they are no failure, so callers expecting them must look at m_nReturnCode.
bool CTwain::CallDsm(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup,
                     TW_UINT16 dataArgumentType, TW_UINT16 message, TW_MEMREF data)
{
    if (!m_library || !m_entry) {
        m_nReturnCode = TWRC_FAILURE;
        return false;
    }
    m_nReturnCode = m_entry(origin, destination, dataGroup, dataArgumentType, message, data);
    if (m_nReturnCode == TWRC_FAILURE || m_nReturnCode == TWRC_CHECKSTATUS) {
        std::memset(&m_Status, 0, sizeof m_Status);
        // Asked at once, because the status belongs to the latest call, and directly through
        // m_entry, so that m_nReturnCode keeps the code of the original request.
        m_entry(origin, destination, DG_CONTROL, DAT_STATUS, MSG_GET, &m_Status);
    }
    return m_nReturnCode == TWRC_SUCCESS;
}

// Does nothing when already open. Each failure after loading frees the library and leaves both
// pointers null, so a later call can start again from the beginning.
bool CTwain::OpenSourceManager(QObject* parent)
{
    if (m_library && m_entry)
        return true;
    std::memset(&m_TwainAppIdentity, 0, sizeof m_TwainAppIdentity);
    if (!parent)
        return false;
    m_pParent = parent;

    m_library = TwainLoadLibrary("TWAINDSM.DLL");
    if (!m_library)
        return false;
    m_entry = m_overrideEntry ? m_overrideEntry : TwainGetEntryPoint(m_library, "DSM_Entry");
    // Falls back to the entry with ordinal 1 when the name is not found.
    if (!m_entry)
        m_entry = TwainGetEntryPoint(m_library, nullptr, 1);
    if (!m_entry) {
        TwainFreeLibrary(m_library);
        m_library = nullptr;
        return false;
    }

    InitAppIdentity();
    FillAppIdentity();
    // The manager expects the address of the window handle, hence the local variable.
    TW_HANDLE window = m_pParent.data();
    if (!CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &window)) {
        m_bManagerOpen = 0;
        TwainFreeLibrary(m_library);
        m_library = nullptr;
        m_entry = nullptr;
        return false;
    }
    m_bManagerOpen = 1;
    std::memset(&m_EntryPoints, 0, sizeof m_EntryPoints);
    // Can be tested only after opening, since the manager sets the flag during that call. If its
    // memory functions cannot be fetched, the table stays zero and the TwainGlobal functions are
    // used.
    if (m_TwainAppIdentity.SupportedGroups & DF_DSM2) {
        m_EntryPoints.Size = sizeof(TW_ENTRYPOINT);
        if (!CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_ENTRYPOINT, MSG_GET, &m_EntryPoints))
            std::memset(&m_EntryPoints, 0, sizeof m_EntryPoints);
    }
    return true;
}

// Cancelling the selection restores both the identity and the held flag, which also undoes the
// default source fetched below.
bool CTwain::SelectSource()
{
    const TW_IDENTITY remembered = m_SourceIdentity;
    const int rememberedHeld = m_bSourceHeld;
    if (!m_bSourceHeld)
        m_bSourceHeld = CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT,
                                &m_SourceIdentity);
    if (CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &m_SourceIdentity)) {
        m_bSourceHeld = 1;
        return true;
    }
    m_SourceIdentity = remembered;
    m_bSourceHeld = rememberedHeld;
    return false;
}

CString CTwain::SourceProductName() const
{
    return TwainString(m_SourceIdentity.ProductName);
}

bool CTwain::OpenSource()
{
    if (!IsDsmOpen())
        return false;
    if (!m_bSourceOpen) {
        if (!m_bSourceHeld)
            m_bSourceHeld = CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT,
                                    &m_SourceIdentity);
        // Addressed to the manager, so the destination is null and the source identity travels as
        // data. Later calls use that identity as their destination.
        m_bSourceOpen =
            CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &m_SourceIdentity);
    }
    return IsSourceOpen();
}

// Returns as soon as the source is enabled; the images come later through ProcessEvent. A source
// that is already enabled gives false.
bool CTwain::Acquire(int imageCount)
{
    if (!IsSourceOpen() && !OpenSource())
        return false;
    if (!SetCapabilityOneValue(CAP_XFERCOUNT, imageCount, true)) {
        // TWRC_CHECKSTATUS means the source took a different value. Asked for 5 where it can only
        // do 1, it is read back as 1 and that value is set.
        if (m_nReturnCode != TWRC_CHECKSTATUS)
            return false;
        int current = 0;
        if (!GetCapabilityOneValue(CAP_XFERCOUNT, &current) ||
            !SetCapabilityOneValue(CAP_XFERCOUNT, current, false))
            return false;
    }
    if (!IsSourceOpen() || m_bSourceEnabled)
        return false;
    TW_USERINTERFACE userInterface{};
    userInterface.ShowUI = 1;
    userInterface.ModalUI = 0;
    userInterface.hParent = m_pParent.data();
    m_bSourceEnabled = CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_USERINTERFACE,
                               MSG_ENABLEDS, &userInterface);
    return m_bSourceEnabled;
}

// The four memory functions pick the manager's function or the program's own by the same table. A
// handle must be freed before Shutdown clears that table, or it would go to the other allocator.
TW_HANDLE CTwain::AllocateMemory(TW_UINT32 size)
{
    return m_EntryPoints.DSM_MemAllocate ? m_EntryPoints.DSM_MemAllocate(size) : TwainGlobalAlloc(size);
}

void CTwain::FreeMemory(TW_HANDLE handle)
{
    if (!handle)
        return;
    if (m_EntryPoints.DSM_MemFree)
        m_EntryPoints.DSM_MemFree(handle);
    else
        TwainGlobalFree(handle);
}

TW_MEMREF CTwain::LockMemory(TW_HANDLE handle)
{
    if (!handle)
        return nullptr;
    return m_EntryPoints.DSM_MemLock ? m_EntryPoints.DSM_MemLock(handle) : TwainGlobalLock(handle);
}

void CTwain::UnlockMemory(TW_HANDLE handle)
{
    if (!handle)
        return;
    if (m_EntryPoints.DSM_MemUnlock)
        m_EntryPoints.DSM_MemUnlock(handle);
    else
        TwainGlobalUnlock(handle);
}

// The container is allocated and freed here, whatever the source answers, and is unlocked before
// the source reads it. On false, m_nReturnCode tells Acquire whether the value was merely
// adjusted.
bool CTwain::SetCapabilityOneValue(TW_UINT16 capability, int value, bool isSigned)
{
    if (!IsSourceOpen())
        return false;
    TW_CAPABILITY request{};
    request.Cap = capability;
    request.ConType = TWON_ONEVALUE;
    request.hContainer = AllocateMemory(sizeof(TW_ONEVALUE));
    auto* item = static_cast<TW_ONEVALUE*>(LockMemory(request.hContainer));
    if (!item) {
        FreeMemory(request.hContainer);
        return false;
    }
    item->ItemType = isSigned ? TWTY_INT16 : TWTY_UINT16;
    // Only the low 16 bits are sent: -1 becomes 65535, which reads as -1 again when the type is
    // TWTY_INT16.
    item->Item = static_cast<TW_UINT32>(static_cast<TW_UINT16>(value));
    UnlockMemory(request.hContainer);
    const bool done =
        CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &request);
    FreeMemory(request.hContainer);
    return done;
}

// Writes the value only on success. The source allocates the container, but the application has to
// free it.
bool CTwain::GetCapabilityOneValue(TW_UINT16 capability, int* value)
{
    if (!IsSourceOpen() || !value)
        return false;
    TW_CAPABILITY request{};
    request.Cap = capability;
    // Leaves the choice of container to the source; anything but a single value is then treated as
    // failure, though still freed.
    request.ConType = TWON_DONTCARE16;
    request.hContainer = nullptr;
    bool done =
        CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &request);
    if (done && request.ConType == TWON_ONEVALUE) {
        const auto* item = static_cast<const TW_ONEVALUE*>(LockMemory(request.hContainer));
        if (item) {
            // The item sits in a 32-bit field, so it is cut to its type first: 65535 yields -1 as
            // TWTY_INT16 but 65535 as TWTY_UINT16.
            switch (item->ItemType) {
            case TWTY_INT8:
                *value = static_cast<TW_INT8>(item->Item & 0xFF);
                break;
            case TWTY_INT16:
                *value = static_cast<TW_INT16>(item->Item & 0xFFFF);
                break;
            case TWTY_UINT8:
                *value = static_cast<TW_UINT8>(item->Item & 0xFF);
                break;
            case TWTY_UINT16:
            case TWTY_BOOL:
                *value = static_cast<TW_UINT16>(item->Item & 0xFFFF);
                break;
            default:
                *value = static_cast<int>(item->Item);
                break;
            }
            UnlockMemory(request.hContainer);
        } else {
            done = false;
        }
    } else {
        done = false;
    }
    FreeMemory(request.hContainer);
    return done;
}

// True means the source has consumed the event and the window must not handle it further. With no
// enabled source, events pass by untouched.
bool CTwain::ProcessEvent(const QEvent* message)
{
    if (!m_bSourceEnabled)
        return false;
    TW_EVENT event{};
    event.pEvent = const_cast<QEvent*>(message);
    event.TWMessage = MSG_NULL;
    CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    // TWRC_DSEVENT is not success for CallDsm, so its result is ignored and the code itself is
    // tested.
    if (m_nReturnCode != TWRC_DSEVENT)
        return false;
    switch (event.TWMessage) {
    case MSG_XFERREADY:
        TransferImages();
        break;
    case MSG_CLOSEDSREQ:
    case MSG_CLOSEDSOK:
        if (OnCloseRequest())
            CloseSource();
        break;
    default:
        break;
    }
    return true;
}

// Fetches images until the source reports none pending. The source stays enabled afterwards, so
// the user can go on scanning until it asks to be closed.
void CTwain::TransferImages()
{
    while (m_bSourceEnabled) {
        TW_IMAGEINFO info{};
        if (!CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info))
            return;
        TW_PENDINGXFERS pending{};
        const int decision = OnImageInfo(info);
        // Decision 1 skips this image: with three pending, ending the transfer leaves two and the
        // loop goes on. Decision 2 discards all pending ones; other values transfer the image.
        if (decision == 1) {
            if (!CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER,
                         &pending) ||
                pending.Count == 0)
                return;
            continue;
        }
        if (decision == 2) {
            CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET,
                    &pending);
            return;
        }
        TW_HANDLE dib = nullptr;
        CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &dib);
        if (m_nReturnCode == TWRC_FAILURE) {
            // A reset that works leaves the failed transfer's condition code in the status.
            CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET,
                    &pending);
            return;
        }
        // A cancelled transfer is not handed on, but still has to be ended below.
        if (m_nReturnCode == TWRC_XFERDONE)
            OnImageTransferred(dib, info);
        // The block is released right after the handler returns, so OnImageTransferred must copy
        // what it wants to keep.
        FreeMemory(dib);
        if (!CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER,
                     &pending) ||
            pending.Count == 0)
            return;
    }
}

// By default, each image is transferred; overrides return 1 to skip it or 2 to drop the rest.
int CTwain::OnImageInfo(const TW_IMAGEINFO& /*info*/)
{
    return 0;
}

// Non-zero lets ProcessEvent close the source.
int CTwain::OnCloseRequest()
{
    return 1;
}

// The flag is cleared only when the source agrees, so it keeps matching the source's state.
bool CTwain::DisableSource()
{
    if (!m_bSourceEnabled)
        return false;
    TW_USERINTERFACE userInterface{};
    if (!CallDsm(&m_TwainAppIdentity, &m_SourceIdentity, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS,
                 &userInterface))
        return false;
    m_bSourceEnabled = 0;
    return true;
}

// Disables before closing, as TWAIN demands. The identity and held flag survive, so the next
// OpenSource takes the same source.
void CTwain::CloseSource()
{
    if (!IsSourceOpen())
        return;
    DisableSource();
    CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &m_SourceIdentity);
    m_bSourceOpen = 0;
    // The cast gives null when the parent is gone or is no widget; a hidden or minimised window is
    // not brought forward.
    auto* window = qobject_cast<QWidget*>(m_pParent.data());
    if (window && window->isVisible() && !window->isMinimized()) {
        window->raise();
        window->activateWindow();
    }
}

// Goes from source to manager to library, since each step needs the next one still open. A second
// call finds no library and returns.
void CTwain::Shutdown()
{
    if (!m_library || !m_entry)
        return;
    if (m_bManagerOpen) {
        CloseSource();
        TW_HANDLE window = m_pParent.data();
        CallDsm(&m_TwainAppIdentity, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &window);
        m_bManagerOpen = 0;
    }
    TwainFreeLibrary(m_library);
    m_library = nullptr;
    m_entry = nullptr;
    // These pointers lead into the library just freed and must not be called again.
    std::memset(&m_EntryPoints, 0, sizeof m_EntryPoints);
}

// TW_STR32 has 34 bytes, so 33 single-byte characters leave room for the closing zero; a text of
// 40 loses its last 7.
CString TwainIdentityText(const CString& text)
{
    return text.Left(33);
}
