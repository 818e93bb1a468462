/*
 * Provides the lookup tables for sample formats and channel layouts, and builds and merges the
 * sample descriptions made from them. Lookups by value or name return a reference into a static
 * table and throw std::invalid_argument when nothing matches. The first row of each table stands
 * for "not set" and doubles as the answer for an empty name, so it must stay first.
 */
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Conf/SampleFmtRecord.h>
#include <Korvel/Conf/SampleInfo.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::Conf
{
namespace
{
// Returns the first match or null. The pointer refers into the given table, so the table has to
// outlive it; the static tables here do.
template <class Record, class Predicate>
const Record* FindIn(const std::vector<Record>& table, Predicate predicate)
{
    const auto found = std::find_if(table.begin(), table.end(), predicate);
    return found == table.end() ? nullptr : &*found;
}
}

const std::vector<SampleFmtRecord>& SampleFmtRecord::GetAll()
{
    // Each row gives the value, the name, the bytes per sample and whether the channels are
    // planar. For example, s16 and s16p both take 2 bytes, but only s16p keeps each channel in its
    // own plane.
    static const std::vector<SampleFmtRecord> table = {
        {SAMPLE_FMT_NONE, "none", 0, false}, {SAMPLE_FMT_U8, "u8", 1, false},
        {SAMPLE_FMT_S16, "s16", 2, false},   {SAMPLE_FMT_S32, "s32", 4, false},
        {SAMPLE_FMT_FLT, "flt", 4, false},   {SAMPLE_FMT_DBL, "dbl", 8, false},
        {SAMPLE_FMT_U8P, "u8p", 1, true},    {SAMPLE_FMT_S16P, "s16p", 2, true},
        {SAMPLE_FMT_S32P, "s32p", 4, true},  {SAMPLE_FMT_FLTP, "fltp", 4, true},
        {SAMPLE_FMT_DBLP, "dblp", 8, true},  {SAMPLE_FMT_S64, "s64", 8, false},
        {SAMPLE_FMT_S64P, "s64p", 8, true},
    };
    return table;
}

const SampleFmtRecord& SampleFmtRecord::Find(int value)
{
    if (const auto* record = FindIn(GetAll(), [value](const SampleFmtRecord& r) { return r.value == value; }))
        return *record;
    throw std::invalid_argument("Unknown sample format " + std::to_string(value));
}

const SampleFmtRecord& SampleFmtRecord::Find(const std::string& name)
{
    // An empty name means that no format was chosen and yields the "none" row, whereas a misspelt
    // name throws.
    if (name.empty())
        return GetAll().front();
    if (const auto* record = FindIn(GetAll(), [&name](const SampleFmtRecord& r) { return name == r.name; }))
        return *record;
    throw std::invalid_argument("Unknown sample format '" + name + "'");
}

const std::vector<LayoutRecord>& LayoutRecord::GetAll()
{
    // Row order decides which layout FindByChannels picks when two rows have the same channel
    // count.
    static const std::vector<LayoutRecord> table = {
        {CH_LAYOUT_UNKNOWN, "unknown", 0}, {CH_LAYOUT_MONO, "mono", 1}, {CH_LAYOUT_STEREO, "stereo", 2},
        {CH_LAYOUT_2_1, "2.1", 3},         {CH_LAYOUT_QUAD, "quad", 4}, {CH_LAYOUT_5_0, "5.0", 5},
        {CH_LAYOUT_5_1, "5.1", 6},         {CH_LAYOUT_7_1, "7.1", 8},
    };
    return table;
}

const LayoutRecord& LayoutRecord::Find(int value)
{
    if (const auto* record = FindIn(GetAll(), [value](const LayoutRecord& r) { return r.value == value; }))
        return *record;
    throw std::invalid_argument("Unknown channel layout " + std::to_string(value));
}

const LayoutRecord& LayoutRecord::Find(const std::string& name)
{
    if (name.empty())
        return GetAll().front();
    if (const auto* record = FindIn(GetAll(), [&name](const LayoutRecord& r) { return name == r.name; }))
        return *record;
    throw std::invalid_argument("Unknown channel layout '" + name + "'");
}

// Unlike the Find overloads this does not throw: 6 channels give "5.1", while 7, zero or a
// negative count give the "unknown" row.
const LayoutRecord& LayoutRecord::FindByChannels(int channels)
{
    if (channels > 0)
    {
        // The first record with that many channels is the usual one (3 channels: 2.1, not 3.0).
        if (const auto* record =
                FindIn(GetAll(), [channels](const LayoutRecord& r) { return r.channels == channels; }))
            return *record;
    }
    return GetAll().front();
}

// Resolves both numbers through the tables, so an unknown format or layout throws before any
// SampleInfo exists. The sample rate is stored unchecked.
SampleInfo SampleInfo::Init(int format, int sampleRate, int layout)
{
    return Init(SampleFmtRecord::Find(format), sampleRate, LayoutRecord::Find(layout));
}

SampleInfo SampleInfo::Init(const SampleFmtRecord& format, int sampleRate, const LayoutRecord& layout)
{
    SampleInfo info;
    info.sampleFormat = format;
    info.sampleRate = sampleRate;
    info.layout = layout;
    return info;
}

void SampleInfo::MergeWith(const SampleInfo& other, int strategy)
{
    // Checked before any field is touched, so a bad strategy leaves the object as it was.
    if (strategy != MERGE_FILL_UNSET)
        throw std::invalid_argument("Unknown sample info merge strategy " + std::to_string(strategy));
    // Each field is filled on its own and values already set win. Merging 48000 Hz fltp mono into
    // an s16 stereo description with rate 0 gives 48000 Hz s16 stereo. A negative rate also counts
    // as unset.
    if (sampleRate <= 0)
        sampleRate = other.sampleRate;
    if (!sampleFormat.IsSet())
        sampleFormat = other.sampleFormat;
    if (!layout.IsSet())
        layout = other.layout;
}
}
