#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The per-user runtime files through which a later start of the program finds the running one.
// Plain POSIX: these run before the application object exists.
namespace Korvel::App::SingleInstance
{
// $XDG_RUNTIME_DIR, else "<temp>/korvel-runtime-<uid>" (created with mode 0700).
std::string RuntimeFolder();
// The file whose presence means that an installer is running.
std::string InstallerLockPath();
// The local socket on which the running instance listens.
std::string SocketPath();
// Connects to a running instance and hands it this process's arguments (without the program
// name), so that it shows itself or does what they ask; true when one answered. A stale socket
// file (nobody listening) is removed.
bool AskRunningInstanceToActivate();

// The message a later start sends: the line "activate", then each argument ended by a zero byte.
// The sender closes its side when the message is complete.
constexpr char ACTIVATE_MESSAGE[] = "activate\n";
// Longer messages are refused unread: nobody types a command line this long.
constexpr std::size_t MAX_ACTIVATION_MESSAGE = 64 * 1024;
std::string ActivationMessage(const std::vector<std::string>& arguments);
// The arguments of a complete message; false when it is not an activation message.
bool ParseActivationMessage(const std::string& message, std::vector<std::string>& arguments);
// The arguments this process was started with, without the program name.
std::vector<std::string> OwnArguments();
}
