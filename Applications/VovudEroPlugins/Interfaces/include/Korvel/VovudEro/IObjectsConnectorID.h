/*
 * Declares the string ids by which senders and receivers on the event bus agree on an event. The
 * struct holds static constants alone, so it needs no instance, and both sides should refer to the
 * constant instead of retyping its text, since a misspelt literal would still compile.
 */
#pragma once

#include <QString>

namespace Korvel::VovudEro::VovudEroInt
{
// Event-bus ids shared by the photo kit and its plug-ins. Each value is the constant's own name,
// except SHOW_IMAGE_WITH_MASK ("SHOW_SCENE_ITEMS_WITH_MASK"); SCALE_CANCHED, spelled so,
// announces a change of the view scale.
struct IObjectsConnectorID
{
    // These are declarations without values: a new id also needs one definition in a source file.
    // QString constants are built at run time, so a static initializer in another source file must
    // not count on them being ready.
    static const QString EDIT_TEXT_MODE_ACTIVATED;
    static const QString DRAG_MODE_ACTIVATED;
    static const QString LOCALE_CHANGED;
    static const QString REQUEST_TOOL_CHANGE;
    static const QString REQUEST_MENU_PROVIDER;
    static const QString ACTIVATE_TOOL_WIDGET;
    static const QString EMULATE_USERCLICK_TOOL;
    static const QString UPDATE_SETTINGS;
    static const QString ABOUT_TO_SAVE_SESSION;
    static const QString SET_WORKSPACE_FOCUS;
    static const QString WORKSPACECONTROLLER_EMPTY;
    static const QString BEFORE_RESET_WORKSPACECONTROLLER;
    static const QString GET_WORKSPACE_CONTROLLER;
    static const QString THROW;
    static const QString SAVE_FILE_BEFORE;
    static const QString SAVE_FILE_AFTER;
    static const QString UI_CONTROL_USED;
    static const QString RESET_FRAME;
    static const QString STATISTIC_ERROR;
    static const QString SHOW_IMAGE_WITH_MASK;
    static const QString DISABLE_REDO;
    static const QString RENDERING_STARTED;
    static const QString CORE_DRAWER_LOCK;
    static const QString EDIT_MENU_ACTION_TRIGGERED;
    static const QString EDIT_MENU_ACTION_COPY_ENABLE;
    static const QString SELECTED_AREA_CLICKED_INSIDE;
    static const QString TRACK_EVENT_STRING;
    static const QString TRACK_ONCE_EVENT_STRING;
    static const QString COPY_FRAME_TO_CLIPBOARD;
    static const QString COPY_SELECTED_SCENE_ITEMS_TO_CLIPBOARD;
    static const QString DRAWING_TOOL_CHANGED;
    static const QString PASTE_IMAGE;
    static const QString REQUEST_CURRENT_DRAWING_TOOL;
    static const QString BRUSH_SIZE_CHANGED;
    static const QString HOTKEY_ACTIVATED;
    static const QString ENABLE_MENU;
    // NamesTest pins this exact spelling, so correcting the text would break that test and any
    // receiver that compares against the literal.
    static const QString SCALE_CANCHED;
    static const QString RESET_MODE_ACTIVATED;
};
}
