#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Index.h>
#include <Korvel/Proc/IData.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc
{
// A container writer. Calling order: AddStream for every stream -> WriteHeader(1) -> Write any
// number of times -> Close (also done on destruction). One thread drives a muxer at a time.
// The order of the operations is part of the contract.
class IMuxer : public virtual IRefCountable
{
public:
    ~IMuxer() override = default;

    // Adds a stream described by an encoder's output description; returns its index.
    virtual Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec> codec) = 0;
    // Writes the container header; only pass 1 does anything.
    virtual void WriteHeader(int pass) = 0;
    // Writes one packet (an IDataPacket with time stamps in microseconds) of stream `index`.
    virtual void Write(Index index, boost::intrusive_ptr<IData> data) = 0;
    // Drains, writes the trailer and releases the output; a second call does nothing.
    virtual void Close() = 0;
    // The output; null after Close.
    virtual boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() = 0;
    virtual Core::Property GetStatistic() const = 0;
    // The container description; null after Close.
    virtual boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() = 0;
    // FFmpeg's short name of the output format in use.
    virtual std::string GetOutputFormatName() const = 0;
};
}
