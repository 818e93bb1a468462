#pragma once

#include "KeptSpans.h"

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Korvel::Rv::Converting
{
using EncodedRun = std::vector<boost::intrusive_ptr<Proc::IDataPacket>>;

// Where the pictures encoded again for a kept span end: the span begins between key frames (its
// first picture is no key frame), so its pictures up to the next key frame, or to its end, are
// encoded again. Nothing when the span begins on a key frame or holds no picture.
// `pictures`: every picture's time and key-frame flag, in file order.
std::optional<std::int64_t> ReencodedRunEnd(const std::vector<std::pair<std::int64_t, bool>>& pictures, const Span& span);

// The pictures of picture stream `videoIndex` of `file` from `begin` to `end` (µs), decoded from
// the key frame before them and encoded again with `reencoder`; the packets carry the source's
// times and, for a stream whose header is an avcC record, length-prefixed units as the source's
// packets do. Run on a thread of its own with a reader of its own.
EncodedRun EncodeRun(const Korvel::ioPath& file, unsigned videoIndex, const Core::Property& reencoder, std::int64_t begin,
                     std::int64_t end);
}
