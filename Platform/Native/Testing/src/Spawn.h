#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Native::Testing
{
// Starts a program with an argument list (no shell). `stdinFd`/`stdoutFd` receive the
// parent's ends of pipes when not null; otherwise the child reads /dev/null and writes to
// the parent's stderr. Returns -1 on failure.
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, int* stdinFd, int* stdoutFd);
// Sends SIGTERM, waits up to `graceMs`, then SIGKILL and waits.
void EndProcess(pid_t pid, int graceMs = 3000);
}
