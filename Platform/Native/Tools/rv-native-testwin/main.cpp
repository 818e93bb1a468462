// rv-native-testwin: opens one X window for tests and prints "READY <window id> <pid>" once
// it is mapped (and framed, when a window manager runs). Exits at the end of standard input
// or on SIGTERM.
//
//   --name TEXT  --class INSTANCE,CLASS  --color #RRGGBB  --geometry WxH+X+Y
//   --type normal|dock|desktop|notification|tooltip  --strut SIDE:SIZE  --override-redirect
//   --above  --sticky  --no-pid  --argb ALPHA  --unmapped  --report-clicks
//
// With --report-clicks every button press on the window prints "CLICK <x> <y> <button>"
// (root coordinates).

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
volatile sig_atomic_t g_terminate = 0;

void OnTerminate(int)
{
    g_terminate = 1;
}

struct Options
{
    std::string name = "rv-native-testwin";
    std::string instance = "rv-native-testwin";
    std::string windowClass = "RvNativeTestwin";
    std::uint32_t color = 0x808080;
    int width = 200;
    int height = 150;
    int x = 0;
    int y = 0;
    std::string type = "normal";
    std::string strutSide;
    int strutSize = 0;
    bool overrideRedirect = false;
    bool above = false;
    bool sticky = false;
    bool noPid = false;
    int argbAlpha = -1;
    bool unmapped = false;
    bool reportClicks = false;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "rv-native-testwin: %s\n", message.c_str());
    std::exit(2);
}

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail("missing value after " + arg);
            return argv[++i];
        };
        if (arg == "--name")
            o.name = value();
        else if (arg == "--class")
        {
            const std::string v = value();
            const auto comma = v.find(',');
            if (comma == std::string::npos)
                Fail("--class needs INSTANCE,CLASS");
            o.instance = v.substr(0, comma);
            o.windowClass = v.substr(comma + 1);
        }
        else if (arg == "--color")
        {
            std::string v = value();
            if (!v.empty() && v[0] == '#')
                v.erase(0, 1);
            o.color = static_cast<std::uint32_t>(std::strtoul(v.c_str(), nullptr, 16));
        }
        else if (arg == "--geometry")
        {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d+%d+%d", &o.width, &o.height, &o.x, &o.y) < 2)
                Fail("--geometry needs WxH+X+Y");
        }
        else if (arg == "--type")
            o.type = value();
        else if (arg == "--strut")
        {
            const std::string v = value();
            const auto colon = v.find(':');
            if (colon == std::string::npos)
                Fail("--strut needs SIDE:SIZE");
            o.strutSide = v.substr(0, colon);
            o.strutSize = std::atoi(v.c_str() + colon + 1);
        }
        else if (arg == "--override-redirect")
            o.overrideRedirect = true;
        else if (arg == "--above")
            o.above = true;
        else if (arg == "--sticky")
            o.sticky = true;
        else if (arg == "--no-pid")
            o.noPid = true;
        else if (arg == "--argb")
            o.argbAlpha = std::atoi(value().c_str());
        else if (arg == "--unmapped")
            o.unmapped = true;
        else if (arg == "--report-clicks")
            o.reportClicks = true;
        else
            Fail("unknown option " + arg);
    }
    return o;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SetAtoms(xcb_connection_t* c, xcb_window_t w, const char* property, const std::vector<xcb_atom_t>& values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, property), XCB_ATOM_ATOM, 32, values.size(), values.data());
}

void SetCardinals(xcb_connection_t* c, xcb_window_t w, const char* property, const std::vector<std::uint32_t>& values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, property), XCB_ATOM_CARDINAL, 32, values.size(),
                        values.data());
}

xcb_visualtype_t* FindArgbVisual(xcb_screen_t* screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        if (depth.data->depth == 32)
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                    return visual.data;
    return nullptr;
}

// A window manager names its check window on the root and on the check window itself; one that
// ended leaves the root's property behind, naming a window that is gone.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    auto checkWindowOf = [&](xcb_window_t window) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t named = XCB_NONE;
        if (reply && reply->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(reply) == 4)
            named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return named;
    };
    const xcb_window_t named = checkWindowOf(root);
    return named != XCB_NONE && checkWindowOf(named) == named;
}
}

int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    signal(SIGTERM, &OnTerminate);
    signal(SIGINT, &OnTerminate);
    signal(SIGPIPE, SIG_IGN);

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        Fail("cannot open the display");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t* screen = it.data;

    std::uint8_t depth = XCB_COPY_FROM_PARENT;
    xcb_visualid_t visual = screen->root_visual;
    xcb_colormap_t colormap = XCB_NONE;
    std::uint32_t pixel = o.color;
    if (o.argbAlpha >= 0)
    {
        xcb_visualtype_t* argb = FindArgbVisual(screen);
        if (!argb)
            Fail("no 32-bit visual");
        depth = 32;
        visual = argb->visual_id;
        colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, visual);
        const std::uint32_t a = static_cast<std::uint32_t>(o.argbAlpha) & 0xff;
        auto premultiply = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
        pixel = (a << 24) | (premultiply((o.color >> 16) & 0xff) << 16) | (premultiply((o.color >> 8) & 0xff) << 8) |
                premultiply(o.color & 0xff);
    }

    const xcb_window_t window = xcb_generate_id(c);
    std::uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
    std::vector<std::uint32_t> values = {pixel, 0, o.overrideRedirect ? 1u : 0u,
                                         XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE |
                                             (o.reportClicks ? static_cast<std::uint32_t>(XCB_EVENT_MASK_BUTTON_PRESS) : 0u)};
    if (colormap != XCB_NONE)
    {
        mask |= XCB_CW_COLORMAP;
        values.push_back(colormap);
    }
    xcb_create_window(c, depth, window, screen->root, o.x, o.y, o.width, o.height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      visual, mask, values.data());

    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, o.name.size(),
                        o.name.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8,
                        o.name.size(), o.name.data());
    std::string wmClass = o.instance + '\0' + o.windowClass + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.size(),
                        wmClass.data());
    if (!o.noPid)
        SetCardinals(c, window, "_NET_WM_PID", {static_cast<std::uint32_t>(getpid())});
    // Ask the window manager to keep the requested position.
    const std::uint32_t sizeHints[18] = {1u | 2u | 4u | 8u, static_cast<std::uint32_t>(o.x),
                                         static_cast<std::uint32_t>(o.y), static_cast<std::uint32_t>(o.width),
                                         static_cast<std::uint32_t>(o.height)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        sizeHints);

    const std::string typeName = "_NET_WM_WINDOW_TYPE_" + [&] {
        std::string upper = o.type;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return upper;
    }();
    SetAtoms(c, window, "_NET_WM_WINDOW_TYPE", {Atom(c, typeName.c_str())});
    std::vector<xcb_atom_t> states;
    if (o.above)
        states.push_back(Atom(c, "_NET_WM_STATE_ABOVE"));
    if (o.sticky)
    {
        states.push_back(Atom(c, "_NET_WM_STATE_STICKY"));
        SetCardinals(c, window, "_NET_WM_DESKTOP", {0xFFFFFFFFu});
    }
    if (!states.empty())
        SetAtoms(c, window, "_NET_WM_STATE", states);
    if (!o.strutSide.empty())
    {
        std::vector<std::uint32_t> strut(12, 0);
        const std::uint32_t size = static_cast<std::uint32_t>(o.strutSize);
        const std::uint32_t x0 = static_cast<std::uint32_t>(o.x), x1 = static_cast<std::uint32_t>(o.x + o.width - 1);
        const std::uint32_t y0 = static_cast<std::uint32_t>(o.y), y1 = static_cast<std::uint32_t>(o.y + o.height - 1);
        if (o.strutSide == "left")
            strut[0] = size, strut[4] = y0, strut[5] = y1;
        else if (o.strutSide == "right")
            strut[1] = size, strut[6] = y0, strut[7] = y1;
        else if (o.strutSide == "top")
            strut[2] = size, strut[8] = x0, strut[9] = x1;
        else if (o.strutSide == "bottom")
            strut[3] = size, strut[10] = x0, strut[11] = x1;
        else
            Fail("--strut side must be left, right, top or bottom");
        SetCardinals(c, window, "_NET_WM_STRUT_PARTIAL", strut);
        SetCardinals(c, window, "_NET_WM_STRUT", {strut[0], strut[1], strut[2], strut[3]});
    }

    const bool managed = !o.overrideRedirect && WindowManagerRuns(c, screen->root);
    bool mapped = o.unmapped;
    bool framed = !managed || o.unmapped;
    if (!o.unmapped)
        xcb_map_window(c, window);
    xcb_flush(c);

    bool announced = false;
    // A window manager that missed the window (it was starting) never frames it.
    int waitsForFrame = 0;
    auto announce = [&] {
        if (!announced && mapped && framed)
        {
            std::printf("READY %u %d\n", window, static_cast<int>(getpid()));
            std::fflush(stdout);
            announced = true;
        }
    };
    announce();

    pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    while (!g_terminate)
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        {
            switch (event->response_type & 0x7f)
            {
            case XCB_MAP_NOTIFY:
                mapped = true;
                break;
            case XCB_REPARENT_NOTIFY:
                framed = true;
                break;
            case XCB_BUTTON_PRESS:
            {
                const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
                std::printf("CLICK %d %d %d\n", press->root_x, press->root_y, press->detail);
                std::fflush(stdout);
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        if (mapped && !framed && ++waitsForFrame > 15)
            framed = true;
        announce();
        if (xcb_connection_has_error(c))
            return 1;
        xcb_flush(c);
        if (poll(fds, 2, 200) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & (POLLIN | POLLHUP))
        {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof(buffer));
            if (n <= 0)
                break;
        }
    }
    xcb_destroy_window(c, window);
    xcb_flush(c);
    xcb_disconnect(c);
    return 0;
}
