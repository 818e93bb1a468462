#pragma once

#include <map>
#include <string>

namespace Korvel::Vistrel::Details
{
// A JSON string literal: quotation mark, backslash and control characters escaped, every other
// byte (UTF-8 included) unchanged.
std::string JsonString(const std::string& text);

// A JSON number in the general format with up to 15 significant digits and trailing zeros
// dropped, "." as decimal point whatever the locale: 1.0 -> 1, 0.2 -> 0.2; exactly zero -> 0.0
// (-0.0 for negative zero); NaN and infinities -> null.
std::string JsonNumber(double value);

// A compact JSON object whose members are written in byte order of their keys.
class JsonObject
{
public:
    // Sets member `key` to an already written JSON value.
    void Set(const std::string& key, std::string jsonValue) { m_members[key] = std::move(jsonValue); }
    std::string ToString() const;

private:
    std::map<std::string, std::string> m_members; // std::less<std::string>: byte order
};
}
