#pragma once

#include "Capture/ICaptureController.h"

#include "Korvel/PropagateConstPtr.h"

#include <functional>
#include <memory>

namespace Korvel::Rv
{
// Wraps another controller and lets a start wait until a condition is satisfied: the condition,
// not the caller, decides when the inner controller is initialised (with what the condition
// returns) and started. Observers registered here receive every notification of the inner
// controller, with the same arguments, on the thread that sent it.
//
// Start decisions (StartCapture, StopCapture and the satisfied handler) are serialised, so a
// start asked on the GUI thread and a condition satisfied on another thread start the inner
// controller once. Observers must not call back into the wrapper from a notification.
class DeferredCaptureController : public virtual ICaptureControllerEx
{
public:
    class ICaptureCondition
    {
    public:
        using Callback = std::function<void()>;

        virtual ~ICaptureCondition() = default;
        virtual void SetOnSatisfied(Callback onSatisfied) = 0;
        virtual void SetOnReset(Callback onReset) = 0;
        virtual void Initialize(const CaptureSettings& settings, const std::vector<Provider>& inputs,
                                CaptureMode mode) = 0;
        virtual void Reset() = 0;
        virtual bool IsSatisfied() = 0;
        virtual std::shared_ptr<IProject> GetProject() = 0;
        virtual CaptureSettings GetSettings() = 0;
        virtual std::vector<Provider> GetProviders() = 0;
        virtual CaptureMode GetCaptureMode() = 0;
    };

    DeferredCaptureController(const std::shared_ptr<ICaptureControllerEx>& inner,
                              const std::shared_ptr<ICaptureCondition>& condition);
    ~DeferredCaptureController() override;

    void RegisterEventHandler(ICaptureControllerObserver* observer) override;
    void UnregisterEventHandler(ICaptureControllerObserver* observer) override;

    bool IsCapturing() const override;
    bool IsPaused() const override;
    std::chrono::microseconds GetCaptureDuration() const override;
    double GetAudioLevel(const Provider& provider) const override;

    void StartCapture() override;
    void PauseCapture(CapturePauseReason reason) override;
    void ResumeCapture() override;
    void StopCapture(CaptureStopReason reason) override;
    void ChangeAudioLevel(const Provider& provider, double level) override;

    // Hands the settings and inputs to the condition; the project is not passed.
    void Initialize(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                    const std::vector<Provider>& inputs, CaptureMode mode) override;
    void Cleanup() override;
    void SetCaptureSourceInfoProvider(const std::shared_ptr<ICaptureSourceInfoProvider>& provider) override;
    CaptureSourceRegistry& GetCaptureSourceRegistry() override;

    std::string GetCaptureSourceName(const Provider& provider) const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
