// One removal on the undo stack over a real timeline slider and trim controller.

#include "Korvel/Rv/Module/Editing/UI/RemoveIntervalCommand.h"

#include "KorvelWidget/MTimelineSlider.h"

#include <QUndoStack>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using Korvel::Proc::SettingsFilterCutController;
using Korvel::Rv::Module::Editing::UI::MSliderCutController;
using Korvel::Rv::Module::Editing::UI::RemoveIntervalCommand;

// What a removal changes, gathered so that one EXPECT_EQ checks range, end time and splice
// positions together.
struct SliderState
{
    int maximum;
    long long endTime;
    std::vector<int> splices;
    bool operator==(const SliderState& other) const
    {
        return maximum == other.maximum && endTime == other.endTime && splices == other.splices;
    }
    // gtest finds this operator by argument-dependent lookup and prints both states in words when
    // a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const SliderState& state)
    {
        out << "maximum " << state.maximum << ", end " << state.endTime << " ms, splices";
        for (int splice : state.splices)
            out << " " << splice;
        return out;
    }
};
}

// Redo removes the interval selected when the command was made; undo gives the settings before
// the removal back first, then re-inserts the interval and the splice markers it swallowed.
TEST(RemoveIntervalCommand, UndoRestoresSettingsSliderAndSpliceMarkers)
{
    QWidget window;
    auto* slider = new MTimelineSlider(&window);
    // Range and end time are equal, so one slider position is one millisecond and the numbers
    // below serve as both.
    slider->setRange(0, 4000);
    slider->setEndTime(4000);
    MSliderCutController controller(slider, &window);
    auto state = [&] { return SliderState{slider->maximum(), slider->endTime(), controller.GetSpliceValues()}; };
    auto select = [&](int left, int right) {
        controller.AddCutMarkers({"leftCutBorder", "", "cutTimeEdit", left}, {"rightCutBorder", "", "cutTimeEdit", right});
    };

    QUndoStack stack;
    std::vector<std::string> calls;
    SettingsFilterCutController restored;
    auto restore = [&](const SettingsFilterCutController& settings) {
        calls.push_back("restore at maximum " + std::to_string(slider->maximum()));
        restored = settings;
    };
    const SettingsFilterCutController before(0, 1000000, 0, false);

    select(3000, 3500);
    // push() runs redo() at once, so this already removes 3000..3500: 500 of 4000 goes, which
    // leaves 3500 and a splice at 3000.
    stack.push(new RemoveIntervalCommand(controller, restore, before));
    controller.RemoveCutMarkers();
    const SliderState afterFirst = state();
    EXPECT_EQ(afterFirst, (SliderState{3500, 3500, {3000}}));

    select(2500, 3200); // swallows the first splice marker
    // 3200 - 2500 = 700 goes from 3500, which leaves 2800; the new splice sits at 2500.
    stack.push(new RemoveIntervalCommand(controller, restore, SettingsFilterCutController()));
    controller.RemoveCutMarkers();
    EXPECT_EQ(state(), (SliderState{2800, 2800, {2500}}));

    stack.undo();
    EXPECT_EQ(state(), afterFirst);
    stack.undo();
    EXPECT_EQ(state(), (SliderState{4000, 4000, {}}));
    // The recorded maximum proves the order: re-inserting the interval before restoring the
    // settings would log 3500 and 4000 here.
    EXPECT_EQ(calls, (std::vector<std::string>{"restore at maximum 2800", "restore at maximum 3500"}));
    // Each undo overwrites restored, so the value left comes from the first command, which is
    // undone last.
    EXPECT_EQ(restored, before);

    // The cut markers are gone by now, so redo has to work from the interval the command kept.
    stack.redo();
    EXPECT_EQ(state(), afterFirst);
    stack.redo();
    EXPECT_EQ(state(), (SliderState{2800, 2800, {2500}}));
}
