/*
 * Ties the still-image engine to the conversion flow of ConvertingManagerImpl. Impl hands the base
 * class's engine hooks straight to the engine and listens to its events, while the outer class
 * turns away requests without an image part and passes the rest to Impl.
 */
#include "Korvel/Rv/Converting/PhotoConverterManager.h"

#include <Korvel/NotNull.h>

namespace Korvel::Rv
{
class PhotoConverterManager::Impl : public Converting::ConvertingManagerImpl
{
public:
    Impl(PhotoConverterManager& owner, const Korvel::NotNull<std::shared_ptr<SimplePhotoConverter>>& converter,
         const Converting::ProgressStrategy& progress, const Converting::ResultStrategy& result,
         const Converting::ErrorStrategy& error)
        : ConvertingManagerImpl(owner, progress, result, error)
        , converter(converter)
    {
        // The parameter hides the member of the same name, hence this->. By now the base class and
        // the member are built, so events find a complete handler.
        this->converter->RegisterEventHandler(this);
    }

    // The engine is shared and may live longer than this object, so it must drop the handler
    // pointer here.
    ~Impl() override { converter->UnregisterEventHandler(this); }

protected:
    void StartEngine(const ConvertationContext& context) override { converter->Start(context); }
    bool IsEngineConverting() const override { return converter->IsConverting(); }
    void PauseEngine() override { converter->Pause(); }
    void ResumeEngine() override { converter->Resume(); }
    void StopEngine() override { converter->Stop(); }

private:
    Korvel::NotNull<std::shared_ptr<SimplePhotoConverter>> converter;
};

PhotoConverterManager::PhotoConverterManager(
    const std::shared_ptr<SimplePhotoConverter>& converter, const std::shared_ptr<IProgressStrategy>& progress,
    const std::shared_ptr<IResultStrategy<ConvertationContext, IConverterObserver::StopReason>>& result,
    const std::shared_ptr<IResultStrategy<ConvertationContext, Proc::ProcessingError>>& error)
    : m_impl(new Impl(*this, converter, progress, result, error))
{
}

PhotoConverterManager::~PhotoConverterManager() = default;

ConverterType PhotoConverterManager::GetType() const
{
    return ConverterType::Photo;
}

void PhotoConverterManager::Convert(const ConvertationContext& context)
{
    if (!context.photo)
    {
        // The end is emitted inside Convert with the request unchanged; Impl is not entered, so no
        // strategy hears of it.
        emit ConvertationFinished(context, IConverterObserver::Failed);
        return;
    }
    m_impl->Convert(context);
}

void PhotoConverterManager::Stop()
{
    m_impl->Stop();
}
}
