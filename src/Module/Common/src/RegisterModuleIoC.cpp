#include "Korvel/Rv/Module/Common/RegisterModuleIoC.h"

#include "CollaboratorTypes.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/Module/Common/Factory.h"
#include "Korvel/Rv/Module/Common/Module.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Feedback/IFeedbackController.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Module::Common
{
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    builder.registerType<Factory>();
    builder.registerType<Module>().named<Rv::Module::IModule>(ModuleKey<Common::IModule>());
}
}
