#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <string>

namespace Korvel::Util
{
// The program's command line, parsed once at start. Options:
//   --hideAppToTrayOnStart, -h <bool>     start hidden in the tray
//   --source, -s <name>                   who started the program
//   --activate-preset, -p <id>            capture preset to activate
//   --test-customization-config <path>, --statistic-dump-file <path>, --display-statistic <bool>
// Undeclared options and plain arguments are skipped; any parse error leaves every value at its
// default.
class CommandLineParameters
{
public:
    CommandLineParameters(int argc, char** argv);
    ~CommandLineParameters();
    CommandLineParameters(const CommandLineParameters&) = delete;
    CommandLineParameters& operator=(const CommandLineParameters&) = delete;

    bool HideAppToTrayOnStart() const;
    // Started by the sibling video editor.
    bool StartedFromTaliro() const;
    bool ShouldDisplayStatistic() const;
    std::string GetActivatedPreset() const;
    std::string GetTestCustomizationConfig() const;
    std::string GetStatisticDumpFilePath() const;

    // "--hideAppToTrayOnStart=true": what launch at login puts on the command line.
    static std::string GetCmdParamHideAppToTrayOnStart();
    // "--source " and the sibling video editor's name.
    static std::string GetCmdParamStartFromTaliro();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
