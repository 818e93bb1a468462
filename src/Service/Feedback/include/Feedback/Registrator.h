#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::Feedback
{
// FeedbackController as IFeedbackController, a weak singleton: one controller lives while anybody
// holds it, and a new one is built after the last holder has let it go.
Hypodermic::ContainerBuilder Register();
}
