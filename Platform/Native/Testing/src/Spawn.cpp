#include "Spawn.h"

#include <chrono>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Native::Testing
{
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, int* stdinFd, int* stdoutFd)
{
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (stdinFd && pipe2(in, O_CLOEXEC) != 0)
        return -1;
    if (stdoutFd && pipe2(out, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd)
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (stdinFd)
    {
        close(in[0]);
        *stdinFd = in[1];
    }
    if (stdoutFd)
    {
        close(out[1]);
        *stdoutFd = out[0];
    }
    if (error != 0)
    {
        if (stdinFd)
            close(*stdinFd), *stdinFd = -1;
        if (stdoutFd)
            close(*stdoutFd), *stdoutFd = -1;
        return -1;
    }
    return pid;
}

void EndProcess(pid_t pid, int graceMs)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
}
