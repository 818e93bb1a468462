/*
 * Declares what an application implements to receive the media core's usage events; the virtual
 * reference-counted base lets one class combine it with other such interfaces and still have a
 * single count.
 */
#pragma once

#include <Korvel/Core/Version.h>
#include <Korvel/RefCount.h>

#include <map>
#include <string>

namespace Korvel::Tracking
{
// The application's side of the media core's usage tracking.
class IApplicationTracker : public virtual Korvel::IRefCountable
{
public:
    ~IApplicationTracker() override = default;

    virtual bool Initialize(const std::string& name, const Korvel::Core::Version& version, const std::string& text1,
                            const std::string& text2) = 0;
    virtual bool Deinitialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties) = 0;
    // An empty `{}` as properties fits both overloads and is ambiguous, so a caller must name the
    // map type.
    virtual bool TrackEvent(const std::string& name, const std::map<std::string, int>& properties) = 0;
    virtual bool TrackException(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void AddParametersForAllTrackEvent(const std::map<std::string, std::string>& parameters) = 0;
};
}
