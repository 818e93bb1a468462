/*
 * Lists the launcher's menu actions, pairing an id with a text.
 */
#include "Korvel/Rv/Module/Launcher/LauncherActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Launcher::Action
{
namespace
{
// Returns a function so that the translation is looked up at each call. It keeps just the pointer,
// so the source has to outlive it, as a string literal does.
std::function<QString()> Text(const char* source)
{
    return [source] { return QCoreApplication::translate("LauncherMenu", source); };
}
}

QVector<UI::Action::ActionContext> GetLauncherActionParameters()
{
    return {
        {ACTION_OPEN_LIBRARY_FILES, Text(QT_TRANSLATE_NOOP("LauncherMenu", "Preview Recorded Videos")), {}},
        {ACTION_START_RECORD, Text(QT_TRANSLATE_NOOP("LauncherMenu", "Configure and start record")), {}},
        {ACTION_SCHEDULER_PREFERENCES, Text(QT_TRANSLATE_NOOP("LauncherMenu", "Scheduler Preferences...")), {}},
        {ACTION_TAKE_SCREENSHOT, Text(QT_TRANSLATE_NOOP("LauncherMenu", "Take Screenshot")), {}},
    };
}
}
