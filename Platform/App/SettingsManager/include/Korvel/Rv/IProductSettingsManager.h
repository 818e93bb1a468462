#pragma once

#include "Korvel/App/ISettingsManager.h"

namespace Korvel::Rv
{
// The product settings store, as a type of its own so that the container can tell the stores apart.
class IProductSettingsManager : public App::ISettingsManager
{
public:
    ~IProductSettingsManager() override = default;
};
}
