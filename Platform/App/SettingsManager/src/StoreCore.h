/*
 * Separates what a settings call means from where the value is kept. The public methods are
 * non-virtual and define key checks, conversion and notification once; a derived class overrides
 * only the protected primitives, whose key arguments arrive non-empty and already converted to
 * QString.
 */
#pragma once

#include "Korvel/App/ISettingsManagerObserver.h"
#include "Korvel/Core/EventHandlerList.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvel::App
{
// What both stores share: typed reading and writing, groups, observers. A store supplies the
// four primitives over its own container of QVariants.
class StoreCore
{
public:
    virtual ~StoreCore() = default;

    void RegisterObserver(ISettingsManagerObserver* observer);
    void UnregisterObserver(ISettingsManagerObserver* observer);

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value);
    void SetInt64(const std::string& key, std::int64_t value);
    void SetDouble(const std::string& key, double value);

    bool GetBool(const std::string& key, bool defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::vector<std::uint8_t> GetByteArray(const std::string& key, const std::vector<std::uint8_t>& defaultValue) const;
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;

    bool Contains(const std::string& key) const;
    void Remove(const std::string& key);
    bool ContainsGroup(const std::string& group) const;
    std::vector<std::string> GetGroupKeys(const std::string& group) const;

protected:
    // The held value, or nothing when the key holds none. Never throws.
    virtual std::optional<QVariant> Lookup(const QString& key) const = 0;
    // Must return with its lock released, because the observers are called right after it and may
    // read the store.
    virtual void Put(const QString& key, const QVariant& value) = 0;
    // Called for absent keys too, which must not fail.
    virtual void Erase(const QString& key) = 0;
    // Full keys including their group, in any order; GetGroupKeys filters and sorts them.
    virtual QStringList AllKeys() const = 0;

private:
    // Common end of the setters; throws std::invalid_argument on an empty key.
    void Write(const std::string& key, const QVariant& value);
    std::optional<QVariant> Find(const std::string& key) const;

    // Observers belong to one store object: a change made through another object on the same file
    // does not reach them.
    Core::EventHandlerList<ISettingsManagerObserver> m_observers;
};
}
