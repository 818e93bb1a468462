/*
 * Gives derived wrappers shared ownership of one settings store, passed at construction or set
 * later. They reach it through Store(), which throws std::logic_error while the pointer is null,
 * so a store must be set before the first read or write.
 */
#pragma once

#include "Korvel/App/ISettingsManager.h"

#include <memory>
#include <stdexcept>

namespace Korvel::App
{
// Holds a share of a settings store.
class SettingsManagerKeeper
{
public:
    SettingsManagerKeeper() = default;
    explicit SettingsManagerKeeper(const std::shared_ptr<ISettingsManager>& settingsManager)
        : m_settingsManager(settingsManager)
    {
    }
    virtual ~SettingsManagerKeeper() = default;

    // A copy shares the same store object, but a later SetSettingsManager on one keeper leaves the
    // other's store unchanged.
    SettingsManagerKeeper(const SettingsManagerKeeper&) = default;
    SettingsManagerKeeper& operator=(const SettingsManagerKeeper&) = default;

    void SetSettingsManager(const std::shared_ptr<ISettingsManager>& settingsManager)
    {
        m_settingsManager = settingsManager;
    }

    const std::shared_ptr<ISettingsManager>& GetSettingsManager() const { return m_settingsManager; }

protected:
    // The store; using a keeper that holds none is a programming error.
    ISettingsManager& Store() const
    {
        if (!m_settingsManager)
            throw std::logic_error("the settings wrapper has no settings store");
        return *m_settingsManager;
    }

private:
    std::shared_ptr<ISettingsManager> m_settingsManager;
};
}
