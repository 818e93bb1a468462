#include "Vistrel/IoCBuilder.h"

#include "SettingsRegistrations/IoCCaptureSettings.h"
#include "SettingsRegistrations/IoCSettingsStandIns.h"
#include "SettingsRegistrations/IoCUserSettigns.h"

#include "ModuleRunner/RegisterModuleIoC.h"

namespace Korvel::Rv
{

std::shared_ptr<Hypodermic::Container> CreateIoCContainer(const ContainerContext& context)
{
    Hypodermic::ContainerBuilder builder;
    ConfigureCoreTime(builder, context);
    ConfigureCaptureSettings(builder, context);
    ConfigureUserSettings(builder, context);
    // Use-if-none stand-ins for what the settings classes need; the program's own registrations
    // below win over them.
    ConfigureSettingsStandIns(builder, context);
    ConfigureRvCore(builder, context);
    ConfigureScheduler(builder, context);
    ConfigureKorvelApp(builder, context);
    ConfigureApplicationControllers(builder, context);
    ConfigureGuiWidgets(builder, context);
    ConfigureTracking(builder, context);
    ConfigureServices(builder, context);
    ConfigureMenu(builder, context);
    ConfigureExtensions(builder, context);
    RegisterModuleIoC(builder);
    // Comes after the last registration, because what is added to the builder later would not be
    // in this container.
    return builder.build();
}
}
