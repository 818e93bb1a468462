/*
 * Counts requests to keep the machine awake, in two layers. A UserView forwards to its
 * MultiUserPowerManager, which counts per user and passes each accepted call on to the shared
 * manager. BackendPowerManager counts those calls in total and holds one inhibitor while its count
 * is above zero. Locks are taken in that order too: m_impl->mutex first, then the shared manager's
 * m_mutex.
 */
#include "Korvel/App/PowerManager.h"

#include "Korvel/App/IPowerBackend.h"

#include <QCoreApplication>

#include <glog/logging.h>

#include <map>
#include <mutex>

namespace Korvel::App
{
namespace
{
class BackendPowerManager : public IPowerManager
{
public:
    void PreventSleep() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tests the old value: of three calls in a row only the first, which sees 0, reaches the
        // backend. If that Inhibit() fails, m_handle is -1 and the next attempt comes after the
        // count has returned to 0.
        if (m_count++ == 0)
        {
            // Kept until the release, because the handle means something only to the backend that
            // issued it, and SetPowerBackendForTests() may switch backends in between.
            m_backend = GetPowerBackend();
            const QString who = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Lumetra")
                                                                             : QCoreApplication::applicationName();
            m_handle = m_backend->Inhibit("sleep:idle", who, "Recording");
        }
    }

    void AllowSleep() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count == 0)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": AllowSleep without PreventSleep";
            return;
        }
        if (--m_count == 0 && m_backend)
        {
            m_backend->ReleaseInhibitor(m_handle);
            m_backend.reset();
            m_handle = -1;
        }
    }

private:
    std::mutex m_mutex;
    int m_count = 0;
    int m_handle = -1;
    std::shared_ptr<IPowerBackend> m_backend;
};
}

std::shared_ptr<IPowerManager> CreateDefaultImplPowerManager()
{
    return std::make_shared<BackendPowerManager>();
}

struct MultiUserPowerManager::Impl
{
    std::shared_ptr<IPowerManager> shared;
    mutable std::mutex mutex;
    std::map<QString, int> counts;
};

class MultiUserPowerManager::UserView : public IPowerManager
{
public:
    UserView(std::weak_ptr<MultiUserPowerManager> owner, QString userId)
        : m_owner(std::move(owner))
        , m_userId(std::move(userId))
    {
    }

    // A user that goes away without balancing its calls must not keep the machine awake, so
    // whatever it still holds is given back.
    ~UserView() override
    {
        if (auto owner = m_owner.lock())
            owner->ReleaseUser(m_userId);
    }

    void PreventSleep() override
    {
        if (auto owner = m_owner.lock())
            owner->Prevent(m_userId);
    }

    void AllowSleep() override
    {
        auto owner = m_owner.lock();
        if (owner && !owner->Allow(m_userId))
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": AllowSleep without PreventSleep for user " << m_userId.toStdString();
    }

private:
    // Weak, so a view does not keep the manager alive; once the manager is gone, the view's calls
    // do nothing.
    std::weak_ptr<MultiUserPowerManager> m_owner;
    QString m_userId;
};

MultiUserPowerManager::MultiUserPowerManager(std::shared_ptr<IPowerManager> shared)
    : m_impl(new Impl{std::move(shared), {}, {}})
{
}

MultiUserPowerManager::~MultiUserPowerManager() = default;

std::shared_ptr<IPowerManager> MultiUserPowerManager::GetPowerManager(const QString& userId)
{
    // weak_from_this() needs the manager to be owned by a shared_ptr; otherwise the view gets an
    // empty pointer and has no effect.
    return std::make_shared<UserView>(weak_from_this(), userId);
}

int MultiUserPowerManager::GetPreventCount(const QString& userId) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const auto found = m_impl->counts.find(userId);
    return found == m_impl->counts.end() ? 0 : found->second;
}

void MultiUserPowerManager::Prevent(const QString& userId)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    ++m_impl->counts[userId];
    if (m_impl->shared)
        m_impl->shared->PreventSleep();
}

bool MultiUserPowerManager::Allow(const QString& userId)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto found = m_impl->counts.find(userId);
    // Refused before the shared count is touched, so one user's surplus call cannot use up another
    // user's request.
    if (found == m_impl->counts.end() || found->second == 0)
        return false;
    if (--found->second == 0)
        m_impl->counts.erase(found);
    // Called under the lock so that the shared count stays equal to the sum of the user counts.
    if (m_impl->shared)
        m_impl->shared->AllowSleep();
    return true;
}

void MultiUserPowerManager::ReleaseUser(const QString& userId)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto found = m_impl->counts.find(userId);
    if (found == m_impl->counts.end())
        return;
    // The shared manager counts calls, not users: a user with a count of 2 needs two AllowSleep()
    // calls.
    for (int i = 0; i < found->second; ++i)
        if (m_impl->shared)
            m_impl->shared->AllowSleep();
    m_impl->counts.erase(found);
}
}
