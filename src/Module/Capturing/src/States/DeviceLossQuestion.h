#pragma once

#include <functional>

class QWidget;

namespace Korvel::Rv::Module::Capturing
{
// What the user is asked when a device of a running recording left. Which device it was does
// not matter: while the web camera is recorded, any loss brings the camera question, once per
// recording (`cameraArmed` is cleared then). Without the camera, or once the question was asked,
// the recording goes on without a question. The answer lets the recording go on or stop it.
// `beforeAsking` runs right before the question is shown (the recording pauses meanwhile). GUI
// thread; the question is a modal alert.
class DeviceLossQuestion
{
public:
    enum Answer
    {
        NoQuestion,
        GoOn,
        Stop,
    };

    static Answer Ask(bool& cameraArmed, QWidget* parent, const std::function<void()>& beforeAsking);
};
}
