#include "XcbConnection.h"

#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>
#include <xcb/xinerama.h>

#include <glog/logging.h>

#include <cstdlib>
#include <cstring>

namespace Native::X11
{
namespace
{
thread_local std::unique_ptr<Connection> t_connection;
}

Connection::Connection(xcb_connection_t* connection, xcb_screen_t* screen)
    : m_connection(connection), m_screen(screen)
{
}

Connection::~Connection()
{
    xcb_disconnect(m_connection);
}

std::unique_ptr<Connection> Connection::Open()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (!connection || xcb_connection_has_error(connection))
    {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
    {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<Connection>(new Connection(connection, it.data));
}

Connection* Connection::ForThisThread()
{
    if (t_connection && t_connection->HasError())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the X connection broke; opening a new one";
        t_connection.reset();
    }
    if (!t_connection)
        t_connection = Open();
    return t_connection.get();
}

bool Connection::HasError() const
{
    return xcb_connection_has_error(m_connection) != 0;
}

xcb_atom_t Connection::Atom(const std::string& name)
{
    auto found = m_atoms.find(name);
    if (found != m_atoms.end())
        return found->second;
    InternAtoms({name});
    found = m_atoms.find(name);
    return found == m_atoms.end() ? static_cast<xcb_atom_t>(XCB_ATOM_NONE) : found->second;
}

void Connection::InternAtoms(const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, xcb_intern_atom_cookie_t>> cookies;
    for (const std::string& name : names)
        if (!m_atoms.count(name))
            cookies.emplace_back(name, xcb_intern_atom(m_connection, 0, name.size(), name.c_str()));
    for (auto& [name, cookie] : cookies)
    {
        ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        if (reply)
            m_atoms[name] = reply->atom;
    }
}

bool Connection::HasShm()
{
    if (m_shm == Probe::Unknown)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &xcb_shm_id);
        bool present = data && data->present;
        if (present)
        {
            ReplyPtr<xcb_shm_query_version_reply_t> version(
                xcb_shm_query_version_reply(m_connection, xcb_shm_query_version(m_connection), nullptr));
            present = version != nullptr;
        }
        m_shm = present ? Probe::Present : Probe::Absent;
    }
    return m_shm == Probe::Present;
}

bool Connection::HasXFixes()
{
    if (m_xfixes == Probe::Unknown)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
        bool present = data && data->present;
        if (present)
        {
            ReplyPtr<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
                m_connection, xcb_xfixes_query_version(m_connection, 4, 0), nullptr));
            present = version && version->major_version >= 1;
        }
        m_xfixes = present ? Probe::Present : Probe::Absent;
    }
    return m_xfixes == Probe::Present;
}

bool Connection::HasRandr()
{
    if (m_randr == Probe::Unknown)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &xcb_randr_id);
        bool present = data && data->present;
        if (present)
        {
            ReplyPtr<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
                m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr));
            present = version && (version->major_version > 1 || version->minor_version >= 3);
        }
        m_randr = present ? Probe::Present : Probe::Absent;
    }
    return m_randr == Probe::Present;
}

bool Connection::HasXinerama()
{
    if (m_xinerama == Probe::Unknown)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &xcb_xinerama_id);
        bool present = data && data->present;
        if (present)
        {
            ReplyPtr<xcb_xinerama_is_active_reply_t> active(
                xcb_xinerama_is_active_reply(m_connection, xcb_xinerama_is_active(m_connection), nullptr));
            present = active && active->state;
        }
        m_xinerama = present ? Probe::Present : Probe::Absent;
    }
    return m_xinerama == Probe::Present;
}

bool Connection::HasRes()
{
    if (m_res == Probe::Unknown)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(m_connection, &xcb_res_id);
        bool present = data && data->present;
        if (present)
        {
            ReplyPtr<xcb_res_query_version_reply_t> version(
                xcb_res_query_version_reply(m_connection, xcb_res_query_version(m_connection, 1, 2), nullptr));
            present = version && (version->server_major > 1 || version->server_minor >= 2);
        }
        m_res = present ? Probe::Present : Probe::Absent;
    }
    return m_res == Probe::Present;
}

PropertyCookie AskProperty(Connection& connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                           std::uint32_t words)
{
    if (property == XCB_ATOM_NONE)
        return {};
    return {true, xcb_get_property(connection.Get(), 0, window, property, type, 0, words)};
}

ReplyPtr<xcb_get_property_reply_t> TakeProperty(Connection& connection, const PropertyCookie& cookie)
{
    return ReplyPtr<xcb_get_property_reply_t>(
        cookie.asked ? xcb_get_property_reply(connection.Get(), cookie.cookie, nullptr) : nullptr);
}

std::vector<std::uint32_t> CardinalsOf(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE)
        return {};
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    return std::vector<std::uint32_t>(data, data + count);
}

std::string StringOf(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return {};
    const int length = xcb_get_property_value_length(reply);
    return std::string(static_cast<const char*>(xcb_get_property_value(reply)), length);
}

std::vector<std::uint32_t> ReadCardinals(Connection& connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type)
{
    return CardinalsOf(TakeProperty(connection, AskProperty(connection, window, property, type, kCardinalWords)).get());
}

std::string ReadString(Connection& connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return StringOf(TakeProperty(connection, AskProperty(connection, window, property, type, kStringWords)).get());
}
}
