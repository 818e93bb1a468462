#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::Tutorial
{
// TutorialManager as ITutorialManager, a weak singleton: one manager lives while anybody holds
// it, and a new one is built after the last holder has let it go.
Hypodermic::ContainerBuilder Register();
}
