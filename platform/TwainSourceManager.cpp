/*
 * Answers the scanner protocol's calls inside the program and carries them out with SANE. Each
 * call enters through VelkDsmEntry and goes to the one static manager, which handles opening,
 * listing and status itself and passes the rest to the open source with the destination's id. The
 * manager must be opened before sources can be listed or opened, and a source must be enabled
 * before its pictures can be fetched. Failures return a general code and store the reason, which a
 * status call then reads. While the manager waits for a scanner or the selection dialog, a busy
 * mark turns away nested calls.
 */
#include "platform/TwainSourceManager.h"

#include "platform/SaneSource.h"
#include "platform/SaneStatus.h"
#include "platform/TwainMemory.h"
#include "platform/TwainSelectionDialog.h"

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <string>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// With the address sanitizer the scanner backends stay loaded after sane_exit: a leak inside a
// backend (the test device's reader thread frees nothing when a scan is cancelled) is then reported
// under its library's name, which the leak checker's suppressions can name, instead of as an unknown
// module whose addresses may already belong to a library loaded later.
void KeepSaneBackendsLoaded()
{
    std::vector<std::string> backends;
    // The walk only collects names and dlopen follows after it, because the loader holds a lock
    // during the callback. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/sane/libsane-"))
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &backends);
    // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it only marks a library that is
    // already loaded as one to keep.
    for (const std::string& backend : backends)
        dlopen(backend.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepSaneBackendsLoaded() {}
#endif

// A scanner found by SANE, with the protocol id that stands for its name.
struct Device
{
    SaneDeviceInfo info;
    TW_UINT32 id = 0;
};

class SourceManager
{
public:
    TW_UINT16 Call(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup, TW_UINT16 dat,
                   TW_UINT16 message, TW_MEMREF data);

private:
    // Stores the reason where Status will look for it: in the source if one is given, else in the
    // manager. The return value lets a caller fail in one statement.
    TW_UINT16 Fail(TW_UINT16 conditionCode, SaneSource* source = nullptr)
    {
        if (source)
            source->SetConditionCode(conditionCode);
        else
            m_conditionCode = conditionCode;
        return TWRC_FAILURE;
    }
    TW_UINT16 Parent(TW_IDENTITY* origin, TW_UINT16 message, TW_MEMREF data);
    TW_UINT16 Identity(TW_IDENTITY* origin, TW_UINT16 message, TW_MEMREF data);
    TW_UINT16 Status(TW_IDENTITY* destination, TW_MEMREF data);
    TW_UINT16 EntryPoint(TW_MEMREF data);
    TW_UINT16 SourceCall(SaneSource* source, TW_UINT32 dataGroup, TW_UINT16 dat, TW_UINT16 message,
                         TW_MEMREF data);
    TW_UINT16 Capability(SaneSource* source, TW_UINT16 message, TW_CAPABILITY* capability);
    std::vector<Device> ListDevices();
    TW_UINT32 IdOfDevice(const CString& name);
    static void FillIdentity(TW_IDENTITY* identity, const Device& device);
    void CloseAllSources();

    // Opens not yet matched by a close; SANE is shut down when this returns to 0.
    int m_openCount = 0;
    bool m_saneReady = false;
    TW_UINT32 m_nextApplicationId = 0;
    TW_UINT16 m_conditionCode = TWCC_SUCCESS;
    // Entries are never removed, so a scanner keeps its id over new listings and after the manager
    // was closed and opened again.
    std::map<CString, TW_UINT32> m_deviceIds;
    // The result of the last listing, which MSG_GETNEXT and MSG_OPENDS use without asking SANE
    // again.
    std::vector<Device> m_devices;
    // The next source of a walk with MSG_GETFIRST and MSG_GETNEXT.
    std::size_t m_nextListed = 0;
    // The open sources by device id; removing an entry destroys its source.
    std::map<TW_UINT32, std::unique_ptr<SaneSource>> m_sources;
    bool m_busy = false;
};

SourceManager& Manager()
{
    static SourceManager manager;
    return manager;
}

// Cut to the 33 characters an identity field can hold, so that MSG_OPENDS can compare it with a
// name read back from such a field. A model name of 40 characters would otherwise never match.
CString ProductNameOf(const SaneDeviceInfo& info)
{
    return (info.model.IsEmpty() ? info.name : info.model).Left(33);
}

// A marker for "the library is loaded"; the manager lives in this program.
int g_moduleMarker = 0;

// Keeps the manager from being entered again while it waits for a scanner.
class BusyScope
{
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

void SetTwainString(TW_STR32& field, const CString& text)
{
    // Clearing the whole field first leaves a terminating zero after the 33 bytes at most that are
    // copied.
    std::memset(field, 0, sizeof field);
    const QByteArray bytes = text.q().left(33).toLatin1();
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(std::min<qsizetype>(bytes.size(), 33)));
}

CString TwainString(const TW_STR32& field)
{
    // The length is bounded by the field, so a name without a terminating zero is not read past
    // its end.
    return CString(QString::fromLatin1(field, static_cast<qsizetype>(strnlen(field, sizeof field))));
}

// Checks in a fixed order: status, origin, busy mark, parent calls, open manager, then the calls
// that need no open source. Whatever is left needs a destination whose id belongs to an open
// source.
TW_UINT16 SourceManager::Call(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup,
                              TW_UINT16 dat, TW_UINT16 message, TW_MEMREF data)
{
    // Status comes before the other checks so that the reason for a failure can be read even when
    // the manager is busy or not open.
    if (dataGroup == DG_CONTROL && dat == DAT_STATUS)
        return Status(destination, data);
    if (!origin)
        return Fail(TWCC_BADPROTOCOL);
    // Waiting for a scanner or the dialog lets events run, and their handlers may call in here
    // again.
    if (m_busy)
        return Fail(TWCC_SEQERROR);
    if (dataGroup == DG_CONTROL && dat == DAT_PARENT)
        return Parent(origin, message, data);
    if (m_openCount == 0)
        return Fail(TWCC_SEQERROR);
    if (dataGroup == DG_CONTROL && dat == DAT_ENTRYPOINT)
        return EntryPoint(data);
    if (dataGroup == DG_CONTROL && dat == DAT_IDENTITY)
        return Identity(origin, message, data);
    if (!destination)
        return Fail(TWCC_BADDEST);
    const auto found = m_sources.find(destination->Id);
    if (found == m_sources.end())
        return Fail(TWCC_BADDEST);
    return SourceCall(found->second.get(), dataGroup, dat, message, data);
}

// Opens and closes the manager. Opens are counted, so only the first starts SANE and only the last
// close ends it.
TW_UINT16 SourceManager::Parent(TW_IDENTITY* origin, TW_UINT16 message, TW_MEMREF data)
{
    if (message == MSG_OPENDSM) {
        // The data must point to a handle that is not null; its value is not used further.
        if (!data || !*static_cast<TW_HANDLE*>(data))
            return Fail(TWCC_BADVALUE);
        if (!m_saneReady) {
            SANE_Int version = 0;
            if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
                return Fail(TWCC_BUMMER);
            m_saneReady = true;
        }
        // Applications without an id get 1, 2 and so on; one that brings its own id keeps it.
        if (origin->Id == 0)
            origin->Id = ++m_nextApplicationId;
        // Tells the application that this manager offers the entry points of DAT_ENTRYPOINT.
        origin->SupportedGroups |= DF_DSM2;
        ++m_openCount;
        m_conditionCode = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    }
    if (message == MSG_CLOSEDSM) {
        if (m_openCount == 0)
            return Fail(TWCC_SEQERROR);
        // The order matters: sources have to go while SANE is still running, and the backends can
        // be marked to stay only while they are loaded, so sane_exit comes last.
        if (--m_openCount == 0) {
            CloseAllSources();
            m_devices.clear();
            KeepSaneBackendsLoaded();
            sane_exit();
            m_saneReady = false;
        }
        return TWRC_SUCCESS;
    }
    return Fail(TWCC_BADPROTOCOL);
}

TW_UINT16 SourceManager::EntryPoint(TW_MEMREF data)
{
    auto* entry = static_cast<TW_ENTRYPOINT*>(data);
    // A caller's structure that is too small is refused, since filling it would write past its
    // end.
    if (!entry || entry->Size < sizeof(TW_ENTRYPOINT))
        return Fail(TWCC_BADVALUE);
    entry->DSM_Entry = &VelkDsmEntry;
    // Blocks must come from one table on both sides: a handle the program allocates here can be
    // opened by the manager, and the other way round.
    entry->DSM_MemAllocate = &TwainGlobalAlloc;
    entry->DSM_MemFree = &TwainGlobalFree;
    entry->DSM_MemLock = &TwainGlobalLock;
    entry->DSM_MemUnlock = &TwainGlobalUnlock;
    return TWRC_SUCCESS;
}

// Reading a reason also clears it, so a second status call answers success. A destination that is
// not an open source gets the manager's reason, which is where a failed MSG_OPENDS leaves it.
TW_UINT16 SourceManager::Status(TW_IDENTITY* destination, TW_MEMREF data)
{
    auto* status = static_cast<TW_STATUS*>(data);
    if (!status)
        return TWRC_FAILURE;
    status->Data = 0;
    if (destination) {
        const auto found = m_sources.find(destination->Id);
        if (found != m_sources.end()) {
            status->ConditionCode = found->second->ConditionCode();
            found->second->SetConditionCode(TWCC_SUCCESS);
            return TWRC_SUCCESS;
        }
    }
    status->ConditionCode = m_conditionCode;
    m_conditionCode = TWCC_SUCCESS;
    return TWRC_SUCCESS;
}

// Asks SANE for the scanners, network ones included, and replaces the saved list. A failed query
// gives an empty list, just like no scanner.
std::vector<Device> SourceManager::ListDevices()
{
    std::vector<SaneDeviceInfo> found;
    {
        BusyScope busy(m_busy);
        RunWhilePumping([&found] {
            const SANE_Device** list = nullptr;
            if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
                return;
            // The list ends with a null pointer. Its strings belong to SANE and last only until
            // the next query or sane_exit, so they are copied here.
            for (const SANE_Device** device = list; *device; ++device) {
                SaneDeviceInfo info;
                info.name = QString::fromUtf8((*device)->name ? (*device)->name : "");
                info.vendor = QString::fromUtf8((*device)->vendor ? (*device)->vendor : "");
                info.model = QString::fromUtf8((*device)->model ? (*device)->model : "");
                info.type = QString::fromUtf8((*device)->type ? (*device)->type : "");
                found.push_back(info);
            }
        });
    }
    // The saved list changes only after the wait is over and the busy mark is gone.
    m_devices.clear();
    for (const SaneDeviceInfo& info : found)
        m_devices.push_back(Device{info, IdOfDevice(info.name)});
    return m_devices;
}

TW_UINT32 SourceManager::IdOfDevice(const CString& name)
{
    // Source ids start far above the applications' so that the two never meet.
    const auto found = m_deviceIds.find(name);
    if (found != m_deviceIds.end())
        return found->second;
    // The first name gets 1001, the second 1002; as names are never removed, the growing map size
    // cannot give an id twice.
    const auto id = static_cast<TW_UINT32>(1000 + m_deviceIds.size() + 1);
    m_deviceIds.emplace(name, id);
    return id;
}

// Overwrites the whole identity, including the id by which later calls find the source.
void SourceManager::FillIdentity(TW_IDENTITY* identity, const Device& device)
{
    std::memset(identity, 0, sizeof *identity);
    identity->Id = device.id;
    identity->Version.MajorNum = 1;
    identity->Version.MinorNum = 0;
    identity->Version.Language = TWLG_ENGLISH_USA;
    identity->Version.Country = TWCY_USA;
    SetTwainString(identity->Version.Info, "SANE");
    identity->ProtocolMajor = 2;
    identity->ProtocolMinor = 5;
    identity->SupportedGroups = DG_CONTROL | DG_IMAGE | DF_DS2;
    SetTwainString(identity->Manufacturer, device.info.vendor);
    SetTwainString(identity->ProductFamily, device.info.type);
    SetTwainString(identity->ProductName, ProductNameOf(device.info));
}

// Finds, selects, opens and closes sources. The listing calls fill the caller's identity, and its
// id then names the scanner for MSG_OPENDS and MSG_CLOSEDS.
TW_UINT16 SourceManager::Identity(TW_IDENTITY* /*origin*/, TW_UINT16 message, TW_MEMREF data)
{
    auto* identity = static_cast<TW_IDENTITY*>(data);
    if (!identity)
        return Fail(TWCC_BADVALUE);
    switch (message) {
    case MSG_GETDEFAULT: {
        const std::vector<Device> devices = ListDevices();
        if (devices.empty())
            return Fail(TWCC_NODS);
        // The default is simply the first scanner SANE reports; no earlier selection is remembered
        // here.
        FillIdentity(identity, devices.front());
        return TWRC_SUCCESS;
    }
    case MSG_GETFIRST:
    case MSG_GETNEXT: {
        // Only MSG_GETFIRST queries SANE; MSG_GETNEXT goes on in the saved list.
        if (message == MSG_GETFIRST) {
            ListDevices();
            m_nextListed = 0;
        }
        // With two scanners, MSG_GETFIRST gives entry 0, one MSG_GETNEXT entry 1 and the next the
        // end of the list. Only a first call that finds nothing is a failure.
        if (m_nextListed >= m_devices.size())
            return m_devices.empty() && message == MSG_GETFIRST ? Fail(TWCC_NODS) : TWRC_ENDOFLIST;
        FillIdentity(identity, m_devices[m_nextListed++]);
        return TWRC_SUCCESS;
    }
    case MSG_USERSELECT: {
        const std::vector<Device> devices = ListDevices();
        if (devices.empty())
            return Fail(TWCC_NODS);
        QStringList entries;
        int current = -1;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const SaneDeviceInfo& info = devices[i].info;
            entries.append(
                QStringLiteral("%1 %2 (%3)").arg(info.vendor.q(), info.model.q(), info.name.q()).trimmed());
            // The scanner whose id the caller passed in is marked in the dialog; without a match
            // current stays -1.
            if (identity->Id == devices[i].id)
                current = static_cast<int>(i);
        }
        int chosen = -1;
        {
            // The dialog runs its own event loop, so calls that arrive during it must be refused.
            BusyScope busy(m_busy);
            chosen = ChooseTwainSource(entries, current);
        }
        // After a cancel the caller's identity is left as it was.
        if (chosen < 0)
            return TWRC_CANCEL;
        FillIdentity(identity, devices[static_cast<std::size_t>(chosen)]);
        return TWRC_SUCCESS;
    }
    case MSG_OPENDS: {
        // A source can be open only once, whichever application opened it.
        if (m_sources.count(identity->Id))
            return Fail(TWCC_SEQERROR);
        const Device* device = nullptr;
        // An existing list is reused, which saves a slow query.
        if (m_devices.empty())
            ListDevices();
        for (const Device& candidate : m_devices) {
            // An id decides when there is one. With id 0 the product name is compared, and among
            // scanners of the same name the first wins.
            if (candidate.id == identity->Id ||
                (identity->Id == 0 && TwainString(identity->ProductName) == ProductNameOf(candidate.info))) {
                device = &candidate;
                break;
            }
        }
        if (!device)
            return Fail(TWCC_NODS);
        SANE_Status status = SANE_STATUS_GOOD;
        std::unique_ptr<SaneSource> source;
        {
            // Besides refusing nested calls, the mark keeps the device pointer valid: a nested
            // listing would replace the vector it points into.
            BusyScope busy(m_busy);
            source = SaneSource::Open(device->info, device->id, &status);
        }
        // No source together with a good SANE status still has to give a reason, so success is
        // replaced by the general failure code.
        if (!source)
            return Fail(ConditionCodeOfSaneStatus(status) == TWCC_SUCCESS
                            ? TWCC_BUMMER
                            : ConditionCodeOfSaneStatus(status));
        FillIdentity(identity, *device);
        m_sources.emplace(device->id, std::move(source));
        return TWRC_SUCCESS;
    }
    case MSG_CLOSEDS: {
        const auto found = m_sources.find(identity->Id);
        if (found == m_sources.end())
            return Fail(TWCC_NODS);
        // An enabled source must be disabled before it can be closed.
        if (found->second->IsEnabled())
            return Fail(TWCC_SEQERROR);
        m_sources.erase(found);
        return TWRC_SUCCESS;
    }
    default:
        return Fail(TWCC_BADPROTOCOL);
    }
}

// Handles the calls for one open source. Failures are stored in that source, so the application
// must name it in its status call to read them.
TW_UINT16 SourceManager::SourceCall(SaneSource* source, TW_UINT32 dataGroup, TW_UINT16 dat, TW_UINT16 message,
                                    TW_MEMREF data)
{
    if (dataGroup == DG_CONTROL && dat == DAT_EVENT && message == MSG_PROCESSEVENT) {
        auto* event = static_cast<TW_EVENT*>(data);
        TW_UINT16 claimed = MSG_NULL;
        // An event the source does not claim is reported as not its own, so that the application
        // handles it itself.
        if (!event || !source->IsEnabled() ||
            !source->ClaimEvent(static_cast<const QEvent*>(event->pEvent), &claimed))
            return TWRC_NOTDSEVENT;
        event->TWMessage = claimed;
        return TWRC_DSEVENT;
    }
    if (dataGroup == DG_CONTROL && dat == DAT_USERINTERFACE) {
        if (message == MSG_ENABLEDS) {
            auto* userInterface = static_cast<TW_USERINTERFACE*>(data);
            if (!userInterface)
                return Fail(TWCC_BADVALUE, source);
            // Enabling and disabling must alternate; a repeated call is a sequence error and
            // leaves the source as it is.
            if (source->IsEnabled())
                return Fail(TWCC_SEQERROR, source);
            source->Enable(*userInterface);
            return TWRC_SUCCESS;
        }
        if (message == MSG_DISABLEDS) {
            if (!source->IsEnabled())
                return Fail(TWCC_SEQERROR, source);
            source->Disable();
            return TWRC_SUCCESS;
        }
        return Fail(TWCC_BADPROTOCOL, source);
    }
    if (dataGroup == DG_CONTROL && dat == DAT_CAPABILITY)
        return Capability(source, message, static_cast<TW_CAPABILITY*>(data));
    if (dataGroup == DG_CONTROL && dat == DAT_PENDINGXFERS) {
        auto* pending = static_cast<TW_PENDINGXFERS*>(data);
        if (!pending)
            return Fail(TWCC_BADVALUE, source);
        pending->EOJ = 0;
        if (message == MSG_ENDXFER) {
            // The count tells the application whether to fetch another picture after this one.
            pending->Count = static_cast<TW_UINT16>(source->EndTransfer());
            return TWRC_SUCCESS;
        }
        if (message == MSG_RESET) {
            source->Reset();
            pending->Count = 0;
            return TWRC_SUCCESS;
        }
        if (message == MSG_GET) {
            pending->Count = static_cast<TW_UINT16>(source->PendingCount());
            return TWRC_SUCCESS;
        }
        return Fail(TWCC_BADPROTOCOL, source);
    }
    if (dataGroup == DG_IMAGE && dat == DAT_IMAGEINFO && message == MSG_GET) {
        if (!source->IsEnabled() || !source->ImageInfo(static_cast<TW_IMAGEINFO*>(data)))
            return Fail(TWCC_SEQERROR, source);
        return TWRC_SUCCESS;
    }
    if (dataGroup == DG_IMAGE && dat == DAT_IMAGENATIVEXFER && message == MSG_GET) {
        auto* handle = static_cast<TW_HANDLE*>(data);
        if (!handle)
            return Fail(TWCC_BADVALUE, source);
        TW_UINT16 conditionCode = TWCC_SUCCESS;
        *handle = source->IsEnabled() ? source->TransferFront(&conditionCode) : nullptr;
        // Without a picture the source's own reason is passed on; if it gave none, or is not
        // enabled, the call came at the wrong time.
        if (!*handle)
            return Fail(conditionCode == TWCC_SUCCESS ? TWCC_SEQERROR : conditionCode, source);
        return TWRC_XFERDONE;
    }
    return Fail(TWCC_BADPROTOCOL, source);
}

// Only the number of pictures to transfer can be read or set, where -1 means no limit. Values
// travel in a memory block holding one item.
TW_UINT16 SourceManager::Capability(SaneSource* source, TW_UINT16 message, TW_CAPABILITY* capability)
{
    if (!capability)
        return Fail(TWCC_BADVALUE, source);
    if (capability->Cap != CAP_XFERCOUNT)
        return Fail(TWCC_CAPUNSUPPORTED, source);
    if (message == MSG_GET || message == MSG_GETCURRENT || message == MSG_GETDEFAULT) {
        // On success the block passes to the application, which has to free it.
        TW_HANDLE container = TwainGlobalAlloc(sizeof(TW_ONEVALUE));
        if (!container)
            return Fail(TWCC_LOWMEMORY, source);
        auto* value = static_cast<TW_ONEVALUE*>(TwainGlobalLock(container));
        value->ItemType = TWTY_INT16;
        const int count = message == MSG_GETDEFAULT ? -1 : source->XferCount();
        // Narrowed to 16 bits first, so -1 is stored as 0xFFFF and not as 0xFFFFFFFF.
        value->Item = static_cast<TW_UINT16>(static_cast<TW_INT16>(count));
        TwainGlobalUnlock(container);
        capability->ConType = TWON_ONEVALUE;
        capability->hContainer = container;
        return TWRC_SUCCESS;
    }
    if (message == MSG_SET) {
        // The count is fixed while the source is enabled.
        if (source->IsEnabled())
            return Fail(TWCC_SEQERROR, source);
        if (capability->ConType != TWON_ONEVALUE)
            return Fail(TWCC_BADVALUE, source);
        auto* value = static_cast<TW_ONEVALUE*>(TwainGlobalLock(capability->hContainer));
        if (!value)
            return Fail(TWCC_BADVALUE, source);
        // Both values are copied out before the unlock, after which the block must not be read.
        // The block stays the application's and is not freed here.
        const TW_UINT16 itemType = value->ItemType;
        const auto count = static_cast<TW_INT16>(value->Item & 0xFFFF);
        TwainGlobalUnlock(capability->hContainer);
        // An item of 0xFFFF reads as -1 and is accepted; 0 is refused, and so is 40000, which
        // reads as -25536.
        if ((itemType != TWTY_INT16 && itemType != TWTY_UINT16) || count == 0 || count < -1)
            return Fail(TWCC_BADVALUE, source);
        source->SetXferCount(count);
        return TWRC_SUCCESS;
    }
    if (message == MSG_RESET) {
        source->SetXferCount(-1);
        return TWRC_SUCCESS;
    }
    return Fail(TWCC_CAPBADOPERATION, source);
}

// Destroys the sources without the check of MSG_CLOSEDS, so one that is still enabled goes too.
void SourceManager::CloseAllSources()
{
    m_sources.clear();
}

TW_UINT16 VelkDsmEntry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup,
                       TW_UINT16 dataArgumentType, TW_UINT16 message, TW_MEMREF data)
{
    return Manager().Call(origin, destination, dataGroup, dataArgumentType, message, data);
}

// No file is loaded: the one known name, in upper or lower case, gives the address of the marker,
// and other names give null as a failed load would.
TwainModule TwainLoadLibrary(const CString& name)
{
    return name.q().compare("TWAINDSM.DLL", Qt::CaseInsensitive) == 0 ? &g_moduleMarker : nullptr;
}

DSMENTRYPROC TwainGetEntryPoint(TwainModule module, const char* exportName, int ordinal)
{
    if (module != &g_moduleMarker)
        return nullptr;
    // The entry can be asked for by name or, when the name is null, by ordinal 1; a given name
    // makes the ordinal irrelevant.
    if (exportName ? std::strcmp(exportName, "DSM_Entry") == 0 : ordinal == 1)
        return &VelkDsmEntry;
    return nullptr;
}

// Nothing was loaded, so there is nothing to release, and the module value stays usable.
void TwainFreeLibrary(TwainModule /*module*/) {}
