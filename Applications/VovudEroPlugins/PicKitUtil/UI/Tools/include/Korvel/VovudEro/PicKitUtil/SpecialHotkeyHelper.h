#pragma once

#include <QObject>

#include <map>

class QKeyEvent;

namespace Korvel::VovudEro
{
// Tracks the special hotkeys of a drawing workspace: single keys, pressed without modifiers, that
// act while they are held. The host forwards its key presses and releases; each tracked key
// reports going down and coming up once, whatever the keyboard layout. Every held key is let go
// when a control of the kit is used (UI_CONTROL_USED on the event bus) or, for windows this is
// installed on as event filter, when the window is deactivated. Changes are announced under
// HOTKEY_ACTIVATED. One instance, GUI thread only.
class SpecialHotkeyHelper : public QObject
{
    Q_OBJECT
public:
    // The host's special hotkeys; the helper only stores and reports them.
    enum HotkeyID : int
    {
        HAND_TOOL = 0,
        ZOOM_IN_TOOL = 1,
        ZOOM_OUT_TOOL = 2,
        SHOW_ORIGINAL = 3,
    };
    Q_ENUM(HotkeyID)

    ~SpecialHotkeyHelper() override;

    static SpecialHotkeyHelper* Instance();
    // Throws std::logic_error when the key is tracked already; the first id stays.
    static void TrackHotkey(HotkeyID id, Qt::Key key);
    static void HandlePressEvent(QKeyEvent* event);
    static void HandleReleaseEvent(QKeyEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void hotkeyActivated(SpecialHotkeyHelper::HotkeyID id, bool active);

public slots:
    void OnDeactivateAllHotkeys();

private:
    struct Entry
    {
        HotkeyID id;
        bool active;
    };

    SpecialHotkeyHelper();
    Entry* Find(QKeyEvent* event);

    // Key code to its hotkey, in ascending key order.
    std::map<int, Entry> m_hotkeys;
};
}
