#pragma once

// This thread's connection to the X server (private to the X11 backends).

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Native::X11
{
class Connection
{
public:
    // This thread's connection, opened on first use and reopened after a connection error;
    // null when no X server can be reached.
    static Connection* ForThisThread();
    // A new connection owned by the caller (the input thread keeps its own).
    static std::unique_ptr<Connection> Open();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* Get() const { return m_connection; }
    xcb_screen_t* Screen() const { return m_screen; }
    xcb_window_t Root() const { return m_screen->root; }
    bool HasError() const;

    xcb_atom_t Atom(const std::string& name);
    // Prefetches several atoms with one round trip.
    void InternAtoms(const std::vector<std::string>& names);

    bool HasShm();
    bool HasXFixes();
    bool HasRandr();
    bool HasXinerama();
    bool HasRes();

private:
    Connection(xcb_connection_t* connection, xcb_screen_t* screen);

    enum class Probe
    {
        Unknown,
        Present,
        Absent
    };

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen;
    std::map<std::string, xcb_atom_t> m_atoms;
    Probe m_shm = Probe::Unknown;
    Probe m_xfixes = Probe::Unknown;
    Probe m_randr = Probe::Unknown;
    Probe m_xinerama = Probe::Unknown;
    Probe m_res = Probe::Unknown;
};

// A reply that frees itself.
template <class T>
struct ReplyPtr : std::unique_ptr<T, void (*)(void*)>
{
    explicit ReplyPtr(T* reply = nullptr) : std::unique_ptr<T, void (*)(void*)>(reply, &free) {}
};

// Property helpers; every one answers empty when the window vanished.
// How much of a property is read: 32-bit values, and text.
constexpr std::uint32_t kCardinalWords = 1u << 20;
constexpr std::uint32_t kStringWords = 1u << 16;

// A property request sent without waiting for its answer, so that many go out in one round trip;
// not asked for a property that has no atom.
struct PropertyCookie
{
    bool asked = false;
    xcb_get_property_cookie_t cookie{};
};
PropertyCookie AskProperty(Connection& connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                           std::uint32_t words);
// The answer to an asked property; null when it was not asked or the window vanished.
ReplyPtr<xcb_get_property_reply_t> TakeProperty(Connection& connection, const PropertyCookie& cookie);
// The values of a property answer; empty when it has none of that format.
std::vector<std::uint32_t> CardinalsOf(const xcb_get_property_reply_t* reply);
std::string StringOf(const xcb_get_property_reply_t* reply);

std::vector<std::uint32_t> ReadCardinals(Connection& connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type);
std::string ReadString(Connection& connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
}
