#include "Korvel/Rv/Module/Editing/UI/HistoryPanelViewOptions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Editing::UI
{
const std::map<RV_HISTORY_PANEL_VIEW_OPTIONS, std::function<QString()>> VIEW_OPTIONS_TRANSLATION_MAP{
    {RV_HISTORY_PANEL_VIEW_ALL_FILES, [] { return QCoreApplication::translate("HistoryPanelWidget", "All files"); }},
    {RV_HISTORY_PANEL_VIEW_VIDEO, [] { return QCoreApplication::translate("HistoryPanelWidget", "Video"); }},
    {RV_HISTORY_PANEL_VIEW_SCREENSHOT, [] { return QCoreApplication::translate("HistoryPanelWidget", "Screenshot"); }},
};
}
