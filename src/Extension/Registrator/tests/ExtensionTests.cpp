#include "ExtensionRegistrator/ActiveWindowShower.h"
#include "ExtensionRegistrator/Dock.h"
#include "ExtensionRegistrator/Register.h"

#include "ModuleRunner/ModuleRunner.h"
#include "ModuleRunner/RegisterModuleIoC.h"

#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Native/DockStandIn.h"

#include <Hypodermic/Container.h>
#include <Hypodermic/ContainerBuilder.h>

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace M = Korvel::Rv::Module;
namespace Ext = Korvel::Rv::Extension;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using Journal = std::vector<std::string>;

// A module of interface I that notes which extensions it got and when its window was shown.
template <class I>
class Module : public I, public M::AbstractModule
{
public:
    Module(std::string name, Journal& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    void SetHandler(M::IHandler*) override {}
    void AttachExtension(const std::shared_ptr<Ext::IExtension>& extension) override
    {
        M::AbstractModule::AttachExtension(extension);
        m_journal.push_back(m_name + (dynamic_cast<Ext::Dock*>(extension.get()) ? " got Dock" : " got shower"));
    }
    void Shown() { m_journal.push_back(m_name + ".ShowActiveWindow"); }
    const std::list<std::shared_ptr<Ext::IExtension>>& GetAttached() const { return GetExtensions(); }

protected:
    void DoActivate() override {}
    void DoDeactivate() override {}

private:
    std::string m_name;
    Journal& m_journal;
};

template <class I>
class WindowModule : public Module<I>, public Korvel::Rv::IShowActiveWindow
{
public:
    using Module<I>::Module;
    void ShowActiveWindow() override { this->Shown(); }
};

class Common : public Module<M::Common::IModule>
{
public:
    using Module::Module;
    void ShowSettingsDialog(Korvel::Rv::UI::SettingDialogPage) override {}
    void ShowAboutDialog() override {}
    void ShowUpdatesDialog() override {}
    void HideAllActiveWindows() override {}
    bool ProcessAction(const std::string&) override { return true; }
};

class Launcher : public WindowModule<M::Launcher::IModule>
{
public:
    using WindowModule::WindowModule;
};

class Capturing : public WindowModule<M::Capturing::IModule>
{
public:
    using WindowModule::WindowModule;
    void StopCapture() override {}
};

class Editing : public WindowModule<M::Editing::IModule>
{
public:
    using WindowModule::WindowModule;
    void ActivateAndOpenProject(const Korvel::ioPath&) override {}
    bool CanBeReleased() const override { return true; }
};

class Screenshoting : public Module<M::Screenshoting::IModule>
{
public:
    using Module::Module;
};

// The main program's extension set-up with the five module kinds and the real runner.
class ExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hypodermic::ContainerBuilder builder;
        Ext::Register(builder);
        Ext::RegisterActiveWindowShower(builder);
        Add<M::Common::IModule, Common>(builder, "Common");
        Add<M::Launcher::IModule, Launcher>(builder, "Launcher");
        Add<M::Capturing::IModule, Capturing>(builder, "Capturing");
        Add<M::Editing::IModule, Editing>(builder, "Editing");
        Add<M::Screenshoting::IModule, Screenshoting>(builder, "Screenshoting");
        container = builder.build();
        runner = std::make_unique<Korvel::Rv::ModuleRunner>();
        runner->Configure(container);
    }

    void TearDown() override
    {
        runner.reset();
        QCoreApplication::sendPostedEvents();
    }

    template <class I, class T>
    void Add(Hypodermic::ContainerBuilder& builder, const std::string& name)
    {
        builder
            .registerInstanceFactory(
                [this, name](Hypodermic::ComponentContext&) { return std::make_shared<T>(name, journal); })
            .template named<M::IModule>(M::ModuleKey<I>());
    }

    Journal journal;
    std::shared_ptr<Hypodermic::Container> container;
    std::unique_ptr<Korvel::Rv::ModuleRunner> runner;
};
}

TEST_F(ExtensionTest, OnlyModulesThatShowAWindowGetTheShowerAndTheDock)
{
    runner->RunModules(M::Normal, "");
    runner->GetModule<M::Editing::IModule>();
    runner->GetModule<M::Screenshoting::IModule>();

    EXPECT_THAT(journal, ElementsAre("Capturing got Dock", "Capturing got shower", "Launcher got Dock",
                                     "Launcher got shower", "Editing got Dock", "Editing got shower"));
}

TEST_F(ExtensionTest, DockClickShowsTheWindowOfTheActiveModuleOnly)
{
    runner->RunModules(M::Normal, "");
    runner->Activate(runner->GetModule<M::Capturing::IModule>());
    journal.clear();

    Native::DockStandIn::Instance().Click();

    // The Dock and the shower are two extensions; the Dock alone answers the click.
    EXPECT_THAT(journal, ElementsAre("Capturing.ShowActiveWindow"));
}

TEST_F(ExtensionTest, ReleasedEditorIsSkippedAndANewOneIsAppended)
{
    runner->RunModules(M::Normal, "");
    runner->Activate(runner->GetModule<M::Editing::IModule>());
    runner->Activate(runner->GetModule<M::Launcher::IModule>());
    runner->ReleaseModule(M::ModuleKey<M::Editing::IModule>());
    QCoreApplication::sendPostedEvents();
    journal.clear();

    Native::DockStandIn::Instance().Click();
    EXPECT_THAT(journal, ElementsAre("Launcher.ShowActiveWindow"));

    runner->Activate(runner->GetModule<M::Editing::IModule>());
    journal.clear();
    Native::DockStandIn::Instance().Click();
    EXPECT_THAT(journal, ElementsAre("Editing.ShowActiveWindow"));
}

TEST_F(ExtensionTest, DockClickAfterTheDockIsGoneCallsNothing)
{
    runner->RunModules(M::Normal, "");
    runner->Activate(runner->GetModule<M::Launcher::IModule>());
    runner.reset();
    journal.clear();

    Native::DockStandIn::Instance().Click();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ExtensionTest, ShowActiveWindowResolvesToTheRunnersShower)
{
    runner->RunModules(M::Normal, "");
    auto* launcher = dynamic_cast<Launcher*>(runner->GetModule<M::Launcher::IModule>());
    const std::shared_ptr<Korvel::Rv::IShowActiveWindow> resolved = container->resolve<Korvel::Rv::IShowActiveWindow>();

    std::shared_ptr<Ext::IExtension> runnersShower;
    for (const auto& extension : launcher->GetAttached())
    {
        if (!dynamic_cast<Ext::Dock*>(extension.get()))
            runnersShower = extension;
    }
    ASSERT_TRUE(runnersShower);
    EXPECT_EQ(dynamic_cast<Korvel::Rv::IShowActiveWindow*>(runnersShower.get()), resolved.get());
}

TEST(ActiveWindowShowerTest, AttachesNeitherHandlersNorGoneModules)
{
    Ext::ActiveWindowShower shower;
    Journal journal;
    std::weak_ptr<M::IModule> gone;
    {
        auto launcher = std::make_shared<Launcher>("Launcher", journal);
        gone = launcher;
        EXPECT_TRUE(shower.AttchToModule(launcher));
        EXPECT_FALSE(shower.AttchToModule(std::make_shared<Screenshoting>("Screenshoting", journal)));
    }
    EXPECT_FALSE(shower.AttchToModule(gone));
    EXPECT_FALSE(shower.AttchToHandler(std::weak_ptr<M::IHandler>()));
    shower.ShowActiveWindow(); // the expired entry is skipped
    EXPECT_THAT(journal, IsEmpty());
}
