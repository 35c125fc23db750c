/*
 * Plays the source manager for a CTwain by answering its calls from the fields of one
 * FakeTwainManager. The entry point is a plain function without a context argument, so the
 * constructor puts the fake in a global and the destructor clears it. FakeEntry sorts calls by
 * data group and type and notes those that the tests compare. A failed call leaves its reason in
 * the fake, where the next DAT_STATUS call picks it up.
 */
#include "tests/capture/FakeTwainManager.h"

#include "platform/TwainMemory.h"
#include "platform/TwainSourceManager.h"

#include <cstring>

namespace {

FakeTwainManager* g_fake = nullptr;
// Counts across calls to choose the next bitmap; a new fake starts again at 0.
int g_transfers = 0;

// TWAIN reports a failure in two steps, the return code at once and the reason on a later
// DAT_STATUS call, so the reason is stored here.
TW_UINT16 Fail(TW_UINT16 code)
{
    g_fake->conditionCode = code;
    return TWRC_FAILURE;
}

TW_UINT16 Capability(TW_UINT16 message, TW_CAPABILITY* capability)
{
    if (message == MSG_GET) {
        g_fake->calls << QString("GET %1").arg(capability->ConType == TWON_DONTCARE16 ? "any" : "?");
        capability->ConType = TWON_ONEVALUE;
        // In TWAIN the caller of MSG_GET frees this container, so it is not freed here.
        capability->hContainer = TwainGlobalAlloc(sizeof(TW_ONEVALUE));
        auto* value = static_cast<TW_ONEVALUE*>(TwainGlobalLock(capability->hContainer));
        value->ItemType = TWTY_INT16;
        value->Item = static_cast<TW_UINT16>(g_fake->currentCount);
        TwainGlobalUnlock(capability->hContainer);
        return TWRC_SUCCESS;
    }
    const auto* value = static_cast<const TW_ONEVALUE*>(TwainGlobalLock(capability->hContainer));
    // Type and item are copied out because the pointer must not be used after the unlock.
    const TW_UINT16 type = value->ItemType;
    const TW_UINT32 item = value->Item;
    TwainGlobalUnlock(capability->hContainer);
    g_fake->calls << QString("SET %1 %2").arg(type == TWTY_INT16 ? "INT16" : "UINT16").arg(item);
    // Only the signed type is refused, so a second try with TWTY_UINT16 succeeds.
    if (type == TWTY_INT16 && g_fake->checkStatusOnSignedCount) {
        g_fake->conditionCode = TWCC_BADVALUE;
        return TWRC_CHECKSTATUS;
    }
    return TWRC_SUCCESS;
}

TW_UINT16 FakeEntry(TW_IDENTITY* /*origin*/, TW_IDENTITY* /*destination*/, TW_UINT32 group, TW_UINT16 dat,
                    TW_UINT16 message, TW_MEMREF data)
{
    // A connection can outlive its fake, for instance when it is shut down in TearDown.
    if (!g_fake)
        return TWRC_FAILURE;
    if (group == DG_CONTROL && dat == DAT_STATUS) {
        static_cast<TW_STATUS*>(data)->ConditionCode = g_fake->conditionCode;
        return TWRC_SUCCESS;
    }
    if (group == DG_CONTROL && dat == DAT_PARENT)
        return TWRC_SUCCESS;
    if (group == DG_CONTROL && dat == DAT_IDENTITY) {
        auto* identity = static_cast<TW_IDENTITY*>(data);
        // Only these two messages fill in the identity; for the others, such as opening, the
        // caller's stays as it is.
        if (message == MSG_GETDEFAULT || message == MSG_USERSELECT) {
            std::memset(identity, 0, sizeof *identity);
            identity->Id = 77;
            SetTwainString(identity->ProductName, "Fake");
        }
        return TWRC_SUCCESS;
    }
    if (group == DG_CONTROL && dat == DAT_CAPABILITY)
        return Capability(message, static_cast<TW_CAPABILITY*>(data));
    if (group == DG_CONTROL && dat == DAT_USERINTERFACE) {
        g_fake->calls << (message == MSG_ENABLEDS ? "ENABLEDS" : "DISABLEDS");
        return TWRC_SUCCESS;
    }
    if (group == DG_CONTROL && dat == DAT_EVENT) {
        auto* event = static_cast<TW_EVENT*>(data);
        // Unclaimed events go back to the window for its normal handling.
        if (static_cast<QEvent*>(event->pEvent)->type() != FakeTwainManager::ReadyEventType())
            return TWRC_NOTDSEVENT;
        event->TWMessage = MSG_XFERREADY;
        return TWRC_DSEVENT;
    }
    if (group == DG_IMAGE && dat == DAT_IMAGEINFO) {
        std::memset(data, 0, sizeof(TW_IMAGEINFO));
        return TWRC_SUCCESS;
    }
    if (group == DG_IMAGE && dat == DAT_IMAGENATIVEXFER) {
        g_fake->calls << "NATIVEXFER";
        if (g_fake->nativeResult != TWRC_XFERDONE)
            return Fail(g_fake->nativeCondition);
        // The index stops at the last bitmap: with two in the list, the transfers get 0, 1, 1 and
        // so on.
        const QByteArray bitmap =
            g_fake->bitmaps.value(std::min<qsizetype>(g_transfers++, g_fake->bitmaps.size() - 1));
        TW_HANDLE handle = TwainGlobalAlloc(static_cast<TW_UINT32>(bitmap.size()));
        std::memcpy(TwainGlobalLock(handle), bitmap.constData(), static_cast<std::size_t>(bitmap.size()));
        TwainGlobalUnlock(handle);
        *static_cast<TW_HANDLE*>(data) = handle;
        return TWRC_XFERDONE;
    }
    if (group == DG_CONTROL && dat == DAT_PENDINGXFERS) {
        auto* pending = static_cast<TW_PENDINGXFERS*>(data);
        if (message == MSG_RESET) {
            g_fake->calls << "RESET";
            g_fake->pending = 0;
        } else {
            g_fake->calls << "ENDXFER";
            // Ending a transfer takes one page off the count, but not below 0; a reset drops them
            // all.
            g_fake->pending = std::max(0, g_fake->pending - 1);
        }
        pending->Count = static_cast<TW_UINT16>(g_fake->pending);
        return TWRC_SUCCESS;
    }
    return Fail(TWCC_BADPROTOCOL);
}

} // namespace

FakeTwainManager::FakeTwainManager()
{
    g_fake = this;
    g_transfers = 0;
}

FakeTwainManager::~FakeTwainManager()
{
    g_fake = nullptr;
}

DSMENTRYPROC FakeTwainManager::Entry()
{
    return &FakeEntry;
}

QEvent::Type FakeTwainManager::ReadyEventType()
{
    // Registered once and kept. Each registration gives a new number, so otherwise the type a test
    // sends would not match the one FakeEntry compares.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
