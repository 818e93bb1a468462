/*
 * Ties one container name to the FFmpeg implementation: the base class receives the name and the
 * implementation tag, and Create moves both its references on to MuxerFF::Create.
 */
#include <Korvel/Proc/MuxerCreator.h>
#include <Korvel/Proc/MuxerFF.h>

namespace Korvel::Proc
{
MuxerCreator::MuxerCreator(const std::string& containerName)
    : RefCounted<IMuxerCreator>(false, containerName, Conf::IFormatFile::MUXER_FFMPEG_IMPL)
{
}

bool MuxerCreator::IsExist() const
{
    return true;
}

boost::intrusive_ptr<IMuxer> MuxerCreator::Create(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                                  boost::intrusive_ptr<Core::IDataOutput> output) const
{
    return MuxerFF::Create(std::move(formatFile), std::move(output));
}
}
