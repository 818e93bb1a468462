#include "XInput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace PicKitUtilTesting
{
XInput::XInput() : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr);
    m_available = version != nullptr;
    free(version);
}

XInput::~XInput()
{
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

QPoint XInput::PointerPosition()
{
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
    QPoint position;
    if (reply)
        position = QPoint(reply->root_x, reply->root_y);
    free(reply);
    return position;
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
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}
}
