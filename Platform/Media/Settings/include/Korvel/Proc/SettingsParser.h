#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <string>

namespace Korvel::Proc
{
// Settings of a demuxer: which parser to use (empty = by probing), a numeric option and a text
// option. Default: all empty / 0.
class SettingsParser : public SettingsT<SettingsParser>
{
public:
    static const std::string CLASS_ID; // "PARSER_S"

    SettingsParser() = default;
    SettingsParser(std::string parserId, std::int64_t value, std::string text);

    const std::string& GetParserId() const { return m_parserId; }
    std::int64_t GetValue() const { return m_value; }
    const std::string& GetText() const { return m_text; }

    // Equal when the numeric and the text option are equal.
    friend bool operator==(const SettingsParser& a, const SettingsParser& b)
    {
        return a.m_value == b.m_value && a.m_text == b.m_text;
    }

private:
    std::string m_parserId;
    std::int64_t m_value = 0;
    std::string m_text;
};
}
