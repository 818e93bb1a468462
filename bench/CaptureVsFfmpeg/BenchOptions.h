#pragma once

#include <QSize>

#include <optional>
#include <string>

namespace Bench
{
enum class Content
{
    Moving, // colour steps and a moving box on the whole screen
    Text,   // a full screen of monospaced text scrolling upward
};

// What a run records:
//   bench_capture_vs_ffmpeg [--fps N] [--size WxH] [--content moving|text] [--rounds N] [seconds]
// Without --size the screen of $DISPLAY is recorded at 1920x1080; with it the benchmark starts an
// Xvfb of that size and records all of it. Each round records with the engine and with ffmpeg and
// measures the floor; the printed figures are the rounds' medians.
struct Options
{
    int fps = 30;
    QSize size{1920, 1080};
    bool ownServer = false;
    Content content = Content::Moving;
    double seconds = 10.0;
    int rounds = 3;
};

// The options of the command line, or the text of the first fault in it.
struct ParsedOptions
{
    std::optional<Options> options;
    std::string error;
};
ParsedOptions ParseOptions(int argc, char** argv);

const char* ContentName(Content content);
}
