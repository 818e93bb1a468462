/*
 * Runs photo conversions by wrapping a request in a PhotoConversion and handing it to a JobRunner,
 * which also receives the observer and control calls.
 */
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"

#include "JobRunner.h"
#include "PhotoConversion.h"

namespace Korvel::Rv
{
SimplePhotoConverter::SimplePhotoConverter(const std::shared_ptr<Time::IClock>& clock)
    : m_runner(std::make_unique<Converting::JobRunner>(clock))
{
}

// Defaulted here, where JobRunner is a complete type, as unique_ptr needs for deleting it.
SimplePhotoConverter::~SimplePhotoConverter() = default;

void SimplePhotoConverter::RegisterEventHandler(IConverterObserver* observer)
{
    m_runner->RegisterEventHandler(observer);
}

void SimplePhotoConverter::UnregisterEventHandler(IConverterObserver* observer)
{
    m_runner->UnregisterEventHandler(observer);
}

bool SimplePhotoConverter::IsConverting() const
{
    return m_runner->IsConverting();
}

void SimplePhotoConverter::Start(const ConvertationContext& context)
{
    // Reset has to come before the new job is started. The job holds its own copy of the context.
    m_runner->Reset();
    m_runner->Start(std::make_unique<Converting::PhotoConversion>(context), context);
}

void SimplePhotoConverter::Stop()
{
    m_runner->Stop();
}

void SimplePhotoConverter::Pause()
{
    m_runner->Pause();
}

void SimplePhotoConverter::Resume()
{
    m_runner->Resume();
}
}
