#pragma once

// Real pointer and key input on the test's X server, through XTEST on a connection of its own,
// and the keyboard group (layout) of the server.

#include <cstdint>

struct xcb_connection_t;

namespace PicKitUtilTesting
{
class XInput
{
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool Available() const;
    void MovePointer(int x, int y);
    // Presses or releases a mouse button (1 the left one) where the pointer is.
    void PressButton(std::uint8_t button);
    void ReleaseButton(std::uint8_t button);
    // Presses and releases the key of this X key code (a position on the keyboard, whatever the
    // layout).
    void TapKeyCode(std::uint8_t keyCode);
    void PressKeyCode(std::uint8_t keyCode);
    void ReleaseKeyCode(std::uint8_t keyCode);
    // Waits until the server has handled everything sent so far.
    void Sync();
    // The input device id of the keyboard XTEST types on (its keymap is the one applications see
    // while it types), or -1.
    int XTestKeyboardDevice();
    // Locks the keyboard group (0 the first layout, 1 the second, ...); true when it took.
    bool LockKeyboardGroup(int group);

private:
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    bool m_available = false;
};
}
