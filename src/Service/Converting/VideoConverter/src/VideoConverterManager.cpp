/*
 * Binds the shared request handling of ConvertingManagerImpl to a ConverterController. The public
 * class forwards Convert and Stop to Impl; the base part reserves the output and calls back into
 * Impl to drive the engine. The engine reports to Impl as its registered observer, and the base
 * part turns that into strategy calls and the owner's ConvertationFinished.
 */
#include "Korvel/Rv/Converting/VideoConverterManager.h"

#include <Korvel/Rv/Converter/ConverterController.h>

#include <QCoreApplication>

#include <array>

namespace Korvel::Rv
{
namespace
{
// The acceleration the engine reports, by its number.
const std::array<const char*, 7> kAccelerationTexts = {
    QT_TRANSLATE_NOOP("ConverterWrapper", "No acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using Velocopy acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using Intel HW acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using Intel SW acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using Cuda acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using Nvenc acceleration"),
    QT_TRANSLATE_NOOP("ConverterWrapper", "Using AMD acceleration"),
};
}

class VideoConverterManager::Impl : public Converting::ConvertingManagerImpl
{
public:
    Impl(VideoConverterManager& owner, const std::shared_ptr<IConverterFactory>& factory,
         const Converting::ProgressStrategy& progress, const Converting::ResultStrategy& result,
         const Converting::ErrorStrategy& error)
        : ConvertingManagerImpl(owner, progress, result, error)
        , engine(factory)
    {
        engine.RegisterEventHandler(this);
    }

    // Runs before the engine member and the base part are destroyed, so the engine drops its
    // pointer to this observer while both still exist.
    ~Impl() override { engine.UnregisterEventHandler(this); }

    ConverterController engine;

protected:
    void StartEngine(const ConvertationContext& context) override { engine.Start(context); }
    bool IsEngineConverting() const override { return engine.IsConverting(); }
    void PauseEngine() override { engine.Pause(); }
    void ResumeEngine() override { engine.Resume(); }
    void StopEngine() override { engine.Stop(); }

    void OnEngineStarted() override
    {
        const int type = engine.GetAccelerationType();
        // A number outside the table, such as 7, hands over no getter, so the progress strategy
        // gets no acceleration text.
        if (type < 0 || type >= static_cast<int>(kAccelerationTexts.size()))
            return;
        const char* text = kAccelerationTexts[static_cast<std::size_t>(type)];
        // The text is translated when the getter is called, not here, so it follows the translator
        // installed at that time. The captured pointer refers to a string literal and stays valid.
        Progress().SetAccelerationInfo([text] { return QCoreApplication::translate("ConverterWrapper", text); });
    }
};

// The shared pointers turn into NotNull while Impl's arguments are built, so a null strategy
// throws before any Impl exists.
VideoConverterManager::VideoConverterManager(
    const std::shared_ptr<IConverterFactory>& factory, const std::shared_ptr<IProgressStrategy>& progress,
    const std::shared_ptr<IResultStrategy<ConvertationContext, IConverterObserver::StopReason>>& result,
    const std::shared_ptr<IResultStrategy<ConvertationContext, Proc::ProcessingError>>& error)
    : m_impl(new Impl(*this, factory, progress, result, error))
{
}

VideoConverterManager::~VideoConverterManager() = default;

ConverterType VideoConverterManager::GetType() const
{
    return ConverterType::Video;
}

void VideoConverterManager::Convert(const ConvertationContext& context)
{
    m_impl->Convert(context);
}

void VideoConverterManager::Stop()
{
    m_impl->Stop();
}

void VideoConverterManager::Reset()
{
    // A reset during a running request is ignored, since the engine is still working for it.
    if (!m_impl->IsBusy())
        m_impl->engine.Reset();
}
}
