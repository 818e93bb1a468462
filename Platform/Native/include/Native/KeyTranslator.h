#pragma once

#include <Qt>

#include <cstdint>

namespace Native
{
// The Qt key of an X keysym (letters in upper case, keypad keys flagged), or Qt::Key_unknown.
int QtKeyFromKeysym(std::uint32_t keysym, bool* isKeypad = nullptr);
// True for Shift, Control, Alt, Meta, Super, Hyper, AltGr and the lock keys.
bool IsModifierKeysym(std::uint32_t keysym);
// The Qt key that the key at this position (an X key code, QKeyEvent::nativeScanCode()) bears on
// a US keyboard, whatever the active layout: letters, main-row digits, punctuation, Backspace,
// Escape, Delete, keypad 0 and 7 and operators, F1 to F10, F12, F13 and the navigation keys.
// Qt::Key_unknown for every other position (Return, Tab, Space, F11, modifiers, ...).
int LayoutIndependentKey(std::uint32_t scanCode);
}
