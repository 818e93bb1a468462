#pragma once

#include <QString>

#include <functional>
#include <map>

namespace Korvel::Rv::Module::Editing::UI
{
// The entries of the history panel's type filter, in combo-box order.
enum RV_HISTORY_PANEL_VIEW_OPTIONS
{
    RV_HISTORY_PANEL_VIEW_ALL_FILES = 0,
    RV_HISTORY_PANEL_VIEW_VIDEO = 1,
    RV_HISTORY_PANEL_VIEW_SCREENSHOT = 2,
};

// The translated text of each entry, looked up when asked, so it follows the current language.
extern const std::map<RV_HISTORY_PANEL_VIEW_OPTIONS, std::function<QString()>> VIEW_OPTIONS_TRANSLATION_MAP;
}
