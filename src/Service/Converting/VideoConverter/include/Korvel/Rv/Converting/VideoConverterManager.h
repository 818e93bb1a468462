#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converter/IConverterFactory.h>
#include <Korvel/Rv/Converting/AbstractConvertingManager.h>
#include <Korvel/Rv/Converting/ConvertingManagerImpl.h>

#include <memory>

namespace Korvel::Rv
{
// The converter of video requests: prepares the output (folder, free name taken exclusively),
// runs the video engine and shows the conversion through the three strategies. One request at a
// time: a Convert while one runs ends that new request at once with Failed.
class VideoConverterManager : public AbstractConvertingManager
{
    Q_OBJECT
public:
    // A null strategy throws std::logic_error.
    VideoConverterManager(
        const std::shared_ptr<IConverterFactory>& factory, const std::shared_ptr<IProgressStrategy>& progress,
        const std::shared_ptr<IResultStrategy<ConvertationContext, IConverterObserver::StopReason>>& result,
        const std::shared_ptr<IResultStrategy<ConvertationContext, Proc::ProcessingError>>& error);
    ~VideoConverterManager() override;

    ConverterType GetType() const override;
    void Convert(const ConvertationContext& context) override;
    void Reset() override;
    void Stop() override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
