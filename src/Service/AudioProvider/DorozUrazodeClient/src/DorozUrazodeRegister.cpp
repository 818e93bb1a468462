#include "AudioProvider/DorozUrazodeRegister.h"

#include "AudioProvider/DorozUrazodeClient.h"

#include <IoC/IoCUtils.h>

#include <Korvel/Core/Version.h>

namespace Korvel::Rv::Service::DorozUrazode
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    if (Core::GetSystemVersion() >= Core::Version(10, 9))
        builder.registerInstanceFactory(WeakSingletonAutowireableFactory<DorozUrazodeClient, IAudioProvider>());
    return builder;
}
} // namespace Korvel::Rv::Service::DorozUrazode
