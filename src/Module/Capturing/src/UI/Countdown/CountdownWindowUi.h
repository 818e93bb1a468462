#pragma once

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace Korvel::Rv::Module::Capturing::UI
{
class CircularProgressBar;

// The countdown window's widgets: the ring with the seconds and the pause button in the middle
// of the screen, the three hotkey hints below. Object names are for the style sheet.
struct CountdownWindowUi
{
    explicit CountdownWindowUi(QWidget* window);

    QFrame* centralFrame;
    QFrame* countdownFrame;
    QFrame* centralLabelFrame;
    CircularProgressBar* circularProgressBar;
    QLabel* timeoutLabel;
    QToolButton* pauseResumeButton;
    QFrame* hotkeysFrame;
    QLabel* pauseHotkeyLabel;
    QLabel* pauseHotkeyDescription;
    QLabel* stopHotkeyLabel;
    QLabel* stopHotkeyDescription;
    QLabel* screenshotHotkeyLabel;
    QLabel* screenshotHotkeyDescription;
};
}
