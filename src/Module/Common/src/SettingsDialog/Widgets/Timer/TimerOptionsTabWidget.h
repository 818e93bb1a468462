/*
 * Declares a page that owns its form through a pointer and keeps no other state. Whoever creates
 * the page hands over the services in the constructor and the settings objects and watcher through
 * setters, then drives it through the ISettingsTab operations.
 */
#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <memory>

namespace Korvel::App
{
class ILookAndFeelManager;
class ISettingsManager;
}

namespace Korvel::Rv
{
class CaptureFinishActionSettings;
class ICaptureLimitHelper;
class ISettingsWatcher;
class PathsSettings;
class SchedulerSettings;
}

namespace Korvel::Rv::UI
{
// The Timer options page: the record scheduler widget made a settings page. Every operation
// is passed on to the widget.
class TimerOptionsTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    // Just declared here, so that users of the header don't depend on the scheduler widget's own
    // header.
    class UI;

    TimerOptionsTabWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                          const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                          const std::shared_ptr<App::ISettingsManager>& settingsManager, QWidget* parent);
    ~TimerOptionsTabWidget() override;

    void SetSchedulerSettings(const NotNull<std::shared_ptr<SchedulerSettings>>& settings);
    void SetCaptureFinishActionSettings(const NotNull<std::shared_ptr<CaptureFinishActionSettings>>& settings);
    void SetSettingsWatcher(const NotNull<std::shared_ptr<ISettingsWatcher>>& watcher);
    void SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings);

    bool ValidateSettings() override;
    void RestoreSettings() override;

private:
    // Set in the constructor and never replaced, so the methods use it without a null check.
    std::unique_ptr<UI> m_ui;
};
}
