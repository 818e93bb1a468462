#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Rv/Project/IProject.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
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
//
// Whether the recording can be copied is worked out on a worker thread, once per recording for the
// whole program; until that answer is there, no acceleration is named. Lives on a thread with an
// event loop (the GUI thread): the handler hears of the answer there.
class AccelerateInfoHelper
{
public:
    explicit AccelerateInfoHelper(std::shared_ptr<ConvertationSettings> settings);
    ~AccelerateInfoHelper();

    // Asks for the recording's copy check and returns at once; a null project is ResetProject.
    void SetProject(std::shared_ptr<const IProject> project);
    void ResetProject();
    // True while a project is set.
    bool IsProjectValid() const;
    // True when the copy check of the set project has answered, or without a project.
    bool IsCopyCheckFinished() const;
    // Runs from the event loop when an answer that SetProject did not find ready arrives.
    void SetCopyCheckFinishedHandler(std::function<void()> handler);
    void SetVelocopyUsageDisabled(bool disabled);
    int GetAccelerationInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
}
