#pragma once

#include <Korvel/Rv/Converter/IConversionJob.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>

#include <memory>

namespace Korvel::Rv
{
// Makes the job of one video export; the seam through which tests put in a job of their own.
class IConverterFactory
{
public:
    virtual ~IConverterFactory() = default;
    virtual std::unique_ptr<IConversionJob> CreateVideoConversion(const ConvertationContext& context) = 0;
};
}
