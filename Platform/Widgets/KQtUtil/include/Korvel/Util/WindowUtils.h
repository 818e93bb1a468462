#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QDialog;

namespace Korvel::Util
{
// The widget's rectangle in global screen coordinates.
QRect GetGlobalWidgetRect(const QWidget& widget);
// A global rectangle in the widget's own coordinates.
QRect GetWidgetRect(const QWidget& widget, const QRect& global);

// Lets mouse events pass through the widget's window (an empty X11 input shape) or catches
// them again. The choice is kept as the dynamic property "Korvel_ignoresMouseEvents" and
// applied again when the native window is re-created.
void setIgnoresMouseEvents(QWidget* widget, bool ignore);
// The widget's window stays mapped, placed and stacked but shows no pixel and takes no input
// (an empty X shape), also after its native window is made again.
void SetShowsNothing(QWidget* widget);
bool ignoresMouseEvents(const QWidget* widget);

// Keeps a helper window that is top-level but not one of the user's windows (an invisible
// parent, a tool panel) out of the taskbar, the pager and the window switcher:
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER. Holds when the window is hidden and
// shown again and when its native window is made anew. Does nothing off X11.
void SetSkipsTaskbarAndPager(QWidget* widget);
bool skipsTaskbarAndPager(const QWidget* widget);

// Gives the keyboard focus to the widget's shown window on the X server right away, when the
// window bypasses the window manager (its map makes it viewable at once). Qt asks for the focus
// only once its event loop has handled the window's MapNotify: a key typed before that goes to
// whatever had the focus. Returns once the server has handled the request; true when the window
// got the focus. Does nothing (false) off X11, for hidden windows and for managed windows, whose
// focus is the window manager's.
bool FocusUnmanagedWindowNow(QWidget* widget);

// Who has the keyboard focus on the X server now, and where the focus goes when that window
// goes (the X revert-to: 0 none, 1 the pointer's window, 2 the parent). window is 0 when no
// window has it (none or the pointer's window) and off X11.
struct InputFocus
{
    WId window = 0;
    int revertTo = 0;
};
InputFocus InputFocusNow();
// Whether the keyboard focus is with no one's window: none, the pointer's window, the root
// window, or the window manager's own (its _NET_SUPPORTING_WM_CHECK window, where openbox puts
// the focus when the window that had it goes and no other window takes it). False off X11.
bool IsFocusWithNoOne(const InputFocus& focus);
// Gives the keyboard focus back to a window that had it (as InputFocusNow told) right away.
// Returns once the server has handled the request; false when the window is gone or can no
// longer take the focus, and off X11.
bool GiveFocusBackNow(const InputFocus& focus);

// Window shadows are the compositing manager's business; nothing to do.
void setHasShadow(WId window, bool hasShadow);

// Shows the window on every workspace (_NET_WM_DESKTOP 0xFFFFFFFF and _NET_WM_STATE_STICKY).
void SetWindowVisibleOnAllSpaces(WId window);

// There is no global application menu here; nothing to remove.
void removeStandardMacApplicationMenu();

// Moves the mouse pointer (global coordinates).
void setCursorPosition(int x, int y);

// Centres the dialog on the window (on the screen under the pointer when there is none) and
// runs it modally, the modal responder first. Returns the dialog's result.
int ExecDialogInCenterWindow(QDialog* dialog, QWidget* window);

// Where the widget's top-left corner goes so that it is centred on the screen under the pointer.
QPoint GetWidgetPosOnCurrentScreenCenter(QWidget* widget);
}
