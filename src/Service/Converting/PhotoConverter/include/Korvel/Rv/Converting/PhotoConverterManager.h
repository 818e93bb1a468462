#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Converting/AbstractConvertingManager.h>
#include <Korvel/Rv/Converting/ConvertingManagerImpl.h>

#include <memory>

namespace Korvel::Rv
{
// The converter of image requests, as the video converter but with the still-image engine, which
// it shares with whoever built it. A request without image part ends at once with Failed.
class PhotoConverterManager : public AbstractConvertingManager
{
    Q_OBJECT
public:
    // A null converter or strategy throws std::logic_error.
    PhotoConverterManager(
        const std::shared_ptr<SimplePhotoConverter>& converter, const std::shared_ptr<IProgressStrategy>& progress,
        const std::shared_ptr<IResultStrategy<ConvertationContext, IConverterObserver::StopReason>>& result,
        const std::shared_ptr<IResultStrategy<ConvertationContext, Proc::ProcessingError>>& error);
    ~PhotoConverterManager() override;

    ConverterType GetType() const override;
    void Convert(const ConvertationContext& context) override;
    void Stop() override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
