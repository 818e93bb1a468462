#include "ModuleRunner/RegisterModuleIoC.h"

#include "Korvel/Rv/Module/Capturing/RegisterModuleIoC.h"
#include "Korvel/Rv/Module/Common/RegisterModuleIoC.h"
#include "Korvel/Rv/Module/Editing/RegisterModuleIoC.h"
#include "Korvel/Rv/Module/Launcher/RegisterModuleIoC.h"
#include "Korvel/Rv/Module/Screenshoting/RegisterModuleIoC.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv
{
// In this order: Module::Common::RegisterModuleIoC, Module::Screenshoting::RegisterModuleIoC,
// Module::Launcher::RegisterModuleIoC, Module::Capturing::RegisterModuleIoC,
// Module::Editing::RegisterModuleIoC. A module library is listed here (and linked by this
// library) once it exists; until then the runner and the handlers do without its module.
std::list<std::function<void(Hypodermic::ContainerBuilder&)>> AVAILABLE_RV_MODULES = {&Module::Common::RegisterModuleIoC,
                                                                                  &Module::Screenshoting::RegisterModuleIoC,
                                                                                  &Module::Launcher::RegisterModuleIoC,
                                                                                  &Module::Capturing::RegisterModuleIoC,
                                                                                  &Module::Editing::RegisterModuleIoC};
}
