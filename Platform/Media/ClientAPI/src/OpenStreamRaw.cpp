/*
 * Parses the file with the core's parser factory, picks a stream by media type and returns it
 * through a demuxer queue and a stream reader. Those two are built only once a stream matches, so
 * a file without one ends in the exception after parsing alone.
 */
#include <Korvel/ClientAPI/OpenStreamRaw.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

#include <boost/throw_exception.hpp>

namespace Korvel::ClientAPI
{
boost::intrusive_ptr<Proc::IStreamRaw> OpenStreamRaw(const ioPath& path, MediaType type)
{
    auto parser = Core::CoreManager::Instance().GetParserFactory()->CreateParser(Core::DataInputFF::Create(path),
                                                                                 Proc::SettingsParser());
    // Streams are tried in index order and the first match wins: with audio at 1 and 2, a request
    // for audio gives stream 1.
    for (unsigned i = 0; i < parser->GetStreamCount(); ++i)
    {
        if (parser->GetStreamFormat(i)->GetMediaType() == type)
            return Proc::StreamReader::Create(Proc::DemuxerQueue::Create(parser))->GetStream(i);
    }
    const auto code =
        type == MEDIA_TYPE_VIDEO ? Proc::TRANSCODING_ERROR_NO_VIDEO_STREAM : Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT;
    boost::throw_exception(Korvel::AddStack(Proc::ProcException("No stream of type " + std::to_string(type))
                                            << Proc::TagTranscodingErrorCode(code)
                                            << Korvel::TagFilename(path.utf8string())),
                           BOOST_CURRENT_LOCATION);
}
}
