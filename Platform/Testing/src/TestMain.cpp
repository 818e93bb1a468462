#include "Lumetra/Testing/TestEnvironment.h"

#include "SkippedTestsLog.h"

#include "Korvel/Util/ClosedWindowGuard.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glog/logging.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
std::string g_home;

std::string MakeTemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumetra-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home folder");
    return pattern;
}

void PointUserFoldersAt(const std::string& home)
{
    namespace fs = std::filesystem;
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_CONFIG_HOME", ".config"}, {"XDG_CACHE_HOME", ".cache"}, {"XDG_DATA_HOME", ".local/share"}};
    setenv("HOME", home.c_str(), 1);
    for (const auto& [variable, relative] : folders)
    {
        const fs::path folder = fs::path(home) / relative;
        fs::create_directories(folder);
        setenv(variable, folder.c_str(), 1);
    }
    // The runtime folder holds the program's single-instance socket and the installer's lock: two
    // test programs of one name running side by side (one program registered as several tests)
    // would otherwise take each other's socket or see each other's lock.
    const fs::path runtime = fs::path(home) / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// The software OpenGL driver is unloaded when the program closes its X display, while blocks that
// only the driver's own data still points to are alive: the leak check at exit would count them as
// ours, with stacks into code no longer mapped. Keeping the driver's modules loaded leaves those
// blocks reachable, as they are while the driver runs.
int PinGraphicsDriver(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
}

// A test program that needs the program's own application object (code that reaches services
// through the running instance) defines this and returns one; others get a plain QApplication.
QApplication* LumetraCreateTestApplication(int& argc, char** argv) __attribute__((weak));

namespace Lumetra::Testing
{
const std::string& TemporaryHome()
{
    return g_home;
}
}

int main(int argc, char** argv)
{
    g_home = MakeTemporaryHome();
    PointUserFoldersAt(g_home);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);

    google::InitGoogleLogging(argv[0]);
    // Log lines go to the test's output, which CTest shows for failing tests only.
    FLAGS_logtostderr = true;

    testing::InitGoogleMock(&argc, argv);
    Lumetra::Testing::LogSkippedTestsIfAsked(argv[0]);
    std::unique_ptr<QApplication> application(LumetraCreateTestApplication ? LumetraCreateTestApplication(argc, argv)
                                                                           : new QApplication(argc, argv));
    // As the program's application object does.
    Korvel::Util::InstallClosedWindowGuard(application.get());
    const int result = RUN_ALL_TESTS();
    dl_iterate_phdr(PinGraphicsDriver, nullptr);
    application.reset();

    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
    return result;
}
