#include "Korvel/Rv/Module/Editing/UI/MSliderCutController.h"

#include "Common/Helpers.h"
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimeEdit.h"
#include "KorvelWidget/MTimelineSlider.h"

#include <Lumetra/Testing/OnScreen.h>
#include <Native/Testing/XTestInjector.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using Korvel::Rv::Module::Editing::UI::MSliderCutController;
using CutInterval = MSliderCutController::CutInterval;

constexpr long long END_MS = 4000;
constexpr int WAIT_MS = 3000;
constexpr long long PIXEL_MS = 10; // one pixel of the 400-pixel groove

// The controller on a 4-second slider shown on screen.
class TimelineSliderCut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 40, 20, 20);
        slider = new MTimelineSlider(&window);
        slider->setFixedSize(400 + MSlider::THUMB_WIDTH, 36);
        layout->addWidget(slider);
        slider->setEndTime(END_MS);
        controller = new MSliderCutController(slider, &window);
        controller->SetTimeEditOffset(QPoint(-40, -30));
        window.move(100, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WAIT_MS));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WAIT_MS));
        slider->setFocus();
    }

    int Pos(long long ms) const { return slider->time2position(ms); }
    long long Ms(int position) const { return slider->position2time(position); }

    MSliderCutController::AddCutMarkerParams Params(const char* name, long long ms) const
    {
        return {name, "tip", QString(name) + "Edit", Pos(ms)};
    }

    void AddTwo(long long left, long long right)
    {
        controller->AddCutMarkers(Params("leftCutBorder", left), Params("rightCutBorder", right));
    }

    std::vector<MSliderThumb*> CutThumbs()
    {
        std::vector<MSliderThumb*> thumbs;
        controller->ForEachCutThumb([&](MSliderThumb& thumb) { thumbs.push_back(&thumb); });
        return thumbs;
    }

    QPoint At(long long ms) const
    {
        return slider->mapToGlobal(QPoint(slider->pixelFromValue(Pos(ms)), slider->height() / 2));
    }

    void Settle() { QTest::qWait(150); }

    // A drag in one motion: press, a single jump, release.
    void Flick(const QPoint& from, const QPoint& to)
    {
        input.Move(from);
        injector.ButtonDown(1);
        injector.Sync();
        QTest::qWait(50);
        injector.MoveTo(to.x(), to.y());
        injector.Sync();
        QTest::qWait(50);
        injector.ButtonUp(1);
        injector.Sync();
    }

    Native::Testing::XTestInjector injector;

    Lumetra::Testing::UserInput input;
    QWidget window;
    MTimelineSlider* slider = nullptr;
    MSliderCutController* controller = nullptr;
};

// Every marker is held between its neighbours (minimum gap apart) as soon as a marker is added,
// not only the one just added.
TEST_F(TimelineSliderCut, EveryMarkerIsLimitedByItsNeighboursAfterEachAdd)
{
    const int gap = controller->MinimumGap();
    std::vector<long long> added;
    for (long long ms : {1000LL, 3000LL, 2000LL, 500LL})
    {
        controller->AddCutMarker(Params("cut", ms));
        added.push_back(ms);
        std::sort(added.begin(), added.end());
        const auto thumbs = CutThumbs();
        ASSERT_EQ(added.size(), thumbs.size());
        for (size_t i = 0; i < thumbs.size(); ++i)
        {
            EXPECT_EQ(Pos(added[i]), thumbs[i]->value());
            EXPECT_EQ(i == 0 ? slider->minimum() : Pos(added[i - 1]) + gap, thumbs[i]->minimum()) << ms << " #" << i;
            EXPECT_EQ(i + 1 == thumbs.size() ? slider->maximum() : Pos(added[i + 1]) - gap, thumbs[i]->maximum())
                << ms << " #" << i;
        }
    }
}

// The first drag after adding the two cut markers, in one motion, cannot carry the left one past
// the right one: whoever listens to the moves never sees an inverted interval.
TEST_F(TimelineSliderCut, DraggingTheLeftMarkerPastTheRightOneStopsBeforeIt)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    AddTwo(1000, 2000);
    const auto thumbs = CutThumbs();
    std::vector<std::pair<int, int>> seen;
    QObject::connect(controller, &MSliderCutController::CutThumbValueChanged, [&] {
        seen.emplace_back(thumbs[0]->value(), thumbs[1]->value());
    });
    Settle();
    Flick(At(1000), At(3000));
    Settle();
    EXPECT_EQ(Pos(2000) - controller->MinimumGap(), thumbs[0]->value());
    ASSERT_FALSE(seen.empty());
    for (const auto& [left, right] : seen)
        EXPECT_LE(left, right - controller->MinimumGap()) << Ms(left) << " ms past " << Ms(right) << " ms";
    const CutInterval selected = controller->GetSelectedInterval();
    EXPECT_LT(selected.beginPos, selected.endPos);
    EXPECT_TRUE(thumbs[0]->isChecked()) << "a drag selects the thumb";
}

// Dragging a cut thumb checks it and shows its time edit; arrows step it by a tenth of a second;
// typing a time moves it; the playhead snaps to it.
TEST_F(TimelineSliderCut, CutThumbsFollowDragsArrowsTimeEditsAndPullThePlayhead)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    AddTwo(1000, 3000);
    const auto thumbs = CutThumbs();
    QSignalSpy stepped(controller, &MSliderCutController::CutThumbStepped);
    QSignalSpy edited(controller, &MSliderCutController::CutTimeEditValueChanged);
    Settle();

    input.Drag(At(3000), At(2500));
    Settle();
    EXPECT_LE(std::llabs(2500 - Ms(thumbs[1]->value())), PIXEL_MS);
    EXPECT_TRUE(thumbs[1]->isChecked());
    auto* edit = window.findChild<MTimeEdit*>("rightCutBorderEdit");
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->isVisible());
    if (const QByteArray dir = qgetenv("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        window.grab().save(QString(dir) + "/timeline-slider-cut.png");
    EXPECT_FALSE(window.findChild<MTimeEdit*>("leftCutBorderEdit")->isVisible());
    EXPECT_EQ(Korvel::Rv::SliderPosition2QTime(slider, thumbs[1]->value()), edit->time());

    const int before = thumbs[1]->value();
    input.PressKeys({XK_Right});
    Settle();
    EXPECT_EQ(before + controller->Step(), thumbs[1]->value());
    ASSERT_EQ(1, stepped.count());
    EXPECT_EQ(controller->Step(), stepped.at(0).at(0).toInt());

    edit->setTime(QTime(0, 0, 2));
    EXPECT_EQ(Pos(2000), thumbs[1]->value());
    ASSERT_EQ(1, edited.count());

    // The playhead dragged 6 pixels short of the left cut thumb lands on it.
    input.Drag(At(0), At(1000 - 6 * PIXEL_MS));
    Settle();
    EXPECT_EQ(thumbs[0]->value(), slider->value());
    EXPECT_TRUE(controller->GetPlayerThumb()->isChecked());
    EXPECT_FALSE(thumbs[1]->isChecked()) << "pressing the slider drops the selected marker";
}

TEST_F(TimelineSliderCut, DeletableIntervalsNeedTheMinimumGapRemovedAndMoreLeft)
{
    const int gap = controller->MinimumGap();
    const int max = slider->maximum();
    struct Case
    {
        int begin, end;
        bool deletable;
    };
    for (const Case& c : {Case{-1, -1, false}, Case{100, 100 + gap, true}, Case{100, 100 + gap - 1, false},
                          Case{0, max - gap, false}, Case{0, max - gap - 1, true}})
        EXPECT_EQ(c.deletable, controller->IsIntervalDeletable({c.begin, c.end, Ms(c.begin), Ms(c.end)}))
            << c.begin << ".." << c.end;
    EXPECT_EQ(-1, controller->GetSelectedInterval().beginPos);
    EXPECT_FALSE(controller->RemoveInterval(controller->GetSelectedInterval()));
}

// Removing an interval shrinks range and end time, puts the playhead and a splice marker at its
// begin, drops the splice markers inside and moves later ones; inserting restores the range.
TEST_F(TimelineSliderCut, RemovingAndInsertingAnIntervalKeepRangeTimeAndSplices)
{
    controller->AddSpliceMarker(Pos(1500));
    controller->AddSpliceMarker(Pos(3500));
    AddTwo(1000, 2000);
    const CutInterval interval = controller->GetSelectedInterval();
    ASSERT_EQ(Pos(1000), interval.beginPos);
    EXPECT_EQ(2000, interval.endTime);
    const int max = slider->maximum();
    ASSERT_TRUE(controller->RemoveInterval(interval));
    EXPECT_EQ(max - (interval.endPos - interval.beginPos), slider->maximum());
    EXPECT_EQ(3000, slider->endTime());
    EXPECT_EQ(interval.beginPos, slider->value());
    EXPECT_TRUE(CutThumbs().empty());
    EXPECT_EQ((std::vector<int>{interval.beginPos, Pos(3500) - (interval.endPos - interval.beginPos)}),
              controller->GetSpliceValues());
    EXPECT_EQ(2500, Ms(controller->GetSpliceValues()[1]));

    ASSERT_TRUE(controller->InsertInterval(interval));
    EXPECT_EQ(max, slider->maximum());
    EXPECT_EQ(END_MS, slider->endTime());
    controller->SetSpliceMarkers({Pos(1500), Pos(3500)});
    EXPECT_EQ((std::vector<int>{Pos(1500), Pos(3500)}), controller->GetSpliceValues());

    controller->Reset();
    EXPECT_TRUE(controller->GetSpliceValues().empty());
    AddTwo(1000, 2000);
    controller->AddSpliceMarker(Pos(100));
    EXPECT_NE(nullptr, slider->thumb("leftCutBorder0"));
    EXPECT_NE(nullptr, slider->thumb("rightCutBorder1"));
    EXPECT_NE(nullptr, slider->thumb("spliceBorder3"));
}

// A marker added on another's position is held the minimum gap before it; that gap is selected.
TEST_F(TimelineSliderCut, MarkersOnOnePositionAreKeptTheMinimumGapApart)
{
    QSignalSpy selection(controller, &MSliderCutController::SelectedIntervalChanged);
    AddTwo(2000, 2000);
    const int c = Pos(2000) - controller->MinimumGap();
    const int d = Pos(2000);
    EXPECT_EQ((QList<MSlider::Range>{{0, c, false}, {c, d, true}, {d, slider->maximum(), false}}), slider->ranges());
    EXPECT_EQ(c, controller->GetSelectedInterval().beginPos);
    EXPECT_EQ(d, controller->GetSelectedInterval().endPos);
    ASSERT_FALSE(selection.isEmpty());
    EXPECT_TRUE(selection.last().at(0).toBool());
    EXPECT_EQ(slider->thumb("rightCutBorder1"), CutThumbs().front()) << "the newer marker goes first";
}

// A held arrow key stops stepping the playhead once the slider is clicked, until it is pressed anew.
TEST_F(TimelineSliderCut, HeldArrowRepeatsAreSwallowedAfterAClick)
{
    auto key = [&](bool repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(slider, &press);
    };
    key(false);
    key(true);
    const int stepped = slider->value();
    EXPECT_EQ(2 * slider->singleStep(), stepped);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->pixelFromValue(stepped), 5));
    const int clicked = slider->value();
    key(true);
    EXPECT_EQ(clicked, slider->value());
    key(false);
    EXPECT_EQ(clicked + slider->singleStep(), slider->value());
}

// A step near the end of the int range lands on the slider maximum instead of overflowing.
TEST_F(TimelineSliderCut, AStepNearTheIntLimitStopsAtTheMaximum)
{
    slider->setValue(slider->maximum() - 1);
    emit controller->GetPlayerThumb()->stepped(1);
    EXPECT_EQ(slider->maximum(), slider->value());
    emit controller->GetPlayerThumb()->stepped(-1);
    EXPECT_EQ(slider->maximum() - controller->Step(), slider->value());
}
}
