#pragma once

#include "Korvel/Rv/UI/SettingsDialog.h"

#include <QString>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QFrame;
class QWidget;

namespace Korvel::Rv
{
class CustomTabWidget;
}

namespace Korvel::Rv::UI
{
// The form of the settings dialog: the tab widget with the eight pages in page order, and the
// OK/Cancel box laid over its bottom right corner.
class SettingsDialog::UI
{
public:
    static constexpr int PAGE_COUNT = 8;

    UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
       const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
       const std::shared_ptr<App::ISettingsManager>& settingsManager, SettingsDialog* dialog);

    // Translates the tab texts (context "SettingsDialog").
    void Retranslate();
    // The page of the value 0 to 7, else null.
    QWidget* Page(int value) const;
    ISettingsTab* Tab(int value) const;

    CustomTabWidget* tabWidget = nullptr;
    QFrame* buttonsFrame = nullptr;
    QDialogButtonBox* buttons = nullptr;
    // In page order: General, Files, Shortcuts, Video, Web camera, Effects, Timer options, Sharing.
    std::array<QWidget*, PAGE_COUNT> pages{};
    std::vector<std::pair<QWidget*, std::string>> retranslation;
};
}
