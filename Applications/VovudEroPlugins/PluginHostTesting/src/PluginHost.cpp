/*
 * Finds the folder of the plug-in interfaces library, opens plug-ins from it and keeps the
 * factories they register. Load hands this registry to the library's entry point, which can call
 * back into RegisterPlugin; CreatePlugin then looks the factory up by name, so Load has to come
 * first. Library handles are kept but not closed here.
 */
#include <PluginHostTesting/PluginHost.h>

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace PluginHostTesting
{
namespace
{
// The registrator object only travels as a weak pointer; registration is static.
class HostRegistrator : public Korvel::VovudEro::IPaintToolsRegistrator
{
};
}

std::string PluginFolder()
{
    Dl_info info{};
    // dladdr names the shared object that contains this function, so the folder follows the place
    // the library was loaded from, not the working directory.
    if (dladdr(reinterpret_cast<void*>(&Korvel::VovudEro::IPaintToolsRegistrator::RegisterPaintTool), &info) == 0
        || !info.dli_fname)
        throw std::runtime_error("The plug-in folder is unknown");
    const std::string library(info.dli_fname);
    const auto slash = library.rfind('/');
    // "/opt/a/libx.so" gives "/opt/a" and a bare "libx.so" gives "."; "/libx.so" gives an empty
    // string, to which Load can still append "/lib...".
    return slash == std::string::npos ? std::string(".") : library.substr(0, slash);
}

PluginHost::PluginHost()
    : registrator(std::make_shared<HostRegistrator>())
    , paintTool(std::make_shared<HostPaintTool>())
{
}

// The libraries stay loaded: their registered tools and Qt types outlive the host.
PluginHost::~PluginHost() = default;

void PluginHost::Load(const std::string& libraryName)
{
    const std::string path = PluginFolder() + "/lib" + libraryName + ".so";
    // Drops an error left by earlier calls, so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here and not at a first call; RTLD_LOCAL keeps the
    // Registrator of one plug-in out of the symbol lookup of others.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* error = dlerror();
        throw std::runtime_error("Can't load the plug-in " + path + ": " + (error ? error : "unknown error"));
    }
    handles.push_back(handle);
    dlerror();
    // The lookup uses the plain name, so a plug-in must export the function unmangled.
    void* entry = dlsym(handle, "Registrator");
    if (!entry)
        throw std::runtime_error("The plug-in " + path + " has no Registrator");
    reinterpret_cast<Korvel::VovudEro::PhotoPluginRegistratorFunction>(entry)(this);
}

void PluginHost::RegisterPlugin(const std::string& name, Korvel::VovudEro::IPhotoPlugin::Factory factory)
{
    calls.push_back(name);
    // A second registration under the same name replaces the factory, while calls lists the name
    // twice.
    factories[name] = std::move(factory);
}

Korvel::VovudEro::IPhotoPlugin::Ptr PluginHost::CreatePlugin(const std::string& name)
{
    const auto factory = factories.find(name);
    if (factory == factories.end())
        throw std::runtime_error("No plug-in registered as " + name);
    return factory->second(registrator, paintTool);
}
}
