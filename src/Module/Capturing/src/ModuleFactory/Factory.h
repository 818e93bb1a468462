#pragma once

#include <memory>

namespace Hypodermic
{
class Container;
}

namespace Korvel::Rv
{
class AudioController;
class HotkeySettings;
}

namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}
namespace Korvel::Rv::Service::AreaSelector
{
class ISelector;
}

namespace Korvel::Rv::Module::Capturing
{
class AccessibilityHelper;
class Capturing;
class CapturingMenuSet;
struct CapturingServices;
class Configuring;
class IPresetHandler;
class PresetFactory;

// The recording module's door to the container: builds, once per module, the actions controller
// with the module's menu actions, and on request the capturing state with its pre-start chains
// and the preset factory. GUI thread.
class Factory
{
public:
    explicit Factory(const std::shared_ptr<Hypodermic::Container>& container);
    ~Factory();

    std::unique_ptr<Capturing> CreateCapturing(bool startedByEditor);
    // A state with `menus` made beforehand by CreateCapturingMenus (new ones when it is empty).
    std::unique_ptr<Capturing> CreateCapturing(bool startedByEditor, std::unique_ptr<CapturingMenuSet> menus);
    // The menus of a capturing state, made ahead of the state: building them takes about a
    // millisecond, which would otherwise fall between the user's start and the engine's.
    std::unique_ptr<CapturingMenuSet> CreateCapturingMenus();
    // What CreateCapturing gives its state: the collaborators from the container and the
    // pre-start chains.
    CapturingServices CreateCapturingServices();
    std::unique_ptr<Configuring> CreateConfiguring();
    std::unique_ptr<PresetFactory> CreatePresetFactory(const std::shared_ptr<IPresetHandler>& handler);
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> GetActionsController();
    std::shared_ptr<HotkeySettings> GetHotkeySettings() const;
    std::shared_ptr<AudioController> GetAudioController() const;
    // The module's one area selector, shared by both states, with the window picker and the
    // magnifier in place.
    std::shared_ptr<Service::AreaSelector::ISelector> GetAreaSelector() const;
    std::shared_ptr<AccessibilityHelper> GetAccessibilityHelper() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
}
