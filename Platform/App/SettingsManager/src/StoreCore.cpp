/*
 * Turns typed settings calls into QVariant access through the primitives that a derived store
 * supplies. Setters convert the value and meet in Write, which rejects an empty key, stores, and
 * then notifies; typed getters pass the result of Find, the default and a converter to
 * StoreValues::ReadOrDefault. An empty key therefore throws on writing and removal but counts as
 * absent on reading. The primitives guard their own container, so no store lock is held between
 * the steps here.
 */
#include "StoreCore.h"

#include "StoreValues.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::App
{
void StoreCore::RegisterObserver(ISettingsManagerObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void StoreCore::UnregisterObserver(ISettingsManagerObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

void StoreCore::SetBool(const std::string& key, bool value)
{
    Write(key, QVariant(value));
}

void StoreCore::SetInt(const std::string& key, int value)
{
    Write(key, QVariant(value));
}

void StoreCore::SetString(const std::string& key, const std::string& value)
{
    Write(key, QVariant(QString::fromStdString(value)));
}

void StoreCore::SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value)
{
    Write(key, StoreValues::FromByteArray(value));
}

void StoreCore::SetInt64(const std::string& key, std::int64_t value)
{
    // The cast picks one QVariant constructor: where std::int64_t is long, passing it directly
    // would be ambiguous.
    Write(key, QVariant(static_cast<qlonglong>(value)));
}

void StoreCore::SetDouble(const std::string& key, double value)
{
    Write(key, StoreValues::FromDouble(value));
}

bool StoreCore::GetBool(const std::string& key, bool defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToBool, __PRETTY_FUNCTION__, key,
                                      "a boolean");
}

int StoreCore::GetInt(const std::string& key, int defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToInt, __PRETTY_FUNCTION__, key,
                                      "a 32-bit integer");
}

std::string StoreCore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToString, __PRETTY_FUNCTION__, key,
                                      "a string");
}

std::vector<std::uint8_t> StoreCore::GetByteArray(const std::string& key,
                                                  const std::vector<std::uint8_t>& defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToByteArray, __PRETTY_FUNCTION__, key,
                                      "a byte array");
}

std::int64_t StoreCore::GetInt64(const std::string& key, std::int64_t defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToInt64, __PRETTY_FUNCTION__, key,
                                      "a 64-bit integer");
}

double StoreCore::GetDouble(const std::string& key, double defaultValue) const
{
    return StoreValues::ReadOrDefault(Find(key), defaultValue, StoreValues::ToDouble, __PRETTY_FUNCTION__, key,
                                      "a floating-point number");
}

bool StoreCore::Contains(const std::string& key) const
{
    return Find(key).has_value();
}

void StoreCore::Remove(const std::string& key)
{
    if (key.empty())
        throw std::invalid_argument("a settings key must not be empty");
    Erase(QString::fromStdString(key));
    // Sent after the erase, so an observer that reads the store already sees the removal; sent
    // also when the key held nothing.
    m_observers.PerformAll(&ISettingsManagerObserver::OnSettingChanged, key);
}

bool StoreCore::ContainsGroup(const std::string& group) const
{
    return !GetGroupKeys(group).empty();
}

std::vector<std::string> StoreCore::GetGroupKeys(const std::string& group) const
{
    const QString prefix = StoreValues::GroupPrefix(group);
    std::vector<std::string> keys;
    for (const QString& key : AllKeys())
    {
        // With the prefix "mail/", the key "mail/in/port" gives "in/port" and "mailbox/x" is
        // passed over. A key equal to the prefix is skipped because nothing would remain of it.
        if (key.startsWith(prefix) && key.size() > prefix.size())
            keys.push_back(key.mid(prefix.size()).toStdString());
    }
    // Sorted after the conversion, so the order is by UTF-8 bytes, whatever order AllKeys of the
    // store has.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void StoreCore::Write(const std::string& key, const QVariant& value)
{
    if (key.empty())
        throw std::invalid_argument("a settings key must not be empty");
    // Stored before the observers are told, so a read inside OnSettingChanged finds the new value;
    // if Put throws, no notification is sent. Writing an equal value notifies as well.
    Put(QString::fromStdString(key), value);
    m_observers.PerformAll(&ISettingsManagerObserver::OnSettingChanged, key);
}

std::optional<QVariant> StoreCore::Find(const std::string& key) const
{
    if (key.empty())
        return std::nullopt;
    // Keeps a failing lookup from reaching the callers of the getters: it is logged and then looks
    // like an absent key.
    try
    {
        return Lookup(QString::fromStdString(key));
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error.what();
        return std::nullopt;
    }
}
}
