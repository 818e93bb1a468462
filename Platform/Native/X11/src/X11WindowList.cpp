#include "Backends.h"
#include "WindowDescriptions.h"
#include "XcbConnection.h"

#include <algorithm>

namespace Native::X11
{
namespace
{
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

bool WindowManagerPresent(Connection& connection)
{
    const xcb_atom_t check = connection.Atom("_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = ReadCardinals(connection, connection.Root(), check, XCB_ATOM_WINDOW);
    if (fromRoot.empty() || fromRoot[0] == XCB_NONE)
        return false;
    const auto fromChild = ReadCardinals(connection, fromRoot[0], check, XCB_ATOM_WINDOW);
    return !fromChild.empty() && fromChild[0] == fromRoot[0];
}

std::vector<CFDictionaryPtr> DescribeOnScreen(Connection& connection, const std::vector<xcb_window_t>& clients,
                                              bool skipDesktops)
{
    std::vector<CFDictionaryPtr> result;
    for (const boost::intrusive_ptr<__CFDictionary>& d : DescribeWindows(connection, clients))
    {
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
    InternWindowAtoms(*connection);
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
        clients = ClientsOf(*connection, std::vector<xcb_window_t>(children.rbegin(), children.rend()));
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
    std::vector<xcb_window_t> above;
    for (auto it = children.rbegin(); it != children.rend() && *it != frame; ++it)
        above.push_back(*it);
    return DescribeOnScreen(*connection, ClientsOf(*connection, above), true);
}

CFDictionaryPtr X11WindowList::Describe(std::uint32_t number)
{
    Connection* connection = Connection::ForThisThread();
    if (!connection || number == 0)
        return nullptr;
    return DescribeWindows(*connection, {number}).front();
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
