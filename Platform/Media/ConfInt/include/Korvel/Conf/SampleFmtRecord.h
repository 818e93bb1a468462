#pragma once

#include <Korvel/Conf/SampleFormats.h>

#include <string>
#include <vector>

namespace Korvel::Conf
{
// One row of the sample-format table: value, name and storage facts.
// Records live in a static table; copies compare by value.
struct SampleFmtRecord
{
    SampleFormats value = SAMPLE_FMT_NONE;
    const char* name = "none"; // FFmpeg's name ("s16", "fltp" ...); "none" for SAMPLE_FMT_NONE
    int bytesPerSample = 0;
    bool planar = false;

    // The record of a value. SAMPLE_FMT_NONE (-1) gives the unset record; any other value outside
    // the table throws std::invalid_argument "Unknown sample format <n>".
    static const SampleFmtRecord& Find(int value);
    // The record of a name. "none" and the empty text give the unset record; an unknown name
    // throws std::invalid_argument "Unknown sample format '<name>'".
    static const SampleFmtRecord& Find(const std::string& name);
    static const SampleFmtRecord& Find(const char* name) { return Find(std::string(name)); }
    // Every record of the table including the unset one, in value order.
    static const std::vector<SampleFmtRecord>& GetAll();

    bool IsSet() const { return value != SAMPLE_FMT_NONE; }
};

inline bool operator==(const SampleFmtRecord& a, const SampleFmtRecord& b)
{
    return a.value == b.value;
}

inline bool operator!=(const SampleFmtRecord& a, const SampleFmtRecord& b)
{
    return !(a == b);
}
}
