// The advanced output settings dialog: sizes relative to the source, fixed and custom sizes with
// the aspect lock, the rows a preset cannot use and the result it writes.

#include "ModalHelpers.h"
#include "TestPresets.h"

#include <MMWidgets/AdvancedPresetsSettingsDialog.h>
#include <MultiMedia/PresetAccessor.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
using namespace MMWidgetsTesting;
using Korvel::Proc::IResize;
using Korvel::Rv::MultiMedia::PresetAccessor;
using Korvel::Rv::UI::AdvancedPresetsSettingsDialog;

// Each test builds its dialog through Open and reaches the widgets by object name, so a name
// changed in the dialog makes Find return null here.
class AdvancedPresetsSettingsDialogTest : public testing::Test
{
protected:
    // A second call in the same test destroys the earlier dialog, and widget pointers taken from
    // it with Find are then dangling.
    void Open(const std::string& presetId, Korvel::Proc::Size source, bool locked)
    {
        dialog = std::make_unique<AdvancedPresetsSettingsDialog>(nullptr);
        dialog->SetOriginalSize(source);
        // The dialog receives a copy, which keeps the catalogue's own preset out of its edits.
        dialog->SetPreset(CataloguePreset(presetId)->Copy());
        dialog->SetTieButtonEnableState(locked);
    }

    template <class Child>
    Child* Find(const char* name) const
    {
        return dialog->findChild<Child*>(QLatin1String(name));
    }

    // Focus moves only inside the active window.
    void ShowActive() const
    {
        dialog->show();
        dialog->activateWindow();
        // A failed ASSERT leaves this helper only; the calling test carries on after it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 5000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), 5000));
    }

    QComboBox* Resolutions() const { return Find<QComboBox>("resolutionComboBox"); }
    QLineEdit* Width() const { return Find<QLineEdit>("widthLineEdit"); }
    QLineEdit* Height() const { return Find<QLineEdit>("heightLineEdit"); }
    QString Size() const { return Width()->text() + "x" + Height()->text(); }

    void ChooseResolution(const QString& text) const
    {
        const int index = Resolutions()->findText(text);
        // findText gives -1 for an unknown text, and passing that on would clear the choice
        // instead of reporting the missing entry.
        ASSERT_GE(index, 0) << text.toStdString();
        Resolutions()->setCurrentIndex(index);
    }

    // Selecting the old number first makes the typed keys replace it. Taking the focus also makes
    // the other field lose it, which is the moment that field corrects its own value.
    void Type(QLineEdit* edit, const QString& text) const
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<AdvancedPresetsSettingsDialog> dialog;
};

TEST_F(AdvancedPresetsSettingsDialogTest, SizesRelativeToTheSourceLockTheFieldsAndFixedSizesBecomeCustom)
{
    Open("mp4_h_264", {1366, 768}, false);
    EXPECT_EQ(Resolutions()->currentText(), "Same as input");
    EXPECT_EQ(Size(), "1366x768");
    ChooseResolution("1/2 of original size");
    // 1366 / 2 is 683, raised to the even 684; 768 / 2 is 384.
    EXPECT_EQ(Size(), "684x384");
    for (const char* name : {"widthLineEdit", "heightLineEdit", "resolutionTieButton", "fitInFrameComboBox"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    ChooseResolution("1/4 of original size");
    // 1366 / 4 gives 341 after integer division, raised to 342; 768 / 4 is 192.
    EXPECT_EQ(Size(), "342x192");

    // The result names the relative mode itself instead of turning 342x192 into a custom size.
    EXPECT_EQ(PresetAccessor(dialog->GetResult()).FrameSizeMode(), IResize::FRAME_SIZE_QUARTER_ORIGINAL);
    // The preset's 0/1 is the source's rate, which the list names "Same as input".
    EXPECT_EQ(Find<QComboBox>("fpsComboBox")->currentText(), "Same as input");
    EXPECT_EQ(PresetAccessor(dialog->GetResult()).FPS(), boost::rational<long long>(0, 1));

    // A fixed size of the codec's list stays editable and is written as a custom size.
    ChooseResolution("1280x720");
    EXPECT_EQ(Size(), "1280x720");
    EXPECT_TRUE(Width()->isEnabled());
    const PresetAccessor fixed(dialog->GetResult());
    EXPECT_EQ(fixed.FrameSizeMode(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(fixed.Resolution()->width, 1280u);
    EXPECT_EQ(fixed.Resolution()->height, 720u);
}

TEST_F(AdvancedPresetsSettingsDialogTest, LockedSizeFollowsTheTypedSideAndTurnsCustom)
{
    Open("mp4_h_264", {1920, 1080}, true);
    ShowActive();
    EXPECT_EQ(Find<QToolButton>("resolutionTieButton")->property("SubStyle").toString(), "Selected");
    ChooseResolution("Custom...");
    ASSERT_TRUE(Width()->isEnabled());
    Type(Width(), "1280");
    // The lock keeps the source's 16:9 shape: 1280 * 1080 / 1920 = 720.
    EXPECT_EQ(Size(), "1280x720");
    // 1280x720 is also a fixed entry of this list, yet a size that was typed stays under the
    // custom entry.
    EXPECT_EQ(Resolutions()->currentText(), "Custom...");
    KeepScreenshot(dialog.get(), "AdvancedPresetsSettingsDialogCustom");

    const auto result = dialog->GetResult();
    const PresetAccessor accessor(result);
    EXPECT_EQ(accessor.FrameSizeMode(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(accessor.Resolution()->width, 1280u);
    EXPECT_EQ(accessor.Resolution()->height, 720u);
}

TEST_F(AdvancedPresetsSettingsDialogTest, AnOddSizeIsCorrectedWhenTheFieldLosesFocus)
{
    Open("mp4_h_264", {1920, 1080}, false);
    ShowActive();
    ChooseResolution("Custom...");
    // With the lock off, the height has to stay at 1080 whatever is typed here.
    Type(Width(), "1281");
    EXPECT_EQ(Size(), "1281x1080") << "typing alone corrects nothing";
    Type(Height(), "721");
    // Correction goes down, 1281 to 1280, whereas the sizes relative to the source are raised to
    // even. The 721 is still being edited and stays odd until the focus moves back to the width.
    EXPECT_EQ(Size(), "1280x721") << "leaving the width made it even";
    Width()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Size(), "1280x720");
    // An even number is no help here: 9999 is odd and too large, and the upper limit decides the
    // outcome, 4096.
    Type(Width(), "9999");
    Height()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Size(), "4096x720") << "held to the largest width";
}

TEST_F(AdvancedPresetsSettingsDialogTest, RowsFollowTheStreamsOfThePreset)
{
    Open("gif", {1366, 768}, true);
    EXPECT_TRUE(Find<QWidget>("resolutionPresetsFrame")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("fpsFrame")->isEnabled());
    // This preset has a picture and no sound, so both audio rows are off while the lists for size
    // and rate stay usable.
    EXPECT_FALSE(Find<QWidget>("sampleRateFrame")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("audioChannelsFrame")->isEnabled());

    // The opposite case, sound without a picture, in a new dialog that carries nothing over from
    // the GIF one.
    Open("mp3", {1366, 768}, true);
    for (const char* name : {"resolutionPresetsFrame", "resolutionEditFrame", "fitInFrame", "fpsFrame"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QWidget>("sampleRateFrame")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("sampleRateComboBox")->currentText(), "Same as input");
    // -1.0 is how the result writes the source's own sample rate, as 0/1 does for the frame rate.
    EXPECT_EQ(PresetAccessor(dialog->GetResult()).AudioSampleRate(), -1.0);
}

// No entry chosen in the frame-rate or resolution list: the result keeps the preset's frame rate
// (no rate 0/0), and the resolution handler keeps the fields.
TEST_F(AdvancedPresetsSettingsDialogTest, EmptyChoicesNeitherThrowNorResetTheFields)
{
    Open("mp4_h_264", {1366, 768}, false);
    // Index -1 is Qt's state of no selection, in which the current entry has no data to build a
    // rate from.
    Find<QComboBox>("fpsComboBox")->setCurrentIndex(-1);
    EXPECT_NO_THROW(dialog->GetResult());
    EXPECT_EQ(PresetAccessor(dialog->GetResult()).FPS(), boost::rational<long long>(0, 1));
    EXPECT_NO_THROW(Resolutions()->setCurrentIndex(-1));
    EXPECT_EQ(Size(), "1366x768");
}
}
