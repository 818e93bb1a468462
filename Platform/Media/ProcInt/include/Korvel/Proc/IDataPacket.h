#pragma once

#include <Korvel/IBlob.h>
#include <Korvel/Proc/IData.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

struct AVPacket;

namespace Korvel::Proc
{
// An encoded packet over an FFmpeg AVPacket. Time stamps are microseconds as produced
// (NO_TIME_STAMP when unset); a muxer rewrites them in place to its stream time base just before
// writing. IData's time stamp is the presentation time stamp.
class IDataPacket : public virtual IData
{
public:
    ~IDataPacket() override = default;

    // The wrapped packet, for FFmpeg calls (the muxer plug-in hands it to the interleaver).
    virtual AVPacket* GetAVPacket() = 0;
    virtual const AVPacket* GetAVPacket() const = 0;

    virtual std::int64_t GetPts() const = 0;
    virtual void SetPts(std::int64_t pts) = 0;
    virtual std::int64_t GetDts() const = 0;
    virtual void SetDts(std::int64_t dts) = 0;
    virtual int GetStreamIndex() const = 0;
    virtual void SetStreamIndex(int index) = 0;

    virtual bool IsKeyFrame() const = 0;

    virtual const std::uint8_t* GetData() const = 0;
    virtual std::size_t GetSize() const = 0;
    // The payload as a blob that shares the packet's buffer.
    virtual boost::intrusive_ptr<const IBlob> AsBlob() const = 0;
};
}
