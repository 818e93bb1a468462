#pragma once

// The children of the root window, bottom to top, kept up to date from the root's substructure
// events so that reading them costs no round trip (private to the X11 backends).

#include <xcb/xcb.h>

#include <QRect>

#include <cstdint>
#include <vector>

namespace Native::X11
{
struct RootChild
{
    xcb_window_t window = XCB_NONE;
    QRect outer;            // root pixels, border included
    bool viewable = false;
    bool known = false;     // depth, class and shape read
    bool drawable = false;  // an input-output window
    bool plain = false;     // of the root's depth and not shaped: copied as it is
};

class RootStacking
{
public:
    // Selects the root's substructure (and property) events on `c` and reads the children once.
    void Start(xcb_connection_t* c, xcb_window_t root, std::uint8_t rootDepth);
    // Follows one event received on that connection; false when it says nothing about the children.
    bool Handle(const xcb_generic_event_t* event);
    // Reads what is not known yet of new children (one round trip, only when there are some).
    void ReadNew();

    const std::vector<RootChild>& BottomToTop() const { return m_children; }

private:
    RootChild* Find(xcb_window_t window);
    // Applies change to the listed child that an event of the root names; false for events of
    // other windows.
    template <class Event, class Change>
    bool ChangeChild(const xcb_generic_event_t* event, Change change)
    {
        const auto* e = reinterpret_cast<const Event*>(event);
        if (e->event != m_root)
            return false;
        if (RootChild* child = Find(e->window))
            change(*child, *e);
        return true;
    }
    void Remove(xcb_window_t window);
    void PlaceAbove(RootChild child, xcb_window_t sibling);

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::uint8_t m_rootDepth = 0;
    std::vector<RootChild> m_children;
};
}
