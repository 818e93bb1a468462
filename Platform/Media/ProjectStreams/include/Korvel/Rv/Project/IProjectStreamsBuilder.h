#pragma once

#include "Korvel/Rv/Project/IProject.h"

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Rv
{
// Turns a recording project into the decoded streams a player or converter reads: one video
// stream and one audio stream, either of which may be missing.
class IProjectStreamsBuilder
{
public:
    virtual ~IProjectStreamsBuilder() = default;

    // Builds the streams of `project` (null: no streams), replacing those of the previous project.
    virtual void SetProject(std::shared_ptr<const IProject> project) = 0;
    // Drops the project and releases the builder's references to its streams.
    virtual void Reset() = 0;
    // The project's video; null when it has none or no project is set.
    virtual boost::intrusive_ptr<Korvel::Proc::IStreamVideo> GetVideoStream() const = 0;
    // The project's audio; null when it has none or no project is set.
    virtual boost::intrusive_ptr<Korvel::Proc::IStreamAudio> GetAudioStream() const = 0;
};
}
