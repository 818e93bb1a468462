#pragma once

#include <Korvel/Core/IProgressController.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Makes a controller for one processing stage that passes the stage's progress on to the owning
// effect's controller as `weight` whole units over the full stage (SetMaximum gives the stage's
// own unit count). `target` is the effect's member: it is read at every call, so a controller
// the effect replaces is used at once; the stage must end before the effect does. Concurrent
// IncProgress calls never forward a unit twice. A stage of no units (SetMaximum(0) or less)
// forwards nothing. CheckForStop asks the target (false while it has none).
boost::intrusive_ptr<Core::IProgressController>
CreateForwardingProgressController(boost::intrusive_ptr<Core::IProgressController> const& target, double weight);
}
