#pragma once

#include "SchedulerWidgets/SchedulerWidgetTypes.h"

#include "KorvelWidget/KFrame.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv::Scheduler::UI
{
// The form of one new scheduled recording task: name, start date and time, duration, what to
// record (the selected area or one whole screen) and the power action after it. It keeps the
// start in the future and the duration at five seconds or more, reports every change by a
// signal and shows the verdict it is given on the offending field.
class CreateRecordTaskWidget : public KFrame
{
    Q_OBJECT
public:
    class UI;

    // Throws std::logic_error for a null look-and-feel manager.
    CreateRecordTaskWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, QWidget* parent);
    ~CreateRecordTaskWidget() override;

    // The name without leading and trailing blanks.
    QString GetTaskName() const;
    QDateTime GetStartCaptureTime() const;
    QTime GetCaptureDuration() const;
    bool IsFullVistrel() const;
    // The index of the chosen screen in the screen list; -1 when there is none.
    int GetDisplayNumber() const;
    int GetFinishAction() const;

    // Shows the verdict on its field; enables "Create" only for None. Ignored while hidden.
    void UpdateControlsState(ValidateError error);
    // Name, power action "Do Nothing", "Fullscreen" and the primary screen; date, start and
    // duration keep their values.
    void SetDefaultSettings(const QString& name);
    void Retranslate();
    void FillScreenList();

signals:
    void TaskNameChanged();
    void RecordDateChanged();
    void RecordStartTimeChanged();
    void RecordDurationChanged();
    void BackButtonClicked();
    void CreateTaskButtonClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnDateChanged(const QDate& date);
    void OnDurationChanged();
    void KeepStartInFuture();

    std::unique_ptr<UI> m_ui;
};
}
