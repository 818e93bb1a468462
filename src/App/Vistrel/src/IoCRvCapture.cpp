#include "Vistrel/IoCBuilder.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The capture core (controller, factories, media creator, project and converter factories,
// device monitor, cursor position) joins here with the issues that build those libraries.
void ConfigureRvCore(Hypodermic::ContainerBuilder&, const ContainerContext&)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no capture-core libraries yet, nothing registered";
}
}
