#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/Proc/IMuxerCreator.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc
{
// Creator of FFmpeg muxers registered for one container name under
// IFormatFile::MUXER_FFMPEG_IMPL (software: the hardware flag is false).
class MuxerCreator final : public RefCounted<IMuxerCreator>
{
public:
    explicit MuxerCreator(const std::string& containerName);

    // Always true: FFmpeg is linked in.
    bool IsExist() const override;
    // MuxerFF::Create(formatFile, output). The format file's container is not compared with the
    // creator's name; choosing the creator is the registry's business.
    boost::intrusive_ptr<IMuxer> Create(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                        boost::intrusive_ptr<Core::IDataOutput> output) const override;
};
}
