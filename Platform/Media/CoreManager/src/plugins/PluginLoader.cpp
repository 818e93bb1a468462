/*
 * Locates plug-in libraries, loads them with dlopen and lets the Registrator function of each add
 * to the muxer or effect registry. With an empty configuration a fixed list of names is searched
 * in the default folders; otherwise only the configured files are tried. Both routes go through
 * TryLoad, which logs an exception and goes on, so one failing plug-in does not stop the others. A
 * direct caller of LoadPlugin gets the exception itself.
 */
#include "PluginLoader.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace Korvel::Core::Details
{
namespace
{
const std::vector<std::pair<std::string, PluginKind>>& KnownPlugins()
{
    // The order here is the order of loading, and so of registration.
    static const std::vector<std::pair<std::string, PluginKind>> plugins{
        {"libFfMuxer.so", PluginKind::Muxer},
        {"libPicEffects.so", PluginKind::Effect},
        {"libKvEffectsPhoto.so", PluginKind::Effect},
    };
    return plugins;
}

ioPath ProgramFolder()
{
    std::error_code error;
    // On Linux this link points to the running executable, whatever the current folder or the way
    // it was started.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? ioPath() : ioPath(program.parent_path());
}

ioPath LibraryFolder()
{
    Dl_info info{};
    // Passing the address of a function in this code makes dladdr name the binary that contains
    // it: the shared library, or the program itself when linked in statically.
    if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || !info.dli_fname)
        return ioPath();
    std::error_code error;
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
    return error ? ioPath() : ioPath(library.parent_path());
}

bool IsFile(const ioPath& path)
{
    return path.is_regular_file();
}

// The first default folder holding `name`; empty when none does.
ioPath FindInFolders(const std::vector<ioPath>& folders, const std::string& name)
{
    for (const ioPath& folder : folders)
    {
        const ioPath candidate = folder / name;
        if (IsFile(candidate))
            return candidate;
    }
    return ioPath();
}

// dlopen handles are never closed: objects made by a plug-in may live until the process ends.
void KeepHandle(void* handle)
{
    static std::mutex mutex;
    static std::vector<void*> handles;
    std::lock_guard<std::mutex> lock(mutex);
    handles.push_back(handle);
}

void TryLoad(const ioPath& path, PluginKind kind, const PluginRegistries& registries, std::vector<std::string>& loaded)
{
    try
    {
        LoadPlugin(path, kind, registries);
        LOG(INFO) << __PRETTY_FUNCTION__ << ": loaded the media plug-in " << path.utf8string();
        // Reached only when the Registrator has returned, so the list holds no path whose loading
        // or registration threw.
        loaded.push_back(path.utf8string());
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the media plug-in " << path.utf8string()
                   << " was not registered: " << boost::current_exception_diagnostic_information();
    }
}

void LoadConfigured(const CoreManager::PluginConfiguration& configuration, const PluginRegistries& registries,
                    std::vector<std::string>& loaded)
{
    const std::vector<ioPath> defaults = GetDefaultPluginFolders();
    for (const auto& [kindName, folders] : configuration)
    {
        PluginKind kind;
        if (kindName == CoreManager::PLUGINS_MUXERS)
            kind = PluginKind::Muxer;
        else if (kindName == CoreManager::PLUGINS_EFFECTS)
            kind = PluginKind::Effect;
        else
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": unknown plug-in kind '" << kindName << "' ignored";
            // Skips all folders and files of this kind, since without a kind there is no registry
            // to pass.
            continue;
        }
        for (const auto& [folder, files] : folders)
        {
            for (const std::string& file : files)
            {
                ioPath path(file);
                // An absolute file name ignores the folder. A relative one is joined to it, so
                // "/opt/p" and "libA.so" give "/opt/p/libA.so"; with an empty folder name the
                // default folders are searched.
                if (!path.is_absolute())
                    path = folder.empty() ? FindInFolders(defaults, file) : ioPath(folder) / file;
                if (path.empty() || !IsFile(path))
                {
                    LOG(WARNING) << __PRETTY_FUNCTION__ << ": media plug-in " << file << " not found";
                    continue;
                }
                TryLoad(path, kind, registries, loaded);
            }
        }
    }
}
}

std::vector<ioPath> GetDefaultPluginFolders()
{
    // A variable that is set and not empty replaces the default folders instead of adding to them.
    if (const char* folder = std::getenv(CoreManager::PLUGIN_DIR_VARIABLE); folder && *folder)
        return {ioPath(folder)};
    std::vector<ioPath> folders;
    if (const ioPath library = LibraryFolder(); !library.empty())
        folders.push_back(library);
    if (const ioPath program = ProgramFolder(); !program.empty())
    {
        // For a program /opt/app/bin/tool the first path leads to a folder under /opt/app/lib and
        // the second is /opt/app/bin/plugins.
        folders.push_back(program / ".." / "lib" / "lumetra" / "plugins");
        folders.push_back(program / "plugins");
    }
    return folders;
}

void LoadPlugin(const ioPath& path, PluginKind kind, const PluginRegistries& registries)
{
    // Clears an older error of this thread, so that the text read after a failed dlopen belongs to
    // that call.
    dlerror();
    // RTLD_NOW resolves the library's functions here, so a missing one fails with an error text
    // instead of at its first call. RTLD_LOCAL keeps its symbols from being used to resolve
    // libraries loaded later.
    void* handle = dlopen(path.utf8string().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* error = dlerror();
        boost::throw_exception(Korvel::AddStack(Proc::ProcException(std::string("Can't load the plug-in: ")
                                                                    + (error ? error : "unknown error"))
                                                << TagFilename(path.utf8string())),
                               BOOST_CURRENT_LOCATION);
    }
    // Stored before the lookup, so a library without a Registrator stays loaded too.
    KeepHandle(handle);
    dlerror();
    void* entry = dlsym(handle, "Registrator");
    if (!entry)
        boost::throw_exception(
            Korvel::AddStack(Proc::ProcException("The plug-in has no Registrator") << TagFilename(path.utf8string())),
            BOOST_CURRENT_LOCATION);
    // dlsym returns an untyped address, so kind alone decides which signature and registry are
    // used; it must match what the library exports.
    if (kind == PluginKind::Muxer)
        reinterpret_cast<Proc::MuxerRegistratorFunction>(entry)(&registries.muxers);
    else
        reinterpret_cast<Proc::EffectRegistratorFunction>(entry)(&registries.effects);
}

std::vector<std::string> LoadPlugins(const CoreManager::PluginConfiguration& configuration,
                                     const PluginRegistries& registries)
{
    std::vector<std::string> loaded;
    // There is no fallback to the fixed list, even when none of the configured files could be
    // loaded.
    if (!configuration.empty())
    {
        LoadConfigured(configuration, registries, loaded);
        return loaded;
    }
    const std::vector<ioPath> folders = GetDefaultPluginFolders();
    for (const auto& [name, kind] : KnownPlugins())
    {
        // The first folder with the file wins. If that file then fails to load, later folders are
        // not tried for it.
        const ioPath path = FindInFolders(folders, name);
        if (path.empty())
        {
            std::string searched;
            for (const ioPath& folder : folders)
                searched += (searched.empty() ? "" : ", ") + folder.utf8string();
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": media plug-in " << name << " not found in " << searched;
            continue;
        }
        TryLoad(path, kind, registries, loaded);
    }
    return loaded;
}
}
