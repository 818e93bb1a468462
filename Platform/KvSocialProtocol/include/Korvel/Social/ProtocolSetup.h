#pragma once

#include "Korvel/Rv/UserSettings/ISocialProtocolFactory.h"
#include "Korvel/Social/IBrowserOpener.h"

#include <QString>

#include <memory>

namespace Korvel::Social
{
// What a protocol object is built from: the service's addresses, the folder that keeps the
// sign-ins of this profile (one "<service>.json" each) and the browser the sign-in pages open in.
struct ProtocolSetup
{
    Rv::SocialServiceConfig config;
    QString accountsFolder;
    std::shared_ptr<IBrowserOpener> browser;
};
}
