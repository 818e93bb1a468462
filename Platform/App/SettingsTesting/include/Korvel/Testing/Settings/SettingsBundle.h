/*
 * Builds the whole set of settings objects a test needs over real INI files. SettingsStores makes
 * two names, a customization that carries them and one store for each name; SettingsBundle then
 * creates the settings classes on top of those stores, and Observe connects them to one recorder.
 * A restart is played by letting the bundle go, calling Reopen on the stores and building a new
 * bundle on the result, which finds the same files because the names are passed on.
 */
#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/CounterSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/NullSocialProtocolFactory.h"
#include "Korvel/Rv/UserSettings/OverlaySettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Rv/UserSettings/UiSettings.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "Korvel/Testing/Settings/SettingsRecorder.h"
#include "Korvel/Testing/Settings/StoreNames.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"
#include "Korvel/Rv/IProductSettingsManager.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "Korvel/Testing/Settings/TestStore.h"

#include <memory>
#include <string>

namespace Korvel::Testing
{
// An application store and a product store in INI files of their own under $XDG_CONFIG_HOME, named as
// the customization names them.
struct SettingsStores
{
    // Asks for new names each time, so two default-built objects do not share files. Reopen goes
    // to the other constructor with the names it already has.
    SettingsStores() : SettingsStores(UniqueStoreName("Application"), UniqueStoreName("Product")) {}

    // The parameters have the same names as the members and are moved from at once. The later
    // initializers therefore write this->applicationName and this->productName; without this->
    // they would read the emptied parameters.
    SettingsStores(std::string applicationName, std::string productName)
        : applicationName(std::move(applicationName))
        , productName(std::move(productName))
        , customization(std::make_shared<TestCustomization>(this->applicationName, this->productName))
        , application(std::make_shared<TestStore<Rv::IApplicationSettingsManager>>(this->applicationName))
        , product(std::make_shared<TestStore<Rv::IProductSettingsManager>>(this->productName))
    {
    }

    // New store objects over the same files, as after a restart.
    SettingsStores Reopen() const { return SettingsStores(applicationName, productName); }

    // Members are initialized in the order of declaration, so both names must stay above the
    // customization and the stores, which are built from them.
    std::string applicationName;
    std::string productName;
    std::shared_ptr<TestCustomization> customization;
    // Held by interface, which is how the settings classes receive them. The two interface types
    // also keep the application store from being passed where the product store belongs.
    std::shared_ptr<Rv::IApplicationSettingsManager> application;
    std::shared_ptr<Rv::IProductSettingsManager> product;
};

// One object of every settings class over a pair of stores.
struct SettingsBundle
{
    // Most classes work on the application store alone. The exceptions are social, which takes
    // only the product store, product, which takes both stores and the look and feel, and paths,
    // which also needs the customization. A test that looks for a key in a file has to pick the
    // store accordingly.
    explicit SettingsBundle(const SettingsStores& stores)
        : lookAndFeel(std::make_shared<FakeLookAndFeel>())
        , audio(std::make_shared<Rv::CaptureAudioSettings>(stores.application))
        , cursor(std::make_shared<Rv::CaptureCursorSettings>(stores.application))
        , general(std::make_shared<Rv::CaptureGeneralSettings>(stores.application))
        , keyboard(std::make_shared<Rv::CaptureKeyboardSettings>(stores.application))
        , video(std::make_shared<Rv::CaptureVideoSettings>(stores.application))
        , webCamera(std::make_shared<Rv::CaptureWebCameraSettings>(stores.application))
        , streaming(std::make_shared<Rv::CaptureStreamingSettings>(stores.application))
        , finishAction(std::make_shared<Rv::CaptureFinishActionSettings>(stores.application))
        , convertation(std::make_shared<Rv::ConvertationSettings>(stores.application))
        , hotkeys(std::make_shared<Rv::HotkeySettings>(stores.application))
        , paths(std::make_shared<Rv::PathsSettings>(stores.customization, stores.application))
        , watermark(std::make_shared<Rv::WatermarkSettings>(stores.application))
        , product(std::make_shared<Rv::ProductSettings>(stores.application, stores.product, lookAndFeel))
        , ui(std::make_shared<Rv::UiSettings>(stores.application))
        , counters(std::make_shared<Rv::CounterSettings>(stores.application))
        , overlays(std::make_shared<Rv::OverlaySettings>(stores.application))
        , social(
              std::make_shared<Rv::SocialSettings>(stores.product, std::make_shared<Rv::NullSocialProtocolFactory>()))
        , scheduler(std::make_shared<Rv::SchedulerSettings>(stores.application))
    {
    }

    // Registers the recorder with every class that has observers.
    void Observe(SettingsRecorder& recorder)
    {
        // The recorder is passed by address and is not unregistered here, so declare it before the
        // bundle, as CheckRoundTrip does, to have it destroyed later. Counters, overlays and
        // social are not connected, so a change to them leaves no calls in the recorder.
        audio->RegisterEventHandler(&recorder);
        cursor->RegisterEventHandler(&recorder);
        general->RegisterEventHandler(&recorder);
        keyboard->RegisterEventHandler(&recorder);
        video->RegisterEventHandler(&recorder);
        webCamera->RegisterEventHandler(&recorder);
        streaming->RegisterEventHandler(&recorder);
        finishAction->RegisterEventHandler(&recorder);
        convertation->RegisterEventHandler(&recorder);
        hotkeys->RegisterEventHandler(&recorder);
        paths->RegisterEventHandler(&recorder);
        watermark->RegisterEventHandler(&recorder);
        product->RegisterEventHandler(&recorder);
        ui->RegisterEventHandler(&recorder);
        // The scheduler has one overload for each of its two observer interfaces, and the recorder
        // implements both. The casts choose the overload; a plain &recorder would be ambiguous.
        // Both calls are needed to hear both kinds of change.
        scheduler->RegisterEventHandler(static_cast<Rv::ICaptureSchedulerSettingsObserver*>(&recorder));
        scheduler->RegisterEventHandler(static_cast<Rv::ICaptureDurationLimitSettingsObserver*>(&recorder));
    }

    // Must stay declared above product, whose initializer passes it on. It is kept as the fake
    // type, not the interface, so that a test can read setLocales.
    std::shared_ptr<FakeLookAndFeel> lookAndFeel;
    std::shared_ptr<Rv::CaptureAudioSettings> audio;
    std::shared_ptr<Rv::CaptureCursorSettings> cursor;
    std::shared_ptr<Rv::CaptureGeneralSettings> general;
    std::shared_ptr<Rv::CaptureKeyboardSettings> keyboard;
    std::shared_ptr<Rv::CaptureVideoSettings> video;
    std::shared_ptr<Rv::CaptureWebCameraSettings> webCamera;
    std::shared_ptr<Rv::CaptureStreamingSettings> streaming;
    std::shared_ptr<Rv::CaptureFinishActionSettings> finishAction;
    std::shared_ptr<Rv::ConvertationSettings> convertation;
    std::shared_ptr<Rv::HotkeySettings> hotkeys;
    std::shared_ptr<Rv::PathsSettings> paths;
    std::shared_ptr<Rv::WatermarkSettings> watermark;
    std::shared_ptr<Rv::ProductSettings> product;
    std::shared_ptr<Rv::UiSettings> ui;
    std::shared_ptr<Rv::CounterSettings> counters;
    std::shared_ptr<Rv::OverlaySettings> overlays;
    std::shared_ptr<Rv::SocialSettings> social;
    std::shared_ptr<Rv::SchedulerSettings> scheduler;
};
}
