#pragma once

// Finds, loads and registers the media plug-ins (see CoreManager.h for the rules).

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/IMuxerRegistry.h>
#include <Korvel/ioPath.h>

#include <string>
#include <vector>

namespace Korvel::Core::Details
{
enum class PluginKind
{
    Muxer,
    Effect,
};

struct PluginRegistries
{
    Proc::IMuxerRegistry& muxers;
    Proc::IEffectRegistry& effects;
};

// The folders searched without a configuration, in order.
std::vector<ioPath> GetDefaultPluginFolders();

// Loads the plug-ins and calls their Registrator; returns the paths of those registered.
// Failures are logged and skipped.
std::vector<std::string> LoadPlugins(const CoreManager::PluginConfiguration& configuration,
                                     const PluginRegistries& registries);

// Loads one library and calls its Registrator with the registry of `kind`. Throws
// Proc::ProcException (with the loader's error text) when the library cannot be loaded or has no
// Registrator; exceptions of the Registrator pass through.
void LoadPlugin(const ioPath& path, PluginKind kind, const PluginRegistries& registries);
}
