#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Korvel::Proc
{
// A demuxer over one input: container description, stream descriptions and packets in file order.
class IParser : public virtual IRefCountable
{
public:
    ~IParser() override = default;

    virtual boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const = 0;
    virtual unsigned GetStreamCount() const = 0;
    // std::out_of_range for an index not below GetStreamCount().
    virtual boost::intrusive_ptr<const Conf::IFormatCodec> GetStreamFormat(unsigned index) const = 0;
    // Microseconds; 0 when unknown.
    virtual std::int64_t GetDuration() const = 0;
    // The length of one stream in microseconds: its own when the input tells it (a sound track
    // may end before the picture), else GetDuration(). std::out_of_range for an index not below
    // GetStreamCount().
    virtual std::int64_t GetStreamDuration(unsigned index) const
    {
        if (index >= GetStreamCount())
            throw std::out_of_range("No stream " + std::to_string(index));
        return GetDuration();
    }
    // The next packet of any stream (GetStreamIndex tells which), time stamps in microseconds;
    // null at the end of the input. Read errors throw ParserException.
    virtual boost::intrusive_ptr<IDataPacket> ReadPacket() = 0;
    // Moves to the key frame at or before `time` (µs) in every stream; false when not possible.
    virtual bool Seek(std::int64_t time) = 0;
};
}
