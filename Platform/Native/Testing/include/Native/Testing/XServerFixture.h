#pragma once

// Helpers for tests that need an X server: the display of the test run, a window manager
// started and stopped by the test itself, and extra servers on free display numbers.

#include <string>
#include <sys/types.h>

namespace Native::Testing
{
class XServerFixture
{
public:
    // True when DISPLAY names a server that answers.
    static bool DisplayAvailable();

    // Starts openbox on DISPLAY and waits until it announces itself (up to 10 s).
    // False when it could not be started or another window manager runs.
    bool StartWindowManager();
    void StopWindowManager();
    bool WindowManagerRunning() const { return m_wmPid > 0; }

    // Starts a separate Xvfb on a free display; returns its name (":N"), empty on failure.
    std::string StartXvfb(const std::string& screen = "1280x800x24");
    void StopXvfb();

    ~XServerFixture();

private:
    pid_t m_wmPid = -1;
    pid_t m_xvfbPid = -1;
    std::string m_configFolder;
};
}
