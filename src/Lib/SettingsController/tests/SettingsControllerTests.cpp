/*
 * Checks how the settings controller collects reported changes and what becomes of them on save,
 * discard and destruction. A typical test reports a value through a notification method, looks at
 * GetPendingKeys, then calls SaveChanges and compares the recorder's calls or the settings
 * objects. An ordinary report is compared with the value held at that moment: a different value
 * makes or replaces an entry, an equal one removes it. Some tests change a settings object
 * directly to shift that held value. The later ones cover accelerators, failing setters, reports
 * that arrive during a save, and null constructor arguments.
 */
#include "ControllerFixture.h"
#include "Korvel/Testing/Settings/LogCapture.h"

using namespace Korvel;
using namespace Korvel::Testing;

namespace
{
using Keys = std::vector<std::string>;

TEST_F(ControllerTest, SavingNothingCallsNoSetter)
{
    controller->SaveChanges();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(controller->GetPendingKeys().empty());
}

// The held value is true here. The second report is dropped because it equals that held value, not
// because it undoes the first report.
TEST_F(ControllerTest, ASwitchTurnedOnAndOffAgainLeavesNoEntry)
{
    controller->OnShowCountdownChanged(false);
    EXPECT_EQ(controller->GetPendingKeys(), Keys{"IUiSettings::SetShowCountdownWindow"});
    controller->OnShowCountdownChanged(true);
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    controller->SaveChanges();
    EXPECT_TRUE(recorder.calls.empty());
}

// The entry keeps one value, so the second report overwrites 15 and the setter never sees it.
TEST_F(ControllerTest, OfTwoDifferentValuesOnlyTheLastIsWrittenOnce)
{
    controller->OnFrameRateChanged(15.0);
    controller->OnFrameRateChanged(60.0);
    controller->SaveChanges();
    EXPECT_EQ(recorder.calls, Keys{"OnFrameRateChanged(60)"});
}

TEST_F(ControllerTest, TheHeldValueIsReadAtTheReportNotAtTheSave)
{
    controller->OnMicrophoneEnableChanged(false);
    // Changes the held value behind the controller's back. The same report that made an entry a
    // line earlier now equals what is held and removes it.
    bundle.audio->SetMicrophoneEnabled(false);
    controller->OnMicrophoneEnableChanged(false);
    EXPECT_TRUE(controller->GetPendingKeys().empty()) << "a report equal to the held value drops the entry";

    controller->OnSystemAudioEnableChanged(true);
    // The other direction: the entry already exists when the held value catches up with it. No new
    // report follows, so the entry is still there when SaveChanges runs.
    bundle.audio->SetSystemAudioEnabled(true);
    // The direct setter call above was itself heard by the recorder, so it has to be cleared
    // before the save is judged.
    recorder.Clear();
    controller->SaveChanges();
    EXPECT_TRUE(recorder.calls.empty()) << "the recorded value equals the stored one by now, so nothing changes";
    EXPECT_TRUE(bundle.audio->IsSystemAudioEnabled());
}

// A value reported back equal to the held one removes the pending change, with the equality of
// its type.
struct EqualityCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    std::string name;
    // Has to report something other than the default, or no entry appears and the test stops at
    // its first check.
    std::function<void(Rv::SettingsController&)> reportOther;
    // Has to report exactly the default of the settings object, through the same notification as
    // reportOther, so that both reach the same key.
    std::function<void(Rv::SettingsController&)> reportHeld;
};

// Joins the usual fixture with a parameter. GoogleTest builds a new fixture for each case, so each
// one starts from the default values with nothing pending.
class ControllerEquality : public ControllerTest, public ::testing::WithParamInterface<EqualityCase>
{
};

TEST_P(ControllerEquality, AValueSetBackDropsThePendingChange)
{
    GetParam().reportOther(*controller);
    // Without this check a report that was never recorded would pass the test, because the list
    // would be empty at the end as well.
    ASSERT_EQ(controller->GetPendingKeys().size(), 1u);
    GetParam().reportHeld(*controller);
    EXPECT_TRUE(controller->GetPendingKeys().empty());
}

// One record with only its title set; the other fields keep their defaults, so two schedules made
// with the same title compare equal.
std::vector<Rv::RecordTime> ScheduleOf(const QString& title)
{
    Rv::RecordTime record;
    record.title = title;
    return {record};
}

// The second lambda of each case spells out a default, for example a volume of 1.0 or the
// extension png, so changing a default means changing its case here. Values are compared after
// conversion to the stored type: hours(1) becomes 3600000000 microseconds, and QSize(-1, -1)
// equals a default-constructed QSize. In the colour text the alpha comes first, so 99 is the alpha
// of #99FFD60A.
INSTANTIATE_TEST_SUITE_P(
    Types, ControllerEquality,
    ::testing::Values(
        EqualityCase{"Double", [](Rv::SettingsController& c) { c.OnMicrophoneVolumeChanged(0.3); },
                     [](Rv::SettingsController& c) { c.OnMicrophoneVolumeChanged(1.0); }},
        EqualityCase{"Enumeration", [](Rv::SettingsController& c) { c.OnPIPPositionChanged(Rv::PIPCenter); },
                     [](Rv::SettingsController& c) { c.OnPIPPositionChanged(Rv::PIPBottomRight); }},
        EqualityCase{"ByteString", [](Rv::SettingsController& c) { c.OnGlobalHotkeyTakeScreenshotChanged("Print"); },
                     [](Rv::SettingsController& c) { c.OnGlobalHotkeyTakeScreenshotChanged("Ctrl+Shift+F8"); }},
        EqualityCase{"QString", [](Rv::SettingsController& c) { c.OnScreenshotFileExtChanged("jpg"); },
                     [](Rv::SettingsController& c) { c.OnScreenshotFileExtChanged("png"); }},
        EqualityCase{"StringList", [](Rv::SettingsController& c) { c.OnMicrophoneUidsChanged({"a"}); },
                     [](Rv::SettingsController& c) { c.OnMicrophoneUidsChanged({}); }},
        EqualityCase{"Colour", [](Rv::SettingsController& c) { c.OnCursorHighlightColorChanged(QColor(Qt::red)); },
                     [](Rv::SettingsController& c) { c.OnCursorHighlightColorChanged(QColor("#99FFD60A")); }},
        EqualityCase{"Rectangle",
                     [](Rv::SettingsController& c) { c.OnUserCaptureSelectedAreaChanged(QRect(0, 0, 5, 5)); },
                     [](Rv::SettingsController& c) { c.OnUserCaptureSelectedAreaChanged(QRect()); }},
        EqualityCase{"Size", [](Rv::SettingsController& c) { c.OnWebCameraOutputFrameSizeChanged(QSize(1, 1)); },
                     [](Rv::SettingsController& c) { c.OnWebCameraOutputFrameSizeChanged(QSize(-1, -1)); }},
        EqualityCase{"Microseconds",
                     [](Rv::SettingsController& c) { c.OnDurationLimitChanged(std::chrono::seconds(5)); },
                     [](Rv::SettingsController& c) { c.OnDurationLimitChanged(std::chrono::hours(1)); }},
        EqualityCase{"CodecSettings",
                     [](Rv::SettingsController& c) { c.OnVideoCodecSettingsChanged(Rv::CodecSettingsVP8()); },
                     [](Rv::SettingsController& c) { c.OnVideoCodecSettingsChanged(Rv::CodecSettingsH264()); }},
        EqualityCase{"Schedule", [](Rv::SettingsController& c) { c.OnScheduleTimeChanged(ScheduleOf("a")); },
                     [](Rv::SettingsController& c) { c.OnScheduleTimeChanged({}); }},
        EqualityCase{"FastPreset",
                     [](Rv::SettingsController& c) { c.OnHotkeyForFastPresetChanged("Capture-x", "Ctrl+9"); },
                     [](Rv::SettingsController& c) { c.OnHotkeyForFastPresetChanged("Capture-x", ""); }},
        EqualityCase{"LaunchAtLogin", [](Rv::SettingsController& c) { c.AutoStartEnabledChanged(true); },
                     [](Rv::SettingsController& c) { c.AutoStartEnabledChanged(false); }},
        EqualityCase{"OpenGL", [](Rv::SettingsController& c) { c.OnSoftwareOpenglChanged(true); },
                     [](Rv::SettingsController& c) { c.OnSoftwareOpenglChanged(false); }}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return info.param.name; });

TEST_F(ControllerTest, AWatermarkSizeIsComparedAsFloatingPoint)
{
    bundle.watermark->SetWatermarkSize(10);
    controller->OnWatermarkSizeChanged(10);
    EXPECT_TRUE(controller->GetPendingKeys().empty()) << "10 reported while 10.0 is held";

    // Goes straight to the store, and the settings object is expected to see it. With 10.5 held, a
    // comparison in whole numbers would cut it to 10, find it equal to the reported 10 and lose
    // the change.
    stores.application->SetDouble("Settings/Watermark/WatermarkSize", 10.5);
    controller->OnWatermarkSizeChanged(10);
    EXPECT_EQ(controller->GetPendingKeys(), Keys{"CaptureGeneralSettings::SetWatermarkSize"});
    controller->SaveChanges();
    EXPECT_EQ(bundle.watermark->GetWatermarkSize(), 10.0);
}

TEST_F(ControllerTest, AScheduleDifferingInOneFieldOfOneRecordIsRecorded)
{
    std::vector<Rv::RecordTime> schedule = ScheduleOf("a");
    bundle.scheduler->SetSchedule(schedule);
    controller->OnScheduleTimeChanged(schedule);
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    // Only this field differs from the stored schedule, so the comparison has to look inside the
    // records and not just at their number or titles.
    schedule[0].finishAction = Rv::PowerActionSleep;
    controller->OnScheduleTimeChanged(schedule);
    EXPECT_EQ(controller->GetPendingKeys(), Keys{"SchedulerSettings::SetSchedule"});
}

TEST_F(ControllerTest, TheReportedCodecSettingsAreCopiedWhenReported)
{
    Rv::CodecSettingsH264 h264;
    h264.SetQuality(33);
    controller->OnVideoCodecSettingsChanged(h264);
    // Changes the caller's object after the report. If the controller kept a reference, the save
    // would write 1 and not 33.
    h264.SetQuality(1);
    controller->SaveChanges();
    // The getter returns an object that the caller must delete, so it is wrapped in a unique_ptr
    // for the length of this expression.
    EXPECT_EQ(std::unique_ptr<Rv::VideoCodecSettings>(bundle.video->GetSelectedVideoCodecSettings())->GetQuality(), 33);
}

TEST_F(ControllerTest, LanguageAndExtendedLogsTakeEffectAtOnceAndSurviveDiscard)
{
    // Takes effect without SaveChanges: the look and feel switches language, the product settings
    // store it, and the observers hear of it once.
    controller->OnLocaleChanged("de_DE");
    EXPECT_EQ(bundle.lookAndFeel->setLocales, Keys{"de_DE"});
    EXPECT_EQ(bundle.product->GetCurrentLocale(), "de_DE");
    EXPECT_EQ(recorder.calls, Keys{"CurrentLocaleChanged('de_DE')"});

    controller->ExtendedLogsEnabledChanged(true);
    EXPECT_TRUE(bundle.product->IsExtendedLogsEnabled());
    // Neither change left an entry, so DiscardChanges below has nothing to take back.
    EXPECT_TRUE(controller->GetPendingKeys().empty());

    controller->DiscardChanges();
    EXPECT_EQ(bundle.product->GetCurrentLocale(), "de_DE");
    EXPECT_TRUE(bundle.product->IsExtendedLogsEnabled());

    // Drops the calls caused by the first report so that only the repeated one is judged.
    recorder.Clear();
    controller->ExtendedLogsEnabledChanged(true);
    EXPECT_TRUE(recorder.calls.empty()) << "an unchanged switch does nothing";
}

TEST_F(ControllerTest, DiscardingDropsEveryChangeIncludingAnOpenGLRequest)
{
    controller->OnSoftwareOpenglChanged(true);
    controller->OnCursorEnabledChanged(false);
    controller->DiscardChanges();
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    // Saving after the discard shows that the changes are really gone and not just hidden from
    // GetPendingKeys. The OpenGL request is made only while saving, so it too must still be unset.
    controller->SaveChanges();
    EXPECT_EQ(App::OpenglSwitchHelper::requestedImplementation(), App::OpenglNone);
    EXPECT_TRUE(bundle.cursor->IsCursorEnabled());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ControllerTest, DestroyingTheControllerWritesNothing)
{
    controller->OnCursorEnabledChanged(false);
    controller->OnAccelerationStateChanged(4, true);
    // Two entries are pending at this point, one ordinary and one for an accelerator. The settings
    // and the recorder belong to the fixture, so they can still be examined once the controller is
    // gone.
    controller.reset();
    EXPECT_TRUE(bundle.cursor->IsCursorEnabled());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ControllerTest, TheIntelAcceleratorIsAlsoKeptAsTheConversionFlagAndStoredFirst)
{
    // One report feeds two entries with different rules. The flag is already true and is therefore
    // not recorded, while the accelerator entry is made without any comparison.
    controller->OnAccelerationStateChanged(1, true);
    EXPECT_EQ(controller->GetPendingKeys(), Keys{"UPDATE_ACCELERATION_INFO_1"}) << "equal to the Intel flag";

    // Now the flag differs too, so both keys appear.
    controller->OnAccelerationStateChanged(1, false);
    EXPECT_EQ(controller->GetPendingKeys(),
              (Keys{"ConvertationSettings::SetIntelHWEnabled", "UPDATE_ACCELERATION_INFO_1"}));
    // Adds UPDATE_ACCELERATION_INFO_0 to the two entries above, which makes 3.
    controller->OnAccelerationStateChanged(0, false);
    EXPECT_EQ(controller->GetPendingKeys().size(), 3u) << "other types keep only their accelerator entry";

    controller->SaveChanges();
    // Accelerator 0 is switched before 1, yet its call already shows intel=false. That is only
    // possible because the flag's key, starting with C, is applied ahead of both accelerator keys.
    EXPECT_EQ(recorder.calls,
              (Keys{"SetAccelerationEnabled(0,false) intel=false", "SetAccelerationEnabled(1,false) intel=false"}));
}

// Accelerator entries are not compared with a held state, so the same report after a save makes a
// new entry and a second, identical call.
TEST_F(ControllerTest, AnAcceleratorStateAlreadyInForceIsStillSwitched)
{
    controller->OnAccelerationStateChanged(4, true);
    controller->SaveChanges();
    controller->OnAccelerationStateChanged(4, true);
    controller->SaveChanges();
    EXPECT_EQ(recorder.calls,
              (Keys{"SetAccelerationEnabled(4,true) intel=true", "SetAccelerationEnabled(4,true) intel=true"}));
}

TEST_F(ControllerTest, AtStartUpADisabledIntelFlagSwitchesTheAcceleratorOff)
{
    // With the flag already false, the report below creates no entry for it, but the accelerator
    // entry is still made and the switch is still called. Skipping the report because the flag is
    // equal would leave the accelerator as it was.
    bundle.convertation->SetIntelHWEnabled(false);
    controller->OnAccelerationStateChanged(1, false);
    controller->SaveChanges();
    EXPECT_EQ(recorder.calls, Keys{"SetAccelerationEnabled(1,false) intel=false"});
}

// These notifications are accepted and ignored: they neither make an entry nor write at once.
// CurrentLocaleChanged is one of them, unlike OnLocaleChanged, which does change the language, and
// the final checks on locale and codec confirm that the stored values stay put.
TEST_F(ControllerTest, TheSevenNotificationsOutsideTheDialogChangeNothing)
{
    controller->OnOpenActionOnPhotoFastCaptureFinishChanged(Rv::CopyToClipboard);
    controller->OnSelectedVideoCodecChanged(Rv::VideoCodecVP8);
    controller->OnResizeMethodChanged(static_cast<Rv::ResizeMethod>(4));
    controller->OnVolumeClickChanged(5);
    controller->CurrentLocaleChanged("fr_FR");
    controller->OnIndicatorVisibleChanged(false);
    controller->OnTemporaryCaptureFinishActionChanged(Rv::PowerActionTurnOff);
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    controller->SaveChanges();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(bundle.product->GetCurrentLocale(), "en_US");
    EXPECT_EQ(bundle.video->GetSelectedVideoCodec(), Rv::VideoCodecH264);
}

TEST_F(ControllerTest, LaunchAtLoginIsComparedWithTheLauncherAndItsFailureIsLoggedAndPassedOver)
{
    LogCapture log;
    // Makes the launcher fail when it is asked to register.
    launchAtLogin->failure = "autostart folder is read-only";
    controller->AutoStartEnabledChanged(true);
    controller->OnSchedulerEnabledChanged(true);
    EXPECT_NO_THROW(controller->SaveChanges());
    // The attempt is recorded although it failed, and the scheduler change after it in key order
    // is still applied.
    EXPECT_EQ(recorder.calls, (Keys{"AddToStartup", "OnSchedulerEnabledChanged(true)"}));
    // The failed entry is dropped, so it is not tried again on the next save. A setter that throws
    // is treated differently: its entry stays pending.
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    EXPECT_FALSE(bundle.product->IsAutoStartEnabled()) << "the product mirror is not the launcher";
    // The expected line contains the signature of the method and of the lambda inside it, so
    // renaming the method or changing its parameters changes this text. The count of 1 means the
    // failure is logged once.
    EXPECT_EQ(log.Count("auto Korvel::Rv::SettingsController::AutoStartEnabledChanged(bool)::(anonymous class)::"
                        "operator()(const bool) const: autostart folder is read-only"),
              1);

    // From here the launcher says it is registered, so true is the held value and only a report of
    // false leaves an entry.
    launchAtLogin->registered = true;
    controller->AutoStartEnabledChanged(true);
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    controller->AutoStartEnabledChanged(false);
    recorder.Clear();
    controller->SaveChanges();
    EXPECT_EQ(recorder.calls, Keys{"RemoveFromStartup"});
}

// A watermark setter that fails the first time it is asked.
class FlakyWatermarkSettings : public Rv::WatermarkSettings
{
public:
    using WatermarkSettings::WatermarkSettings;
    // Throws before the base setter runs, so a failed call stores nothing and notifies nobody.
    void SetWatermarkPath(const QString& path) override
    {
        // The count is lowered on each call, after the comparison. With 1 at the start, the first
        // call sees 1 > 0 and throws; the second sees 0 and goes on to the base class.
        if (failures-- > 0)
            throw std::runtime_error("store unavailable");
        WatermarkSettings::SetWatermarkPath(path);
    }
    // The number of calls that will still fail.
    int failures = 1;
};

TEST_F(ControllerTest, AFailingChangeStaysPendingWhileTheOthersAreAppliedOnceAndTheFailureIsReported)
{
    LogCapture log;
    // Replaces the bundle's watermark object for this test but works on the same application
    // store.
    auto watermark = std::make_shared<FlakyWatermarkSettings>(stores.application);
    // A new object has no observers yet; without this the successful retry would not show up in
    // the recorder.
    watermark->RegisterEventHandler(&recorder);
    controller = MakeController(watermark);

    controller->OnCursorEnabledChanged(false);    // "CaptureCursorSettings::…", before the failing key
    controller->OnWatermarkPathChanged("/w.png"); // "CaptureGeneralSettings::SetWatermarkPath", fails once
    controller->OnShowCountdownChanged(false);    // "IUiSettings::…", after the failing key

    // The exception comes out only after the remaining entries have been tried, so a caller that
    // catches it can rely on the others having been written.
    EXPECT_THROW(controller->SaveChanges(), std::runtime_error);
    EXPECT_EQ(recorder.calls, (Keys{"OnCursorEnabledChanged(false)", "OnShowCountdownChanged(false)"}))
        << "the changes after the failing one are applied, not lost";
    // Only the failed entry is kept, with its value, so a later save can retry it without a new
    // report.
    EXPECT_EQ(controller->GetPendingKeys(), Keys{"CaptureGeneralSettings::SetWatermarkPath"});
    EXPECT_TRUE(log.AnyContains("applying CaptureGeneralSettings::SetWatermarkPath failed"));

    recorder.Clear();
    // The second attempt reaches the base setter because the failure count is used up.
    controller->SaveChanges();
    EXPECT_EQ(recorder.calls, Keys{"OnWatermarkPathChanged('/w.png')"}) << "applied changes do not run again";
    EXPECT_TRUE(controller->GetPendingKeys().empty());
}

// An observer that reports every change it hears back to the controller, as a settings page
// that follows its settings objects would.
class EchoingPage : public Rv::ICaptureCursorSettingsObserver
{
public:
    // Keeps a reference and owns nothing, so the controller must outlive the page.
    explicit EchoingPage(Rv::SettingsController& controller) : controller(controller) {}
    void OnCursorEnabledChanged(bool enabled) override
    {
        // Reports the key that is being applied at this very moment.
        controller.OnCursorEnabledChanged(enabled);
        // Reports a second key with a value that differs from the held one: when enabled is false
        // this passes true, which would normally make a new entry. Its key sorts between the two
        // that the test is saving, so it lands right in the path of the walk.
        controller.OnCursorHighlightEnabledChanged(!enabled);
    }
    // The remaining notifications have empty bodies, so a change of the cursor switch is the only
    // one that is echoed.
    void OnCursorHighlightEnabledChanged(bool) override {}
    void OnCursorHighlightColorChanged(const QColor&) override {}
    void OnCursorHighlightSizeChanged(int) override {}
    void OnClicksHighlightEnabledChanged(bool) override {}
    void OnLeftClicksHighlightColorChanged(const QColor&) override {}
    void OnRightClicksHighlightColorChanged(const QColor&) override {}
    void OnUseClickSoundsChanged(bool) override {}
    void OnCustomClickDownSoundChanged(const QString&) override {}
    void OnCustomClickDownSoundListChanged(const QStringList&) override {}
    void OnVolumeClickChanged(int) override {}
    Rv::SettingsController& controller;
};

TEST_F(ControllerTest, ReportsMadeWhileSavingDoNotDisturbTheWalkAndTheMapEndsEmpty)
{
    EchoingPage page(*controller);
    bundle.cursor->RegisterEventHandler(&page);
    controller->OnCursorEnabledChanged(false);
    controller->OnUseClickSoundsChanged(true);
    controller->SaveChanges();
    // The echoed highlight change is missing from the calls, and the next check finds no entry for
    // it either: a report made during the save is neither applied nor kept for later.
    EXPECT_EQ(recorder.calls, (Keys{"OnCursorEnabledChanged(false)", "OnUseClickSoundsChanged(true)"}));
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    // The page is a local object while the settings belong to the fixture, so it has to be taken
    // off the list of observers before it is destroyed.
    bundle.cursor->UnregisterEventHandler(&page);
}

TEST(SettingsControllerSeams, WithoutLaunchAtLoginOrAcceleratorSwitchTheirReportsAreLoggedAndDropped)
{
    LogCapture log;
    // Declared before the bundle and the controller, which are built on it, so it is destroyed
    // after them.
    SettingsStores stores;
    SettingsBundle bundle(stores);
    // Built by hand and not through the fixture because the last two arguments, the launcher and
    // the accelerator switch, are null here. These two may be missing.
    Rv::SettingsController controller(
        bundle.product, bundle.ui, bundle.general, bundle.paths, bundle.finishAction, bundle.convertation,
        bundle.hotkeys, bundle.video, bundle.audio, stores.application, bundle.webCamera, bundle.streaming,
        bundle.cursor, bundle.keyboard, bundle.lookAndFeel, bundle.watermark, bundle.scheduler, nullptr, nullptr);
    controller.AutoStartEnabledChanged(true);
    // Only half of this report is dropped: the Intel flag needs no switch and is still recorded,
    // while the accelerator entry is not made.
    controller.OnAccelerationStateChanged(1, false);
    EXPECT_EQ(controller.GetPendingKeys(), Keys{"ConvertationSettings::SetIntelHWEnabled"});
    EXPECT_TRUE(log.AnyContains("launch at login is not available"));
    EXPECT_TRUE(log.AnyContains("hardware accelerators cannot be switched"));
}

TEST(SettingsControllerSeams, ANullSettingsObjectIsRefused)
{
    SettingsStores stores;
    SettingsBundle bundle(stores);
    // The first argument is the null under test. The two nulls at the end are accepted, as the
    // test above shows, so they cannot be the cause of the exception.
    EXPECT_THROW(Rv::SettingsController(nullptr, bundle.ui, bundle.general, bundle.paths, bundle.finishAction,
                                        bundle.convertation, bundle.hotkeys, bundle.video, bundle.audio,
                                        stores.application, bundle.webCamera, bundle.streaming, bundle.cursor,
                                        bundle.keyboard, bundle.lookAndFeel, bundle.watermark, bundle.scheduler,
                                        nullptr, nullptr),
                 std::logic_error);
}
}
