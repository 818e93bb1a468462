/*
 * Pins the values, names and sizes of the audio sample formats and channel layouts, then the
 * SampleInfo record that combines a format, a rate and a layout. Both tables are tested from value
 * to record and from name back to value. In SampleInfo, -1 marks an unset format or rate and 0 an
 * unset layout.
 */
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Conf/SampleFmtRecord.h>
#include <Korvel/Conf/SampleInfo.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace Korvel::Conf;

TEST(SampleFmtRecord, NamesAndValuesFollowFFmpeg)
{
    // Planar formats cannot be told by a range of values: 5 to 9 are planar, but 10 (s64) is
    // packed again and 11 (s64p) is planar.
    const struct
    {
        int value;
        const char* name;
        int bytes;
        bool planar;
    } rows[] = {{-1, "none", 0, false}, {0, "u8", 1, false},   {1, "s16", 2, false},  {2, "s32", 4, false},
                {3, "flt", 4, false},   {4, "dbl", 8, false},  {5, "u8p", 1, true},   {6, "s16p", 2, true},
                {7, "s32p", 4, true},   {8, "fltp", 4, true},  {9, "dblp", 8, true},  {10, "s64", 8, false},
                {11, "s64p", 8, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const SampleFmtRecord& byValue = SampleFmtRecord::Find(row.value);
        EXPECT_STREQ(byValue.name, row.name);
        EXPECT_EQ(byValue.bytesPerSample, row.bytes);
        EXPECT_EQ(byValue.planar, row.planar);
        EXPECT_EQ(SampleFmtRecord::Find(std::string(row.name)).value, row.value);
    }
    // A default-constructed name means no format, whereas an unknown name such as s24 throws.
    EXPECT_EQ(SampleFmtRecord::Find(std::string()).value, SAMPLE_FMT_NONE);
    // 12 is the first value past the end of the table.
    EXPECT_THROW(SampleFmtRecord::Find(12), std::invalid_argument);
    EXPECT_THROW(SampleFmtRecord::Find("s24"), std::invalid_argument);
}

TEST(LayoutRecord, NamesValuesAndChannelCounts)
{
    // Value and channel count agree up to 5.1 and then part: 7.1 has value 7 but 8 channels, so
    // neither may stand in for the other.
    const struct
    {
        int value;
        const char* name;
        int channels;
    } rows[] = {{0, "unknown", 0}, {1, "mono", 1}, {2, "stereo", 2}, {3, "2.1", 3},
                {4, "quad", 4},    {5, "5.0", 5},  {6, "5.1", 6},    {7, "7.1", 8}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(LayoutRecord::Find(row.value).name, row.name);
        EXPECT_EQ(LayoutRecord::Find(row.value).channels, row.channels);
        EXPECT_EQ(LayoutRecord::Find(std::string(row.name)).value, row.value);
        if (row.channels > 0)
        {
            EXPECT_EQ(LayoutRecord::FindByChannels(row.channels).value, row.value);
        }
    }
    // No layout has 7 channels. The lookup by count answers unknown here instead of throwing as
    // Find does, and must not return 7.1, whose value is 7.
    EXPECT_EQ(LayoutRecord::FindByChannels(7).value, CH_LAYOUT_UNKNOWN);
    EXPECT_THROW(LayoutRecord::Find(8), std::invalid_argument);
    EXPECT_THROW(LayoutRecord::Find("surround"), std::invalid_argument);
}

TEST(SampleInfo, InitEqualityAndMergeFillOnlyUnsetFields)
{
    const SampleInfo unset = SampleInfo::Init(-1, -1, 0);
    EXPECT_TRUE(unset.IsUnset());
    EXPECT_EQ(unset, SampleInfo());

    const SampleInfo s16 = SampleInfo::Init(SAMPLE_FMT_S16, 44100, CH_LAYOUT_STEREO);
    EXPECT_TRUE(s16.IsComplete());
    // Two channels of 2 bytes each make 4.
    EXPECT_EQ(s16.GetFrameBytes(), 4);
    EXPECT_NE(s16, unset);

    SampleInfo partial = SampleInfo::Init(-1, 48000, CH_LAYOUT_MONO);
    // Only the format is unset in `partial`, so it alone comes from s16; 48000 and mono stay
    // although s16 has other values.
    partial.MergeWith(s16, SampleInfo::MERGE_FILL_UNSET);
    EXPECT_EQ(partial, SampleInfo::Init(SAMPLE_FMT_S16, 48000, CH_LAYOUT_MONO));

    SampleInfo merged = unset;
    merged.MergeWith(s16, 1);
    EXPECT_EQ(merged, s16);
    // `merged` is complete and has nothing left to fill, yet a bad mode is still refused.
    EXPECT_THROW(merged.MergeWith(s16, 2), std::invalid_argument);
    EXPECT_THROW(SampleInfo::Init(42, 44100, 2), std::invalid_argument);
}
}
