#pragma once

#include <functional>

namespace Korvel::Core
{
// Runs `enter` at once (enterNow true) or at the first ScopeEnter(), and `exit` when the object
// is destroyed. `exit` runs at destruction whether or not `enter` ran; an exception thrown by
// `exit` is logged and swallowed, since it runs from a destructor. Empty functions are skipped.
// Movable: the moved-from object runs nothing.
class ScopedFunctionCall
{
public:
    using Function = std::function<void()>;

    ScopedFunctionCall() noexcept;
    explicit ScopedFunctionCall(Function exit);
    ScopedFunctionCall(Function enter, Function exit, bool enterNow = true);

    ScopedFunctionCall(ScopedFunctionCall&& other) noexcept;
    ScopedFunctionCall& operator=(ScopedFunctionCall&& other) noexcept;
    ScopedFunctionCall(const ScopedFunctionCall&) = delete;
    ScopedFunctionCall& operator=(const ScopedFunctionCall&) = delete;

    ~ScopedFunctionCall();

    // Runs `enter` unless it already ran.
    void ScopeEnter();
    bool IsEntered() const noexcept;

private:
    void RunExit() noexcept;

    Function m_enter;
    Function m_exit;
    bool m_entered = false;
};
}
