/*
 * Asks the window manager to minimize the windows of other programs on X11. It reads the managed
 * windows from the root window, skips this program's own windows, docks and desktops, and sends a
 * state-change request for each one left. The helpers turn a failed property request into an empty
 * list, so a window that closes meanwhile does not break the loop.
 */
#include "ModuleImpl.h"

#include <QGuiApplication>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <glog/logging.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <unistd.h>
#include <vector>

namespace Korvel::Rv::Module::Common
{
namespace
{
// ICCCM: the IconicState of WM_STATE, asked for with a WM_CHANGE_STATE client message.
constexpr std::uint32_t ICONIC_STATE = 3;
// Counted in 32-bit units, as xcb_get_property expects: 65536 words are 262144 bytes. Values
// beyond that are not read.
constexpr std::uint32_t MAX_PROPERTY_WORDS = 1u << 16;

// Waits for the server's reply, so each call costs a round trip. The 0 means the atom is created
// if it does not exist; a failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, length, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property; empty when it has none.
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type)
{
    std::vector<std::uint32_t> values;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, MAX_PROPERTY_WORDS);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32)
    {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: a 12-byte value yields 3 entries.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::set<xcb_window_t> OwnWindows()
{
    std::set<xcb_window_t> own;
    // winId() would create a native window for a QWindow that has none yet, hence the handle()
    // test first.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle())
            own.insert(static_cast<xcb_window_t>(window->winId()));
    return own;
}
}

int IconifyOtherApplications()
{
    // Without the X11 platform there is no connection to use below.
    if (!QX11Info::isPlatformX11())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": not on X11, other applications are left as they are";
        return 0;
    }
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    const xcb_atom_t clientList = Atom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = Atom(connection, "_NET_WM_PID");
    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const std::set<xcb_atom_t> keptTypes = {Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK"),
                                            Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP")};
    const xcb_atom_t changeState = Atom(connection, "WM_CHANGE_STATE");

    const std::set<xcb_window_t> own = OwnWindows();
    const std::uint32_t ownPid = static_cast<std::uint32_t>(getpid());
    int iconified = 0;
    for (const xcb_window_t window : Property32(connection, root, clientList, XCB_ATOM_WINDOW))
    {
        if (own.count(window))
            continue;
        const auto pid = Property32(connection, window, wmPid, XCB_ATOM_CARDINAL);
        // A window that does not publish its process id counts as foreign unless its id is in the
        // own set.
        if (!pid.empty() && pid.front() == ownPid)
            continue;
        bool kept = false;
        // A window may list several types; one kept type is enough, and a window with none is
        // iconified.
        for (const std::uint32_t type : Property32(connection, window, windowType, XCB_ATOM_ATOM))
            kept = kept || keptTypes.count(type) > 0;
        if (kept)
            continue;

        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = changeState;
        message.data.data32[0] = ICONIC_STATE;
        // The request goes to the root window with both substructure masks, which is how it
        // reaches the window manager.
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // Counts requests sent; the window manager may still ignore one.
        ++iconified;
    }
    // xcb buffers requests, so without the flush they could stay unsent.
    xcb_flush(connection);
    VLOG(1) << __PRETTY_FUNCTION__ << ": " << iconified << " windows of other applications iconified";
    return iconified;
}
}
