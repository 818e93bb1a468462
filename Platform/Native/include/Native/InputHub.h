#pragma once

// The process's one reader of desktop-wide input: XInput2 raw events on its own thread and
// X connection. The thread runs only while at least one subscription exists; it starts with
// the first and is joined when the last one goes. Key text is never logged.

#include "Native/InputSources.h"

#include <memory>

namespace Native
{
class InputHub
{
public:
    static InputHub& Instance();

    // Null when the X server cannot deliver raw events (no display, no XInput 2.1).
    std::unique_ptr<IInputSubscription> Subscribe(bool buttons, bool keys, InputCallback callback);
    bool IsRunning() const;
    int SubscriptionCount() const;

    ~InputHub();

private:
    InputHub();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    friend class HubSubscription;
};

// IInputSources served by the hub.
class X11InputSources : public IInputSources
{
public:
    std::unique_ptr<IInputSubscription> CreateTap(std::uint32_t eventMask, InputCallback callback) override;
    std::unique_ptr<IInputSubscription> CreateKeyboardMonitor(InputCallback callback) override;
};
}
