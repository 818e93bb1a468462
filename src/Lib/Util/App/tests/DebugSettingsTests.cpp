#include "UtilApp/DebugSettings.h"

#include "Lumetra/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// The test program's temporary home folder (set up by the test main).
std::string Home()
{
    return Lumetra::Testing::TemporaryHome();
}

void WriteDebugIni(const std::string& home, const char* text)
{
    const std::filesystem::path folder = std::filesystem::path(home) / ".config/korvel/rvq";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "debug.ini") << text;
}

struct DebugCase
{
    const char* name;
    const char* text; // null: no file
    DebugSettings::CaptureGraphBuilderType capture;
    DebugSettings::ProjectStreamBuilderType project;
};

class DebugSettingsTest : public ::testing::TestWithParam<DebugCase>
{
protected:
    void TearDown() override { std::filesystem::remove(Home() + "/.config/korvel/rvq/debug.ini"); }
};
}

TEST_P(DebugSettingsTest, SelectsBuildersByExactWords)
{
    const DebugCase& c = GetParam();
    if (c.text)
        WriteDebugIni(Home(), c.text);

    const DebugSettings settings;

    EXPECT_TRUE(settings.IsDebug());
    EXPECT_EQ(settings.GetCaptureGraphBuilderType(), c.capture);
    EXPECT_EQ(settings.GetProjectStreamBuilderType(), c.project);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DebugSettingsTest,
    ::testing::Values(
        DebugCase{"NoFile", nullptr, DebugSettings::MixedCaptureGraphBuilder, DebugSettings::VideoMixerProjectStreamBuilder},
        DebugCase{"Separated", "[Capture]\ngraph_builder=separated\n", DebugSettings::SeparatedCaptureGraphBuilder,
                  DebugSettings::VideoMixerProjectStreamBuilder},
        DebugCase{"CapitalisedWord", "[Capture]\ngraph_builder=Separated\n", DebugSettings::MixedCaptureGraphBuilder,
                  DebugSettings::VideoMixerProjectStreamBuilder},
        DebugCase{"SmartMap", "[Project]\nstreams_builder=smartmap\n[Capture]\ngraph_builder=mixed\n",
                  DebugSettings::MixedCaptureGraphBuilder, DebugSettings::SmartMapProjectStreamBuilder},
        DebugCase{"SyntaxError", "[Capture\ngraph_builder=separated\n", DebugSettings::MixedCaptureGraphBuilder,
                  DebugSettings::VideoMixerProjectStreamBuilder}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugSettingsPathTest, HomeComesFromHomeThenUserProfileThenDriveAndPath)
{
    EXPECT_EQ(DebugSettings::GetFilePath(), Home() + "/.config/korvel/rvq/debug.ini");

    unsetenv("HOME");
    setenv("USERPROFILE", "/profile", 1);
    setenv("HOMEDRIVE", "/drive", 1);
    setenv("HOMEPATH", "/path", 1);
    EXPECT_EQ(DebugSettings::GetFilePath(), "/profile/.config/korvel/rvq/debug.ini");
    unsetenv("USERPROFILE");
    EXPECT_EQ(DebugSettings::GetFilePath(), "/drive/path/.config/korvel/rvq/debug.ini");
    unsetenv("HOMEDRIVE");
    unsetenv("HOMEPATH");
    EXPECT_FALSE(DebugSettings::GetFilePath().empty()); // the account's home folder
    setenv("HOME", Home().c_str(), 1);
}
