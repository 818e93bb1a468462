#pragma once

#include <QCoreApplication>
#include <QString>

namespace Korvel::Rv::UI
{
// A text of the screenshot panels in the current language.
inline QString ScreenshotPanelTr(const char* source)
{
    return QCoreApplication::translate("Korvel::Rv::UI::ScreenshotPanel", source);
}

inline QString TextSettingsPanelTr(const char* source)
{
    return QCoreApplication::translate("Korvel::Rv::UI::TextSettingsPanel", source);
}
}
