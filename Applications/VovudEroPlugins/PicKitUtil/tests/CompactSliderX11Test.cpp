/*
 * Checks a slider whose caption and spin box lie on top of it, above all the phase in which the
 * spin box lets the mouse through. Entering the box from the slider starts that phase, and it ends
 * after about a second unless a wheel run keeps it going. Once used up, the phase has to be
 * re-armed by way of the caption or by leaving the widget, so the order of pointer moves in each
 * test matters. The fixture provides the parts and a point on the bare slider.
 */
#include "BusProbe.h"
#include "SliderSupport.h"
#include "XInput.h"

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/ClickSlider.h>
#include <Korvel/VovudEro/PicKitUtil/CompactSliderWidget.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
// A compact slider widget 360 px wide at (110, 110), 0..100 at 10, captioned "Opacity".
class PicKitUtilSlidersCompact : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        m_window.resize(400, 80);
        m_widget = new VovudEro::CompactSliderWidget(&m_window);
        m_widget->setGeometry(10, 10, 360, 40);
        m_widget->SetConstraint(0, 100)->SetValue(10);
        m_widget->setAccessibleName(QStringLiteral("Opacity"));
        m_slider = SliderOf(*m_widget);
        m_spin = SpinBoxOf(*m_widget);
        m_caption = m_widget->findChild<QLabel*>(QStringLiteral("label"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_TRUE(m_slider && m_spin && m_caption);
        ShowAt(m_window, QPoint(100, 100));
        // A point 20 pixels from the right end at half height, so x is 340 on a slider 360 wide.
        m_onSlider = m_slider->mapToGlobal(QPoint(m_slider->width() - 20, m_slider->height() / 2));
        // The spin box covers part of the slider, so the point is converted to its parent's
        // coordinates to prove that it lies outside the box.
        ASSERT_FALSE(m_spin->geometry().contains(m_spin->parentWidget()->mapFrom(m_slider, m_slider->mapFromGlobal(m_onSlider))));
    }

    // With this attribute set, Qt passes mouse events to what lies beneath the box, so it shows
    // whether the phase is on.
    bool Transparent() const { return m_spin->testAttribute(Qt::WA_TransparentForMouseEvents); }

    // Moves onto the spin box from the slider and waits for the transparent phase.
    void EnterSpinBox()
    {
        m_input.Move(m_onSlider);
        // The slider needs time to see the pointer before the box is entered. Callers wait for the
        // phase themselves.
        RunEvents(100);
        m_input.Move(Middle(m_spin));
    }

    QWidget m_window;
    VovudEro::CompactSliderWidget* m_widget = nullptr;
    QSlider* m_slider = nullptr;
    QSpinBox* m_spin = nullptr;
    QLabel* m_caption = nullptr;
    QPoint m_onSlider;
};

TEST_F(PicKitUtilSlidersCompact, CaptionAndSpinBoxLieOverTheSliderAndFollowTheHover)
{
    SaveShot(QStringLiteral("compact-slider"));
    EXPECT_EQ(m_widget->property("horizontalLayout"), QVariant(true));
    auto* content = m_widget->findChild<QFrame*>(QStringLiteral("contentFrame"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parentWidget(), m_slider);
    EXPECT_EQ(m_caption->parentWidget(), content);
    EXPECT_EQ(m_spin->parentWidget(), content);
    EXPECT_EQ(content->pos(), QPoint(0, 0));
    EXPECT_LT(m_caption->x(), m_spin->x());
    // The slider keeps the whole width of the widget: the parts on top take nothing from it.
    EXPECT_EQ(m_slider->width(), 360);

    auto hover = [](const QWidget* widget) { return Korvel::Util::GetWidgetStyle(widget, "hover"); };
    m_input.Move(m_onSlider);
    // The pointer is on the slider alone, yet caption and spin box both have to show the hover
    // state.
    ASSERT_TRUE(WaitFor([&] { return hover(m_caption) == "true"; }));
    EXPECT_EQ(hover(m_spin), "true");
    m_input.Move(QPoint(600, 600));
    ASSERT_TRUE(WaitFor([&] { return hover(m_caption) == "false"; }));
    EXPECT_EQ(hover(m_spin), "false");
}

TEST_F(PicKitUtilSlidersCompact, WithoutAWheelRunTheSpinBoxTakesTheMouseAgainAfterASecond)
{
    m_input.Move(m_onSlider);
    RunEvents(100);
    QElapsedTimer elapsed;
    // Started before the move, so the time measured is never shorter than the phase itself.
    elapsed.start();
    m_input.Move(Middle(m_spin));
    ASSERT_TRUE(WaitFor([&] { return Transparent(); }));
    const QPoint entered = QCursor::pos();
    ASSERT_TRUE(WaitFor([&] { return !Transparent(); }));
    EXPECT_GE(elapsed.elapsed(), 940); // a coarse timer may fire up to 5 % early
    RunEvents(100);
    // The end of the phase moves the cursor one pixel to the right.
    EXPECT_EQ(QCursor::pos(), entered + QPoint(1, 0));

    // Back to the slider and onto the spin box again: no second phase until re-armed.
    m_input.Move(m_onSlider);
    RunEvents(100);
    m_input.Move(Middle(m_spin));
    // Nothing is expected to happen, so the test gives a wrong second phase time to begin.
    RunEvents(400);
    EXPECT_FALSE(Transparent());

    // The caption re-arms.
    m_input.Move(Middle(m_caption));
    RunEvents(100);
    m_input.Move(Middle(m_spin));
    EXPECT_TRUE(WaitFor([&] { return Transparent(); }));
    // So does leaving the widget, which ends the phase at once.
    m_input.Move(QPoint(600, 600));
    EXPECT_TRUE(WaitFor([&] { return !Transparent(); }));
    EnterSpinBox();
    EXPECT_TRUE(WaitFor([&] { return Transparent(); }));
    m_widget->ResetSpinBoxState();
    // No wait here: the reset has to take effect within the call.
    EXPECT_FALSE(Transparent());
}

TEST_F(PicKitUtilSlidersCompact, AWheelTurnOverTheSpinBoxMovesTheSliderAndKeepsTheBoxTransparent)
{
    BusProbe drawer;
    // The leading 2 is what Qt's SIGNAL macro puts before a signature; the rest has to match
    // BusProbe::send.
    Korvel::Util::ObjectsConnector::registerEmitter(VovudEro::VovudEroInt::IObjectsConnectorID::CORE_DRAWER_LOCK,
                                                    &drawer, "2send(bool)");
    SliderLog log(*m_widget);
    EnterSpinBox();
    ASSERT_TRUE(WaitFor([&] { return Transparent(); }));
    m_input.Click(Middle(m_spin), 4);
    // One notch moves the value by 3: 10 to 13 here, and 13 to 16 with the next one.
    ASSERT_TRUE(WaitFor([&] { return m_widget->GetValue() == 13; }));
    EXPECT_EQ(m_spin->value(), 13);
    EXPECT_FALSE(m_spin->hasFocus());
    // No "finish" yet, because the wheel run is still open.
    EXPECT_EQ(log.events, (QStringList{"start", "13"}));

    // Several ticks go by while the run lasts.
    RunEvents(2500);
    EXPECT_TRUE(Transparent());
    m_input.Click(Middle(m_spin), 4);
    ASSERT_TRUE(WaitFor([&] { return m_widget->GetValue() == 16; }));

    // The drawer's lock ends the run; the next tick gives the box the mouse back.
    emit drawer.send(true);
    // The signal is handled within the emit, so the log is complete at once. The single "start"
    // shows that both notches belonged to one run.
    EXPECT_EQ(log.events, (QStringList{"start", "13", "16", "finish"}));
    EXPECT_TRUE(WaitFor([&] { return !Transparent(); }));
}

TEST_F(PicKitUtilSlidersCompact, AFocusedOrDisabledSpinBoxIsLeftAlone)
{
    // A widget gets the keyboard focus only in an active window.
    m_window.activateWindow();
    m_spin->setFocus();
    ASSERT_TRUE(WaitFor([&] { return m_spin->hasFocus(); }));
    EnterSpinBox();
    RunEvents(400);
    EXPECT_FALSE(Transparent());

    // The focus goes first, so that the disabled state alone is tested next.
    m_spin->clearFocus();
    m_spin->setEnabled(false);
    // Passing over the caption re-arms the phase; otherwise a box that stays opaque would prove
    // nothing about being disabled.
    m_input.Move(Middle(m_caption));
    RunEvents(100);
    m_input.Move(Middle(m_spin));
    RunEvents(400);
    EXPECT_FALSE(Transparent());

    // Enabled again and re-armed, it lets the mouse through.
    m_spin->setEnabled(true);
    m_input.Move(Middle(m_caption));
    RunEvents(100);
    m_input.Move(Middle(m_spin));
    EXPECT_TRUE(WaitFor([&] { return Transparent(); }));
}
}
