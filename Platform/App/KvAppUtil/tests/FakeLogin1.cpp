/*
 * Plays logind on a test bus. Each incoming call passes through Record(), which notes it and,
 * while refusing, sends the error reply itself. Inhibit hands out the write end of a pipe and
 * keeps the read end, from which OpenInhibitors() tells whether the client still holds its
 * descriptor. Slots run on the fake's thread while the test reads from its own, so m_mutex guards
 * the shared state.
 */
#include "FakeLogin1.h"

#include <QDBusError>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Korvel::Testing
{
namespace
{
const char CONNECTION_NAME[] = "fake-login1";

QString Flag(bool value)
{
    return value ? "true" : "false";
}
}

FakeLogin1Manager::~FakeLogin1Manager()
{
    for (int readEnd : m_readEnds)
        ::close(readEnd);
}

QStringList FakeLogin1Manager::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void FakeLogin1Manager::Refuse(bool refuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refuse = refuse;
}

int FakeLogin1Manager::OpenInhibitors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int open = 0;
    for (int readEnd : m_readEnds)
    {
        // With a zero timeout poll() only takes a look: 0 means that a writer still exists.
        // POLLHUP is reported without being asked for.
        pollfd entry{readEnd, POLLIN, 0};
        // The read end reports a hang-up once every copy of the write end is closed.
        if (::poll(&entry, 1, 0) == 0 || !(entry.revents & POLLHUP))
            ++open;
    }
    return open;
}

bool FakeLogin1Manager::Record(const QString& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << call;
    // An explicit error reply replaces the automatic one, so what the slot then returns is not
    // sent.
    if (m_refuse)
        sendErrorReply(QDBusError::AccessDenied, "refused by the test");
    return !m_refuse;
}

QDBusUnixFileDescriptor FakeLogin1Manager::Inhibit(const QString& what, const QString& who, const QString& why,
                                                   const QString& mode)
{
    if (!Record(QString("Inhibit(%1,%2,%3,%4)").arg(what, who, why, mode)))
        return QDBusUnixFileDescriptor();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return QDBusUnixFileDescriptor();
    QDBusUnixFileDescriptor writeEnd(ends[1]); // keeps a copy of its own
    ::close(ends[1]);
    // Record() takes and releases this non-recursive mutex itself, so it can be locked only after
    // that call.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readEnds.push_back(ends[0]);
    return writeEnd;
}

void FakeLogin1Manager::Suspend(bool interactive)
{
    Record("Suspend(" + Flag(interactive) + ")");
}

void FakeLogin1Manager::PowerOff(bool interactive)
{
    Record("PowerOff(" + Flag(interactive) + ")");
}

FakeLogin1::FakeLogin1(const QString& address)
    : m_manager(std::make_unique<FakeLogin1Manager>())
    , m_connection(QDBusConnection::connectToBus(address, CONNECTION_NAME))
{
    m_thread.start();
    // Moved before registration, so that even the first call is delivered on m_thread.
    m_manager->moveToThread(&m_thread);
    m_serving = m_connection.isConnected()
                && m_connection.registerObject("/org/freedesktop/login1", m_manager.get(),
                                               QDBusConnection::ExportAllSlots)
                && m_connection.registerService("org.freedesktop.login1");
}

FakeLogin1::~FakeLogin1()
{
    // The names are withdrawn and the connection closed while the thread still runs; the thread is
    // then joined before the members, m_manager among them, are destroyed.
    m_connection.unregisterService("org.freedesktop.login1");
    m_connection.unregisterObject("/org/freedesktop/login1");
    QDBusConnection::disconnectFromBus(CONNECTION_NAME);
    m_thread.quit();
    m_thread.wait();
}
}
