// Test programs that link this file run with the program's own application object and an INI
// application store ("Lumetra"), as code that reaches the store through the running instance
// expects. LUMETRA_TEST_CONFIG_HOME points a child process at its parent's settings folder.

#include <Korvel/App/Application.h>
#include <Korvel/App/SettingsManager.h>

#include <cstdlib>
#include <memory>

QApplication* LumetraCreateTestApplication(int& argc, char** argv)
{
    if (const char* configHome = std::getenv("LUMETRA_TEST_CONFIG_HOME"))
        setenv("XDG_CONFIG_HOME", configHome, 1);
    auto* application = new Korvel::App::Application(argc, argv);
    application->SetSettingsManager(std::make_shared<Korvel::App::SettingsManager>("Lumetra", "Korvel"));
    return application;
}
