#pragma once

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Korvel::Rv::Converting
{
// A recording whose packets an export may copy: one file with one picture stream and at most one
// sound stream.
struct CopySource
{
    Korvel::ioPath file;
    unsigned videoIndex = 0;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> video;
    // Null when the recording has no sound.
    std::optional<unsigned> audioIndex;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> audio;
    std::int64_t duration = 0;
    // The encoder that writes pictures fitting into the copied stream.
    std::optional<Core::Property> reencoder;
};

// Opens the recording of `project`; nothing when it cannot be copied as it is: it cannot be read,
// it has a picture-in-picture or second sound file beside it, more or fewer than one picture
// stream, more than one sound stream, or no encoder can continue its pictures.
std::optional<CopySource> ProbeCopySource(const IProject& project);

// True when `preset` keeps the source's codecs, size, frame rate and sound as they are.
bool PresetKeepsSource(const Conf::IPreset& preset, const CopySource& source);
}
