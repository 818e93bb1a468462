#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>
#include <Korvel/Time/IClock.h>

#include <memory>

namespace Korvel::Rv
{
namespace Converting
{
class JobRunner;
}

// Writes the still image `source` as `target` in the photo part's format and quality (-1: the
// format's default). Reports like ConverterController: on the constructing thread, after Start
// has returned, with exactly one OnStop or OnError.
class SimplePhotoConverter
{
public:
    explicit SimplePhotoConverter(const std::shared_ptr<Time::IClock>& clock);
    virtual ~SimplePhotoConverter();

    virtual void RegisterEventHandler(IConverterObserver* observer);
    virtual void UnregisterEventHandler(IConverterObserver* observer);
    virtual bool IsConverting() const;
    virtual void Start(const ConvertationContext& context);
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();

private:
    std::unique_ptr<Converting::JobRunner> m_runner;
};
}
