/*
 * Routes each request to the one converter kept for its kind and passes that converter's end
 * signal on as its own. When the lookup fails or Convert throws, the registry emits the end
 * itself, with Failed and the request as it came in. A converter must be registered before the
 * first request of its kind.
 */
#include "Korvel/Rv/Converting/ConvertingManager.h"

#include <Korvel/Exception.h>

#include <glog/logging.h>

#include <map>

namespace Korvel::Rv
{
namespace
{
int Number(ConverterType type)
{
    return static_cast<int>(type);
}

// Looks at the video part alone: a request with both parts goes to Video, one with neither to
// Photo.
ConverterType KindOf(const ConvertationContext& context)
{
    return context.video ? ConverterType::Video : ConverterType::Photo;
}
}

struct ConvertingManager::Impl
{
    explicit Impl(ConvertingManager& owner) : owner(owner) {}

    ConvertingManager& owner;
    // Sorted by enum value, so loops reach Video (0) before Photo (1), whatever the order of
    // registration.
    std::map<ConverterType, std::shared_ptr<AbstractConvertingManager>> converters;
};

ConvertingManager::ConvertingManager() : m_impl(new Impl(*this))
{
    // Qt can deliver these arguments through queued connections only once their types are
    // registered.
    qRegisterMetaType<ConvertationContext>();
    qRegisterMetaType<IConverterObserver::StopReason>();
}

ConvertingManager::~ConvertingManager() = default;

void ConvertingManager::RegisterConvertingManagerInstance(const std::shared_ptr<AbstractConvertingManager>& converter)
{
    if (!converter)
        return;
    const ConverterType type = converter->GetType();
    if (m_impl->converters.count(type) != 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << Number(type) << " already registered";
        // Returning before the connect below keeps the ignored converter's ends from being
        // relayed.
        return;
    }
    m_impl->converters.emplace(type, converter);
    connect(converter.get(), &AbstractConvertingManager::ConvertationFinished, this,
            &ConvertingManager::ConvertingFinished);
}

void ConvertingManager::ConvertFile(const ConvertationContext& context)
{
    const ConverterType type = KindOf(context);
    const auto found = m_impl->converters.find(type);
    if (found == m_impl->converters.end())
    {
        // The caller waits for an end: it gets one.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << Number(type) << " not registered";
        emit ConvertingFinished(context, IConverterObserver::Failed);
        return;
    }
    // The converters report their own failures; anything that still escapes one must not
    // reach the caller's slot, and the caller still learns of the end.
    try
    {
        found->second->Convert(context);
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information();
        emit ConvertingFinished(context, IConverterObserver::Failed);
    }
}

void ConvertingManager::Reset()
{
    for (const auto& [type, converter] : m_impl->converters)
        converter->Reset();
}

void ConvertingManager::Stop()
{
    for (const auto& [type, converter] : m_impl->converters)
        converter->Stop();
}
}
