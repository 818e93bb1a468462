#include <Korvel/Tracking/CoreTracker.h>

namespace Korvel::Tracking
{
CoreTracker::CoreTracker(boost::intrusive_ptr<IApplicationTracker> applicationTracker)
    : m_applicationTracker(std::move(applicationTracker))
{
}

void CoreTracker::TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties)
{
    if (m_applicationTracker)
        m_applicationTracker->TrackEvent(name, properties);
}

const boost::intrusive_ptr<IApplicationTracker>& CoreTracker::GetApplicationTracker() const
{
    return m_applicationTracker;
}
}
