#pragma once

#include "SchedulerWidgets/SchedulerWidgetTypes.h"

#include "Korvel/NotNull.h"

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

namespace Korvel::Rv::Scheduler::UI
{
// The content of the settings dialog's timer page: no timer, a limited recording duration with
// the power action after a capture, or recordings on a schedule with the table of tasks and the
// editor of a new one. It reads the settings objects in RestoreSettings only and reports every
// edit to the settings watcher; it never writes a settings object.
class RecordSchedulerWidget : public KFrame
{
    Q_OBJECT
public:
    class UI;

    // The capture-limit helper is accepted for the page's sake and not used.
    RecordSchedulerWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                          const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                          const std::shared_ptr<App::ISettingsManager>& settingsManager, QWidget* parent);
    ~RecordSchedulerWidget() override;

    void SetSchedulerSettings(const NotNull<std::shared_ptr<SchedulerSettings>>& settings);
    void SetCaptureFinishActionSettings(const NotNull<std::shared_ptr<CaptureFinishActionSettings>>& settings);
    void SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings);
    void SetSettingsWatcher(const NotNull<std::shared_ptr<ISettingsWatcher>>& watcher);

    // Loads the page from the settings objects; the table is emptied first.
    void RestoreSettings();
    // True lets the dialog save. In the scheduled mode it first deals with a task still open in
    // the editor, then wants more than 1000000000 free bytes for the results.
    bool ValidateSettings();
    void Retranslate();

protected:
    bool ProcessUnsavedRecord();
    ValidateError ValidateRecord() const;
    void UpdateControlsState(ValidateError error);
    void ScheduleNewRecord();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnLimitedModeToggled();
    void OnScheduledModeToggled();
    void OnDurationChanged();
    void OnFinishActionChanged(int index);
    void OnScheduleChanged();
    void OnAddRecordClicked();
    bool HasEnoughDiskSpace();

    UI* m_ui;
    std::shared_ptr<SchedulerSettings> m_schedulerSettings;
    std::shared_ptr<CaptureFinishActionSettings> m_finishActionSettings;
    std::shared_ptr<PathsSettings> m_pathsSettings;
    std::shared_ptr<ISettingsWatcher> m_watcher;
};
}
