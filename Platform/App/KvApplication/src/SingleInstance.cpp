#include "SingleInstance.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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
    const std::size_t length = std::strlen(ACTIVATE_MESSAGE);
    const bool sent = send(socketFd, ACTIVATE_MESSAGE, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
    close(socketFd);
    return sent;
}
}
