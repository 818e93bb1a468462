#include "UtilApp/CommandLineParameters.h"

#include <boost/program_options.hpp>
#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
namespace po = boost::program_options;
const std::string TaliroName = "Taliro"; // the sibling video editor's name, as it passes it with --source
}

struct CommandLineParameters::Impl
{
    bool hideAppToTrayOnStart = false;
    bool startedFromTaliro = false;
    bool displayStatistic = false;
    std::string activatedPreset;
    std::string testCustomizationConfig;
    std::string statisticDumpFilePath;
};

CommandLineParameters::CommandLineParameters(int argc, char** argv)
    : m_impl(new Impl)
{
    Impl parsed;
    std::string source;
    po::options_description description;
    description.add_options()
        ("hideAppToTrayOnStart,h", po::value<bool>(&parsed.hideAppToTrayOnStart), "Hide application to tray on start")
        ("source,s", po::value<std::string>(&source), "Started from Taliro")
        ("activate-preset,p", po::value<std::string>(&parsed.activatedPreset), "Activate selected preset on start")
        ("test-customization-config", po::value<std::string>(&parsed.testCustomizationConfig), "Use test customization configuration")
        ("statistic-dump-file", po::value<std::string>(&parsed.statisticDumpFilePath), "File to save dump of statistic events")
        ("display-statistic", po::value<bool>(&parsed.displayStatistic), "Track statistic events to log and test window");
    try
    {
        po::variables_map values;
        const int style = po::command_line_style::unix_style | po::command_line_style::allow_long_disguise;
        po::store(po::command_line_parser(argc, argv).options(description).allow_unregistered().style(style).run(), values);
        po::notify(values);
        *m_impl = parsed;
    }
    catch (const std::exception& error)
    {
        VLOG(10) << "Failed to parse command line, error: " << error.what();
        source.clear();
    }
    m_impl->startedFromTaliro = source == TaliroName;
}

CommandLineParameters::~CommandLineParameters() = default;

bool CommandLineParameters::HideAppToTrayOnStart() const
{
    return m_impl->hideAppToTrayOnStart;
}

bool CommandLineParameters::StartedFromTaliro() const
{
    return m_impl->startedFromTaliro;
}

bool CommandLineParameters::ShouldDisplayStatistic() const
{
    return m_impl->displayStatistic;
}

std::string CommandLineParameters::GetActivatedPreset() const
{
    return m_impl->activatedPreset;
}

std::string CommandLineParameters::GetTestCustomizationConfig() const
{
    return m_impl->testCustomizationConfig;
}

std::string CommandLineParameters::GetStatisticDumpFilePath() const
{
    return m_impl->statisticDumpFilePath;
}

std::string CommandLineParameters::GetCmdParamHideAppToTrayOnStart()
{
    return "--hideAppToTrayOnStart=true";
}

std::string CommandLineParameters::GetCmdParamStartFromTaliro()
{
    return "--source " + TaliroName;
}
}
