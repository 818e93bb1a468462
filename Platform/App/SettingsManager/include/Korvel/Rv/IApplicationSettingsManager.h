#pragma once

#include "Korvel/App/ISettingsManager.h"

namespace Korvel::Rv
{
// The application settings store, as a type of its own so that the container can tell the stores apart.
class IApplicationSettingsManager : public App::ISettingsManager
{
public:
    ~IApplicationSettingsManager() override = default;
};
}
