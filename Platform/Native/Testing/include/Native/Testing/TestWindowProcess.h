#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Native::Testing
{
// One rv-native-testwin process with its window.
class TestWindowProcess
{
public:
    // Starts the program with the given options and waits (up to 10 s) for its window.
    explicit TestWindowProcess(const std::vector<std::string>& arguments);
    ~TestWindowProcess();
    TestWindowProcess(const TestWindowProcess&) = delete;
    TestWindowProcess& operator=(const TestWindowProcess&) = delete;

    bool Ready() const { return m_window != 0; }
    std::uint32_t Window() const { return m_window; }
    pid_t Pid() const { return m_pid; }
    // The next line the program prints (without the line end), waiting up to `timeoutMs`;
    // empty when none came. With --report-clicks a press prints "CLICK <x> <y> <button>".
    std::string ReadLine(int timeoutMs);
    // Ends the program and waits for it, and until the server has destroyed its window.
    void Close();

    static std::string ProgramPath();

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::uint32_t m_window = 0;
};
}
