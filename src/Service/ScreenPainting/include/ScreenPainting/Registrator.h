#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::ScreenPainting
{
// PaintingController as IPaintingController, a new controller for every resolution, built with
// the settings store that the container resolves.
Hypodermic::ContainerBuilder Register();
}
