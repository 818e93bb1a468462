#pragma once

namespace Korvel::App
{
// The one rule for input that reaches the program from outside the window in front of the user:
// global hotkeys, scheduled starts, and tray or menu actions that switch modules. While the GUI
// thread runs a nested event loop (a modal dialog or message box, a file dialog, a menu or drag
// run by exec(), a wait loop) or shows a modal window or a popup menu, such input must not act:
// the code that opened the loop is still on the stack, with its objects.
//
// Hotkeys are dropped, scheduled starts wait until the state has ended, module switches are
// refused. GUI thread only; false without a Qt application.
bool IsInModalState();

// Whether a modal window is shown (a dialog run by exec() or open(), a modal file dialog); popups
// and loops without a window do not count.
bool IsModalWindowShown();
}
