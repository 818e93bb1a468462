#pragma once

#include <Korvel/Rv/Converter/IConverterFactory.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Time/IClock.h>

#include <memory>

namespace Korvel::Rv
{
class ConvertationSettings;

// Video exports through the media core: the recording's streams (from the project streams
// builder), the kept spans, the preset's resize and resample, the preset's encoders, the stream
// processor and the muxer of the preset's container. The output file is created new (or an empty
// reservation is taken); it is removed again unless the export finished.
class ConverterFactory : public IConverterFactory
{
public:
    ConverterFactory(const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                     const std::shared_ptr<ConvertationSettings>& settings, const std::shared_ptr<Time::IClock>& clock);
    ~ConverterFactory() override;

    std::unique_ptr<IConversionJob> CreateVideoConversion(const ConvertationContext& context) override;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
}
