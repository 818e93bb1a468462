#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Rv/Project/IProject.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Rv
{
class ConvertationSettings;

namespace AccelerateChecker
{
// Which acceleration an export of the set project with a preset gets: 1 (Velocopy, the packets
// are copied and only the pictures from a cut to the next key frame are encoded again) when the
// recording is one file with one picture stream and at most one sound stream, the preset keeps
// its codecs, size and frame rate, an encoder can continue its pictures, and neither the user
// (SetVelocopyUsageDisabled) nor the settings forbid it; 0 otherwise. No other kind exists here.
class AccelerateInfoHelper
{
public:
    explicit AccelerateInfoHelper(std::shared_ptr<ConvertationSettings> settings);
    ~AccelerateInfoHelper();

    // Reads the recording once; a null project is ResetProject.
    void SetProject(std::shared_ptr<const IProject> project);
    void ResetProject();
    // True while a project is set.
    bool IsProjectValid() const;
    void SetVelocopyUsageDisabled(bool disabled);
    int GetAccelerationInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
}
