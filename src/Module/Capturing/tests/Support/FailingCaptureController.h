#pragma once

#include "Capture/ICaptureController.h"
#include "Korvel/Rv/Project/IProject.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Korvel::Testing
{
// The program's capture controller with an engine that can be told to refuse its start or its
// stop (a write failure); everything else goes to the real controller.
class FailingCaptureController : public Rv::ICaptureControllerEx
{
public:
    explicit FailingCaptureController(std::shared_ptr<Rv::ICaptureControllerEx> real) : m_real(std::move(real)) {}

    void RegisterEventHandler(Rv::ICaptureControllerObserver* observer) override
    {
        ++registeredObservers;
        m_real->RegisterEventHandler(observer);
    }
    void UnregisterEventHandler(Rv::ICaptureControllerObserver* observer) override
    {
        --registeredObservers;
        m_real->UnregisterEventHandler(observer);
    }
    std::string GetCaptureSourceName(const Rv::Provider& provider) const override
    {
        return m_real->GetCaptureSourceName(provider);
    }
    bool IsCapturing() const override { return m_real->IsCapturing(); }
    bool IsPaused() const override { return m_real->IsPaused(); }
    std::chrono::microseconds GetCaptureDuration() const override { return m_real->GetCaptureDuration(); }
    double GetAudioLevel(const Rv::Provider& provider) const override { return m_real->GetAudioLevel(provider); }

    void StartCapture() override
    {
        if (failStart)
            throw Rv::ICaptureControllerEx::Exception(Rv::ICaptureInfo::KindVideo, "the test's engine refuses to start");
        m_real->StartCapture();
    }
    void PauseCapture(Rv::CapturePauseReason reason) override { m_real->PauseCapture(reason); }
    void ResumeCapture() override { m_real->ResumeCapture(); }
    // The real engine stops (its file is finished), and the stop is reported as failed; with
    // `loseFileOnStop` the file is gone as well, as the engine removes a file that got no media.
    void StopCapture(Rv::CaptureStopReason reason) override
    {
        m_real->StopCapture(reason);
        if (failStop && loseFileOnStop)
            std::remove(m_recording.c_str());
        if (failStop)
            throw Rv::ICaptureInfo::WriteException(Rv::ICaptureInfo::KindGeneral, Rv::ICaptureInfo::WriteReasonWriteFailed,
                                                   "the test's engine fails to finish the file");
    }
    void ChangeAudioLevel(const Rv::Provider& provider, double level) override { m_real->ChangeAudioLevel(provider, level); }

    void Initialize(const std::shared_ptr<Rv::IProject>& project, const Rv::CaptureSettings& settings,
                    const std::vector<Rv::Provider>& inputs, Rv::CaptureMode mode) override
    {
        m_real->Initialize(project, settings, inputs, mode);
        m_recording = project->GetFilePath().utf8string();
    }
    void Cleanup() override { m_real->Cleanup(); }
    void SetCaptureSourceInfoProvider(const std::shared_ptr<Rv::ICaptureSourceInfoProvider>& provider) override
    {
        m_real->SetCaptureSourceInfoProvider(provider);
    }
    Rv::CaptureSourceRegistry& GetCaptureSourceRegistry() override { return m_real->GetCaptureSourceRegistry(); }

    bool failStart = false;
    // Registrations less unregistrations made through this controller.
    int registeredObservers = 0;
    bool failStop = false;
    bool loseFileOnStop = false;

private:
    std::shared_ptr<Rv::ICaptureControllerEx> m_real;
    std::string m_recording;
};
}
