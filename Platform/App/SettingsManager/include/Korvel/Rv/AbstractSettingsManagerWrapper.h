/*
 * Gives an existing store a second static type, such as IMailSettingsManager, so that code can ask
 * for one store by type while the data stays in the shared object. A derived class hands the store
 * to the protected constructor, which refuses null; from then on the overrides call through that
 * same pointer. Observers, values and locking therefore belong to the wrapped store, and several
 * wrappers around it act on the same data.
 */
#pragma once

#include "Korvel/App/ISettingsManager.h"

#include <memory>
#include <stdexcept>

namespace Korvel::Rv
{
// Implements one of the named store interfaces by forwarding every operation, with the same
// arguments, to one wrapped store. It adds no behaviour, no lock and no cache: results and
// exceptions of the store pass through unchanged.
template <class Interface>
class AbstractSettingsManagerWrapper : public Interface
{
public:
    ~AbstractSettingsManagerWrapper() override = default;

    // The observer is registered with the wrapped store, not with this object, so it stays
    // registered there until it is unregistered from that store, directly or through a wrapper of
    // it.
    void RegisterObserver(App::ISettingsManagerObserver* observer) override { m_store->RegisterObserver(observer); }
    void UnregisterObserver(App::ISettingsManagerObserver* observer) override { m_store->UnregisterObserver(observer); }
    void SetBool(const std::string& key, bool value) override { m_store->SetBool(key, value); }
    void SetInt(const std::string& key, int value) override { m_store->SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override { m_store->SetString(key, value); }
    void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value) override
    {
        m_store->SetByteArray(key, value);
    }
    void SetInt64(const std::string& key, std::int64_t value) override { m_store->SetInt64(key, value); }
    void SetDouble(const std::string& key, double value) override { m_store->SetDouble(key, value); }
    bool GetBool(const std::string& key, bool defaultValue) const override
    {
        return m_store->GetBool(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue) const override { return m_store->GetInt(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override
    {
        return m_store->GetString(key, defaultValue);
    }
    std::vector<std::uint8_t> GetByteArray(const std::string& key,
                                           const std::vector<std::uint8_t>& defaultValue) const override
    {
        return m_store->GetByteArray(key, defaultValue);
    }
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const override
    {
        return m_store->GetInt64(key, defaultValue);
    }
    double GetDouble(const std::string& key, double defaultValue) const override
    {
        return m_store->GetDouble(key, defaultValue);
    }
    bool Contains(const std::string& key) const override { return m_store->Contains(key); }
    void Remove(const std::string& key) override { m_store->Remove(key); }
    bool ContainsGroup(const std::string& group) const override { return m_store->ContainsGroup(group); }
    std::vector<std::string> GetGroupKeys(const std::string& group) override { return m_store->GetGroupKeys(group); }

    // The store the wrapper forwards to.
    const std::shared_ptr<App::ISettingsManager>& GetWrappedStore() const { return m_store; }

protected:
    explicit AbstractSettingsManagerWrapper(std::shared_ptr<App::ISettingsManager> store) : m_store(std::move(store))
    {
        // The member is tested because the parameter has been moved from and is null by now.
        // Passing this check is what lets the forwarding methods use m_store without testing it.
        if (!m_store)
            throw std::logic_error("NotNull can not initialized by null");
    }

private:
    // Shared ownership keeps the store alive at least as long as the wrapper.
    std::shared_ptr<App::ISettingsManager> m_store;
};
}
