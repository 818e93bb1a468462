/*
 * Checks how settings objects read, store and announce user choices, with stores, observers and
 * protocol clients built for the tests. The fixture places one bundle of settings over shared
 * stores and attaches a recorder, so a test can change a setting, then look at the value, the
 * stored key or the recorded calls. Several tests build a second settings object over the same
 * stores, which tells a stored value from one held only in memory. The tests without the fixture
 * build their own objects, because they need a special folder name, a counting factory or a
 * constructor call that fails.
 */
#include "Korvel/Rv/UserSettings/UserSettingsController.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QKeySequence>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Korvel;
using namespace Korvel::Testing;

namespace Korvel::Social
{
// Stand-ins for the online-service clients of the social protocol library.
class YoutubeProtocol
{
public:
    // Keeps the configuration it was built from, so a test can read back which addresses reached
    // the client.
    explicit YoutubeProtocol(Rv::SocialServiceConfig config) : config(std::move(config)) {}
    Rv::SocialServiceConfig config;
};
class GoogleDriveProtocol
{
};
class KorvelCloudProtocol
{
};
}

namespace
{
class UserSettingsTest : public ::testing::Test
{
protected:
    // The body runs after all members are constructed, so both the bundle and the recorder exist
    // when they are connected.
    UserSettingsTest() { bundle.Observe(recorder); }

    // Must stay declared before the bundle, whose initializer uses it; members are constructed in
    // declaration order.
    SettingsStores stores;
    SettingsBundle bundle{stores};
    SettingsRecorder recorder;
};

TEST_F(UserSettingsTest, EveryStoredFastPresetHotkeyIsListedUnderItsPresetId)
{
    bundle.hotkeys->SetHotkeyForFastPreset("Capture-Fullscreen(1)", "Ctrl+1");
    // The slash belongs to the preset id. The id has to come back whole, not cut or split at the
    // slash.
    bundle.hotkeys->SetHotkeyForFastPreset("Screenshot-a/b", "Ctrl+2");
    bundle.hotkeys->SetHotkeyForFastPreset("Capture-None", "");
    const std::map<std::string, std::string> expected{
        {"Capture-Fullscreen(1)", "Ctrl+1"}, {"Screenshot-a/b", "Ctrl+2"}, {"Capture-None", ""}};
    EXPECT_EQ(bundle.hotkeys->GetFastPresetHotkeys(), expected);
    // A new object over the same application store must give the same map, so the hotkeys cannot
    // live only in the object that set them.
    EXPECT_EQ(Rv::HotkeySettings(stores.application).GetFastPresetHotkeys(), expected);
}

TEST_F(UserSettingsTest, TheDefaultHotkeysAreOneChordWithAModifierInBothTextForms)
{
    for (const std::string& text : {Rv::HotkeySettings::GetDefaulGlobalStartStopCaptureHotkey(),
                                    Rv::HotkeySettings::GetDefaulGlobalPauseResumeHotkey(),
                                    Rv::HotkeySettings::GetDefaulGlobalTakeScreenshotHotkey()})
    {
        // Each default is parsed in both the portable and the native format. The two agree only
        // when the text means the same keys in either form.
        const QKeySequence portable =
            QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
        const QKeySequence native = QKeySequence::fromString(QString::fromStdString(text), QKeySequence::NativeText);
        EXPECT_EQ(portable.count(), 1) << text;
        EXPECT_EQ(portable, native) << text;
        // A chord combines key and modifier bits in one number; the mask keeps the modifiers. For
        // Ctrl+Shift+F10 the Ctrl and Shift bits remain, while a bare F10 would give 0 and fail.
        EXPECT_NE(portable[0] & Qt::KeyboardModifierMask, 0) << text;
        // The round trip demands Qt's own spelling. Shift+Ctrl+F10 would parse to the same chord
        // but come back as Ctrl+Shift+F10, and so would not match.
        EXPECT_EQ(portable.toString(QKeySequence::PortableText).toStdString(), text);
    }
    EXPECT_EQ(bundle.hotkeys->GetGlobalHotkeyStartStopCapture(), "Ctrl+Shift+F10");
}

TEST_F(UserSettingsTest, SwitchingExtendedLogsOnRecordsTheMomentBeforeObserversAreTold)
{
    // Reads the time back from inside the notification. What it sees depends on the order within
    // the setter: a time written after the observers are told would still be missing here.
    class MomentReader : public Rv::IProductSettingsObserver
    {
    public:
        explicit MomentReader(Rv::ProductSettings& settings) : settings(settings) {}
        void AutoUpdateCheckEnabledChanged(bool) override {}
        void DownloadUpdatesInBackgroundChanged(bool) override {}
        void AllowSendStatisticsChanged(bool) override {}
        void AutoStartEnabledChanged(bool) override {}
        void CurrentLocaleChanged(const std::string&) override {}
        void ExtendedLogsEnabledChanged(bool) override { seen = settings.GetTimeExtendedLogsEnabled(); }
        Rv::ProductSettings& settings;
        QDateTime seen;
    } reader(*bundle.product);
    bundle.product->RegisterEventHandler(&reader);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    bundle.product->SetExtendedLogsEnabled(true);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QDateTime moment = bundle.product->GetTimeExtendedLogsEnabled();
    // The lower bound leaves one millisecond of slack and the upper bound none: if before is
    // 12:00:00.500, a moment of 12:00:00.499 still passes.
    EXPECT_TRUE(moment >= before.addMSecs(-1) && moment <= after) << Text(moment);
    EXPECT_EQ(reader.seen, moment);
    // A fresh object over the same stores must read an equal moment, so storing it may not lose
    // any precision that the getter shows.
    EXPECT_EQ(Rv::ProductSettings(stores.application, stores.product, bundle.lookAndFeel).GetTimeExtendedLogsEnabled(),
              moment);

    bundle.product->SetExtendedLogsEnabled(false);
    EXPECT_FALSE(bundle.product->GetTimeExtendedLogsEnabled().isValid());
    // The reader held a valid time after the first switch, so an invalid one now proves that it
    // was called again and that the time was cleared before the call.
    EXPECT_FALSE(reader.seen.isValid());
    // The publisher does not own its observers, and the reader ends with this function while the
    // fixture's bundle lives on, so it has to be taken off the list first.
    bundle.product->UnregisterEventHandler(&reader);
}

TEST_F(UserSettingsTest, ProductSettingsLiveInTheProductStoreOnly)
{
    bundle.product->SetAllowSendStatistics(true);
    bundle.product->SetCurrentLocale("fr_FR");
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(stores.product->GetBool("Settings/Product/AllowSendStatistics", false));
    EXPECT_EQ(stores.product->GetString("locale", ""), "fr_FR");
    EXPECT_FALSE(stores.application->Contains("Settings/Product/AllowSendStatistics"));
    EXPECT_FALSE(stores.application->Contains("locale"));
}

TEST_F(UserSettingsTest, TheTemporaryFinishActionIsToldOnEverySetAndIsNotStored)
{
    bundle.finishAction->SetTemporaryCaptureFinishAction(Rv::PowerActionSleep);
    // Repeats the same value on purpose: the setter must notify even when nothing changes.
    bundle.finishAction->SetTemporaryCaptureFinishAction(Rv::PowerActionSleep);
    bundle.finishAction->SetTemporaryCaptureFinishAction(boost::none);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnTemporaryCaptureFinishActionChanged(1)",
                                                        "OnTemporaryCaptureFinishActionChanged(1)",
                                                        "OnTemporaryCaptureFinishActionChanged(none)"}));
    // Set after the recorded calls were compared, so it is not in the list above. It leaves a
    // value in this object that the fresh object below must not see.
    bundle.finishAction->SetTemporaryCaptureFinishAction(Rv::PowerActionTurnOff);
    EXPECT_EQ(Text(bundle.finishAction->GetTemporaryCaptureFinishAction()), "2");
    EXPECT_FALSE(Rv::CaptureFinishActionSettings(stores.application).GetTemporaryCaptureFinishAction());
    // The temporary action leaves the lasting one untouched.
    EXPECT_EQ(bundle.finishAction->GetCaptureFinishAction(), Rv::PowerActionNothing);
}

TEST_F(UserSettingsTest, CountersCountUpAndADamagedCountStartsAgain)
{
    bundle.counters->IncrementSuccessVideoCaptureCount();
    bundle.counters->IncrementSuccessVideoCaptureCount();
    bundle.counters->IncrementSuccessPhotoCaptureCount();
    EXPECT_EQ(bundle.counters->GetSuccessVideoCaptureCount(), 2);
    EXPECT_EQ(bundle.counters->GetSuccessPhotoCaptureCount(), 1);

    // Text that is no number has to count as 0, so the next increment gives 0 + 1 = 1 instead of
    // failing.
    stores.application->SetString("Settings/Counter/LaunchCount", "many");
    bundle.counters->IncrementLaunchCount();
    EXPECT_EQ(bundle.counters->GetLaunchCount(), 1);
}

TEST_F(UserSettingsTest, SoundNotificationsFollowTheSwitchAndComeFromTheResourcesFolder)
{
    // The bundle was built before this call, so the folder has to be looked up when a path is
    // asked for.
    setenv("KORVEL_RESOURCES_DIR", "/opt/lumetra/resources", 1);
    EXPECT_EQ(bundle.ui->GetSoundNotificationPath(Rv::SoundNotificationType::Success).utf8string(),
              "/opt/lumetra/resources/Sounds/success.wav");
    EXPECT_EQ(bundle.ui->GetSoundNotificationPath(Rv::SoundNotificationType::Error).utf8string(),
              "/opt/lumetra/resources/Sounds/error.wav");
    EXPECT_EQ(bundle.ui->GetSoundNotificationPath(Rv::SoundNotificationType::FrameSaved).utf8string(),
              "/opt/lumetra/resources/Sounds/frame_saved.wav");
    // The environment belongs to the whole process; without this, tests that run later would see
    // the folder too.
    unsetenv("KORVEL_RESOURCES_DIR");

    EXPECT_TRUE(bundle.ui->IsSoundNotificationEnabled(Rv::SoundNotificationType::Success));
    bundle.ui->SetSoundNotificationEnabled(false);
    // One switch covers the sound types: it is read for Success before the change and for Error
    // after it.
    EXPECT_FALSE(bundle.ui->IsSoundNotificationEnabled(Rv::SoundNotificationType::Error));
}

TEST_F(UserSettingsTest, ADamagedHistoryExclusionListReadsEmpty)
{
    LogCapture log;
    // This is valid JSON of the wrong shape, with a number as the path. The reader must check the
    // type of the entry as well as the syntax.
    stores.application->SetString("Settings/Ui/ExcludedProjects", R"([{"path":3}])");
    EXPECT_TRUE(bundle.ui->GetExcludedProjects().isEmpty());
    // The log has to name the key, so that an empty list caused by damage can be told from one
    // that was never filled.
    EXPECT_TRUE(log.AnyContains("Settings/Ui/ExcludedProjects"));
}

TEST(PathsSettings, WithoutAProductFolderNameTheDefaultsAreTheStandardFolders)
{
    const SettingsStores stores;
    auto customization = std::make_shared<TestCustomization>(stores.applicationName, stores.productName, "");
    Rv::PathsSettings paths(customization, stores.application);
    const std::string home = Lumetra::Testing::TemporaryHome();
    // Results and screenshots go straight into the standard folders under the test's home, with no
    // product subfolder, and both paths end in a slash.
    EXPECT_EQ(paths.GetDefaultResultsFolderPath().toStdString(), home + "/Videos/");
    EXPECT_EQ(paths.GetScreenshotsFolderPath().toStdString(), home + "/Pictures/");
}

// Counts creations of all three client kinds in one number, so a second build of any of them shows
// up.
class FakeProtocolFactory : public Rv::ISocialProtocolFactory
{
public:
    std::shared_ptr<Social::YoutubeProtocol> CreateYouTubeProtocol(const Rv::SocialServiceConfig& config) override
    {
        ++created;
        return std::make_shared<Social::YoutubeProtocol>(config);
    }
    std::shared_ptr<Social::GoogleDriveProtocol> CreateGoogleDriveProtocol(const Rv::SocialServiceConfig&) override
    {
        ++created;
        return std::make_shared<Social::GoogleDriveProtocol>();
    }
    std::shared_ptr<Social::KorvelCloudProtocol> CreateKorvelCloudProtocol(const Rv::SocialServiceConfig&) override
    {
        ++created;
        return std::make_shared<Social::KorvelCloudProtocol>();
    }
    int created = 0;
};

TEST(SocialSettings, BuildsEachClientOnceFromTheAddressesInTheProductStore)
{
    const SettingsStores stores;
    // The addresses must be stored before the settings object is constructed, because the clients
    // are built in its constructor.
    stores.product->SetString("Settings/Social/YouTube/TokenUrl", "http://127.0.0.1:4321/token");
    stores.product->SetString("Settings/Social/YouTube/RevokeUrl", "http://127.0.0.1:4321/revoke");
    stores.product->SetString("Settings/Social/YouTube/PictureHosts", "127.0.0.1");
    auto factory = std::make_shared<FakeProtocolFactory>();
    Rv::SocialSettings social(stores.product, factory);

    EXPECT_EQ(factory->created, 3);
    // Stops the test on a null client, since the lines below dereference it.
    ASSERT_TRUE(social.YouTubeProtocol());
    EXPECT_EQ(social.YouTubeProtocol(), social.YouTubeProtocol());
    EXPECT_EQ(social.YouTubeProtocol()->config.service, "YouTube");
    EXPECT_EQ(social.YouTubeProtocol()->config.tokenUrl, "http://127.0.0.1:4321/token");
    // No value was stored for this address, so the built-in default applies; stored and default
    // addresses mix within one service.
    EXPECT_EQ(social.YouTubeProtocol()->config.authUrl, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_TRUE(social.GoogleDriveProtocol());
    EXPECT_TRUE(social.KorvelCloudProtocol());
    EXPECT_EQ(social.GetServiceConfig("GoogleDrive").apiUrl, "https://www.googleapis.com/drive/v3");
    const Rv::SocialServiceConfig youTube = social.GetServiceConfig("YouTube");
    EXPECT_EQ(youTube.revokeUrl, "http://127.0.0.1:4321/revoke");
    EXPECT_EQ(youTube.pictureHosts, "127.0.0.1");
    EXPECT_EQ(youTube.userInfoUrl, "https://openidconnect.googleapis.com/v1/userinfo");
    EXPECT_EQ(youTube.linkBaseUrl, "https://www.youtube.com");
    // The host list stored for YouTube must not leak into another service, which keeps its
    // default.
    EXPECT_EQ(social.GetServiceConfig("GoogleDrive").pictureHosts, "googleusercontent.com,ggpht.com");
    // Still 3 after all the reads above: getters hand out existing clients and build none.
    EXPECT_EQ(factory->created, 3);
}

TEST(UserSettingsController, HandsOutTheObjectsItWasGiven)
{
    const SettingsStores stores;
    SettingsBundle bundle(stores);
    Rv::UserSettingsController controller(bundle.finishAction, bundle.convertation, bundle.hotkeys, bundle.paths,
                                          bundle.product, bundle.ui, bundle.overlays, bundle.watermark);
    // These comparisons are between pointers, so an equal copy of a settings object would fail.
    EXPECT_EQ(controller.GetCaptureFinishActionSettings(), bundle.finishAction);
    EXPECT_EQ(controller.GetConvertationSettings(), bundle.convertation);
    EXPECT_EQ(controller.GetHotkeySettings(), bundle.hotkeys);
    EXPECT_EQ(controller.GetPathsSettings(), bundle.paths);
    EXPECT_EQ(controller.GetProductSettings(), bundle.product);
    EXPECT_EQ(controller.GetUiSettings(), bundle.ui);
    EXPECT_EQ(controller.GetOverlaySettings(), bundle.overlays);
    EXPECT_EQ(controller.GetWatermarkSettings(), bundle.watermark);
    // A null settings object has to be refused at construction, before a getter could hand it out.
    EXPECT_THROW(Rv::UserSettingsController(bundle.finishAction, nullptr, bundle.hotkeys, bundle.paths, bundle.product,
                                            bundle.ui, bundle.overlays, bundle.watermark),
                 std::logic_error);
}
}
