#pragma once

#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/IComputingResourceManager.h>
#include <Korvel/Proc/ICoreTracker.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IFilterFactory.h>
#include <Korvel/Proc/IMuxerFactory.h>
#include <Korvel/Proc/IMuxerRegistry.h>
#include <Korvel/Proc/IParserFactory.h>
#include <Korvel/Proc/IPolicyEx.h>
#include <Korvel/PropagateConstPtr.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Korvel::Core
{
// The process-wide media core. Reachable as Instance().X() and Instance()->X().
//
// The built-in encoders, filters, the resizer effect and the frame factory are usable from the
// first call of Instance(). Initialize() loads the plug-ins on a worker thread and then reports
// ready; muxers exist only through the muxer plug-in (libFfMuxer.so).
//
// Plug-ins: without a configuration, the core looks for libFfMuxer.so (muxer registry) and
// libPicEffects.so, libKvEffectsPhoto.so (effect registry) in $LUMETRA_MEDIA_PLUGIN_DIR when that
// variable is set, else in the folder of libKvCoreManager.so, <program dir>/../lib/lumetra/plugins
// and <program dir>/plugins (the first folder holding a file wins). A missing plug-in is a
// WARNING; one that cannot be loaded, has no `Registrator` or whose Registrator throws is an ERROR
// in the log and the core goes on without it. Each plug-in exports
//   extern "C" void Registrator(Korvel::Proc::IMuxerRegistry*)   (muxer plug-ins)
//   extern "C" void Registrator(Korvel::Proc::IEffectRegistry*)  (effect plug-ins).
// A non-empty configuration replaces the search: its keys "muxers" and "effects" map a folder
// (empty: the default folders) to file names (absolute names are used as they are).
// Plug-ins stay loaded until the process ends.
class CoreManager
{
public:
    using PluginConfiguration = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

    // Translation domain of the core's own messages ("core").
    static const std::string MESSAGE_DOMAIN;
    // Environment variable naming the plug-in folder.
    static const char* const PLUGIN_DIR_VARIABLE; // "LUMETRA_MEDIA_PLUGIN_DIR"
    // Keys of PluginConfiguration.
    static const std::string PLUGINS_MUXERS;  // "muxers"
    static const std::string PLUGINS_EFFECTS; // "effects"

    static CoreManager& Instance();
    CoreManager* operator->() { return this; }

    // Starts the core on a worker thread; `onReady` (if set) runs there once the plug-ins are
    // loaded. A call while the core is initialised or starting logs a WARNING and does nothing.
    void Initialize(std::function<void()> onReady, PluginConfiguration plugins,
                    boost::intrusive_ptr<Korvel::Proc::ICoreTracker> tracker);
    // Blocks until a started core is ready; returns at once when it was never started.
    void WaitUntilInitialized();
    bool IsInitialized() const;
    // Stops the core (waiting for a start in progress): drops the plug-ins' registrations, the
    // policies and the tracker. Objects made before keep working.
    void Uninitialize();

    void SetDecoderPolicy(boost::intrusive_ptr<Korvel::Proc::IPolicyEx> policy);
    void SetEncoderPolicy(boost::intrusive_ptr<Korvel::Proc::IPolicyEx> policy);
    boost::intrusive_ptr<Korvel::Proc::IPolicyEx> GetDecoderPolicy() const;
    boost::intrusive_ptr<Korvel::Proc::IPolicyEx> GetEncoderPolicy() const;

    boost::intrusive_ptr<Korvel::Proc::ICodecFactory> GetCodecFactory();
    boost::intrusive_ptr<Korvel::Proc::IFilterFactory> GetFilterFactory();
    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> GetEffectFactory();
    boost::intrusive_ptr<Korvel::Proc::IFactoryDataVideo> GetDataVideoFFFactory();
    boost::intrusive_ptr<Korvel::Proc::IMuxerFactory> GetMuxerFactory();
    // Demuxers of local media files (FFmpeg, protocol whitelist "file").
    boost::intrusive_ptr<Korvel::Proc::IParserFactory> GetParserFactory();
    // The registries plug-ins receive; the program may register creators and effects itself.
    Korvel::Proc::IMuxerRegistry& GetMuxerRegistry();
    Korvel::Proc::IEffectRegistry& GetEffectRegistry();

    boost::intrusive_ptr<Korvel::Proc::IComputingResourceManager> GetComputingResourceManager();
    boost::intrusive_ptr<Korvel::Proc::ICoreTracker> GetTracker() const;

    // Paths of the plug-ins loaded by the last Initialize, in load order.
    std::vector<std::string> GetLoadedPlugins() const;

    CoreManager(const CoreManager&) = delete;
    CoreManager& operator=(const CoreManager&) = delete;

private:
    CoreManager();
    ~CoreManager();

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
