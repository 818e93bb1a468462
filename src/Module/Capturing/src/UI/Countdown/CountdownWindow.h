#pragma once

#include "Korvel/NotNull.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Korvel::Rv
{
class IUiSettings;
class HotkeySettings;
}

namespace Korvel::Rv::Module::Capturing::UI
{
struct CountdownWindowUi;

// Counts down the seconds before a recording begins, over the whole screen the recording will
// be on: a ring with the seconds to go, a pause button and the hints of the recording's global
// hotkeys. Transparent but for its content, above other windows, not closable. GUI thread.
class CountdownWindow : public QWidget
{
    Q_OBJECT
public:
    // Throws std::logic_error for empty settings.
    CountdownWindow(const std::shared_ptr<const IUiSettings>& uiSettings,
                    const std::shared_ptr<const HotkeySettings>& hotkeySettings);
    ~CountdownWindow() override;

    // Counts the settings' duration down on the screen that holds the point (global
    // coordinates). A countdown started again begins anew, running.
    void StartCountdown(const QPoint& point);
    void UpdateText();
    // Stops and hides without a signal.
    void BreakCountdown();
    bool IsCountdownRunning() const;

    // One step of the 30 ms timer: the elapsed count grows by the timer's interval, whatever
    // time really passed.
    void Tick();

    const CountdownWindowUi& GetUi() const;

signals:
    void Started();
    void Timeout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TogglePause();

    std::unique_ptr<CountdownWindowUi> m_ui;
    QTimer m_timer;
    Korvel::NotNull<std::shared_ptr<const IUiSettings>> m_uiSettings;
    Korvel::NotNull<std::shared_ptr<const HotkeySettings>> m_hotkeySettings;
    int m_remainingSeconds = 0;
    int m_elapsed = 0;
    bool m_paused = false;
};
}
