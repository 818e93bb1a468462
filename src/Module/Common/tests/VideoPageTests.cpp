/*
 * Tests the Video page of the settings dialog: loading stored values into its controls, storing
 * them on OK, dropping them on Cancel, and building its links. The fixture writes known video,
 * audio and conversion settings, and the tests open the page on top of them, then compare the
 * controls, the settings objects and the store file. One test follows rvm links to see which page
 * they open.
 */
#include "PagesTestSupport.h"

#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UI/ISettingsTab.h"
#include "Korvel/Testing/LogCapture.h"
#include "RvUiWidgets/SliderWithTickLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <stdexcept>

namespace
{
using namespace CommonModuleTesting;

const QString RATE_KEY = "Settings/CaptureVideo/FrameRate";
const QString DOWNSCALE_KEY = "Settings/CaptureVideo/DownscaleHiDPIEnabled";
const QString AUDIO_KEY = "Settings/CaptureAudio/AudioQuality";
const QString VELOCOPY_KEY = "Settings/Convertation/VelocopyEnabled";

class VideoPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        SettingsPageRun::SetUp();
        video = CaptureSettings()->GetVideoSettings();
        audio = CaptureSettings()->GetAudioSettings();
        convertation = container->resolve<Rv::IUserSettingsController>()->GetConvertationSettings();
        // Each start value differs from what EditEverything chooses (30 to 15, both switches from
        // off to on, audio 5 to 6), so a control that OK failed to store would show up in the
        // file.
        video->SetFrameRate(30);
        video->SetDownscaleHiDPIEnabled(false);
        audio->SetAudioQuality(AudIO::AudioQuality44100Stereo);
        convertation->SetVelocopyEnabled(false);
        // Audio quality is stored as a number, 5 for 44.1 kHz stereo. The file must hold the start
        // values before a test copies its bytes.
        ASSERT_TRUE(StoreHolds(ApplicationStoreFile(), {{RATE_KEY, "30"}, {AUDIO_KEY, "5"}}));
    }

    // 15 fps by the slider's keyboard, both boxes checked through their labels, "48 kHz, mono".
    static void EditEverything(QWidget* page)
    {
        // The page must be freshly loaded with the values from SetUp, as the checks on 30 and on
        // the audio text require. Running this again after Cancel therefore also proves that the
        // cancelled edits were dropped.
        auto* rates = Child<Rv::SliderWithTickLabels>(page, "fpsBox");
        EXPECT_EQ(rates->CurrentText(), "30");
        rates->Slider()->setFocus();
        // Each Left key moves the slider one tick, and 15 lies two ticks below 30.
        for (int step = 0; step < 2; ++step)
            QTest::keyClick(rates->Slider(), Qt::Key_Left);
        EXPECT_EQ(rates->CurrentText(), "15");
        // A click on a label toggles its box. Both boxes start unchecked, so a single click turns
        // each one on.
        QTest::mouseClick(Child<QLabel>(page, "downscaleHiDPILabel"), Qt::LeftButton);
        QTest::mouseClick(Child<QLabel>(page, "velocopyLabel"), Qt::LeftButton);
        auto* audioBox = Child<QComboBox>(page, "audioBox");
        EXPECT_EQ(audioBox->currentText(), "44.1 kHz, stereo, 16-bit");
        // In a combo box that is not editable, a text matching no item leaves the selection alone,
        // so the wording must equal the item's exactly.
        audioBox->setCurrentText("48 kHz, mono, 16-bit");
    }

    std::shared_ptr<Rv::CaptureVideoSettings> video;
    std::shared_ptr<Rv::CaptureAudioSettings> audio;
    std::shared_ptr<Rv::ConvertationSettings> convertation;
};

TEST_F(VideoPage, OkStoresEveryControlAndCancelLeavesTheFileAsItWas)
{
    const QByteArray before = ApplicationStoreFileBytes();
    OnPage(Rv::UI::Video, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Gives a delayed write time to show up before the bytes are compared.
    QTest::qWait(200);
    EXPECT_EQ(ApplicationStoreFileBytes(), before);

    OnPage(Rv::UI::Video, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(),
                           {{RATE_KEY, "15"}, {DOWNSCALE_KEY, "true"}, {AUDIO_KEY, "6"}, {VELOCOPY_KEY, "true"}}));
}

// A rate that is no tick shows none and is kept. An audio quality the page does not offer (the
// engine also knows 11.025 and 96 kHz) is logged and falls back to the default, which OK stores;
// the rest of the page (the acceleration rows and the links) is loaded all the same.
TEST_F(VideoPage, StoredValuesThePageDoesNotOfferFallBackAndTheRestLoads)
{
    // One pair of stored values and what the page should make of it: the slider's index, with -1
    // for no tick, the audio box's index, and whether that audio quality is offered.
    struct Case
    {
        double rate;
        AudIO::AudioQuality quality;
        int rateIndex;
        int audioIndex;
        bool offered;
    };
    // 29.97 matches no tick and gives -1, while 60 is tick 6 and 5 is tick 0. The two qualities
    // that are not offered both end at index 3, the default; 22.05 kHz mono is offered and sits at
    // index 0.
    const Case table[] = {
        {29.97, AudIO::AudioQuality96000Stereo, -1, 3, false},
        {60, AudIO::AudioQuality11025Mono, 6, 3, false},
        {5, AudIO::AudioQuality22050Mono, 0, 0, true},
    };
    for (const Case& test : table)
    {
        SCOPED_TRACE(test.quality);
        video->SetFrameRate(test.rate);
        audio->SetAudioQuality(test.quality);
        // Made anew for each case and before the page opens, so the count below covers just this
        // page's messages.
        Testing::LogCapture log;
        OnPage(Rv::UI::Video, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            EXPECT_EQ(Child<Rv::SliderWithTickLabels>(page, "fpsBox")->CurrentIndex(), test.rateIndex) << test.rate;
            EXPECT_EQ(Child<QComboBox>(page, "audioBox")->currentIndex(), test.audioIndex);
            EXPECT_FALSE(Child<QLabel>(page, "velocopyLink")->text().isEmpty()) << "the links are loaded";
            EXPECT_FALSE(Child<QWidget>(page, "intelHWFrame")->isEnabled()) << "the acceleration rows are loaded";
            auto* tab = dynamic_cast<Rv::UI::ISettingsTab*>(page);
            ASSERT_NE(tab, nullptr);
            // Loads the settings a second time by a direct call, to show that a value the page
            // does not offer raises no exception.
            EXPECT_NO_THROW(tab->RestoreSettings());
            ClickDialogButton(dialog, QDialogButtonBox::Ok);
        });
        // The message must appear exactly when the quality is not offered, so the third case also
        // checks that it stays away.
        EXPECT_EQ(log.Count("Invalid audio quality value") > 0, !test.offered);
        // OK does not replace a rate that has no tick: 29.97 remains 29.97. The audio quality does
        // change, to the default in the first two cases.
        EXPECT_DOUBLE_EQ(video->GetFrameRate(), test.rate);
        EXPECT_EQ(audio->GetAudioQuality(), test.offered ? test.quality : AudIO::DefaultAudioQuality);
        EXPECT_FALSE(hotkeyGuard->IsLocked());
    }
}

// Without accelerators on this system the three rows are greyed out; the links lead to the
// customization's addresses, escaped, with the page's link style.
TEST_F(VideoPage, AcceleratorRowsAndLinks)
{
    OnPage(Rv::UI::Video, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        EXPECT_FALSE(Child<QWidget>(page, "intelHWFrame")->isEnabled());
        EXPECT_FALSE(Child<QWidget>(page, "amfAccelerationFrame")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(page, "nvidiaAccelerationCheckBox")->isEnabled());
        // The link stays visible although the checkbox beside it is disabled.
        EXPECT_TRUE(Child<QWidget>(page, "nvidiaAccelerationLink")->isVisible());
        EXPECT_TRUE(Child<QCheckBox>(page, "velocopyCheckBox")->isEnabled());

        // The quotes in the style are there to test escaping: they must come out as &quot; inside
        // the attribute.
        page->setProperty("linkStyle", "color: \"red\"");
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. Handling it rebuilds the link texts, which then pick up the new style.
        QCoreApplication::sendEvent(page, &change);
        EXPECT_EQ(Child<QLabel>(page, "velocopyLink")->text(),
                  "<a href=\"https://lumetra.korvel.example/en_US/help/velocopy\" style=\"color: &quot;red&quot;\">"
                  "Learn more</a>");
        EXPECT_EQ(Child<QLabel>(page, "amfAccelerationLink")->text(),
                  "<a href=\"stub\" style=\"color: &quot;red&quot;\">Learn more</a>");
        // Changing the language must not lose the choices: audio and rate still show the values
        // from SetUp.
        EXPECT_EQ(Child<QComboBox>(page, "audioBox")->currentText(), "44.1 kHz, stereo, 16-bit");
        EXPECT_EQ(Child<Rv::SliderWithTickLabels>(page, "fpsBox")->CurrentText(), "30");
    });
}

// The rvm links open the Files, Shortcuts and Video pages themselves.
TEST_F(VideoPage, RvmLinksOpenThePages)
{
    const std::pair<const char*, const char*> table[] = {
        {"rvm://ShowSettingsDialog/Files", "Korvel::Rv::UI::FilesTabWidget"},
        {"rvm://ShowSettingsDialog/Shortcuts", "Korvel::Rv::UI::ShortcutsTabWidget"},
        {"rvm://ShowSettingsDialog/Video", "Korvel::Rv::UI::VideoTabWidget"},
    };
    for (const auto& [link, pageClass] : table)
    {
        // Stays empty if no dialog appears, so the comparison fails and names the link. The class
        // name is read before reject, while the page is still the current tab.
        QString shown;
        WithSettingsDialog([&] { QDesktopServices::openUrl(QUrl(link)); },
                           [&](Rv::UI::SettingsDialog* dialog) {
                               shown = dialog->findChild<QTabWidget*>("tabWidget")->currentWidget()->metaObject()->className();
                               dialog->reject();
                           });
        EXPECT_EQ(shown, pageClass) << link;
    }
}
}
