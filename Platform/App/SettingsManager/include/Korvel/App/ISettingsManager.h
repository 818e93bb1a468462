#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::App
{
class ISettingsManagerObserver;

// A persistent store of typed values under UTF-8 keys; "/" separates groups.
//
// A getter returns the given default when the key holds no value or holds a value that does not
// read as the asked type, and never throws. A setter writes at once; what one store object
// writes, every store object on the same file sees.
class ISettingsManager
{
public:
    // Name of the store that keeps the user's e-mail data.
    static inline const std::string NAME_EMAIL_SETTINGS = "Mail";

    virtual void RegisterObserver(ISettingsManagerObserver* observer) = 0;
    virtual void UnregisterObserver(ISettingsManagerObserver* observer) = 0;

    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value) = 0;
    virtual void SetInt64(const std::string& key, std::int64_t value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;

    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual std::vector<std::uint8_t> GetByteArray(const std::string& key,
                                                   const std::vector<std::uint8_t>& defaultValue) const = 0;
    virtual std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;

    virtual bool Contains(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
    // Whether at least one key lies below "group/", at any depth.
    virtual bool ContainsGroup(const std::string& group) const = 0;
    // Every key below "group/", at any depth, relative to the group and sorted.
    virtual std::vector<std::string> GetGroupKeys(const std::string& group) = 0;

    virtual ~ISettingsManager() = default;
};
}
