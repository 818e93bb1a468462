/*
 * Counts launches and successful captures in the application store, one key per count. Every
 * increment goes through one locked read-and-store step, while the getters read the store
 * directly; nothing is cached, and no observers are told.
 */
#include "Korvel/Rv/UserSettings/CounterSettings.h"

#include "Korvel/App/SettingValue.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

#include <limits>
#include <mutex>
#include <string>

namespace Korvel::Rv
{
namespace
{
const std::string LaunchCountKey = "Settings/Counter/LaunchCount";
const std::string SuccessVideoCaptureCountKey = "Settings/Counter/SuccessVideoCaptureCount";
const std::string SuccessPhotoCaptureCountKey = "Settings/Counter/SuccessPhotoCaptureCount";
}

struct CounterSettings::Impl
{
    explicit Impl(const std::shared_ptr<IApplicationSettingsManager>& store) : store(store) {}

    std::int64_t Read(const std::string& key) const { return App::ReadSetting<std::int64_t>(*store, key, 0); }

    // A count never wraps around; a damaged count starts again from 0.
    void Increment(const std::string& key)
    {
        // Covers both the read and the store: without it two threads could both read 41 and both
        // store 42, losing one count. The mutex belongs to this object, so increments made through
        // another CounterSettings are not held back.
        std::lock_guard<std::mutex> lock(mutex);
        const std::int64_t count = Read(key);
        // A stored 41 becomes 42, a missing count becomes 1, and -5 also becomes 1. At the largest
        // 64-bit value nothing is written, which avoids signed overflow.
        if (count < std::numeric_limits<std::int64_t>::max())
            store->SetInt64(key, count < 0 ? 1 : count + 1);
    }

    NotNull<std::shared_ptr<IApplicationSettingsManager>> store;
    // Not mutable, as only the non-const Increment locks it.
    std::mutex mutex;
};

CounterSettings::CounterSettings(const std::shared_ptr<IApplicationSettingsManager>& store) : m_impl(new Impl(store)) {}

CounterSettings::~CounterSettings() = default;

void CounterSettings::IncrementLaunchCount()
{
    m_impl->Increment(LaunchCountKey);
}

std::int64_t CounterSettings::GetLaunchCount() const
{
    return m_impl->Read(LaunchCountKey);
}

void CounterSettings::IncrementSuccessVideoCaptureCount()
{
    m_impl->Increment(SuccessVideoCaptureCountKey);
}

void CounterSettings::IncrementSuccessPhotoCaptureCount()
{
    m_impl->Increment(SuccessPhotoCaptureCountKey);
}

std::int64_t CounterSettings::GetSuccessVideoCaptureCount() const
{
    return m_impl->Read(SuccessVideoCaptureCountKey);
}

std::int64_t CounterSettings::GetSuccessPhotoCaptureCount() const
{
    return m_impl->Read(SuccessPhotoCaptureCountKey);
}
}
