#pragma once

#include "ConverterTestSupport.h"

#include <Korvel/Rv/Project/Project.h>

namespace ConverterTesting
{
// 10 s of 1280x720 at 30 fps made the way the recorder encodes (x264 baseline, no B-frames) with a
// key frame exactly every second, AAC sound, in MP4: the frame index painted as CountingSource
// paints it.
inline std::string KeyEverySecondSource()
{
    const std::string path = MediaFixtures::Folder() + "/key_every_second.mp4";
    if (std::filesystem::exists(path))
        return path;
    const QStringList arguments =
        CountingPictures(true) + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-profile:v", "baseline",
                                             "-g", "30", "-keyint_min", "30", "-sc_threshold", "0", "-pix_fmt",
                                             "yuv420p", "-c:a", "aac"};
    return MediaFixtures::RunFfmpeg(arguments, path) ? path : std::string();
}

// The same pictures as KeyEverySecondSource in VP8 with Vorbis sound, in WebM.
inline std::string KeyEverySecondVp8Source()
{
    const std::string path = MediaFixtures::Folder() + "/key_every_second_vp8.webm";
    if (std::filesystem::exists(path))
        return path;
    const QStringList arguments =
        CountingPictures(true) + QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
                                             "2M", "-g", "30", "-keyint_min", "30", "-auto-alt-ref", "0", "-pix_fmt",
                                             "yuv420p", "-c:a", "libvorbis"};
    return MediaFixtures::RunFfmpeg(arguments, path) ? path : std::string();
}

// The pictures of KeyEverySecondSource as a bare H.264 stream (no container): its packets carry
// no time stamps, and there is no sound.
inline std::string BareH264Source()
{
    const std::string path = MediaFixtures::Folder() + "/key_every_second.h264";
    if (std::filesystem::exists(path))
        return path;
    const std::string source = KeyEverySecondSource();
    return !source.empty() && MediaFixtures::RunFfmpeg({"-i", QString::fromStdString(source), "-map", "0:v", "-c", "copy",
                                                        "-bsf:v", "h264_mp4toannexb", "-f", "h264"},
                                                       path)
               ? path
               : std::string();
}

inline std::shared_ptr<const Korvel::Rv::IProject> ProjectOf(const std::string& file)
{
    return std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(file));
}
}
