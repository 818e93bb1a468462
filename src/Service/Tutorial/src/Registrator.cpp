/*
 * Builds a container builder holding the single registration of TutorialManager under
 * ITutorialManager, for the caller to use.
 */
#include "Tutorial/Registrator.h"

#include "IoC/IoCUtils.h"
#include "Tutorial/Factory.h"
#include "Tutorial/TutorialManager.h"

namespace Korvel::Rv::Service::Tutorial
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<TutorialManager, ITutorialManager>());
    return builder;
}
}
