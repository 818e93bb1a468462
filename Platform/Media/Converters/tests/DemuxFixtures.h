#pragma once

// Small media files for the demuxing and decoding tests, and opening them through the core's
// parser factory.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <fstream>
#include <string>

namespace DemuxFixtures
{
inline boost::intrusive_ptr<Korvel::Proc::IParser> OpenParser(const std::string& path)
{
    return Korvel::Core::CoreManager::Instance().GetParserFactory()->CreateParser(
        Korvel::Core::DataInputFF::Create(Korvel::ioPath(path)), Korvel::Proc::SettingsParser());
}

inline boost::intrusive_ptr<Korvel::Proc::IStreamReader> OpenReader(const std::string& path)
{
    return Korvel::Proc::StreamReader::Create(Korvel::Proc::DemuxerQueue::Create(OpenParser(path)));
}

// Three seconds at 10 fps, 160x120, red then blue from 1.0 s on; H.264 with a key frame every
// 0.8 s exactly (0, 0.8, 1.6, 2.4; no scene-cut key frames) and a 48 kHz tone as AAC, in Matroska.
inline std::string KeyFramesEvery800ms()
{
    const std::string path = MediaFixtures::Folder() + "/key_every_800ms.mkv";
    if (std::ifstream(path).good())
        return path;
    const bool made = MediaFixtures::RunFfmpeg(
        {"-f", "lavfi", "-i", "color=c=red:s=160x120:r=10:d=1", "-f", "lavfi", "-i", "color=c=blue:s=160x120:r=10:d=2",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=3", "-filter_complex",
         "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a", "-c:v", "libx264", "-preset", "ultrafast",
         "-x264-params", "keyint=8:min-keyint=8:scenecut=0", "-bf", "0", "-pix_fmt", "yuv420p", "-c:a", "aac"},
        path);
    return made ? path : std::string();
}

// One second of 10 fps pure green MJPEG video without sound in AVI, in the given FFmpeg pixel format.
inline std::string VideoOnly(const std::string& pixelFormat)
{
    const std::string path = MediaFixtures::Folder() + "/video_only_" + pixelFormat + ".avi";
    if (std::ifstream(path).good())
        return path;
    const bool made = MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "color=c=0x00ff00:s=64x48:r=10:d=1", "-c:v",
                                                "mjpeg", "-q:v", "2", "-pix_fmt", QString::fromStdString(pixelFormat)},
                                               path);
    return made ? path : std::string();
}
}
