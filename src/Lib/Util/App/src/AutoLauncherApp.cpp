#include "UtilApp/AutoLauncherApp.h"

#include "UtilApp/CommandLineParameters.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Util/IAutoLauncher.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace Korvel::Util
{
const std::map<QString, int> g_productNamePriority = {
    {QStringLiteral("pellora"), 2},
    {QStringLiteral("vistrel"), 1},
    {QStringLiteral("lumetra"), 0},
};

App::PriorityAutoLauncherLogic::Context MakeAutoLaunchContext(const std::string& organizationId,
                                                              const std::string& productId,
                                                              Core::Version version,
                                                              const std::string& autoLaunchId,
                                                              const QString& executablePath)
{
    if (version[2] == Core::Version::ABSENT)
        version[2] = 0;
    return {App::ProductAppID(QString::fromStdString(organizationId), QString::fromStdString(productId), version,
                              QString::fromStdString(autoLaunchId)),
            QDir::toNativeSeparators(executablePath),
            {QString::fromStdString(CommandLineParameters::GetCmdParamHideAppToTrayOnStart())}};
}

std::unique_ptr<App::IAutoLauncherLogic> CreateAutoLauncherLogic(const App::ICustomizationManager& customization,
                                                                 const std::shared_ptr<IAutoLauncher>& launcher)
{
    const auto context = MakeAutoLaunchContext(customization.GetOrganizationId(), customization.GetProductId(),
                                               customization.GetProductVersion(),
                                               customization.GetApplicationAutoLaunchId(),
                                               QCoreApplication::applicationFilePath());
    return std::make_unique<App::PriorityAutoLauncherLogic>(launcher, context, g_productNamePriority);
}

namespace
{
std::unique_ptr<App::IAutoLauncherLogic> LogicOfTheRunningApplication()
{
    App::Application* application = App::Application::Instance();
    if (!application)
        throw std::runtime_error("Launch at login needs the application object");
    const std::shared_ptr<App::ICustomizationManager> customization = application->GetCustomizationManager();
    if (!customization)
        throw std::runtime_error("Launch at login needs the customization manager");
    return CreateAutoLauncherLogic(*customization, GetDefaultImplAutoLauncher());
}
}

AutoLauncherApp& AutoLauncherApp::Instance()
{
    static AutoLauncherApp instance(LogicOfTheRunningApplication());
    return instance;
}

AutoLauncherApp::AutoLauncherApp(std::unique_ptr<App::IAutoLauncherLogic> logic)
    : m_logic(std::move(logic))
{
    if (!m_logic)
        throw std::logic_error("AutoLauncherApp needs a launch-at-login logic");
}

AutoLauncherApp::~AutoLauncherApp() = default;

bool AutoLauncherApp::AddToStartup()
{
    return m_logic->AddToStartup();
}

bool AutoLauncherApp::RemoveFromStartup()
{
    return m_logic->RemoveFromStartup();
}

bool AutoLauncherApp::IsInStartup()
{
    return m_logic->IsInStartup();
}
}
