#pragma once

// Helpers for tests that need an X server: the display of the test run, a window manager
// started and stopped by the test itself, and extra servers on free display numbers.

#include <string>
#include <sys/types.h>
#include <vector>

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

    // Starts xcompmgr on DISPLAY and waits (up to 10 s) until it owns _NET_WM_CM_S0.
    bool StartCompositor();
    void StopCompositor();

    // Starts a separate Xvfb on a free display; returns its name (":N"), empty on failure.
    // `extra` options are passed on (e.g. "-extension", "Composite").
    std::string StartXvfb(const std::string& screen = "1280x800x24", const std::vector<std::string>& extra = {});
    void StopXvfb();

    // Starts an Xvfb of its own with openbox on it and points DISPLAY at it, for a test program
    // that needs a window manager no other test meets. A server started right after another one
    // ended may be handed the display number whose old server is still going away, and openbox
    // then cannot connect: a fresh server is tried, three times in all. False when none would do.
    bool StartOwnDisplayWithWindowManager();

    ~XServerFixture();

private:
    pid_t m_wmPid = -1;
    pid_t m_xvfbPid = -1;
    pid_t m_compositorPid = -1;
    std::string m_configFolder;
};
}
