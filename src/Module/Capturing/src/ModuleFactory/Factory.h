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

namespace Korvel::Rv::Module::Capturing
{
class Capturing;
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
    std::unique_ptr<PresetFactory> CreatePresetFactory(const std::shared_ptr<IPresetHandler>& handler);
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> GetActionsController();
    std::shared_ptr<HotkeySettings> GetHotkeySettings() const;
    std::shared_ptr<AudioController> GetAudioController() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
}
