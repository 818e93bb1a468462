#pragma once

#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/Proc/SafeFFmpeg.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Core::Details
{
// A demuxer over a local media file (libavformat with the protocol whitelist "file").
//
// Only audio and video streams are offered (attached pictures, subtitles and data streams are
// left out); their packets carry the offered index and time stamps in microseconds counted from
// the start of the file (libavformat's start time is taken off, and added back for seeking). Opening
// failures throw ParserException: code 2 when the file does not exist, 3 when it cannot be opened,
// 4 when libavformat cannot read its streams or it has no audio or video stream.
class FFParser final : public RefCounted<Proc::IParser>
{
public:
    // `formatName` forces a demuxer by FFmpeg name (empty: probe the content).
    FFParser(const ioPath& path, const std::string& formatName);

    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const override { return m_formatFile; }
    unsigned GetStreamCount() const override { return static_cast<unsigned>(m_streams.size()); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetStreamFormat(unsigned index) const override;
    std::int64_t GetDuration() const override { return m_duration; }
    std::int64_t GetStreamDuration(unsigned index) const override;
    boost::intrusive_ptr<Proc::IDataPacket> ReadPacket() override;
    bool Seek(std::int64_t time) override;

private:
    struct OfferedStream
    {
        int fileIndex = 0;
        boost::intrusive_ptr<const Conf::IFormatCodec> format;
        std::int64_t duration = 0; // µs; 0 when the input does not tell it
    };

    void DescribeStreams();

    const std::string m_path;
    Proc::SafeFormatContextInput m_context;
    boost::intrusive_ptr<const Conf::IFormatFile> m_formatFile;
    std::vector<OfferedStream> m_streams;
    std::vector<int> m_offeredIndexOfFileStream; // -1: not offered
    std::int64_t m_duration = 0;
    std::int64_t m_startTime = 0; // µs
};
}
