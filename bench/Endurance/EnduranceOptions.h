#pragma once

#include <QString>

#include <optional>
#include <string>

namespace Endurance
{
enum class Run
{
    Pauses, // sound against picture through pause/resume cycles by hotkey
    Soak,   // a long recording with every source on, sampled as it runs
};

struct Options
{
    Run run = Run::Pauses;
    int cycles = 50;   // pause/resume cycles of the pause run
    int minutes = 30;  // length of the soak
    std::string keep;  // a folder the recording and the program's log are copied to; empty: none
};

struct ParsedOptions
{
    std::optional<Options> options;
    std::string error;
};

ParsedOptions ParseOptions(int argc, char** argv);

// Copies the recording and the program's log into `options.keep` as <name>.mkv and <name>.log;
// nothing when no folder was asked for.
void KeepForALook(const Options& options, const QString& recording, const QString& log, const QString& name);
}
