#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// The core's muxer factory: finds the creator registered for the format file's TAG_CONTAINER and
// IFormatFile::MUXER_FFMPEG_IMPL. An empty or unknown container throws MuxerException
// "No muxer for container '<name>'" with code TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED.
class IMuxerFactory : public virtual IRefCountable
{
public:
    ~IMuxerFactory() override = default;

    virtual boost::intrusive_ptr<IMuxer> CreateMuxer(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                                     boost::intrusive_ptr<Core::IDataOutput> output) const = 0;
};
}
