#pragma once

#include "Korvel/Rv/Project/IProjectStreamsBuilder.h"

#include <Korvel/PropagateConstPtr.h>

namespace Korvel::Rv
{
// Builds the streams of a recording from its files. When the project file carries the
// recording's stream description, the video of the sibling "pip" file is laid over the main video
// at the described picture-in-picture scale and corner, and every audio stream of the project
// file and of its "pip" and "other" siblings is mixed into one (one stream alone is returned as
// it is). Without a description the project file's first video and first audio stream are used.
// A project whose file cannot be opened gives no streams (the failure is logged).
class MixedProjectStreamsBuilder : public IProjectStreamsBuilder
{
public:
    MixedProjectStreamsBuilder();
    ~MixedProjectStreamsBuilder() override;

    void SetProject(std::shared_ptr<const IProject> project) override;
    void Reset() override;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> GetVideoStream() const override;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> GetAudioStream() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
