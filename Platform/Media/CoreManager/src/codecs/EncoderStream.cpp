/*
 * Keeps what an encoder was made from, and reports its running counters as a property tree built
 * anew for each request.
 */
#include "EncoderStream.h"

namespace Korvel::Core::Details
{
EncoderStream::EncoderStream(boost::intrusive_ptr<Proc::IStream> input, MediaType type, std::string codecId,
                             Core::Property settings)
    : ForwardingStream<Proc::IEncoder>(std::move(input)), m_type(type), m_codecId(std::move(codecId)),
      m_settings(std::move(settings))
{
}

Core::Property EncoderStream::GetStatistic() const
{
    Core::Property statistic("statistics");
    // A reference into the tree, so the values land one level down, as in
    // statistics/encoder/frames.
    Core::Property& own = statistic.SetChild("encoder");
    own.SetChildT("codec", m_codecId);
    own.SetChildT("frames", m_frames);
    own.SetChildT("packets", m_packets);
    return statistic;
}
}
