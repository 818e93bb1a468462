#pragma once

// The save settings of one save request, shared by reference count between the request and its
// saved event, so that the event always refers to the settings as they were when it was asked.

#include <Korvel/PhotoCore/SettingsSave.h>

#include <Korvel/RefCount.h>

namespace Korvel::PhotoCore
{
class ISettingsSave : public virtual IRefCountable
{
public:
    ~ISettingsSave() override = default;
    virtual const SettingsSave& GetSettings() const = 0;
};
}
