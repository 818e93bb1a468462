#pragma once

#include <Korvel/Core/IDataInput.h>
#include <Korvel/Proc/IStreamReader.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv::Details
{
// A stream reader over libavformat for a file input (protocol whitelist "file"): one demuxer shared
// by the raw streams, each of which queues the packets read for it while another stream reads.
// Packets carry µs time stamps. The streams do not seek. Stands in for the media core's parser
// factory, demuxer queue and stream reader until the core offers them.
boost::intrusive_ptr<Proc::IStreamReader> CreateLocalStreamReader(const boost::intrusive_ptr<Core::IDataInput>& input);
}
