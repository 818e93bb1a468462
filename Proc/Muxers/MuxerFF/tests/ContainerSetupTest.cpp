/*
 * Checks how ResolveContainer turns a container name and mode flags into an FFmpeg format name and
 * muxer options. Each SetupCase row is one run of the parameterized test, which builds a format
 * file, sets the row's flags and compares both results. A new container or combination of flags is
 * covered by adding a row.
 */
#include "ContainerSetup.h"
#include "MuxerTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace MuxerTesting;
using Korvel::Conf::IFormatFile;
using Korvel::Proc::MuxerDetails::ResolveContainer;
using Options = std::vector<std::pair<std::string, std::string>>;

struct SetupCase
{
    // Becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits and underscores.
    const char* name;
    std::string container;
    // Flags are set in this order; one that is not listed stays absent from the file, which is not
    // the same as being set to false.
    std::vector<std::pair<std::string, bool>> flags;
    std::string formatName;
    // Compared as a list, so the order counts: for dvd, muxrate has to come before packetsize.
    Options options;
};

class ContainerSetupCases : public testing::TestWithParam<SetupCase>
{
};

TEST_P(ContainerSetupCases, MapsTheContainerToFormatAndOptions)
{
    const SetupCase& test = GetParam();
    auto file = ContainerFile(test.container);
    for (const auto& [tag, value] : test.flags)
        (*file)[tag] = value;

    const auto setup = ResolveContainer(*file);
    EXPECT_EQ(setup.formatName, test.formatName);
    EXPECT_EQ(setup.options, test.options);
}

const std::string& PROGRESSIVE = IFormatFile::TAG_PROGRESSIVE_READ;
const std::string& ITUNES = IFormatFile::TAG_MP4_ITUNES_COMPATIBLE_MODE;
const std::string& PSP = IFormatFile::TAG_PSP_MODE;
const std::string& IPOD = IFormatFile::TAG_IPOD_MODE;

// For mp4, movflags joins +faststart from the progressive flag with +use_metadata_tags, which is
// left out in iTunes, PSP and iPod mode. Progressive with iTunes thus gives +faststart, while
// iTunes alone gives no movflags entry, not an empty one. PSP and iPod mode also change the format
// name, and PSP wins when both are set. For matroska the progressive flag changes nothing, and an
// empty container name gives an empty format name without an error.
INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerSetupCases,
    testing::Values(
        SetupCase{"Mp4FaststartAndMetadataTagsInOneValue", "mp4", {{PROGRESSIVE, true}}, "mp4",
                  {{"movflags", "+faststart+use_metadata_tags"}}},
        SetupCase{"Mp4WithoutFlagsUsesMetadataTags", "mp4", {}, "mp4", {{"movflags", "+use_metadata_tags"}}},
        SetupCase{"Mp4ITunesCompatibleWithoutProgressiveSetsNoOption", "mp4",
                  {{PROGRESSIVE, false}, {ITUNES, true}}, "mp4", {}},
        SetupCase{"Mp4ProgressiveAndITunesCompatible", "mp4", {{PROGRESSIVE, true}, {ITUNES, true}}, "mp4",
                  {{"movflags", "+faststart"}}},
        SetupCase{"PspModeGivesFaststartOnly", "mp4", {{PROGRESSIVE, true}, {PSP, true}}, "psp",
                  {{"movflags", "+faststart"}}},
        SetupCase{"PspWinsOverIpod", "mp4", {{PROGRESSIVE, true}, {PSP, true}, {IPOD, true}}, "psp",
                  {{"movflags", "+faststart"}}},
        SetupCase{"IpodModeWithoutProgressiveSetsNoOption", "mp4", {{IPOD, true}}, "ipod", {}},
        SetupCase{"FalseModeFlagsCountAsAbsent", "mp4", {{PSP, false}, {IPOD, false}}, "mp4",
                  {{"movflags", "+use_metadata_tags"}}},
        SetupCase{"MovUsesMetadataTags", "mov", {}, "mov", {{"movflags", "+use_metadata_tags"}}},
        SetupCase{"MovITunesCompatible", "mov", {{ITUNES, true}}, "mov", {}},
        SetupCase{"Wmv", "wmv", {}, "asf", {}},
        SetupCase{"Wma", "wma", {}, "asf", {}},
        SetupCase{"Mpeg1Video", "mpeg1video", {}, "mpeg", {}},
        SetupCase{"Wtv", "wtv", {}, "mpeg", {}},
        SetupCase{"Mpeg2Video", "mpeg2video", {}, "vob", {}},
        SetupCase{"Dvd", "dvd", {}, "dvd", {{"muxrate", "10080000"}, {"packetsize", "2048"}}},
        SetupCase{"Vcd", "vcd", {}, "vcd", {{"muxrate", "1411200"}, {"packetsize", "2324"}}},
        SetupCase{"Svcd", "svcd", {}, "svcd", {{"packetsize", "2324"}}},
        SetupCase{"Mpeg2Ts", "mpeg2ts", {}, "mpegts", {{"mpegts_copyts", "1"}}},
        SetupCase{"M4a", "m4a", {}, "ipod", {}},
        SetupCase{"F4a", "f4a", {}, "ipod", {}},
        SetupCase{"ImageName", "png", {}, "image2", {}},
        SetupCase{"Image2Pipe", "image2pipe", {}, "image2", {}},
        SetupCase{"Matroska", "matroska", {{PROGRESSIVE, true}}, "matroska", {}},
        SetupCase{"Webm", "webm", {}, "webm", {}},
        SetupCase{"Empty", "", {}, "", {}}),
    [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });
}
