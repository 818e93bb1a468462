/*
 * Runs a countdown on a repeating timer and reports its end with Timeout(). StartCountdown resets
 * the whole state, and each Tick adds to m_elapsed, which drives the ring and, at every full
 * second, the number. Pausing only stops the timer, so the count resumes where it stood.
 * BreakCountdown leaves the counters as they are, because the next start overwrites them.
 */
#include "UI/Countdown/CountdownWindow.h"

#include "UI/Countdown/CircularProgressBar.h"
#include "UI/Countdown/CountdownWindowUi.h"

#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Util/AutoMask.h"
#include "Korvel/Util/WidgetStyle.h"
#include "Korvel/Util/WindowUtils.h"
#include "UtilUI/WindowHelpers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <string>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
constexpr int TICK_INTERVAL_MS = 30;
constexpr std::int64_t MICROSECONDS_PER_SECOND = 1000000;

QString HotkeyText(const std::string& hotkey)
{
    return QKeySequence(QString::fromUtf8(hotkey.c_str()), QKeySequence::NativeText)
        .toString(QKeySequence::NativeText);
}

// A point in a gap between screens belongs to none, so the primary screen takes over.
QScreen* ScreenAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}
}

CountdownWindow::CountdownWindow(const std::shared_ptr<const IUiSettings>& uiSettings,
                                 const std::shared_ptr<const HotkeySettings>& hotkeySettings)
    : QWidget(nullptr)
    , m_ui(std::make_unique<CountdownWindowUi>(this))
    , m_uiSettings(uiSettings)
    , m_hotkeySettings(hotkeySettings)
{
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The object name is set by CountdownWindowUi, so m_ui must be built before this line.
    setWindowTitle(objectName());
    Korvel::Util::setIgnoresMouseEvents(this, false);
    Korvel::Rv::UI::Util::AllowBypassOnTop(this);
    Korvel::Util::SetSkipsTaskbarAndPager(this);
    Korvel::Util::AutoMaskHelper::Attach(this);
    m_ui->countdownFrame->setMouseTracking(true);
    Korvel::Util::ApplyWidgetStyle(m_ui->pauseResumeButton, QStringLiteral("pause"));

    m_timer.setInterval(TICK_INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, &CountdownWindow::Tick);
    connect(m_ui->pauseResumeButton, &QToolButton::clicked, this, &CountdownWindow::TogglePause);
}

// Defined here because unique_ptr needs the complete CountdownWindowUi to delete it.
CountdownWindow::~CountdownWindow() = default;

void CountdownWindow::StartCountdown(const QPoint& point)
{
    // The division drops fractions: 2.9 seconds count as 2.
    m_remainingSeconds =
        static_cast<int>(m_uiSettings->GetCountdownDuration().count() / MICROSECONDS_PER_SECOND);
    m_elapsed = 0;
    m_paused = false;
    Korvel::Util::ApplyWidgetStyle(m_ui->pauseResumeButton, QStringLiteral("pause"));
    // The ring's maximum is in milliseconds like m_elapsed, and goes first because only the value
    // triggers a repaint.
    m_ui->circularProgressBar->SetMaxValue(m_remainingSeconds * 1000);
    m_ui->circularProgressBar->SetCurrentValue(0);
    // Directly connected slots run before the timer starts and the window shows; on a first start
    // IsCountdownRunning() is still false in them.
    emit Started();
    UpdateText();
    m_timer.start(TICK_INTERVAL_MS);
    m_ui->timeoutLabel->setText(QString::number(m_remainingSeconds));
    setGeometry(ScreenAt(point)->geometry());
    show();
}

// Reads the hotkeys anew on each call, so hotkeys changed during a countdown appear only at the
// next call.
void CountdownWindow::UpdateText()
{
    const struct
    {
        std::string hotkey;
        QLabel* label;
        QLabel* description;
        QString word;
    } hints[] = {
        {m_hotkeySettings->GetGlobalHotkeyPauseResumeCapture(), m_ui->pauseHotkeyLabel, m_ui->pauseHotkeyDescription,
         tr("Pause")},
        {m_hotkeySettings->GetGlobalHotkeyStartStopCapture(), m_ui->stopHotkeyLabel, m_ui->stopHotkeyDescription,
         tr("Finish")},
        {m_hotkeySettings->GetGlobalHotkeyTakeScreenshot(), m_ui->screenshotHotkeyLabel,
         m_ui->screenshotHotkeyDescription, tr("Screenshot")},
    };
    for (const auto& hint : hints)
    {
        hint.label->setText(HotkeyText(hint.hotkey));
        hint.description->setText(hint.word);
    }
}

void CountdownWindow::BreakCountdown()
{
    m_timer.stop();
    hide();
}

bool CountdownWindow::IsCountdownRunning() const
{
    // Also false while the countdown is paused.
    return m_timer.isActive();
}

void CountdownWindow::Tick()
{
    const int previous = m_elapsed;
    m_elapsed += m_timer.interval();
    // True when the step crosses a full second. With 30 ms steps the first crossing is from 990 to
    // 1020, the third from 2970 to 3000.
    if (m_elapsed / 1000 != previous / 1000)
    {
        // Tested before the decrement, so a duration of 0 ends at the first crossing, just like 1.
        const bool over = m_remainingSeconds < 2;
        --m_remainingSeconds;
        if (over)
        {
            // Stopped and hidden before the signal, so a slot sees a finished countdown and may
            // start a new one; the return keeps this tick from touching the new count.
            m_timer.stop();
            hide();
            emit Timeout();
            return;
        }
        m_ui->timeoutLabel->setText(QString::number(m_remainingSeconds));
    }
    m_ui->circularProgressBar->SetCurrentValue(m_elapsed);
}

const CountdownWindowUi& CountdownWindow::GetUi() const
{
    return *m_ui;
}

void CountdownWindow::showEvent(QShowEvent* event)
{
    Korvel::Util::setHasShadow(winId(), false);
    QWidget::showEvent(event);
}

void CountdownWindow::closeEvent(QCloseEvent* event)
{
    // Refuses close() only; hide(), which ends the countdown, does not pass through here.
    event->ignore();
}

void CountdownWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QWidget::changeEvent(event);
}

void CountdownWindow::TogglePause()
{
    m_paused = !m_paused;
    if (m_paused)
        m_timer.stop();
    else
        m_timer.start(m_timer.interval());
    Korvel::Util::ApplyWidgetStyle(m_ui->pauseResumeButton,
                                   m_paused ? QStringLiteral("resume") : QStringLiteral("pause"));
}
}
