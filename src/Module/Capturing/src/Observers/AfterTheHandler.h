#pragma once

#include <functional>
#include <memory>

class QObject;

namespace Korvel::Rv::Module::Capturing
{
// Runs `run` once the input handler now running has returned to the event loop. A button of the
// configuring panel lives in a proxy widget of the scene: a box opened from its click would run
// its loop under Qt's mouse-release code, and whatever that loop lets happen (the state dropped,
// the panel freed) would pull the button away from under that code. Dropped when `context` goes
// first (the application when it is null) or when `alive` has expired by then. GUI thread.
void RunAfterTheHandler(QObject* context, std::weak_ptr<const bool> alive, std::function<void()> run);
}
