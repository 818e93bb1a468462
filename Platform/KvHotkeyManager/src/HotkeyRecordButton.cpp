/*
 * Lets a user enter a key combination by pressing it on a checkable button. A click starts
 * recording: the button takes the focus and grabs the keyboard, and key events then update a
 * preview kept in Impl apart from the stored hotkey. The first ordinary key pressed with a
 * modifier held stores the combination and ends the recording; plain Escape, a second click or
 * loss of focus ends it with the stored hotkey unchanged. The label is derived from this state, so
 * ShowText has to follow a change to it.
 */
#include "Korvel/App/HotkeyRecordButton.h"

#include <QEvent>
#include <QKeyEvent>

namespace Korvel::App
{
namespace
{
constexpr Qt::KeyboardModifiers ChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Qt::Key_unknown counts as a modifier here, so a key Qt cannot identify neither replaces the
// previewed key nor completes a recording.
bool IsModifierKey(int key)
{
    switch (key)
    {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// Qt keeps the keypad bit out of the combination unless the key is on the keypad.
Qt::KeyboardModifiers RecordedModifiers(const QKeyEvent& event)
{
    return event.modifiers() & (ChordModifiers | Qt::KeypadModifier);
}
}

struct HotkeyRecordButton::Impl
{
    QKeySequence hotkey;
    bool recording = false;
    // The combination being recorded: the last key other than a modifier (0 when none yet) and
    // the modifiers held now.
    int key = 0;
    Qt::KeyboardModifiers modifiers;

    // Ctrl with J gives 0x04000000 | 0x4a, Qt's single-int form of Ctrl+J. While key is 0 the
    // value holds modifier bits alone.
    QKeySequence Combination() const { return QKeySequence(key | static_cast<int>(modifiers)); }

    QString CombinationText() const
    {
        if (key != 0)
            return Combination().toString(QKeySequence::NativeText);
        QString text;
        if (modifiers & Qt::MetaModifier)
            text += QKeySequence(Qt::Key_Meta).toString(QKeySequence::NativeText) + "+";
        if (modifiers & Qt::ControlModifier)
            text += QKeySequence(Qt::Key_Control).toString(QKeySequence::NativeText) + "+";
        if (modifiers & Qt::AltModifier)
            text += QKeySequence(Qt::Key_Alt).toString(QKeySequence::NativeText) + "+";
        if (modifiers & Qt::ShiftModifier)
            text += QKeySequence(Qt::Key_Shift).toString(QKeySequence::NativeText) + "+";
        return text;
    }
};

HotkeyRecordButton::HotkeyRecordButton(QWidget* parent) : QPushButton(parent), m_impl(new Impl)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // The button has already toggled when clicked arrives, so checked is the new state. setChecked
    // does not emit clicked, so the calls below cannot re-enter this handler.
    connect(this, &QPushButton::clicked, this, [this](bool checked) {
        if (checked)
            StartRecording();
        else
            StopRecording();
    });
    ShowText();
}

HotkeyRecordButton::~HotkeyRecordButton()
{
    if (m_impl->recording)
        releaseKeyboard();
}

void HotkeyRecordButton::SetHotkey(const QKeySequence& hotkey)
{
    if (hotkey == m_impl->hotkey)
        return;
    const QKeySequence previous = m_impl->hotkey;
    m_impl->hotkey = hotkey;
    ShowText();
    emit HotkeyChanged(hotkey, previous);
}

QKeySequence HotkeyRecordButton::GetHotkey() const
{
    return m_impl->hotkey;
}

bool HotkeyRecordButton::IsRecording() const
{
    return m_impl->recording;
}

bool HotkeyRecordButton::event(QEvent* event)
{
    if (m_impl->recording)
    {
        // While recording, Tab and every shortcut of the window are keys to record.
        if (event->type() == QEvent::ShortcutOverride)
        {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
        {
            // Bypasses the base event handling, which would use Tab to move the focus before
            // keyPressEvent saw it.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QPushButton::event(event);
}

void HotkeyRecordButton::keyPressEvent(QKeyEvent* event)
{
    if (!m_impl->recording)
    {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = RecordedModifiers(*event);
    // Escape cancels only without a chord modifier; Ctrl+Escape is recorded like other
    // combinations.
    if (key == Qt::Key_Escape && !(modifiers & ChordModifiers))
    {
        StopRecording();
        return;
    }
    m_impl->modifiers = modifiers;
    if (!IsModifierKey(key))
        m_impl->key = key;
    ShowText();
    const QKeySequence combination = m_impl->Combination();
    emit RecordingHotkeyChanged(combination);
    // J alone is previewed but does not finish. Pressing Ctrl afterwards previews Ctrl+J, and
    // recording still waits for an ordinary key pressed while Ctrl is down.
    if (IsModifierKey(key) || !(modifiers & ChordModifiers))
        return;

    // Read before SetHotkey overwrites it. Recording ends first, so slots of the signals below
    // find IsRecording false.
    const QKeySequence previous = m_impl->hotkey;
    EndRecording();
    SetHotkey(combination);
    // SetHotkey returns before updating the label when the combination equals the stored hotkey.
    ShowText();
    emit RecordingSuccessfully(combination, previous);
    emit RecordingStoped();
}

void HotkeyRecordButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_impl->recording)
    {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Releasing an ordinary key leaves it in the preview.
    if (!IsModifierKey(event->key()))
        return;
    m_impl->modifiers = RecordedModifiers(*event);
    ShowText();
    emit RecordingHotkeyChanged(m_impl->Combination());
}

void HotkeyRecordButton::focusOutEvent(QFocusEvent* event)
{
    if (m_impl->recording)
        StopRecording();
    QPushButton::focusOutEvent(event);
}

void HotkeyRecordButton::StartRecording()
{
    if (m_impl->recording)
        return;
    m_impl->recording = true;
    // Clears what the previous recording left, which would otherwise show in the label.
    m_impl->key = 0;
    m_impl->modifiers = Qt::NoModifier;
    setChecked(true);
    setFocus(Qt::OtherFocusReason);
    grabKeyboard();
    ShowText();
}

void HotkeyRecordButton::StopRecording()
{
    if (!m_impl->recording)
        return;
    EndRecording();
    ShowText();
    emit RecordingStoped();
}

void HotkeyRecordButton::EndRecording()
{
    // Cleared before the keyboard and checked state change, so a nested StopRecording returns at
    // once and RecordingStoped is not emitted twice.
    m_impl->recording = false;
    releaseKeyboard();
    setChecked(false);
}

void HotkeyRecordButton::ShowText()
{
    if (!m_impl->recording)
    {
        setText(m_impl->hotkey.toString(QKeySequence::NativeText));
        return;
    }
    const QString combination = m_impl->CombinationText();
    setText(combination.isEmpty() ? tr("Press a key combination") : combination);
}
}
