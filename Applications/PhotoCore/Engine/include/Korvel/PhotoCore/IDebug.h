#pragma once

// Input of a developer panel: buttons and a slider. The slider sets the debug value; a button
// click resets the selection mask whose index is that value. Failures reach the core handlers as
// throw events with an empty label; no operation throws.

#include <string>

namespace Korvel::PhotoCore
{
class IDebug
{
public:
    virtual ~IDebug() = default;
    virtual void ButtonClick(const std::string& name) = 0;
    virtual void ButtonPress(const std::string& name) = 0;
    virtual void ButtonRelease(const std::string& name) = 0;
    virtual void SliderValueChange(int value, const std::string& name) = 0;
    virtual void SliderPress(const std::string& name) = 0;
    virtual void SliderRelease(const std::string& name) = 0;
    virtual const int& GetDebugInfo() const = 0;
};
}
