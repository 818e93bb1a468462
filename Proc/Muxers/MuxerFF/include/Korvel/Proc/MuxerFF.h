#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Index.h>
#include <Korvel/Proc/IData.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

struct AVFormatContext;

namespace Korvel::Proc
{
// The container writer over FFmpeg's libavformat, for every container name of the format list.
//
// Calling order: Create -> AddStream for every stream -> WriteHeader(1) -> Write any number of
// times -> Close (also run by the destructor). One thread drives a muxer at a time.
//
// Packets arrive with time stamps in microseconds; Write converts them to the stream's time base,
// passes them through the stream's StreamPacketQueue and hands them to FFmpeg's interleaving
// writer. A packet the container refuses (a decoding time going back, for example) is logged
// and left out; the file goes on. Failures of the output itself (I/O error, full device, closed
// descriptor) throw MuxerException with the FFmpeg error (TagFFmpegError) and
// TagTranscodingErrorCode 22 when the destination is full, else 11; 33 when the output file
// cannot be created.
//
// The output file is created new: an existing non-empty regular file is never opened, so it is
// never truncated or overwritten (an empty one, reserved by the caller, is accepted).
//
// Close writes every packet still queued, the trailer, and closes the file; it releases all
// FFmpeg objects and then throws when any of that failed, so a damaged file is never reported as
// complete. The destructor closes too and only logs such a failure. When the output ran out of
// room (full device, quota, file size limit), a Matroska file is first cut back to the end of its
// last whole cluster, so that what was recorded up to then plays to its end.
class MuxerFF final : public RefCounted<IMuxer>
{
public:
    class StreamPacketQueue;

    // A new muxer writing `formatFile`'s container into `output` (add-ref'd). Construction
    // failures propagate: MuxerException "pFormatFile is NULL." / "pOutput is NULL.",
    // MemoryException when FFmpeg cannot allocate.
    static boost::intrusive_ptr<IMuxer> Create(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                              boost::intrusive_ptr<Core::IDataOutput> output);

    ~MuxerFF() override;

    Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec> codec) override;
    void WriteHeader(int pass) override;
    void Write(Index index, boost::intrusive_ptr<IData> data) override;
    void Close() override;
    boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() override;
    Core::Property GetStatistic() const override;
    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() override;
    std::string GetOutputFormatName() const override;

    // The FFmpeg output context, read-only, for diagnostics (stream time bases, metadata);
    // null after Close.
    const AVFormatContext* GetFormatContext() const;

private:
    MuxerFF(boost::intrusive_ptr<const Conf::IFormatFile> formatFile, boost::intrusive_ptr<Core::IDataOutput> output);

    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
