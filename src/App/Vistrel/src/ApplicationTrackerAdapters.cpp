/*
 * Turns the media core's tracking calls into Event objects for Track(). The integer overload and
 * TrackException convert their arguments to a text map and end in the text overload, where the
 * common parameters are added. The weak adapter then passes the event to its tracker if that still
 * exists.
 */
#include "Vistrel/ApplicationTrackerAdapters.h"

namespace Korvel::Rv::Tracking
{
AbstractApplicationTrackerAdapter::AbstractApplicationTrackerAdapter() = default;
AbstractApplicationTrackerAdapter::~AbstractApplicationTrackerAdapter() = default;

long AbstractApplicationTrackerAdapter::AddRef() const
{
    return m_refCount.AddRef();
}

long AbstractApplicationTrackerAdapter::GetRefCount() const
{
    return m_refCount.GetRefCount();
}

long AbstractApplicationTrackerAdapter::Release() const
{
    // Reads the count before the delete, because m_refCount is part of the object and gone
    // afterwards. Objects counted this way must be created with new.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

bool AbstractApplicationTrackerAdapter::Initialize(const std::string&, const Korvel::Core::Version&,
                                                   const std::string&, const std::string&)
{
    return true;
}

bool AbstractApplicationTrackerAdapter::Deinitialize()
{
    return true;
}

bool AbstractApplicationTrackerAdapter::IsInitialized() const
{
    return true;
}

bool AbstractApplicationTrackerAdapter::TrackEvent(const std::string& name,
                                                   const std::map<std::string, std::string>& properties)
{
    Event event(name, properties);
    // Runs after the event has its own properties, so for a key in both maps the common value is
    // written last: property "mode=a" with common "mode=b" is sent as "b".
    for (const auto& [key, value] : m_commonParameters)
        event.SetParameter(key, value);
    Track(event);
    return true;
}

bool AbstractApplicationTrackerAdapter::TrackEvent(const std::string& name, const std::map<std::string, int>& properties)
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : properties)
        texts.emplace(key, std::to_string(value));
    return TrackEvent(name, texts);
}

bool AbstractApplicationTrackerAdapter::TrackException(const std::string& name, const std::string& key,
                                                       const std::string& value)
{
    return TrackEvent(name, std::map<std::string, std::string>{{key, value}});
}

void AbstractApplicationTrackerAdapter::AddParametersForAllTrackEvent(const std::map<std::string, std::string>& parameters)
{
    for (const auto& parameter : parameters)
        m_commonParameters.insert(parameter);
}

ApplicationTrackerWeakAdapter::ApplicationTrackerWeakAdapter(std::weak_ptr<::Korvel::Rv::Tracking::IRvTracker> tracker)
    : m_tracker(std::move(tracker))
{
}

ApplicationTrackerWeakAdapter::~ApplicationTrackerWeakAdapter() = default;

void ApplicationTrackerWeakAdapter::Track(const Event& event)
{
    // The locked pointer keeps the tracker alive until its Track() returns, even if its last other
    // owner lets go meanwhile.
    if (auto tracker = m_tracker.lock())
        tracker->Track(event);
}
}
