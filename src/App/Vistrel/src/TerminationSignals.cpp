#include "Vistrel/TerminationSignals.h"

#include "Korvel/Rv/Module/Common/TerminationHandler.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <glog/logging.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Korvel::Rv
{
namespace
{
int g_writeFd = -1;

extern "C" void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (g_writeFd >= 0)
    {
        const ssize_t written = write(g_writeFd, &number, 1);
        (void)written; // a full pipe already holds a pending request
    }
    errno = savedErrno;
}

constexpr int HANDLED_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t SIGNAL_COUNT = std::size(HANDLED_SIGNALS);

// Qt's own answer to the end of a session closes every window; the request takes the same road
// as the signals instead.
void DisableFallbackSessionManagement()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QGuiApplication::setFallbackSessionManagementEnabled(false);
#pragma GCC diagnostic pop
}
}

struct TerminationSignals::Impl
{
    int fds[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
    QTimer grace;
    struct sigaction previous[SIGNAL_COUNT] = {};
    bool installed = false;
    bool loopStarting = false;
    bool pending = false;
    int requests = 0;
};

TerminationSignals::TerminationSignals(int graceMs)
    : m_impl(new Impl)
{
    m_impl->grace.setSingleShot(true);
    m_impl->grace.setTimerType(Qt::PreciseTimer);
    m_impl->grace.setInterval(graceMs);
    connect(&m_impl->grace, &QTimer::timeout, this, [] {
        LOG(WARNING) << "The program did not quit after the termination request (a modal window held it back); "
                        "ending the event loop now";
        QCoreApplication::quit();
    });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        DisableFallbackSessionManagement();
        // Queued: the session manager's call returns before the program starts to quit.
        connect(
            application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) {
                LOG(INFO) << __PRETTY_FUNCTION__ << ": termination requested by the session manager";
                ++m_impl->requests;
                QMetaObject::invokeMethod(this, [this] { HandleRequest(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, &m_impl->grace, &QTimer::stop);

    if (pipe2(m_impl->fds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no pipe for termination signals, they keep their default action";
        return;
    }
    g_writeFd = m_impl->fds[1];
    m_impl->notifier = new QSocketNotifier(m_impl->fds[0], QSocketNotifier::Read, this);
    connect(m_impl->notifier, &QSocketNotifier::activated, this, [this] { OnSignalReadable(); });

    struct sigaction action = {};
    action.sa_handler = &WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i)
        sigaction(HANDLED_SIGNALS[i], &action, &m_impl->previous[i]);
    m_impl->installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (m_impl->installed)
        for (std::size_t i = 0; i < SIGNAL_COUNT; ++i)
            sigaction(HANDLED_SIGNALS[i], &m_impl->previous[i], nullptr);
    g_writeFd = -1;
    delete m_impl->notifier;
    for (int fd : m_impl->fds)
        if (fd >= 0)
            close(fd);
}

void TerminationSignals::OnEventLoopStarting()
{
    m_impl->loopStarting = true;
    if (m_impl->pending)
        QTimer::singleShot(0, this, [this] { HandleRequest(); });
}

int TerminationSignals::GetRequestCount() const
{
    return m_impl->requests;
}

void TerminationSignals::OnSignalReadable()
{
    unsigned char number = 0;
    while (read(m_impl->fds[0], &number, 1) == 1)
    {
        ++m_impl->requests;
        LOG(INFO) << __PRETTY_FUNCTION__ << ": termination requested by signal " << static_cast<int>(number);
    }
    if (m_impl->loopStarting)
        HandleRequest();
    else
        m_impl->pending = true;
}

void TerminationSignals::HandleRequest()
{
    m_impl->pending = false;
    if (!Module::Common::RequestTermination())
    {
        QCoreApplication::quit();
        return;
    }
    if (!m_impl->grace.isActive())
        m_impl->grace.start();
}
}
