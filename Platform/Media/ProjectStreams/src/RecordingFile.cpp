/*
 * Opens a media file with one parser and serves its decoders from a single reader, which is fed by
 * a demuxer queue over that parser. StreamsOf picks stream indices by media type, and the decode
 * methods wrap the reader's streams at those indices in decoders from the codec factory. A file
 * without a matching stream gives null or an empty list and no error.
 */
#include "RecordingFile.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

namespace Korvel::Rv::ProjectStreams
{
// The reader is built from m_parser, so m_parser must stay declared before m_reader in the class:
// members are initialised in declaration order, whatever the order written here.
RecordingFile::RecordingFile(const Korvel::ioPath& path)
    : m_parser(Korvel::Core::CoreManager::Instance().GetParserFactory()->CreateParser(
          Korvel::Core::DataInputFF::Create(path), Korvel::Proc::SettingsParser()))
    , m_reader(Korvel::Proc::StreamReader::Create(Korvel::Proc::DemuxerQueue::Create(m_parser)))
{
}

boost::intrusive_ptr<const Korvel::Conf::IFormatFile> RecordingFile::GetFormatFile() const
{
    return m_parser->GetFormatFile();
}

std::vector<unsigned> RecordingFile::StreamsOf(Korvel::MediaType type) const
{
    std::vector<unsigned> indices;
    // Indices are collected in ascending order, which is why front() in the methods below is the
    // file's first stream of that type.
    for (unsigned i = 0; i < m_parser->GetStreamCount(); ++i)
    {
        const auto format = m_parser->GetStreamFormat(i);
        // A stream without a format is skipped, since its type cannot be told.
        if (format && format->GetMediaType() == type)
            indices.push_back(i);
    }
    return indices;
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> RecordingFile::DecodeFirstVideo()
{
    const auto indices = StreamsOf(Korvel::MEDIA_TYPE_VIDEO);
    if (indices.empty())
        return nullptr;
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(
        m_reader->GetStream(indices.front()));
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> RecordingFile::DecodeFirstAudio()
{
    const auto indices = StreamsOf(Korvel::MEDIA_TYPE_AUDIO);
    if (indices.empty())
        return nullptr;
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
        m_reader->GetStream(indices.front()));
}

std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>> RecordingFile::DecodeAllAudio()
{
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>> decoders;
    auto codecs = Korvel::Core::CoreManager::Instance().GetCodecFactory();
    for (const unsigned index : StreamsOf(Korvel::MEDIA_TYPE_AUDIO))
        decoders.push_back(codecs->CreateAudioDecoder(m_reader->GetStream(index)));
    return decoders;
}
}
