#pragma once
// The place of a folder's host: the one object through which the folder calls the code above it.
// The application installs every host once at start-up, so a call that finds none is a broken start:
// a debug build stops there, a release build answers null and the caller goes on as without a host.

#include <QtGlobal>

#include <atomic>

template <class Host> class HostSlot
{
public:
    constexpr HostSlot() = default;

    // Answers the host set before.
    Host* Set(Host* host) { return m_Host.exchange(host); }

    // The host or null, without the debug stop: for the few calls that run by design where the
    // application may have installed none.
    Host* Find() const { return m_Host.load(); }

    Host* Get(const char* caller) const
    {
        Host* host = m_Host.load();
        Q_ASSERT_X(host, caller, "no host installed");
        Q_UNUSED(caller);
        return host;
    }

private:
    // Workers read it too.
    std::atomic<Host*> m_Host = nullptr;
};

// Defines SetHost (answers the host set before) and GetHost (the installed host for a call upward)
// of the host class Host, over one slot of the file that uses it.
#define VELK_IMPLEMENT_HOST(Host)                                                                            \
    namespace {                                                                                              \
    constinit HostSlot<Host> the##Host##Slot;                                                                \
    }                                                                                                        \
    Host* Set##Host(Host* host)                                                                              \
    {                                                                                                        \
        return the##Host##Slot.Set(host);                                                                    \
    }                                                                                                        \
    Host* Get##Host()                                                                                        \
    {                                                                                                        \
        return the##Host##Slot.Get("Get" #Host);                                                             \
    }
