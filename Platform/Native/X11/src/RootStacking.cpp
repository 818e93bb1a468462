/*
 * Mirrors the stacking of the root window's children in a vector ordered bottom to top. Start()
 * selects the events and seeds the list from one tree query; Handle() then adds, moves or drops
 * entries as events arrive. Handle() sends no requests, so a window that appears later keeps
 * default depth, class and shape fields until ReadNew() runs. The list has no lock of its own, so
 * calls on one object must not overlap.
 */
#include "RootStacking.h"

#include "XcbConnection.h"

#include <xcb/shape.h>

#include <algorithm>

namespace Native::X11
{
void RootStacking::Start(xcb_connection_t* c, xcb_window_t root, std::uint8_t rootDepth)
{
    m_c = c;
    m_root = root;
    m_rootDepth = rootDepth;
    m_children.clear();
    const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    // Selected before the tree is queried, so that a change falling between the two requests still
    // arrives as an event; the other way round it would be lost. The mask replaces whatever this
    // connection had selected on the root before.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, mask);
    ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The server lists children bottom to top already, so appending keeps the order.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    {
        RootChild child;
        child.window = children[i];
        m_children.push_back(child);
    }
    ReadNew();
}

RootChild* RootStacking::Find(xcb_window_t window)
{
    for (RootChild& child : m_children)
        if (child.window == window)
            return &child;
    return nullptr;
}

// Erasing shifts the later entries, so pointers from Find() must not be used afterwards. An
// unlisted window leaves the list as it is.
void RootStacking::Remove(xcb_window_t window)
{
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [window](const RootChild& child) { return child.window == window; }),
                     m_children.end());
}

// The child must have been removed first, or it would be listed twice. With A, B, C listed,
// sibling A gives A, child, B, C; XCB_NONE puts the child at the bottom, and a sibling that is not
// listed puts it on top.
void RootStacking::PlaceAbove(RootChild child, xcb_window_t sibling)
{
    auto at = m_children.begin();
    if (sibling != XCB_NONE)
    {
        at = std::find_if(m_children.begin(), m_children.end(),
                          [sibling](const RootChild& c) { return c.window == sibling; });
        at = at == m_children.end() ? m_children.end() : std::next(at);
    }
    m_children.insert(at, child);
}

bool RootStacking::Handle(const xcb_generic_event_t* event)
{
    // The high bit only marks events sent by another client, so it is masked off before the type
    // is compared.
    switch (event->response_type & 0x7F)
    {
    case XCB_CREATE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
        if (e->parent != m_root)
            return false;
        RootChild child;
        child.window = e->window;
        m_children.push_back(child); // new windows start on top
        return true;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (e->event != m_root)
            return false;
        Remove(e->window);
        return true;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (e->event != m_root)
            return false;
        // Removing first covers both directions: a window leaving the root stays out, while one
        // arriving gets a fresh entry on top whose details the next ReadNew() reads.
        Remove(e->window);
        if (e->parent == m_root)
        {
            RootChild child;
            child.window = e->window;
            m_children.push_back(child);
        }
        return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (e->event != m_root)
            return false;
        RootChild* found = Find(e->window);
        if (!found)
            return true;
        // A copy is needed because Remove() invalidates the pointer; it also carries the flags
        // already read over to the new position.
        RootChild child = *found;
        // X sizes exclude the border while x and y already name its outer corner, so a width of
        // 100 with a border of 2 gives 104.
        child.outer = QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
        Remove(e->window);
        PlaceAbove(child, e->above_sibling);
        return true;
    }
    case XCB_GRAVITY_NOTIFY:
        return ChangeChild<xcb_gravity_notify_event_t>(
            event, [](RootChild& child, const auto& e) { child.outer.moveTo(e.x, e.y); });
    case XCB_MAP_NOTIFY:
        // Mapped is enough for viewable here, since the parent is the root, which is itself always
        // viewable.
        return ChangeChild<xcb_map_notify_event_t>(event, [](RootChild& child, const auto&) { child.viewable = true; });
    case XCB_UNMAP_NOTIFY:
        return ChangeChild<xcb_unmap_notify_event_t>(event,
                                                     [](RootChild& child, const auto&) { child.viewable = false; });
    case XCB_CIRCULATE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_circulate_notify_event_t*>(event);
        if (e->event != m_root)
            return false;
        RootChild* found = Find(e->window);
        if (!found)
            return true;
        RootChild child = *found;
        Remove(e->window);
        if (e->place == XCB_PLACE_ON_TOP)
            m_children.push_back(child);
        else
            m_children.insert(m_children.begin(), child);
        return true;
    }
    default:
        // The root's property changes, also selected in Start(), end up here and are left to the
        // caller.
        return false;
    }
}

void RootStacking::ReadNew()
{
    struct Pending
    {
        xcb_window_t window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_shape_query_extents_cookie_t shape;
    };
    const xcb_query_extension_reply_t* shapeData = xcb_get_extension_data(m_c, &xcb_shape_id);
    const bool shapes = shapeData && shapeData->present;
    std::vector<Pending> pending;
    // All requests go out before the first reply is awaited, so many new windows cost the same
    // wait as one. Without the shape extension the shape cookie is an empty filler that is not
    // redeemed below.
    for (const RootChild& child : m_children)
        if (!child.known)
            pending.push_back({child.window, xcb_get_window_attributes(m_c, child.window),
                               xcb_get_geometry(m_c, child.window),
                               shapes ? xcb_shape_query_extents(m_c, child.window) : xcb_shape_query_extents_cookie_t{}});
    for (const Pending& p : pending)
    {
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_c, p.attributes, nullptr));
        ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(m_c, p.geometry, nullptr));
        ReplyPtr<xcb_shape_query_extents_reply_t> shape(
            shapes ? xcb_shape_query_extents_reply(m_c, p.shape, nullptr) : nullptr);
        // Looked up again for each reply, because a Remove() earlier in this loop may have moved
        // the entries.
        RootChild* child = Find(p.window);
        if (!child)
            continue;
        if (!attributes || !geometry)
        {
            Remove(p.window); // gone meanwhile; its DestroyNotify follows
            continue;
        }
        child->known = true;
        child->viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        child->drawable = attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        child->outer = QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                             geometry->height + 2 * geometry->border_width);
        // A missing shape reply counts as unshaped, so depth alone decides then.
        child->plain = geometry->depth == m_rootDepth && !(shape && shape->bounding_shaped);
    }
}
}
