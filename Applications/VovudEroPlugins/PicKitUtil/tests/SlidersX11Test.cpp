/*
 * Drives slider widgets with real X pointer and key input and compares their value, spin box and
 * announced signals with what a user should get. The fixture puts three chained widgets on one
 * window and logs the first two; Show brings the window to the front and empties the logs, so a
 * test starts counting from there. Input travels through the X server and the event loop, so the
 * tests wait for a result before they compare. Bus signals emitted by the tests, in contrast, are
 * checked at once.
 */
#include "BusProbe.h"
#include "SliderSupport.h"
#include "XInput.h"

#include <Korvel/App/Application.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ClickableLabel.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>

namespace VovudEro = Korvel::VovudEro;
using Bus = Korvel::Util::ObjectsConnector;
using Ids = Korvel::VovudEro::VovudEroInt::IObjectsConnectorID;
using namespace PicKitUtilTesting;

namespace
{
// Three slider widgets A, B and C, 0..100 at 10, one under the other on a window at (100, 100),
// with their spin boxes chained A → B → C → A.
class PicKitUtilSliders : public ControlsTest
{
protected:
    // The base class may skip the test, and then nothing is built here: the widget pointers and
    // the logs stay null.
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        auto* column = new QVBoxLayout(&m_window);
        // Takes the focus that the window hands out when it is activated.
        column->addWidget(new QLineEdit(&m_window));
        // Loops over the addresses of the members so that each pointer can be assigned. The window
        // is the parent and deletes the widgets.
        for (auto** widget : {&m_a, &m_b, &m_c})
        {
            *widget = new VovudEro::AbstractSliderWidget(&m_window);
            (*widget)->SetConstraint(0, 100)->SetValue(10);
            (*widget)->setMinimumWidth(360);
            column->addWidget(*widget);
        }
        m_a->setAccessibleName(QStringLiteral("Size"));
        // Each call hands back the widget it was given, so the line reads as the chain itself. The
        // closing link is a different call: Tab on C wraps to A, while Return on C ends the
        // editing.
        m_a->SetTabOrderNext(m_b)->SetTabOrderNext(m_c)->SetTabOrderLast(m_a);
        m_b->SetTabOrderPrev(m_a);
        // Attached after the starting values are set. C has no log here; the test that needs one
        // makes its own.
        m_logA = std::make_unique<SliderLog>(*m_a);
        m_logB = std::make_unique<SliderLog>(*m_b);
    }

    // The main window set by a test is a local of that test, and a failed ASSERT can leave before
    // it is cleared. Resetting it here keeps a dead pointer from the next test.
    void TearDown() override
    {
        if (Korvel::App::Application* application = Korvel::App::Application::Instance())
            application->SetMainWindow(nullptr);
        ControlsTest::TearDown();
    }

    void Show()
    {
        ShowAt(m_window, QPoint(100, 100));
        m_window.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &m_window; }));
        RunEvents(100);
        // Showing and activating may move the focus, and focus on a spin box is announced as
        // "start", so the logs are emptied last.
        m_logA->events.clear();
        m_logB->events.clear();
    }

    QWidget m_window;
    VovudEro::AbstractSliderWidget* m_a = nullptr;
    VovudEro::AbstractSliderWidget* m_b = nullptr;
    VovudEro::AbstractSliderWidget* m_c = nullptr;
    // Declared after the window, so the logs are destroyed before the window deletes the widgets
    // they listen to.
    std::unique_ptr<SliderLog> m_logA;
    std::unique_ptr<SliderLog> m_logB;
};

TEST_F(PicKitUtilSliders, DraggingTheHandleIsOneChangeWithEveryValueInOrder)
{
    Show();
    QSlider* slider = SliderOf(*m_a);
    ASSERT_NE(slider, nullptr);
    // Both places are computed before the drag starts; asking for the handle at 60 does not move
    // the slider.
    const QRect from = HandleOnScreen(*slider, 10);
    const QRect to = HandleOnScreen(*slider, 60);
    ASSERT_GT(to.x() - from.x(), 50); // a pixel for every value at least
    // Pixel by pixel, each step seen by the slider before the next.
    XInput x;
    ASSERT_TRUE(x.Available());
    x.MovePointer(from.center().x(), from.center().y());
    x.PressButton(1);
    x.Sync();
    RunEvents(50);
    for (int at = from.center().x() + 1; at <= to.center().x(); ++at)
    {
        x.MovePointer(at, from.center().y());
        x.Sync();
        RunEvents(5);
    }
    x.ReleaseButton(1);
    x.Sync();
    ASSERT_TRUE(WaitFor([&] { return m_logA->Count("finish") == 1; })) << m_logA->events.join(' ').toStdString();
    // Leaves time for a surplus signal to arrive, which the counts below would then show.
    RunEvents(200);

    const QStringList& events = m_logA->events;
    SCOPED_TRACE(events.join(' ').toStdString());
    EXPECT_EQ(events.first(), "start");
    EXPECT_EQ(events.last(), "finish");
    EXPECT_EQ(m_logA->Count("start"), 1);
    EXPECT_EQ(m_logA->Count("finish"), 1);
    // Each value the handle passes, once and in order (a busy machine may merge two pointer
    // moves, so a value can be skipped, never repeated).
    const QList<int> values = m_logA->Values();
    // The drag passes 50 values, 11 to 60, so up to ten may be lost to merged pointer moves.
    ASSERT_GE(values.size(), 40);
    EXPECT_EQ(values.last(), 60);
    for (int i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i - 1], values[i]) << "at " << i;
    EXPECT_EQ(SpinBoxOf(*m_a)->value(), 60);
    EXPECT_EQ(SpinBoxOf(*m_a)->text(), "60");
    EXPECT_TRUE(m_logB->events.isEmpty());
}

TEST_F(PicKitUtilSliders, APressBesideTheHandleOnlyStartsAndValuesSetByCodeAreSilent)
{
    Show();
    QSlider* slider = SliderOf(*m_a);
    const QRect groove = GrooveOnScreen(*slider);
    // At 10 the handle stands near the left end, so nine tenths along the groove is well clear of
    // it. The multiplication has to come first, as 9 / 10 alone is 0 in integers.
    m_input.Click(QPoint(groove.left() + groove.width() * 9 / 10, groove.center().y()));
    ASSERT_TRUE(WaitFor([&] { return m_logA->Count("start") == 1; }));
    RunEvents(300);
    EXPECT_EQ(m_logA->Count("start"), 1);
    EXPECT_EQ(m_logA->Count("finish"), 0);

    m_logA->events.clear();
    struct Case
    {
        std::function<void()> set;
        int expected;
    };
    // The cases build on each other: 150 is clamped to 100, the new range 0..50 then pulls that
    // 100 down to 50, and -5 is clamped to 0. The spin box has to follow each time.
    for (const Case& c : {Case{[&] { m_a->SetValue(40); }, 40}, Case{[&] { m_a->SetValue(150); }, 100},
                          Case{[&] { m_a->SetConstraint(0, 50); }, 50}, Case{[&] { m_a->SetValue(-5); }, 0}})
    {
        c.set();
        EXPECT_EQ(m_a->GetValue(), c.expected);
        EXPECT_EQ(SpinBoxOf(*m_a)->value(), c.expected);
    }
    RunEvents(100);
    EXPECT_TRUE(m_logA->events.isEmpty()) << m_logA->events.join(' ').toStdString();
}

TEST_F(PicKitUtilSliders, AWheelRunAsksForTheWorkspaceFocusAndEndsOnLeavingOrADrawerLock)
{
    BusProbe workspace;
    BusProbe drawer;
    // The leading 1 and 2 are the codes that Qt's SLOT and SIGNAL macros put before a signature.
    Bus::registerReceiver(Ids::SET_WORKSPACE_FOCUS, &workspace, "1OnBool(bool)");
    Bus::registerEmitter(Ids::CORE_DRAWER_LOCK, &drawer, "2send(bool)");
    Show();
    const QPoint over = Middle(SliderOf(*m_a));

    // X reports a wheel turn as a button click: 4 is up and 5 is down.
    m_input.Click(over, 4);
    m_input.Click(over, 4);
    // A turn on the slider adds 3, as from 50 to 53 in the panel test, so a value above 13 means
    // that both turns arrived.
    ASSERT_TRUE(WaitFor([&] { return m_a->GetValue() > 13; }));
    RunEvents(100);
    // Two turns make one run: the focus is asked for once and "start" is announced once.
    EXPECT_EQ(workspace.heard, QList<bool>{true});
    EXPECT_EQ(m_logA->Count("start"), 1);
    EXPECT_EQ(m_logA->Count("finish"), 0);
    EXPECT_EQ(m_logA->events.first(), "start");

    // Leaving ends the run, once.
    m_input.Move(QPoint(600, 600));
    ASSERT_TRUE(WaitFor([&] { return m_logA->Count("finish") == 1; }));
    m_input.Move(over);
    // Entering and leaving without a turn starts no run, so there is nothing to finish.
    m_input.Move(QPoint(600, 600));
    RunEvents(200);
    EXPECT_EQ(m_logA->Count("finish"), 1);

    // A new run; the drawer's lock ends it, its unlock does nothing.
    m_input.Click(over, 5);
    ASSERT_TRUE(WaitFor([&] { return m_logA->Count("start") == 2; }));
    EXPECT_EQ(workspace.heard, (QList<bool>{true, true}));
    emit drawer.send(false);
    EXPECT_EQ(m_logA->Count("finish"), 1);
    emit drawer.send(true);
    // No waiting here: the bus delivers the signal within the emit.
    EXPECT_EQ(m_logA->Count("finish"), 2);
    // The first lock has already ended the run, so a second one finds none to finish.
    emit drawer.send(true);
    EXPECT_EQ(m_logA->Count("finish"), 2);

    // Keys on a focused slider change nothing.
    QSlider* slider = SliderOf(*m_a);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setFocus();
    ASSERT_TRUE(WaitFor([&] { return slider->hasFocus(); }));
    // The value lies inside the range here, so Home and End would show as well as the single
    // steps.
    const int value = slider->value();
    for (std::uint32_t key : {XK_Right, XK_Up, XK_Page_Up, XK_End, XK_Home})
        m_input.PressKeys({key});
    RunEvents(200);
    EXPECT_EQ(slider->value(), value);
}

TEST_F(PicKitUtilSliders, AtAnEndOfTheRangeTheWheelDoesNotScrollThePanel)
{
    QScrollArea area;
    area.resize(400, 200);
    auto* content = new QWidget;
    content->setFixedSize(380, 900);
    auto* widget = new VovudEro::AbstractSliderWidget(content);
    // With the bar at 300 the widget appears 100 pixels down in a view of 200. A point 60 pixels
    // below the slider's middle is then off the 44-pixel widget but still on the panel.
    widget->setGeometry(10, 400, 360, 44);
    widget->SetConstraint(0, 100)->SetValue(100);
    area.setWidget(content);
    area.verticalScrollBar()->setValue(300);
    ShowAt(area, QPoint(100, 100));
    QScrollBar* bar = area.verticalScrollBar();
    ASSERT_EQ(bar->value(), 300);
    const QPoint over = Middle(SliderOf(*widget));
    ASSERT_TRUE(area.rect().contains(area.mapFromGlobal(over)));

    struct Case
    {
        int start;
        int button;
        int expected;
    };
    // At the maximum a turn up and at the minimum a turn down stay on the slider; in the middle
    // the slider takes the turn.
    for (const Case& c : {Case{100, 4, 100}, Case{0, 5, 0}, Case{50, 4, 53}})
    {
        // Set anew for each case, as the turn before may have moved the value.
        widget->SetValue(c.start);
        m_input.Click(over, c.button);
        RunEvents(300);
        EXPECT_EQ(widget->GetValue(), c.expected);
        // A turn that the slider did not accept would go on to the scroll area and move the bar,
        // even where the value itself cannot change.
        EXPECT_EQ(bar->value(), 300);
    }
    // Beside the slider the same turn scrolls the panel.
    m_input.Click(QPoint(over.x(), over.y() + 60), 5);
    EXPECT_TRUE(WaitFor([&] { return bar->value() > 300; }));
}

TEST_F(PicKitUtilSliders, ReturnChainsTheSpinBoxesAndTabWrapsAround)
{
    Show();
    QSpinBox* a = SpinBoxOf(*m_a);
    QSpinBox* b = SpinBoxOf(*m_b);
    QSpinBox* c = SpinBoxOf(*m_c);
    // A spin box keeps its text in a child line edit, so the selection is read there.
    auto selected = [](QSpinBox* box) { return box->findChild<QLineEdit*>()->selectedText(); };

    m_input.Click(Middle(a));
    ASSERT_TRUE(WaitFor([&] { return a->hasFocus(); }));
    // Taking the focus already counts as the start of a change, before anything is typed.
    EXPECT_EQ(m_logA->events, QStringList{"start"});
    // Selects the old "10" so that the digits replace it rather than add to it.
    m_input.PressKeys({XK_Control_L, XK_a});
    m_input.PressKeys({XK_2});
    m_input.PressKeys({XK_5});
    ASSERT_TRUE(WaitFor([&] { return a->value() == 25; }));
    m_input.PressKeys({XK_Return});
    ASSERT_TRUE(WaitFor([&] { return b->hasFocus(); }));
    RunEvents(100);
    // Each digit is a change of its own: "2" gives 2, and "25" follows. Leaving the box by Return
    // ends the change.
    EXPECT_EQ(m_logA->events, (QStringList{"start", "2", "25", "finish"}));
    EXPECT_EQ(m_a->GetValue(), 25);
    EXPECT_EQ(selected(b), "10");
    EXPECT_EQ(m_logB->events, QStringList{"start"});

    // Shift+Tab from B goes back to A with its text selected; Tab from C wraps to A.
    m_input.PressKeys({XK_Shift_L, XK_Tab});
    ASSERT_TRUE(WaitFor([&] { return a->hasFocus(); }));
    EXPECT_EQ(selected(a), "25");
    // B was entered and left without typing, so its change starts and finishes with no value
    // between.
    EXPECT_EQ(m_logB->events, (QStringList{"start", "finish"}));
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return c->hasFocus(); }));
    m_input.PressKeys({XK_Tab});
    ASSERT_TRUE(WaitFor([&] { return a->hasFocus(); }));
    EXPECT_EQ(selected(a), "25");

    // Keypad Enter reaches the spin box: it takes the typed value and the focus stays.
    int finished = 0;
    QObject::connect(a, &QSpinBox::editingFinished, [&] { ++finished; });
    // The Tab selected the "25" in A, so this digit replaces it and the result is 3, not 253.
    m_input.PressKeys({XK_3});
    m_input.PressKeys({XK_KP_Enter});
    ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
    RunEvents(200);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(m_a->GetValue(), 3);

    // Without a next spin box Return just ends the editing.
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return c->hasFocus(); }));
    // Made after C took the focus, so its "start" is missing from the events expected below.
    SliderLog logC(*m_c);
    m_input.PressKeys({XK_Control_L, XK_a});
    m_input.PressKeys({XK_7});
    m_input.PressKeys({XK_Return});
    ASSERT_TRUE(WaitFor([&] { return !c->hasFocus(); }));
    EXPECT_EQ(logC.events, (QStringList{"7", "finish"}));
}

TEST_F(PicKitUtilSliders, AStepCommandFromTheBusIsOneCompleteChangeAndAHiddenWidgetIgnoresIt)
{
    const QString id = QStringLiteral("TEST_SLIDER_STEP");
    BusProbe command;
    Bus::registerEmitter(id, &command, "2send(bool)");
    m_a->SetIncreaseEventName(id, true);
    m_b->SetIncreaseEventName(id, true);
    // Hidden explicitly, so showing the window later does not bring this child back.
    m_b->hide();
    Show();

    emit command.send(true);
    // The complete change has been announced by the time the emit returns. A step from the bus is
    // 1, not the 3 of a wheel turn on the slider.
    EXPECT_EQ(m_logA->events, (QStringList{"start", "11", "finish"}));
    emit command.send(false);
    emit command.send(false);
    // From 11, two decreases give 9.
    EXPECT_EQ(m_a->GetValue(), 9);
    EXPECT_TRUE(m_logB->events.isEmpty());
    EXPECT_EQ(m_b->GetValue(), 10);

    // At an end only the start and the finish; unregistered, the widget no longer hears it.
    m_a->SetValue(100);
    m_logA->events.clear();
    emit command.send(true);
    EXPECT_EQ(m_logA->events, (QStringList{"start", "finish"}));
    m_a->SetIncreaseEventName(id, false);
    // A decrease, because at 100 an increase would leave the value alone even if the widget still
    // heard it.
    emit command.send(false);
    EXPECT_EQ(m_a->GetValue(), 100);
}

TEST_F(PicKitUtilSliders, TheRowLayoutAndTheTranslatedCaption)
{
    m_a->setProperty("horizontalLayout", false);
    EXPECT_EQ(m_a->property("horizontalLayout"), QVariant(false));
    // Without the row the widget uses a grid; the property replaces one layout by the other.
    EXPECT_NE(qobject_cast<QGridLayout*>(m_a->layout()), nullptr);
    m_a->setProperty("horizontalLayout", true);
    m_a->setProperty("interaction", QStringLiteral("drag"));
    EXPECT_EQ(SliderOf(*m_a)->property("interaction"), "drag");
    // The property is passed on to the inner slider and not kept on the widget, so reading it here
    // gives an invalid value.
    EXPECT_FALSE(m_a->property("interaction").isValid());
    Show();
    SaveShot(QStringLiteral("slider-widgets"));

    auto* row = qobject_cast<QHBoxLayout*>(m_a->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->spacing(), 4);
    auto* caption = m_a->findChild<QLabel*>(QStringLiteral("label"));
    auto* frame = m_a->findChild<QFrame*>(QStringLiteral("frame"));
    QSpinBox* spin = SpinBoxOf(*m_a);
    ASSERT_TRUE(caption && frame && spin);
    EXPECT_EQ(row->indexOf(caption), 0);
    EXPECT_EQ(row->indexOf(frame), 1);
    EXPECT_EQ(row->indexOf(spin), 2);
    // The focus forwarders of the tab order (two on this widget) stay out of the row.
    const QList<QWidget*> children = m_a->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](QWidget* child) { return dynamic_cast<VovudEro::SpinBoxFocusForwarder*>(child); }),
              2);
    EXPECT_EQ(row->count(), 3);
    // QRect::right() is the last pixel inside, so 1 leads to the first pixel outside and 4 is the
    // row's spacing.
    EXPECT_EQ(frame->x(), caption->geometry().right() + 1 + 4);
    EXPECT_EQ(spin->x(), frame->geometry().right() + 1 + 4);
    EXPECT_TRUE(caption->alignment() & Qt::AlignRight);
    // The caption's text ends at its right edge.
    const QImage shot = Lumetra::Testing::RootShot();
    const QRect captionOnScreen(caption->mapToGlobal(QPoint(0, 0)), caption->size());
    const QRect text = Lumetra::Testing::AreaOfColour(shot, captionOnScreen, caption->palette().color(QPalette::WindowText).rgb(), 60);
    // A null rectangle means that no text colour was found, and the edge checks below would have
    // nothing to measure.
    ASSERT_FALSE(text.isNull());
    EXPECT_GT(text.right(), captionOnScreen.right() - 6);
    // Text that starts right of the middle shows real right alignment; a caption that filled its
    // label would also end at the right edge.
    EXPECT_GT(text.left(), captionOnScreen.center().x());

    EXPECT_EQ(caption->text(), "Size");
    OneTextTranslator french("Korvel::VovudEro::AbstractSliderWidget", "Size", QStringLiteral("Taille"));
    QCoreApplication::installTranslator(&french);
    // The language change reaches widgets through the event loop, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return caption->text() == "Taille"; }));
    // The accessible name keeps the source text while the caption shows the translation.
    EXPECT_EQ(m_a->accessibleName(), "Size");
    QCoreApplication::removeTranslator(&french);
    EXPECT_TRUE(WaitFor([&] { return caption->text() == "Size"; }));
}

TEST_F(PicKitUtilSliders, TheWheelOverASpinBoxOfAnInactivePanelActivatesTheMainWindow)
{
    Korvel::App::Application* application = Korvel::App::Application::Instance();
    ASSERT_NE(application, nullptr);
    QWidget main;
    main.resize(200, 100);
    ShowAt(main, QPoint(600, 100));
    application->SetMainWindow(&main);
    QLineEdit other;
    other.resize(200, 30);
    ShowAt(other, QPoint(600, 300));
    Show();
    QSpinBox* a = SpinBoxOf(*m_a);

    // The user works in another window; the wheel over the panel's spin box brings the main
    // window to the front, takes the keyboard focus from the other window and turns the value.
    m_input.Click(Middle(&other));
    ASSERT_TRUE(WaitFor([&] { return other.hasFocus(); }));
    // The panel has to be inactive before the turn, or the activation of the main window would
    // prove nothing.
    ASSERT_FALSE(m_window.isActiveWindow());
    m_input.Click(Middle(a), 4);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &main; }));
    // Over the spin box a turn counts 1, so 10 becomes 11; over the slider it would be 3.
    EXPECT_TRUE(WaitFor([&] { return m_a->GetValue() == 11; }));
    EXPECT_FALSE(other.hasFocus());

    // No main window and no active one (as on the screen painting's overlay): the wheel still turns
    // the value.
    application->SetMainWindow(nullptr);
    main.hide();
    other.hide();
    m_window.hide();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(application->GetMainWindow(), nullptr);
    // With all windows hidden the X server has nothing to deliver a turn to, so the event is built
    // by hand. An angle of 120 is one notch up.
    QWheelEvent wheel(QPointF(5, 5), QPointF(105, 105), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(a, &wheel);
    // sendEvent returns after the event is handled, so 11 has become 12 without waiting.
    EXPECT_EQ(m_a->GetValue(), 12);
}
}
