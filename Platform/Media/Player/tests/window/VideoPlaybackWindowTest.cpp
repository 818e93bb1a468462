/*
 * Shows real windows, lets the player draw into them and reads the pixels back from the primary
 * screen. Both tests run once with OpenGL and once in software, chosen by an environment variable
 * that is set before the window is created. Waiting is done by running the event loop, since a
 * plain sleep would leave the window unpainted. One test reads the frame index painted in the
 * clip; the other measures how close the colours come to those ffmpeg gives for the same frames.
 */
#include "PlayerTestSupport.h"

#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Player/VideoPlaybackOpenglWindow.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

using namespace Korvel;
using namespace PlayerTesting;

namespace
{
// Expose and paint events are delivered only while the loop runs, so each wait in these tests goes
// through here.
void Spin(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The frame index painted in the window, read back from the screen; -1 when the window shows
// no picture of the clip.
int ShownIndex(const QWindow& window)
{
    // A grab of another size, as from a scaled display, would put the sample points in the wrong
    // blocks, so it counts as no picture.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    if (shot.size() != QSize(160, 120))
        return -1;
    int index = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (qGray(shot.pixel(bit * 20 + 10, 60)) > 128)
            index |= 1 << bit;
    return index;
}

// One second at 10 fps of a moving colour test picture in YUV 4:2:0 in Matroska.
std::string ColourClip(int width, int height, const QString& codec)
{
    const QString size = QString("%1x%2").arg(width).arg(height);
    // The name holds the size but not the codec, so each size has to keep to one codec or an old
    // clip would be taken for the new one.
    const std::string path = MediaFixtures::Folder() + "/colours_" + size.toStdString() + ".mkv";
    if (std::ifstream(path).good())
        return path;
    QStringList arguments{"-f", "lavfi", "-i", QString("testsrc2=s=%1:r=10:d=1,format=rgb24").arg(size),
                          "-c:v", codec, "-pix_fmt", "yuv420p"};
    // The preset is an option of this encoder and is left out for the others.
    if (codec == "libx264")
        arguments << "-preset" << "veryfast";
    return MediaFixtures::RunFfmpeg(arguments, path) ? path : std::string();
}

// Every frame of the clip as ffmpeg decodes it, in RGB, turned from YUV as the player turns it
// (bilinear, accurate rounding, full chroma interpolation); empty when ffmpeg failed.
std::vector<QImage> FfmpegFrames(const std::string& clip, int width, int height)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-i", QString::fromStdString(clip), "-sws_flags",
                            "bilinear+accurate_rnd+full_chroma_int", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    // The output is bare pixels without headers, so frames are told apart by size alone: 800 x 600
    // gives 1440000 bytes each.
    const int frameBytes = width * height * 3;
    std::vector<QImage> frames;
    // An incomplete frame at the end is left out. The row length is passed because QImage would
    // otherwise expect rows padded to four bytes, and 901 x 3 = 2703 is not such a length. The
    // copy is needed as the image just points into the buffer, which goes when the function
    // returns.
    for (int offset = 0; offset + frameBytes <= bytes.size(); offset += frameBytes)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(bytes.constData()) + offset, width, height, width * 3,
                                QImage::Format_RGB888)
                             .copy());
    return frames;
}

// Peak signal-to-noise ratio over red, green and blue of two pictures of one size, in dB.
double Psnr(const QImage& shown, const QImage& expected)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB888);
    const QImage b = expected.convertToFormat(QImage::Format_RGB888);
    // A size mismatch scores 0, so a grab made before the window has its size fails the limit and
    // is tried again.
    if (a.size() != b.size())
        return 0;
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        // Goes by the width, not the stored row length, to leave out padding bytes at the end of a
        // row.
        for (int x = 0; x < a.width() * 3; ++x)
        {
            const double difference = double(rowA[x]) - double(rowB[x]);
            squares += difference * difference;
        }
    }
    const double mean = squares / (double(a.width()) * a.height() * 3);
    // Equal pictures have no error to divide by and get a fixed high score. With every byte off by
    // 4 the mean is 16 and the result about 36.1 dB; off by 5 it is about 34.2, just under the
    // limit of 35 used here.
    return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

// Waits until the window shows a picture close to `expected`; the best PSNR seen.
double ShownPsnr(const QWindow& window, const QImage& expected)
{
    double best = 0;
    QElapsedTimer timer;
    timer.start();
    // Stops at the 35 dB the tests ask for, so a higher limit there has to be raised here too.
    // After 3 s the best value so far is returned, which shows how near a failing picture came.
    while (best < 35 && timer.elapsed() < 3000)
    {
        Spin(30);
        best = std::max(best, Psnr(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), expected));
    }
    return best;
}

// Tells which frame the player holds as current, not that it is painted yet; the colour check that
// follows does its own waiting. There may be no frame at first, which counts as not there yet.
bool WaitShownStamp(Player::IPlayerControl& control, std::int64_t stamp)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000)
    {
        const auto frame = control.GetCurrentFrame();
        if (frame && frame->GetTimeStamp() == stamp)
            return true;
        Spin(5);
    }
    return false;
}
}

TEST(VideoPlaybackWindowTest, PlayingShowsRisingFramesWithOpenGLAndInSoftware)
{
    const std::string clip = IndexedClip();
    ASSERT_FALSE(clip.empty());
    for (const bool software : {false, true})
    {
        SCOPED_TRACE(software ? "software" : "OpenGL");
        if (software)
            setenv("LUMETRA_PLAYER_SOFTWARE", "1", 1);
        else
            unsetenv("LUMETRA_PLAYER_SOFTWARE");
        Player::VideoPlaybackOpenglWindow window;
        // Makes sure that each pass really tests the way of drawing it is named for.
        EXPECT_EQ(window.IsAccelerated(), !software);
        window.resize(160, 120);
        window.show();
        for (int tries = 0; tries < 100 && !window.isExposed(); ++tries)
            Spin(20);
        ASSERT_TRUE(window.isExposed());

        auto system = Player::CreatePlayerSystem();
        system->GetOutputSetup()->SetVideoRenderer(&window);
        system->GetOutputSetup()->SetStreams(DecodeVideo(clip), nullptr);
        // One second is frame 10. Frame 0 would prove little, as an all-dark window also reads as
        // index 0.
        system->GetPlayerControl()->Seek(At(1000000));
        system->GetPlayerControl()->WaitSeekCompleted();
        Spin(200);
        EXPECT_EQ(ShownIndex(window), 10);

        system->GetPlayerControl()->Play();
        std::vector<int> seen;
        // Samples come at the pace of the frames, so the same one may be caught twice and the
        // order need not be strict. A lost picture gives -1 and breaks it. About 10 frames pass in
        // the second, and a rise of 6 is enough.
        for (int sample = 0; sample < 10; ++sample)
        {
            Spin(100);
            seen.push_back(ShownIndex(window));
        }
        // The player goes first, as it draws into a window that lives on the stack of this loop.
        system.reset();
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
        EXPECT_GE(seen.back() - seen.front(), 6) << ::testing::PrintToString(seen);
        EXPECT_GE(seen.front(), 10);
    }
    unsetenv("LUMETRA_PLAYER_SOFTWARE");
}

TEST(VideoPlaybackWindowTest, EveryFrameShowsFfmpegsColoursAtRecordingSizes)
{
    struct Case
    {
        int width;
        int height;
        const char* codec;
    };
    // H.264 as recordings are made; the odd size (chroma rows of (w + 1) / 2) in FFV1, as H.264
    // holds even sizes only.
    const Case cases[] = {
        {800, 600, "libx264"}, {901, 521, "ffv1"}, {1366, 768, "libx264"}, {1920, 1080, "libx264"}};
    for (const bool software : {false, true})
    {
        if (software)
            setenv("LUMETRA_PLAYER_SOFTWARE", "1", 1);
        else
            unsetenv("LUMETRA_PLAYER_SOFTWARE");
        for (const Case& c : cases)
        {
            SCOPED_TRACE(QString("%1x%2 %3").arg(c.width).arg(c.height).arg(software ? "software" : "OpenGL").toStdString());
            const std::string clip = ColourClip(c.width, c.height, c.codec);
            ASSERT_FALSE(clip.empty());
            const std::vector<QImage> expected = FfmpegFrames(clip, c.width, c.height);
            ASSERT_EQ(expected.size(), 10u);

            Player::VideoPlaybackOpenglWindow window;
            // Without a frame and from the corner of the screen, so that decorations do not take
            // room from the picture: the grab must have exactly the clip's size to be compared.
            window.setFlags(Qt::FramelessWindowHint);
            window.setGeometry(0, 0, c.width, c.height);
            window.show();
            for (int tries = 0; tries < 100 && !window.isExposed(); ++tries)
                Spin(20);
            ASSERT_TRUE(window.isExposed());
            auto system = Player::CreatePlayerSystem();
            auto& control = *system->GetPlayerControl();
            system->GetOutputSetup()->SetVideoRenderer(&window);
            system->GetOutputSetup()->SetStreams(DecodeVideo(clip), nullptr);

            // Each frame in turn, then one reached by a seek back.
            control.Seek(At(0));
            // Frame 0 comes from the seek and the others from single steps. At 10 fps frame 3 must
            // carry the stamp 300000.
            for (int frame = 0; frame < 10; ++frame)
            {
                SCOPED_TRACE(frame);
                if (frame > 0)
                    control.StepForward();
                ASSERT_TRUE(WaitShownStamp(control, frame * 100000));
                EXPECT_GE(ShownPsnr(window, expected[static_cast<std::size_t>(frame)]), 35.0);
            }
            // 420000 lies inside frame 4, which spans 400000 to 500000, so the seek must land on
            // the frame that covers the time asked for.
            control.Seek(At(420000));
            ASSERT_TRUE(WaitShownStamp(control, 400000));
            EXPECT_GE(ShownPsnr(window, expected[4]), 35.0);
            system.reset();
        }
    }
    // Keeps the software setting from reaching later tests in the same process.
    unsetenv("LUMETRA_PLAYER_SOFTWARE");
}
