/*
 * Wraps a capture controller whose start has to wait for a condition. Initialize gives the
 * settings to the condition; once that is satisfied, OnSatisfied initializes the inner controller
 * with what the condition holds and starts it if a start was requested meanwhile. StartCapture and
 * OnSatisfied may come in either order, and startRequested under startMutex links them. Most other
 * calls go straight to the inner controller, whose notifications are passed on to the observers
 * registered here.
 */
#include "Capture/DeferredCaptureController.h"

#include "Korvel/Core/EventHandlerList.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <mutex>
#include <stdexcept>

namespace Korvel::Rv
{
// Sits between the two sides: it observes the inner controller and repeats each notification to
// its own list, so observers of the wrapper need not register with the inner controller.
struct DeferredCaptureController::Impl : public ICaptureControllerObserver
{
    Impl(const std::shared_ptr<ICaptureControllerEx>& innerController,
         const std::shared_ptr<ICaptureCondition>& captureCondition)
        : inner(innerController)
        , condition(captureCondition)
    {
        // Throws before the outer constructor has registered a handler anywhere, so a failed
        // construction leaves nothing to undo.
        if (!inner || !condition)
            throw std::logic_error("NotNull can not initialized by null");
    }

    void BeforeCaptureStarted(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                              const std::vector<Provider>& inputs) override
    {
        observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureStarted, project, settings, inputs);
    }
    void BeforeCapturePaused(CapturePauseReason reason) override
    {
        observers.PerformAll(&ICaptureControllerObserver::BeforeCapturePaused, reason);
    }
    void BeforeCaptureResumed() override { observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureResumed); }
    void BeforeCaptureStopped(const std::shared_ptr<IProject>& project, const std::vector<Provider>& inputs,
                              CaptureStopReason reason) override
    {
        observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureStopped, project, inputs, reason);
    }
    void AfterCaptureStarted(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                             const std::vector<Provider>& inputs) override
    {
        observers.PerformAll(&ICaptureControllerObserver::AfterCaptureStarted, project, settings, inputs);
    }
    void AfterCapturePaused(CapturePauseReason reason) override
    {
        observers.PerformAll(&ICaptureControllerObserver::AfterCapturePaused, reason);
    }
    void AfterCaptureResumed() override { observers.PerformAll(&ICaptureControllerObserver::AfterCaptureResumed); }
    void AfterCaptureStopped(const std::shared_ptr<IProject>& project) override
    {
        observers.PerformAll(&ICaptureControllerObserver::AfterCaptureStopped, project);
    }
    void OnCaptureError(const std::exception_ptr& error) override
    {
        observers.PerformAll(&ICaptureControllerObserver::OnCaptureError, error);
    }

    // Second half of a deferred start. Example: StartCapture comes first, finds the condition
    // unsatisfied and only sets the flag; this call then initializes and starts. If the condition
    // is satisfied first, this call only initializes, and the later StartCapture starts the inner
    // controller itself.
    void OnSatisfied()
    {
        // The mutex is recursive, so a condition that fires on a thread already inside
        // StartCapture or StopCapture gets in here without deadlock.
        std::lock_guard<std::recursive_mutex> lock(startMutex);
        const std::shared_ptr<IProject> project = condition->GetProject();
        const CaptureSettings settings = condition->GetSettings();
        const std::vector<Provider> providers = condition->GetProviders();
        const CaptureMode mode = condition->GetCaptureMode();
        // Has to precede StartCapture, since this is where the inner controller receives its
        // project, settings and inputs.
        inner->Initialize(project, settings, providers, mode);
        if (startRequested)
            inner->StartCapture();
    }

    void OnReset() { inner->Cleanup(); }

    std::shared_ptr<ICaptureControllerEx> inner;
    std::shared_ptr<ICaptureCondition> condition;
    Korvel::Core::EventHandlerList<ICaptureControllerObserver> observers;
    // Guards startRequested and serialises the decisions to start.
    std::recursive_mutex startMutex;
    // Set by StartCapture and cleared by StopCapture; a start carried out in OnSatisfied leaves it
    // set.
    bool startRequested = false;
};

DeferredCaptureController::DeferredCaptureController(const std::shared_ptr<ICaptureControllerEx>& inner,
                                                     const std::shared_ptr<ICaptureCondition>& condition)
    : m_impl(new Impl(inner, condition))
{
    // The handlers hold a bare pointer, which stays valid because Impl lives on the heap for as
    // long as the wrapper does. They do not keep Impl alive, so the destructor has to take them
    // back.
    Impl* impl = m_impl.get();
    m_impl->inner->RegisterEventHandler(impl);
    m_impl->condition->SetOnSatisfied([impl] { impl->OnSatisfied(); });
    m_impl->condition->SetOnReset([impl] { impl->OnReset(); });
}

DeferredCaptureController::~DeferredCaptureController()
{
    // An exception that left the destructor would end the program, so it is logged instead.
    try
    {
        m_impl->inner->UnregisterEventHandler(m_impl.get());
        // The condition may outlive the wrapper: it must not call handlers that reach into it.
        m_impl->condition->SetOnSatisfied({});
        m_impl->condition->SetOnReset({});
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
    }
}

void DeferredCaptureController::RegisterEventHandler(ICaptureControllerObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void DeferredCaptureController::UnregisterEventHandler(ICaptureControllerObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

// A start that still waits for the condition does not show here: the answer is the inner
// controller's own state.
bool DeferredCaptureController::IsCapturing() const
{
    return m_impl->inner->IsCapturing();
}

bool DeferredCaptureController::IsPaused() const
{
    return m_impl->inner->IsPaused();
}

std::chrono::microseconds DeferredCaptureController::GetCaptureDuration() const
{
    return m_impl->inner->GetCaptureDuration();
}

double DeferredCaptureController::GetAudioLevel(const Provider& provider) const
{
    return m_impl->inner->GetAudioLevel(provider);
}

void DeferredCaptureController::StartCapture()
{
    // Makes setting the flag and testing the condition one step as seen from OnSatisfied, which
    // takes the same mutex.
    std::lock_guard<std::recursive_mutex> lock(m_impl->startMutex);
    m_impl->startRequested = true;
    // The IsCapturing test keeps a repeated call from starting a running recording again.
    if (m_impl->condition->IsSatisfied() && !m_impl->inner->IsCapturing())
        m_impl->inner->StartCapture();
}

// Acts on the inner controller at once; unlike a start, a pause is not remembered for a recording
// that is still waiting.
void DeferredCaptureController::PauseCapture(CapturePauseReason reason)
{
    m_impl->inner->PauseCapture(reason);
}

void DeferredCaptureController::ResumeCapture()
{
    m_impl->inner->ResumeCapture();
}

// Also withdraws a start that is still waiting: with the flag cleared, a later OnSatisfied
// initializes the inner controller but does not start it.
void DeferredCaptureController::StopCapture(CaptureStopReason reason)
{
    std::lock_guard<std::recursive_mutex> lock(m_impl->startMutex);
    m_impl->condition->Reset();
    m_impl->inner->StopCapture(reason);
    m_impl->startRequested = false;
}

void DeferredCaptureController::ChangeAudioLevel(const Provider& provider, double level)
{
    m_impl->inner->ChangeAudioLevel(provider, level);
}

// The project argument is ignored. OnSatisfied asks the condition for the project, and the inner
// controller is not touched until then.
void DeferredCaptureController::Initialize(const std::shared_ptr<IProject>&, const CaptureSettings& settings,
                                           const std::vector<Provider>& inputs, CaptureMode mode)
{
    m_impl->condition->Initialize(settings, inputs, mode);
}

// Reaches the inner controller only; the condition and a pending start request stay as they are.
void DeferredCaptureController::Cleanup()
{
    m_impl->inner->Cleanup();
}

void DeferredCaptureController::SetCaptureSourceInfoProvider(const std::shared_ptr<ICaptureSourceInfoProvider>& provider)
{
    m_impl->inner->SetCaptureSourceInfoProvider(provider);
}

CaptureSourceRegistry& DeferredCaptureController::GetCaptureSourceRegistry()
{
    return m_impl->inner->GetCaptureSourceRegistry();
}

std::string DeferredCaptureController::GetCaptureSourceName(const Provider& provider) const
{
    return m_impl->inner->GetCaptureSourceName(provider);
}
}
