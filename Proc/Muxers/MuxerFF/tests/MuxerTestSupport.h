/*
 * Builds the small inputs of the muxer tests (codec descriptions, a container, packets, an output
 * that is a mere path) and offers the means to check the outcome. ReadBack opens a finished file
 * with libavformat and counts its packets per stream, CodeOf takes the error code out of an
 * exception, and LogCapture records log lines while it is in scope. The defaults fit together:
 * audio is stereo 16-bit at 48 kHz, so packet sizes and durations in the tests follow from 4 bytes
 * per sample pair.
 */
#pragma once

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/RefCount.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace MuxerTesting
{
using namespace Korvel;

// A picture of 64x48 with square pixels. No private data is set, so a codec that needs a global
// header makes AddStream log its warning unless the test adds some.
inline boost::intrusive_ptr<Conf::IFormatCodecVideo> VideoCodec(const std::string& codecId, std::int64_t fpsNum = 30,
                                                               std::int64_t fpsDen = 1)
{
    auto codec = Conf::IFormatCodecVideo::Create();
    codec->SetCodecId(codecId);
    codec->InitByPixelAspect(64, 48, 1, 1);
    codec->SetFrameRate(fpsNum, fpsDen);
    codec->SetPixelFormat(PIX_FMT_YUV420P);
    return codec;
}

// One second at the default rate is 48000 * 2 channels * 2 bytes = 192000 bytes, so a packet of 10
// ms has 1920. The sample format stays 16-bit whatever codec is asked for.
inline boost::intrusive_ptr<Conf::IFormatCodecAudio> AudioCodec(const std::string& codecId = "pcm_s16le",
                                                               int sampleRate = 48000)
{
    auto codec = Conf::IFormatCodecAudio::Create();
    codec->SetCodecId(codecId);
    codec->SetSampleRate(sampleRate);
    codec->SetChannelLayout(Conf::CH_LAYOUT_STEREO);
    codec->SetSampleFormat(Conf::SAMPLE_FMT_S16);
    return codec;
}

inline boost::intrusive_ptr<Conf::IFormatFile> ContainerFile(const std::string& container)
{
    auto file = Conf::IFormatFile::Create();
    file->SetContainer(container);
    return file;
}

// A packet of `size` bytes with time stamps in microseconds (Proc::NO_TIME_STAMP = unset).
inline boost::intrusive_ptr<Proc::DataPacketFF> Packet(std::int64_t pts, std::int64_t dts, std::int64_t duration = 0,
                                                      std::size_t size = 64)
{
    // The payload is a constant filler, so tests can check packet counts and times but not decoded
    // content.
    std::vector<std::uint8_t> bytes(size, 0x11);
    auto packet = Proc::DataPacketFF::Create(bytes.data(), bytes.size());
    packet->SetPts(pts);
    packet->SetDts(dts);
    packet->SetDuration(duration);
    return packet;
}

// An output that only names a path (FFmpeg opens it itself); nothing is written through it.
class NamedOutput final : public RefCounted<Core::IDataOutput>
{
public:
    explicit NamedOutput(std::string path) : m_path(std::move(path)) {}
    ioPath GetPath() const override { return m_path; }
    // Claims to have taken everything, so a caller that did write through it would see success and
    // no data.
    std::size_t Write(const void*, std::size_t size) override { return size; }
    std::int64_t Seek(std::int64_t, int) override { return 0; }
    std::int64_t GetPosition() const override { return 0; }
    void Flush() override {}
    void Close() override {}

private:
    std::string m_path;
};

inline boost::intrusive_ptr<Core::IDataOutput> OutputAt(const std::string& path)
{
    return boost::intrusive_ptr<Core::IDataOutput>(new NamedOutput(path));
}

// A fresh folder for one test's files.
inline std::string TestFolder(const std::string& name)
{
    // Emptied first, because the muxer refuses to overwrite a file with content and leftovers of
    // an earlier run would make it fail.
    const auto folder = std::filesystem::path(Lumetra::Testing::TemporaryHome()) / "muxer" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Returns -1 when the exception carries no code, which tests use to demand that there is none.
inline int CodeOf(const Proc::MuxerException& error)
{
    const auto* code = boost::get_error_info<Proc::TagTranscodingErrorCode>(error);
    return code ? static_cast<int>(*code) : -1;
}

// What a written file holds, read back with libavformat.
struct FileContents
{
    // Stays false when the file cannot be opened, which tells that apart from a file without
    // streams.
    bool opened = false;
    std::string formatName;
    std::map<std::string, std::string> tags; // container metadata as stored
    std::vector<AVMediaType> streamTypes;
    // Indexed by stream, in the same order as streamTypes.
    std::vector<int> packetCounts;
};

inline FileContents ReadBack(const std::string& path)
{
    FileContents contents;
    AVFormatContext* context = nullptr;
    // On failure avformat_open_input frees the context itself, so there is nothing to close here.
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
        return contents;
    contents.opened = true;
    avformat_find_stream_info(context, nullptr);
    contents.formatName = context->iformat->name;
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with this flag matches every entry; passing the previous one moves the search
    // on until null ends it.
    while ((entry = av_dict_get(context->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        contents.tags[entry->key] = entry->value;
    for (unsigned i = 0; i < context->nb_streams; ++i)
        contents.streamTypes.push_back(context->streams[i]->codecpar->codec_type);
    // One zero per stream, so a stream without packets shows up as 0 instead of being absent.
    contents.packetCounts.assign(context->nb_streams, 0);
    AVPacket* packet = av_packet_alloc();
    // Ends at the end of the file and on a read error alike; a damaged file shows as a lower
    // count.
    while (av_read_frame(context, packet) >= 0)
    {
        ++contents.packetCounts[static_cast<std::size_t>(packet->stream_index)];
        // Releases the packet's data before the same packet is filled again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return contents;
}

// Collects the log lines (verbose ones up to `verbosity`) while it lives.
class LogCapture : public google::LogSink
{
public:
    // The old verbosity is saved before it is changed, so captures in nested scopes restore it
    // correctly in reverse order.
    explicit LogCapture(int verbosity = 30) : m_previousVerbosity(FLAGS_v)
    {
        FLAGS_v = verbosity;
        google::AddLogSink(this);
    }
    ~LogCapture() override
    {
        // Taken off the list first, so no log line can reach the object while it is being
        // destroyed.
        google::RemoveLogSink(this);
        FLAGS_v = m_previousVerbosity;
    }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              std::size_t length) override
    {
        // glog calls this on the thread that logs, which need not be the test's own.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({severity, std::string(message, length)});
    }

    // Needs the same severity and the whole message; Contains accepts a part of it at any
    // severity.
    bool Has(google::LogSeverity severity, const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [lineSeverity, line] : m_lines)
            if (lineSeverity == severity && line == text)
                return true;
        return false;
    }
    bool Contains(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& line : m_lines)
            if (line.second.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    int m_previousVerbosity;
    mutable std::mutex m_mutex;
    std::vector<std::pair<google::LogSeverity, std::string>> m_lines;
};
}
