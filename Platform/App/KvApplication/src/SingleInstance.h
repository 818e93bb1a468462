#pragma once

#include <string>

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
// Connects to a running instance and asks it to show itself; true when one answered. A stale
// socket file (nobody listening) is removed.
bool AskRunningInstanceToActivate();
// The message a later start sends.
constexpr char ACTIVATE_MESSAGE[] = "activate\n";
}
