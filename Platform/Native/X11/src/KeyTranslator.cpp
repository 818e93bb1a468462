#include "Native/KeyTranslator.h"

#include <xkbcommon/xkbcommon.h>

#include <QChar>
#include <QString>
#include <QVector>

#include <unordered_map>

namespace Native
{
namespace
{
const std::unordered_map<std::uint32_t, int>& SpecialKeys()
{
    static const std::unordered_map<std::uint32_t, int> table = {
        {XKB_KEY_Escape, Qt::Key_Escape},
        {XKB_KEY_Tab, Qt::Key_Tab},
        {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
        {XKB_KEY_BackSpace, Qt::Key_Backspace},
        {XKB_KEY_Return, Qt::Key_Return},
        {XKB_KEY_KP_Enter, Qt::Key_Enter},
        {XKB_KEY_Insert, Qt::Key_Insert},
        {XKB_KEY_Delete, Qt::Key_Delete},
        {XKB_KEY_Pause, Qt::Key_Pause},
        {XKB_KEY_Print, Qt::Key_Print},
        {XKB_KEY_Sys_Req, Qt::Key_SysReq},
        {XKB_KEY_Clear, Qt::Key_Clear},
        {XKB_KEY_Home, Qt::Key_Home},
        {XKB_KEY_End, Qt::Key_End},
        {XKB_KEY_Left, Qt::Key_Left},
        {XKB_KEY_Up, Qt::Key_Up},
        {XKB_KEY_Right, Qt::Key_Right},
        {XKB_KEY_Down, Qt::Key_Down},
        {XKB_KEY_Prior, Qt::Key_PageUp},
        {XKB_KEY_Next, Qt::Key_PageDown},
        {XKB_KEY_Shift_L, Qt::Key_Shift},
        {XKB_KEY_Shift_R, Qt::Key_Shift},
        {XKB_KEY_Control_L, Qt::Key_Control},
        {XKB_KEY_Control_R, Qt::Key_Control},
        {XKB_KEY_Alt_L, Qt::Key_Alt},
        {XKB_KEY_Alt_R, Qt::Key_Alt},
        {XKB_KEY_Meta_L, Qt::Key_Alt},
        {XKB_KEY_Meta_R, Qt::Key_Alt},
        {XKB_KEY_Super_L, Qt::Key_Meta},
        {XKB_KEY_Super_R, Qt::Key_Meta},
        {XKB_KEY_Hyper_L, Qt::Key_Hyper_L},
        {XKB_KEY_Hyper_R, Qt::Key_Hyper_R},
        {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
        {XKB_KEY_Mode_switch, Qt::Key_Mode_switch},
        {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
        {XKB_KEY_Num_Lock, Qt::Key_NumLock},
        {XKB_KEY_Scroll_Lock, Qt::Key_ScrollLock},
        {XKB_KEY_Menu, Qt::Key_Menu},
        {XKB_KEY_Help, Qt::Key_Help},
        {XKB_KEY_XF86AudioRaiseVolume, Qt::Key_VolumeUp},
        {XKB_KEY_XF86AudioLowerVolume, Qt::Key_VolumeDown},
        {XKB_KEY_XF86AudioMute, Qt::Key_VolumeMute},
    };
    return table;
}

const std::unordered_map<std::uint32_t, int>& KeypadKeys()
{
    static const std::unordered_map<std::uint32_t, int> table = {
        {XKB_KEY_KP_Space, Qt::Key_Space},       {XKB_KEY_KP_Tab, Qt::Key_Tab},
        {XKB_KEY_KP_Enter, Qt::Key_Enter},       {XKB_KEY_KP_Home, Qt::Key_Home},
        {XKB_KEY_KP_Left, Qt::Key_Left},         {XKB_KEY_KP_Up, Qt::Key_Up},
        {XKB_KEY_KP_Right, Qt::Key_Right},       {XKB_KEY_KP_Down, Qt::Key_Down},
        {XKB_KEY_KP_Prior, Qt::Key_PageUp},      {XKB_KEY_KP_Next, Qt::Key_PageDown},
        {XKB_KEY_KP_End, Qt::Key_End},           {XKB_KEY_KP_Begin, Qt::Key_Clear},
        {XKB_KEY_KP_Insert, Qt::Key_Insert},     {XKB_KEY_KP_Delete, Qt::Key_Delete},
        {XKB_KEY_KP_Equal, Qt::Key_Equal},       {XKB_KEY_KP_Multiply, Qt::Key_Asterisk},
        {XKB_KEY_KP_Add, Qt::Key_Plus},          {XKB_KEY_KP_Separator, Qt::Key_Comma},
        {XKB_KEY_KP_Subtract, Qt::Key_Minus},    {XKB_KEY_KP_Decimal, Qt::Key_Period},
        {XKB_KEY_KP_Divide, Qt::Key_Slash},
    };
    return table;
}
}

int QtKeyFromKeysym(std::uint32_t keysym, bool* isKeypad)
{
    if (isKeypad)
        *isKeypad = false;
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
    {
        if (isKeypad)
            *isKeypad = true;
        return Qt::Key_0 + static_cast<int>(keysym - XKB_KEY_KP_0);
    }
    const auto& keypad = KeypadKeys();
    if (auto found = keypad.find(keysym); found != keypad.end())
    {
        if (isKeypad)
            *isKeypad = true;
        return found->second;
    }
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_F1);
    const auto& special = SpecialKeys();
    if (auto found = special.find(keysym); found != special.end())
        return found->second;
    // Latin-1 keysyms equal their code points; Qt keys of printable characters are the upper
    // case code point.
    if (keysym >= 0x20 && keysym <= 0xff && keysym != 0x7f)
    {
        const QChar character(static_cast<ushort>(keysym));
        return static_cast<int>(character.toUpper().unicode());
    }
    const std::uint32_t code = xkb_keysym_to_utf32(keysym);
    if (code >= 0x20 && code != 0x7f)
    {
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toUpper();
        const QVector<uint> upper = text.toUcs4();
        return upper.isEmpty() ? static_cast<int>(code) : static_cast<int>(upper.front());
    }
    return Qt::Key_unknown;
}

bool IsModifierKeysym(std::uint32_t keysym)
{
    switch (keysym)
    {
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R:
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R:
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R:
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R:
    case XKB_KEY_Hyper_L:
    case XKB_KEY_Hyper_R:
    case XKB_KEY_ISO_Level3_Shift:
    case XKB_KEY_ISO_Level5_Shift:
    case XKB_KEY_Mode_switch:
    case XKB_KEY_Caps_Lock:
    case XKB_KEY_Shift_Lock:
    case XKB_KEY_Num_Lock:
        return true;
    default:
        return false;
    }
}

namespace
{
// X key codes of the evdev keyboard (the Linux input code plus 8).
const std::unordered_map<std::uint32_t, int>& PositionKeys()
{
    static const std::unordered_map<std::uint32_t, int> table = {
        // Letters.
        {38, Qt::Key_A}, {56, Qt::Key_B}, {54, Qt::Key_C}, {40, Qt::Key_D}, {26, Qt::Key_E}, {41, Qt::Key_F},
        {42, Qt::Key_G}, {43, Qt::Key_H}, {31, Qt::Key_I}, {44, Qt::Key_J}, {45, Qt::Key_K}, {46, Qt::Key_L},
        {58, Qt::Key_M}, {57, Qt::Key_N}, {32, Qt::Key_O}, {33, Qt::Key_P}, {24, Qt::Key_Q}, {27, Qt::Key_R},
        {39, Qt::Key_S}, {28, Qt::Key_T}, {30, Qt::Key_U}, {55, Qt::Key_V}, {25, Qt::Key_W}, {53, Qt::Key_X},
        {29, Qt::Key_Y}, {52, Qt::Key_Z},
        // Digits of the main row.
        {19, Qt::Key_0}, {10, Qt::Key_1}, {11, Qt::Key_2}, {12, Qt::Key_3}, {13, Qt::Key_4}, {14, Qt::Key_5},
        {15, Qt::Key_6}, {16, Qt::Key_7}, {17, Qt::Key_8}, {18, Qt::Key_9},
        // Punctuation; 94 is the extra key of ISO keyboards beside the left Shift.
        {94, Qt::Key_section}, {21, Qt::Key_Equal}, {20, Qt::Key_Minus}, {35, Qt::Key_BracketRight},
        {34, Qt::Key_BracketLeft}, {48, Qt::Key_Apostrophe}, {47, Qt::Key_Semicolon}, {51, Qt::Key_Backslash},
        {59, Qt::Key_Comma}, {61, Qt::Key_Slash}, {60, Qt::Key_Period}, {49, Qt::Key_QuoteLeft},
        // Editing.
        {22, Qt::Key_Backspace}, {9, Qt::Key_Escape}, {119, Qt::Key_Delete},
        // Keypad.
        {91, Qt::Key_Period}, {63, Qt::Key_Asterisk}, {86, Qt::Key_Plus}, {106, Qt::Key_Slash},
        {82, Qt::Key_Minus}, {90, Qt::Key_0}, {79, Qt::Key_7},
        // Function keys.
        {67, Qt::Key_F1}, {68, Qt::Key_F2}, {69, Qt::Key_F3}, {70, Qt::Key_F4}, {71, Qt::Key_F5}, {72, Qt::Key_F6},
        {73, Qt::Key_F7}, {74, Qt::Key_F8}, {75, Qt::Key_F9}, {76, Qt::Key_F10}, {96, Qt::Key_F12},
        {191, Qt::Key_F13},
        // Navigation.
        {110, Qt::Key_Home}, {112, Qt::Key_PageUp}, {115, Qt::Key_End}, {117, Qt::Key_PageDown},
        {113, Qt::Key_Left}, {114, Qt::Key_Right}, {116, Qt::Key_Down}, {111, Qt::Key_Up},
    };
    return table;
}
}

int LayoutIndependentKey(std::uint32_t scanCode)
{
    const auto& table = PositionKeys();
    const auto found = table.find(scanCode);
    return found == table.end() ? Qt::Key_unknown : found->second;
}
}
