#pragma once

// What ffprobe and ffmpeg say about a recording.

#include <QByteArray>
#include <QColor>
#include <QProcess>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Recording
{
struct Run
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline Run Execute(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(timeoutMs))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Streams (codec, packet count), format duration and tags of a file.
inline nlohmann::json Probe(const std::string& path)
{
    const Run run = Execute("ffprobe", {"-v", "error", "-count_packets", "-show_entries",
                                        "stream=codec_name,codec_type,nb_read_packets,width,height:format=duration:"
                                        "format_tags",
                                        "-of", "json", QString::fromStdString(path)});
    if (run.exitCode != 0)
        return nlohmann::json{{"error", run.err}};
    return nlohmann::json::parse(run.out, nullptr, false);
}

inline double Duration(const nlohmann::json& probe)
{
    return std::stod(probe["format"]["duration"].get<std::string>());
}

// "codec_type" → "codec_name" of each stream, in order.
inline std::vector<std::string> Codecs(const nlohmann::json& probe)
{
    std::vector<std::string> codecs;
    for (const auto& stream : probe["streams"])
        codecs.push_back(stream["codec_name"].get<std::string>());
    return codecs;
}

inline long Packets(const nlohmann::json& probe, const std::string& type)
{
    for (const auto& stream : probe["streams"])
        if (stream["codec_type"] == type)
            return std::stol(stream["nb_read_packets"].get<std::string>());
    return -1;
}

inline std::string Metadata(const nlohmann::json& probe)
{
    const auto& tags = probe["format"]["tags"];
    for (auto it = tags.begin(); it != tags.end(); ++it)
        if (QString::fromStdString(it.key()).compare("korvelMetadata", Qt::CaseInsensitive) == 0)
            return it.value().get<std::string>();
    return {};
}

// ffmpeg decodes every stream; its error output (empty for a sound file) and exit code.
inline Run Decode(const std::string& path)
{
    return Execute("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-f", "null", "-"});
}

// The time stamps (seconds) of the decoded pictures of the first video stream, in file order.
inline std::vector<double> DecodedVideoTimes(const std::string& path)
{
    const Run run = Execute("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                        "frame=best_effort_timestamp_time", "-of", "csv=p=0",
                                        QString::fromStdString(path)});
    std::vector<double> times;
    for (const QString& line : QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts))
    {
        // A picture with side data ends its line with a separator.
        bool ok = false;
        const double t = line.section(',', 0, 0).trimmed().toDouble(&ok);
        if (ok)
            times.push_back(t);
    }
    return times;
}

// The times (seconds) of the key-frame packets of the first video stream, and where the stream's
// last packet ends.
struct KeyFrames
{
    std::vector<double> times;
    double end = 0.0;
};
inline KeyFrames KeyFramesOf(const std::string& path, const QString& selector = "v:0")
{
    const Run run = Execute("ffprobe", {"-v", "error", "-select_streams", selector, "-show_entries",
                                        "packet=pts_time,duration_time,flags", "-of", "csv=p=0",
                                        QString::fromStdString(path)});
    KeyFrames frames;
    for (const QString& line : QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts))
    {
        const QStringList values = line.split(',');
        if (values.size() < 3)
            continue;
        const double time = values[0].toDouble();
        frames.end = std::max(frames.end, time + values[1].toDouble());
        if (values[2].contains('K'))
            frames.times.push_back(time);
    }
    return frames;
}

// Seconds of video ffmpeg decodes from the file.
inline double DecodedVideoSeconds(const std::string& path)
{
    const std::vector<double> times = DecodedVideoTimes(path);
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}
}

namespace Recording
{
// One decoded picture of the first video stream at `seconds`, as RGB bytes (empty on failure).
inline QByteArray FrameAt(const std::string& path, double seconds)
{
    QProcess process;
    process.start("ffmpeg", {"-nostdin", "-v", "error", "-ss", QString::number(seconds), "-i", QString::fromStdString(path),
                             "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

inline QColor PixelAt(const QByteArray& rgb, int width, int x, int y)
{
    const int offset = (y * width + x) * 3;
    if (offset + 2 >= rgb.size())
        return {};
    return QColor(static_cast<unsigned char>(rgb[offset]), static_cast<unsigned char>(rgb[offset + 1]),
                  static_cast<unsigned char>(rgb[offset + 2]));
}
}
