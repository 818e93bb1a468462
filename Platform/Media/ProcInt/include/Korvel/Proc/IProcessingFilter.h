#pragma once

#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/Settings.h>

namespace Korvel::Proc
{
// A chain of effects over a video stream, applied in the order added; seekable to 0.
class IProcessingFilter : public virtual IStreamVideo
{
public:
    // Appends a step: the effect of the settings' class, configured by a copy of `settings`.
    virtual void AddStep(const Settings& settings) = 0;
};
}
