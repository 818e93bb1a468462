/*
 * Builds the table that pairs each action id with a function producing its text. The texts are
 * kept as English literals and looked up in the translator only when that function runs, so a
 * language change after the table was built shows at the next call.
 */
#include "Actions/CaptureModuleActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Capturing::UI::Action
{
namespace
{
// The returned function keeps only the pointer, so the source must outlive it; pass string
// literals, not temporary buffers.
std::function<QString()> Text(const char* source)
{
    // This context must match the one in the QT_TRANSLATE_NOOP marks below; otherwise the lookup
    // finds nothing and the English source is returned.
    return [source] { return QCoreApplication::translate("CapturingModuleMenu", source); };
}
}

QVector<Korvel::Rv::UI::Action::ActionContext> GetCaptureModuleActionParameters()
{
    // QT_TRANSLATE_NOOP yields the literal unchanged and only marks it for extraction. Tray
    // entries repeat the text of their counterparts, so tell actions apart by id, not by text.
    return {
        {ACTION_START_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Start record")), {}},
        {ACTION_TRAY_START_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Start record")), {}},
        {ACTION_STOP_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Stop Recording")), {}},
        {ACTION_TRAY_STOP_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Stop Recording")), {}},
        {ACTION_PAUSE_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Pause")), {}},
        {ACTION_TRAY_PAUSE_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Pause")), {}},
        {ACTION_RESUME_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Resume")), {}},
        {ACTION_TRAY_RESUME_RECORD, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Resume")), {}},
        {ACTION_TAKE_SCREENSHOT, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Take screenshot")), {}},
        {ACTION_TRAY_TAKE_SCREENSHOT, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Take screenshot")), {}},
        {ACTION_OPEN_LIBRARY_FILES, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Open Library Files")), {}},
        {ACTION_SELECT_CAPTURE_AREA, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Select Capture Area")), {}},
        {ACTION_RECORD_HOTKEYS, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Hotkeys only")), {}},
        {ACTION_RECORD_KEYSTROKES, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "All keystrokes")), {}},
        {ACTION_SHOW_CURSOR, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Show Cursor")), {}},
        {ACTION_HIGHLIGHT_CLICKS, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Highlight Clicks")), {}},
        {ACTION_USE_MOUSE_CLICK_SOUND, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Use Mouse Click Sound")), {}},
        {ACTION_EFFECTS_PREFERENCES, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Effects Preferences...")), {}},
        {ACTION_HIGHLIGHT_CURSOR, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Highlight Cursor")), {}},
        {ACTION_BACK_TO_LAUNCHER, Text(QT_TRANSLATE_NOOP("CapturingModuleMenu", "Back To Launcher")), {}},
    };
}
}
