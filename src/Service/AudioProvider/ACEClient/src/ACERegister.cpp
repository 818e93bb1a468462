#include "AudioProvider/ACERegister.h"

#include "AudioProvider/ACEClient.h"

#include <IoC/IoCUtils.h>

namespace Korvel::Rv::Service::ACE
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<ACEClient, IAudioProvider>());
    return builder;
}
} // namespace Korvel::Rv::Service::ACE
