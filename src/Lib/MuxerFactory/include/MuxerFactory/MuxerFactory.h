#pragma once

#include <MuxerFactory/IMuxerFactory.h>

#include <Korvel/PropagateConstPtr.h>

#include <string>

namespace Korvel::Rv
{
// Muxers from the media core's muxer factory (CoreManager::Instance().GetMuxerFactory()) over a
// new FFmpeg file output (Core::DataOutputFF, which never overwrites an existing file).
//
// The container is the forced name when one is given; otherwise it follows the path's extension:
// ".mkv" Matroska, ".mp4" MP4, ".webm" WebM, anything else none (the core then refuses with a
// MuxerException of code 33). The preset form takes the container from the preset alone.
//
// Nothing is checked or logged here: failures of the core, of the file output and of the muxer
// reach the caller unchanged. When the muxer cannot be made, the empty file reserved for it is
// removed again.
class MuxerFactory : public IMuxerFactory
{
public:
    // No forced container.
    MuxerFactory();
    explicit MuxerFactory(std::string containerName);
    ~MuxerFactory() override;

    boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(const ioPath& path, const std::string& metadata) const override;
    boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(const ioPath& path,
                                                  boost::intrusive_ptr<const Conf::IPreset> preset) const override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
