#pragma once

#include <Korvel/RefCount.h>

#include <map>
#include <string>

namespace Korvel::Proc
{
// Receiver of the media core's own usage events.
class ICoreTracker : public virtual IRefCountable
{
public:
    ~ICoreTracker() override = default;

    virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties) = 0;
};
}
