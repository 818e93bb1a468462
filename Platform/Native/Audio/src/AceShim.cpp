#include "Native/AceShim.h"

#include "Native/PulseConnection.h"

#include <glog/logging.h>

namespace Native
{
namespace
{
void SetError(std::optional<AceError>* error, const std::string& description)
{
    if (error)
        *error = AceError{description};
}
} // namespace

std::optional<std::string> ACEGetInstalledVersion()
{
    const std::optional<PulseServerInfo> server = PulseBackend()->ServerInfo();
    if (!server)
        return std::nullopt;
    return server->version;
}

std::optional<std::string> ACEGetInstallableVersion()
{
    return std::nullopt;
}

bool ACEInstall(int, std::optional<AceError>* error)
{
    SetError(error, "Installing the audio component is not supported on this platform");
    return false;
}

bool ACEUninstall(int, std::optional<AceError>* error)
{
    SetError(error, "Removing the audio component is not supported on this platform");
    return false;
}

std::string ACECreateSystemDevice(int, std::optional<AceError>* error)
{
    const std::shared_ptr<IPulseBackend> backend = PulseBackend();
    const std::optional<PulseServerInfo> server = backend->ServerInfo();
    if (!server)
    {
        SetError(error, "The sound server does not answer");
        return {};
    }
    if (server->defaultSinkName.empty())
    {
        SetError(error, "The sound server has no default output");
        return {};
    }
    const std::optional<PulseSinkInfo> sink = backend->SinkByName(server->defaultSinkName);
    if (!sink || sink->monitorSourceName.empty())
    {
        SetError(error, "The default output \"" + server->defaultSinkName + "\" has no monitor");
        return {};
    }
    return sink->monitorSourceName;
}

void ACEDeleteDevice(const std::string&)
{
}
} // namespace Native
