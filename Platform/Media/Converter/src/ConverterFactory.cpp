#include "Korvel/Rv/Converter/ConverterFactory.h"

#include "VideoConversion.h"

#include <Korvel/Exception.h>

#include <mutex>

namespace Korvel::Rv
{
struct ConverterFactory::Impl
{
    std::shared_ptr<IProjectStreamsBuilder> streamsBuilder;
    std::shared_ptr<ConvertationSettings> settings;
    std::shared_ptr<Time::IClock> clock;
    std::shared_ptr<std::mutex> builderMutex = std::make_shared<std::mutex>();
};

ConverterFactory::ConverterFactory(const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                   const std::shared_ptr<ConvertationSettings>& settings,
                                   const std::shared_ptr<Time::IClock>& clock)
    : m_impl(std::make_shared<Impl>(Impl{streamsBuilder, settings, clock}))
{
    if (!m_impl->streamsBuilder)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("No project streams builder")),
                               BOOST_CURRENT_LOCATION);
}

ConverterFactory::~ConverterFactory() = default;

std::unique_ptr<IConversionJob> ConverterFactory::CreateVideoConversion(const ConvertationContext& context)
{
    return std::make_unique<Converting::VideoConversion>(context, m_impl->streamsBuilder, m_impl->builderMutex);
}
}
