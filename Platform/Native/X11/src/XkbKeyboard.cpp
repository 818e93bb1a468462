#include "XkbKeyboard.h"

#include "Native/KeyTranslator.h"

// The XKB protocol header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <glog/logging.h>

namespace Native::X11
{
std::unique_ptr<XkbKeyboard> XkbKeyboard::Create(xcb_connection_t* connection)
{
    std::unique_ptr<XkbKeyboard> keyboard(new XkbKeyboard);
    keyboard->m_connection = connection;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &keyboard->m_firstEvent,
                                     nullptr))
        return nullptr;
    keyboard->m_deviceId = xkb_x11_get_core_keyboard_device_id(connection);
    if (keyboard->m_deviceId < 0)
        return nullptr;
    keyboard->m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!keyboard->m_context || !keyboard->LoadKeymap())
        return nullptr;

    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                 XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                   XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                   XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                   XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = XCB_XKB_STATE_PART_GROUP_LOCK | XCB_XKB_STATE_PART_MODIFIER_LOCK;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_LOCK | XCB_XKB_STATE_PART_MODIFIER_LOCK;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_xkb_select_events_aux_checked(connection, keyboard->m_deviceId, events, 0, 0, mapParts,
                                                      mapParts, &details));
    if (error)
    {
        free(error);
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": keymap changes will not be followed";
    }
    return keyboard;
}

XkbKeyboard::~XkbKeyboard()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool XkbKeyboard::LoadKeymap()
{
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return false;
    xkb_state* state = xkb_x11_state_new_from_device(keymap, m_connection, m_deviceId);
    if (!state)
    {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

void XkbKeyboard::HandleXkbEvent(const xcb_generic_event_t* event)
{
    const auto* any = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
    if (any->deviceID != m_deviceId)
        return;
    switch (any->xkbType)
    {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        LoadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY:
        xkb_state_update_mask(m_state, xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
                              xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
                              any->lockedMods, 0, 0, any->lockedGroup);
        break;
    default:
        break;
    }
}

Qt::KeyboardModifiers XkbKeyboard::Modifiers() const
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= Qt::ShiftModifier;
    if (xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= Qt::ControlModifier;
    if (xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= Qt::AltModifier;
    if (xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_LOGO, XKB_STATE_MODS_EFFECTIVE) > 0)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

bool XkbKeyboard::Translate(std::uint32_t keycode, bool press, InputEvent& event)
{
    const xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
    const xkb_keysym_t* syms = nullptr;
    const int count = layout == XKB_LAYOUT_INVALID
                          ? 0
                          : xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &syms);
    const xkb_keysym_t keysym = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
    bool reported = false;
    if (!IsModifierKeysym(keysym))
    {
        bool keypad = false;
        event.type = press ? InputEvent::Type::KeyPress : InputEvent::Type::KeyRelease;
        event.key = keysym == XKB_KEY_NoSymbol ? static_cast<int>(Qt::Key_unknown) : QtKeyFromKeysym(keysym, &keypad);
        event.nativeKeyCode = keycode;
        char text[64] = {};
        xkb_state_key_get_utf8(m_state, keycode, text, sizeof(text));
        event.text = QString::fromUtf8(text).left(16);
        Qt::KeyboardModifiers modifiers = Modifiers();
        if (keypad)
            modifiers |= Qt::KeypadModifier;
        event.modifiers = modifiers;
        reported = true;
    }
    xkb_state_update_key(m_state, keycode, press ? XKB_KEY_DOWN : XKB_KEY_UP);
    return reported;
}
}
