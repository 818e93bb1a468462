#pragma once

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/SettingValue.h"
#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/NotNull.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Korvel::App
{
// What every settings class holds: its store and its observers. Values are read from the store
// on every call; a write tells the observers only when what the key reads as has changed.
template <class Observer>
class SettingsClassCore
{
public:
    explicit SettingsClassCore(const std::shared_ptr<ISettingsManager>& store) : m_store(store) {}

    ISettingsManager& Store() const { return *m_store; }
    const std::shared_ptr<ISettingsManager>& StorePointer() const { return m_store.get(); }
    Core::EventHandlerList<Observer>& Observers() { return m_observers; }

    template <class T>
    T Read(const std::string& key, const T& defaultValue) const
    {
        return ReadSetting(*m_store, key, defaultValue);
    }

    // Writes `value`; when the value read afterwards differs from the one read before, calls
    // `notification` on every observer with the new value. Returns whether it changed.
    template <class T, class Notification>
    bool Write(const std::string& key, const T& value, const T& defaultValue, Notification notification)
    {
        if (!WriteSetting(*m_store, key, value, defaultValue))
            return false;
        m_observers.PerformAll(notification, Read(key, defaultValue));
        return true;
    }

    // Writes `value` and tells whether it changed, without telling anybody.
    template <class T>
    bool WriteSilently(const std::string& key, const T& value, const T& defaultValue)
    {
        return WriteSetting(*m_store, key, value, defaultValue);
    }

private:
    NotNull<std::shared_ptr<ISettingsManager>> m_store;
    Core::EventHandlerList<Observer> m_observers;
};

// `value` limited to [low, high]; a NaN becomes `fallback`.
template <class T>
T ClampSetting(T value, T low, T high, T fallback)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        if (std::isnan(value))
            return fallback;
    }
    return std::min(std::max(value, low), high);
}
}
