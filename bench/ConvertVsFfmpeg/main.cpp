/*
 * Makes a test clip with ffmpeg, converts it to MP4 and then to GIF with both the engine and
 * ffmpeg, and prints how their times compare. The stalls of the export dialog and of Save are
 * measured last, on a longer recording made for them, or alone with --dialog-only. The files live
 * in one temporary folder, and the preset catalogue loaded at the start serves both conversions.
 * The exit code is 1 only when the test clip cannot be made: a failed conversion or a missed
 * target shows in the printed text alone.
 */
#include "ConvertBench.h"
#include "DialogStall.h"

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IPreset.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using ConvertBench::Describe;
using ConvertBench::Measure;
using ConvertBench::Options;
using ConvertBench::Report;
using ConvertBench::RunFfmpeg;
using ConvertBench::Time;
using Korvel::Core::Property;

// These three values go into both the engine's preset and the ffmpeg command line. The comparison
// holds only while both sides encode with the same ones.
constexpr const char* X264_PRESET = "veryfast";
constexpr std::int64_t VIDEO_BITRATE = 8000000;
constexpr std::int64_t AUDIO_BITRATE = 192000;

// A moving test picture with a tone, H.264/AAC in Matroska.
bool MakeInput(const Options& options, const QString& path)
{
    const QString size = QString("%1x%2").arg(options.width).arg(options.height);
    return RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=s=%1:r=30:d=%2").arg(size).arg(options.seconds), "-f",
                      "lavfi", "-i", QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(options.seconds),
                      "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
}

bool RunEngine(const QString& input, const QString& output, boost::intrusive_ptr<const Korvel::Conf::IPreset> preset)
{
    Korvel::Rv::ConvertationContext context;
    context.source = input.toStdString();
    context.target = output.toStdString();
    context.video.emplace();
    context.video->preset = std::move(preset);
    // The encoders are measured: no packet copy.
    context.video->velocopyDisabled = true;
    // The qualified name reaches the general function that waits for the export; this one only
    // fills in the context.
    return ConvertBench::RunEngine(context);
}

// A recording as long as `minutes`, 1080p30 H.264 baseline with a key frame every second and AAC
// sound as the recorder writes them, at a low bitrate: ten seconds encoded, then copied over and
// over into one Matroska file.
bool MakeLongRecording(const QString& folder, int minutes, const QString& path)
{
    const QString clip = folder + "/clip.mkv";
    // At 30 frames a second, -g 30 with -keyint_min 30 puts a key frame at each second, and
    // -sc_threshold 0 keeps scene changes from adding others. -stream_loop counts the repeats
    // after the first pass: 30 minutes give 30 * 6 - 1 = 179 repeats, so 180 passes of 10 s, or
    // 1800 s. The second command reads the clip and runs only if the first succeeded.
    return RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=10", "-f", "lavfi", "-i",
                      "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset", "ultrafast",
                      "-profile:v", "baseline", "-g", "30", "-keyint_min", "30", "-sc_threshold", "0", "-b:v", "400k",
                      "-pix_fmt", "yuv420p", "-c:a", "aac", clip})
           && RunFfmpeg({"-stream_loop", QString::number(minutes * 6 - 1), "-i", clip, "-c", "copy", path});
}

constexpr int LONG_RECORDING_MINUTES = 30;
constexpr double DIALOG_STALL_TARGET_MS = 50;
constexpr double SAVE_STALL_TARGET_MS = 16;

void ReportDialog(const QString& folder)
{
    const QString recording = folder + "/long.mkv";
    if (!MakeLongRecording(folder, LONG_RECORDING_MINUTES, recording))
    {
        std::printf("ffmpeg could not make the %d-minute recording\n", LONG_RECORDING_MINUTES);
        return;
    }
    ConvertBench::ReportDialogStall(recording, DIALOG_STALL_TARGET_MS);
    ConvertBench::ReportSaveStall(recording, SAVE_STALL_TARGET_MS);
}

// The catalogue's mp4 preset with the fixed x264 preset and constant bitrates of this benchmark.
boost::intrusive_ptr<const Korvel::Conf::IPreset> Mp4Preset(const Korvel::ClientAPI::PresetStorage& presets)
{
    // The changes are made to what Copy returns, not to the preset looked up in the catalogue.
    const auto preset = presets.GetPreset("mp4_h_264")->Copy();
    Property video = preset->GetStreamSettings(0);
    // `codec` refers to a part of `video`, so the values set through it go along when `video` is
    // handed back with SetStreamSettings. Stream 0 holds the picture settings, stream 1 the sound.
    Property& codec = video["filter_video_codec"];
    codec.SetChildT("bitrate_mode", std::string("cbr"));
    codec.SetChildT("bitrate", VIDEO_BITRATE);
    codec.SetChildT("codec_options_encode/preset", std::string(X264_PRESET));
    preset->SetStreamSettings(0, video);
    Property audio = preset->GetStreamSettings(1);
    audio["filter_audio_codec"].SetChildT("bitrate", AUDIO_BITRATE);
    preset->SetStreamSettings(1, audio);
    return preset;
}

// The catalogue's GIF preset at 15 frames a second.
boost::intrusive_ptr<const Korvel::Conf::IPreset> GifPreset(const Korvel::ClientAPI::PresetStorage& presets)
{
    const auto preset = presets.GetPreset("gif")->Copy();
    Property video = preset->GetStreamSettings(0);
    // The same rate as fps=15 in ffmpeg's filter; with different rates the two sides would encode
    // different numbers of frames.
    video["FILTER_FRAME_RATE_S"].SetChildT("fps", Property::Rational(15, 1));
    preset->SetStreamSettings(0, video);
    return preset;
}
}

int main(int argc, char** argv)
{
    // The dialogs need no screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plug-in while this object is constructed, so the environment variable
    // has to be set before it.
    QApplication application(argc, argv);
    const Options options = ConvertBench::ParseOptions(argc, argv);
    bool dialogOnly = false;
    // ParseOptions knows nothing of this flag, so it is looked for separately, at any position.
    for (int i = 1; i < argc; ++i)
        dialogOnly = dialogOnly || std::strcmp(argv[i], "--dialog-only") == 0;

    const auto presets = ConvertBench::StartMediaCore(argv[0]);

    // The folder and all files in it are removed when this object goes out of scope, on the early
    // returns too.
    QTemporaryDir folder;
    if (dialogOnly)
    {
        ReportDialog(folder.path());
        return 0;
    }
    const QString input = folder.filePath("input.mkv");
    std::printf("input: %dx%d, 30 fps, %d s, H.264/AAC\n", options.width, options.height, options.seconds);
    if (!MakeInput(options, input))
    {
        std::printf("ffmpeg could not make the input\n");
        return 1;
    }

    bool engineOk = false;
    bool ffmpegOk = false;
    // The preset is built inside the timed call, so its small cost counts towards the engine's
    // time.
    const Measure engine =
        Time([&] { return RunEngine(input, folder.filePath("engine.mp4"), Mp4Preset(*presets)); }, engineOk);
    const QString bitrate = QString::number(VIDEO_BITRATE);
    // Threads: both leave libx264 its own choice (ffmpeg's default, the engine's export setting).
    const Measure ffmpeg = Time(
        [&] {
            // Equal -b:v and -maxrate hold the rate at 8 Mb/s. The buffer of 2 * 8000000 =
            // 16000000 bits is two seconds' worth at that rate.
            return RunFfmpeg({"-i", input, "-c:v", "libx264", "-preset", X264_PRESET, "-b:v", bitrate, "-maxrate",
                              bitrate, "-bufsize", QString::number(2 * VIDEO_BITRATE), "-threads", "0", "-c:a", "aac",
                              "-b:a", QString::number(AUDIO_BITRATE), folder.filePath("ffmpeg.mp4")});
        },
        ffmpegOk);
    // The last argument is the highest ratio that passes: at 1.05 the engine may take 5 % longer
    // than ffmpeg.
    Report("MP4 (libx264 veryfast, 8 Mb/s CBR, AAC 192 kb/s)", engineOk, engine, ffmpegOk, ffmpeg, 1.05);
    std::printf("  engine file: %s\n  ffmpeg file: %s\n", Describe(folder.filePath("engine.mp4")).c_str(),
                Describe(folder.filePath("ffmpeg.mp4")).c_str());

    // `engineOk` and `ffmpegOk` are used again from here on, so the MP4 row has to be reported
    // before.
    const Measure engineGif =
        Time([&] { return RunEngine(input, folder.filePath("engine.gif"), GifPreset(*presets)); }, engineOk);
    const Measure ffmpegGif = Time(
        [&] {
            // The frames are split in two: one branch goes through palettegen to find the colours,
            // and paletteuse draws the other with them. One ffmpeg run thus does the whole job,
            // and its time covers both steps.
            return RunFfmpeg({"-i", input, "-an", "-filter_complex",
                              "[0:v]fps=15,split[a][b];[a]palettegen[p];[b][p]paletteuse", folder.filePath("ffmpeg.gif")});
        },
        ffmpegOk);
    Report("GIF at 15 fps (palette)", engineOk, engineGif, ffmpegOk, ffmpegGif, 1.15);
    std::printf("  engine file: %s\n  ffmpeg file: %s\n", Describe(folder.filePath("engine.gif")).c_str(),
                Describe(folder.filePath("ffmpeg.gif")).c_str());
    ReportDialog(folder.path());
    return 0;
}
