#include "UtilApp/CommandLineParameters.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using Korvel::Util::CommandLineParameters;

namespace
{
// Collects the INFO lines (verbose lines included) glog writes while it lives.
class InfoLogCapture : public google::LogSink
{
public:
    struct Line
    {
        std::string file;
        int line;
        std::string text;
    };

    InfoLogCapture() { google::AddLogSink(this); }
    ~InfoLogCapture() override { google::RemoveLogSink(this); }

    using google::LogSink::send;
    void send(google::LogSeverity severity, const char*, const char* file, int line, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        if (severity != google::GLOG_INFO)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        lines.push_back({file, line, std::string(message, length)});
    }

    std::vector<Line> lines;

private:
    std::mutex m_mutex;
};

struct Parsed
{
    bool hide = false;
    bool taliro = false;
    bool display = false;
    std::string preset;
    std::string config;
    std::string dump;
};

struct CommandLineCase
{
    const char* name;
    std::vector<std::string> arguments;
    Parsed expected;
    bool fails = false;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

Parsed Parse(const std::vector<std::string>& arguments)
{
    std::vector<std::string> storage{"Lumetra"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const CommandLineParameters parameters(static_cast<int>(storage.size()), argv.data());
    return {parameters.HideAppToTrayOnStart(),     parameters.StartedFromTaliro(),
            parameters.ShouldDisplayStatistic(),   parameters.GetActivatedPreset(),
            parameters.GetTestCustomizationConfig(), parameters.GetStatisticDumpFilePath()};
}

Parsed Hide()
{
    Parsed parsed;
    parsed.hide = true;
    return parsed;
}

Parsed Taliro()
{
    Parsed parsed;
    parsed.taliro = true;
    return parsed;
}

Parsed Preset(const std::string& id)
{
    Parsed parsed;
    parsed.preset = id;
    return parsed;
}

Parsed Statistics()
{
    Parsed parsed;
    parsed.display = true;
    parsed.dump = "/tmp/events.json";
    return parsed;
}

Parsed TestConfig()
{
    Parsed parsed;
    parsed.config = "/tmp/custom.ini";
    return parsed;
}
}

TEST_P(CommandLineTest, ParsesOrFallsBackToDefaults)
{
    const CommandLineCase& c = GetParam();
    FLAGS_v = 10;
    InfoLogCapture log;

    const Parsed parsed = Parse(c.arguments);

    EXPECT_EQ(parsed.hide, c.expected.hide);
    EXPECT_EQ(parsed.taliro, c.expected.taliro);
    EXPECT_EQ(parsed.display, c.expected.display);
    EXPECT_EQ(parsed.preset, c.expected.preset);
    EXPECT_EQ(parsed.config, c.expected.config);
    EXPECT_EQ(parsed.dump, c.expected.dump);
    if (c.fails)
    {
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text.rfind("Failed to parse command line, error: ", 0), 0u) << log.lines[0].text;
        EXPECT_EQ(log.lines[0].file, "CommandLineParameters.cpp");
        EXPECT_EQ(log.lines[0].line, 47);
    }
    else
        EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
    FLAGS_v = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"NoArguments", {}, {}},
        CommandLineCase{"LongHide", {"--hideAppToTrayOnStart=true"}, Hide()},
        CommandLineCase{"ShortHideNextArgument", {"-h", "1"}, Hide()},
        CommandLineCase{"ShortHideAdjacent", {"-hyes"}, Hide()},
        CommandLineCase{"HideEmptyValue", {"--hideAppToTrayOnStart", ""}, Hide()},
        CommandLineCase{"EmptyValueAfterEqualsFails", {"--hideAppToTrayOnStart="}, {}, true},
        CommandLineCase{"HideWordInCapitals", {"--hideAppToTrayOnStart", "ON"}, Hide()},
        CommandLineCase{"HideOff", {"--hideAppToTrayOnStart=off"}, {}},
        CommandLineCase{"LongHideWithoutValue", {"--hideAppToTrayOnStart"}, {}, true},
        CommandLineCase{"SourceTaliro", {"--source", "Taliro"}, Taliro()},
        CommandLineCase{"SourceTaliroSingleDash", {"-source=Taliro"}, Taliro()},
        CommandLineCase{"SourceLowerCase", {"--source", "taliro"}, {}},
        CommandLineCase{"SourceWithCharacterAppended", {"--source=Taliro2"}, {}},
        // A single dash also spells an abbreviated long name, and "s" begins two of them.
        CommandLineCase{"ShortSourceIsAmbiguous", {"-s", "Taliro"}, {}, true},
        CommandLineCase{"ShortPreset", {"-p", "Capture-SilentCapture"}, Preset("Capture-SilentCapture")},
        CommandLineCase{"LongPresetJoined", {"--activate-preset=Capture-SilentCapture"}, Preset("Capture-SilentCapture")},
        CommandLineCase{"LongPresetAbbreviated", {"--activate", "Capture-SilentCapture"}, Preset("Capture-SilentCapture")},
        CommandLineCase{"Statistics", {"--display-statistic", "yes", "--statistic-dump-file", "/tmp/events.json"}, Statistics()},
        CommandLineCase{"TestCustomization", {"--test-customization-config=/tmp/custom.ini"}, TestConfig()},
        CommandLineCase{"UndeclaredOptionSkipped", {"--unknown-option", "value", "--hideAppToTrayOnStart=true"}, Hide()},
        CommandLineCase{"NamesAreCaseSensitive", {"--HideAppToTrayOnStart=true"}, {}},
        CommandLineCase{"PlainArgumentsSkipped", {"/h", "recording.rvproj", "-p", "Capture-X"}, Preset("Capture-X")},
        CommandLineCase{"BadBoolFailsEverything", {"--display-statistic", "maybe", "--activate-preset", "Capture-X"}, {}, true},
        CommandLineCase{"OptionTwiceFails", {"-p", "Capture-A", "-p", "Capture-B"}, {}, true},
        CommandLineCase{"FailureDropsSource", {"--source", "Taliro", "--display-statistic"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineParametersTest, ArgumentsForStartingTheProgram)
{
    EXPECT_EQ(CommandLineParameters::GetCmdParamHideAppToTrayOnStart(), "--hideAppToTrayOnStart=true");
    EXPECT_EQ(CommandLineParameters::GetCmdParamStartFromTaliro(), "--source Taliro");
    EXPECT_TRUE(Parse({CommandLineParameters::GetCmdParamHideAppToTrayOnStart()}).hide);
}
