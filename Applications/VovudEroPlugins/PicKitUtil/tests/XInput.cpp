/*
 * Sends fake pointer and key events to the X server over a connection of its own, and reads device
 * and keyboard state back from it. The constructor connects and asks for XTEST; a caller has to
 * look at Available() before sending anything. The senders end with Sync(), so when one returns
 * the server has processed the event, though the application may not have read it yet.
 */
#include "XInput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
// The XKB header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xinput.h>

#include <cstring>

#include <cstdlib>

namespace PicKitUtilTesting
{
XInput::XInput() : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // No reply means that XTEST cannot be used on this server.
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr);
    m_available = version != nullptr;
    free(version);
}

XInput::~XInput()
{
    // xcb_connect returns an object even when it fails, so there is always one to release.
    xcb_disconnect(m_connection);
}

bool XInput::Available() const
{
    return m_available;
}

void XInput::MovePointer(int x, int y)
{
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y), 0);
    Sync();
}

void XInput::PressButton(std::uint8_t button)
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void XInput::ReleaseButton(std::uint8_t button)
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void XInput::PressKeyCode(std::uint8_t keyCode)
{
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keyCode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void XInput::ReleaseKeyCode(std::uint8_t keyCode)
{
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keyCode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void XInput::TapKeyCode(std::uint8_t keyCode)
{
    PressKeyCode(keyCode);
    ReleaseKeyCode(keyCode);
}

void XInput::Sync()
{
    // The server handles a connection's requests in order, so the reply to this simple query
    // proves that those sent before it are done.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

int XInput::XTestKeyboardDevice()
{
    xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
        m_connection, xcb_input_xi_query_device(m_connection, XCB_INPUT_DEVICE_ALL), nullptr);
    if (!reply)
        return -1;
    int found = -1;
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem && found < 0;
         xcb_input_xi_device_info_next(&it))
    {
        // The name is not null-terminated, hence the compare by length.
        const char* name = xcb_input_xi_device_info_name(it.data);
        const int length = xcb_input_xi_device_info_name_length(it.data);
        if (it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && std::strncmp(name, "Virtual core XTEST keyboard",
                                                                                      static_cast<std::size_t>(length)) == 0)
            found = it.data->deviceid;
    }
    free(reply);
    return found;
}

bool XInput::LockKeyboardGroup(int group)
{
    // The server accepts other XKB requests only from clients that have announced themselves this
    // way.
    xcb_xkb_use_extension_reply_t* use =
        xcb_xkb_use_extension_reply(m_connection, xcb_xkb_use_extension(m_connection, 1, 0), nullptr);
    const bool supported = use && use->supported;
    free(use);
    if (!supported)
        return false;
    xcb_xkb_latch_lock_state(m_connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<std::uint8_t>(group), 0, 0, 0);
    // The lock request has no reply, so success is judged from the state read back.
    xcb_xkb_get_state_reply_t* state =
        xcb_xkb_get_state_reply(m_connection, xcb_xkb_get_state(m_connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    const bool locked = state && state->lockedGroup == group;
    free(state);
    return locked;
}
}
