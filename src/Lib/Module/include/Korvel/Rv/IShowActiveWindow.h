#pragma once

namespace Korvel::Rv
{
// Implemented by modules that can bring their window to the front.
class IShowActiveWindow
{
public:
    virtual ~IShowActiveWindow();

    virtual void ShowActiveWindow() = 0;
};
}
