#include "PresetWidgetsFixture.h"

#include "UiCapturePreset/FastPresetButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace
{
using namespace PresetWidgetsTesting;
using Rv::UI::FastPresetButton;

class FastPresetButtonTest : public PresetWidgetsFixture
{
protected:
    std::shared_ptr<TestPreset> twoLines = Add("Capture", "TwoLines",
                                               {{Rv::CapturePresetId::STRING_ID_BUTTON_TEXT, [] { return std::string("Record\nfullscreen"); }}});
};

TEST_F(FastPresetButtonTest, ATwoLineNameShowsOnOneLineUnlessTheLabelWrapsWords)
{
    FastPresetButton button(twoLines, hotkeys);
    EXPECT_EQ(button.GetTextLabel()->text(), "Recordfullscreen") << "the line break is removed";
    EXPECT_EQ(button.toolTip(), "Record\nfullscreen");

    // The style sheet decides the wrapping; it is in force before the first text is shown.
    QWidget panel;
    panel.setStyleSheet("QLabel[Tag=\"TextFastPresetLabel\"] { qproperty-wordWrap: true; }");
    auto* wrapping = new FastPresetButton(twoLines, hotkeys, &panel);
    EXPECT_EQ(wrapping->GetTextLabel()->text(), "Record\nfullscreen");
}

TEST_F(FastPresetButtonTest, NamesTagsAndTextsFollowThePreset)
{
    FastPresetButton named(region, nullptr);
    FastPresetButton bare(lastImage, nullptr);

    EXPECT_EQ(named.objectName(), "CaptureFastCaptureButtonCapture-RegionCapture");
    EXPECT_EQ(named.GetTextLabel()->objectName(), "TextFastPresetLabelCapture-RegionCapture");
    EXPECT_EQ(named.GetHotkeyLabel()->objectName(), "HotKeyFastPresetLabelCapture-RegionCapture");
    EXPECT_EQ(named.property("Tag").toString(), "Capture");
    EXPECT_EQ(named.GetTextLabel()->property("Tag").toString(), "TextFastPresetLabel");
    EXPECT_EQ(named.GetHotkeyLabel()->property("Tag").toString(), "HotKeyFastPresetLabel");
    EXPECT_EQ(named.GetTextLabel()->text(), "Record region");
    EXPECT_EQ(bare.GetTextLabel()->text(), "Screenshot-RepeatLast");
    EXPECT_EQ(bare.toolTip(), "Screenshot-RepeatLast");
    EXPECT_EQ(named.sizePolicy(), QSizePolicy());
}

TEST_F(FastPresetButtonTest, AClickActivatesEvenAnUnavailablePresetAndAfterThePresetIsGoneEmitsNothing)
{
    FastPresetButton button(region, hotkeys);
    QSignalSpy clicked(&button, &FastPresetButton::Clicked);
    region->available = false;
    button.resize(button.sizeHint());

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "Capture-RegionCapture");

    storage.Remove("Capture-RegionCapture");
    region.reset();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(journal, Journal{"activated Capture-RegionCapture"});
}
}
