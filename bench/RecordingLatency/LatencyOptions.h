#pragma once

#include <optional>
#include <string>

namespace Latency
{
// bench_recording_latency [--display :N | --xvfb] [--runs N] [--program PATH] [--content-fps N]
//                         [--record-ms N]
struct Options
{
    std::string display;         // empty: $DISPLAY
    bool ownServer = false;      // starts an Xvfb of 1920x1080 of its own
    int runs = 10;               // recordings of each kind
    std::string program;         // empty: the Lumetra built with the benchmark
    int contentFps = 200;        // the bar code's rate: the resolution of the start times
    int recordMs = 1500;         // recorded time after the stop controls came back
};

struct ParsedOptions
{
    std::optional<Options> options;
    std::string error;
};
ParsedOptions ParseOptions(int argc, char** argv);
}
