/*
 * Binds IPaintingController to a factory that creates a PaintingController. The settings manager
 * is resolved when the factory runs, so it need not be registered before this call.
 */
#include <ScreenPainting/Registrator.h>

#include <ScreenPainting/PaintingController.h>

namespace Korvel::Rv::Service::ScreenPainting
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder
        .registerInstanceFactory([](Hypodermic::ComponentContext& context) {
            return std::make_shared<PaintingController>(context.resolve<App::ISettingsManager>());
        })
        .as<IPaintingController>();
    return builder;
}
}
