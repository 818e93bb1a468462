#pragma once

// Small media files made with the ffmpeg program at test time.

#include <Lumetra/Testing/TestEnvironment.h>

#include <QProcess>
#include <QStringList>

#include <fstream>
#include <string>

namespace MediaFixtures
{
inline std::string Folder()
{
    return Lumetra::Testing::TemporaryHome();
}

// Runs ffmpeg quietly with `arguments` and an output path; true when the file was written.
inline bool RunFfmpeg(const QStringList& arguments, const std::string& output)
{
    QStringList all{"-hide_banner", "-loglevel", "error", "-y"};
    all << arguments << QString::fromStdString(output);
    return QProcess::execute("ffmpeg", all) == 0;
}

// Two seconds at 10 fps, 320x240: red for the first second, blue for the second; a 1 kHz tone.
// H.264 and AAC in Matroska.
inline std::string RedThenBlue()
{
    const std::string path = Folder() + "/red_then_blue.mkv";
    if (std::ifstream(path).good())
        return path;
    const bool made = RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=10:d=1", "-f", "lavfi", "-i",
                                 "color=c=blue:s=320x240:r=10:d=1", "-f", "lavfi", "-i",
                                 "sine=frequency=1000:sample_rate=44100:duration=2", "-filter_complex",
                                 "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a", "-c:v", "libx264",
                                 "-preset", "ultrafast", "-g", "5", "-pix_fmt", "yuv420p", "-c:a", "aac"},
                                path);
    return made ? path : std::string();
}

// A copy of the first `bytes` bytes of `source`.
inline std::string Truncated(const std::string& source, std::size_t bytes, const std::string& name)
{
    std::ifstream in(source, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(&data[0], static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

inline std::string WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
}
