// Click-sound files are decoded to mono 16-bit at the chain's rate; only local files are read.

#include "AudioTestSupport.h"
#include "ClickSoundFile.h"

#include "Capture/Audio/AudioCaptureSourceWithEffects.h"

#include "AudIOTesting/ToneDetector.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel;
using Rv::Details::LoadWaveFile;
using Rv::Testing::TestFolder;
using Rv::Testing::WriteWav;

namespace
{
// Returns interleaved samples of a sine. Every channel gets the same value, so averaging the
// channels to mono keeps the amplitude.
std::vector<float> Tone(int rate, int channels, double seconds, double frequency, float amplitude = 0.5f)
{
    std::vector<float> samples;
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / rate)));
    return samples;
}
} // namespace

TEST(ClickSoundFileTest, MonoSixteenBitAtTheRateIsTakenAsItIs)
{
    const QString path = TestFolder() + "/mono.wav";
    const std::vector<float> tone = Tone(44100, 1, 0.05, 1000.0);
    WriteWav(path, 44100, 1, tone);
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(LoadWaveFile(path, 44100, samples));
    ASSERT_EQ(samples.size(), tone.size());
    // The loader must not resample or rescale here: the sample has to equal the float value times
    // 32767, rounded to the nearest integer.
    EXPECT_EQ(samples[10], static_cast<std::int16_t>(std::lround(tone[10] * 32767.0f)));
}

TEST(ClickSoundFileTest, OtherFormatsAreConvertedToMonoAtTheRate)
{
    struct Case
    {
        int rate;
        int channels;
        bool floatSamples;
        int target;
    };
    // The cases cover rates going down and up, one and two channels, and integer and float
    // samples. 700 Hz stays well below half of the lowest target rate, so resampling must keep the
    // tone.
    for (const Case& c : {Case{48000, 2, false, 44100}, Case{22050, 1, true, 48000}, Case{44100, 2, true, 11025}})
    {
        const QString path = TestFolder() + "/converted.wav";
        WriteWav(path, c.rate, c.channels, Tone(c.rate, c.channels, 0.2, 700.0), c.floatSamples);
        std::vector<std::int16_t> samples;
        ASSERT_TRUE(LoadWaveFile(path, c.target, samples)) << c.rate;
        // The 0.2 s become 8820, 9600 and 2205 samples. A resampler that is not drained at the end
        // of the file would return fewer.
        EXPECT_NEAR(static_cast<double>(samples.size()), 0.2 * c.target, 2.0) << "nothing held back in the resampler";
        // The 0.5 also checks the mix to mono, since adding two equal channels without halving
        // them would give 1.0.
        EXPECT_NEAR(AudIO::Testing::ToneAmplitude(samples, c.target, 700.0), 0.5, 0.05) << c.rate;
    }
}

TEST(ClickSoundFileTest, UnreadableFilesLeaveTheSoundEmpty)
{
    const QString text = TestFolder() + "/not-a-sound.wav";
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("just some words, no sound at all");
    file.close();
    // This file can be decoded, so the concat: path below has to fail because of the form of its
    // name and not because of its content.
    const QString wav = TestFolder() + "/fine.wav";
    WriteWav(wav, 44100, 1, Tone(44100, 1, 0.05, 1000.0));

    for (const QString& path : {TestFolder() + "/missing.wav", text, QString("http://127.0.0.1:9/click.wav"),
                                QString("concat:") + wav + "|" + wav})
    {
        // Starts with three samples, so the check for emptiness proves that a failed load clears
        // what the caller passed in.
        std::vector<std::int16_t> samples(3, 1);
        EXPECT_FALSE(LoadWaveFile(path, 44100, samples)) << path.toStdString();
        EXPECT_TRUE(samples.empty());
    }
    std::vector<std::int16_t> samples;
    EXPECT_FALSE(LoadWaveFile(wav, 0, samples)) << "no rate to convert to";
}

TEST(ClickSoundFileTest, NonAsciiPathsReachTheDecoder)
{
    // The name mixes umlauts with a Chinese character, which Latin-1 cannot hold, so a path
    // narrowed to it on the way to the decoder would not find the file.
    const QString path = TestFolder() + QString::fromUtf8("/klick-\u00e4\u00f6\u00fc-\u97f3.wav");
    WriteWav(path, 44100, 1, Tone(44100, 1, 0.05, 1000.0));
    std::vector<std::int16_t> samples;
    EXPECT_TRUE(LoadWaveFile(path, 44100, samples));
    EXPECT_FALSE(samples.empty());
}

TEST(ClickSoundFileTest, DefaultSoundFolderFallsBackToTheApplicationFolder)
{
    const QString app = TestFolder() + "/app/bin";
    QDir().mkpath(app);
    // Must run before the sounds folder is created below: without that folder the result is the
    // application folder itself.
    EXPECT_EQ(Rv::AudioCaptureSourceWithEffects::DefaultSoundFolder(app), QDir(app).absolutePath());
    // The folder is looked for beside `bin`, one level above the application folder, and wins as
    // soon as it exists.
    QDir().mkpath(TestFolder() + "/app/Resources/resources/sounds");
    EXPECT_EQ(Rv::AudioCaptureSourceWithEffects::DefaultSoundFolder(app),
              QDir(TestFolder() + "/app/Resources/resources/sounds").absolutePath());
}

TEST(ClickSoundFileTest, DefaultClickSoundsAreShippedBesideThePrograms)
{
    const QString folder = Rv::AudioCaptureSourceWithEffects::DefaultSoundFolder(QCoreApplication::applicationDirPath());
    for (const char* name : {"clickdown.wav", "clickup.wav"})
    {
        std::vector<std::int16_t> samples;
        EXPECT_TRUE(Rv::Details::LoadWaveFile(QDir(folder).absoluteFilePath(name), 48000, samples)) << name;
        // At 48000 Hz 10 ms are 480 samples, so a file that decodes to almost nothing fails too.
        EXPECT_GT(samples.size(), 48000u / 100) << name; // longer than 10 ms
    }
}
