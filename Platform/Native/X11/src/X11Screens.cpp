/*
 * Lists the monitors of the X display and answers lookups by display id. List asks RandR first,
 * turns to Xinerama when RandR is absent or yields nothing, and finally reports the root screen as
 * a single display with id 1. An id is therefore a CRTC id under RandR but a one-based head index
 * under Xinerama. The other two methods run List anew on each call, so their answers follow the
 * present layout at the cost of fresh round trips. MainDisplayId relies on the primary screen
 * standing first in the list.
 */
#include "Backends.h"
#include "XcbConnection.h"

#include <xcb/randr.h>
#include <xcb/xinerama.h>

#include <algorithm>

namespace Native::X11
{
namespace
{
std::vector<ScreenInfo> RandrScreens(Connection& connection)
{
    std::vector<ScreenInfo> screens;
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, connection.Root()), nullptr));
    if (!resources)
        return screens;
    ReplyPtr<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(c, xcb_randr_get_output_primary(c, connection.Root()), nullptr));
    const xcb_randr_output_t primaryOutput = primary ? primary->output : XCB_NONE;

    const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int outputCount = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < outputCount; ++i)
    {
        ReplyPtr<xcb_randr_get_output_info_reply_t> output(xcb_randr_get_output_info_reply(
            c, xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp), nullptr));
        // An output can be connected yet switched off; it then has no CRTC and so no place on the
        // root window.
        if (!output || output->connection != XCB_RANDR_CONNECTION_CONNECTED || output->crtc == XCB_NONE)
            continue;
        ReplyPtr<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
            c, xcb_randr_get_crtc_info(c, output->crtc, resources->config_timestamp), nullptr));
        if (!crtc || crtc->width == 0 || crtc->height == 0)
            continue;
        // One monitor per CRTC: mirrored outputs share it.
        if (std::any_of(screens.begin(), screens.end(),
                        [&](const ScreenInfo& s) { return s.displayId == output->crtc; }))
            continue;
        ScreenInfo info;
        info.displayId = output->crtc;
        info.geometry = QRect(crtc->x, crtc->y, crtc->width, crtc->height);
        info.name = QString::fromUtf8(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(output.get())),
                                      xcb_randr_get_output_info_name_length(output.get()));
        info.primary = outputs[i] == primaryOutput;
        screens.push_back(info);
    }
    // Qt lists the primary screen first.
    std::stable_partition(screens.begin(), screens.end(), [](const ScreenInfo& s) { return s.primary; });
    // The primary output may be unset or switched off. The first screen then takes the role, so a
    // list that isn't empty has a primary screen at its front.
    if (!screens.empty() && std::none_of(screens.begin(), screens.end(), [](const ScreenInfo& s) { return s.primary; }))
        screens.front().primary = true;
    return screens;
}

std::vector<ScreenInfo> XineramaScreens(Connection& connection)
{
    std::vector<ScreenInfo> screens;
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_xinerama_query_screens_reply_t> reply(
        xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr));
    if (!reply)
        return screens;
    const xcb_xinerama_screen_info_t* heads = xcb_xinerama_query_screens_screen_info(reply.get());
    const int count = xcb_xinerama_query_screens_screen_info_length(reply.get());
    for (int i = 0; i < count; ++i)
    {
        ScreenInfo info;
        // Head 0 gets id 1, head 1 gets id 2. This leaves 0 free for MainDisplayId's answer when
        // there is no screen.
        info.displayId = static_cast<std::uint32_t>(i + 1);
        info.geometry = QRect(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height);
        info.primary = i == 0;
        screens.push_back(info);
    }
    return screens;
}
}

std::vector<ScreenInfo> X11Screens::List() const
{
    Connection* connection = Connection::ForThisThread();
    if (!connection)
        return {};
    std::vector<ScreenInfo> screens;
    if (connection->HasRandr())
        screens = RandrScreens(*connection);
    // The test for an empty list covers a failed RandR request and a server without an active
    // CRTC, as well as missing RandR.
    if (screens.empty() && connection->HasXinerama())
        screens = XineramaScreens(*connection);
    if (screens.empty())
    {
        ScreenInfo info;
        info.displayId = 1;
        info.geometry = QRect(0, 0, connection->Screen()->width_in_pixels, connection->Screen()->height_in_pixels);
        info.primary = true;
        screens.push_back(info);
    }
    return screens;
}

QRect X11Screens::DisplayBounds(std::uint32_t displayId) const
{
    for (const ScreenInfo& screen : List())
        if (screen.displayId == displayId)
            return screen.geometry;
    // An id kept from an earlier layout may be gone by now; the caller then gets a null rectangle,
    // for which isEmpty() is true.
    return QRect();
}

std::uint32_t X11Screens::MainDisplayId() const
{
    const std::vector<ScreenInfo> screens = List();
    // List comes back empty only when the thread has no connection, so 0 means just that.
    return screens.empty() ? 0 : screens.front().displayId;
}
}
