#pragma once

// Answering boxes and dialogs from inside their own modal event loops, as a user does: whatever
// the program lets run inside such a loop (hotkeys, timers, queued calls) runs in a test too.
// A responder that answers without a loop cannot show those faults.

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Lumetra::Testing
{
using ModalMatch = std::function<bool(QWidget*)>;
using ModalAct = std::function<void(QWidget*)>;

// One step armed by WhenModal: it acts once, and is disarmed when it goes.
class ModalStep
{
public:
    struct State
    {
        bool ran = false;
        bool timedOut = false;
    };

    ModalStep(ModalMatch match, ModalAct act, int timeoutMs);
    ~ModalStep();
    ModalStep(const ModalStep&) = delete;
    ModalStep& operator=(const ModalStep&) = delete;

    // The modal widget showed and the step acted on it (from inside its loop).
    bool Ran() const { return m_state->ran; }
    // The time ran out first; the test has failed by then.
    bool TimedOut() const { return m_state->timedOut; }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
    QObject* m_timer = nullptr;
};

// Arms one step: once the active modal widget matches `match` and shows, `act` runs on it once,
// from a timer that fires inside that widget's own loop. `act` may run anything (a hotkey, more
// events with QTest::qWait) that destroys the widget: it holds a QPointer when it touches the
// widget afterwards. Steps armed together act on the boxes they match in the order those show,
// so stacked boxes are answered one inside the other. When nothing matching shows within
// `timeoutMs`, the test fails and the step gives up. Keep the step while it may act: it is
// disarmed when it goes.
[[nodiscard]] std::unique_ptr<ModalStep> WhenModal(ModalMatch match, ModalAct act, int timeoutMs = 10000);

// A message box with this object name.
ModalMatch BoxNamed(const QString& objectName);
// A message box with this text.
ModalMatch BoxWithText(const QString& text);

// Clicks the standard button of a message box, as the user's click does; a box without it fails
// the test and is rejected.
void Click(QWidget* box, QMessageBox::StandardButton button);
}
