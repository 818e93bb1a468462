#pragma once

#include "ActionsController/ActionContext.h"

#include <QString>
#include <QVector>

// The recording module's own actions. Each source file that includes this header has its own
// copy of the constants; ids are compared by value.
namespace Korvel::Rv::Module::Capturing::UI::Action
{
static const QString ACTION_START_RECORD = QStringLiteral("ActionStartRecordFromCapturing");
static const QString ACTION_TRAY_START_RECORD = QStringLiteral("ActionTrayStartRecordFromCapturing");
static const QString ACTION_STOP_RECORD = QStringLiteral("ActionStopRecord");
static const QString ACTION_TRAY_STOP_RECORD = QStringLiteral("ActionTrayStopRecord");
static const QString ACTION_PAUSE_RECORD = QStringLiteral("ActionPauseRecord");
static const QString ACTION_TRAY_PAUSE_RECORD = QStringLiteral("ActionTrayPauseRecord");
static const QString ACTION_RESUME_RECORD = QStringLiteral("ActionResumeRecord");
static const QString ACTION_TRAY_RESUME_RECORD = QStringLiteral("ActionTrayResumeRecord");
static const QString ACTION_TAKE_SCREENSHOT = QStringLiteral("ActionTakeScreenshotFromCapturing");
static const QString ACTION_TRAY_TAKE_SCREENSHOT = QStringLiteral("ActionTrayTakeScreenshotFromCapturing");
static const QString ACTION_OPEN_LIBRARY_FILES = QStringLiteral("ActionOpenLibraryFiles");
static const QString ACTION_SELECT_CAPTURE_AREA = QStringLiteral("ActionSelectCaptureArea");
static const QString ACTION_RECORD_HOTKEYS = QStringLiteral("ActionRecordHotkeys");
static const QString ACTION_RECORD_KEYSTROKES = QStringLiteral("ActionRecordKeystrokes");
static const QString ACTION_SHOW_CURSOR = QStringLiteral("ActionShowCursor");
static const QString ACTION_HIGHLIGHT_CLICKS = QStringLiteral("ActionHighlightClicks");
static const QString ACTION_USE_MOUSE_CLICK_SOUND = QStringLiteral("ActionUseMouseClickSound");
static const QString ACTION_EFFECTS_PREFERENCES = QStringLiteral("ActionEffectsPreferences");
static const QString ACTION_HIGHLIGHT_CURSOR = QStringLiteral("ActionHighlightCursor");
static const QString ACTION_BACK_TO_LAUNCHER = QStringLiteral("ActionBackToLauncher");

// The twenty actions above, in that order, without shortcuts; texts are translated in the
// context "CapturingModuleMenu" each time a text function runs. Every call builds new values.
QVector<Korvel::Rv::UI::Action::ActionContext> GetCaptureModuleActionParameters();
}
