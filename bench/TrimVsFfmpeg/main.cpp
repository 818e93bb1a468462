/*
 * Times the same trim done twice, by the media engine and by ffmpeg's concat demuxer with stream
 * copy, on a recording that ffmpeg generates first. One list of kept spans in microseconds feeds
 * both sides: the engine takes it through its conversion context, ffmpeg through a list file in
 * seconds. The recording, the list and both results live in a temporary folder that is removed
 * when main returns, so the results are described before that. The exit status asks that both runs
 * succeed and that the engine reports acceleration 1; the ratio of the times does not enter into
 * it.
 */
#include "ConvertBench.h"

#include <Korvel/ClientAPI/PresetStorage.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using ConvertBench::Measure;
using ConvertBench::Options;
using Span = std::pair<std::int64_t, std::int64_t>;

// Microseconds in a second. Both ends of a Span are in this unit, and being 64 bits wide it keeps
// the products below from overflowing an int.
constexpr std::int64_t S = 1000000;

// A recording-like input, made as the recorder makes its files: x264 baseline, ultrafast, no
// B-frames, a key frame every 25 pictures at 30 fps, AAC, Matroska.
bool MakeRecording(const Options& options, const QString& path)
{
    std::printf("input: %dx%d, 30 fps, %d s, H.264 baseline (key frame every 25 pictures)/AAC; %d kept spans\n",
                options.width, options.height, options.seconds, options.cuts);
    const QString size = QString("%1x%2").arg(options.width).arg(options.height);
    // With 25 pictures between key frames at 30 fps, key frames lie about 0.833 s apart.
    if (ConvertBench::RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=s=%1:r=30:d=%2").arg(size).arg(options.seconds),
                                 "-f", "lavfi", "-i",
                                 QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(options.seconds),
                                 "-c:v", "libx264", "-preset", "ultrafast", "-profile:v", "baseline", "-g", "25",
                                 "-pix_fmt", "yuv420p", "-c:a", "aac", path}))
        return true;
    std::printf("ffmpeg could not make the input\n");
    return false;
}

// `count` kept spans spread over the input, each beginning and ending between key frames.
std::vector<Span> KeptSpans(const Options& options)
{
    std::vector<Span> spans;
    // The input is divided into equal slots with one span in each, so cuts must not be 0. With 60
    // s and 6 cuts a slot is 10 s.
    const std::int64_t slot = options.seconds * S / options.cuts;
    for (int i = 0; i < options.cuts; ++i)
    {
        // Each span begins 0.37 s into its slot and lasts three quarters of it. With 10 s slots
        // that gives 0.37 to 7.87 s, then 10.37 to 17.87 s; 10.37 s lies between the key frames at
        // 10 and 10.83 s.
        const std::int64_t begin = i * slot + S * 37 / 100;
        spans.emplace_back(begin, begin + slot * 3 / 4);
    }
    return spans;
}

bool WriteConcatList(const QString& list, const QString& input, const std::vector<Span>& spans)
{
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Declared after the file, so it is destroyed first and flushes its text while the file is
    // still open.
    QTextStream out(&file);
    out << "ffconcat version 1.0\n";
    // The same input is named once per span, with in and out points in seconds. Six decimals keep
    // whole microseconds: 370000 becomes 0.370000.
    for (const Span& span : spans)
        out << "file '" << input << "'\ninpoint " << QString::number(span.first / 1e6, 'f', 6) << "\noutpoint "
            << QString::number(span.second / 1e6, 'f', 6) << "\n";
    return true;
}
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const Options options = ConvertBench::ParseOptions(argc, argv);
    const auto presets = ConvertBench::StartMediaCore(argv[0]);
    QTemporaryDir folder;
    const QString recording = folder.filePath("recording.mkv");
    if (!MakeRecording(options, recording))
        return 1;
    const std::vector<Span> spans = KeptSpans(options);
    const QString list = folder.filePath("list.ffconcat");
    if (!WriteConcatList(list, recording, spans))
    {
        std::printf("could not write %s\n", qPrintable(list));
        return 1;
    }

    Korvel::Rv::ConvertationContext context;
    context.source = recording.toStdString();
    context.target = folder.filePath("engine.mkv").toStdString();
    context.video.emplace();
    context.video->preset = presets->GetPreset("mkv_h_264");
    // These are the parts that stay, the same ones the ffmpeg list names.
    context.video->cuts = spans;
    // Stays -1 if the engine run does not set it, and then the exit status is 1.
    int acceleration = -1;
    bool engineOk = false;
    bool ffmpegOk = false;
    const Measure engine = ConvertBench::Time([&] { return ConvertBench::RunEngine(context, &acceleration); }, engineOk);
    const Measure ffmpeg = ConvertBench::Time(
        [&] {
            // The concat demuxer refuses absolute paths unless -safe is 0. -c copy passes the
            // packets on without encoding them again.
            return ConvertBench::RunFfmpeg(
                {"-f", "concat", "-safe", "0", "-i", list, "-c", "copy", folder.filePath("ffmpeg.mkv")});
        },
        ffmpegOk);
    ConvertBench::Report("Trim with stream copy (engine: frame-exact cuts; ffmpeg: from the key frame before each in point)",
                         engineOk, engine, ffmpegOk, ffmpeg, 1.3);
    std::printf("  engine acceleration: %d (1 = Velocopy)\n", acceleration);
    std::printf("  engine file: %s\n  ffmpeg file: %s\n", ConvertBench::Describe(folder.filePath("engine.mkv")).c_str(),
                ConvertBench::Describe(folder.filePath("ffmpeg.mkv")).c_str());
    return engineOk && ffmpegOk && acceleration == 1 ? 0 : 1;
}
