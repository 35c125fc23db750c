/*
 * Keeps one map for each kind of event and passes an event to the callbacks registered in its map.
 * The Register functions wrap a callback in a new notify object that the map then owns, the
 * Unregister functions delete it again, and the Notify functions call the callbacks one after
 * another through Broadcast. A registrant has to unregister before it is destroyed, because the
 * map knows only its address and cannot tell that it is gone. Nothing is locked, so the calls must
 * not come from several threads.
 */
#include "tree/TreeNotifications.h"

#include "text/ValueText.h"

#include <QMap>

#include <memory>

namespace {

template <class Notify> class NotifyMap
{
public:
    ~NotifyMap() { qDeleteAll(m_Entries); }

    void Register(const void* registrant, Notify* notify)
    {
        const CString key = NotifyKey(registrant);
        // The old object is fetched first because insert overwrites the pointer under an existing
        // key. It is deleted last, when the map already holds the new one; for a new key it is
        // null and the delete does nothing.
        Notify* before = m_Entries.value(key, nullptr);
        m_Entries.insert(key, notify);
        delete before;
    }

    // The entry leaves the map before its object is deleted, so the map never holds a dangling
    // pointer. With deleteIt 0 the object lives on and the pointer is not returned, so the caller
    // must already have it.
    int Remove(const CString& key, int deleteIt)
    {
        auto found = m_Entries.find(key);
        if (found == m_Entries.end())
            return 0;
        Notify* notify = found.value();
        m_Entries.erase(found);
        if (deleteIt)
            delete notify;
        return 1;
    }

    // The keys are taken first and each looked up again before its call, so that a callback that
    // unregisters another registrant never leaves this walk with a freed object.
    template <class... Args> void Broadcast(Args... args)
    {
        // The calls follow the order of the keys, not that of registration. A key added during the
        // walk is first called at the next broadcast.
        const QList<CString> keys = m_Entries.keys();
        for (const CString& key : keys) {
            Notify* notify = m_Entries.value(key, nullptr);
            if (!notify)
                continue;
            // The local copy keeps the callback alive while it runs, even when it unregisters
            // itself and its notify object is deleted.
            auto callback = notify->GetCallback();
            if (callback)
                callback(args...);
        }
    }

    int Count() const { return static_cast<int>(m_Entries.size()); }

private:
    QMap<CString, Notify*> m_Entries;
};

NotifyMap<CDocumentNotify>& DocumentNotifies()
{
    // Built at the first call, so a registration made during static initialisation already finds a
    // finished map.
    static NotifyMap<CDocumentNotify> map;
    return map;
}
NotifyMap<CTreeEntryNotify>& EntryDeletedNotifies()
{
    static NotifyMap<CTreeEntryNotify> map;
    return map;
}
NotifyMap<CTreeEntryNotify>& EntryModifiedNotifies()
{
    static NotifyMap<CTreeEntryNotify> map;
    return map;
}
NotifyMap<CTreeEntryNotify>& CurrentEntryNotifies()
{
    static NotifyMap<CTreeEntryNotify> map;
    return map;
}
// Nothing registers in these two; their broadcasts reach no listener.
NotifyMap<CDocumentNotify>& DocumentOpenedNotifies()
{
    static NotifyMap<CDocumentNotify> map;
    return map;
}
NotifyMap<CTreeEntryNotify>& TreeSelectionNotifies()
{
    static NotifyMap<CTreeEntryNotify> map;
    return map;
}

} // namespace

CString NotifyKey(const void* registrant)
{
    // The address is only turned into text and never followed. Unregistering needs the same
    // pointer value as registering: a pointer to a second base class of the same object can give
    // another key.
    return PtrToHexStr(static_cast<std::uint64_t>(reinterpret_cast<quintptr>(registrant)));
}

void RegisterDocumentNotify(CDocumentNotify::Callback&& callback, const void* registrant)
{
    DocumentNotifies().Register(registrant, new CDocumentNotify(std::move(callback), registrant));
}

void RegisterEntryDeletedNotify(CTreeEntryNotify::Callback&& callback, const void* registrant)
{
    EntryDeletedNotifies().Register(registrant, new CTreeEntryNotify(std::move(callback), registrant));
}

void RegisterEntryModifiedNotify(CTreeEntryNotify::Callback&& callback, const void* registrant)
{
    EntryModifiedNotifies().Register(registrant, new CTreeEntryNotify(std::move(callback), registrant));
}

void RegisterCurrentEntryNotify(CTreeEntryNotify::Callback&& callback, const void* registrant)
{
    CurrentEntryNotifies().Register(registrant, new CTreeEntryNotify(std::move(callback), registrant));
}

void UnregisterDocumentNotify(const void* registrant)
{
    if (registrant)
        DocumentNotifies().Remove(NotifyKey(registrant), 1);
}

void UnregisterEntryDeletedNotify(const void* registrant)
{
    if (registrant)
        EntryDeletedNotifies().Remove(NotifyKey(registrant), 1);
}

void UnregisterEntryModifiedNotify(const void* registrant)
{
    if (registrant)
        EntryModifiedNotifies().Remove(NotifyKey(registrant), 1);
}

void UnregisterCurrentEntryNotify(const void* registrant)
{
    if (registrant)
        RemoveCurrentEntryNotify(NotifyKey(registrant), 1);
}

int RemoveCurrentEntryNotify(const CString& key, int deleteIt)
{
    return CurrentEntryNotifies().Remove(key, deleteIt);
}

void NotifyDocumentClosed(CTreeDocument* document)
{
    // The callbacks run directly within this call, so the document must stay valid until it
    // returns.
    DocumentNotifies().Broadcast(document);
}

void NotifyDocumentOpened(CTreeDocument* document)
{
    DocumentOpenedNotifies().Broadcast(document);
}

void NotifyEntryDeleted(CObject* entry, void* data)
{
    EntryDeletedNotifies().Broadcast(entry, data);
}

void NotifyEntryModified(CObject* entry, void* data)
{
    EntryModifiedNotifies().Broadcast(entry, data);
}

void NotifyCurrentEntry(CObject* entry, void* data)
{
    CurrentEntryNotifies().Broadcast(entry, data);
}

void NotifyTreeSelectionChanged(CObject* object, void* data)
{
    TreeSelectionNotifies().Broadcast(object, data);
}

int CountDocumentNotifies()
{
    // A registrant that registered twice counts once, as the map holds one object per key.
    return DocumentNotifies().Count();
}

int CountEntryDeletedNotifies()
{
    return EntryDeletedNotifies().Count();
}

int CountEntryModifiedNotifies()
{
    return EntryModifiedNotifies().Count();
}

int CountCurrentEntryNotifies()
{
    return CurrentEntryNotifies().Count();
}
