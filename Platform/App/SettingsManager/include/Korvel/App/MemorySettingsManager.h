/*
 * Keeps typed values in memory behind the ISettingsManager interface, without touching a file.
 * Each call is handed to a hidden Impl, which inherits typed access and observer handling from
 * StoreCore, the base that the Impl of SettingsManager shares. The values vanish with the object,
 * and two instances do not see each other's writes.
 */
#pragma once

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/PropagateConstPtr.h"

namespace Korvel::App
{
// A store that lives in memory only, with the same reading rules as SettingsManager. For tests
// and for code that needs a throw-away store.
class MemorySettingsManager : public ISettingsManager
{
public:
    MemorySettingsManager();
    // Defined in the source file because Impl is incomplete here, and destroying the object it
    // points to needs the full type.
    ~MemorySettingsManager() override;

    MemorySettingsManager(const MemorySettingsManager&) = delete;
    MemorySettingsManager& operator=(const MemorySettingsManager&) = delete;

    void RegisterObserver(ISettingsManagerObserver* observer) override;
    void UnregisterObserver(ISettingsManagerObserver* observer) override;
    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value) override;
    void SetInt64(const std::string& key, std::int64_t value) override;
    void SetDouble(const std::string& key, double value) override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    std::vector<std::uint8_t> GetByteArray(const std::string& key,
                                           const std::vector<std::uint8_t>& defaultValue) const override;
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    bool Contains(const std::string& key) const override;
    void Remove(const std::string& key) override;
    bool ContainsGroup(const std::string& group) const override;
    std::vector<std::string> GetGroupKeys(const std::string& group) override;

private:
    // Declared only, so that this header does not expose StoreCore or the container that holds the
    // values.
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
