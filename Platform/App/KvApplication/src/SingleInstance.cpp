#include "SingleInstance.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Korvel::App::SingleInstance
{
namespace
{
std::string ExecutableName()
{
    char buffer[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return "lumetra";
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

std::string RuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    const char* temp = std::getenv("TMPDIR");
    const std::string folder =
        std::string(temp && *temp ? temp : "/tmp") + "/korvel-runtime-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700); // an existing folder is fine
    return folder;
}

std::string InstallerLockPath()
{
    return RuntimeFolder() + "/korvel-installer.lock";
}

std::string SocketPath()
{
    return RuntimeFolder() + "/korvel-" + ExecutableName() + ".sock";
}

bool AskRunningInstanceToActivate()
{
    const std::string path = SocketPath();
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path))
        return false;
    struct stat status{};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;

    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        const bool stale = errno == ECONNREFUSED;
        close(socketFd);
        if (stale)
            unlink(path.c_str());
        return false;
    }
    const std::string message = ActivationMessage(OwnArguments());
    bool sent = message.size() <= MAX_ACTIVATION_MESSAGE;
    for (std::size_t done = 0; sent && done < message.size();)
    {
        const ssize_t written = send(socketFd, message.data() + done, message.size() - done, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        sent = written > 0;
        if (sent)
            done += static_cast<std::size_t>(written);
    }
    close(socketFd);
    return sent;
}

std::string ActivationMessage(const std::vector<std::string>& arguments)
{
    std::string message = ACTIVATE_MESSAGE;
    for (const std::string& argument : arguments)
    {
        message += argument;
        message += '\0';
    }
    return message;
}

bool ParseActivationMessage(const std::string& message, std::vector<std::string>& arguments)
{
    const std::string header = ACTIVATE_MESSAGE;
    if (message.compare(0, header.size(), header) != 0)
        return false;
    arguments.clear();
    std::size_t from = header.size();
    while (from < message.size())
    {
        const std::size_t end = message.find('\0', from);
        if (end == std::string::npos)
            return false; // cut short
        arguments.push_back(message.substr(from, end - from));
        from = end + 1;
    }
    return true;
}

std::vector<std::string> OwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t from = all.find('\0'); // after the program name
    while (from != std::string::npos && from + 1 < all.size())
    {
        const std::size_t end = all.find('\0', from + 1);
        arguments.push_back(all.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1));
        from = end;
    }
    return arguments;
}
}
