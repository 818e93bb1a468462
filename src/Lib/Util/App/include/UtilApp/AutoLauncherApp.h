#pragma once

#include "Korvel/App/IAutoLauncherLogic.h"
#include "Korvel/App/PriorityAutoLauncherLogic.h"
#include "Korvel/Core/Version.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Util
{
class IAutoLauncher;

// Product ids of the capture products with their priority for launch at login.
extern const std::map<QString, int> g_productNamePriority;

// What the program hands the launch-at-login logic: its application id (a version whose
// third part is absent gets 0 there), its executable and the one argument
// "--hideAppToTrayOnStart=true".
App::PriorityAutoLauncherLogic::Context MakeAutoLaunchContext(const std::string& organizationId,
                                                              const std::string& productId,
                                                              Core::Version version,
                                                              const std::string& autoLaunchId,
                                                              const QString& executablePath);

// The logic over the platform launcher for the product the customization describes.
std::unique_ptr<App::IAutoLauncherLogic> CreateAutoLauncherLogic(const App::ICustomizationManager& customization,
                                                                 const std::shared_ptr<IAutoLauncher>& launcher);

// The process-wide launch-at-login access point. Its first use needs the application object
// and its customization manager; when they are missing Instance() throws std::runtime_error
// and the next call tries again.
class AutoLauncherApp
{
public:
    static AutoLauncherApp& Instance();

    explicit AutoLauncherApp(std::unique_ptr<App::IAutoLauncherLogic> logic);
    ~AutoLauncherApp();
    AutoLauncherApp(const AutoLauncherApp&) = delete;
    AutoLauncherApp& operator=(const AutoLauncherApp&) = delete;

    bool AddToStartup();
    bool RemoveFromStartup();
    bool IsInStartup();

private:
    std::unique_ptr<App::IAutoLauncherLogic> m_logic;
};
}
