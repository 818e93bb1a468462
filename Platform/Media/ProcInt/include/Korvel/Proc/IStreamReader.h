#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// The streams of one demuxed input, each as a raw stream.
class IStreamReader : public virtual IRefCountable
{
public:
    ~IStreamReader() override = default;

    virtual unsigned GetStreamCount() const = 0;
    // std::out_of_range for an index not below GetStreamCount().
    virtual boost::intrusive_ptr<IStreamRaw> GetStream(unsigned index) = 0;
    virtual boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const = 0;
};
}
