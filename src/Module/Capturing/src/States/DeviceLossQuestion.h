#pragma once

#include "Capture/Provider.h"

#include <functional>
#include <vector>

class QWidget;

namespace Korvel::Rv::Module::Capturing
{
// What the user is asked when inputs of a running recording left. The web camera is asked about
// once per recording (`cameraArmed` is cleared then), and only when it is among the inputs that
// left; a microphone or the system-sound source is asked about by name. The recording can go on
// without the input or stop. Inputs of other kinds need no question. `beforeAsking` runs right
// before a question is shown (the recording pauses meanwhile). GUI thread; the question is a
// modal alert.
class DeviceLossQuestion
{
public:
    enum Answer
    {
        NoQuestion,
        GoOn,
        Stop,
    };

    static Answer Ask(const std::vector<Provider>& left, bool& cameraArmed, QWidget* parent,
                      const std::function<void()>& beforeAsking);
};
}
