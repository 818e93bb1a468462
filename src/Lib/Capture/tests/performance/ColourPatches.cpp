/*
 * Paints the stripes over a direct XCB connection and keeps that connection open for as long as
 * the object lives, because the window exists only while its client is connected. The constructor
 * does all the work in order: connect, create and map the window, fill the stripes, then wait for
 * the server. Stripe supplies the geometry both for painting and for callers that look up a
 * colour's place, so the two cannot drift apart.
 */
#include "ColourPatches.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace Performance
{
struct ColourPatches::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    int width = 0;
    int height = 0;
    std::size_t count = 0;
    bool shown = false;
};

ColourPatches::ColourPatches(const std::vector<QColor>& colours, const std::string& display)
    : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.count = colours.size();
    // A null name makes XCB use $DISPLAY. xcb_connect returns a connection object even on failure,
    // so the error has to be asked for separately, and the destructor still releases the object.
    impl.connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(impl.connection) || colours.empty())
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(impl.connection)).data;
    impl.width = screen->width_in_pixels;
    impl.height = screen->height_in_pixels;
    impl.window = xcb_generate_id(impl.connection);
    // XCB reads the values in ascending order of their mask bits, so the back pixel must come
    // before the override-redirect flag.
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(impl.connection, XCB_COPY_FROM_PARENT, impl.window, screen->root, 0, 0,
                      static_cast<std::uint16_t>(impl.width), static_cast<std::uint16_t>(impl.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    // Mapping comes before drawing, since what is drawn into an unmapped window is normally lost.
    xcb_map_window(impl.connection, impl.window);
    const xcb_gcontext_t gc = xcb_generate_id(impl.connection);
    xcb_create_gc(impl.connection, gc, impl.window, 0, nullptr);
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        // Drops the alpha byte and uses 0xRRGGBB directly as the pixel value, which relies on a
        // TrueColor root visual with that layout.
        const std::uint32_t pixel = static_cast<std::uint32_t>(colours[i].rgb() & 0xffffff);
        xcb_change_gc(impl.connection, gc, XCB_GC_FOREGROUND, &pixel);
        const QRect stripe = Stripe(i);
        const xcb_rectangle_t rect{static_cast<std::int16_t>(stripe.x()), 0, static_cast<std::uint16_t>(stripe.width()),
                                   static_cast<std::uint16_t>(impl.height)};
        xcb_poly_fill_rectangle(impl.connection, impl.window, gc, 1, &rect);
    }
    // The reply comes once the server has done everything asked before it.
    free(xcb_get_input_focus_reply(impl.connection, xcb_get_input_focus(impl.connection), nullptr));
    impl.shown = true;
}

ColourPatches::~ColourPatches()
{
    // Disconnecting makes the server free the window and the graphics context, so neither is
    // destroyed separately.
    if (m_impl->connection)
        xcb_disconnect(m_impl->connection);
}

bool ColourPatches::IsShown() const
{
    return m_impl->shown;
}

QRect ColourPatches::Stripe(std::size_t index) const
{
    // Integer division leaves any remainder black at the right edge: 1920 pixels and 7 colours
    // give stripes of 274 and 2 spare columns. Without colours the width is 0, which avoids
    // dividing by zero.
    const int width = m_impl->count ? m_impl->width / static_cast<int>(m_impl->count) : 0;
    return QRect(static_cast<int>(index) * width, 0, width, m_impl->height);
}
}
