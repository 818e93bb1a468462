#pragma once

#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace Korvel::Rv::UI::Util
{
// Hides the window; a hidden application is shown again first and a minimised window is
// restored before it is hidden.
void HideWindow(QWidget* window);
// Shows the window normal (the application first, when it is hidden).
void ShowWindow(QWidget* window);
// Shows, raises and activates the window (the application first, when it is hidden).
void ShowRaisedWindow(QWidget* window);
// Keeps a top-level window, its frame included, on the free area of its screen: a window larger
// than that area (a small or scaled screen) is made smaller, no smaller than its minimum size,
// and one that lies past an edge is moved back. Before the window manager has framed the window,
// a title bar of the style's height is counted.
void FitWindowOnScreen(QWidget* window);
// The size a top-level window may have on the free area of its screen, its frame (counted as
// above) left out; invalid for a window without a screen.
QSize RoomOnScreen(QWidget* window);

QRect GetWindowFrameGeometry(QWidget* window);
QRect GetExtendedWindowFrameGeometry(QWidget* window);

// Keeps the window out of screen captures (sharing type 0) or lets it be captured (1). The
// choice is kept on the window as the property "Korvel_sharingType", which the capture code
// reads to leave such windows out.
void DisableWindowSharing(QWidget* window, bool disable);
// The sharing type recorded for the window: 1 unless DisableWindowSharing(window, true).
int GetWindowSharingType(const QWidget* window);

// A frameless window can always be minimised here; nothing to do.
void AllowMinimizeForFramelessWindow(QWidget* window);

// With the start option "bypass-ontop", windows give up staying on top (and the tool-window
// type) and become capturable. The option is read once per process.
void AllowBypassOnTop(QWidget* window);
// Replaces the option's answer (tests); nullopt reads the command line again.
void SetBypassOnTopOverride(std::optional<bool> value);

// Keeps a stay-on-top window above other stay-on-top windows (window level 101) while the
// helper is attached; detaching (or destroying the helper) lowers it to level 8.
void AttachStaysOnTopHelper(QWidget* window, bool withChildren);
void DetachStaysOnTopHelper(QWidget* window, bool withChildren);

// The level recorded for the window (0 until a helper sets one).
int GetWindowLevel(const QWidget* window);
}
