/*
 * Tells whether a mouse button is held, asking the X server where there is one and Qt's last known
 * state elsewhere.
 */
#include "Korvel/Util/PointerButtons.h"

#include <QGuiApplication>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Korvel::Util
{
bool AnyPointerButtonDown()
{
    if (!QX11Info::isPlatformX11())
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    xcb_connection_t* c = QX11Info::connection();
    // A round trip to the server, which also knows of presses over other programs' windows.
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, static_cast<xcb_window_t>(QX11Info::appRootWindow())), nullptr);
    if (!reply)
        return false;
    // The mask also carries modifier keys such as Shift, which must not count.
    const auto buttons =
        XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    const bool down = (reply->mask & buttons) != 0;
    std::free(reply);
    return down;
}
}
