#pragma once

#include "Korvel/App/GlobalHotkey.h"
#include "Korvel/PropagateConstPtr.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <map>

namespace Korvel::App
{
// The application's desktop-wide hotkeys. Each identifier has at most one key sequence; while the
// manager is enabled and not suspended, every registered sequence of one chord is grabbed on the
// X11 root window (with the Caps Lock and Num Lock variants), so its key press reaches the
// program whichever window has the focus.
//
// Without an X11 display (another Qt platform, a Wayland session) nothing can be grabbed: every
// registered hotkey counts as a system shortcut and only TriggerForTests emits HotkeyTriggered.
//
// GUI thread only.
class GlobalHotkeyManager : public QObject
{
    Q_OBJECT

public:
    enum Collision
    {
        // Another hotkey of the application uses the sequence.
        UsedByAnotherHotkey = 0,
        // Another program holds the sequence, or it cannot be grabbed at all.
        SystemShortcut = 1,
    };
    using Collisions = std::map<QKeySequence, Collision>;

    explicit GlobalHotkeyManager(QObject* parent = nullptr);
    ~GlobalHotkeyManager() override;

    // Gives `id` the sequence `sequence`, replacing the one it had; an empty sequence unregisters
    // the identifier. A sequence that failed to grab before is tried again.
    void RegisterHotkey(const QString& id, const QKeySequence& sequence);
    void UnregisterHotkey(const QString& id);
    // The sequence of `id`; empty when the identifier is not registered.
    QKeySequence GetHotkey(const QString& id) const;
    // Every registered identifier with its sequence.
    std::map<QString, QKeySequence> GetHotkeys() const;

    // The user's switch: while disabled nothing is grabbed and nothing is triggered.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    // A temporary hold (dialogs that need the keys, a recording that is starting): while suspended
    // nothing is grabbed and nothing is triggered. The enabled switch is kept as it is.
    void SetSuspended(bool suspended);
    bool IsSuspended() const;

    // The registered hotkeys that collide. While the hotkeys are grabbed a sequence this manager
    // holds does not collide; any other one is tried with a grab that is released at once.
    Collisions CheckCollision() const;
    // The sequences of `request` (identifier -> sequence) that would collide if the request were
    // registered: a sequence given to two identifiers of the request, or held by a registered
    // identifier that the request does not name, is UsedByAnotherHotkey (both entries); one that
    // cannot be grabbed is SystemShortcut. Empty sequences never collide.
    Collisions CheckCollision(const std::map<QString, QKeySequence>& request) const;

    // Emits HotkeyTriggered for `id` exactly as its key press would: only while enabled and not
    // suspended, outside a modal state, and only for a registered identifier.
    void TriggerForTests(const QString& id);

signals:
    // Once per key press (auto-repeat is ignored), on the GUI thread; never while a dialog, a
    // message box or a menu is open (Korvel/App/ModalState.h): such a press is dropped.
    void HotkeyTriggered(const Korvel::App::GlobalHotkey& hotkey);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
