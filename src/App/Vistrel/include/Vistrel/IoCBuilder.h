#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/ContainerBuilder.h>

#include <memory>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
// Builds the program's one container: the configuration functions below in this order, then the
// module runner's registrations. The builder is gone when this returns, also on an exception.
std::shared_ptr<Hypodermic::Container> CreateIoCContainer(const ContainerContext& context);

// The configuration functions of the container, in the order CreateIoCContainer calls them
// (ConfigureCaptureSettings and ConfigureUserSettings, second and third, come with the settings
// registration library). Each adds registrations to the builder and resolves nothing.
void ConfigureCoreTime(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureRvCore(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureScheduler(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureKorvelApp(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureApplicationControllers(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureGuiWidgets(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureTracking(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureServices(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureMenu(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
void ConfigureExtensions(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);

// The registrations of the service libraries, merged into `builder` in their fixed order.
void RegisterServices(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);

// The one-time look-and-feel set-up behind the container's look-and-feel manager.
std::shared_ptr<App::ILookAndFeelManager> InitializeLookAndFeelManager(Hypodermic::ComponentContext& context);
}
