#pragma once

#include <Korvel/Proc/ICoreTracker.h>
#include <Korvel/Tracking/IApplicationTracker.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Tracking
{
// The media core's tracker: passes the core's usage events to one application tracker, which it
// holds with a counted reference. The Linux core sends no events of its own.
class CoreTracker : public Korvel::RefCounted<Korvel::Proc::ICoreTracker>
{
public:
    explicit CoreTracker(boost::intrusive_ptr<IApplicationTracker> applicationTracker);

    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties) override;
    const boost::intrusive_ptr<IApplicationTracker>& GetApplicationTracker() const;

private:
    boost::intrusive_ptr<IApplicationTracker> m_applicationTracker;
};
}
