#include "Native/PulseConnection.h"

#include "PulseClient/Queries.h"

#include <glog/logging.h>

#include <mutex>

namespace Native
{
using Pulse::Clock;

struct PulseConnection::Impl
{
    std::chrono::milliseconds timeout;
    Pulse::ThreadedContext context;

    Impl(std::string server, std::chrono::milliseconds requestTimeout, std::chrono::milliseconds keepFailureFor)
        : timeout(requestTimeout)
        , context("Lumetra", std::move(server), keepFailureFor)
    {
    }

    Clock::time_point Deadline() const { return Clock::now() + timeout; }
};

PulseConnection::PulseConnection(std::string server, std::chrono::milliseconds timeout,
                                 std::chrono::milliseconds keepFailureFor)
    : m_impl(std::make_unique<Impl>(std::move(server), timeout, keepFailureFor))
{
}

PulseConnection::~PulseConnection() = default;

std::optional<PulseServerInfo> PulseConnection::ServerInfo()
{
    return Pulse::QueryServerInfo(m_impl->context, m_impl->Deadline());
}

std::optional<PulseSinkInfo> PulseConnection::SinkByName(const std::string& name)
{
    return Pulse::QuerySinkByName(m_impl->context, name, m_impl->Deadline());
}

std::optional<PulseSourceInfo> PulseConnection::SourceByName(const std::string& name)
{
    return Pulse::QuerySourceByName(m_impl->context, name, m_impl->Deadline());
}

std::optional<PulseSourceInfo> PulseConnection::SourceByIndex(std::uint32_t index)
{
    return Pulse::QuerySourceByIndex(m_impl->context, index, m_impl->Deadline());
}

std::vector<PulseSourceInfo> PulseConnection::Sources()
{
    return Pulse::QuerySources(m_impl->context, m_impl->Deadline());
}

namespace
{
std::mutex& BackendMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IPulseBackend>& InstalledBackend()
{
    static std::shared_ptr<IPulseBackend> backend;
    return backend;
}
} // namespace

std::shared_ptr<IPulseBackend> PulseBackend()
{
    std::lock_guard<std::mutex> lock(BackendMutex());
    if (!InstalledBackend())
        InstalledBackend() = std::make_shared<PulseConnection>();
    return InstalledBackend();
}

void SetPulseBackend(std::shared_ptr<IPulseBackend> backend)
{
    std::lock_guard<std::mutex> lock(BackendMutex());
    InstalledBackend() = std::move(backend);
}
} // namespace Native
