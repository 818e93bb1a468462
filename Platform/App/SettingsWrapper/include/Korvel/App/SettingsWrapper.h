#pragma once

#include "Korvel/App/ByteArrayConverter.h"
#include "Korvel/App/SettingsManagerKeeper.h"
#include "Korvel/App/SettingsProblemLog.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvel::App
{
template <class T>
class SettingsWrapper;

// The stored bytes of one key, as they are. Its store may be given after construction.
template <>
class SettingsWrapper<std::vector<unsigned char>> : public SettingsManagerKeeper
{
public:
    SettingsWrapper(const std::string& key, const std::vector<unsigned char>& defaultValue)
        : m_defaultValue(defaultValue), m_key(key)
    {
    }

    SettingsWrapper(const std::shared_ptr<ISettingsManager>& settingsManager, const std::string& key,
                    const std::vector<unsigned char>& defaultValue)
        : SettingsManagerKeeper(settingsManager), m_defaultValue(defaultValue), m_key(key)
    {
    }

    ~SettingsWrapper() override = default;

    std::vector<unsigned char> get() const { return Store().GetByteArray(m_key, m_defaultValue); }

    bool set(const std::vector<unsigned char>& value)
    {
        if (get() == value)
            return false;
        forceSet(value);
        return true;
    }

    void forceSet(const std::vector<unsigned char>& value) { Store().SetByteArray(m_key, value); }

    const std::string& GetKey() const { return m_key; }
    const std::vector<unsigned char>& GetDefaultValue() const { return m_defaultValue; }

private:
    std::vector<unsigned char> m_defaultValue;
    std::string m_key;
};

// One typed value under one key of a settings store, with a default. Nothing is cached: every
// call goes to the store, so copies of a wrapper and wrappers of the same key agree.
//
// bool and int use the store's boolean and integer values, QByteArray its bytes as they are;
// every other T (QRect, QPoint, QSize, ...) is kept as its QDataStream bytes. Stored bytes that
// do not decode as a complete T read as the default, and the damage is logged once per key.
template <class T>
class SettingsWrapper : public SettingsManagerKeeper
{
public:
    SettingsWrapper(const std::shared_ptr<ISettingsManager>& settingsManager, const std::string& key,
                    const T& defaultValue)
        : SettingsManagerKeeper(settingsManager), m_defaultValue(defaultValue), m_key(key)
    {
    }

    ~SettingsWrapper() override = default;

    // The stored value, or the default when the store holds none or holds a damaged one.
    T get() const
    {
        if constexpr (std::is_same<T, bool>::value)
            return Store().GetBool(m_key, m_defaultValue);
        else if constexpr (std::is_same<T, int>::value)
            return Store().GetInt(m_key, m_defaultValue);
        else if constexpr (std::is_same<T, QByteArray>::value)
            return ByteArrayConverter<QByteArray>()(
                BytesWrapper(ByteArrayConverter<QByteArray>()(m_defaultValue)).get());
        else
            return GetDecoded();
    }

    // Writes the value when it differs from get(); true when it wrote.
    bool set(const T& value)
    {
        if (get() == value)
            return false;
        forceSet(value);
        return true;
    }

    // Writes the value whatever is stored.
    void forceSet(const T& value)
    {
        if constexpr (std::is_same<T, bool>::value)
            Store().SetBool(m_key, value);
        else if constexpr (std::is_same<T, int>::value)
            Store().SetInt(m_key, value);
        else if constexpr (std::is_same<T, QByteArray>::value)
            BytesWrapper({}).forceSet(ByteArrayConverter<QByteArray>()(value));
        else
            BytesWrapper({}).forceSet(ByteArrayConverterQDataStreamSerializer<T>()(value));
    }

    const std::string& GetKey() const { return m_key; }
    const T& GetDefaultValue() const { return m_defaultValue; }

private:
    SettingsWrapper<std::vector<unsigned char>> BytesWrapper(const std::vector<unsigned char>& defaultBytes) const
    {
        SettingsWrapper<std::vector<unsigned char>> bytes(m_key, defaultBytes);
        bytes.SetSettingsManager(GetSettingsManager());
        return bytes;
    }

    T GetDecoded() const
    {
        const ByteArrayConverterQDataStreamSerializer<T> serializer;
        const std::vector<unsigned char> stored = BytesWrapper(serializer(m_defaultValue)).get();
        T value = m_defaultValue;
        if (serializer.TryDecode(stored, value))
            return value;
        ReportSettingProblemOnce(__PRETTY_FUNCTION__, m_key, "the stored bytes are damaged; the default is used");
        return m_defaultValue;
    }

    T m_defaultValue;
    std::string m_key;
};
}
