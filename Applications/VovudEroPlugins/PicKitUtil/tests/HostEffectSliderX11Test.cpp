/*
 * Checks how an effect slider turns its changes into one edit: a start, previews of the values
 * passed, then a stop that keeps the last preview or drops it. The slider reaches a recording
 * drawer and a usage listener through a workspace. The drawer fills the picture with a colour
 * derived from the angle, so tests can compare the list of calls as well as a pixel on screen. One
 * fixture template serves both kinds of slider. Calls, previews and events pile up during a test
 * until cleared, so later checks build on the steps before them.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SliderSupport.h"

#include <Korvel/VovudEro/PicKitUtil/OneAdjustEffectSettingsBaseWidget.h>

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/Testing/LogCapture.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using Korvel::Testing::LogCapture;
using namespace PicKitUtilTesting;

namespace
{
// The slider's own package; stored steps with another name, such as "Crop" below, do not belong to
// it.
const std::string Package = "Transform";
// The drawer logs its calls as text, so these must match its wording to the letter.
const std::string MaxPosStart = "PaintStart(2147483647, 2147483647)";
const std::string MaxPosStop = "PaintStop(2147483647, 2147483647)";

double AngleOf(const PhotoCore::IEffectSettings& effect)
{
    // The cast to a reference throws std::bad_cast for an effect of another type, so a wrong
    // effect cannot pass as an angle.
    return dynamic_cast<const PhotoCore::RotateSettings&>(effect).GetSettings().GetAngle();
}

// The picture's colour at an angle: a darker blue the more it is turned.
QColor PictureColour(int angle)
{
    // Angle 0 gives a blue of 250 and angle 10 gives 50. From 13 on the value would be negative
    // and the colour invalid, so the slider's range of 0 to 10 fits.
    return QColor(40, 40, 250 - 20 * angle);
}

// The host's drawer behind the workspace: the preview of an effect is drawn into the picture on
// screen; stopping without saving shows the picture as it was. It writes down the painter calls,
// the angles previewed and the cursor the application showed at each call.
class PreviewDrawer : public TestDrawer
{
public:
    // The label must outlive the drawer, which keeps a reference and paints into it right here;
    // kept already holds 0 from its initialiser.
    explicit PreviewDrawer(QLabel& picture) : TestDrawer(nullptr), picture(picture) { Show(kept); }

    void Paint(const PhotoCore::EffectsSettings& effects, bool saving) override
    {
        // The base records the call and the cursor is noted before the failure is thrown, so a
        // failed call still appears in both lists.
        TestDrawer::Paint(effects, saving);
        cursors.push_back(CurrentCursor());
        if (failPaint)
            throw std::runtime_error("The painter has no picture");
        // A failed ASSERT returns from this method, so front() below is not reached with an empty
        // list.
        ASSERT_EQ(effects.effects.size(), 1u);
        const int angle = static_cast<int>(AngleOf(*effects.effects.front()));
        previewed.push_back(angle);
        Show(angle);
    }
    bool PaintStop(unsigned x, unsigned y, bool saving) override
    {
        TestDrawer::PaintStop(x, y, saving);
        cursors.push_back(CurrentCursor());
        if (failStop)
            throw std::runtime_error("The painter has no picture");
        // Makes the latest preview the picture to return to. A failing stop throws before this
        // line and leaves the earlier value: after a kept 0 and a preview of 3, kept is still 0.
        kept = previewed.empty() ? kept : previewed.back();
        return true;
    }
    void PaintStopWithoutSaving(bool saving) override
    {
        TestDrawer::PaintStopWithoutSaving(saving);
        cursors.push_back(CurrentCursor());
        // The previewed list is not shortened here; only the picture goes back to the kept angle.
        Show(kept);
    }

    QLabel& picture;
    int kept = 0;
    std::vector<int> previewed;
    // One entry for each paint and each stop of either kind, empty when no override cursor was
    // set. Starts leave no entry, so the indices do not line up with those of calls.
    std::vector<std::optional<Qt::CursorShape>> cursors;
    bool failPaint = false;
    bool failStop = false;

private:
    static std::optional<Qt::CursorShape> CurrentCursor()
    {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    }
    void Show(int angle)
    {
        QPixmap pixmap(120, 80);
        pixmap.fill(PictureColour(angle));
        picture.setPixmap(pixmap);
    }
};

class Statistics : public PhotoCore::IStatisticsEventHandler
{
public:
    void HandleStatisticsEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override
    {
        events.push_back({name, parameters});
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

class Workspace : public VovudEro::IWorkspaceController
{
public:
    explicit Workspace(boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer, Statistics* statistics)
        : drawer(std::move(drawer)), statistics(statistics)
    {
    }
    boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> GetPhotoCoreDrawer() override { return drawer; }
    // The listener is handed out as a plain pointer and is not owned, so it has to live as long as
    // the workspace is in use.
    PhotoCore::IStatisticsEventHandler* GetStatisticsEventHandler() override { return statistics; }

    boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer;
    Statistics* statistics;
};

// An effect panel's slider of the rotation angle.
template <class Slider>
class AngleSlider : public VovudEro::OneAdjustEffectSettingsBaseWidget<Slider>
{
public:
    explicit AngleSlider(QWidget* parent) : VovudEro::OneAdjustEffectSettingsBaseWidget<Slider>(Package, parent)
    {
        // The base depends on the template parameter, so this-> is needed for the name to be
        // found. The object name is also what the error for a missing adjuster quotes.
        this->setObjectName("angleSlider");
    }
    int prepared = 0;

protected:
    // Counts the hook's calls, which lets a test see that a whole drag prepares only once.
    void PreparePaint() override { ++prepared; }
};

// Ties a slider to one setting: the first function writes the slider's value into the effect, the
// second reads it back. The slider pointer tells which widget the adjuster belongs to, and the
// name comes back as SETTING_NAME in the usage event.
VovudEro::AdjustEffectSettings AngleBinding(const VovudEro::AbstractSliderWidget* slider, std::string name = "angle")
{
    using Settings = boost::intrusive_ptr<PhotoCore::IEffectSettings>;
    using ConstSettings = boost::intrusive_ptr<const PhotoCore::IEffectSettings>;
    return VovudEro::AdjustEffectSettings(
        PhotoCore::RotateSettings::CreateBase(),
        {VovudEro::AdjustEffectSettings::Adjuster(
            std::move(name), slider,
            [](Settings settings, int value) {
                dynamic_cast<PhotoCore::RotateSettings&>(*settings).GetSettingsRef().SetAngle(value);
            },
            [](ConstSettings settings) { return static_cast<int>(AngleOf(*settings)); })});
}

using Event = std::pair<std::string, std::map<std::string, std::string>>;
const Event AngleApplied{"ADJUST_APPLIED", {{"SETTING_NAME", "angle"}}};

// A window with the picture on top and an angle slider 0..10 (default 0) under it, at (100, 100).
template <class Slider>
class EffectSliderTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        auto* column = new QVBoxLayout(&m_window);
        // The picture has to exist before the drawer, whose constructor already paints into it,
        // and the slider before the binding that points to it.
        m_picture = new QLabel(&m_window);
        column->addWidget(m_picture);
        m_slider = new AngleSlider<Slider>(&m_window);
        m_slider->setMinimumWidth(360);
        column->addWidget(m_slider);
        m_drawer = new PreviewDrawer(*m_picture);
        m_workspace = std::make_shared<Workspace>(m_drawer, &m_statistics);
        m_slider->Initialize(0, 10, 0, m_workspace, AngleBinding(m_slider));
        ShowAt(m_window, QPoint(100, 100));
        m_window.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &m_window; }));
    }

    QPoint OnPicture() const { return m_picture->mapToGlobal(QPoint(20, 20)); }

    void DragThrough(std::initializer_list<int> values) { DragHandleThrough(*SliderOf(*m_slider), values); }

    QWidget m_window;
    QLabel* m_picture = nullptr;
    AngleSlider<Slider>* m_slider = nullptr;
    boost::intrusive_ptr<PreviewDrawer> m_drawer;
    Statistics m_statistics;
    // The fixture holds the workspace for the slider, which is given it through a weak pointer in
    // SetWorkspaceController(); resetting this member takes the workspace away from a live slider.
    std::shared_ptr<Workspace> m_workspace;
};

using PicKitUtilHostEffectSlider = EffectSliderTest<VovudEro::AbstractSliderWidget>;
using PicKitUtilHostCompactEffectSlider = EffectSliderTest<VovudEro::CompactSliderWidget>;

TEST_F(PicKitUtilHostEffectSlider, ADragPreviewsEveryStepAndKeepsOneStepUnlessItEndsWhereItBegan)
{
    ASSERT_TRUE(WaitForPixel(OnPicture(), PictureColour(0)));
    DragThrough({0, 10});
    // The size is tested first because back() must not be called on an empty list.
    ASSERT_TRUE(WaitFor([&] { return m_drawer->calls.size() > 1 && m_drawer->calls.back() == MaxPosStop; }));
    ASSERT_TRUE(WaitForPixel(OnPicture(), PictureColour(10)));

    // One start, a preview at every value on the way (a busy machine may merge two pointer moves,
    // never repeat a value), one kept step and its usage event.
    std::vector<std::string> expected{MaxPosStart};
    // One entry is added per recorded preview, so the list fits however many moves were merged:
    // nine previews make eleven calls with the start and the stop.
    expected.insert(expected.end(), m_drawer->previewed.size(), "PaintEffects");
    expected.push_back(MaxPosStop);
    EXPECT_EQ(m_drawer->calls, expected);
    // The way from 0 to 10 has ten new values; eight leaves room for two merged ones.
    ASSERT_GE(m_drawer->previewed.size(), 8u);
    EXPECT_EQ(m_drawer->previewed.back(), 10);
    for (std::size_t i = 1; i < m_drawer->previewed.size(); ++i)
        EXPECT_LT(m_drawer->previewed[i - 1], m_drawer->previewed[i]);
    EXPECT_EQ(m_statistics.events, std::vector<Event>{AngleApplied});
    EXPECT_EQ(m_slider->prepared, 1);
    // The busy cursor only while the preview stops.
    ASSERT_FALSE(m_drawer->cursors.empty());
    EXPECT_EQ(m_drawer->cursors.back(), std::optional<Qt::CursorShape>(Qt::BusyCursor));
    // Written as i + 1 < size so that the last entry, the stop with its busy cursor, is left out.
    for (std::size_t i = 0; i + 1 < m_drawer->cursors.size(); ++i)
        EXPECT_EQ(m_drawer->cursors[i], std::nullopt) << "at preview " << i;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Out to 4 and back to 10: the picture is as it was and nothing is reported.
    m_drawer->calls.clear();
    m_drawer->cursors.clear();
    DragThrough({10, 4, 10});
    ASSERT_TRUE(WaitFor([&] { return !m_drawer->calls.empty() && m_drawer->calls.back() == "PaintStopWithoutSaving(false)"; }));
    EXPECT_EQ(m_drawer->calls.front(), MaxPosStart);
    EXPECT_EQ(std::count(m_drawer->calls.begin(), m_drawer->calls.end(), MaxPosStop), 0);
    EXPECT_EQ(m_drawer->cursors.back(), std::optional<Qt::CursorShape>(Qt::BusyCursor));
    // The first drag kept 10, so dropping this preview paints 10 again, not the default 0.
    EXPECT_TRUE(WaitForPixel(OnPicture(), PictureColour(10)));
    // The one event is still that of the first drag; a dropped preview adds none.
    EXPECT_EQ(m_statistics.events.size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PicKitUtilHostEffectSlider, WithoutAWorkspaceOrWithAFailingPainterNothingIsKeptOrReported)
{
    // The workspace is gone: nothing is painted, kept or reported.
    m_workspace.reset();
    // The checks follow without waiting, as ApplySliderValue() has done its whole run of calls by
    // the time it returns.
    m_slider->ApplySliderValue(5);
    EXPECT_TRUE(m_drawer->calls.empty());
    EXPECT_TRUE(m_statistics.events.empty());
    // The preparation hook runs even though there is no workspace to paint in.
    EXPECT_EQ(m_slider->prepared, 1);

    // A painter that fails: the preview is dropped, the picture shown as it was, the error logged,
    // and the next change tries again.
    m_workspace = std::make_shared<Workspace>(m_drawer, &m_statistics);
    m_slider->SetWorkspaceController(m_workspace);
    m_drawer->failPaint = true;
    {
        const LogCapture log;
        m_slider->ApplySliderValue(7);
        EXPECT_EQ(m_drawer->calls, (std::vector<std::string>{MaxPosStart, "PaintEffects", "PaintStopWithoutSaving(false)"}));
        EXPECT_THAT(log.Texts(google::GLOG_ERROR),
                    testing::ElementsAre(testing::HasSubstr("The painter has no picture")));
    }
    m_drawer->failPaint = false;
    m_drawer->failStop = true;
    m_drawer->calls.clear();
    {
        const LogCapture log;
        m_slider->ApplySliderValue(3);
        // The preview of 3 succeeds and the keeping stop throws, so a second stop, without saving,
        // must follow to bring the picture back to 0.
        EXPECT_EQ(m_drawer->calls,
                  (std::vector<std::string>{MaxPosStart, "PaintEffects", MaxPosStop, "PaintStopWithoutSaving(false)"}));
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);
    }
    EXPECT_TRUE(m_statistics.events.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(WaitForPixel(OnPicture(), PictureColour(0)));
    m_drawer->failStop = false;
    m_drawer->calls.clear();
    m_slider->ApplySliderValue(2);
    // No dropping stop in the list: the two failures before have left no half-open preview behind.
    EXPECT_EQ(m_drawer->calls, (std::vector<std::string>{MaxPosStart, "PaintEffects", MaxPosStop}));
    EXPECT_EQ(m_statistics.events, std::vector<Event>{AngleApplied});
}

// A slider handed another workspace reports its usage to that workspace alone: the earlier one
// may be gone.
TEST_F(PicKitUtilHostEffectSlider, AnotherWorkspaceTakesTheUsageEventsAlone)
{
    Statistics other;
    const auto second = std::make_shared<Workspace>(m_drawer, &other);
    m_slider->SetWorkspaceController(second);
    m_slider->ApplySliderValue(5);
    ASSERT_EQ(m_drawer->calls, (std::vector<std::string>{MaxPosStart, "PaintEffects", MaxPosStop}));
    EXPECT_TRUE(m_statistics.events.empty());
    EXPECT_EQ(other.events, std::vector<Event>{AngleApplied});
    // The slider outlives this test body, while the second workspace and its listener are locals,
    // so it is detached before they go.
    m_slider->SetWorkspaceController(std::weak_ptr<VovudEro::IWorkspaceController>());
}

TEST_F(PicKitUtilHostEffectSlider, LoadsItsValueFromStoredSteps)
{
    // Builds a stored step. Without an angle it has the package name but an empty effect list, the
    // case that brings the warning below.
    auto step = [](const std::string& package, std::optional<int> angle) {
        PhotoCore::SettingsCore core;
        core.effects.package.name = package;
        if (angle)
        {
            auto rotate = PhotoCore::RotateSettings::CreateBase();
            dynamic_cast<PhotoCore::RotateSettings&>(*rotate).GetSettingsRef().SetAngle(*angle);
            core.effects.effects.push_back(rotate);
        }
        return core;
    };
    // Listens through all the loading that follows; the list must still be empty at the end, since
    // a loaded value is not to be announced as a change.
    SliderLog log(*m_slider);
    EXPECT_TRUE(m_slider->SetValue(step(Package, 4)));
    EXPECT_EQ(m_slider->GetValue(), 4);
    // The step belongs to the package, yet the result is false because its angle equals the
    // default 0.
    EXPECT_FALSE(m_slider->SetValue(step(Package, 0)));
    // Moves the slider off 0 first; otherwise the return to the default caused by the foreign step
    // could not be seen.
    m_slider->SetValue(step(Package, 6));
    EXPECT_FALSE(m_slider->SetValue(step("Crop", 9)));
    EXPECT_EQ(m_slider->GetValue(), 0);
    m_slider->SetValue(step(Package, 6));
    {
        const LogCapture warnings;
        EXPECT_FALSE(m_slider->SetValue(step(Package, std::nullopt)));
        EXPECT_EQ(warnings.Texts(google::GLOG_WARNING),
                  std::vector<std::string>{"Effects exists but settings not found."});
    }
    EXPECT_EQ(m_slider->GetValue(), 0);
    // While a preview runs, a step of another package leaves the slider alone.
    m_slider->SetValue(step(Package, 6));
    m_slider->EffectStart();
    EXPECT_FALSE(m_slider->SetValue(step("Crop", 9)));
    // Outside a preview the same foreign step has just set the slider to 0; between EffectStart()
    // and EffectStop() the 6 must stay.
    EXPECT_EQ(m_slider->GetValue(), 6);
    m_slider->EffectStop(true);
    EXPECT_TRUE(log.events.isEmpty());

    // A panel whose binding forgot this slider.
    AngleSlider<VovudEro::AbstractSliderWidget> other(&m_window);
    other.setObjectName("brightnessSlider");
    try
    {
        // The binding names the fixture's slider instead of this one, so Initialize() finds no
        // adjuster for it and must throw.
        other.Initialize(0, 10, 0, m_workspace, AngleBinding(m_slider));
        ADD_FAILURE() << "no exception";
    }
    catch (const Korvel::Exception& error)
    {
        EXPECT_THAT(error.what(), testing::HasSubstr("The adjuster for slider brightnessSlider must exist!"));
    }
}

TEST_F(PicKitUtilHostCompactEffectSlider, ACaptionReleaseEndsThePreviewLaterADoubleClickRestoresAndAppliesTheDefault)
{
    QLabel* caption = m_slider->findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(caption, nullptr);
    const QPoint onSlider = SliderOf(*m_slider)->mapToGlobal(
        QPoint(SliderOf(*m_slider)->width() - 20, SliderOf(*m_slider)->height() / 2));
    const QPoint onCaption = caption->mapToGlobal(QPoint(3, caption->height() / 2));

    // A wheel run previews; a release on the caption keeps the step 300 ms later.
    m_input.Click(onSlider, 4);
    m_input.Click(onSlider, 4);
    ASSERT_TRUE(WaitFor([&] { return m_slider->GetValue() >= 2; }));
    RunEvents(100);
    ASSERT_EQ(m_drawer->calls.front(), MaxPosStart);
    m_input.Click(onCaption);
    QElapsedTimer sinceRelease;
    sinceRelease.start();
    ASSERT_TRUE(WaitFor([&] { return m_drawer->calls.back() == MaxPosStop; }));
    // The clock starts after the click has returned, so the 300 ms may measure a little shorter;
    // 250 still tells the delay from a stop at once.
    EXPECT_GE(sinceRelease.elapsed(), 250);
    EXPECT_EQ(m_statistics.events, std::vector<Event>{AngleApplied});
    EXPECT_TRUE(WaitForPixel(OnPicture(), PictureColour(m_slider->GetValue())));

    // A new run of the wheel, then a double click: the preview is dropped, and the default comes
    // as a change of its own, kept.
    m_input.Move(QPoint(600, 600));
    RunEvents(200);
    // At least 2 after the first run. The wheel must raise it further, so the 0 awaited later can
    // only come from the restored default.
    const int before = m_slider->GetValue();
    m_drawer->calls.clear();
    m_input.Click(onSlider, 4);
    ASSERT_TRUE(WaitFor([&] { return m_slider->GetValue() > before; }));
    RunEvents(100);
    // The first release alone would keep the step 300 ms later, as above; the second click has to
    // come before that and turn the pending stop into a dropped preview.
    m_input.Click(onCaption);
    m_input.Click(onCaption);
    // Both conditions are needed: the earlier wheel preview could not yet have stopped when the
    // value turns 0, and the kept stop comes last.
    ASSERT_TRUE(WaitFor([&] { return m_slider->GetValue() == 0 && m_drawer->calls.back() == MaxPosStop; }));
    // Longer than the 300 ms delay, so a stop still pending from the caption releases would show
    // up in the list.
    RunEvents(500);
    // The wheel's previews (one or more), dropped; then the default's own change, kept.
    ASSERT_GE(m_drawer->calls.size(), 6u);
    // Splits off the last four calls, which belong to the double click. With three wheel previews
    // there are eight calls: a start and three previews here, four after. The minimum of six keeps
    // this range valid and leaves at least one preview for the check on each entry.
    const std::vector<std::string> wheelRun(m_drawer->calls.begin(), m_drawer->calls.end() - 4);
    EXPECT_EQ(wheelRun.front(), MaxPosStart);
    EXPECT_THAT(std::vector<std::string>(wheelRun.begin() + 1, wheelRun.end()), testing::Each("PaintEffects"));
    EXPECT_EQ(std::vector<std::string>(m_drawer->calls.end() - 4, m_drawer->calls.end()),
              (std::vector<std::string>{"PaintStopWithoutSaving(false)", MaxPosStart, "PaintEffects", MaxPosStop}));
    EXPECT_EQ(m_drawer->previewed.back(), 0);
    // One event from the step kept by the caption release and one from the default; the dropped
    // wheel run adds none.
    EXPECT_EQ(m_statistics.events.size(), 2u);
    EXPECT_TRUE(WaitForPixel(OnPicture(), PictureColour(0)));
}
}
