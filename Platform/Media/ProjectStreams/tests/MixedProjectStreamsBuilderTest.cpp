/*
 * Makes short recordings from ffmpeg's test sources and reads the streams that the builder returns
 * for them. The main picture is plain red and the inset plain blue, so a few chroma samples tell
 * which one is drawn at a point. The tone of the "other" file lasts two seconds and that of the
 * main file one, so late sound shows that the sibling was mixed in. Further tests cover a
 * recording without description, seeking, unusable input and the release of streams.
 */
#include "Korvel/Rv/Project/MixedProjectStreamsBuilder.h"
#include "Korvel/Rv/Project/Project.h"
#include "RecordingFixtures.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IDataAudio.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using namespace Korvel;

namespace
{
using RecordingFixtures::DESCRIPTION;
using RecordingFixtures::Make;

// Arguments for the main file: one second of 320x240 red at 10 frames a second, that is ten
// frames, with a 440 Hz tone. The description is written as a metadata entry, and its presence
// decides whether the builder uses the siblings.
QStringList RedWithTone(bool described)
{
    QStringList arguments{"-f", "lavfi", "-i", "color=c=red:s=320x240:r=10:d=1", "-f", "lavfi", "-i",
                          "sine=frequency=440:sample_rate=48000:duration=1", "-c:v", "libx264", "-preset",
                          "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
    if (described)
        arguments << "-metadata" << QString::fromStdString("korvelMetadata=" + DESCRIPTION);
    return arguments;
}

// There is no audio input here, so the "_pip" sibling adds a picture and no sound.
const QStringList BLUE_CAMERA{"-f", "lavfi", "-i", "color=c=blue:s=160x120:r=10:d=1", "-c:v", "libx264", "-preset",
                              "ultrafast", "-pix_fmt", "yuv420p"};
const QStringList TWO_SECOND_TONE{"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=2", "-c:a", "aac"};

// A recording "<name>.mkv" with its "_pip" and "_other" siblings; with or without the description.
std::shared_ptr<const Rv::IProject> Recording(const std::string& name, bool described)
{
    const std::string primary = Make(name + ".mkv", RedWithTone(described));
    // Make returns an empty path on failure. The result is then a null project, which the
    // ASSERT_TRUE at the start of each test using it catches.
    const bool made = !primary.empty() && !Make(name + "_pip.mkv", BLUE_CAMERA).empty() &&
                      !Make(name + "_other.mkv", TWO_SECOND_TONE).empty();
    return made ? std::make_shared<Rv::Project>(ioPath(primary)) : nullptr;
}

enum class Colour
{
    Red,
    Blue,
    Other
};

// The colour at picture point (x, y) of a YUV 4:2:0 frame, from its chroma planes.
Colour ColourAt(const Proc::IDataVideo& frame, int x, int y)
{
    // In 4:2:0 the chroma planes have half the width and height of the picture, so point (280,
    // 210) is read at (140, 105).
    const int u = *frame.GetPlane(1).GetOffsetPtr(x / 2, y / 2);
    const int v = *frame.GetPlane(2).GetOffsetPtr(x / 2, y / 2);
    // Red has a high V and a low U, roughly 240 and 90, and blue the reverse, roughly 110 and 240.
    // The limits leave room for coding loss.
    if (v > 200 && u < 128)
        return Colour::Red;
    if (u > 200 && v < 128)
        return Colour::Blue;
    return Colour::Other;
}

// Whether any 16-bit sample of the stream's packets in [from, to) µs is audible.
struct Loudness
{
    bool early = false; // before 1 s
    bool late = false;  // from 1.2 s on
};

Loudness ReadMixedAudio(Proc::IStreamAudio& stream)
{
    Loudness loudness;
    while (auto packet = stream.Read())
    {
        // The data is taken as signed 16-bit samples; with another sample format the threshold
        // below would mean nothing.
        const auto* samples = reinterpret_cast<const std::int16_t*>(packet->GetData());
        const std::size_t count = packet->GetDataSize() / sizeof(std::int16_t);
        bool audible = false;
        for (std::size_t i = 0; i < count && !audible; ++i)
            audible = std::abs(samples[i]) > 1000;
        // Time stamps are in microseconds. Packets from 1 s up to 1.2 s count for neither flag,
        // because the end of the one-second tone may run slightly past its mark.
        if (packet->GetTimeStamp() < 1000000)
            loudness.early = loudness.early || audible;
        else if (packet->GetTimeStamp() >= 1200000)
            loudness.late = loudness.late || audible;
    }
    return loudness;
}
}

TEST(MixedProjectStreamsBuilderTest, DescribedRecordingOverlaysPipAndMixesEveryAudioStream)
{
    const auto project = Recording("Described", true);
    ASSERT_TRUE(project);
    Rv::MixedProjectStreamsBuilder builder;
    builder.SetProject(project);

    auto video = builder.GetVideoStream();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->GetFormatCodec()->GetFrameInfo().width, 320u);
    // The overlay is read on a thread of its own and joins the main frames once it has delivered;
    // read at a player's pace and take the first frame that carries it.
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    // Read gives null at the end of the stream. frame keeps the last picture read, so if the
    // overlay does not show up, the colour checks fail on a red frame and not on a null pointer.
    while (auto next = video->Read())
    {
        frame = next;
        if (ColourAt(*frame, 280, 210) == Colour::Blue)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetFrameInfo().width, 320u);
    // 160x120 at a quarter of 240: 80x60 in the bottom-right corner, at (240, 180).
    EXPECT_EQ(ColourAt(*frame, 280, 210), Colour::Blue);
    // This point lies just inside the inset's corner, while (230, 210) lies just left of it and
    // (280, 170) just above. Together they pin the left edge between 230 and 244 and the top edge
    // between 170 and 184.
    EXPECT_EQ(ColourAt(*frame, 244, 184), Colour::Blue);
    EXPECT_EQ(ColourAt(*frame, 160, 120), Colour::Red);
    EXPECT_EQ(ColourAt(*frame, 230, 210), Colour::Red);
    EXPECT_EQ(ColourAt(*frame, 280, 170), Colour::Red);

    auto audio = builder.GetAudioStream();
    ASSERT_TRUE(audio);
    // The mix must last as long as its longest input, two seconds, give or take a tenth for the
    // codec.
    EXPECT_NEAR(audio->GetDuration(), 2000000, 100000);
    const Loudness loudness = ReadMixedAudio(*audio);
    EXPECT_TRUE(loudness.early);
    EXPECT_TRUE(loudness.late) << "the two-second tone of the other file is missing from the mix";
}

TEST(MixedProjectStreamsBuilderTest, RecordingWithoutDescriptionGivesItsOwnFirstStreams)
{
    const auto project = Recording("Plain", false);
    ASSERT_TRUE(project);
    Rv::MixedProjectStreamsBuilder builder;
    builder.SetProject(project);

    auto video = builder.GetVideoStream();
    ASSERT_TRUE(video);
    auto frame = video->Read();
    ASSERT_TRUE(frame);
    // The same point is blue in the described recording. The blue sibling exists here too and must
    // be left out.
    EXPECT_EQ(ColourAt(*frame, 280, 210), Colour::Red);
    auto audio = builder.GetAudioStream();
    ASSERT_TRUE(audio);
    // One second and not two: the longer tone of the "other" file is not mixed in.
    EXPECT_NEAR(audio->GetDuration(), 1000000, 100000);
    EXPECT_TRUE(audio->Read());
}

TEST(MixedProjectStreamsBuilderTest, DecodedStreamsSeekBackToTheStart)
{
    const auto project = Recording("Plain", false);
    ASSERT_TRUE(project);
    Rv::MixedProjectStreamsBuilder builder;
    builder.SetProject(project);
    auto video = builder.GetVideoStream();
    ASSERT_TRUE(video);
    // At 10 frames a second the sixth frame starts at 0.5 s, well past the limit checked after the
    // seek.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(video->Read());

    // Seeking takes separate steps: the request, the seek itself and the question whether it
    // worked.
    ASSERT_TRUE(video->RequestSeek(0, nullptr));
    video->DoSeek();
    EXPECT_TRUE(video->GetSeekResult());
    auto frame = video->Read();
    ASSERT_TRUE(frame);
    // A frame lasts 100000 µs, so only the first one starts below this limit.
    EXPECT_LT(frame->GetTimeStamp(), 100000);
}

TEST(MixedProjectStreamsBuilderTest, NoProjectOrMissingFileGivesNoStreams)
{
    Rv::MixedProjectStreamsBuilder builder;
    EXPECT_FALSE(builder.GetVideoStream());
    EXPECT_FALSE(builder.GetAudioStream());

    // This path does not exist, so SetProject returns before it opens anything.
    builder.SetProject(std::make_shared<Rv::Project>(ioPath(MediaFixtures::Folder() + "/missing/Rec.mkv")));
    EXPECT_FALSE(builder.GetVideoStream());
    EXPECT_FALSE(builder.GetAudioStream());

    // This file exists but cannot be parsed, so the error arises inside Build and is caught in
    // SetProject.
    const std::string broken = MediaFixtures::WriteFile("Broken.mkv", "not a media file");
    builder.SetProject(std::make_shared<Rv::Project>(ioPath(broken)));
    EXPECT_FALSE(builder.GetVideoStream());
    EXPECT_FALSE(builder.GetAudioStream());
}

TEST(MixedProjectStreamsBuilderTest, ResetAndNewProjectReleaseTheStreams)
{
    const auto project = Recording("Described", true);
    ASSERT_TRUE(project);
    Rv::MixedProjectStreamsBuilder builder;
    builder.SetProject(project);
    auto video = builder.GetVideoStream();
    auto audio = builder.GetAudioStream();
    ASSERT_TRUE(video && audio);

    builder.Reset();
    EXPECT_FALSE(builder.GetVideoStream());
    EXPECT_FALSE(builder.GetAudioStream());
    // A count of one means that only the test still holds the stream: neither the builder nor a
    // part of the filter chain kept a reference.
    EXPECT_EQ(video->GetRefCount(), 1);
    EXPECT_EQ(audio->GetRefCount(), 1);

    builder.SetProject(project);
    auto again = builder.GetVideoStream();
    ASSERT_TRUE(again);
    // video is still held here, so its address cannot have been reused, and a different pointer
    // proves that a new stream was built.
    EXPECT_NE(again, video);
    // A null project works like a reset: the streams of the project before it are released.
    builder.SetProject(nullptr);
    EXPECT_FALSE(builder.GetVideoStream());
    EXPECT_EQ(again->GetRefCount(), 1);
}
