/*
 * Provides fake modules, presets and an extension for running the module runner and its handlers
 * without the real module libraries. Modules and presets write to one journal held by reference,
 * so the order of calls across modules can be compared as a list of strings, and Only cuts that
 * list down to chosen operations. FakeModuleCore does the common work, and the derived fakes add
 * what their interface needs. RegisterFake puts a fake into the container under its module key.
 * The journal must outlive the container, the modules and the presets, since even a module's
 * destructor writes to it.
 */
#pragma once

#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/IShowActiveWindow.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/IHandler.h"
#include "Korvel/Rv/Module/IModuleRunner.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Korvel/Rv/Module/Scrolling/IModule.h"
#include "Korvel/ioPath.h"

#include <Hypodermic/ContainerBuilder.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Modules that write every call they receive into one journal, as "<Module>.<Operation>".
namespace ModuleRunnerTesting
{
namespace M = Korvel::Rv::Module;

using Journal = std::vector<std::string>;

// The entries of the journal that end with one of the given operations.
inline Journal Only(const Journal& journal, const std::vector<std::string>& operations)
{
    Journal result;
    for (const auto& entry : journal)
    {
        // For "Launcher.Activate(0)" the dot is at 8, so operation is "Activate(0)" and bare is
        // "Activate". An entry without a dot is kept whole, because npos + 1 wraps to 0.
        const std::string operation = entry.substr(entry.find('.') + 1);
        const std::string bare = operation.substr(0, operation.find('('));
        // Whole names are compared: "Activate" matches both Activate overloads but not
        // ActivateAndOpenProject.
        if (std::find(operations.begin(), operations.end(), bare) != operations.end())
            result.push_back(entry);
    }
    return result;
}

// A preset that logs its activation and then runs a callback, through which a test decides whether
// a module becomes active.
class FakePreset : public Korvel::Rv::CapturePreset::IPreset
{
public:
    // `onActivate` is what the preset's module does with it (a real one activates the module).
    FakePreset(std::string id, Journal& journal, std::function<void()> onActivate = {})
        : m_id(std::move(id))
        , m_journal(journal)
        , m_onActivate(std::move(onActivate))
    {
    }
    void RegisterEventHandler(Korvel::Rv::CapturePreset::IPresetObserver*) override {}
    void UnregisterEventHandler(Korvel::Rv::CapturePreset::IPresetObserver*) override {}
    // The part of the id before the first dash: "area-full" gives "area", and an id without a dash
    // is its own type.
    std::string GetType() const override { return m_id.substr(0, m_id.find('-')); }
    std::string GetId() const override { return m_id; }
    std::string GetString(const std::string&) const override { return {}; }
    bool IsAvailable() const override { return true; }
    void Activate() const override
    {
        m_journal.push_back("Preset.Activate(" + m_id + ")");
        // Calling an empty std::function would throw, so a preset without a callback just logs.
        if (m_onActivate)
            m_onActivate();
    }

private:
    std::string m_id;
    Journal& m_journal;
    std::function<void()> m_onActivate;
};

// The behaviour shared by the fake modules: it logs calls, keeps what the runner passes in and
// tracks the active state. IModule is a virtual base so that a fake which also derives from a
// specific module interface has one IModule, served by these overrides.
class FakeModuleCore : public virtual M::IModule
{
public:
    FakeModuleCore(std::string name, Journal& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    ~FakeModuleCore() override
    {
        // Shows in the journal when a released module really goes, which with ModuleRunner is
        // later than the ReleaseModule call.
        Note("destroyed");
        if (destroyed)
            *destroyed = true;
    }

    void SetRunner(M::IModuleRunner* value) override
    {
        runner = value;
        Note("SetRunner");
    }
    void SetHandler(M::IHandler* handler) override
    {
        handlers.push_back(handler);
        Note("SetHandler");
    }
    void AttachExtension(const std::shared_ptr<Korvel::Rv::Extension::IExtension>& extension) override
    {
        extensions.push_back(extension);
        Note("AttachExtension");
    }
    bool IsActivated() const override { return active; }
    void Activate() override
    {
        Note("Activate");
        active = true;
    }
    void Activate(const M::ActivationContext& context) override
    {
        // The run state is logged as its number, which tells this overload apart from the plain
        // "Activate" entry.
        Note("Activate(" + std::to_string(context.runState) + ")");
        active = true;
    }
    void Deactivate() override
    {
        Note("Deactivate");
        active = false;
    }
    bool CanBeDeactivated() const override { return true; }
    void RegisterCapturePresets(Korvel::Rv::CapturePreset::IStorage& storage) override
    {
        Note("RegisterCapturePresets");
        // presetIds must be filled before the runner configures the module, for example in the
        // prepare step of RegisterFake; ids added later are not registered.
        for (const auto& id : presetIds)
        {
            // Worked out now and copied into the callback, so later changes to refusedPresetIds do
            // not affect this preset.
            const bool refused = std::find(refusedPresetIds.begin(), refusedPresetIds.end(), id) != refusedPresetIds.end();
            // The callback holds a bare this, so the preset may be activated only while the module
            // lives. It goes through the runner, which deactivates the module active until then; a
            // refused preset leaves the active module alone.
            storage.Add(std::make_shared<FakePreset>(id, m_journal, [this, refused] {
                if (!refused && runner)
                    runner->Activate(this);
            }));
        }
    }
    void PublishPresetStorage(const Korvel::Rv::CapturePreset::IStorage&) override { Note("PublishPresetStorage"); }
    bool CanQuit() const override
    {
        Note("CanQuit");
        return canQuit;
    }

    // The handler of kind H among those the runner passed.
    template <class H>
    H* HandlerOf() const
    {
        // The first match wins, and null is returned when no handler passed so far is of kind H.
        for (M::IHandler* handler : handlers)
        {
            if (auto* specific = dynamic_cast<H*>(handler))
                return specific;
        }
        return nullptr;
    }

    // Const so that const operations such as CanQuit can log; the journal is a reference member,
    // so it can still be appended to.
    void Note(const std::string& operation) const { m_journal.push_back(m_name + "." + operation); }

    M::IModuleRunner* runner = nullptr;
    // Not owned: ModuleRunner passes bare pointers to handlers that it keeps itself.
    std::vector<M::IHandler*> handlers;
    std::vector<std::shared_ptr<Korvel::Rv::Extension::IExtension>> extensions;
    std::vector<std::string> presetIds;
    // Presets of presetIds that cannot run: their activation leaves the module inactive.
    std::vector<std::string> refusedPresetIds;
    // Reported by IsActivated, which ModuleRunner reads to find the active module. A test may set
    // it directly to start from a given state.
    bool active = false;
    bool canQuit = true;
    // Optional flag set by the destructor, for a test that cannot ask the module itself any more.
    // It must outlive the module.
    bool* destroyed = nullptr;

private:
    std::string m_name;
    Journal& m_journal;
};

class FakeCommon : public M::Common::IModule, public FakeModuleCore
{
public:
    explicit FakeCommon(Journal& journal)
        : FakeModuleCore("Common", journal)
    {
    }
    void ShowSettingsDialog(Korvel::Rv::UI::SettingDialogPage page) override
    {
        Note("ShowSettingsDialog(" + std::to_string(page) + ")");
    }
    void ShowAboutDialog() override { Note("ShowAboutDialog"); }
    void ShowUpdatesDialog() override { Note("ShowUpdatesDialog"); }
    void HideAllActiveWindows() override { Note("HideAllActiveWindows"); }
    bool ProcessAction(const std::string& actionId) override
    {
        Note("ProcessAction(" + actionId + ")");
        // Accepts any action id, so the runner's ProcessAction also returns true while this module
        // is available.
        return true;
    }
};

// IShowActiveWindow is a base beside the module interface, so code holding an IModule pointer can
// reach it with dynamic_cast.
class FakeLauncher : public M::Launcher::IModule, public FakeModuleCore, public Korvel::Rv::IShowActiveWindow
{
public:
    explicit FakeLauncher(Journal& journal)
        : FakeModuleCore("Launcher", journal)
    {
    }
    void ShowActiveWindow() override { Note("ShowActiveWindow"); }
};

class FakeCapturing : public M::Capturing::IModule, public FakeModuleCore, public Korvel::Rv::IShowActiveWindow
{
public:
    explicit FakeCapturing(Journal& journal)
        : FakeModuleCore("Capturing", journal)
    {
    }
    void StopCapture() override { Note("StopCapture"); }
    void ShowActiveWindow() override { Note("ShowActiveWindow"); }
};

class FakeEditing : public M::Editing::IModule, public FakeModuleCore, public Korvel::Rv::IShowActiveWindow
{
public:
    explicit FakeEditing(Journal& journal)
        : FakeModuleCore("Editing", journal)
    {
    }
    void ActivateAndOpenProject(const Korvel::ioPath& path) override
    {
        Note("ActivateAndOpenProject(" + path.utf8string() + ")");
        // Set here without calling Activate, so the journal gets one entry for the whole step.
        active = true;
    }
    // Not logged, unlike CanQuit. With canBeReleased false, the editor stays in the runner after a
    // switch away from it.
    bool CanBeReleased() const override { return canBeReleased; }
    void ShowActiveWindow() override { Note("ShowActiveWindow"); }

    bool canBeReleased = true;
};

// Adds nothing to the core; the separate type is needed for its module interface and its name in
// the journal.
class FakeScreenshoting : public M::Screenshoting::IModule, public FakeModuleCore
{
public:
    explicit FakeScreenshoting(Journal& journal)
        : FakeModuleCore("Screenshoting", journal)
    {
    }
};

class FakeScrolling : public M::Scrolling::IModule, public FakeModuleCore
{
public:
    explicit FakeScrolling(Journal& journal)
        : FakeModuleCore("Scrolling", journal)
    {
    }
};

// Registers the fake of module interface I under its key, a new module per resolution;
// `prepare` runs on each new module before the runner sees it.
template <class Interface, class Fake>
void RegisterFake(Hypodermic::ContainerBuilder& builder, Journal& journal,
                  std::function<void(Fake&)> prepare = nullptr)
{
    // The factory holds the journal by reference and its own copy of prepare. As it builds a new
    // fake each time, a module taken again after ReleaseModule starts fresh and is prepared again.
    builder
        .registerInstanceFactory([&journal, prepare](Hypodermic::ComponentContext&) {
            auto module = std::make_shared<Fake>(journal);
            if (prepare)
                prepare(*module);
            return module;
        })
        .template named<M::IModule>(M::ModuleKey<Interface>());
}

// An extension that attaches to the modules and handlers its predicates accept.
class FakeExtension : public Korvel::Rv::Extension::IExtension
{
public:
    // By default every offer is declined; a test replaces the predicate to let the extension
    // attach.
    std::function<bool(M::IModule&)> acceptModule = [](M::IModule&) { return false; };
    std::function<bool(M::IHandler&)> acceptHandler = [](M::IHandler&) { return false; };
    // Weak, so that a recorded offer does not keep a module alive and hide its destruction.
    std::vector<std::weak_ptr<M::IModule>> offeredModules;
    std::vector<std::weak_ptr<M::IHandler>> offeredHandlers;

    bool AttchToModule(const std::weak_ptr<M::IModule>& module) override
    {
        // Recorded before the decision, so declined offers are listed too.
        offeredModules.push_back(module);
        const auto locked = module.lock();
        // An expired pointer counts as declined, and the predicate is not called for it.
        return locked && acceptModule(*locked);
    }
    bool AttchToHandler(const std::weak_ptr<M::IHandler>& handler) override
    {
        offeredHandlers.push_back(handler);
        const auto locked = handler.lock();
        return locked && acceptHandler(*locked);
    }
};
}
