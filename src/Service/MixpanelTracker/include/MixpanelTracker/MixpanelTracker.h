#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Tracking/IRvTracker.h"

#include <QString>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class IHardwareIdSource;
}

namespace Korvel::Rv
{
class ISessionId;
class ProductSettings;
}

namespace Korvel::Rv::Service::MixpanelTracker
{
class MixpanelTrackerManager;

// The project token of the build (the CMake setting LUMETRA_MIXPANEL_TOKEN, empty unless given),
// used when the customization names none ("Mixpanel/Token").
extern const QString MIXPANEL_TOKEN;
// The built-in track service, used when the customization names none ("Mixpanel/TrackAddress").
extern const QString DEFAULT_TRACK_ADDRESS;

// Sends each usage event, while the user allows statistics, to the analytics service as one GET
// of "<track address>/track/?data=" with the percent-encoded Base64 of the event's JSON:
// {"event": name, "properties": {distinct_id (SHA-1 of the hardware id), token, the event's
// parameters, the session's fixed values, DATE_TIME, PREVIOUS_EVENT}}. Switching statistics off
// empties the queue of unsent events. Without a project token, or with a track address that is
// not https (plain http only to 127.0.0.1, for tests), nothing is queued or sent, the queue file
// is not touched, and one log line at construction says why. Track may be called on any thread.
class MixpanelTracker : public Tracking::IRvTrackingEndpoint
{
public:
    MixpanelTracker(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                    const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                    const std::shared_ptr<ProductSettings>& productSettings,
                    const std::shared_ptr<ISessionId>& sessionId);
    // For tests: the queue's file of their choice.
    MixpanelTracker(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                    const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                    const std::shared_ptr<ProductSettings>& productSettings,
                    const std::shared_ptr<ISessionId>& sessionId, const QString& databasePath);
    ~MixpanelTracker() override;

    void Track(const Tracking::Event& event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
