#include "Native/Testing/XTestInjector.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <vector>

namespace Native::Testing
{
struct XTestInjector::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    bool available = false;

    xcb_keycode_t KeycodeOf(std::uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int column = 0; column < perCode && !found; ++column)
            for (int code = 0; code < count && !found; ++code)
                if (syms[code * perCode + column] == keysym)
                    found = static_cast<xcb_keycode_t>(first + code);
        free(reply);
        return found;
    }

    void Fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0)
    {
        xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE, x,
                            y, 0);
        xcb_flush(connection);
    }
};

XTestInjector::XTestInjector() : m_impl(std::make_unique<Impl>())
{
    m_impl->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_impl->connection))
        return;
    m_impl->root = xcb_setup_roots_iterator(xcb_get_setup(m_impl->connection)).data->root;
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(m_impl->connection, xcb_test_get_version(m_impl->connection, 2, 2), nullptr);
    m_impl->available = version != nullptr;
    free(version);
}

XTestInjector::~XTestInjector()
{
    if (m_impl->connection)
        xcb_disconnect(m_impl->connection);
}

bool XTestInjector::Available() const
{
    return m_impl->available;
}

void XTestInjector::KeyDown(std::uint32_t keysym)
{
    m_impl->Fake(XCB_KEY_PRESS, m_impl->KeycodeOf(keysym));
}

void XTestInjector::KeyUp(std::uint32_t keysym)
{
    m_impl->Fake(XCB_KEY_RELEASE, m_impl->KeycodeOf(keysym));
}

void XTestInjector::ButtonDown(int button)
{
    m_impl->Fake(XCB_BUTTON_PRESS, static_cast<std::uint8_t>(button));
}

void XTestInjector::ButtonUp(int button)
{
    m_impl->Fake(XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button));
}

void XTestInjector::MoveTo(int x, int y)
{
    m_impl->Fake(XCB_MOTION_NOTIFY, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void XTestInjector::Sync()
{
    free(xcb_get_input_focus_reply(m_impl->connection, xcb_get_input_focus(m_impl->connection), nullptr));
}
}
