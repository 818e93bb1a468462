#pragma once

#include "KeptSpans.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataPacket.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::Rv::Converting
{
using PacketList = std::vector<boost::intrusive_ptr<Proc::IDataPacket>>;
using EncodedRun = PacketList;

// Gathers, while the recording's picture packets pass by once in file order, what each kept span
// needs encoded again: a span whose first picture is no key frame has its pictures encoded again
// up to the next key frame (or to its end), decoded from the key frame before it. `ready` gets the
// span's index, the packets from that key frame on and the end (µs) of the run of pictures; spans
// that begin on a key frame or hold no picture get nothing. Needs picture packets in presentation
// order, the first of them a key frame (see CopyScan).
class RunGatherer
{
public:
    using Ready = std::function<void(std::size_t span, PacketList packets, std::int64_t end)>;
    RunGatherer(std::vector<Span> kept, Ready ready);

    void AddPicture(const boost::intrusive_ptr<Proc::IDataPacket>& packet);
    // After the last picture: the runs still open end with their spans.
    void Finish();

private:
    struct Gathering
    {
        std::size_t span;
        PacketList packets;
    };

    std::vector<Span> m_kept;
    Ready m_ready;
    std::size_t m_nextSpan = 0;
    PacketList m_sinceKeyFrame;
    std::vector<Gathering> m_open;
};

// The pictures of `packets` (picture packets from a key frame on, described by `format`) whose
// time lies in [begin, end), decoded and encoded again with `reencoder`; the packets carry the
// source's times and, for a stream whose header is an avcC record, length-prefixed units as the
// source's packets do. Stops early once `cancelled` is set.
EncodedRun EncodeRun(const PacketList& packets, const boost::intrusive_ptr<const Conf::IFormatCodec>& format,
                     const Core::Property& reencoder, std::int64_t begin, std::int64_t end,
                     const std::atomic<bool>& cancelled);
}
