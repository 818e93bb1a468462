#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QKeySequence>
#include <QPushButton>

namespace Korvel::App
{
// A checkable button that shows a hotkey and records a new one. A click starts recording: the
// button takes the keyboard and every key event updates the combination being recorded. A key
// other than a modifier, pressed with at least one of Shift, Ctrl, Alt and Meta, ends the
// recording successfully and becomes the button's hotkey. Escape, a second click or the loss of
// the focus end the recording and keep the hotkey.
class HotkeyRecordButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HotkeyRecordButton(QWidget* parent = nullptr);
    ~HotkeyRecordButton() override;

    // Emits HotkeyChanged when the hotkey differs from the one the button holds.
    void SetHotkey(const QKeySequence& hotkey);
    QKeySequence GetHotkey() const;
    bool IsRecording() const;

signals:
    void HotkeyChanged(const QKeySequence& newHotkey, const QKeySequence& oldHotkey);
    void RecordingSuccessfully(const QKeySequence& recorded, const QKeySequence& previous);
    void RecordingHotkeyChanged(const QKeySequence& combination);
    void RecordingStoped();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void StartRecording();
    void StopRecording();
    void EndRecording();
    void ShowText();

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
