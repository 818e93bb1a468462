#include "Vistrel/TerminationSignals.h"

#include <QCoreApplication>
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

constexpr int HANDLED_SIGNALS[] = {SIGTERM, SIGINT};
}

struct TerminationSignals::Impl
{
    int fds[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
    struct sigaction previous[2] = {};
    bool installed = false;
    bool loopStarting = false;
    bool pending = false;
    int requests = 0;
};

TerminationSignals::TerminationSignals()
    : m_impl(new Impl)
{
    if (pipe2(m_impl->fds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no pipe for termination signals, SIGTERM and SIGINT keep their default action";
        return;
    }
    g_writeFd = m_impl->fds[1];
    m_impl->notifier = new QSocketNotifier(m_impl->fds[0], QSocketNotifier::Read, this);
    connect(m_impl->notifier, &QSocketNotifier::activated, this, [this] { OnSignalReadable(); });

    struct sigaction action = {};
    action.sa_handler = &WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(HANDLED_SIGNALS); ++i)
        sigaction(HANDLED_SIGNALS[i], &action, &m_impl->previous[i]);
    m_impl->installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (m_impl->installed)
        for (std::size_t i = 0; i < std::size(HANDLED_SIGNALS); ++i)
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
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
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
        QCoreApplication::quit();
    else
        m_impl->pending = true;
}
}
