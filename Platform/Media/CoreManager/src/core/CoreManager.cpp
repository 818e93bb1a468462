#include <Korvel/Core/CoreManager.h>

#include "ComputingResourceManager.h"
#include "FFmpegLogBridge.h"
#include "codecs/CodecFactory.h"
#include "effects/EffectRegistry.h"
#include "filters/FilterFactory.h"
#include "muxers/MuxerRegistry.h"
#include "parsers/ParserFactory.h"
#include "plugins/PluginLoader.h"

#include <Korvel/Proc/DataVideoFFFactory.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Korvel::Core
{
namespace
{
enum class State
{
    Stopped,
    Starting,
    Ready,
};
}

const std::string CoreManager::MESSAGE_DOMAIN = "core";
const char* const CoreManager::PLUGIN_DIR_VARIABLE = "LUMETRA_MEDIA_PLUGIN_DIR";
const std::string CoreManager::PLUGINS_MUXERS = "muxers";
const std::string CoreManager::PLUGINS_EFFECTS = "effects";

struct CoreManager::Impl
{
    mutable std::mutex mutex;
    std::condition_variable stateChanged;
    State state = State::Stopped;
    std::thread worker;
    boost::intrusive_ptr<Proc::ICoreTracker> tracker;
    boost::intrusive_ptr<Proc::IPolicyEx> decoderPolicy;
    boost::intrusive_ptr<Proc::IPolicyEx> encoderPolicy;
    std::vector<std::string> loadedPlugins;

    boost::intrusive_ptr<Details::ComputingResourceManager> resources{new Details::ComputingResourceManager};
    boost::intrusive_ptr<Proc::IFactoryDataVideo> frames{Proc::DataVideoFFFactory::Create()};
    boost::intrusive_ptr<Details::MuxerRegistry> muxers{new Details::MuxerRegistry};
    boost::intrusive_ptr<Details::EffectRegistry> effects{new Details::EffectRegistry(frames)};
    boost::intrusive_ptr<Details::FilterFactory> filters{new Details::FilterFactory(frames)};
    boost::intrusive_ptr<Details::CodecFactory> codecs;
    boost::intrusive_ptr<Details::ParserFactory> parsers{new Details::ParserFactory};

    void JoinWorker()
    {
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
    }
};

CoreManager& CoreManager::Instance()
{
    static CoreManager instance;
    return instance;
}

CoreManager::CoreManager() : m_impl(new Impl)
{
    Details::InstallFFmpegLogBridge();
    Impl* impl = m_impl.get();
    m_impl->codecs = new Details::CodecFactory(
        [impl] {
            std::lock_guard<std::mutex> lock(impl->mutex);
            return impl->decoderPolicy;
        },
        [impl] {
            std::lock_guard<std::mutex> lock(impl->mutex);
            return impl->encoderPolicy;
        },
        m_impl->resources);
}

CoreManager::~CoreManager()
{
    m_impl->JoinWorker();
}

void CoreManager::Initialize(std::function<void()> onReady, PluginConfiguration plugins,
                             boost::intrusive_ptr<Proc::ICoreTracker> tracker)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (m_impl->state != State::Stopped)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the core is already initialised";
            return;
        }
        m_impl->state = State::Starting;
        m_impl->tracker = std::move(tracker);
    }
    m_impl->JoinWorker();
    Impl* impl = m_impl.get();
    m_impl->worker = std::thread([impl, onReady = std::move(onReady), plugins = std::move(plugins)] {
        std::vector<std::string> loaded;
        try
        {
            loaded = Details::LoadPlugins(plugins, Details::PluginRegistries{*impl->muxers, *impl->effects});
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": loading the media plug-ins failed: "
                       << boost::current_exception_diagnostic_information();
        }
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->loadedPlugins = std::move(loaded);
            impl->state = State::Ready;
        }
        impl->stateChanged.notify_all();
        if (onReady)
        {
            try
            {
                onReady();
            }
            catch (...)
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": the ready handler failed: "
                           << boost::current_exception_diagnostic_information();
            }
        }
    });
}

void CoreManager::WaitUntilInitialized()
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    m_impl->stateChanged.wait(lock, [this] { return m_impl->state != State::Starting; });
}

bool CoreManager::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->state == State::Ready;
}

void CoreManager::Uninitialize()
{
    WaitUntilInitialized();
    m_impl->JoinWorker();
    m_impl->muxers->Clear();
    m_impl->effects->Reset();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->state = State::Stopped;
    m_impl->tracker.reset();
    m_impl->decoderPolicy.reset();
    m_impl->encoderPolicy.reset();
    m_impl->loadedPlugins.clear();
    m_impl->resources->SetMultithreading(false);
}

void CoreManager::SetDecoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->decoderPolicy = std::move(policy);
}

void CoreManager::SetEncoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->encoderPolicy = std::move(policy);
}

boost::intrusive_ptr<Proc::IPolicyEx> CoreManager::GetDecoderPolicy() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->decoderPolicy;
}

boost::intrusive_ptr<Proc::IPolicyEx> CoreManager::GetEncoderPolicy() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->encoderPolicy;
}

boost::intrusive_ptr<Proc::ICodecFactory> CoreManager::GetCodecFactory()
{
    return m_impl->codecs;
}

boost::intrusive_ptr<Proc::IFilterFactory> CoreManager::GetFilterFactory()
{
    return m_impl->filters;
}

boost::intrusive_ptr<Proc::IEffectFactory> CoreManager::GetEffectFactory()
{
    return m_impl->effects;
}

boost::intrusive_ptr<Proc::IFactoryDataVideo> CoreManager::GetDataVideoFFFactory()
{
    return m_impl->frames;
}

boost::intrusive_ptr<Proc::IMuxerFactory> CoreManager::GetMuxerFactory()
{
    return m_impl->muxers;
}

boost::intrusive_ptr<Proc::IParserFactory> CoreManager::GetParserFactory()
{
    return m_impl->parsers;
}

Proc::IMuxerRegistry& CoreManager::GetMuxerRegistry()
{
    return *m_impl->muxers;
}

Proc::IEffectRegistry& CoreManager::GetEffectRegistry()
{
    return *m_impl->effects;
}

boost::intrusive_ptr<Proc::IComputingResourceManager> CoreManager::GetComputingResourceManager()
{
    return m_impl->resources;
}

boost::intrusive_ptr<Proc::ICoreTracker> CoreManager::GetTracker() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->tracker;
}

std::vector<std::string> CoreManager::GetLoadedPlugins() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->loadedPlugins;
}
}
