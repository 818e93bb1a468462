/*
 * Builds a small frameless window with a time label and four buttons, and turns button presses
 * into request signals without acting on them itself. The owner answers by calling the setters,
 * which change the label, the style of the pause button or the stop block. The screenshot button
 * can be marked for a moment, which a QObject timer ends. Reset() brings the panel to the state
 * for a new recording.
 */
#include "UI/ControlPanel/CaptureControlPanel.h"

#include "UI/ControlPanel/PromptToolButton.h"
#include "UI/NamedWidgets.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QToolButton>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
constexpr int HIGHLIGHT_MS = 700;
}

CaptureControlPanel::CaptureControlPanel(QWidget* parent)
    : QWidget(parent)
{
    // Comes first because the connections below use the button pointers it fills.
    BuildTree();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("CaptureControlPanel"));
    setWindowTitle(objectName());
    // The style must be applied before the size is computed: adjustSize() uses the size hints, and
    // fonts, padding and icon sizes from a style sheet change them.
    ensurePolished();
    adjustSize();

    connect(m_takeScreenshotButton, &QToolButton::clicked, this, &CaptureControlPanel::ScreenshotRequested);
    // Only stop waits for the recording to run; the recording state ignores a pause or a close
    // that comes before its engine runs.
    connect(m_pauseResumeButton, &QToolButton::clicked, this, &CaptureControlPanel::PauseResumeRequested);
    // The stop comes before the button paints itself let go: the panel goes right after.
    connect(m_stopButton, &PromptToolButton::Activated, this, [this] {
        // The flag is read at the moment of the press, so a blocked press is dropped and not sent
        // later when the block ends.
        if (!m_stopBlocked)
            emit StopRequested();
    });
    connect(m_closeButton, &QToolButton::clicked, this, &CaptureControlPanel::CloseRequested);
}

CaptureControlPanel::~CaptureControlPanel() = default;

void CaptureControlPanel::BuildTree()
{
    BareBox<QHBoxLayout>(this);
    KFrame* mainFrame = Named<KFrame>(this, "mainFrame");
    // layout() is the box made two lines above; without it this would be a null pointer.
    layout()->addWidget(mainFrame);
    auto* mainLayout = BareBox<QHBoxLayout>(mainFrame);

    KFrame* timeFrame = Named<KFrame>(mainFrame, "timeFrame");
    m_infoLabel = Named<QLabel>(timeFrame, "infoLabel");
    BareBox<QHBoxLayout>(timeFrame)->addWidget(m_infoLabel);
    mainLayout->addWidget(timeFrame);

    KFrame* buttonsFrame = Named<KFrame>(mainFrame, "buttonsFrame");
    auto* buttonsLayout = BareBox<QHBoxLayout>(buttonsFrame);
    m_takeScreenshotButton = Named<QToolButton>(buttonsFrame, "takeScreenshotButton");
    m_pauseResumeButton = Named<QToolButton>(buttonsFrame, "pauseResumeButton");
    m_stopButton = Named<PromptToolButton>(buttonsFrame, "stopButton");
    m_closeButton = Named<QToolButton>(buttonsFrame, "closeButton");
    // The element type is spelled out because the list mixes PromptToolButton* with QToolButton*,
    // from which no common type is deduced. The order here is the order on screen.
    for (QToolButton* button :
         std::initializer_list<QToolButton*>{m_takeScreenshotButton, m_pauseResumeButton, m_stopButton, m_closeButton})
        buttonsLayout->addWidget(button);
    mainLayout->addWidget(buttonsFrame);
}

// Does not touch a running screenshot mark; that ends with its own timer.
void CaptureControlPanel::Reset()
{
    m_stopBlocked = true;
    SetModeResumed();
    SetCaptureTime(QStringLiteral("00:00:00"));
}

// Changes only the flag. The button stays enabled and looks the same, and the press handler does
// the blocking.
void CaptureControlPanel::EnableStopButton(bool enable)
{
    m_stopBlocked = !enable;
}

bool CaptureControlPanel::IsStopBlocked() const
{
    return m_stopBlocked;
}

// The style names the action the button offers, not the current state: while recording runs it
// reads "Pause", and when paused "Resume".
void CaptureControlPanel::SetModeResumed()
{
    Korvel::Util::ApplyWidgetStyle(m_pauseResumeButton, QStringLiteral("Pause"));
}

void CaptureControlPanel::SetModePaused()
{
    Korvel::Util::ApplyWidgetStyle(m_pauseResumeButton, QStringLiteral("Resume"));
}

void CaptureControlPanel::SetCaptureTime(const QString& text)
{
    m_timeText = text;
    m_infoLabel->setText(m_timeText);
}

void CaptureControlPanel::HighlightScreenshotButton()
{
    Korvel::Util::ApplyWidgetStyle(m_takeScreenshotButton, QStringLiteral("Highlighted"));
    // startTimer() repeats, so an old timer whose id is overwritten would keep firing with nobody
    // to kill it. With marks at 0 ms and 500 ms the first timer is dropped and the mark ends at
    // about 1200 ms, not 700 ms.
    if (m_highlightTimer != 0)
        killTimer(m_highlightTimer);
    m_highlightTimer = startTimer(HIGHLIGHT_MS);
}

// The member is also a writable Qt property, so a style sheet can set it through qproperty-; read
// it after polishing and do not rely on the default 0.6.
qreal CaptureControlPanel::GetOverlayOpacity() const
{
    return m_overlayOpacity;
}

qreal CaptureControlPanel::GetNonOverlayOpacity() const
{
    return m_nonOverlayOpacity;
}

void CaptureControlPanel::timerEvent(QTimerEvent* event)
{
    // An id of 0 means that no mark is active. Other timers of this widget go on to QWidget.
    if (m_highlightTimer != 0 && event->timerId() == m_highlightTimer)
    {
        Korvel::Util::ApplyWidgetStyle(m_takeScreenshotButton, QString());
        // Turns the repeating timer into a single shot; the id is cleared so that the next mark
        // does not kill a timer that is gone.
        killTimer(m_highlightTimer);
        m_highlightTimer = 0;
        return;
    }
    QWidget::timerEvent(event);
}
}
