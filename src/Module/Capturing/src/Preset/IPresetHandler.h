#pragma once

namespace Korvel::Rv::Module::Capturing
{
class Preset;

// Receives every activated recording preset; the recording module implements it.
class IPresetHandler
{
public:
    virtual ~IPresetHandler() = default;
    // True when the preset was taken over (a state now drives it).
    virtual bool Handle(const Preset& preset) = 0;
};
}
