// What the recording module leaves behind when it goes: its states go with it even when no event
// loop runs any more (as when the program quits), and the hotkey settings its shortcut observer
// is registered with are the ones it unregisters from, kept alive until then. The program's
// composition root with counting stand-ins, one new object per request.

#include "RecordingModuleRig.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"

#include <Hypodermic/ContainerBuilder.h>

#include <QAction>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Testing::RecordingModuleRig;

// Screen prompts that are never shown, counted while they live.
class CountedPrompt : public Rv::Service::ScreenPrompt::IScreenPromptManager
{
public:
    explicit CountedPrompt(int& alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~CountedPrompt() override { --m_alive; }
    bool IsEnabled(ScreenPromptType) const override { return false; }
    void Show(ScreenPromptType, const std::function<void()>& done) override { done(); }
    void Hide() override {}

private:
    int& m_alive;
};

std::shared_ptr<Rv::Module::Capturing::Module> MakeModule(RecordingModuleRig& rig,
                                                          const std::shared_ptr<Rv::Module::Capturing::Factory>& factory)
{
    return std::make_shared<Rv::Module::Capturing::Module>(factory, rig.container->resolve<Rv::IExternalStimulusHandler>(),
                                                           rig.container->resolve<Rv::Tracking::IStatisticsManager>());
}

TEST(ModuleLifetime, ItsStatesGoWithTheModuleWithoutAnEventLoop)
{
    int alive = 0;
    RecordingModuleRig rig([&alive](Hypodermic::ContainerBuilder& builder) {
        builder.registerInstanceFactory([&alive](Hypodermic::ComponentContext&) {
            return std::shared_ptr<Rv::Service::ScreenPrompt::IScreenPromptManager>(std::make_shared<CountedPrompt>(alive));
        });
    });
    const auto factory = rig.container->resolve<Rv::Module::Capturing::Factory>();
    Testing::RunnerRequests handler;
    Rv::CapturePreset::Storage storage;
    auto module = MakeModule(rig, factory);
    module->SetHandler(&handler);
    module->RegisterCapturePresets(storage);
    const int withoutStates = alive;

    // The configuring state with the area over the desktop, then a recording state selecting
    // its area.
    module->Activate();
    ASSERT_TRUE(std::dynamic_pointer_cast<Rv::Module::Capturing::Preset>(storage.Get("Capture-RegionCapture"))
                    ->TryActivate());
    ASSERT_EQ(alive, withoutStates + 2) << "each state holds a prompt of its own";

    // No event loop runs from here on: nothing deferred would ever happen.
    module.reset();
    EXPECT_EQ(alive, withoutStates) << "both states are deleted with the module";
}

// Hotkey settings noting who registers with which of them and whether each still lives.
class NotedHotkeySettings : public Rv::HotkeySettings
{
public:
    struct Registration
    {
        std::weak_ptr<const NotedHotkeySettings> settings;
        Rv::IHotkeySettingsObserver* observer;
        bool registered;
    };

    NotedHotkeySettings(const std::shared_ptr<Rv::IApplicationSettingsManager>& store,
                        std::vector<Registration>& registrations)
        : HotkeySettings(store)
        , m_registrations(registrations)
    {
    }
    void RegisterEventHandler(Rv::IHotkeySettingsObserver* observer) override
    {
        m_registrations.push_back({m_self, observer, true});
        HotkeySettings::RegisterEventHandler(observer);
    }
    void UnregisterEventHandler(Rv::IHotkeySettingsObserver* observer) override
    {
        m_registrations.push_back({m_self, observer, false});
        HotkeySettings::UnregisterEventHandler(observer);
    }

    // Set by its maker right after making it.
    std::weak_ptr<const NotedHotkeySettings> m_self;

private:
    std::vector<Registration>& m_registrations;
};

TEST(ModuleLifetime, TheHotkeySettingsItObservesLiveUntilItUnregistersFromThem)
{
    std::vector<NotedHotkeySettings::Registration> registrations;
    RecordingModuleRig rig([&registrations](Hypodermic::ContainerBuilder& builder) {
        // A new object at every request: what the program's container gives once nobody holds
        // the previous one.
        builder.registerInstanceFactory([&registrations](Hypodermic::ComponentContext& context) {
            auto settings =
                std::make_shared<NotedHotkeySettings>(context.resolve<Rv::IApplicationSettingsManager>(), registrations);
            settings->m_self = settings;
            return std::shared_ptr<Rv::HotkeySettings>(settings);
        });
    });
    const auto factory = rig.container->resolve<Rv::Module::Capturing::Factory>();

    registrations.clear();
    auto module = MakeModule(rig, factory);
    ASSERT_EQ(registrations.size(), 1u) << "the module registers one observer";
    const NotedHotkeySettings::Registration registered = registrations.front();
    ASSERT_TRUE(registered.registered);
    const auto settings = registered.settings.lock();
    ASSERT_NE(settings, nullptr) << "the settings the observer is registered with live on";

    // A changed hotkey reaches the module's actions through them.
    std::const_pointer_cast<NotedHotkeySettings>(settings)->SetGlobalHotkeyStartStopCapture("Ctrl+Alt+R");
    EXPECT_EQ(factory->GetActionsController()->GetActionById("ActionStopRecord")->shortcut(), QKeySequence("Ctrl+Alt+R"));
    std::const_pointer_cast<NotedHotkeySettings>(settings)->SetGlobalHotkeyStartStopCapture("");

    registrations.clear();
    module.reset();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_FALSE(registrations.front().registered);
    EXPECT_EQ(registrations.front().observer, registered.observer);
    EXPECT_EQ(registrations.front().settings.lock(), settings) << "unregistered from the same settings";
}
}
