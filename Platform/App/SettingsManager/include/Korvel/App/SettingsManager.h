#pragma once

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/PropagateConstPtr.h"

#include <QString>

namespace Korvel::App
{
// A store kept in the INI file "<user configuration folder>/<organisation>/<name>.ini"
// ($XDG_CONFIG_HOME/Korvel/<name>.ini for the organisation "Korvel").
//
// Every write reaches the shared in-process settings cache at once, so other store objects on
// the same file see it; the file itself is written 200 ms after the last change while the
// creating thread runs an event loop, and at once otherwise, on Flush() and on destruction.
// A file that cannot be read or written is reported once at ERROR and never thrown: its values
// read as the callers' defaults. A damaged file is moved aside ("<file>.damaged-<time>") and the
// values that could still be read from it start the new file. Any thread may call; one mutex
// guards the store.
class SettingsManager : public ISettingsManager
{
public:
    SettingsManager(const QString& name, const QString& organisation);
    ~SettingsManager() override;

    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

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

    // Writes pending changes to the file now.
    void Flush();
    // The absolute path of the INI file.
    QString GetFileName() const;

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
