#pragma once

// The editor's trim fixture: four seconds of 320x240 at 25 fps, red, green, blue and white one
// second each, with a 440 Hz tone throughout; H.264 and 16-bit PCM in Matroska, made with ffmpeg.
// PCM sound has no encoder delay, so the pictures start at 0 and change colour on whole seconds.

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Util/ImageUtils.h>

#include <Lumetra/Testing/MediaFixtures.h>

#include <QColor>
#include <QImage>

#include <fstream>
#include <string>

namespace ColourSeconds
{
constexpr long long SECOND = 1000000;
constexpr int FPS = 25;

inline std::string Path()
{
    const std::string path = MediaFixtures::Folder() + "/colour_seconds.mkv";
    if (std::ifstream(path).good())
        return path;
    QStringList inputs;
    for (const char* colour : {"0xFF0000", "0x00FF00", "0x0000FF", "0xFFFFFF"})
        inputs << "-f" << "lavfi" << "-i" << QString("color=c=%1:s=320x240:r=25:d=1").arg(colour);
    const bool made = MediaFixtures::RunFfmpeg(
        inputs + QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=4", "-filter_complex",
                             "[0:v][1:v][2:v][3:v]concat=n=4:v=1:a=0[v]", "-map", "[v]", "-map", "4:a", "-c:v",
                             "libx264", "-preset", "ultrafast", "-g", "5", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le"},
        path);
    return made ? path : std::string();
}

inline boost::intrusive_ptr<Korvel::Proc::IStreamVideo> DecodedVideo(const std::string& path)
{
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(
        Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_VIDEO));
}

inline boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodedAudio(const std::string& path)
{
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
        Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_AUDIO));
}

// 'r', 'g', 'b' or 'w' for a colour near one of the fixture's, '?' otherwise.
inline char Name(QColor colour)
{
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    auto high = [](int v) { return v > 170; };
    auto low = [](int v) { return v < 85; };
    if (high(r) && high(g) && high(b))
        return 'w';
    if (high(r) && low(g) && low(b))
        return 'r';
    if (low(r) && high(g) && low(b))
        return 'g';
    if (low(r) && low(g) && high(b))
        return 'b';
    return '?';
}

inline char Name(const QImage& image)
{
    return image.isNull() ? '?' : Name(image.pixelColor(image.width() / 2, image.height() / 2));
}

// The colour of every frame of the stream, in order, and the end time of the last one (µs).
inline std::string ReadColours(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video, long long* end = nullptr)
{
    const Korvel::Util::ImageUtils images;
    std::string colours;
    while (auto frame = video->Read())
    {
        colours += Name(images.FrameToImage(frame));
        if (end)
            *end = frame->GetTimeStamp() + frame->GetDuration();
    }
    return colours;
}

// The length of the audio stream in µs, from its sample count.
inline long long AudioLength(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio)
{
    long long samples = 0;
    int rate = 0;
    while (auto packet = audio->Read())
    {
        samples += packet->GetSamplesCount();
        rate = static_cast<int>(packet->GetSampleInfo().sampleRate);
    }
    return rate > 0 ? samples * SECOND / rate : 0;
}
}
