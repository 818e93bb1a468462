/*
 * Asks logind over D-Bus to block sleep, to suspend or to power off. Requests go through Call(),
 * which blocks the calling thread and turns a dead connection into an ordinary error reply, so
 * that there is one failure path to check. Suspend and PowerOff share Act(). Inhibit keeps the
 * descriptor logind returns in m_inhibitors, and the inhibition lasts until ReleaseInhibitor() or
 * the backend's destruction drops it.
 */
#include "Korvel/App/LogindPowerBackend.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

#include <glog/logging.h>

#include <map>
#include <mutex>

namespace Korvel::App
{
namespace
{
const char LOGIN1_SERVICE[] = "org.freedesktop.login1";
const char LOGIN1_PATH[] = "/org/freedesktop/login1";
const char LOGIN1_MANAGER[] = "org.freedesktop.login1.Manager";
// logind answers at once; a bus that does not answer within this time counts as a failure.
constexpr int CALL_TIMEOUT_MS = 10000;

class LogindPowerBackend : public IPowerBackend
{
public:
    explicit LogindPowerBackend(const QDBusConnection& bus)
        : m_bus(bus)
    {
    }

    int Inhibit(const QString& what, const QString& who, const QString& why) override
    {
        const QDBusMessage reply = Call("Inhibit", {what, who, why, QStringLiteral("block")});
        const QDBusReply<QDBusUnixFileDescriptor> descriptor(reply);
        // Fails both for an error reply or one of another type, and for a reply whose descriptor
        // is unusable. No handle is used up.
        if (!descriptor.isValid() || !descriptor.value().isValid())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << what.toStdString() << " inhibitor not taken: "
                         << ErrorText(reply);
            return -1;
        }
        // Locked only after the bus call, so a slow logind does not hold up ReleaseInhibitor() on
        // another thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Handles count up from 1, which keeps -1 free to report failure.
        const int handle = ++m_lastHandle;
        // The stored copy keeps the descriptor open after the reply is destroyed.
        m_inhibitors.emplace(handle, descriptor.value());
        VLOG(30) << __PRETTY_FUNCTION__ << ": " << what.toStdString() << " inhibitor " << handle << " taken";
        return handle;
    }

    // A handle of -1 is ignored silently, so a caller may hand back the result of a failed
    // Inhibit().
    void ReleaseInhibitor(int handle) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Destroying the descriptor closes it, which ends the inhibition.
        if (m_inhibitors.erase(handle) == 0 && handle != -1)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": no inhibitor " << handle;
    }

    bool Suspend() override { return Act("Suspend"); }
    bool PowerOff() override { return Act("PowerOff"); }

private:
    QDBusMessage Call(const char* method, const QList<QVariant>& arguments) const
    {
        if (!m_bus.isConnected())
            return QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("not connected to the bus"));
        QDBusMessage message = QDBusMessage::createMethodCall(LOGIN1_SERVICE, LOGIN1_PATH, LOGIN1_MANAGER, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, CALL_TIMEOUT_MS);
    }

    bool Act(const char* method) const
    {
        // The argument is logind's interactive flag: false means that no user is asked to
        // authorize the request.
        const QDBusMessage reply = Call(method, {false});
        if (reply.type() == QDBusMessage::ReplyMessage)
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": " << method << " requested";
            return true;
        }
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << method << " refused: " << ErrorText(reply);
        return false;
    }

    static std::string ErrorText(const QDBusMessage& reply)
    {
        if (reply.type() != QDBusMessage::ErrorMessage)
            return "unexpected answer of logind";
        return (reply.errorName() + ": " + reply.errorMessage()).toStdString();
    }

    QDBusConnection m_bus;
    std::mutex m_mutex;
    int m_lastHandle = 0;
    std::map<int, QDBusUnixFileDescriptor> m_inhibitors;
};
}

std::shared_ptr<IPowerBackend> CreateLogindPowerBackend(const QDBusConnection& bus)
{
    return std::make_shared<LogindPowerBackend>(bus);
}
}
