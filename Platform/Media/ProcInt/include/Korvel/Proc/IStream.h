#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IData.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::Proc
{
// A pull-based stream of media data. The order of the operations is part of the contract.
//
// Contract of every implementation:
// - Read/ReadStream may block and are called from one consumer thread at a time; a null result is
//   the end of the stream.
// - Terminate() (from another thread) makes a blocked read return promptly and every later read
//   return null. ReleaseInternalData() drops buffers and wakes readers.
// - Seeking: RequestSeek(t, nullptr) records a target, DoSeek() performs it, GetSeekResult()
//   tells whether it worked; after a successful seek the next read returns the first data whose
//   span contains t.
// - GetFormatCodecBase() describes the stream's output; each piece of data's own description
//   (a frame's pixel format ...) stays authoritative.
class IStream : public virtual IRefCountable
{
public:
    ~IStream() override = default;

    virtual void Initialize(const Core::Property& settings) = 0;
    virtual Core::Property GetSettings() const = 0;
    // Microseconds; 0 when unknown.
    virtual std::int64_t GetDuration() const = 0;
    // Microseconds.
    virtual std::int64_t GetPosition() = 0;
    // The next data as the generic type (Read() of the typed interfaces).
    virtual boost::intrusive_ptr<IData> ReadStream() = 0;
    // Records a seek target; `stream` is the stream that asks (may be null). False when the
    // stream cannot seek.
    virtual bool RequestSeek(std::int64_t time, boost::intrusive_ptr<IStream> stream) = 0;
    virtual void DoSeek() = 0;
    virtual bool GetSeekResult() = 0;
    virtual boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const = 0;
    virtual Core::Property GetStatistic() const = 0;
    virtual void Terminate() = 0;
    virtual bool IsTerminated() const = 0;
    virtual void ReleaseInternalData() = 0;
};
}
