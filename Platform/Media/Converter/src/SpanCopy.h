#pragma once

#include "KeptSpans.h"
#include "ReencodedRun.h"

#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/IStreamRaw.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <deque>
#include <future>
#include <vector>

namespace Korvel::Rv::Converting
{
// Where the kept spans go on the output's time line: span i starts at the summed lengths of the
// spans before it.
class SpanTimeLine
{
public:
    explicit SpanTimeLine(std::vector<Span> kept);

    std::size_t Count() const { return m_kept.size(); }
    const Span& operator[](std::size_t index) const { return m_kept[index]; }
    // The output time of source time `time` within span `index`.
    std::int64_t Shift(std::size_t index, std::int64_t time) const { return time - m_kept[index].first + m_starts[index]; }

private:
    std::vector<Span> m_kept;
    std::vector<std::int64_t> m_starts;
};

// The picture packets of the kept spans on one closed time line, the picture that follows each
// cut exactly where the cut is: packets from a key frame on are copied as they are; where a span
// begins between key frames, its pictures up to the next key frame (or to the span's end) come
// from `runs[span]`, encoded again (EncodeRun) with stream headers equal to the source's, while
// the source's packets of that stretch are passed over. Needs packets in presentation order that
// carry their time stamps (see CopyScan).
class SmartCutVideo
{
public:
    SmartCutVideo(boost::intrusive_ptr<Proc::IStreamRaw> source, SpanTimeLine spans,
                  std::vector<std::shared_future<EncodedRun>> runs);

    // The next packet of the output; null after the last. Rethrows the failure of a run.
    boost::intrusive_ptr<Proc::IDataPacket> Next();

private:
    boost::intrusive_ptr<Proc::IDataPacket> ReadSource();
    void TakeRun(const Span& span);
    void Emit(const Proc::IDataPacket& packet, std::int64_t pts, std::int64_t dts);

    boost::intrusive_ptr<Proc::IStreamRaw> m_source;
    SpanTimeLine m_spans;
    std::vector<std::shared_future<EncodedRun>> m_runs;
    boost::intrusive_ptr<Proc::IDataPacket> m_lookahead;
    std::deque<boost::intrusive_ptr<Proc::IDataPacket>> m_ready;
    std::size_t m_span = 0;
    bool m_spanBegun = false;
    std::int64_t m_lastDts = Proc::NO_TIME_STAMP;
};

// The sound packets of the kept spans on the same time line: a packet belongs to the span that
// holds its middle, so each cut falls on the packet border nearest to it; no packet starts before
// the end of the one before it.
class SpanAudio
{
public:
    SpanAudio(boost::intrusive_ptr<Proc::IStreamRaw> source, SpanTimeLine spans);

    boost::intrusive_ptr<Proc::IDataPacket> Next();

private:
    boost::intrusive_ptr<Proc::IStreamRaw> m_source;
    SpanTimeLine m_spans;
    std::size_t m_span = 0;
    std::int64_t m_end = Proc::NO_TIME_STAMP;
};

// A packet over the same bytes with time stamps of its own.
boost::intrusive_ptr<Proc::IDataPacket> SharePacket(const Proc::IDataPacket& packet);
}
