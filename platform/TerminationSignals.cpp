/*
 * Turns a signal into a call on the Qt event loop by way of a non-blocking socket pair. The
 * handler writes to end 0; a notifier owned by the application object watches end 1, empties it
 * and calls the stored reaction. The pair and the handlers are set up once, and later calls only
 * swap the reaction.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int theSignalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe means a reaction is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(theSignalPipe[0], &byte, 1);
}

std::function<void()>& Reaction()
{
    static std::function<void()> reaction;
    return reaction;
}

} // namespace

void WatchTerminationSignals(std::function<void()> reaction)
{
    Reaction() = std::move(reaction);
    if (theSignalPipe[0] >= 0)
        return;
    // If no pair can be made, both signals keep the action they had, and the next call tries
    // again.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, theSignalPipe) != 0) {
        theSignalPipe[0] = theSignalPipe[1] = -1;
        return;
    }
    auto* notifier =
        new QSocketNotifier(theSignalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // Several waiting bytes lead to one reaction; the read ends with an error once the socket
        // is empty.
        while (::read(theSignalPipe[1], bytes, sizeof bytes) > 0) {
        }
        if (Reaction())
            Reaction()();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}
