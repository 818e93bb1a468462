/*
 * Puts the checks of a request and the making of its job in front of a JobRunner, to which the
 * other methods simply forward. One runner is made in the constructor and serves every conversion
 * of this controller.
 */
#include "Korvel/Rv/Converter/ConverterController.h"

#include "JobRunner.h"

#include <Korvel/Exception.h>

namespace Korvel::Rv
{
// A null factory is accepted here and refused only by Start.
ConverterController::ConverterController(const std::shared_ptr<IConverterFactory>& factory)
    : m_factory(factory), m_runner(std::make_unique<Converting::JobRunner>(nullptr))
{
}

ConverterController::~ConverterController() = default;

void ConverterController::RegisterEventHandler(IConverterObserver* observer)
{
    m_runner->RegisterEventHandler(observer);
}

void ConverterController::UnregisterEventHandler(IConverterObserver* observer)
{
    m_runner->UnregisterEventHandler(observer);
}

void ConverterController::Start(const ConvertationContext& context)
{
    if (!m_factory)
        boost::throw_exception(Korvel::AddStack(Korvel::Exception() << Korvel::TagDescription("No converter factory")),
                               BOOST_CURRENT_LOCATION);
    if (!context.video)
        boost::throw_exception(
            Korvel::AddStack(Korvel::Exception() << Korvel::TagDescription("The request has no video part")),
            BOOST_CURRENT_LOCATION);
    // Asked before the factory is called, so that a refused Start makes no job and leaves the
    // running one alone.
    if (m_runner->IsConverting())
        boost::throw_exception(
            Korvel::AddStack(Korvel::Exception() << Korvel::TagDescription("A conversion is running already")),
            BOOST_CURRENT_LOCATION);
    // The job is made on the caller's thread, so an exception from the factory leaves Start
    // directly instead of arriving as OnError.
    m_runner->Start(m_factory->CreateVideoConversion(context), context);
}

int ConverterController::GetAccelerationType() const
{
    return m_runner->GetAccelerationType();
}

bool ConverterController::IsConverting() const
{
    return m_runner->IsConverting();
}

void ConverterController::Pause()
{
    m_runner->Pause();
}

void ConverterController::Resume()
{
    m_runner->Resume();
}

void ConverterController::Stop()
{
    m_runner->Stop();
}

void ConverterController::Reset()
{
    m_runner->Reset();
}
}
