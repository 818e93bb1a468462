#include "Common/PrivacyMonitor.h"

#include "Korvel/Core/EventHandlerList.h"

#include <QTimer>

#include <atomic>
#include <map>

namespace Korvel::Rv
{
using Korvel::Util::AccessStatus;
using Korvel::Util::PrivacyType;

const std::vector<PrivacyType> ALL_PRIVACY_TYPES = {PrivacyType(0), PrivacyType(1), PrivacyType(2),
                                                    PrivacyType(3), PrivacyType(4), PrivacyType(5)};

namespace
{
constexpr AccessStatus kNotDetermined = AccessStatus(2);
constexpr int kPollIntervalMs = 1000;
}

struct PrivacyMonitor::Impl
{
    StatusFunction status;
    Korvel::Core::EventHandlerList<IPrivacyObserver, Korvel::Core::SyncExecutePolicy> observers;
    std::atomic<std::int32_t> registrations{0};
    std::map<PrivacyType, AccessStatus> statuses;
    std::unique_ptr<QTimer> timer;
};

PrivacyMonitor::PrivacyMonitor() : PrivacyMonitor(&Korvel::Util::IsPrivacyAccessGranted) {}

PrivacyMonitor::PrivacyMonitor(StatusFunction status) : m_impl(new Impl)
{
    m_impl->status = std::move(status);
    for (PrivacyType type : ALL_PRIVACY_TYPES)
        m_impl->statuses[type] = m_impl->status(type);
    m_impl->timer = std::make_unique<QTimer>();
    m_impl->timer->setSingleShot(false);
    m_impl->timer->setInterval(kPollIntervalMs);
    QObject::connect(m_impl->timer.get(), &QTimer::timeout, m_impl->timer.get(), [this] { PollNow(); },
                     Qt::DirectConnection);
}

PrivacyMonitor::~PrivacyMonitor()
{
    m_impl->timer.reset();
}

void PrivacyMonitor::RegisterEventHandler(IPrivacyObserver* observer)
{
    if (!observer)
        return;
    m_impl->observers.RegisterEventHandler(observer);
    if (m_impl->registrations.fetch_add(1) == 0)
        m_impl->timer->start();
}

void PrivacyMonitor::UnregisterEventHandler(IPrivacyObserver* observer)
{
    if (!observer)
        return;
    m_impl->observers.UnregisterEventHandler(observer);
    // More unregistrations than registrations must not leave the count below zero, or the
    // next registration would not start polling again.
    std::int32_t count = m_impl->registrations.load();
    while (count > 0 && !m_impl->registrations.compare_exchange_weak(count, count - 1))
    {
    }
    if (count == 1)
        m_impl->timer->stop();
}

AccessStatus PrivacyMonitor::CheckPrivacyAccess(PrivacyType type)
{
    auto found = m_impl->statuses.find(type);
    const AccessStatus previous = found == m_impl->statuses.end() ? kNotDetermined : found->second;
    const AccessStatus current = m_impl->status(type);
    if (current == previous)
        return current;
    m_impl->statuses[type] = current;
    m_impl->observers.PerformAll(&IPrivacyObserver::OnPrivacyAccessChanged, type, current);
    return current;
}

AccessStatus PrivacyMonitor::GetLastPrivacyAccess(PrivacyType type) const
{
    auto found = m_impl->statuses.find(type);
    return found == m_impl->statuses.end() ? kNotDetermined : found->second;
}

bool PrivacyMonitor::IsPolling() const
{
    return m_impl->timer->isActive();
}

int PrivacyMonitor::RegistrationCount() const
{
    return m_impl->registrations.load();
}

void PrivacyMonitor::PollNow()
{
    for (PrivacyType type : ALL_PRIVACY_TYPES)
        CheckPrivacyAccess(type);
}

struct OneTimePrivacyEventHandler::Impl
{
    explicit Impl(const std::shared_ptr<PrivacyMonitor>& m) : monitor(m) {}

    Korvel::NotNull<std::shared_ptr<PrivacyMonitor>> monitor;
    std::function<void(AccessStatus)> callback;
    PrivacyType type = PrivacyType(0);
    std::function<bool(AccessStatus)> predicate;
    bool active = false;
    // Lets a notification notice that its callback destroyed the handler.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

OneTimePrivacyEventHandler::OneTimePrivacyEventHandler(const std::shared_ptr<PrivacyMonitor>& monitor)
    : m_impl(new Impl(monitor))
{
}

OneTimePrivacyEventHandler::~OneTimePrivacyEventHandler()
{
    Deactivate();
    *m_impl->alive = false;
}

void OneTimePrivacyEventHandler::Activate(const std::function<void(AccessStatus)>& callback, PrivacyType type,
                                          const std::function<bool(AccessStatus)>& predicate)
{
    Deactivate();
    m_impl->callback = callback;
    m_impl->type = type;
    m_impl->predicate = predicate;
    m_impl->active = true;
    m_impl->monitor->RegisterEventHandler(this);
}

void OneTimePrivacyEventHandler::OnPrivacyAccessChanged(PrivacyType type, AccessStatus status)
{
    if (!m_impl->active || type != m_impl->type || !m_impl->predicate)
        return;
    if (!m_impl->predicate(status))
        return;
    const std::shared_ptr<bool> alive = m_impl->alive;
    const std::function<void(AccessStatus)> callback = m_impl->callback;
    if (callback)
        callback(status);
    if (*alive)
        Deactivate();
}

void OneTimePrivacyEventHandler::Deactivate()
{
    if (!m_impl->active)
        return;
    m_impl->monitor->UnregisterEventHandler(this);
    m_impl->active = false;
    m_impl->callback = nullptr;
    m_impl->predicate = nullptr;
}
}
