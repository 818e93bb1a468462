#pragma once

#include "ActionsController/ActionContext.h"

#include <QString>
#include <QVector>

// The launcher's own actions. Each library that includes this header has its own copy of the
// constants.
namespace Korvel::Rv::Module::Launcher::Action
{
static const QString ACTION_OPEN_LIBRARY_FILES = QStringLiteral("ActionOpenLibraryFiles");
static const QString ACTION_START_RECORD = QStringLiteral("ActionStartRecordFromLauncher");
static const QString ACTION_SCHEDULER_PREFERENCES = QStringLiteral("ActionSchedulerPreferences");
static const QString ACTION_TAKE_SCREENSHOT = QStringLiteral("ActionTakeScreenshotFromLauncher");

// The four actions above, in that order, without shortcuts; texts are translated in the
// context "LauncherMenu" when the text functions run.
QVector<UI::Action::ActionContext> GetLauncherActionParameters();
}
