#include "X11KeyGrabber.h"

#include "Native/KeyTranslator.h"

#include <QChar>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QX11Info>

#include <glog/logging.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <array>
#include <vector>

namespace Korvel::App
{
namespace
{
constexpr unsigned ChordModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
// The grab of a chord is repeated with these so that Caps Lock (Lock) and Num Lock (Mod2) do
// not hide the chord.
constexpr std::array<unsigned, 4> LockVariants = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// The first error of a key grab request on the trapped display reported while a trap is set
// (GUI thread only). Every other error goes to the handler the trap replaced.
Display* g_trappedDisplay = nullptr;
int g_trappedError = 0;
std::vector<unsigned long> g_failedSerials;
XErrorHandler g_previousHandler = nullptr;

int TrapKeyGrabErrors(Display* display, XErrorEvent* event)
{
    if (display == g_trappedDisplay && (event->request_code == X_GrabKey || event->request_code == X_UngrabKey))
    {
        if (g_trappedError == 0)
            g_trappedError = event->error_code;
        g_failedSerials.push_back(event->serial);
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

// Sets the trap for the requests made while it lives; Finish waits for the server's answer to
// them and gives back the error of the first failed one (0 when all succeeded).
class KeyGrabErrorTrap
{
public:
    explicit KeyGrabErrorTrap(Display* display) : m_display(display)
    {
        // Errors of earlier requests belong to the handler that was in place when they were made;
        // when the server has answered the last request sent, they have all been read already.
        if (NextRequest(m_display) - 1 != LastKnownRequestProcessed(m_display))
            XSync(m_display, False);
        g_trappedDisplay = m_display;
        g_trappedError = 0;
        g_failedSerials.clear();
        g_previousHandler = XSetErrorHandler(&TrapKeyGrabErrors);
    }

    ~KeyGrabErrorTrap()
    {
        if (!m_finished)
            Finish();
    }

    KeyGrabErrorTrap(const KeyGrabErrorTrap&) = delete;
    KeyGrabErrorTrap& operator=(const KeyGrabErrorTrap&) = delete;

    int Finish()
    {
        XSync(m_display, False);
        XSetErrorHandler(g_previousHandler);
        g_previousHandler = nullptr;
        g_trappedDisplay = nullptr;
        m_finished = true;
        return g_trappedError;
    }

    // The serial numbers of the failed requests, once finished.
    const std::vector<unsigned long>& FailedSerials() const { return g_failedSerials; }

private:
    Display* m_display;
    bool m_finished = false;
};

bool IsModifierKey(int key)
{
    switch (key)
    {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

unsigned X11Modifiers(Qt::KeyboardModifiers modifiers)
{
    unsigned mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}
}

struct X11KeyGrabber::Connection
{
    explicit Connection(Display* display) : display(display) {}
    ~Connection() { XCloseDisplay(display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;
    Window root = 0;
    int minKeycode = 0;
    int maxKeycode = 0;

    // The key code whose unshifted symbol is the Qt key; for a printable character that only a
    // shift level gives ("!"), the key code that carries it.
    unsigned KeycodeOf(int key, bool keypad) const
    {
        for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode)
        {
            const KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
            if (symbol == NoSymbol)
                continue;
            bool isKeypad = false;
            if (Native::QtKeyFromKeysym(static_cast<std::uint32_t>(symbol), &isKeypad) == key && isKeypad == keypad)
                return static_cast<unsigned>(keycode);
        }
        if (!keypad && key >= 0x20 && key <= 0xff)
        {
            const KeySym symbol = QChar(static_cast<ushort>(key)).toLower().unicode();
            return XKeysymToKeycode(display, symbol);
        }
        return 0;
    }
};

std::unique_ptr<X11KeyGrabber> X11KeyGrabber::CreateForApplication(PressHandler onPress)
{
    if (!QCoreApplication::instance() || !QX11Info::isPlatformX11())
        return nullptr;
    Display* application = QX11Info::display();
    if (!application)
        return nullptr;
    Display* own = XOpenDisplay(DisplayString(application));
    if (!own)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the display " << DisplayString(application)
                     << " cannot be opened for the key grabs";
        return nullptr;
    }
    auto connection = std::make_unique<Connection>(own);
    connection->root = DefaultRootWindow(connection->display);
    XDisplayKeycodes(connection->display, &connection->minKeycode, &connection->maxKeycode);
    return std::unique_ptr<X11KeyGrabber>(new X11KeyGrabber(std::move(connection), std::move(onPress)));
}

X11KeyGrabber::X11KeyGrabber(std::unique_ptr<Connection> connection, PressHandler onPress)
    : m_connection(std::move(connection))
    , m_notifier(new QSocketNotifier(ConnectionNumber(m_connection->display), QSocketNotifier::Read))
    , m_onPress(std::move(onPress))
    , m_readEvents([this] { ReadEvents(); })
{
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), m_readEvents);
}

X11KeyGrabber::~X11KeyGrabber()
{
    // Closing the connection would let the grabs go too, but only once the server gets to it:
    // here the keys are free for other clients when this returns.
    for (const KeyChord& chord : m_grabbed)
        UngrabVariants(chord);
    XSync(m_connection->display, False);
}

std::optional<KeyChord> X11KeyGrabber::ChordOf(const QKeySequence& sequence) const
{
    if (sequence.count() != 1)
        return std::nullopt;
    const int combined = sequence[0];
    const int key = combined & ~static_cast<int>(Qt::KeyboardModifierMask);
    const Qt::KeyboardModifiers modifiers(combined & static_cast<int>(Qt::KeyboardModifierMask));
    if (key == 0 || key == Qt::Key_unknown || IsModifierKey(key))
        return std::nullopt;
    const unsigned keycode = m_connection->KeycodeOf(key, modifiers.testFlag(Qt::KeypadModifier));
    ReadQueuedEventsLater();
    if (keycode == 0)
        return std::nullopt;
    return KeyChord{keycode, X11Modifiers(modifiers)};
}

bool X11KeyGrabber::Grab(const KeyChord& chord)
{
    const bool grabbed = GrabVariants(chord);
    ReadQueuedEventsLater();
    if (!grabbed)
        return false;
    m_grabbed.insert(chord);
    return true;
}

void X11KeyGrabber::Ungrab(const std::vector<KeyChord>& chords)
{
    bool any = false;
    for (const KeyChord& chord : chords)
    {
        if (m_grabbed.erase(chord) == 0)
            continue;
        any = true;
        UngrabVariants(chord);
        // A key of the chord that is down now ends with no release reaching us.
        m_down.erase(chord.keycode);
    }
    // Done when this returns: the keys are free for other clients at once.
    if (any)
        XSync(m_connection->display, False);
    ReadQueuedEventsLater();
}

std::set<KeyChord> X11KeyGrabber::Refused(const std::vector<KeyChord>& chords) const
{
    Display* display = m_connection->display;
    // The requests of each chord, as the serial numbers [first, end) its errors come back with.
    std::vector<std::pair<unsigned long, unsigned long>> requests;
    KeyGrabErrorTrap trap(display);
    for (const KeyChord& chord : chords)
    {
        const unsigned long first = NextRequest(display);
        RequestVariants(chord);
        requests.emplace_back(first, NextRequest(display));
    }
    // Every trial grab goes again, those that did succeed for a refused chord too; the grabs
    // other clients hold stay theirs. The server answers the grabs and the releases in one wait
    // (none of these chords is one this grabber holds), and the keys are free again when it ends.
    for (const KeyChord& chord : chords)
        UngrabVariants(chord);
    trap.Finish();
    std::set<KeyChord> refused;
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (const unsigned long serial : trap.FailedSerials())
            if (serial >= requests[i].first && serial < requests[i].second)
                refused.insert(chords[i]);
    ReadQueuedEventsLater();
    return refused;
}

bool X11KeyGrabber::GrabVariants(const KeyChord& chord) const
{
    Display* display = m_connection->display;
    KeyGrabErrorTrap trap(display);
    RequestVariants(chord);
    const int error = trap.Finish();
    if (error == 0)
        return true;
    VLOG(1) << __PRETTY_FUNCTION__ << ": key code " << chord.keycode << " with modifiers " << chord.modifiers
            << " cannot be grabbed, X error " << error;
    // Releases the variants that did succeed; those held by other clients stay theirs.
    UngrabVariants(chord);
    XSync(display, False);
    return false;
}

void X11KeyGrabber::RequestVariants(const KeyChord& chord) const
{
    for (const unsigned variant : LockVariants)
        XGrabKey(m_connection->display, static_cast<int>(chord.keycode), chord.modifiers | variant, m_connection->root,
                 False, GrabModeAsync, GrabModeAsync);
}

void X11KeyGrabber::UngrabVariants(const KeyChord& chord) const
{
    for (const unsigned variant : LockVariants)
        XUngrabKey(m_connection->display, static_cast<int>(chord.keycode), chord.modifiers | variant,
                   m_connection->root);
}

void X11KeyGrabber::ReadEvents()
{
    Display* display = m_connection->display;
    const std::weak_ptr<bool> alive = m_lifetime;
    // XPending reads what the socket has without blocking.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress || event.type == KeyRelease)
        {
            // The key was the user's last input, though the application's connection never saw
            // it: the windows a hotkey shows take the focus with its time, where the time of an
            // older input would let the server and the window manager refuse them the focus.
            QX11Info::setAppTime(event.xkey.time);
            QX11Info::setAppUserTime(event.xkey.time);
        }
        if (event.type == KeyPress)
            OnKeyPress(event.xkey.keycode, event.xkey.state, event.xkey.time);
        else if (event.type == KeyRelease)
            OnKeyRelease(event.xkey.keycode, event.xkey.time);
        else if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
        if (alive.expired())
            return;
    }
}

void X11KeyGrabber::ReadQueuedEventsLater() const
{
    if (XEventsQueued(m_connection->display, QueuedAlready) == 0)
        return;
    QTimer::singleShot(0, m_notifier.get(), m_readEvents);
}

bool X11KeyGrabber::OnKeyPress(unsigned keycode, unsigned state, unsigned long time)
{
    const KeyChord chord{keycode, state & ChordModifierMask};
    if (m_grabbed.count(chord) == 0)
        return false;
    const auto released = m_releaseTimes.find(keycode);
    const bool repeat = m_down.count(keycode) != 0 || (released != m_releaseTimes.end() && released->second == time);
    m_down.insert(keycode);
    if (!repeat && m_onPress)
        m_onPress(chord);
    return true;
}

bool X11KeyGrabber::OnKeyRelease(unsigned keycode, unsigned long time)
{
    const bool ours = m_down.erase(keycode) != 0;
    if (ours)
        m_releaseTimes[keycode] = time;
    return ours;
}
}
