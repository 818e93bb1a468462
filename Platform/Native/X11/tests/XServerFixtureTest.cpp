// The X servers tests start for themselves (XServerFixture).
#include "Native/Testing/XServerFixture.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
using Native::Testing::XServerFixture;

xcb_atom_t ProbeAtom(xcb_connection_t* c)
{
    const char name[] = "LUMETRA_FIXTURE_PROBE";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

// A server that resets when its last client goes forgets the root window's properties, and turns
// away a client that connects while it resets (a window manager started right after a probe).
TEST(XServerFixtureTest, AServerOfItsOwnKeepsWhatItsLastClientLeft)
{
    XServerFixture server;
    const std::string display = server.StartXvfb("320x240x24");
    ASSERT_FALSE(display.empty()) << "no Xvfb could be started";

    xcb_connection_t* writer = xcb_connect(display.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(writer));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(writer)).data->root;
    const std::string text = "kept";
    xcb_change_property(writer, XCB_PROP_MODE_REPLACE, root, ProbeAtom(writer), XCB_ATOM_STRING, 8, text.size(),
                        text.data());
    free(xcb_get_input_focus_reply(writer, xcb_get_input_focus(writer), nullptr)); // the change went through
    xcb_disconnect(writer); // the only client: a resetting server starts over now
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    xcb_connection_t* reader = xcb_connect(display.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(reader));
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        reader, xcb_get_property(reader, 0, root, ProbeAtom(reader), XCB_ATOM_STRING, 0, 16), nullptr);
    const std::string read = reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                                                 xcb_get_property_value_length(reply))
                                   : std::string();
    free(reply);
    xcb_disconnect(reader);
    EXPECT_EQ(text, read);
}
}
