#pragma once

#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvel::App::StoreValues
{
// Strict readings of a held value. Each returns false when the value does not read as the type
// (a list where a string is expected, "abc" where a number is expected, text where bytes are
// expected); the stores then give the caller's default.
bool ToBool(const QVariant& held, bool& value);
bool ToInt(const QVariant& held, int& value);
bool ToInt64(const QVariant& held, std::int64_t& value);
bool ToDouble(const QVariant& held, double& value);
bool ToString(const QVariant& held, std::string& value);
bool ToByteArray(const QVariant& held, std::vector<std::uint8_t>& value);

// The form in which each store keeps a double: the shortest text that reads back exactly.
QVariant FromDouble(double value);
QVariant FromByteArray(const std::vector<std::uint8_t>& value);

void ReportWrongType(const std::string& function, const std::string& key, const char* typeName);

// Reads `held` as T with `convert`; a missing value gives the default silently, a value that does
// not convert gives the default and one WARNING for the function and key.
template <class T, class Convert>
T ReadOrDefault(const std::optional<QVariant>& held, const T& defaultValue, Convert convert,
                const std::string& function, const std::string& key, const char* typeName)
{
    if (!held)
        return defaultValue;
    T value{};
    if (convert(*held, value))
        return value;
    ReportWrongType(function, key, typeName);
    return defaultValue;
}

// "group/" with surplus slashes removed; empty for the root.
QString GroupPrefix(const std::string& group);
}
