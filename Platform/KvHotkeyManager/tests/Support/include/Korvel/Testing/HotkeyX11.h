#pragma once

#include "Native/Testing/XTestInjector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Korvel::Testing
{
// Runs the event loop until `done` answers true or `milliseconds` have passed.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Runs the event loop for `milliseconds`, so that events already sent have been handled.
inline void Settle(int milliseconds = 300)
{
    WaitUntil([] { return false; }, milliseconds);
}

// A second client of the X server of the test run, which holds key grabs of its own.
class ForeignX11Client
{
public:
    ForeignX11Client() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(m_connection))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }

    ~ForeignX11Client()
    {
        UngrabAll();
        xcb_disconnect(m_connection);
    }

    ForeignX11Client(const ForeignX11Client&) = delete;
    ForeignX11Client& operator=(const ForeignX11Client&) = delete;

    // Grabs the key of `keysym` with exactly `modifiers` (X modifier bits) on the root window;
    // false when another client holds it.
    bool Grab(std::uint32_t keysym, std::uint16_t modifiers)
    {
        const xcb_keycode_t keycode = KeycodeOf(keysym);
        if (keycode == 0)
            return false;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
        const bool grabbed = error == nullptr;
        free(error);
        if (grabbed)
            m_grabs.emplace_back(keycode, modifiers);
        return grabbed;
    }

    void UngrabAll()
    {
        for (const auto& [keycode, modifiers] : m_grabs)
            xcb_ungrab_key(m_connection, keycode, m_root, modifiers);
        m_grabs.clear();
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    xcb_keycode_t KeycodeOf(std::uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && !found; ++code)
            if (symbols[code * reply->keysyms_per_keycode] == keysym)
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
        free(reply);
        return found;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    std::vector<std::pair<xcb_keycode_t, std::uint16_t>> m_grabs;
};

// Holds the modifier keys down, presses `key` and holds it for `holdMilliseconds` (longer than
// the server's auto-repeat delay, 660 ms by default, brings repeated presses), then lets
// everything go in reverse order.
inline void PressChord(Native::Testing::XTestInjector& injector, std::initializer_list<std::uint32_t> modifiers,
                       std::uint32_t key, int holdMilliseconds = 0)
{
    for (const std::uint32_t modifier : modifiers)
        injector.KeyDown(modifier);
    injector.KeyDown(key);
    if (holdMilliseconds > 0)
    {
        injector.Sync();
        QThread::msleep(static_cast<unsigned long>(holdMilliseconds));
    }
    injector.KeyUp(key);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        injector.KeyUp(*modifier);
    injector.Sync();
}
}
