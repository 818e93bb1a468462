#pragma once

#include <functional>

namespace Korvel::Rv::Service::ScreenPrompt
{
// Prompts shown on the screen before an action (for example before a selection).
class IScreenPromptManager
{
public:
    enum ScreenPromptType
    {
        BeforeSelection = 0,
    };

    virtual ~IScreenPromptManager() = default;
    virtual bool IsEnabled(ScreenPromptType type) const = 0;
    // Shows the prompt; `done` runs once the prompt has been dealt with.
    virtual void Show(ScreenPromptType type, const std::function<void()>& done) = 0;
    virtual void Hide() = 0;
};
}
