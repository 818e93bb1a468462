#pragma once

#include "ReencodedRun.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace Korvel::Rv::Converting
{
// The runs of one copy (see RunGatherer), each encoded on a thread of its own as soon as its
// packets are gathered, at most one a processor at a time. Going away cancels and waits for them.
class EncodingRuns
{
public:
    EncodingRuns(std::size_t spans, boost::intrusive_ptr<const Conf::IFormatCodec> format, Core::Property reencoder);
    ~EncodingRuns();
    EncodingRuns(const EncodingRuns&) = delete;
    EncodingRuns& operator=(const EncodingRuns&) = delete;

    // Starts encoding the run of span `span` (RunGatherer's `ready`).
    void Start(std::size_t span, PacketList packets, std::int64_t begin, std::int64_t end);
    // The runs end early; their results are of no use.
    void Cancel();
    // Waits until every run started has ended; false when `stopped` answers true first (asked
    // every 50 ms).
    bool WaitAll(const std::function<bool()>& stopped) const;
    // The result of each span's run; invalid for a span without one.
    const std::vector<std::shared_future<EncodedRun>>& Results() const { return m_results; }

private:
    struct Seats;

    boost::intrusive_ptr<const Conf::IFormatCodec> m_format;
    Core::Property m_reencoder;
    std::shared_ptr<Seats> m_seats;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::shared_future<EncodedRun>> m_results;
};
}
