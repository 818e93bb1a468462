/*
 * Loads the muxer plug-in, wires settings, audio, source factory, media creator and capture
 * controller into one object, and collects the errors that object reports. Constructing a Rig
 * builds the chain from its members, fills in default settings and registers its error observer; a
 * test then adjusts the settings and drives the controller through Initialize, StartCapture and
 * StopCapture. Errors reach the observer through its callback and are read back as copies under a
 * lock, so a test can poll them while a recording runs.
 */
#pragma once

// A capture controller built from the real engine the way the program's container builds it:
// real screen and audio chains, encoders, the Matroska muxer plug-in and the stream processors.

#include "AudioProvider/CompositeAudioProvider.h"
#include "Capture/CaptureController.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/ErrorInfo.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/MediaCreator.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/Project/Project.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Time/Chronometer.h"
#include "MuxerFactory/MkvMuxerFactory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Recording
{
// Loads the muxer plug-in once per process.
inline void StartMediaCore()
{
    static std::once_flag once;
    // Rigs built at the same time wait here until the first has finished loading. If loading
    // throws, the flag stays unset and the next Rig tries again.
    std::call_once(once, [] {
        auto& core = Korvel::Core::CoreManager::Instance();
        const std::filesystem::path plugin(FFMUXER_PLUGIN_PATH);
        // The plug-in path is handed over as a directory and a file name: /a/b/x.so becomes
        // directory /a/b with the single file x.so.
        core.Initialize({}, {{"muxers", {{plugin.parent_path().string(), {plugin.filename().string()}}}}}, nullptr);
        core.WaitUntilInitialized();
    });
}

// Remembers the errors the stream processors and the controller's watchdog report, as the user
// sees them and with the engine's own description.
class ErrorObserver : public Korvel::Rv::ICaptureControllerObserver
{
public:
    void BeforeCaptureStarted(const std::shared_ptr<Korvel::Rv::IProject>&, const Korvel::Rv::CaptureSettings&,
                              const std::vector<Korvel::Rv::Provider>&) override {}
    void BeforeCapturePaused(Korvel::Rv::CapturePauseReason) override {}
    void BeforeCaptureResumed() override {}
    void BeforeCaptureStopped(const std::shared_ptr<Korvel::Rv::IProject>&, const std::vector<Korvel::Rv::Provider>&,
                              Korvel::Rv::CaptureStopReason) override {}
    void AfterCaptureStarted(const std::shared_ptr<Korvel::Rv::IProject>&, const Korvel::Rv::CaptureSettings&,
                             const std::vector<Korvel::Rv::Provider>&) override {}
    void AfterCapturePaused(Korvel::Rv::CapturePauseReason) override {}
    void AfterCaptureResumed() override {}
    void AfterCaptureStopped(const std::shared_ptr<Korvel::Rv::IProject>&) override {}
    void OnCaptureError(const std::exception_ptr& error) override
    {
        std::string description;
        try
        {
            // Rethrowing is the only way to get at the type behind an exception_ptr. Anything that
            // is not a boost::exception ends in the empty handler and keeps an empty description.
            std::rethrow_exception(error);
        }
        catch (const boost::exception& e)
        {
            description = Korvel::GetDescription(e);
        }
        catch (...)
        {
        }
        // Both lists grow under one lock, by one entry per error, so the same index in each means
        // the same error, even where the description is empty.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back(Korvel::Rv::GetErrorInfoFromException(error));
        m_descriptions.push_back(description);
    }
    std::vector<Korvel::Rv::ErrorInfo> Errors() const
    {
        // Returns a copy, so the caller can walk it while further errors arrive. Descriptions is a
        // separate snapshot and may already hold a later error.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    std::vector<std::string> Descriptions() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_descriptions;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Korvel::Rv::ErrorInfo> m_errors;
    std::vector<std::string> m_descriptions;
};

struct Rig
{
    // Lets a test put its own source factory in front of the real one.
    using SourceFactoryDecorator = std::function<std::shared_ptr<Korvel::Rv::ICaptureSourceFactory>(
        std::shared_ptr<Korvel::Rv::ICaptureSourceFactory>)>;

    // The initializers read audio and general, which are declared before creator and controller
    // and so already exist. An empty decorate leaves the real source factory in place.
    explicit Rig(const SourceFactoryDecorator& decorate = {})
        : creator(std::make_shared<Korvel::Rv::MediaCreator>(
              std::make_shared<Korvel::Rv::MkvMuxerFactory>(), std::make_shared<Korvel::Rv::EncoderFactory>(),
              Decorated(std::make_shared<Korvel::Rv::CaptureSourceFactory>(audio), decorate), nullptr, nullptr))
        , controller(std::make_shared<Korvel::Rv::CaptureController>(
              std::make_shared<Korvel::Time::Chronometer>(),
              std::make_shared<Korvel::Rv::CaptureGraphBuilderFactory>(general, creator),
              std::make_shared<Korvel::Rv::CaptureOverlayManager>()))
    {
        // Runs after the members are built but before the constructor returns, so the plug-in is
        // loaded before a test can initialize a recording.
        StartMediaCore();
        settings.video.codec = std::make_shared<Korvel::Rv::CodecSettingsH264>();
        settings.video.frameRate = 30.0;
        settings.area.rect = QRect(0, 0, 1920, 1080);
        // The controller gets the address of a member, so the Rig has to stay where it is until
        // the destructor unregisters it.
        controller->RegisterEventHandler(&errors);
    }
    // Must happen here: errors is declared last and is destroyed before the controller, which
    // would otherwise still hold its address.
    ~Rig() { controller->UnregisterEventHandler(&errors); }

    // Static because it is called from the initializer list, while the Rig is still under
    // construction.
    static std::shared_ptr<Korvel::Rv::ICaptureSourceFactory> Decorated(
        std::shared_ptr<Korvel::Rv::ICaptureSourceFactory> factory, const SourceFactoryDecorator& decorate)
    {
        return decorate ? decorate(std::move(factory)) : factory;
    }

    // A smaller area changes only this input; settings.area.rect keeps its 1920x1080 unless the
    // test sets it as well.
    static Korvel::Rv::Provider Screen(const QRect& area = QRect(0, 0, 1920, 1080))
    {
        Korvel::Rv::Provider input;
        input.type = Korvel::Rv::Screen;
        input.id = 0;
        input.uid = "screen:0";
        input.name = "Screen 1";
        input.captureArea = area;
        return input;
    }
    static Korvel::Rv::Provider SystemSound()
    {
        Korvel::Rv::Provider input;
        input.type = Korvel::Rv::SystemAudio;
        input.uid = "system-audio";
        input.name = "System Audio";
        return input;
    }
    // The source goes into uid, by which a decorating factory can pick out this input; name is the
    // label that tests look for in metadata and error descriptions.
    static Korvel::Rv::Provider Microphone(const std::string& source, const std::string& name)
    {
        Korvel::Rv::Provider input;
        input.type = Korvel::Rv::InputDevice;
        input.uid = source;
        input.name = name;
        return input;
    }

    // Declaration order matters from here to controller: each member is built from ones above it,
    // and moving one up would make it read an unconstructed pointer.
    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Korvel::Rv::CaptureGeneralSettings> general =
        std::make_shared<Korvel::Rv::CaptureGeneralSettings>(stores.application);
    std::shared_ptr<Korvel::Rv::IAudioProvider> audioProvider =
        Korvel::Rv::Service::CompositeAudioProvider::Register().build()->resolve<Korvel::Rv::IAudioProvider>();
    std::shared_ptr<Korvel::Rv::AudioController> audio =
        std::make_shared<Korvel::Rv::AudioController>(nullptr, audioProvider);
    std::shared_ptr<Korvel::Rv::MediaCreator> creator;
    std::shared_ptr<Korvel::Rv::CaptureController> controller;
    Korvel::Rv::CaptureSettings settings;
    ErrorObserver errors;
};
}
