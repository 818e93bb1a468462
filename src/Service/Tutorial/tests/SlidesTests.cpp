// The onboarding slide show on the offscreen platform: what each button and Escape report, in
// which order, which labels and buttons each slide shows, and where the slide stands.

#include "TutorialTestSupport.h"

#include "Tutorials/Onboarding/Onboarding.h"
#include "Tutorials/Onboarding/UI/SidebarImageWidget.h"
#include "Tutorials/Onboarding/UI/SlideGraphicsItem.h"
#include "Tutorials/Onboarding/UI/SlidesManager.h"
#include "Tutorials/Onboarding/UI/ToolTipWidget.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"
#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace TutorialTesting;
using Rv::Service::DesktopCanvas::DesktopView;
using Rv::Service::Tutorial::Onboarding;
using Rv::Service::Tutorial::SlideGraphicsItem;
using Rv::Service::Tutorial::SlidesManager;

// One step of the user: a button of the tooltip by object name, or "Escape", or "canvas closed".
using Step = std::string;

// One scripted run: the steps are performed in order, and expected is the whole journal, including
// the first Shown(0) that comes before any step.
struct NavigationCase
{
    const char* name;
    std::vector<Step> steps;
    std::vector<SlideEvent> expected;
};


// Drives a real slide show through its widgets. Each case gets its own canvas and journal, while
// the style sheet is set once for the suite.
class NavigationTest : public testing::TestWithParam<NavigationCase>
{
protected:
    static void SetUpTestSuite() { UseProgramStyleSheet(); }

    // The tooltip of the slide the canvas shows now.
    QWidget* ShownToolTip() const
    {
        // Needs a canvas user, so it works only while the show runs. The first slide item in the
        // scene is taken; null means that the scene holds none.
        for (QGraphicsItem* item : canvas->GetUser()->GetScene()->items())
        {
            if (auto* slide = dynamic_cast<SlideGraphicsItem*>(item))
                return slide->GetToolTip();
        }
        return nullptr;
    }

    // Runs one step synchronously. A failed assertion leaves only this helper, not the test, so
    // the script goes on to its next step.
    void Perform(const Step& step)
    {
        if (step == "Escape")
        {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the scene, so the step does not depend on which window has the
            // keyboard focus.
            QCoreApplication::sendEvent(canvas->GetUser()->GetScene(), &press);
        }
        else if (step == "canvas closed")
        {
            canvas->GetUser()->OnClosed();
        }
        else
        {
            auto* button = ShownToolTip()->findChild<QPushButton*>(QString::fromStdString(step));
            // isVisibleTo() asks whether the button would show if the tooltip did, so a button
            // hidden on this slide fails the step even though findChild() finds it.
            ASSERT_TRUE(button && button->isVisibleTo(ShownToolTip())) << step;
            button->click();
        }
    }

    std::shared_ptr<DesktopView> canvas = std::make_shared<DesktopView>();
    std::shared_ptr<SlideJournal> journal = std::make_shared<SlideJournal>();
};

// Exec() blocks until the show ends, so the steps are queued beforehand and run inside its event
// loop. Afterwards the journal must match exactly, and the canvas must be hidden and have no user.
TEST_P(NavigationTest, EachStepIsReportedInOrderAndTheLastEndsTheShow)
{
    const NavigationCase& scenario = GetParam();
    Onboarding onboarding(canvas, std::make_shared<Rv::UI::ParentProvider>(), journal);
    std::size_t next = 0;
    bool stepsRan = false;
    QObject timers; // no step outlives the test
    // Performs one step, then queues itself for a later turn of the loop, so the handlers of one
    // click have returned before the next. With two steps, next becomes 1 and the lambda is queued
    // again; then it becomes 2, stepsRan turns true and the chain stops. The list must not be
    // empty, since the first step is read without a check.
    std::function<void()> step = [&] {
        Perform(scenario.steps[next++]);
        stepsRan = next == scenario.steps.size();
        if (!stepsRan)
            QTimer::singleShot(0, &timers, step);
    };
    QTimer::singleShot(0, &timers, step);
    QTimer::singleShot(10000, &timers, [&] { onboarding.Close(); }); // a show that did not end
    onboarding.Exec();

    // Catches a show that ended early, with steps still left to perform.
    EXPECT_TRUE(stepsRan);
    EXPECT_EQ(journal->events, scenario.expected);
    EXPECT_EQ(canvas->GetUser(), nullptr);
    EXPECT_FALSE(canvas->IsVisible());
}

using Action = Rv::Service::Tutorial::TutorialAction;

// The same button reports differently by slide: nextButton gives Finish on slide 4, and prevButton
// there gives Repeat and leads to slide 0, where on slide 2 it gives Previous and leads to slide
// 1. Escape, the close button and a closed canvas all report Close.
INSTANTIATE_TEST_SUITE_P(
    Slides, NavigationTest,
    testing::Values(
        NavigationCase{"NextToTheEndAndGotIt",
                       {"nextButton", "nextButton", "nextButton", "nextButton", "nextButton"},
                       {Shown(0), Clicked(0, Action::Next), Shown(1), Clicked(1, Action::Next), Shown(2),
                        Clicked(2, Action::Next), Shown(3), Clicked(3, Action::Next), Shown(4), Clicked(4, Action::Finish)}},
        NavigationCase{"PreviousThenTheCloseButton",
                       {"nextButton", "nextButton", "prevButton", "closeButton"},
                       {Shown(0), Clicked(0, Action::Next), Shown(1), Clicked(1, Action::Next), Shown(2),
                        Clicked(2, Action::Previous), Shown(1), Clicked(1, Action::Close)}},
        NavigationCase{"StartAgainThenEscape",
                       {"nextButton", "nextButton", "nextButton", "nextButton", "prevButton", "Escape"},
                       {Shown(0), Clicked(0, Action::Next), Shown(1), Clicked(1, Action::Next), Shown(2),
                        Clicked(2, Action::Next), Shown(3), Clicked(3, Action::Next), Shown(4),
                        Clicked(4, Action::Repeat), Shown(0), Clicked(0, Action::Close)}},
        NavigationCase{"TheCanvasWindowClosed", {"nextButton", "canvas closed"},
                       {Shown(0), Clicked(0, Action::Next), Shown(1), Clicked(1, Action::Close)}}),
    [](const testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

// Examines the slides without running a show: the manager is used directly, and clicks on its
// buttons change the slide with no event loop.
class SlideTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { UseProgramStyleSheet(); }

    template <class T>
    T* Child(const char* name) const
    {
        // Searches the tooltip's whole subtree; null when no child has both this name and type T.
        return slides->GetSlideItem()->GetToolTip()->findChild<T*>(QString::fromLatin1(name));
    }

    bool Shows(const char* name) const
    {
        auto* widget = Child<QWidget>(name);
        // Relative visibility is what counts here, because the tooltip's window need not be on
        // screen.
        return widget && widget->isVisibleTo(slides->GetSlideItem()->GetToolTip());
    }

    std::shared_ptr<DesktopView> canvas = std::make_shared<DesktopView>();
    // Must stay below canvas: members are initialised in declaration order, and this one is built
    // from it.
    std::shared_ptr<SlidesManager> slides = std::make_shared<SlidesManager>(canvas);
};

// Labels and buttons show exactly while their text is set; the box keeps the size the style
// sheet gave it when it was built; with toolTipOffset 0 the box touches the picture, both centred
// on the primary screen's available area at its right edge (no dock here).
TEST_F(SlideTest, EachSlideShowsItsTextsInABoxOfFixedSizeBesideThePicture)
{
    SlideGraphicsItem* item = slides->GetSlideItem();
    // Taken before the first slide change, as the reference that each slide's box is compared
    // with.
    const QSize boxSize = item->GetToolTip()->size();
    EXPECT_EQ(boxSize, QSize(444, 222)) << "the style sheet sizes the box";
    EXPECT_EQ(item->GetToolTip()->GetToolTipOffset(), 0);

    // What one slide must show. A null previous means that the button is hidden, and counter tells
    // whether the counter label is visible.
    struct Expected
    {
        const char* header;
        bool counter;
        const char* previous;
        const char* next;
        const char* image;
    };
    const std::vector<Expected> table = {{"Hello there!", false, nullptr, "Let's Go", "sidebar_default"},
                                         {"Control Panel", true, nullptr, "Next", "sidebar_all"},
                                         {"Screenshot", true, "Previous", "Next", "sidebar_screenshot"},
                                         {"Screen Recording", true, "Previous", "Next", "sidebar_video"},
                                         {"Widget Management", true, "Start Again", "Got It", "sidebar_add"}};
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (std::size_t index = 0; index < table.size(); ++index)
    {
        SCOPED_TRACE(index);
        const Expected& slide = table[index];
        EXPECT_EQ(Child<QLabel>("headerLabel")->text(), slide.header);
        EXPECT_TRUE(Shows("headerLabel"));
        EXPECT_TRUE(Shows("descriptionLabel"));
        EXPECT_TRUE(Child<QLabel>("descriptionLabel")->text().startsWith("<p style=\"line-height:130%\">"));
        EXPECT_EQ(Shows("counterLabel"), slide.counter);
        if (slide.counter)
        {
            // The greeting at index 0 has no counter and is not counted, so the five slides give
            // "1/4" to "4/4".
            EXPECT_EQ(Child<QLabel>("counterLabel")->text(), QString("%1/4").arg(index));
        }
        EXPECT_EQ(Shows("prevButton"), slide.previous != nullptr);
        if (slide.previous)
        {
            EXPECT_EQ(Child<QPushButton>("prevButton")->text(), slide.previous);
        }
        EXPECT_EQ(Child<QPushButton>("nextButton")->text(), slide.next);
        EXPECT_EQ(item->GetSidebarImage()->property("Image").toString(), slide.image);
        EXPECT_EQ(item->GetSidebarImage()->property("ScreenEdge").toString(), "right");
        EXPECT_EQ(Child<QWidget>("contentFrame")->property("ScreenEdge").toString(), "right");
        EXPECT_EQ(item->GetToolTip()->size(), boxSize);

        const QRectF picture = item->GetSidebarImageItem()->sceneBoundingRect();
        const QRectF box = item->GetToolTipItem()->sceneBoundingRect();
        EXPECT_EQ(picture.size(), QSizeF(76, 300));
        // QRect::right() is the last column inside, QRectF::right() the edge after it, hence the +
        // 1. On an area 1920 wide starting at 0, the picture spans 1844 to 1920 and the box 1400
        // to 1844.
        EXPECT_EQ(picture.right(), area.right() + 1);
        EXPECT_EQ(box.right(), picture.left());
        EXPECT_EQ(picture.center().y(), area.top() + area.height() / 2);
        EXPECT_EQ(box.center().y(), area.top() + area.height() / 2);
        // The last slide is not clicked, because its button finishes the show instead of leading
        // to another slide.
        if (index + 1 < table.size())
            Child<QPushButton>("nextButton")->click();
    }
    EXPECT_EQ(canvas->GetUser(), nullptr) << "the slides take the canvas only while they run";
}

// Let go of where no event loop runs any more (the application's loop has ended), the slides'
// scene and the canvas's screen views go at once: a deferred deletion would never come.
TEST(OnboardingTest, WithoutARunningLoopTheSceneAndTheViewsAreDeletedAtOnce)
{
    auto canvas = std::make_shared<DesktopView>();
    auto slides = std::make_shared<SlidesManager>(canvas);
    // QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without owning the scene.
    const QPointer<QGraphicsScene> scene = slides->GetScene();
    QList<QPointer<QWidget>> views;
    for (QWidget* view : canvas->GetSubViews())
        views.append(view);
    // With no views the loop at the end would check nothing and still pass.
    ASSERT_FALSE(views.isEmpty());
    // Both handles are dropped before the checks, and no events are processed in between, so a
    // deletion left to deleteLater() would show up as a pointer that is not null.
    slides.reset();
    canvas.reset();
    EXPECT_TRUE(scene.isNull());
    for (const QPointer<QWidget>& view : views)
        EXPECT_TRUE(view.isNull());
}

// Each constructor call leaves out a different collaborator, so each of the three null checks is
// exercised alone. Close() is then called on an object whose Exec() never ran, and the journal
// must stay empty.
TEST(OnboardingTest, NullCollaboratorsAreRefusedAndCloseOutsideExecDoesNothing)
{
    auto canvas = std::make_shared<DesktopView>();
    auto parents = std::make_shared<Rv::UI::ParentProvider>();
    auto journal = std::make_shared<SlideJournal>();
    EXPECT_THROW(Onboarding(nullptr, parents, journal), std::logic_error);
    EXPECT_THROW(Onboarding(canvas, nullptr, journal), std::logic_error);
    EXPECT_THROW(Onboarding(canvas, parents, nullptr), std::logic_error);
    Onboarding onboarding(canvas, parents, journal);
    onboarding.Close();
    EXPECT_TRUE(journal->events.empty());
}
}
