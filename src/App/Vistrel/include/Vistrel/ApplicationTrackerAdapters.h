#pragma once

#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/Tracking/IApplicationTracker.h"

#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv::Tracking
{
// The media core's application tracker over the program's usage tracker. Every event gets the
// common parameters (which win over an event property of the same key) and goes to Track().
// Initialisation does nothing and every operation reports success.
class AbstractApplicationTrackerAdapter : public Korvel::Tracking::IApplicationTracker, private IRvTracker
{
public:
    AbstractApplicationTrackerAdapter();
    ~AbstractApplicationTrackerAdapter() override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    bool Initialize(const std::string& name, const Korvel::Core::Version& version, const std::string& text1,
                    const std::string& text2) override;
    bool Deinitialize() override;
    bool IsInitialized() const override;
    bool TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties) override;
    bool TrackEvent(const std::string& name, const std::map<std::string, int>& properties) override;
    bool TrackException(const std::string& name, const std::string& key, const std::string& value) override;
    // Adds the parameters whose keys are not common parameters yet; existing keys keep their value.
    void AddParametersForAllTrackEvent(const std::map<std::string, std::string>& parameters) override;

protected:
    using IRvTracker::Track;

private:
    mutable Korvel::RefCountImpl m_refCount;
    std::map<std::string, std::string> m_commonParameters;
};

// Sends the events to the program's usage tracker while it exists; afterwards they are dropped.
class ApplicationTrackerWeakAdapter : public AbstractApplicationTrackerAdapter
{
public:
    explicit ApplicationTrackerWeakAdapter(std::weak_ptr<::Korvel::Rv::Tracking::IRvTracker> tracker);
    ~ApplicationTrackerWeakAdapter() override;

private:
    void Track(const Event& event) override;

    std::weak_ptr<::Korvel::Rv::Tracking::IRvTracker> m_tracker;
};
}
