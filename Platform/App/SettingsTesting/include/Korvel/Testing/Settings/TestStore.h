#pragma once

#include "Korvel/App/SettingsManager.h"
#include "Korvel/Rv/AbstractSettingsManagerWrapper.h"
#include "Korvel/Rv/StoreOrganisation.h"

#include <QString>

#include <memory>
#include <string>

namespace Korvel::Testing
{
// One of the named store interfaces over an INI file of its own, $XDG_CONFIG_HOME/Korvel/<name>.ini,
// made the way the program makes its stores.
template <class Interface>
class TestStore : public Rv::AbstractSettingsManagerWrapper<Interface>
{
public:
    explicit TestStore(const std::string& name)
        : Rv::AbstractSettingsManagerWrapper<Interface>(
            std::make_shared<App::SettingsManager>(QString::fromStdString(name), QString(Rv::STORE_ORGANISATION)))
    {
    }
};
}
