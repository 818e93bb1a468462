#pragma once

#include <Korvel/Conf/ChannelLayout.h>

#include <string>
#include <vector>

namespace Korvel::Conf
{
// One row of the channel-layout table. The names are also the TAG_LAYOUT texts of presets and
// the keys translated through the "core" localization domain.
struct LayoutRecord
{
    ChannelLayout value = CH_LAYOUT_UNKNOWN;
    const char* name = "unknown"; // "unknown", "mono", "stereo", "2.1", "quad", "5.0", "5.1", "7.1"
    int channels = 0;              // 0 for the unknown layout

    // The record of a value; an unknown value throws std::invalid_argument "Unknown channel layout <n>".
    static const LayoutRecord& Find(int value);
    // The record of a name; the empty text gives the unknown layout; an unknown name throws
    // std::invalid_argument "Unknown channel layout '<name>'".
    static const LayoutRecord& Find(const std::string& name);
    static const LayoutRecord& Find(const char* name) { return Find(std::string(name)); }
    // The usual layout of a channel count (1 mono, 2 stereo, 3 2.1, 4 quad, 5 5.0, 6 5.1, 8 7.1);
    // the unknown layout for any other count.
    static const LayoutRecord& FindByChannels(int channels);
    // Every record of the table, in value order.
    static const std::vector<LayoutRecord>& GetAll();

    bool IsSet() const { return value != CH_LAYOUT_UNKNOWN; }
};

inline bool operator==(const LayoutRecord& a, const LayoutRecord& b)
{
    return a.value == b.value;
}

inline bool operator!=(const LayoutRecord& a, const LayoutRecord& b)
{
    return !(a == b);
}
}
