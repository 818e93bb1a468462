/*
 * Makes a settings page out of one scheduler widget. The constructor builds the inner form, which
 * creates that widget with the page's shared services and lets it fill the page. After that the
 * page holds no settings of its own: the four setters, the validation and the restore go straight
 * to the widget, so the result of a call and any order it needs are the widget's.
 */
#include "SettingsDialog/Widgets/Timer/TimerOptionsTabWidget.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "SchedulerWidgets/RecordSchedulerWidget.h"

#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
// The page's form: the scheduler widget fills the page.
class TimerOptionsTabWidget::UI
{
public:
    UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
       const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
       const std::shared_ptr<App::ISettingsManager>& settingsManager, TimerOptionsTabWidget* page)
        : recordSchedulerWidget(PageForm::Named(
              new Scheduler::UI::RecordSchedulerWidget(lookAndFeel, captureLimitHelper, settingsManager, page),
              "recordSchedulerWidget"))
    {
        // Adding the widget to the page's layout also makes the page its parent, so Qt deletes it
        // with the page.
        PageForm::Tight(new QVBoxLayout(page))->addWidget(recordSchedulerWidget);
    }

    // Not owned here: destroying the form leaves the widget alive until the base class destructor
    // of the page deletes its children.
    Scheduler::UI::RecordSchedulerWidget* recordSchedulerWidget;
};

TimerOptionsTabWidget::TimerOptionsTabWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                             const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                                             const std::shared_ptr<App::ISettingsManager>& settingsManager,
                                             QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(lookAndFeel, captureLimitHelper, settingsManager, this))
{
}

// Defaulted here and not in the header, because deleting the form through std::unique_ptr needs
// the complete UI class.
TimerOptionsTabWidget::~TimerOptionsTabWidget() = default;

void TimerOptionsTabWidget::SetSchedulerSettings(const NotNull<std::shared_ptr<SchedulerSettings>>& settings)
{
    m_ui->recordSchedulerWidget->SetSchedulerSettings(settings);
}

void TimerOptionsTabWidget::SetCaptureFinishActionSettings(
    const NotNull<std::shared_ptr<CaptureFinishActionSettings>>& settings)
{
    m_ui->recordSchedulerWidget->SetCaptureFinishActionSettings(settings);
}

void TimerOptionsTabWidget::SetSettingsWatcher(const NotNull<std::shared_ptr<ISettingsWatcher>>& watcher)
{
    m_ui->recordSchedulerWidget->SetSettingsWatcher(watcher);
}

void TimerOptionsTabWidget::SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings)
{
    m_ui->recordSchedulerWidget->SetPathSettings(settings);
}

bool TimerOptionsTabWidget::ValidateSettings()
{
    return m_ui->recordSchedulerWidget->ValidateSettings();
}

void TimerOptionsTabWidget::RestoreSettings()
{
    m_ui->recordSchedulerWidget->RestoreSettings();
}
}
