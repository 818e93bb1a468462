#pragma once

#include <QKeySequence>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

class QSocketNotifier;

namespace Korvel::App
{
// One X11 key combination: a key code and the modifier bits Shift, Control, Mod1 (Alt) and
// Mod4 (Meta).
struct KeyChord
{
    unsigned keycode = 0;
    unsigned modifiers = 0;

    bool operator<(const KeyChord& other) const
    {
        return std::tie(keycode, modifiers) < std::tie(other.keycode, other.modifiers);
    }
    bool operator==(const KeyChord& other) const
    {
        return keycode == other.keycode && modifiers == other.modifiers;
    }
};

// Passive key grabs on the root window of the application's X11 display, and the key presses
// they bring. The grabs are held by a connection of the grabber's own, whose socket the GUI
// thread watches: a press reaches the handler straight from the server, where the presses Qt
// reads come through its reader thread, which then wakes the GUI thread. Each chord is grabbed
// with the Caps Lock and Num Lock variants of its modifiers. X errors of the grabs are trapped
// with a temporary Xlib error handler: a chord that another client holds (BadAccess) is reported
// as not grabbed.
class X11KeyGrabber
{
public:
    using PressHandler = std::function<void(const KeyChord&)>;

    // Null when the application does not run on an X11 display or its display cannot be opened
    // again. Lives on the GUI thread: the presses are handled there.
    static std::unique_ptr<X11KeyGrabber> CreateForApplication(PressHandler onPress);
    ~X11KeyGrabber();

    X11KeyGrabber(const X11KeyGrabber&) = delete;
    X11KeyGrabber& operator=(const X11KeyGrabber&) = delete;

    // The chord of a sequence of exactly one chord whose key exists on the current keyboard map;
    // nothing for an empty or longer sequence, a modifier alone or an unknown key.
    std::optional<KeyChord> ChordOf(const QKeySequence& sequence) const;

    // False (and nothing left grabbed) when a variant could not be grabbed.
    bool Grab(const KeyChord& chord);
    // The chords this grabber holds of `chords` are let go, with one round trip to the server.
    void Ungrab(const std::vector<KeyChord>& chords);
    // The chords Grab would refuse now; the trial grabs are released at once, in one round trip
    // to the server however many chords are tried (two when earlier requests are still
    // unanswered). Never pass a chord this grabber holds.
    std::set<KeyChord> Refused(const std::vector<KeyChord>& chords) const;

private:
    struct Connection;
    X11KeyGrabber(std::unique_ptr<Connection> connection, PressHandler onPress);

    bool GrabVariants(const KeyChord& chord) const;
    // Asks for the grabs of every variant, without waiting for the server's answer.
    void RequestVariants(const KeyChord& chord) const;
    void UngrabVariants(const KeyChord& chord) const;
    // Handles every event the connection has, read or waiting on its socket.
    void ReadEvents();
    // Events a round trip read along with its reply wait in the connection's queue, where the
    // socket shows nothing more: they are handled once the event loop runs again.
    void ReadQueuedEventsLater() const;
    bool OnKeyPress(unsigned keycode, unsigned state, unsigned long time);
    bool OnKeyRelease(unsigned keycode, unsigned long time);

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    PressHandler m_onPress;
    std::function<void()> m_readEvents;
    std::set<KeyChord> m_grabbed;
    // Key codes of grabbed chords that are down, and the time each was last released; a press
    // of a key that is down, or one stamped with its release time, is an auto-repeat.
    std::set<unsigned> m_down;
    std::map<unsigned, unsigned long> m_releaseTimes;
    // Gone with the grabber, which a press handler may delete.
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
};
}
