#pragma once

namespace Korvel::Rv::Module::Screenshoting
{
class Preset;

// Receives every activated screenshot preset; the screenshot module implements it.
class IPresetHandler
{
public:
    virtual ~IPresetHandler() = default;
    // True when the preset was carried out (a still taken or a selection started).
    virtual bool Handle(const Preset& preset) = 0;
};
}
