#pragma once

#include <Qt>

#include <cstdint>

namespace Native
{
// The Qt key of an X keysym (letters in upper case, keypad keys flagged), or Qt::Key_unknown.
int QtKeyFromKeysym(std::uint32_t keysym, bool* isKeypad = nullptr);
// True for Shift, Control, Alt, Meta, Super, Hyper, AltGr and the lock keys.
bool IsModifierKeysym(std::uint32_t keysym);
}
