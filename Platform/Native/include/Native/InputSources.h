#pragma once

// Desktop-wide mouse buttons and keys, whichever application has the focus. Events are only
// observed, never consumed.

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

namespace Native
{
struct InputEvent
{
    enum class Type
    {
        ButtonPress,
        ButtonRelease,
        KeyPress,
        KeyRelease
    };

    Type type = Type::ButtonPress;
    Qt::MouseButton button = Qt::NoButton; // left, right, or middle for every other button
    int key = 0;                           // a Qt::Key, Qt::Key_unknown when none fits
    QString text;                          // what the layout types for the key (never logged)
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    std::uint32_t nativeKeyCode = 0;       // X key code
};

using InputCallback = std::function<void(const InputEvent&)>;

// Masks of CreateTap (bit n = event type n of the listener's event-tap vocabulary).
constexpr std::uint32_t kTapMaskButtons = 0x600001E;
constexpr std::uint32_t kTapMaskButtonsAndKeys = 0x6000C1E;

// A live subscription. Destroying it stops delivery and waits until no callback of it runs
// (unless it is destroyed from inside its own callback).
class IInputSubscription
{
public:
    virtual ~IInputSubscription() = default;
};

class IInputSources
{
public:
    virtual ~IInputSources() = default;
    // Buttons when the mask holds the button types, keys when it holds the key types.
    // Callbacks run on the input thread. Null when the source cannot be created.
    virtual std::unique_ptr<IInputSubscription> CreateTap(std::uint32_t eventMask, InputCallback callback) = 0;
    // Keys only. Null when the source cannot be created.
    virtual std::unique_ptr<IInputSubscription> CreateKeyboardMonitor(InputCallback callback) = 0;
};

inline bool TapMaskHasButtons(std::uint32_t mask) { return (mask & 0x600001Eu) != 0; }
inline bool TapMaskHasKeys(std::uint32_t mask) { return (mask & 0xC00u) != 0; }
}
