#include "Native/Testing/XServerFixture.h"

#include "Spawn.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace Native::Testing
{
namespace
{
// True when the window manager frames a new window within `waitMs`: it announces itself
// before it manages windows, so a window mapped in between would stay unmanaged.
bool WindowManagerFramesWindows(int waitMs)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
    {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    const std::uint32_t values[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, -50, -50, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, values);
    xcb_map_window(c, probe);
    xcb_flush(c);
    xcb_window_t frame = XCB_NONE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (frame == XCB_NONE && std::chrono::steady_clock::now() < deadline)
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        {
            if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY)
                frame = reinterpret_cast<xcb_reparent_notify_event_t*>(event)->parent;
            free(event);
        }
        if (frame == XCB_NONE)
            poll(&fd, 1, 20);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    // The next client gets the same window ids as this one. Until the window manager has let go
    // of the probe (its frame is gone), it would take a new window with the probe's id for the
    // probe and leave it unmanaged or give it the probe's size.
    const auto releaseDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frame != XCB_NONE && std::chrono::steady_clock::now() < releaseDeadline)
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, frame), nullptr);
        const bool frameExists = reply != nullptr;
        free(reply);
        if (!frameExists)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    xcb_disconnect(c);
    return frame != XCB_NONE;
}

// Answers `ask` with a fresh connection and the atom of `name`; false without a server.
template <class Ask>
bool AskServer(const char* name, Ask ask)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
    {
        xcb_disconnect(c);
        return false;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const bool answer = atom && ask(c, root, atom->atom);
    free(atom);
    xcb_disconnect(c);
    return answer;
}

// A window manager announces itself with a check window that names itself; a manager that
// ended leaves the root's property behind, naming a window that is gone.
bool WindowManagerAnnounced()
{
    return AskServer("_NET_SUPPORTING_WM_CHECK", [](xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
        auto checkWindowOf = [&](xcb_window_t window) {
            xcb_get_property_reply_t* reply =
                xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            xcb_window_t named = XCB_NONE;
            if (reply && xcb_get_property_value_length(reply) == 4)
                named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            free(reply);
            return named;
        };
        const xcb_window_t check = checkWindowOf(root);
        return check != XCB_NONE && checkWindowOf(check) == check;
    });
}

bool CompositorAnnounced()
{
    return AskServer("_NET_WM_CM_S0", [](xcb_connection_t* c, xcb_window_t, xcb_atom_t atom) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        free(owner);
        return owned;
    });
}
}

bool XServerFixture::DisplayAvailable()
{
    if (!getenv("DISPLAY"))
        return false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

bool XServerFixture::StartWindowManager()
{
    if (m_wmPid > 0)
        return true;
    if (!DisplayAvailable() || WindowManagerAnnounced())
        return false;
    char folder[] = "/tmp/rv-native-openbox-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    m_configFolder = folder;
    const std::string config = m_configFolder + "/rc.xml";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                             "<focus><focusNew>no</focusNew></focus>\n"
                             "<placement><policy>Smart</policy></placement>\n</openbox_config>\n";
    m_wmPid = SpawnProgram("openbox", {"--sm-disable", "--config-file", config}, nullptr, nullptr);
    if (m_wmPid <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (WindowManagerAnnounced() && WindowManagerFramesWindows(300) && WindowManagerFramesWindows(300))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    StopWindowManager();
    return false;
}

void XServerFixture::StopWindowManager()
{
    if (m_wmPid > 0)
        EndProcess(m_wmPid);
    m_wmPid = -1;
    if (!m_configFolder.empty())
    {
        std::remove((m_configFolder + "/rc.xml").c_str());
        rmdir(m_configFolder.c_str());
        m_configFolder.clear();
    }
}

bool XServerFixture::StartCompositor()
{
    if (m_compositorPid > 0)
        return true;
    if (!DisplayAvailable() || CompositorAnnounced())
        return false;
    m_compositorPid = SpawnProgram("xcompmgr", {"-n"}, nullptr, nullptr);
    if (m_compositorPid <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (CompositorAnnounced())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    StopCompositor();
    return false;
}

void XServerFixture::StopCompositor()
{
    if (m_compositorPid > 0)
        EndProcess(m_compositorPid);
    m_compositorPid = -1;
}

std::string XServerFixture::StartXvfb(const std::string& screen, const std::vector<std::string>& extra)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // Xvfb writes the display number it picked to the given descriptor. -noreset: without it the
    // server resets whenever its last client goes (a probe that connected and left), and a client
    // that connects meanwhile, a window manager started right after the probe, is turned away.
    std::vector<std::string> arguments = {"-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                          "-nolisten", "tcp", "-noreset"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    m_xvfbPid = SpawnProgram("Xvfb", arguments, nullptr, nullptr);
    close(fds[1]);
    std::string number;
    pollfd fd{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_xvfbPid > 0 && std::chrono::steady_clock::now() < deadline)
    {
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char ch;
        if (read(fds[0], &ch, 1) != 1 || ch == '\n')
            break;
        number += ch;
    }
    close(fds[0]);
    if (number.empty())
    {
        StopXvfb();
        return {};
    }
    return ":" + number;
}

void XServerFixture::StopXvfb()
{
    if (m_xvfbPid > 0)
        EndProcess(m_xvfbPid);
    m_xvfbPid = -1;
}

bool XServerFixture::StartOwnDisplayWithWindowManager()
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        StopXvfb();
        const std::string display = StartXvfb();
        if (display.empty())
            continue;
        setenv("DISPLAY", display.c_str(), 1);
        if (StartWindowManager())
            return true;
    }
    return false;
}

XServerFixture::~XServerFixture()
{
    StopCompositor();
    StopWindowManager();
    StopXvfb();
}
}
