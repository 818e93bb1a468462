#include "Korvel/Util/WindowUtils.h"

#include "Korvel/Util/ModalResponder.h"

#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
const char* const kIgnoresMouseEvents = "Korvel_ignoresMouseEvents";
const char* const kShowsNothing = "Korvel_showsNothing";

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11();
}

void ApplyInputShape(QWindow* handle)
{
    if (!OnX11() || !handle || !handle->handle())
        return;
    // The QWindow knows the current native window; QWidget::winId() can still name the one
    // that a change of window flags destroyed.
    const auto id = static_cast<xcb_window_t>(handle->winId());
    xcb_connection_t* connection = QX11Info::connection();
    if (handle->property(kIgnoresMouseEvents).toBool())
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             0, nullptr);
    else
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
    // A window that shows nothing has an empty bounding shape: mapped, placed and stacked like
    // any other, but without a single pixel on the screen (or in a recording of it).
    if (handle->property(kShowsNothing).toBool())
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id, 0,
                             0, 0, nullptr);
    xcb_flush(connection);
    handle->setProperty("Korvel_inputShapeWindowId", qulonglong(id));
}

void ApplyIfNewWindow(QWindow* handle)
{
    if (handle->handle() && handle->property("Korvel_inputShapeWindowId").toULongLong() != handle->winId())
        ApplyInputShape(handle);
}

// Puts the input shape back whenever the native window is created again (a change of window
// flags destroys it), and follows the widget to a new QWindow.
class InputShapeKeeper : public QObject
{
public:
    static InputShapeKeeper& Instance()
    {
        static InputShapeKeeper keeper;
        return keeper;
    }

    void Attach(QWidget* window)
    {
        if (!window->property("Korvel_inputShapeWatched").toBool())
        {
            window->setProperty("Korvel_inputShapeWatched", true);
            window->installEventFilter(this);
        }
        QWindow* handle = window->windowHandle();
        if (!handle)
            return;
        handle->setProperty(kIgnoresMouseEvents, window->property(kIgnoresMouseEvents));
        handle->setProperty(kShowsNothing, window->property(kShowsNothing));
        if (!handle->property("Korvel_inputShapeWatched").toBool())
        {
            handle->setProperty("Korvel_inputShapeWatched", true);
            handle->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && watched->isWidgetType())
        {
            // A new native window may come with a new QWindow, created before this event.
            auto* window = static_cast<QWidget*>(watched);
            Attach(window);
            ApplyInputShape(window->windowHandle());
        }
        else if (event->type() == QEvent::PlatformSurface &&
                 static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                     QPlatformSurfaceEvent::SurfaceCreated)
            ApplyInputShape(qobject_cast<QWindow*>(watched));
        else if (event->type() == QEvent::Show || event->type() == QEvent::Expose)
        {
            // The platform may make a new X window while showing (after a change of flags)
            // without telling anybody, right after the show event: look again once it is done.
            if (auto* handle = qobject_cast<QWindow*>(watched))
                QTimer::singleShot(0, handle, [handle] { ApplyIfNewWindow(handle); });
        }
        return false;
    }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

void SendRootMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1,
                     uint32_t d2 = 0)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = 1; // source: a normal application
    xcb_send_event(connection, 0, QX11Info::appRootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

const char* const kSkipsTaskbar = "Korvel_skipsTaskbarAndPager";
const char* const kSkipStatesWindowId = "Korvel_skipStatesWindowId";

// Adds the skip states to the native window: into its _NET_WM_STATE, which the window manager
// reads when it takes the window on (Qt merges its own states into it), and, for a mapped
// window, also as a _NET_WM_STATE message to the window manager. A mapped window may not be
// managed yet, when the manager ignores messages but will still read the property: with both,
// every order of events ends with the states set.
void ApplySkipStates(QWindow* handle)
{
    if (!OnX11() || !handle || !handle->handle())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(handle->winId());
    handle->setProperty(kSkipStatesWindowId, qulonglong(id));
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skips[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    std::vector<xcb_atom_t> states;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr))
    {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM)
            states.assign(values, values + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    for (const xcb_atom_t skip : skips)
        if (std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    if (handle->isVisible())
        SendRootMessage(connection, id, state, 1 /* add */, skips[0], skips[1]);
    xcb_flush(connection);
}

// Puts the skip states back whenever they may be lost: the window manager drops _NET_WM_STATE
// when a window is hidden (the widget's show event comes before the platform maps the window),
// and a change of window flags makes a new native window, which the platform may even make
// while it shows the window, after every event: that one is caught once showing is done.
class SkipStateKeeper : public QObject
{
public:
    static SkipStateKeeper& Instance()
    {
        static SkipStateKeeper keeper;
        return keeper;
    }

    void Attach(QWidget* window)
    {
        if (!window->property("Korvel_skipStatesWatched").toBool())
        {
            window->setProperty("Korvel_skipStatesWatched", true);
            window->installEventFilter(this);
        }
        QWindow* handle = window->windowHandle();
        if (handle && !handle->property("Korvel_skipStatesWatched").toBool())
        {
            handle->setProperty("Korvel_skipStatesWatched", true);
            handle->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType())
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            {
                auto* window = static_cast<QWidget*>(watched);
                Attach(window);
                ApplySkipStates(window->windowHandle());
            }
            return false;
        }
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle)
            return false;
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            ApplySkipStates(handle);
        else if (event->type() == QEvent::Show || event->type() == QEvent::Expose)
            QTimer::singleShot(0, handle, [handle] {
                if (handle->handle() && handle->property(kSkipStatesWindowId).toULongLong() != handle->winId())
                    ApplySkipStates(handle);
            });
        return false;
    }
};
}

QRect GetGlobalWidgetRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

QRect GetWidgetRect(const QWidget& widget, const QRect& global)
{
    return QRect(widget.mapFromGlobal(global.topLeft()), global.size());
}

void setIgnoresMouseEvents(QWidget* widget, bool ignore)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    const QVariant previous = window->property(kIgnoresMouseEvents);
    if (previous.isValid() && previous.toBool() == ignore)
        return;
    window->setProperty(kIgnoresMouseEvents, ignore);
    if (ignore && OnX11())
        window->winId();
    InputShapeKeeper::Instance().Attach(window);
    ApplyInputShape(window->windowHandle());
}

void SetShowsNothing(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    window->setProperty(kShowsNothing, true);
    // No pixels also means no input.
    window->setProperty(kIgnoresMouseEvents, true);
    if (OnX11())
        window->winId();
    InputShapeKeeper::Instance().Attach(window);
    ApplyInputShape(window->windowHandle());
}

bool ignoresMouseEvents(const QWidget* widget)
{
    return widget && widget->window()->property(kIgnoresMouseEvents).toBool();
}

void SetSkipsTaskbarAndPager(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    if (window->property(kSkipsTaskbar).toBool())
        return;
    window->setProperty(kSkipsTaskbar, true);
    SkipStateKeeper::Instance().Attach(window);
    ApplySkipStates(window->windowHandle());
}

bool skipsTaskbarAndPager(const QWidget* widget)
{
    return widget && widget->window()->property(kSkipsTaskbar).toBool();
}

namespace
{
// Gives `window` the keyboard on Qt's connection and returns the server's error code, 0 when it
// took it. CurrentTime, so that no earlier focus change outranks it (Qt uses the time of the last
// event it saw); checked, which also waits until the server has handled it.
int SetInputFocusChecked(WId window, int revertTo)
{
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(
        connection, static_cast<uint8_t>(revertTo), static_cast<xcb_window_t>(window), XCB_CURRENT_TIME);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    if (!error)
        return 0;
    const int code = error->error_code;
    free(error);
    return code;
}
}

bool FocusUnmanagedWindowNow(QWidget* widget)
{
    if (!OnX11() || !widget)
        return false;
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || !handle->handle() ||
        !(window->windowFlags() & Qt::X11BypassWindowManagerHint))
        return false;
    // On Qt's own connection, after its map request: the server has mapped the window by then.
    const int error = SetInputFocusChecked(handle->winId(), XCB_INPUT_FOCUS_PARENT);
    if (error == 0)
        return true;
    LOG(WARNING) << __func__ << ": the server refused the focus, error " << error;
    return false;
}

InputFocus InputFocusNow()
{
    if (!OnX11())
        return {};
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    InputFocus focus;
    // X's None (0) and PointerRoot (1) are no window of anyone's.
    if (reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT)
        focus = {static_cast<WId>(reply->focus), reply->revert_to};
    free(reply);
    return focus;
}

bool IsFocusWithNoOne(const InputFocus& focus)
{
    if (!OnX11())
        return false;
    const xcb_window_t root = QX11Info::appRootWindow();
    if (!focus.window || focus.window == root)
        return true;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    xcb_window_t manager = XCB_WINDOW_NONE;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr))
    {
        if (xcb_get_property_value_length(reply) == 4)
            manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        free(reply);
    }
    return manager != XCB_WINDOW_NONE && focus.window == manager;
}

bool GiveFocusBackNow(const InputFocus& focus)
{
    if (!OnX11() || !focus.window)
        return false;
    const int error = SetInputFocusChecked(focus.window, focus.revertTo);
    if (error == 0)
        return true;
    // Closed or hidden since it had the focus: the focus goes where the server sends it.
    LOG(INFO) << __func__ << ": the window that had the focus cannot take it back, error " << error;
    return false;
}

void setHasShadow(WId, bool)
{
}

void SetWindowVisibleOnAllSpaces(WId window)
{
    if (!OnX11() || !window)
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_atom_t desktop = Atom(connection, "_NET_WM_DESKTOP");
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = Atom(connection, "_NET_WM_STATE_STICKY");
    const uint32_t allDesktops = 0xFFFFFFFF;
    // The properties serve a window that is not mapped yet; the messages a mapped one.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &sticky);
    SendRootMessage(connection, id, desktop, allDesktops, 0);
    SendRootMessage(connection, id, state, 1 /* add */, sticky);
    xcb_flush(connection);
}

void removeStandardMacApplicationMenu()
{
}

void setCursorPosition(int x, int y)
{
    QCursor::setPos(x, y);
}

QPoint GetWidgetPosOnCurrentScreenCenter(QWidget* widget)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || !widget)
        return QPoint();
    const QRect area = screen->availableGeometry();
    return area.center() - QPoint(widget->width() / 2, widget->height() / 2);
}

int ExecDialogInCenterWindow(QDialog* dialog, QWidget* window)
{
    if (!dialog)
        return QDialog::Rejected;
    dialog->adjustSize();
    if (window)
    {
        const QRect frame = window->window()->frameGeometry();
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    else
        dialog->move(GetWidgetPosOnCurrentScreenCenter(dialog));
    return ExecModalDialog(dialog);
}
}
