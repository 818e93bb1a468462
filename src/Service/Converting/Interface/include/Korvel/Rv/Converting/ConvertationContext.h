#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Rv
{
// The video part of a conversion request.
struct VideoConvertationContext
{
    // The recording; shared, only the conversion engine reads it.
    std::shared_ptr<const IProject> project;
    // The output preset (container, codecs, settings).
    boost::intrusive_ptr<const Korvel::Conf::IPreset> preset;
    // Spans of the source to keep, (start, end) in microseconds, passed to the engine as they are.
    std::vector<std::pair<std::int64_t, std::int64_t>> cuts;
    // True forbids the engine's stream-copy path.
    bool velocopyDisabled = false;
};

// The image part of a conversion request.
struct PhotoConvertationContext
{
    // Output format as a file extension without the dot ("jpg").
    std::string format;
    // Output quality; -1 is the format's default.
    std::int32_t quality = -1;
};

// One export of a recording or of a still image. The default value has empty paths and no part.
struct ConvertationContext
{
    Korvel::ioPath source;
    // The requested output file; a converter may replace its name by a free one.
    Korvel::ioPath target;
    std::optional<VideoConvertationContext> video;
    std::optional<PhotoConvertationContext> photo;
};
}
