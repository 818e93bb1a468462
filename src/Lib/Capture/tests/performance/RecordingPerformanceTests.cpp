// Whole recordings by the engine built as the program builds it, in a child process (the
// performance recorder), on the test run's X server and on a 3840x2160 Xvfb of the test's own.

#include "ColourPatches.h"
#include "MatroskaColour.h"

#include "Lumetra/Testing/MovingContent.h"
#include "Native/Testing/XServerFixture.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
struct Recording
{
    bool ok = false;
    long frames = 0;
    long settledFrames = 0; // a second or more after the first
    double span = 0.0; // seconds the frames span on the frame grid
    double maxRssMb = 0.0;
    std::string output;
};

Recording Record(const QString& path, double seconds, int fps, const QString& size, const QString& display = {})
{
    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    recorder.setProcessEnvironment(environment);
    recorder.start(PERFORMANCE_RECORDER, {path, QString::number(seconds), QString::number(fps), size});
    Recording recording;
    if (!recorder.waitForFinished(120000))
    {
        recorder.kill();
        recorder.waitForFinished();
        return recording;
    }
    recording.output = recorder.readAllStandardOutput().toStdString();
    double first = 0.0, stop = 0.0;
    recording.ok = recorder.exitCode() == 0
                   && std::sscanf(recording.output.c_str(), "%ld %lf %lf %lf %lf %ld", &recording.frames,
                                  &recording.span, &recording.maxRssMb, &first, &stop, &recording.settledFrames)
                          == 6;
    return recording;
}

// The colour tags of the first video stream, as ffprobe names them.
std::map<std::string, std::string> ColourTags(const QString& path)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=color_range,color_space,color_primaries,color_transfer", "-of",
                            "default=noprint_wrappers=1", path});
    probe.waitForFinished(30000);
    std::map<std::string, std::string> tags;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
    {
        const int equals = line.indexOf('=');
        if (equals > 0)
            tags[line.left(equals).toStdString()] = line.mid(equals + 1).trimmed().toStdString();
    }
    return tags;
}

// Frame `index` decoded to 8-bit RGB by ffmpeg, which converts with the matrix and range the
// file's tags name.
QByteArray DecodeRgb(const QString& path, int index)
{
    QProcess decoder;
    decoder.start("ffmpeg", {"-v", "error", "-i", path, "-vf",
                             QString("select=eq(n\\,%1),scale=in_color_matrix=auto:in_range=auto,format=rgb24").arg(index),
                             "-frames:v", "1", "-f", "rawvideo", "-"});
    decoder.waitForFinished(60000);
    return decoder.readAllStandardOutput();
}

QColor PixelAt(const QByteArray& rgb, int width, const QPoint& at)
{
    const auto offset = (static_cast<qsizetype>(at.y()) * width + at.x()) * 3;
    if (offset + 2 >= rgb.size())
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(rgb.constData()) + offset;
    return QColor(bytes[0], bytes[1], bytes[2]);
}
}

// Screen colours survive the conversion and the encoder: a player that honours the file's colour
// tags shows each patch within 3 levels per channel, and the tags, in the stream and in the
// container's track, name the conversion used.
TEST(RecordingPerformance, RecordedColoursDecodeToTheScreenColoursWithTheFileTags)
{
    ASSERT_TRUE(Native::Testing::XServerFixture::DisplayAvailable());
    struct Patch
    {
        const char* name;
        QColor colour;
    };
    const std::vector<Patch> patches = {{"red", QColor(255, 0, 0)},
                                        {"green", QColor(0, 255, 0)},
                                        {"blue", QColor(0, 0, 255)},
                                        {"50% grey", QColor(128, 128, 128)},
                                        {"skin", QColor(205, 150, 115)}};
    std::vector<QColor> colours;
    for (const Patch& patch : patches)
        colours.push_back(patch.colour);
    Performance::ColourPatches screen(colours);
    ASSERT_TRUE(screen.IsShown());

    QTemporaryDir folder;
    const QString path = folder.filePath("colours.mkv");
    const Recording recording = Record(path, 1.5, 30, "1920x1080");
    ASSERT_TRUE(recording.ok) << recording.output;
    ASSERT_GE(recording.frames, 10);

    const auto tags = ColourTags(path);
    EXPECT_EQ(tags.count("color_range") ? tags.at("color_range") : "", "tv");
    EXPECT_EQ(tags.count("color_space") ? tags.at("color_space") : "", "smpte170m");
    EXPECT_EQ(tags.count("color_primaries") ? tags.at("color_primaries") : "", "bt709");
    EXPECT_EQ(tags.count("color_transfer") ? tags.at("color_transfer") : "", "iec61966-2-1");
    // The container says the same, for players that read the colours from the track: BT.601
    // matrix (6), limited range (1), sRGB transfer (13), BT.709 primaries (1).
    const std::map<std::uint32_t, std::uint64_t> expectedTrackColour = {{Performance::kMatrixCoefficients, 6},
                                                                         {Performance::kRange, 1},
                                                                         {Performance::kTransferCharacteristics, 13},
                                                                         {Performance::kPrimaries, 1}};
    EXPECT_EQ(Performance::MatroskaVideoColour(path), expectedTrackColour);

    const QByteArray rgb = DecodeRgb(path, 5);
    ASSERT_EQ(rgb.size(), 1920 * 1080 * 3);
    for (std::size_t i = 0; i < patches.size(); ++i)
    {
        const QColor expected = patches[i].colour;
        const QColor decoded = PixelAt(rgb, 1920, screen.Stripe(i).center());
        EXPECT_NEAR(decoded.red(), expected.red(), 3) << patches[i].name;
        EXPECT_NEAR(decoded.green(), expected.green(), 3) << patches[i].name;
        EXPECT_NEAR(decoded.blue(), expected.blue(), 3) << patches[i].name;
    }
}

// A 4K screen with moving content: the recording keeps delivering frames to its end (some a
// second or more after the first, none past the frame grid), and the recorder's memory stays far
// below a second of queued 4K frames (about 1 GB) however far the machine falls behind, since the
// source drops what its short queue cannot hold.
// How many of the grid's frames arrive depends on the machine's speed: a busy machine loses many
// more grabs of its Xvfb than an idle one. That figure (nearly every frame, 95 %, once the
// recording has run for a second and 80 % in all) is measured beside ffmpeg by
//   bench_capture_vs_ffmpeg --fps 20 --size 3840x2160 --content moving 4
TEST(RecordingPerformance, FourKScreenRecordingKeepsDeliveringInBoundedMemory)
{
    Native::Testing::XServerFixture servers;
    const std::string display = servers.StartXvfb("3840x2160x24");
    ASSERT_FALSE(display.empty());
    Lumetra::Testing::MovingContent content(10, display);
    ASSERT_TRUE(content.IsRunning());

    QTemporaryDir folder;
    constexpr int fps = 20;
    constexpr double seconds = 4.0;
    const QString path = folder.filePath("4k.mkv");
    const Recording recording = Record(path, seconds, fps, "3840x2160", QString::fromStdString(display));
    QFile::remove(path);
    ASSERT_TRUE(recording.ok) << recording.output;
    EXPECT_LT(recording.maxRssMb, 900.0) << recording.output;
    EXPECT_GT(recording.settledFrames, 0) << recording.output;
    EXPECT_LE(recording.frames, static_cast<long>(recording.span * fps + 0.5)) << recording.output;
}
