#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace Korvel::Rv::Module::Capturing::UI
{
class PromptToolButton;

// The small window with the recording time and the screenshot, pause/resume, stop and close
// buttons. After Reset() stop, pause/resume and close are blocked until EnableStopButton(true),
// so that none of them acts before the recording runs. GUI thread.
class CaptureControlPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal overlayOpacity MEMBER m_overlayOpacity)
    Q_PROPERTY(qreal nonOverlayOpacity MEMBER m_nonOverlayOpacity)
public:
    explicit CaptureControlPanel(QWidget* parent);
    ~CaptureControlPanel() override;

    void Reset();
    void EnableStopButton(bool enable);
    bool IsStopBlocked() const;
    void SetModeResumed();
    void SetModePaused();
    void SetCaptureTime(const QString& text);
    // Marks the screenshot button for 700 ms; a new mark within them starts the period anew.
    void HighlightScreenshotButton();

    qreal GetOverlayOpacity() const;
    qreal GetNonOverlayOpacity() const;

signals:
    void ScreenshotRequested();
    void PauseResumeRequested();
    void StopRequested();
    void CloseRequested();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void BuildTree();

    qreal m_overlayOpacity = 0.6;
    qreal m_nonOverlayOpacity = 1.0;
    QString m_timeText;
    bool m_stopBlocked = false;
    int m_highlightTimer = 0;
    QLabel* m_infoLabel = nullptr;
    QToolButton* m_takeScreenshotButton = nullptr;
    QToolButton* m_pauseResumeButton = nullptr;
    PromptToolButton* m_stopButton = nullptr;
    QToolButton* m_closeButton = nullptr;
};
}
