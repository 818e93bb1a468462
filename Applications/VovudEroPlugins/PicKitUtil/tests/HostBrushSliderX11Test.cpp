/*
 * Drives a brush-size slider with pointer and wheel input and checks when the brush window beside
 * it appears, where it stands and how it fades. A value change sends the value and a request for
 * the current drawing tool over the bus, and the host object counts the requests, stores the
 * values and answers with whichever tool the test has set. The brush held by that tool's drawer
 * decides whether there is something to show. A test must call Listen() before the input whose
 * messages it wants to see. Timings are checked with slack because input and fades run through the
 * event loop.
 */
#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SliderSupport.h"

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/IndicativeSliderWidget.h>

#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace VovudEro = Korvel::VovudEro;
using Bus = Korvel::Util::ObjectsConnector;
using Ids = Korvel::VovudEro::VovudEroInt::IObjectsConnectorID;
using Korvel::Testing::LogCapture;
using Korvel::VovudEro::IRequestCurrentDrawingTool;
using namespace PicKitUtilTesting;

namespace
{
// The host's side of the event bus: the owner of the current drawing tool answers requests for
// it, and a settings listener hears the sliders' values.
class Host : public QObject
{
    Q_OBJECT
public:
    // Not owned. While it is null a request is still counted but goes back unanswered.
    VovudEro::IDrawingTool* tool = nullptr;
    int asked = 0;
    QList<int> settings;

    // Kept apart from construction so that a test can first run with nobody on the bus. SLOT()
    // turns the signatures into text, so a renamed slot or changed parameter type still compiles
    // here.
    void Listen()
    {
        Bus::registerReceiver(Ids::REQUEST_CURRENT_DRAWING_TOOL, this, SLOT(OnRequest(IRequestCurrentDrawingTool&)));
        Bus::registerReceiver(Ids::UPDATE_SETTINGS, this, SLOT(OnSetting(int)));
    }

public slots:
    void OnRequest(IRequestCurrentDrawingTool& request)
    {
        ++asked;
        if (tool)
            request.SetDrawingTool(*tool);
    }
    void OnSetting(int value) { settings << value; }
};

// A brush-size slider 0..100 at 40 on a window at (300, 300); the current tool works on a view
// with a brush 40 picture pixels wide at scale 1.
class PicKitUtilHostBrushSlider : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A skip in the base SetUp only returns from that function, so the derived one has to stop
        // by itself.
        if (IsSkipped())
            return;
        auto* column = new QVBoxLayout(&m_window);
        m_slider = new VovudEro::IndicativeSliderWidget(&m_window);
        m_slider->SetConstraint(0, 100)->SetValue(40);
        m_slider->setMinimumWidth(360);
        column->addWidget(m_slider);
        Korvel::PhotoCore::SettingsBrush brush;
        brush.size = 40;
        m_brushDrawer->SetBrush(brush);
        // The slider brings its own brush window as a child; the pointer is only borrowed, as is
        // the opacity effect taken from it below.
        m_brushWindow = m_slider->findChild<VovudEro::BrushWindow*>();
        ASSERT_NE(m_brushWindow, nullptr);
        m_fade = qobject_cast<QGraphicsOpacityEffect*>(m_brushWindow->graphicsEffect());
        ASSERT_NE(m_fade, nullptr);
        ShowAt(m_window, QPoint(300, 300));
        m_window.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &m_window; }));
    }

    QPoint OverSlider() const { return Middle(SliderOf(*m_slider)); }
    // A hidden window does not count as fading, whatever opacity its effect was left with.
    bool Fading() const { return m_brushWindow->isVisible() && m_fade->opacity() < 1.0; }

    QWidget m_window;
    VovudEro::IndicativeSliderWidget* m_slider = nullptr;
    VovudEro::BrushWindow* m_brushWindow = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    // The order of these members matters: the view is built on the scene, and the tools further
    // down on the view and the drawers, so each must be declared after what it refers to.
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
    boost::intrusive_ptr<TestDrawer> m_brushDrawer = TestDrawer::Create(nullptr);
    // SetBrush() is not called on this drawer, which is what makes its tool brushless.
    boost::intrusive_ptr<TestDrawer> m_brushlessDrawer = TestDrawer::Create(nullptr);
    VovudEro::DrawingToolEmpty m_brushTool{m_view, m_brushDrawer};
    VovudEro::DrawingToolEmpty m_brushlessTool{m_view, m_brushlessDrawer};
    Host m_host;
};

TEST_F(PicKitUtilHostBrushSlider, ADragShowsTheBrushBesideTheSliderUntilItFadesAfterTheLastChange)
{
    m_host.Listen();
    m_host.tool = &m_brushTool;
    ASSERT_NO_FATAL_FAILURE(DragHandleThrough(*SliderOf(*m_slider), {40, 45}));
    // Started once the drag has returned, so slightly after the last change; a delay of 800 ms can
    // therefore measure shorter, and the check below asks for 700.
    QElapsedTimer sinceRelease;
    sinceRelease.start();
    ASSERT_TRUE(WaitFor([&] { return m_slider->GetValue() == 45 && m_brushWindow->isVisible(); }));
    // Every value went out on the bus, in order.
    ASSERT_FALSE(m_host.settings.isEmpty());
    EXPECT_EQ(m_host.settings.last(), 45);
    for (int i = 1; i < m_host.settings.size(); ++i)
        EXPECT_LT(m_host.settings[i - 1], m_host.settings[i]);
    // Going from 40 to 45 passes five new values, 41 to 45, and a request is expected for each.
    EXPECT_GE(m_host.asked, 5);

    // The brush's white ring is centred 68 px left of the slider's left edge, level with its middle.
    const QPoint corner = m_slider->mapToGlobal(QPoint(0, 0));
    // With the slider's corner at (310, 310) and a height of 20, the centre would be (242, 320).
    const QPoint centre(corner.x() - 68, corner.y() + m_slider->height() / 2);
    QRect ring;
    ASSERT_TRUE(WaitFor([&] {
        // The 81 px square reaches 40 px to each side of the centre, twice the radius of the 40 px
        // brush, so a misplaced ring is still found and reported with its position.
        ring = Lumetra::Testing::AreaOfColour(Lumetra::Testing::RootShot(), QRect(centre - QPoint(40, 40), QSize(81, 81)),
                                              qRgb(255, 255, 255), 8);
        return ring.width() >= 36 && ring.height() >= 36;
    })) << "ring " << ring.x() << "," << ring.y() << " " << ring.width() << "x" << ring.height();
    SaveShot(QStringLiteral("brush-window"));
    EXPECT_LE(std::abs(ring.center().x() - centre.x()), 2) << ring.center().x() << " " << centre.x();
    EXPECT_LE(std::abs(ring.center().y() - centre.y()), 2) << ring.center().y() << " " << centre.y();

    // The fade begins 800 ms after the last change and ends, hidden, about a second later.
    ASSERT_TRUE(WaitFor([&] { return Fading(); }));
    EXPECT_GE(sinceRelease.elapsed(), 700);
    QElapsedTimer sinceFade;
    sinceFade.start();
    ASSERT_TRUE(WaitFor([&] { return !m_brushWindow->isVisible(); }));
    EXPECT_GE(sinceFade.elapsed(), 850);
}

TEST_F(PicKitUtilHostBrushSlider, LeavingStartsTheFadeAndANewValueBringsTheBrushBack)
{
    m_host.Listen();
    m_host.tool = &m_brushTool;
    m_input.Click(OverSlider(), 4);
    ASSERT_TRUE(WaitFor([&] { return m_brushWindow->isVisible(); }));
    QElapsedTimer sinceLeaving;
    m_input.Move(QPoint(1000, 700));
    sinceLeaving.start();
    ASSERT_TRUE(WaitFor([&] { return Fading(); }));
    // The bound lies below the 800 ms delay, so a fade started by the last change instead of by
    // leaving would fail here.
    EXPECT_LT(sinceLeaving.elapsed(), 700);

    // Button 5 is the wheel turned the other way, so the value changes again and the window must
    // return at full opacity.
    m_input.Click(OverSlider(), 5);
    ASSERT_TRUE(WaitFor([&] { return m_brushWindow->isVisible() && m_fade->opacity() == 1.0; }));
    m_input.Move(QPoint(1000, 700));
    ASSERT_TRUE(WaitFor([&] { return !m_brushWindow->isVisible(); }));
    // Leaving while the window is hidden does nothing.
    m_input.Move(OverSlider());
    m_input.Move(QPoint(1000, 700));
    // Absence cannot be waited for, so events run for a while to give a wrongly shown window time
    // to appear.
    RunEvents(200);
    EXPECT_FALSE(m_brushWindow->isVisible());
}

TEST_F(PicKitUtilHostBrushSlider, WithoutAnAnswerOrWithABrushlessToolNothingShows)
{
    // Listen() has not been called yet, so the request meets no receiver; the slider itself must
    // still take the new value.
    m_input.Click(OverSlider(), 4);
    ASSERT_TRUE(WaitFor([&] { return m_slider->GetValue() > 40; }));
    RunEvents(200);
    EXPECT_FALSE(m_brushWindow->isVisible());

    m_host.Listen();
    m_host.tool = &m_brushlessTool;
    const LogCapture log;
    m_input.Click(OverSlider(), 4);
    // Once the host has been asked, a missing window is due to the tool's lack of a brush and not
    // to a request still on its way.
    ASSERT_TRUE(WaitFor([&] { return m_host.asked > 0; }));
    RunEvents(200);
    EXPECT_FALSE(m_brushWindow->isVisible());
    EXPECT_THAT(log.Texts(google::GLOG_ERROR), testing::Contains(testing::HasSubstr("Brush is not configured!")));
}
}

#include "HostBrushSliderX11Test.moc"
