// A recording with a camera overlay and a second sound file: the export keeps both.

#include "ConverterTestSupport.h"

#include <Korvel/Rv/Project/Project.h>

#include <cstdlib>

namespace
{
using namespace ConverterTesting;

// The adjacent raw strings join into one JSON text, stored in the main file as a metadata tag. The
// groups "pip" and "other" reappear as the suffixes of the two companion files.
const std::string PIP_DESCRIPTION =
    R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen","scale_factor":1,"type":"video"},)"
    R"({"group":"pip","name":"Camera","pip_position":"BottomRight","pip_scale":0.25,"scale_factor":1,"type":"video"},)"
    R"({"group":"primary","name":"Microphone","type":"audio"},{"group":"other","name":"System","type":"audio"}],)"
    R"("version":"1.0"}})";

// "pip.mkv": 2 s red 320x240 at 10 fps with 1 s of tone; "pip_pip.mkv": 2 s blue camera 160x120;
// "pip_other.mkv": 2 s of another tone.
std::string PipRecording()
{
    const std::string folder = MediaFixtures::Folder();
    // The && chain stops at the first ffmpeg run that fails, and the caller then gets an empty
    // path. The main file's tone lasts 1 s against 2 s of picture, so its second half has sound
    // from the other file alone.
    const bool made =
        MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=10:d=2", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=48000:duration=1", "-c:v", "libx264", "-preset",
                                  "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-metadata",
                                  QString::fromStdString("korvelMetadata=" + PIP_DESCRIPTION)},
                                 folder + "/pip.mkv")
        && MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "color=c=blue:s=160x120:r=10:d=2", "-c:v", "libx264",
                                     "-preset", "ultrafast", "-pix_fmt", "yuv420p"},
                                    folder + "/pip_pip.mkv")
        && MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=2", "-c:a",
                                     "aac"},
                                    folder + "/pip_other.mkv");
    return made ? folder + "/pip.mkv" : std::string();
}

// The RGB colour at (x, y) of frame `number`.
QColor PixelAt(const std::string& file, int number, int x, int y)
{
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-vf",
                            QString("select=eq(n\\,%1)").arg(number), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                            "rgb24", "-"});
    decode.waitForFinished(60000);
    const QByteArray pixels = decode.readAllStandardOutput();
    // Three bytes per pixel, rows of 320, so this fits only files of that width. For (280, 210):
    // (210 * 320 + 280) * 3 = 202,440. Missing output gives an invalid colour that reads as 0,
    // which the "greater than" checks catch.
    const int at = (y * 320 + x) * 3;
    if (pixels.size() < at + 3)
        return QColor();
    // Without the casts a plain char may be signed, and a value of 200 would arrive as -56.
    return QColor(static_cast<unsigned char>(pixels[at]), static_cast<unsigned char>(pixels[at + 1]),
                  static_cast<unsigned char>(pixels[at + 2]));
}

// The loudest 16-bit sample of the file's sound between `from` and `to` seconds.
int Loudest(const std::string& file, double from, double to)
{
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-vn", "-af",
                            QString("atrim=%1:%2").arg(from).arg(to), "-f", "s16le", "-ac", "1", "-"});
    decode.waitForFinished(60000);
    const QByteArray data = decode.readAllStandardOutput();
    // Stays 0 when nothing was decoded. Samples are little-endian byte pairs: 0x18, 0xFC make
    // 0xFC18, which is -1000 as a signed 16-bit value and counts as 1000. The low byte is cast to
    // unsigned so that its sign cannot spill into the high one.
    int loudest = 0;
    for (int i = 0; i + 1 < data.size(); i += 2)
        loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(
                                        static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8)))));
    return loudest;
}

TEST_F(ConverterTest, APictureInPictureRecordingKeepsTheOverlayAndTheMixedSound)
{
    const std::string source = PipRecording();
    ASSERT_FALSE(source.empty());
    auto request = VideoRequest(source, Target("pip.mkv"), "mkv_h_264");
    // VideoRequest sets no project, so it is attached here, opened from the main file.
    request.video->project = std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(source));
    Recorder recorder;
    Convert(request, recorder);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    const std::string target = request.target.utf8string();

    // Frame 15 is 1.5 s in at 10 fps. A quarter-scale overlay of 80x60 flush in the bottom-right
    // corner would span x 240 to 320 and y 180 to 240, with (280, 210) as its middle. The limits
    // are loose because lossy coding shifts pure red and blue.
    const QColor corner = PixelAt(target, 15, 280, 210);
    EXPECT_GT(corner.blue(), 150) << "no camera overlay in the corner";
    EXPECT_LT(corner.red(), 100);
    // The centre must still show the screen, so a camera picture spread over the whole frame fails
    // here.
    const QColor centre = PixelAt(target, 15, 160, 120);
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.blue(), 100);
    // Both tones sound in this stretch, so it shows that there is sound, not whose it is.
    EXPECT_GT(Loudest(target, 0.2, 0.8), 1000);
    // The main file's tone ended at 1 s, so only the second file can be heard here. Starting at
    // 1.3 s keeps clear of that boundary.
    EXPECT_GT(Loudest(target, 1.3, 1.8), 1000) << "the second sound file is missing from the mix";
}
}
