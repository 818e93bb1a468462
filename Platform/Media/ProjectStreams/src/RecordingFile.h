#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamReader.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Rv::ProjectStreams
{
// One media file of a recording, opened through the core's parser factory, with decoders for its
// streams. Only the streams asked for are demuxed. Opening errors are thrown (ProcException).
class RecordingFile
{
public:
    explicit RecordingFile(const Korvel::ioPath& path);

    boost::intrusive_ptr<const Korvel::Conf::IFormatFile> GetFormatFile() const;
    // A decoder of the file's first video stream; null when it has none.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> DecodeFirstVideo();
    // A decoder of the file's first audio stream; null when it has none.
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodeFirstAudio();
    // Decoders of every audio stream of the file, in file order.
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>> DecodeAllAudio();

private:
    std::vector<unsigned> StreamsOf(Korvel::MediaType type) const;

    boost::intrusive_ptr<Korvel::Proc::IParser> m_parser;
    boost::intrusive_ptr<Korvel::Proc::IStreamReader> m_reader;
};
}
