#pragma once

#include "Korvel/App/ISettingsManager.h"

namespace Korvel::Rv
{
// The mail settings store, as a type of its own so that the container can tell the stores apart.
class IMailSettingsManager : public App::ISettingsManager
{
public:
    ~IMailSettingsManager() override = default;
};
}
