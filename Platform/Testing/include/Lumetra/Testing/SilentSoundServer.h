#pragma once

// A sound server that takes connections and never says a word, and the override that points the
// process's sound clients at a server while it exists. Header only: tests and benchmarks use it.

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Lumetra::Testing
{
class SilentSoundServer
{
public:
    SilentSoundServer()
    {
        m_path = m_folder.path().toStdString() + "/native";
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      ::listen(m_socket, 8) == 0;
        if (m_listening)
            m_acceptor = std::thread([this] {
                const int client = ::accept(m_socket, nullptr, nullptr);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_client = client;
                m_changed.notify_all();
            });
    }
    ~SilentSoundServer() { HangUp(); }
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;

    bool Listening() const { return m_listening; }
    std::string Address() const { return "unix:" + m_path; }
    // Until a client has connected.
    bool WaitForClient()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_client >= 0; });
    }

    // Goes away: the client's connection ends and no new one can be made.
    void HangUp()
    {
        if (m_socket < 0)
            return;
        ::shutdown(m_socket, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        ::close(m_socket);
        m_socket = -1;
        ::unlink(m_path.c_str());
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_client >= 0)
        {
            ::shutdown(m_client, SHUT_RDWR);
            ::close(m_client);
        }
    }

private:
    QTemporaryDir m_folder;
    std::string m_path;
    int m_socket = -1;
    bool m_listening = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_client = -1;
    std::thread m_acceptor;
};

// Points the process's sound clients at another server while it exists.
class SoundServerOverride
{
public:
    explicit SoundServerOverride(const std::string& server)
    {
        if (const char* previous = std::getenv("PULSE_SERVER"))
            m_previous = previous;
        setenv("PULSE_SERVER", server.c_str(), 1);
    }
    ~SoundServerOverride()
    {
        if (m_previous)
            setenv("PULSE_SERVER", m_previous->c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
    }
    SoundServerOverride(const SoundServerOverride&) = delete;
    SoundServerOverride& operator=(const SoundServerOverride&) = delete;

private:
    std::optional<std::string> m_previous;
};
}
