#pragma once

// The audio-capture component's entry points, backed by PulseAudio: the "installed component"
// is the sound server itself, which the program cannot install or remove, and the system
// device is the monitor of the default sink (what the computer plays).

#include <optional>
#include <string>

namespace Native
{
// Set by a failing call: the failure in words.
struct AceError
{
    std::string description;
};

// The sound server's version; empty when no server answers within 2 s.
std::optional<std::string> ACEGetInstalledVersion();
// Nothing can be installed: always empty.
std::optional<std::string> ACEGetInstallableVersion();
// Not supported: false, with `*error` set when given.
bool ACEInstall(int options, std::optional<AceError>* error);
bool ACEUninstall(int options, std::optional<AceError>* error);
// The uid (source name) of the default sink's monitor. Without a server or a default sink:
// an empty text and `*error` set. While the default sink stays, every call gives the same uid.
std::string ACECreateSystemDevice(int options, std::optional<AceError>* error);
// The monitor belongs to the server: nothing to delete.
void ACEDeleteDevice(const std::string& uid);
} // namespace Native
