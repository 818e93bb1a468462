#pragma once

#include <Korvel/VovudEro/IPhotoPlugin.h>

#include <string>

namespace Korvel::VovudEro
{
// The photo-editor host's registry of tool plug-ins, handed to a plug-in library's exported C
// function Registrator(IPhotoPluginRegistry*), which calls RegisterPlugin exactly once.
class IPhotoPluginRegistry
{
public:
    virtual void RegisterPlugin(const std::string& name, IPhotoPlugin::Factory factory) = 0;

protected:
    virtual ~IPhotoPluginRegistry() = default;
};

// Signature of a tool plug-in's exported entry.
using PhotoPluginRegistratorFunction = void (*)(IPhotoPluginRegistry* registry);
}
