#pragma once

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace ConvertBench
{
// The command line: --size WxH, --seconds N, --cuts N (kept spans, where a benchmark trims).
struct Options
{
    int width = 1920;
    int height = 1080;
    int seconds = 60;
    int cuts = 3;
};
Options ParseOptions(int argc, char** argv);

// Wall time and the CPU time of this process and of its waited-for children.
struct Measure
{
    double wall = 0;
    double cpu = 0;
};

// Times `run`; `ok` is what it returned.
Measure Time(const std::function<bool()>& run, bool& ok);

// Runs the ffmpeg program quietly (errors go to this process's error output); true on success.
bool RunFfmpeg(const QStringList& arguments);

// Sets up logging (warnings and worse, to the error output), starts the media core with the muxer
// plug-in and every processor, as the program does, and loads the preset catalogue.
boost::intrusive_ptr<Korvel::ClientAPI::PresetStorage> StartMediaCore(const char* program);

// One export through the conversion engine, waited for; true when it finished. `acceleration`
// (when given) receives what the engine named right after Start.
bool RunEngine(const Korvel::Rv::ConvertationContext& context, int* acceleration = nullptr);

// What ffprobe says of the first video stream and the file, to see that both runs made the same.
std::string Describe(const QString& file);

// Prints both measures and the wall-time ratio against `target`.
void Report(const char* what, bool engineOk, const Measure& engine, bool ffmpegOk, const Measure& ffmpeg, double target);
}
