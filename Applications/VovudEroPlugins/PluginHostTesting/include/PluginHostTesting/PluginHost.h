#pragma once

// The host's plug-in registry: loads a plug-in library, calls its Registrator and keeps what the
// plug-in registered; creates the plug-in objects with the host's paint tool.

#include <Korvel/VovudEro/IPaintToolsRegistrator.h>
#include <Korvel/VovudEro/IPhotoPlugin.h>
#include <Korvel/VovudEro/IPhotoPluginRegistry.h>

#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginHostTesting
{
// The host's paint-tool controller: records what the tool panels tell it.
class HostPaintTool : public Korvel::VovudEro::IPaintTool
{
public:
    void AddToolActivator(const QPointer<QToolButton>& activator, const std::string& paintToolName) override
    {
        activators.emplace_back(paintToolName, activator);
    }
    void ActivatePaintTool(const std::string& paintToolName) override { activated.push_back(paintToolName); }

    std::vector<std::pair<std::string, QPointer<QToolButton>>> activators;
    std::vector<std::string> activated;
};

class PluginHost : public Korvel::VovudEro::IPhotoPluginRegistry
{
public:
    PluginHost();
    ~PluginHost() override;

    // Opens lib<name>.so from the folder of the plug-in interfaces library (dlopen) and calls its
    // Registrator with this registry; throws std::runtime_error when either fails.
    void Load(const std::string& libraryName);

    void RegisterPlugin(const std::string& name, Korvel::VovudEro::IPhotoPlugin::Factory factory) override;

    // Calls the factory registered under the name with the host's registrator and paint tool.
    Korvel::VovudEro::IPhotoPlugin::Ptr CreatePlugin(const std::string& name);

    // The names of the RegisterPlugin calls, in order.
    std::vector<std::string> calls;
    std::map<std::string, Korvel::VovudEro::IPhotoPlugin::Factory> factories;
    std::shared_ptr<Korvel::VovudEro::IPaintToolsRegistrator> registrator;
    std::shared_ptr<HostPaintTool> paintTool;

private:
    std::vector<void*> handles;
};

// A plug-in library loaded into a host of its own, with the plug-in object made by its factory.
struct LoadedPlugin
{
    LoadedPlugin(const std::string& libraryName, const std::string& pluginName)
    {
        host.Load(libraryName);
        plugin = host.CreatePlugin(pluginName);
    }
    PluginHost host;
    Korvel::VovudEro::IPhotoPlugin::Ptr plugin;
};

// The folder from which the host loads plug-ins.
std::string PluginFolder();
}
