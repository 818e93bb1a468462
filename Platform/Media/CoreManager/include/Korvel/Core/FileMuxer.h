#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core
{
// A muxer of the core's muxer factory writing a new file at `path` (a DataOutputFF, which never
// overwrites an existing file) as `formatFile` describes it. Failures of the core, of the file
// output and of the muxer reach the caller unchanged; when the muxer cannot be made, the empty
// file reserved for it is removed again.
boost::intrusive_ptr<Proc::IMuxer> CreateFileMuxer(const ioPath& path,
                                                   const boost::intrusive_ptr<Conf::IFormatFile>& formatFile);

// The same with the container description of `preset`: the properties and metadata of its format
// file (none when it has no format file). A null preset throws std::invalid_argument.
boost::intrusive_ptr<Proc::IMuxer> CreatePresetMuxer(const ioPath& path,
                                                     const boost::intrusive_ptr<const Conf::IPreset>& preset);
}
