/*
 * Keeps the stacking order and window descriptions over an XCB connection of its own. ClientsAt
 * and Describe take the same path: restart the idle timer, open the connection if need be, take in
 * waiting events, then read whatever is no longer kept. Events drop what they may have made stale
 * and raise the generation, by which callers can tell that their own results are outdated.
 */
#include "X11WindowHitFinder.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QRect>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// XCB allocates replies with malloc and leaves them to the caller, hence free(). A failed request
// gives null, for which unique_ptr calls no deleter.
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};

template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// A mapped top-level window of the root, with the client window it stands for.
struct TopLevel
{
    QRect frame;
    // The frame window itself when no client was found inside it.
    xcb_window_t client;
};
}

struct X11WindowHitFinder::Impl
{
    explicit Impl(std::chrono::milliseconds idleRelease)
    {
        idle.setSingleShot(true);
        idle.setInterval(static_cast<int>(idleRelease.count()));
        // The timer is a member, so it cannot fire once the captured `this` is gone.
        QObject::connect(&idle, &QTimer::timeout, [this] { Close(); });
    }

    // Picking goes on: the connection stays while calls keep coming (the event loop runs).
    void KeepWhilePicking()
    {
        // Restarts the countdown on each call. Without an application object no timer runs, and
        // the connection stays until it fails or the finder is destroyed.
        if (QCoreApplication::instance())
            idle.start();
    }

    bool Open()
    {
        if (connection && !xcb_connection_has_error(connection))
            return true;
        // Also frees a connection that failed earlier: xcb_connect returns an object to be
        // disconnected even when it cannot connect.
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
        // The 1 asks for the atom only if it exists. If not, no window passes HasWmState and each
        // top-level window stands for itself.
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
        wmState = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        // Told of every change of the root's children and of the root's properties (the
        // current desktop) from here on; whatever was read before this is read again.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        Drop();
        return true;
    }

    // Works without a connection too. Changes go unreported while it is closed, so everything kept
    // has to go with it.
    void Close()
    {
        if (connection)
            xcb_disconnect(connection);
        connection = nullptr;
        Drop();
    }

    // Raises the generation even when nothing was kept, so a new number means that something may
    // have changed, not that it did.
    void Drop()
    {
        stackingKnown = false;
        stacking.clear();
        descriptions.clear();
        ++generation;
    }

    // Takes in what the server reported since the last call.
    void Update()
    {
        // The call does not block; it returns null both for an empty queue and for a broken
        // connection, hence the error test after the loop.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        {
            // The top bit only marks events sent by another client, so it is masked off.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY)
            {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == root)
                    Drop();
                else if (descriptions.erase(property->window))
                    ++generation;
            }
            else if (type != 0)
                Drop(); // created, destroyed, mapped, unmapped, configured, reparented, restacked
            // Type 0 is an error report, for example about a window that is already gone. It is
            // counted but drops nothing.
            ++eventsTakenIn;
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            Close();
    }

    bool HasWmState(xcb_window_t window)
    {
        if (wmState == XCB_ATOM_NONE)
            return false;
        // Asks for no data at all: the reply's type alone tells whether the property exists.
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
        // The top-level window is depth 0, so its grandchildren are the last ones tested.
        if (depth == 2)
            return 0;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        // The server lists children bottom to top; counting down tries the topmost first.
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
            if (const xcb_window_t client = ClientOf(children[i], depth + 1))
                return client;
        return 0;
    }

    // The mapped top-level windows front to back.
    bool ReadStacking()
    {
        xcb_connection_t* c = connection;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        std::vector<xcb_get_geometry_cookie_t> geometries(count);
        std::vector<xcb_get_window_attributes_cookie_t> attributes(count);
        // All requests go out before the first reply is awaited, so 100 windows cost about one
        // round trip instead of 200.
        for (int i = 0; i < count; ++i)
        {
            geometries[i] = xcb_get_geometry(c, children[i]);
            attributes[i] = xcb_get_window_attributes(c, children[i]);
        }
        std::vector<std::pair<xcb_window_t, QRect>> mapped; // front to back
        for (int i = count - 1; i >= 0; --i)
        {
            Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometries[i], nullptr));
            Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, attributes[i], nullptr));
            // A window may vanish after the tree was read; its replies are then null and it is
            // skipped. Both replies are fetched before this test, so none is left waiting.
            if (!g || !a || a->map_state != XCB_MAP_STATE_VIEWABLE || a->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
                continue;
            // X gives the position of the border's outer corner but a size without the border: a
            // width of 100 with a border of 2 covers 104.
            mapped.emplace_back(children[i],
                                QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width));
        }
        stacking.clear();
        for (const auto& [frame, rect] : mapped)
        {
            const xcb_window_t client = ClientOf(frame);
            stacking.push_back({rect, client ? client : frame});
        }
        stackingKnown = true;
        return true;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    bool stackingKnown = false;
    std::vector<TopLevel> stacking;
    std::map<std::uint32_t, CFDictionaryPtr> descriptions;
    std::uint64_t generation = 0;
    std::uint64_t eventsTakenIn = 0;
    QTimer idle;
};

X11WindowHitFinder::X11WindowHitFinder(std::chrono::milliseconds idleRelease)
    : m_impl(new Impl(idleRelease))
{
}

X11WindowHitFinder::~X11WindowHitFinder()
{
    // Impl has no destructor that disconnects, so the connection must be closed before the delete.
    m_impl->Close();
    delete m_impl;
}

bool X11WindowHitFinder::AppliesTo(const Native::IWindowList& list)
{
    // Goes by the dynamic type's name, which with GCC and Clang contains the class name; renaming
    // that class would turn the finder off without any error.
    return std::string(typeid(list).name()).find("X11WindowList") != std::string::npos;
}

std::optional<std::vector<std::uint32_t>> X11WindowHitFinder::ClientsAt(const QPoint& point)
{
    m_impl->KeepWhilePicking();
    if (!m_impl->Open())
        return std::nullopt;
    m_impl->Update();
    // Update() may have closed a broken connection. The stacking is read only if an event or a
    // reconnect dropped it.
    if (!m_impl->connection || (!m_impl->stackingKnown && !m_impl->ReadStacking()))
        return std::nullopt;
    std::vector<std::uint32_t> clients;
    for (const TopLevel& window : m_impl->stacking)
        if (window.frame.contains(point))
            clients.push_back(window.client);
    // An empty list means that no window lies there, unlike nullopt, which means that the server
    // gave no answer.
    return clients;
}

CFDictionaryPtr X11WindowHitFinder::Describe(Native::IWindowList& list, std::uint32_t client)
{
    m_impl->KeepWhilePicking();
    if (!m_impl->Open())
        return list.Describe(client);
    m_impl->Update();
    if (!m_impl->connection)
        return list.Describe(client);
    auto found = m_impl->descriptions.find(client);
    if (found != m_impl->descriptions.end())
        return found->second;
    // Told of its property changes before it is read, so that no change goes unnoticed.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_impl->connection, client, XCB_CW_EVENT_MASK, &mask);
    // The focus itself is of no interest: waiting for any reply makes sure the server has
    // processed the subscription above before the description is read.
    std::free(xcb_get_input_focus_reply(m_impl->connection, xcb_get_input_focus(m_impl->connection), nullptr));
    const CFDictionaryPtr description = list.Describe(client);
    // A null description is not kept, so the next call asks again.
    if (description)
        m_impl->descriptions[client] = description;
    return description;
}

std::uint64_t X11WindowHitFinder::Generation() const
{
    return m_impl->generation;
}

std::uint64_t X11WindowHitFinder::EventsTakenIn() const
{
    return m_impl->eventsTakenIn;
}
}
