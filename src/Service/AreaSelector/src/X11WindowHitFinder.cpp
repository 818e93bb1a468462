#include "X11WindowHitFinder.h"

#include "Native/WindowList.h"

#include <xcb/xcb.h>

#include <QRect>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};

template <class T>
using Reply = std::unique_ptr<T, FreeReply>;
}

struct X11WindowHitFinder::Impl
{
    bool Open()
    {
        if (connection && !xcb_connection_has_error(connection))
            return true;
        Close();
        int screen = 0;
        connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(connection))
            return false;
        // The root of the screen DISPLAY names, not the server's first one.
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return false;
        root = it.data->root;
        const char name[] = "WM_STATE";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
        wmState = atom ? atom->atom : XCB_ATOM_NONE;
        return true;
    }

    void Close()
    {
        if (connection)
            xcb_disconnect(connection);
        connection = nullptr;
    }

    bool HasWmState(xcb_window_t window)
    {
        if (wmState == XCB_ATOM_NONE)
            return false;
        Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        return property && property->type != XCB_ATOM_NONE;
    }

    // The window manager's frame holds the client a level or two down; without a window manager
    // the top-level window is the client.
    xcb_window_t ClientOf(xcb_window_t window, int depth = 0)
    {
        if (HasWmState(window))
            return window;
        if (depth == 2)
            return 0;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
            if (const xcb_window_t client = ClientOf(children[i], depth + 1))
                return client;
        return 0;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t wmState = XCB_ATOM_NONE;
};

X11WindowHitFinder::X11WindowHitFinder()
    : m_impl(new Impl)
{
}

X11WindowHitFinder::~X11WindowHitFinder()
{
    m_impl->Close();
    delete m_impl;
}

bool X11WindowHitFinder::AppliesTo(const Native::IWindowList& list)
{
    return std::string(typeid(list).name()).find("X11WindowList") != std::string::npos;
}

std::optional<std::vector<std::uint32_t>> X11WindowHitFinder::ClientsAt(const QPoint& point)
{
    if (!m_impl->Open())
        return std::nullopt;
    xcb_connection_t* c = m_impl->connection;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, m_impl->root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_geometry_cookie_t> geometries(count);
    std::vector<xcb_get_window_attributes_cookie_t> attributes(count);
    for (int i = 0; i < count; ++i)
    {
        geometries[i] = xcb_get_geometry(c, children[i]);
        attributes[i] = xcb_get_window_attributes(c, children[i]);
    }
    std::vector<xcb_window_t> hits; // front to back
    for (int i = count - 1; i >= 0; --i)
    {
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometries[i], nullptr));
        Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, attributes[i], nullptr));
        if (!g || !a || a->map_state != XCB_MAP_STATE_VIEWABLE || a->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        if (QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width).contains(point))
            hits.push_back(children[i]);
    }
    std::vector<std::uint32_t> clients;
    for (xcb_window_t frame : hits)
    {
        const xcb_window_t client = m_impl->ClientOf(frame);
        clients.push_back(client ? client : frame);
    }
    return clients;
}
}
