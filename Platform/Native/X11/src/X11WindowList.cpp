#include "Backends.h"
#include "XcbConnection.h"

#include <xcb/res.h>

#include <QFile>

#include <algorithm>

namespace Native::X11
{
namespace
{
const std::vector<std::string> kAtomNames = {
    "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING", "_NET_WM_PID", "_NET_WM_NAME", "UTF8_STRING",
    "WM_STATE", "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
    "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_DND",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_SPLASH",
    "_GTK_FRAME_EXTENTS"};

std::vector<xcb_window_t> ChildrenBottomToTop(Connection& connection, xcb_window_t window, xcb_window_t* parent = nullptr)
{
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!reply)
        return {};
    if (parent)
        *parent = reply->parent;
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(reply.get()));
}

// The child of root that holds `window`; 0 when the window is gone.
xcb_window_t TopLevelOf(Connection& connection, xcb_window_t window)
{
    xcb_window_t current = window;
    for (int depth = 0; depth < 64; ++depth)
    {
        xcb_connection_t* c = connection.Get();
        ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (!reply)
            return 0;
        if (reply->parent == connection.Root() || reply->parent == XCB_NONE)
            return current;
        current = reply->parent;
    }
    return current;
}

bool HasWmState(Connection& connection, xcb_window_t window)
{
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, connection.Atom("WM_STATE"), XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

// The application window a top-level stands for: itself when it has WM_STATE, else its first
// child that has it, else itself.
xcb_window_t ClientOf(Connection& connection, xcb_window_t topLevel)
{
    if (HasWmState(connection, topLevel))
        return topLevel;
    for (xcb_window_t child : ChildrenBottomToTop(connection, topLevel))
        if (HasWmState(connection, child))
            return child;
    return topLevel;
}

bool WindowManagerPresent(Connection& connection)
{
    const xcb_atom_t check = connection.Atom("_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = ReadCardinals(connection, connection.Root(), check, XCB_ATOM_WINDOW);
    if (fromRoot.empty() || fromRoot[0] == XCB_NONE)
        return false;
    const auto fromChild = ReadCardinals(connection, fromRoot[0], check, XCB_ATOM_WINDOW);
    return !fromChild.empty() && fromChild[0] == fromRoot[0];
}

int PidFromResources(Connection& connection, xcb_window_t window)
{
    if (!connection.HasRes())
        return -1;
    xcb_connection_t* c = connection.Get();
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    ReplyPtr<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &spec), nullptr));
    if (!reply)
        return -1;
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem; xcb_res_client_id_value_next(&it))
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(it.data) >= 1)
            return static_cast<int>(xcb_res_client_id_value_value(it.data)[0]);
    return -1;
}

std::string WindowTypeName(Connection& connection, xcb_window_t window)
{
    const auto types = ReadCardinals(connection, window, connection.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    for (xcb_atom_t type : types)
        for (const std::string& name : kAtomNames)
            if (name.rfind(prefix, 0) == 0 && connection.Atom(name) == type)
            {
                std::string shortName = name.substr(prefix.size());
                std::transform(shortName.begin(), shortName.end(), shortName.begin(), ::tolower);
                return shortName;
            }
    return "normal";
}

std::string ProcessName(int pid)
{
    if (pid <= 0)
        return {};
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().trimmed().toStdString();
}

std::string OwnerNameFor(const __CFDictionary& d)
{
    static const std::vector<std::string> serverTypes = {"notification", "tooltip", "popup_menu",
                                                         "dropdown_menu", "combo", "dnd"};
    if (d.windowType == "dock")
        return "Dock";
    if (d.windowType == "desktop")
        return "Finder";
    if (std::find(serverTypes.begin(), serverTypes.end(), d.windowType) != serverTypes.end())
        return "Window Server";
    if (d.overrideRedirect && d.ownerPid != OwnWindows::OwnPid())
        return "Window Server";
    if (!d.wmClass.empty())
        return d.wmClass;
    return ProcessName(d.ownerPid);
}

QRect RootRect(Connection& connection)
{
    return QRect(0, 0, connection.Screen()->width_in_pixels, connection.Screen()->height_in_pixels);
}

// Frame extents as left, right, top, bottom; empty when the window has none.
std::vector<std::uint32_t> Extents(Connection& connection, xcb_window_t window, const char* property)
{
    auto extents = ReadCardinals(connection, window, connection.Atom(property), XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        extents.clear();
    return extents;
}

// The client's outer rectangle in root pixels; null when it is gone.
QRect ClientRect(Connection& connection, xcb_window_t number)
{
    xcb_connection_t* c = connection.Get();
    const auto geometryCookie = xcb_get_geometry(c, number);
    const auto rootCookie = xcb_translate_coordinates(c, number, connection.Root(), 0, 0);
    ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(c, rootCookie, nullptr));
    if (!geometry || !origin)
        return QRect();
    const int border = geometry->border_width;
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// What the user sees as the window, in root pixels: a client-side decorated window without
// the invisible margin it draws its shadow in (_GTK_FRAME_EXTENTS), plus the frame the window
// manager draws around it (_NET_FRAME_EXTENTS). A manager's frame window may be larger than
// what it draws (invisible resize borders), so its geometry counts only when the manager
// publishes no extents.
QRect VisibleBounds(Connection& connection, xcb_window_t number, xcb_window_t frame,
                    const xcb_get_geometry_reply_t& frameGeometry)
{
    const QRect frameRect(frameGeometry.x, frameGeometry.y, frameGeometry.width + 2 * frameGeometry.border_width,
                          frameGeometry.height + 2 * frameGeometry.border_width);
    const auto drawn = Extents(connection, number, "_NET_FRAME_EXTENTS");
    const auto shadow = Extents(connection, number, "_GTK_FRAME_EXTENTS");
    if (frame != number && drawn.empty() && shadow.empty())
        return frameRect;
    QRect visible = frame == number ? frameRect : ClientRect(connection, number);
    if (visible.isNull())
        return frameRect;
    if (!shadow.empty())
    {
        const QRect inner = visible.adjusted(static_cast<int>(shadow[0]), static_cast<int>(shadow[2]),
                                             -static_cast<int>(shadow[1]), -static_cast<int>(shadow[3]));
        if (inner.isValid())
            visible = inner;
    }
    if (!drawn.empty())
        visible.adjust(-static_cast<int>(drawn[0]), -static_cast<int>(drawn[2]), static_cast<int>(drawn[1]),
                       static_cast<int>(drawn[3]));
    return visible;
}

boost::intrusive_ptr<__CFDictionary> Read(Connection& connection, xcb_window_t number)
{
    xcb_connection_t* c = connection.Get();
    connection.InternAtoms(kAtomNames);
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, number), nullptr));
    if (!attributes)
        return nullptr;
    const xcb_window_t frame = TopLevelOf(connection, number);
    if (!frame)
        return nullptr;
    ReplyPtr<xcb_get_window_attributes_reply_t> frameAttributes(
        frame == number ? nullptr : xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, frame), nullptr));
    ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
    if (!geometry)
        return nullptr;

    boost::intrusive_ptr<__CFDictionary> d(new __CFDictionary);
    d->number = number;
    d->frame = frame;
    const QRect bounds = VisibleBounds(connection, number, frame, *geometry);
    d->bounds = CGRectMake(bounds.x(), bounds.y(), bounds.width(), bounds.height());

    const auto pid = ReadCardinals(connection, number, connection.Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    d->ownerPid = pid.empty() ? PidFromResources(connection, number) : static_cast<int>(pid[0]);

    const std::string wmClass = ReadString(connection, number, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const std::size_t separator = wmClass.find('\0');
    d->wmInstance = wmClass.substr(0, separator);
    if (separator != std::string::npos)
    {
        std::string rest = wmClass.substr(separator + 1);
        d->wmClass = rest.substr(0, rest.find('\0'));
    }

    d->windowName = ReadString(connection, number, connection.Atom("_NET_WM_NAME"), connection.Atom("UTF8_STRING"));
    if (d->windowName.empty())
        d->windowName = ReadString(connection, number, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
    d->windowType = WindowTypeName(connection, number);
    d->overrideRedirect = attributes->override_redirect != 0;

    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                          (!frameAttributes || frameAttributes->map_state == XCB_MAP_STATE_VIEWABLE);
    const auto states = ReadCardinals(connection, number, connection.Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const bool hidden = std::find(states.begin(), states.end(), connection.Atom("_NET_WM_STATE_HIDDEN")) != states.end();
    bool onDesktop = true;
    const auto current = ReadCardinals(connection, connection.Root(), connection.Atom("_NET_CURRENT_DESKTOP"),
                                       XCB_ATOM_CARDINAL);
    const auto desktop = ReadCardinals(connection, number, connection.Atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
    if (!current.empty() && !desktop.empty())
        onDesktop = desktop[0] == current[0] || desktop[0] == 0xFFFFFFFFu;
    d->onScreen = viewable && !hidden && onDesktop && bounds.intersects(RootRect(connection));

    if (d->windowType == "desktop")
        d->windowName.clear();
    d->ownerName = OwnerNameFor(*d);
    return d;
}

std::vector<CFDictionaryPtr> DescribeOnScreen(Connection& connection, const std::vector<xcb_window_t>& clients,
                                              bool skipDesktops)
{
    std::vector<CFDictionaryPtr> result;
    for (xcb_window_t client : clients)
    {
        boost::intrusive_ptr<__CFDictionary> d = Read(connection, client);
        if (!d || !d->onScreen)
            continue;
        if (skipDesktops && d->windowType == "desktop")
            continue;
        result.push_back(d);
    }
    return result;
}
}

std::vector<CFDictionaryPtr> X11WindowList::OnScreenFrontToBack()
{
    Connection* connection = Connection::ForThisThread();
    if (!connection)
        return {};
    connection->InternAtoms(kAtomNames);
    std::vector<xcb_window_t> clients;
    if (WindowManagerPresent(*connection))
    {
        const auto stacking = ReadCardinals(*connection, connection->Root(),
                                            connection->Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        clients.assign(stacking.rbegin(), stacking.rend());
    }
    else
    {
        const auto children = ChildrenBottomToTop(*connection, connection->Root());
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            clients.push_back(ClientOf(*connection, *it));
    }
    return DescribeOnScreen(*connection, clients, false);
}

std::vector<CFDictionaryPtr> X11WindowList::AboveWindow(std::uint32_t number)
{
    Connection* connection = Connection::ForThisThread();
    if (!connection)
        return {};
    const xcb_window_t frame = TopLevelOf(*connection, number);
    if (!frame)
        return {};
    const auto children = ChildrenBottomToTop(*connection, connection->Root());
    auto position = std::find(children.begin(), children.end(), frame);
    if (position == children.end())
        return {};
    std::vector<xcb_window_t> clients;
    for (auto it = children.rbegin(); it != children.rend() && *it != frame; ++it)
        clients.push_back(ClientOf(*connection, *it));
    return DescribeOnScreen(*connection, clients, true);
}

CFDictionaryPtr X11WindowList::Describe(std::uint32_t number)
{
    Connection* connection = Connection::ForThisThread();
    if (!connection || number == 0)
        return nullptr;
    return Read(*connection, number);
}

bool X11WindowList::Exists(std::uint32_t number)
{
    Connection* connection = Connection::ForThisThread();
    if (!connection || number == 0)
        return false;
    xcb_connection_t* c = connection->Get();
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, number), nullptr));
    return attributes != nullptr;
}
}
