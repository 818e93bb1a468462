#include "Common/Helpers.h"
#include "KorvelWidget/MMagnetSliderThumbPoint.h"
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimeEdit.h"
#include "KorvelWidget/MTimelineSlider.h"

#include <Lumetra/Testing/OnScreen.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr long long END_MS = 4000;
constexpr int WAIT_MS = 3000;
// One pixel of the 400-pixel groove stands for 10 ms.
constexpr long long PIXEL_MS = 10;

using Korvel::Rv::QTime2SliderPosition;
using Korvel::Rv::SliderPosition2QTime;

// A 4-second timeline slider on screen, driven with the user's mouse and keyboard.
class TimelineSlider : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!input.Available())
            GTEST_SKIP() << "no XTEST";
        window.setObjectName("timelineSliderWindow");
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 20, 20, 20);
        slider = new MTimelineSlider(&window);
        slider->setFixedSize(400 + MSlider::THUMB_WIDTH, 36);
        layout->addWidget(slider);
        slider->setEndTime(END_MS);
        window.move(100, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WAIT_MS));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WAIT_MS));
        slider->setFocus();
    }

    QPoint At(long long msecs, int dy = 0) const
    {
        const int pixel = slider->pixelFromValue(slider->time2position(msecs));
        return slider->mapToGlobal(QPoint(pixel, slider->height() / 2 + dy));
    }

    MSliderThumb* CutThumb(long long msecs)
    {
        MSliderThumb* thumb = slider->addThumb("cut" + QString::number(slider->thumbs().size()));
        thumb->setValue(slider->time2position(msecs));
        return thumb;
    }

    void Settle() { QTest::qWait(150); }

    static void ExpectNear(long long expectedMs, long long actualMs)
    {
        EXPECT_LE(std::llabs(expectedMs - actualMs), PIXEL_MS) << expectedMs << " vs " << actualMs;
    }

    long long TimeOf(const MSliderThumb* thumb) const { return slider->position2time(thumb->value()); }

    Lumetra::Testing::UserInput input;
    QWidget window;
    MTimelineSlider* slider = nullptr;
};

TEST(TimelineSliderConversions, PositionsAndTimesMapLinearlyOntoTheEndTime)
{
    MTimelineSlider slider;
    slider.setEndTime(END_MS);
    const int max = MTimelineSlider::DEFAULT_MAXIMUM;
    struct Case
    {
        int position;
        QTime time;
    };
    for (const Case& c : {Case{0, QTime(0, 0)}, Case{max, QTime(0, 0, 4)}, Case{max / 2, QTime(0, 0, 2)},
                          Case{max / 4, QTime(0, 0, 1)}, Case{slider.time2position(67), QTime(0, 0, 0, 67)}})
    {
        EXPECT_EQ(c.time, SliderPosition2QTime(&slider, c.position)) << c.position;
        EXPECT_LE(std::abs(c.position - QTime2SliderPosition(&slider, c.time)), slider.time2position(1)) << c.position;
    }
    // Shrinking range and end time together keeps the scale.
    const int cut = slider.time2position(1000);
    slider.setMaximum(max - cut);
    slider.setEndTime(END_MS - 1000);
    EXPECT_EQ(QTime(0, 0, 3), SliderPosition2QTime(&slider, max - cut));
    EXPECT_EQ(QTime(0, 0), SliderPosition2QTime(nullptr, 5));
    EXPECT_EQ(0, QTime2SliderPosition(&slider, QTime()));
    MTimelineSlider empty;
    EXPECT_EQ(QTime(0, 0), SliderPosition2QTime(&empty, max));
    EXPECT_EQ(0, empty.time2position(500));
}

TEST(TimelineSliderTimeEdit, FormatFollowsTheMaximumAndMillisecondsStepByTheSetAmount)
{
    MTimeEdit edit;
    edit.setProperty("forceMaxtimeFormat", true);
    edit.setDisplayFormatList({"mm:ss:zzz", "h:mm:ss:zzz", "hh:mm:ss:zzz"});
    struct Case
    {
        QTime maximum;
        const char* format;
    };
    for (const Case& c : {Case{QTime(0, 59, 59), "mm:ss:zzz"}, Case{QTime(1, 0), "h:mm:ss:zzz"},
                          Case{QTime(9, 59), "h:mm:ss:zzz"}, Case{QTime(10, 0), "hh:mm:ss:zzz"}})
    {
        edit.setMaximumTime(c.maximum);
        EXPECT_EQ(c.format, edit.displayFormat()) << c.maximum.toString().toStdString();
    }
    edit.setMaximumTime(QTime(0, 0, 1));
    edit.setMSecStep(67);
    edit.setTime(QTime(0, 0, 0, 900));
    edit.setCurrentSection(QDateTimeEdit::MSecSection);
    edit.stepBy(1);
    EXPECT_EQ(QTime(0, 0, 0, 967), edit.time());
    edit.stepBy(1);
    EXPECT_EQ(QTime(0, 0, 1), edit.time()) << "steps stop at the maximum";
    edit.stepBy(-2);
    EXPECT_EQ(QTime(0, 0, 0, 866), edit.time());
}

TEST_F(TimelineSlider, ClickSeeksAndDragMovesThePlayhead)
{
    QSignalSpy pressed(slider, &QAbstractSlider::sliderPressed);
    QSignalSpy released(slider, &QAbstractSlider::sliderReleased);
    input.Click(At(1000));
    Settle();
    ExpectNear(1000, slider->time());
    EXPECT_EQ(1, pressed.count());
    EXPECT_EQ(1, released.count());
    EXPECT_EQ(slider->value(), slider->mainThumb()->value());

    // On the playhead itself, and on the bare groove: both drag it.
    input.Drag(At(1000), At(3000));
    Settle();
    ExpectNear(3000, slider->time());
    input.Drag(At(500, 10), At(2500, 10));
    Settle();
    ExpectNear(2500, slider->time());
    EXPECT_FALSE(slider->isSliderDown());
}

TEST_F(TimelineSlider, ArrowKeysStepThePlayheadByATenthOfASecond)
{
    slider->setTime(1000);
    input.PressKeys({XK_Right});
    input.PressKeys({XK_Right});
    input.PressKeys({XK_Up});
    Settle();
    ExpectNear(1300, slider->time());
    input.PressKeys({XK_Left});
    Settle();
    ExpectNear(1200, slider->time());
}

// A drag moves a cut thumb within its limits and does not toggle it; a click checks it and makes
// it the slider's current thumb; arrow keys on it only report the step.
TEST_F(TimelineSlider, CutThumbsAreDraggedClickedAndStepped)
{
    MSliderThumb* thumb = CutThumb(1000);
    thumb->setMaximum(slider->time2position(3000));
    QSignalSpy dragStarted(thumb, &MSliderThumb::dragStarted);
    QSignalSpy stepped(thumb, &MSliderThumb::stepped);
    QSignalSpy releasedSpy(thumb, &QAbstractButton::released);
    Settle();

    input.Drag(At(1000), At(2000));
    Settle();
    ExpectNear(2000, TimeOf(thumb));
    EXPECT_EQ(1, dragStarted.count());
    EXPECT_EQ(1, releasedSpy.count());
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_EQ(0, slider->time()) << "the playhead stays";

    input.Drag(At(2000), At(3800));
    Settle();
    EXPECT_EQ(slider->time2position(3000), thumb->value()) << "held at its maximum";

    input.Click(At(3000));
    Settle();
    EXPECT_TRUE(thumb->isChecked());
    EXPECT_EQ(thumb, slider->currentThumb());
    const int before = thumb->value();
    input.PressKeys({XK_Right});
    input.PressKeys({XK_Left});
    Settle();
    ASSERT_EQ(2, stepped.count());
    EXPECT_EQ(1, stepped.at(0).at(0).toInt());
    EXPECT_EQ(-1, stepped.at(1).at(0).toInt());
    EXPECT_EQ(before, thumb->value());

    thumb->setChecked(false);
    EXPECT_EQ(slider->mainThumb(), slider->currentThumb());
}

// Magnets pull within 10 pixels on either side, both ways between playhead and cut thumb.
TEST_F(TimelineSlider, ThumbsSnapWithinTenPixels)
{
    MSliderThumb* cut = CutThumb(500);
    MSliderThumb* playhead = slider->mainThumb();
    MMagnetSliderThumbPoint cutPoint(cut), playheadPoint(playhead);
    playhead->magnet()->attachPoint(&cutPoint, {10, 10, 10, 10});
    cut->magnet()->attachPoint(&playheadPoint, {10, 10, 10, 10});
    slider->setTime(2000);
    Settle();
    struct Case
    {
        int pixels;
        bool snaps;
    };
    for (const Case& c : {Case{8, true}, Case{-10, true}, Case{0, true}, Case{14, false}, Case{-13, false}})
    {
        cut->setValue(slider->time2position(500));
        Settle();
        input.Drag(At(500), At(2000 + c.pixels * PIXEL_MS));
        Settle();
        if (c.snaps)
            EXPECT_EQ(playhead->value(), cut->value()) << c.pixels;
        else
            ExpectNear(2000 + c.pixels * PIXEL_MS, TimeOf(cut));
    }
    // The playhead, dragged near the cut thumb, snaps to it.
    cut->setValue(slider->time2position(3000));
    Settle();
    input.Drag(At(2000), At(3000 - 7 * PIXEL_MS));
    Settle();
    EXPECT_EQ(cut->value(), slider->value());

    playhead->magnet()->detachPoint(&cutPoint);
    cut->setValue(slider->time2position(500));
    Settle();
    input.Drag(At(500), At(3000 + 5 * PIXEL_MS));
    Settle();
    ExpectNear(3050, TimeOf(cut));
}

// Marked ranges are drawn in their own colour; a splice-like thumb that takes no input lets a
// click through to the groove.
TEST_F(TimelineSlider, RangesAreDrawnAndInertThumbsLetClicksThrough)
{
    auto position = [&](long long ms) { return slider->time2position(ms); };
    slider->setRanges({{position(0), position(1000), false}, {position(1000), position(2000), true},
                       {position(2000), position(4000), false}});
    MSliderThumb* cut = CutThumb(1000);
    MSliderThumb* splice = CutThumb(3000);
    for (auto flag : {MSliderThumb::Interactive, MSliderThumb::Focusable, MSliderThumb::ShowsValueTip})
        splice->setFlag(flag, false);
    splice->repolish();
    slider->setTime(2500);
    Settle();
    const QImage shot = slider->grab().toImage();
    shot.save(QString(qgetenv("HOME")) + "/timeline-slider.png");
    if (const QByteArray dir = qgetenv("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QString(dir) + "/timeline-slider.png");
    const int y = slider->height() / 2;
    const QColor marked = shot.pixelColor(slider->pixelFromValue(position(1500)), y);
    const QColor unmarked = shot.pixelColor(slider->pixelFromValue(position(3500)), y);
    EXPECT_GT(marked.red(), marked.blue() + 60) << marked.name().toStdString();
    EXPECT_LT(std::abs(unmarked.red() - unmarked.blue()), 60) << unmarked.name().toStdString();
    EXPECT_EQ(position(1000), cut->value());

    input.Click(At(3000));
    Settle();
    ExpectNear(3000, slider->time());
    EXPECT_FALSE(splice->isChecked());
}
}
