/*
 * Turns X11 window ids into descriptions holding names, owner, type, bounds and whether the window
 * is on screen. DescribeWindows() works in batches to save round trips: AskFirst() asks everything
 * that needs only the window id, TopLevels() finds the enclosing frames, and AskFrames() and
 * PidsFromResources() fetch what depends on those results, before Describe() combines the answers.
 * The vectors passed between these steps are parallel, with index i standing for windows[i], so a
 * vanished window leaves a gap instead of shifting the rest. ClientsOf() goes the other way, from
 * top-level windows to the clients inside them.
 */
#include "WindowDescriptions.h"

#include <xcb/res.h>

#include <QFile>

#include <algorithm>

namespace Native::X11
{
namespace
{
// These names serve two purposes: they are interned in one go, and WindowTypeName() searches them
// for types. A window type missing from this list is therefore not recognized, even if a window
// sets it.
const std::vector<std::string> kAtomNames = {"_NET_SUPPORTING_WM_CHECK",
                                             "_NET_CLIENT_LIST_STACKING",
                                             "_NET_WM_PID",
                                             "_NET_WM_NAME",
                                             "UTF8_STRING",
                                             "WM_STATE",
                                             "_NET_FRAME_EXTENTS",
                                             "_NET_WM_WINDOW_TYPE",
                                             "_NET_WM_STATE",
                                             "_NET_WM_STATE_HIDDEN",
                                             "_NET_WM_DESKTOP",
                                             "_NET_CURRENT_DESKTOP",
                                             "_NET_WM_WINDOW_TYPE_DOCK",
                                             "_NET_WM_WINDOW_TYPE_DESKTOP",
                                             "_NET_WM_WINDOW_TYPE_NOTIFICATION",
                                             "_NET_WM_WINDOW_TYPE_TOOLTIP",
                                             "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                                             "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                                             "_NET_WM_WINDOW_TYPE_COMBO",
                                             "_NET_WM_WINDOW_TYPE_DND",
                                             "_NET_WM_WINDOW_TYPE_NORMAL",
                                             "_NET_WM_WINDOW_TYPE_DIALOG",
                                             "_NET_WM_WINDOW_TYPE_UTILITY",
                                             "_NET_WM_WINDOW_TYPE_TOOLBAR",
                                             "_NET_WM_WINDOW_TYPE_MENU",
                                             "_NET_WM_WINDOW_TYPE_SPLASH",
                                             "_GTK_FRAME_EXTENTS"};

// The deepest ancestors a top-level search climbs through.
const int kMaxDepth = 64;

// Everything asked of one window in the first round trip.
struct FirstAnswers
{
    // Each reply is null when its request failed, for example because the window was destroyed in
    // between, so readers must check before use.
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes;
    ReplyPtr<xcb_get_geometry_reply_t> geometry; // relative to its parent
    // Where the window's inner top left corner, inside the border, lies in root pixels.
    ReplyPtr<xcb_translate_coordinates_reply_t> origin;
    ReplyPtr<xcb_query_tree_reply_t> tree;
    ReplyPtr<xcb_get_property_reply_t> frameExtents;
    ReplyPtr<xcb_get_property_reply_t> shadowExtents;
    ReplyPtr<xcb_get_property_reply_t> pid;
    ReplyPtr<xcb_get_property_reply_t> wmClass;
    ReplyPtr<xcb_get_property_reply_t> netName;
    ReplyPtr<xcb_get_property_reply_t> name;
    ReplyPtr<xcb_get_property_reply_t> type;
    ReplyPtr<xcb_get_property_reply_t> state;
    ReplyPtr<xcb_get_property_reply_t> desktop;
};

// Sends the requests for all windows first and only then collects replies. Waiting after each
// request would cost a round trip per request per window instead of roughly one for the whole
// batch.
std::vector<FirstAnswers> AskFirst(Connection& connection, const std::vector<xcb_window_t>& windows)
{
    xcb_connection_t* c = connection.Get();
    struct Cookies
    {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_query_tree_cookie_t tree;
        PropertyCookie frameExtents, shadowExtents, pid, wmClass, netName, name, type, state, desktop;
    };
    // Also used for lists of atoms, which are 32-bit values like cardinals; only the requested
    // type differs.
    const auto cardinals = [&connection](xcb_window_t window, const char* property, xcb_atom_t type) {
        return AskProperty(connection, window, connection.Atom(property), type, kCardinalWords);
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t window : windows)
        cookies.push_back(Cookies{
            xcb_get_window_attributes(c, window), xcb_get_geometry(c, window),
            xcb_translate_coordinates(c, window, connection.Root(), 0, 0), xcb_query_tree(c, window),
            cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL),
            cardinals(window, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL),
            cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL),
            AskProperty(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kStringWords),
            AskProperty(connection, window, connection.Atom("_NET_WM_NAME"), connection.Atom("UTF8_STRING"),
                        kStringWords),
            AskProperty(connection, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kStringWords),
            cardinals(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM), cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM),
            cardinals(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL)});
    std::vector<FirstAnswers> answers(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i)
    {
        const Cookies& asked = cookies[i];
        FirstAnswers& a = answers[i];
        // The null error argument makes xcb discard the error, so a null reply is the only trace
        // of a failed request.
        a.attributes.reset(xcb_get_window_attributes_reply(c, asked.attributes, nullptr));
        a.geometry.reset(xcb_get_geometry_reply(c, asked.geometry, nullptr));
        a.origin.reset(xcb_translate_coordinates_reply(c, asked.origin, nullptr));
        a.tree.reset(xcb_query_tree_reply(c, asked.tree, nullptr));
        a.frameExtents = TakeProperty(connection, asked.frameExtents);
        a.shadowExtents = TakeProperty(connection, asked.shadowExtents);
        a.pid = TakeProperty(connection, asked.pid);
        a.wmClass = TakeProperty(connection, asked.wmClass);
        a.netName = TakeProperty(connection, asked.netName);
        a.name = TakeProperty(connection, asked.name);
        a.type = TakeProperty(connection, asked.type);
        a.state = TakeProperty(connection, asked.state);
        a.desktop = TakeProperty(connection, asked.desktop);
    }
    return answers;
}

// The child of root that holds each window (a window manager's frame, or the window itself); 0
// where the window is gone. One batch of requests per level climbed.
std::vector<xcb_window_t> TopLevels(Connection& connection, const std::vector<xcb_window_t>& windows,
                                    const std::vector<FirstAnswers>& first)
{
    xcb_connection_t* c = connection.Get();
    std::vector<xcb_window_t> result(windows.size(), 0);
    std::vector<xcb_window_t> parent(windows.size(), 0);
    std::vector<std::size_t> climbing;
    for (std::size_t i = 0; i < windows.size(); ++i)
    {
        const xcb_query_tree_reply_t* tree = first[i].tree.get();
        if (!tree)
            continue;
        // No parent at all means the window is the root itself, which then counts as its own
        // top-level.
        if (tree->parent == connection.Root() || tree->parent == XCB_NONE)
            result[i] = windows[i];
        else
        {
            parent[i] = tree->parent;
            climbing.push_back(i);
        }
    }
    // Each round moves every unresolved window up one level. For W inside F1 inside F2 inside the
    // root, parent starts as F1; the first round finds F2 above it, and the second finds the root
    // above F2, so the result is F2.
    for (int depth = 1; depth < kMaxDepth && !climbing.empty(); ++depth)
    {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (std::size_t i : climbing)
            cookies.push_back(xcb_query_tree(c, parent[i]));
        std::vector<std::size_t> next;
        for (std::size_t k = 0; k < climbing.size(); ++k)
        {
            const std::size_t i = climbing[k];
            ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookies[k], nullptr));
            // The ancestor vanished during the climb. The window drops out and its result stays 0,
            // which Describe() treats as gone.
            if (!reply)
                continue;
            if (reply->parent == connection.Root() || reply->parent == XCB_NONE)
                result[i] = parent[i];
            else
            {
                parent[i] = reply->parent;
                next.push_back(i);
            }
        }
        climbing.swap(next);
    }
    // Windows still climbing after 63 rounds get the highest ancestor reached so far instead of 0.
    for (std::size_t i : climbing)
        result[i] = parent[i];
    return result;
}

// What the X server knows of the local client that made each window; -1 where unknown. Asked
// only for the windows in `wanted`.
std::vector<int> PidsFromResources(Connection& connection, const std::vector<xcb_window_t>& windows,
                                   const std::vector<bool>& wanted)
{
    std::vector<int> pids(windows.size(), -1);
    if (!connection.HasRes())
        return pids;
    xcb_connection_t* c = connection.Get();
    // Only some windows are asked, so each cookie travels with the index of its window.
    std::vector<std::pair<std::size_t, xcb_res_query_client_ids_cookie_t>> cookies;
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (wanted[i])
        {
            xcb_res_client_id_spec_t spec{windows[i], XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            cookies.emplace_back(i, xcb_res_query_client_ids(c, 1, &spec));
        }
    for (const auto& [i, cookie] : cookies)
    {
        ReplyPtr<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(c, cookie, nullptr));
        if (!reply)
            continue;
        // A reply can carry several ids, so the first that is a local process id and really has a
        // value is taken. If there is none, the entry remains -1.
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem; xcb_res_client_id_value_next(&it))
            if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                && xcb_res_client_id_value_value_length(it.data) >= 1)
            {
                pids[i] = static_cast<int>(xcb_res_client_id_value_value(it.data)[0]);
                break;
            }
    }
    return pids;
}

// A window may list several types in order of preference, so the outer loop follows the window's
// order and the first one known here wins. The atom for _NET_WM_WINDOW_TYPE_POPUP_MENU gives
// "popup_menu"; an empty list or one with only unknown types gives "normal".
std::string WindowTypeName(Connection& connection, const std::vector<std::uint32_t>& types)
{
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
    // Covers the -1 that stands for an unknown owner.
    if (pid <= 0)
        return {};
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel ends the name with a newline, which trimmed() removes, and cuts it to 15
    // characters, so long program names come back shortened.
    return file.readAll().trimmed().toStdString();
}

// The order of the tests matters: the window type wins over the override-redirect flag, which wins
// over the class, and the process name is the last resort. The fixed names are those macOS uses
// for the owners of comparable windows.
std::string OwnerNameFor(const __CFDictionary& d)
{
    static const std::vector<std::string> serverTypes = {"notification",  "tooltip", "popup_menu",
                                                         "dropdown_menu", "combo",   "dnd"};
    if (d.windowType == "dock")
        return "Dock";
    if (d.windowType == "desktop")
        return "Finder";
    if (std::find(serverTypes.begin(), serverTypes.end(), d.windowType) != serverTypes.end())
        return "Window Server";
    // Override-redirect windows of this process are let through, so they get their class or
    // process name, unless their type was already matched above.
    if (d.overrideRedirect && d.ownerPid != OwnWindows::OwnPid())
        return "Window Server";
    if (!d.wmClass.empty())
        return d.wmClass;
    return ProcessName(d.ownerPid);
}

// Frame extents as left, right, top, bottom; empty when the window has none.
std::vector<std::uint32_t> Extents(const xcb_get_property_reply_t* reply)
{
    // Any count other than four is treated as no extents, so callers can index 0 to 3 once they
    // know the result is not empty.
    auto extents = CardinalsOf(reply);
    if (extents.size() != 4)
        extents.clear();
    return extents;
}

// The window's outer rectangle in root pixels; null when it is gone.
QRect ClientRect(const FirstAnswers& a)
{
    if (!a.geometry || !a.origin)
        return QRect();
    // The translated origin lies inside the border, so the border is taken off the position and
    // added twice to the size: origin 102, width 300 and border 2 give x 100 and width 304.
    const int border = a.geometry->border_width;
    return QRect(a.origin->dst_x - border, a.origin->dst_y - border, a.geometry->width + 2 * border,
                 a.geometry->height + 2 * border);
}

// What the user sees as the window, in root pixels: a client-side decorated window without
// the invisible margin it draws its shadow in (_GTK_FRAME_EXTENTS), plus the frame the window
// manager draws around it (_NET_FRAME_EXTENTS). A manager's frame window may be larger than
// what it draws (invisible resize borders), so its geometry counts only when the manager
// publishes no extents.
QRect VisibleBounds(const FirstAnswers& a, bool framed, const xcb_get_geometry_reply_t& frameGeometry)
{
    // The frame is a child of the root, so its geometry is already in root pixels. For an unframed
    // window the caller passes the window's own geometry here.
    const QRect frameRect(frameGeometry.x, frameGeometry.y, frameGeometry.width + 2 * frameGeometry.border_width,
                          frameGeometry.height + 2 * frameGeometry.border_width);
    const auto drawn = Extents(a.frameExtents.get());
    const auto shadow = Extents(a.shadowExtents.get());
    if (framed && drawn.empty() && shadow.empty())
        return frameRect;
    QRect visible = framed ? ClientRect(a) : frameRect;
    if (visible.isNull())
        return frameRect;
    if (!shadow.empty())
    {
        // Extents come as left, right, top, bottom while adjusted() takes left, top, right,
        // bottom, hence the index order 0, 2, 1, 3. Margins of 20 on the left and right turn a
        // width of 500 into 460.
        const QRect inner = visible.adjusted(static_cast<int>(shadow[0]), static_cast<int>(shadow[2]),
                                             -static_cast<int>(shadow[1]), -static_cast<int>(shadow[3]));
        // Margins larger than the window would leave no valid rectangle; they are ignored then.
        if (inner.isValid())
            visible = inner;
    }
    // Grows the rectangle outwards by the manager's frame. A client at 110,140 of size 800x600
    // with extents 5, 5, 30, 5 becomes 105,110 with size 810x635.
    if (!drawn.empty())
        visible.adjust(-static_cast<int>(drawn[0]), -static_cast<int>(drawn[2]), static_cast<int>(drawn[1]),
                       static_cast<int>(drawn[3]));
    return visible;
}

struct FrameAnswers
{
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes; // null for an unframed window
    ReplyPtr<xcb_get_geometry_reply_t> geometry;            // null for an unframed window
};

// The attributes and geometry of the frames that are not the window itself.
std::vector<FrameAnswers> AskFrames(Connection& connection, const std::vector<xcb_window_t>& windows,
                                    const std::vector<xcb_window_t>& frames)
{
    xcb_connection_t* c = connection.Get();
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> cookies(windows.size());
    // The reply loop below must test the same condition, since the other cookies are empty and
    // belong to no request.
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (frames[i] && frames[i] != windows[i])
            cookies[i] = {xcb_get_window_attributes(c, frames[i]), xcb_get_geometry(c, frames[i])};
    std::vector<FrameAnswers> answers(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (frames[i] && frames[i] != windows[i])
        {
            answers[i].attributes.reset(xcb_get_window_attributes_reply(c, cookies[i].first, nullptr));
            answers[i].geometry.reset(xcb_get_geometry_reply(c, cookies[i].second, nullptr));
        }
    return answers;
}

QRect RootRect(Connection& connection)
{
    return QRect(0, 0, connection.Screen()->width_in_pixels, connection.Screen()->height_in_pixels);
}

// Builds one description from answers collected earlier. The result is null when the window has
// gone, when no top-level was found for it, or when the geometry of its frame could not be read.
boost::intrusive_ptr<__CFDictionary> Describe(Connection& connection, xcb_window_t number, xcb_window_t frame,
                                              const FirstAnswers& a, const FrameAnswers& f, int resourcePid,
                                              const std::vector<std::uint32_t>& currentDesktop)
{
    if (!a.attributes || !frame)
        return nullptr;
    const bool framed = frame != number;
    const xcb_get_geometry_reply_t* geometry = framed ? f.geometry.get() : a.geometry.get();
    if (!geometry)
        return nullptr;

    boost::intrusive_ptr<__CFDictionary> d(new __CFDictionary);
    d->number = number;
    d->frame = frame;
    const QRect bounds = VisibleBounds(a, framed, *geometry);
    d->bounds = CGRectMake(bounds.x(), bounds.y(), bounds.width(), bounds.height());

    const auto pid = CardinalsOf(a.pid.get());
    // The process id the window publishes itself comes first; the server's answer fills in when
    // there is none, and may still be -1.
    d->ownerPid = pid.empty() ? resourcePid : static_cast<int>(pid[0]);

    const std::string wmClass = StringOf(a.wmClass.get());
    // WM_CLASS holds two strings, each ended by a zero byte: "term\0Term\0" gives instance "term"
    // and class "Term". Without any zero byte the whole text becomes the instance and the class
    // stays empty.
    const std::size_t separator = wmClass.find('\0');
    d->wmInstance = wmClass.substr(0, separator);
    if (separator != std::string::npos)
    {
        std::string rest = wmClass.substr(separator + 1);
        d->wmClass = rest.substr(0, rest.find('\0'));
    }

    d->windowName = StringOf(a.netName.get());
    // The older WM_NAME is used only when the UTF-8 name is missing or empty.
    if (d->windowName.empty())
        d->windowName = StringOf(a.name.get());
    d->windowType = WindowTypeName(connection, CardinalsOf(a.type.get()));
    d->overrideRedirect = a.attributes->override_redirect != 0;

    const bool viewable = a.attributes->map_state == XCB_MAP_STATE_VIEWABLE
                          && (!f.attributes || f.attributes->map_state == XCB_MAP_STATE_VIEWABLE);
    const auto states = CardinalsOf(a.state.get());
    const bool hidden =
        std::find(states.begin(), states.end(), connection.Atom("_NET_WM_STATE_HIDDEN")) != states.end();
    bool onDesktop = true;
    const auto desktop = CardinalsOf(a.desktop.get());
    // When the window or the root publishes no desktop, the window counts as being on the current
    // one. The value 0xFFFFFFFF marks a window shown on all desktops.
    if (!currentDesktop.empty() && !desktop.empty())
        onDesktop = desktop[0] == currentDesktop[0] || desktop[0] == 0xFFFFFFFFu;
    // All four conditions must hold, so a minimized window, one on another desktop, or one placed
    // wholly outside the root rectangle is reported as off screen.
    d->onScreen = viewable && !hidden && onDesktop && bounds.intersects(RootRect(connection));

    if (d->windowType == "desktop")
        d->windowName.clear();
    // Has to come after type, override-redirect flag, process id and class are set, because
    // OwnerNameFor() reads them from the description.
    d->ownerName = OwnerNameFor(*d);
    return d;
}
}

void InternWindowAtoms(Connection& connection)
{
    connection.InternAtoms(kAtomNames);
}

std::vector<boost::intrusive_ptr<__CFDictionary>> DescribeWindows(Connection& connection,
                                                                  const std::vector<xcb_window_t>& windows)
{
    InternWindowAtoms(connection);
    // Sent ahead of the window requests and collected after them, so the current desktop does not
    // need a round trip of its own.
    const PropertyCookie desktopCookie = AskProperty(
        connection, connection.Root(), connection.Atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, kCardinalWords);
    const std::vector<FirstAnswers> first = AskFirst(connection, windows);
    const std::vector<std::uint32_t> currentDesktop = CardinalsOf(TakeProperty(connection, desktopCookie).get());
    const std::vector<xcb_window_t> frames = TopLevels(connection, windows, first);
    std::vector<bool> pidWanted(windows.size());
    // The server is asked for a process id only where the window still exists, has a top-level and
    // publishes no id itself.
    for (std::size_t i = 0; i < windows.size(); ++i)
        pidWanted[i] = first[i].attributes && frames[i] && CardinalsOf(first[i].pid.get()).empty();
    const std::vector<FrameAnswers> frameAnswers = AskFrames(connection, windows, frames);
    const std::vector<int> resourcePids = PidsFromResources(connection, windows, pidWanted);

    std::vector<boost::intrusive_ptr<__CFDictionary>> result;
    result.reserve(windows.size());
    // Null descriptions are kept in the result, so result[i] always belongs to windows[i] and
    // callers must check each entry.
    for (std::size_t i = 0; i < windows.size(); ++i)
        result.push_back(
            Describe(connection, windows[i], frames[i], first[i], frameAnswers[i], resourcePids[i], currentDesktop));
    return result;
}

// A top-level that carries WM_STATE is its own client. Otherwise the first direct child carrying
// it is taken, and if there is none the top-level itself stays in the result. The result has the
// same length and order as topLevels.
std::vector<xcb_window_t> ClientsOf(Connection& connection, const std::vector<xcb_window_t>& topLevels)
{
    xcb_connection_t* c = connection.Get();
    const xcb_atom_t wmState = connection.Atom("WM_STATE");
    const auto hasState = [&](const std::vector<xcb_window_t>& windows) {
        std::vector<PropertyCookie> cookies;
        // A length of 0 fetches no data; the reply's type alone tells whether the property exists,
        // being none when it does not.
        for (xcb_window_t window : windows)
            cookies.push_back(AskProperty(connection, window, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0));
        std::vector<bool> has;
        for (const PropertyCookie& cookie : cookies)
        {
            const ReplyPtr<xcb_get_property_reply_t> reply = TakeProperty(connection, cookie);
            has.push_back(reply && reply->type != XCB_ATOM_NONE);
        }
        return has;
    };
    const std::vector<bool> topHasState = hasState(topLevels);
    std::vector<xcb_window_t> clients = topLevels;
    std::vector<std::pair<std::size_t, xcb_query_tree_cookie_t>> trees;
    for (std::size_t i = 0; i < topLevels.size(); ++i)
        if (!topHasState[i])
            trees.emplace_back(i, xcb_query_tree(c, topLevels[i]));
    // Each top-level without WM_STATE: its children bottom to top, all asked in one batch.
    std::vector<std::size_t> owner;
    // Runs parallel to owner: children[k] is a child of topLevels[owner[k]]. The flat list lets
    // one hasState() call cover the children of all top-levels together.
    std::vector<xcb_window_t> children;
    for (const auto& [i, cookie] : trees)
    {
        ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookie, nullptr));
        if (!reply)
            continue;
        const xcb_window_t* list = xcb_query_tree_children(reply.get());
        for (int k = 0; k < xcb_query_tree_children_length(reply.get()); ++k)
        {
            owner.push_back(i);
            children.push_back(list[k]);
        }
    }
    const std::vector<bool> childHasState = hasState(children);
    std::vector<bool> found(topLevels.size(), false);
    // Only the first match per top-level counts, which is the lowest in the stacking: of children
    // A, B and C where B and C carry WM_STATE, B becomes the client.
    for (std::size_t k = 0; k < children.size(); ++k)
        if (childHasState[k] && !found[owner[k]])
        {
            found[owner[k]] = true;
            clients[owner[k]] = children[k];
        }
    return clients;
}
}
