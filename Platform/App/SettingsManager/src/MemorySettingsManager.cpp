/*
 * Stores QVariants in an ordered map and leaves key checks, type conversion and observer calls to
 * StoreCore. A public call goes through the Impl pointer into StoreCore, which calls back into the
 * four overrides here for the raw access. Each override holds the mutex for its own duration only,
 * so a single read or write is atomic, but a sequence such as Contains followed by GetString is
 * not.
 */
#include "Korvel/App/MemorySettingsManager.h"

#include "StoreCore.h"

#include <map>
#include <mutex>

namespace Korvel::App
{
class MemorySettingsManager::Impl : public StoreCore
{
protected:
    // Returns a copy made under the lock, so the caller can still convert it after another thread
    // has replaced or erased the entry.
    std::optional<QVariant> Lookup(const QString& key) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return std::nullopt;
        return found->second;
    }

    // Inserts or replaces. The lock ends with this call, before StoreCore notifies, so an observer
    // can read the store again without blocking on this non-recursive mutex.
    void Put(const QString& key, const QVariant& value) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[key] = value;
    }

    // An absent key is no error: the map then erases nothing.
    void Erase(const QString& key) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.erase(key);
    }

    // The map yields the keys in QString order; StoreCore sorts its UTF-8 results again, so
    // callers do not depend on this order.
    QStringList AllKeys() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList keys;
        for (const auto& entry : m_values)
            keys.push_back(entry.first);
        return keys;
    }

private:
    // Mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::map<QString, QVariant> m_values;
};

MemorySettingsManager::MemorySettingsManager() : m_impl(new Impl) {}

MemorySettingsManager::~MemorySettingsManager() = default;

void MemorySettingsManager::RegisterObserver(ISettingsManagerObserver* observer)
{
    m_impl->RegisterObserver(observer);
}

void MemorySettingsManager::UnregisterObserver(ISettingsManagerObserver* observer)
{
    m_impl->UnregisterObserver(observer);
}

void MemorySettingsManager::SetBool(const std::string& key, bool value)
{
    m_impl->SetBool(key, value);
}

void MemorySettingsManager::SetInt(const std::string& key, int value)
{
    m_impl->SetInt(key, value);
}

void MemorySettingsManager::SetString(const std::string& key, const std::string& value)
{
    m_impl->SetString(key, value);
}

void MemorySettingsManager::SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value)
{
    m_impl->SetByteArray(key, value);
}

void MemorySettingsManager::SetInt64(const std::string& key, std::int64_t value)
{
    m_impl->SetInt64(key, value);
}

void MemorySettingsManager::SetDouble(const std::string& key, double value)
{
    m_impl->SetDouble(key, value);
}

bool MemorySettingsManager::GetBool(const std::string& key, bool defaultValue) const
{
    return m_impl->GetBool(key, defaultValue);
}

int MemorySettingsManager::GetInt(const std::string& key, int defaultValue) const
{
    return m_impl->GetInt(key, defaultValue);
}

std::string MemorySettingsManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    return m_impl->GetString(key, defaultValue);
}

std::vector<std::uint8_t> MemorySettingsManager::GetByteArray(const std::string& key,
                                                              const std::vector<std::uint8_t>& defaultValue) const
{
    return m_impl->GetByteArray(key, defaultValue);
}

std::int64_t MemorySettingsManager::GetInt64(const std::string& key, std::int64_t defaultValue) const
{
    return m_impl->GetInt64(key, defaultValue);
}

double MemorySettingsManager::GetDouble(const std::string& key, double defaultValue) const
{
    return m_impl->GetDouble(key, defaultValue);
}

bool MemorySettingsManager::Contains(const std::string& key) const
{
    return m_impl->Contains(key);
}

// Observers hear of the removal even when the key held no value.
void MemorySettingsManager::Remove(const std::string& key)
{
    m_impl->Remove(key);
}

bool MemorySettingsManager::ContainsGroup(const std::string& group) const
{
    return m_impl->ContainsGroup(group);
}

std::vector<std::string> MemorySettingsManager::GetGroupKeys(const std::string& group)
{
    return m_impl->GetGroupKeys(group);
}
}
