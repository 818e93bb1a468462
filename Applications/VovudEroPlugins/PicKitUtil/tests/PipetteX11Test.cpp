#include "ColourPickSupport.h"

#include "PipetteColour.h"

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <X11/keysym.h>

#include <cstdlib>

namespace
{
using namespace PicKitUtilTesting;
using Korvel::VovudEro::ColorPickerWidget;

const QColor pink(0xFE, 0x00, 0x7F);

bool WithinOneStep(const QColor& a, const QColor& b)
{
    return Near(a, b, 1);
}

// Points of the desktop away from the cursor, the palette and our own windows keep what they
// showed before the pick, up to the one step of the see-through overlay.
void ExpectDesktopUnchanged(const QImage& before, const QImage& during, const std::vector<QPoint>& points)
{
    for (const QPoint& point : points)
        EXPECT_TRUE(Near(QColor(before.pixel(point)), QColor(during.pixel(point)), 2))
            << "at " << point.x() << "," << point.y() << ": " << QColor(before.pixel(point)).name().toStdString()
            << " became " << QColor(during.pixel(point)).name().toStdString();
}

QPoint SwatchCentre(const QWidget& palette)
{
    return palette.geometry().topLeft() + QPoint(20, 12);
}

class PipettePick : public ColourPickTest
{
};

TEST_P(PipettePick, PicksTheColourUnderTheCursorOnEachScreenWithoutClickingTheWindow)
{
    const auto first = ColouredWindow(QRect(100, 100, 300, 200), pink);
    const auto second = ColouredWindow(QRect(1280 + 400, 300, 300, 200), pink);
    ASSERT_TRUE(first->Ready() && second->Ready());
    ShowPickerAt(QPoint(700, 600));
    QSignalSpy changed(m_picker, &ColorPickerWidget::changedColor);

    struct Case
    {
        const char* screen;
        QPoint at;
        Native::Testing::TestWindowProcess* window;
    };
    for (const Case& pick : {Case{"first", QPoint(250, 200), first.get()},
                             Case{"second", QPoint(1280 + 550, 400), second.get()}})
    {
        SCOPED_TRACE(pick.screen);
        changed.clear();
        ASSERT_TRUE(WaitForPixel(pick.at, pink, 2));
        const QImage before = Lumetra::Testing::RootShot();
        m_input.Click(PipetteCentre());
        ASSERT_TRUE(WaitFor([&] { return Pipette().IsPicking() && Palette().isVisible(); }));
        m_input.Move(pick.at);
        const QPoint palettePlace(pick.at.x() + 6, pick.at.y() - 12);
        ASSERT_TRUE(WaitFor([&] { return Palette().pos() == palettePlace; }))
            << Palette().pos().x() << "," << Palette().pos().y();
        // Mid-pick: the swatch beside the cursor holds the colour, and the desktop shows unveiled.
        EXPECT_TRUE(WaitForPixel(SwatchCentre(Palette()), pink, 2));
        SaveShot(QStringLiteral("pipette-mid-pick-%1-%2")
                     .arg(pick.screen, QString::fromStdString(DesktopName({GetParam(), 0}))));
        ExpectDesktopUnchanged(before, Lumetra::Testing::RootShot(),
                               {pick.at + QPoint(-60, 60), QPoint(1000, 100), QPoint(1280 + 100, 700),
                                QPoint(1280 + 450, 320)});

        m_input.Click(pick.at);
        ASSERT_TRUE(WaitFor([&] { return changed.count() >= 1; }));
        RunEvents(200);
        ASSERT_EQ(changed.count(), 1);
        const QColor colour = changed.first().first().value<QColor>();
        EXPECT_TRUE(WithinOneStep(colour, pink)) << colour.name().toStdString();
        EXPECT_EQ(colour.alpha(), 255);
        EXPECT_FALSE(Pipette().isChecked());
        EXPECT_FALSE(Pipette().IsPicking());
        EXPECT_FALSE(Palette().isVisible());
        EXPECT_EQ(pick.window->ReadLine(300), "") << "the window under the pick saw a click";
        EXPECT_TRUE(WithinOneStep(m_picker->color(), pink));
    }
}

TEST_P(PipettePick, ThePaletteBesideTheCursorStaysOnItsScreen)
{
    const QRect screen = QGuiApplication::screens().at(1)->geometry();
    const auto cover = ColouredWindow(screen, pink);
    ASSERT_TRUE(cover->Ready());
    ShowPickerAt(QPoint(700, 600));
    ASSERT_TRUE(WaitForPixel(screen.center(), pink, 2));
    m_input.Click(PipetteCentre());
    ASSERT_TRUE(WaitFor([&] { return Pipette().IsPicking() && Palette().isVisible(); }))
        << "checked " << Pipette().isChecked() << " picking " << Pipette().IsPicking() << " at "
        << PipetteCentre().x() << "," << PipetteCentre().y() << " host " << m_host->x() << "," << m_host->y();

    const int pw = Palette().width();
    const int ph = Palette().height();
    struct Case
    {
        const char* where;
        QPoint cursor;
        QPoint palette;
    };
    const int x = screen.left() + 500;
    const Case cases[] = {
        {"in the middle: right of the cursor", QPoint(x, 400), QPoint(x + 6, 400 - 12)},
        {"near the right edge: flipped left", QPoint(screen.right() - 20, 400), QPoint(screen.right() - 20 - pw - 6, 388)},
        {"near the bottom: above the point", QPoint(x, screen.bottom() - 3), QPoint(x + 6, screen.bottom() - 3 - ph)},
        {"at the top: not above the screen", QPoint(x, screen.top() + 2), QPoint(x + 6, screen.top())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        m_input.Move(c.cursor);
        ASSERT_TRUE(WaitFor([&] { return Palette().pos() == c.palette; }))
            << Palette().pos().x() << "," << Palette().pos().y();
        EXPECT_TRUE(screen.contains(Palette().geometry()));
        EXPECT_TRUE(WaitForPixel(SwatchCentre(Palette()), pink, 2));
    }
    m_input.PressKeys({XK_Escape});
    EXPECT_TRUE(WaitFor([&] { return !Pipette().IsPicking(); }));
}

TEST_P(PipettePick, EscapeAndAToolChangeEndThePickWithNothingPicked)
{
    const auto window = ColouredWindow(QRect(100, 100, 300, 200), pink);
    ASSERT_TRUE(window->Ready());
    ShowPickerAt(QPoint(700, 600));
    QSignalSpy changed(m_picker, &ColorPickerWidget::changedColor);
    // Whoever changes the drawing tool announces it on the event bus.
    QTimer announcer;
    announcer.setSingleShot(true);
    Korvel::Util::ObjectsConnector::registerEmitter(
        Korvel::VovudEro::VovudEroInt::IObjectsConnectorID::DRAWING_TOOL_CHANGED, &announcer, "2timeout()");

    struct Case
    {
        const char* how;
        std::function<void()> end;
    };
    for (const Case& c : {Case{"Escape", [&] { m_input.PressKeys({XK_Escape}); }},
                          Case{"tool changed", [&] { announcer.start(0); }}})
    {
        SCOPED_TRACE(c.how);
        m_input.Click(PipetteCentre());
        ASSERT_TRUE(WaitFor([&] { return Pipette().IsPicking() && Palette().isVisible(); }));
        m_input.Move(QPoint(250, 200));
        ASSERT_TRUE(WaitFor([&] { return Palette().pos() == QPoint(256, 188); }));
        ASSERT_TRUE(WaitForPixel(SwatchCentre(Palette()), pink, 2));
        c.end();
        ASSERT_TRUE(WaitFor([&] { return !Pipette().IsPicking(); }));
        RunEvents(200);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(Pipette().isChecked());
        EXPECT_FALSE(Palette().isVisible());
        // The screen is free again: a click reaches the window.
        m_input.Click(QPoint(250, 200));
        EXPECT_EQ(window->ReadLine(5000).rfind("CLICK", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, PipettePick,
                         testing::Combine(testing::Bool(), testing::Bool()), DesktopName);

// The palette belongs to whoever made it: a pick goes on without it when it is gone.
TEST(PipetteAlone, APickGoesOnWhenItsPaletteIsDestroyedMidway)
{
    Lumetra::Testing::UserInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    const auto window = ColouredWindow(QRect(100, 100, 300, 200), pink);
    ASSERT_TRUE(window->Ready());
    ASSERT_TRUE(WaitForPixel(QPoint(250, 200), pink, 2));
    input.Move(QPoint(600, 500));
    Korvel::Gui::PipetteButton pipette(nullptr);
    pipette.SetScreenGrabber(SystemGrabber());
    QSignalSpy picked(&pipette, &Korvel::Gui::PipetteButton::colorPicked);
    auto* palette = new Korvel::VovudEro::FloatingPalette(nullptr);
    pipette.SetFloatingPalette(palette);
    pipette.setChecked(true);
    ASSERT_TRUE(WaitFor([&] { return palette->isVisible(); }));
    RunEvents(200);
    delete palette;

    input.Move(QPoint(260, 210));
    input.Click(QPoint(250, 200));
    ASSERT_TRUE(WaitFor([&] { return picked.count() >= 1; }));
    EXPECT_TRUE(WithinOneStep(picked.first().first().value<QColor>(), pink));
    EXPECT_FALSE(pipette.isChecked());
    EXPECT_EQ(window->ReadLine(300), "");
}

// A grabber that shows every screen in one colour.
class SolidGrabber : public Korvel::Gui::IScreenGrabber
{
public:
    explicit SolidGrabber(const QColor& colour) : m_colour(colour) {}

    QImage TakeScreenshot(const QRect& rect) const override { return Solid(rect); }
    QImage TakeScreenAsShown(const QRect& rect) const override { return Solid(rect); }
    bool CanTakeScreenshotWithoutAppWindows() const override { return true; }

private:
    QImage Solid(const QRect& rect) const
    {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(m_colour);
        return image;
    }

    QColor m_colour;
};

// The pipette reads the screen only through the grabber its host hands in: over a pink window it
// picks the grabber's colour, and with no grabber a click ends the pick with nothing picked.
TEST(PipetteAlone, PicksWhatTheGrabberItsHostHandsInShows)
{
    Lumetra::Testing::UserInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    const auto window = ColouredWindow(QRect(100, 100, 300, 200), pink);
    ASSERT_TRUE(window->Ready());
    ASSERT_TRUE(WaitForPixel(QPoint(250, 200), pink, 2));
    const QColor hostColour(0x12, 0x34, 0x56);
    for (const bool withGrabber : {true, false})
    {
        SCOPED_TRACE(withGrabber ? "with the host's grabber" : "without a grabber");
        input.Move(QPoint(600, 500));
        Korvel::Gui::PipetteButton pipette(nullptr);
        if (withGrabber)
            pipette.SetScreenGrabber(std::make_shared<SolidGrabber>(hostColour));
        QSignalSpy picked(&pipette, &Korvel::Gui::PipetteButton::colorPicked);
        pipette.setChecked(true);
        ASSERT_TRUE(WaitFor([&] { return pipette.IsPicking(); }));
        input.Move(QPoint(260, 210));
        input.Click(QPoint(250, 200));
        // The pick ends and announces its colour in one step.
        ASSERT_TRUE(WaitFor([&] { return !pipette.IsPicking(); }));
        if (withGrabber)
        {
            ASSERT_EQ(picked.count(), 1);
            EXPECT_EQ(picked.first().first().value<QColor>(), hostColour);
        }
        else
        {
            EXPECT_EQ(picked.count(), 0);
        }
        EXPECT_FALSE(pipette.isChecked());
    }
    EXPECT_EQ(window->ReadLine(300), "");
}

// The default palette is a window of its own, owned by the button: it shows beside the cursor,
// in the colour under it, above the screen windows even while the button itself is hidden; closing
// the screen windows at the end of the pick does not quit a host whose own windows are all hidden.
// Qt quits on the last window closed only inside the application's event loop: the pick runs there.
TEST(PipetteAlone, TheDefaultPaletteShowsTheColourBesideTheCursorAndTheEndOfAPickQuitsNothing)
{
    Lumetra::Testing::UserInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    // The cursor stands on the window's right edge; the palette beside it lies over the desktop.
    const auto window = ColouredWindow(QRect(100, 100, 153, 200), pink);
    ASSERT_TRUE(window->Ready());
    ASSERT_TRUE(WaitForPixel(QPoint(250, 200), pink, 2));
    qApp->setQuitOnLastWindowClosed(true);
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    input.Move(QPoint(600, 500));
    Korvel::Gui::PipetteButton pipette(nullptr);
    pipette.SetScreenGrabber(SystemGrabber());
    pipette.move(700, 600);
    QWidget* palette = nullptr;
    for (QWidget* child : pipette.findChildren<QWidget*>())
        if (dynamic_cast<Korvel::Gui::AbstractFloatingPalette*>(child))
            palette = child;
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isWindow());

    bool picked = false;
    QTimer::singleShot(0, [&] {
        // Leaves the application's loop however the pick ends.
        struct Leave
        {
            ~Leave() { QCoreApplication::exit(0); }
        } leave;
        pipette.setChecked(true);
        ASSERT_TRUE(WaitFor([&] { return pipette.IsPicking() && !palette->isHidden(); }));
        input.Move(QPoint(250, 200));
        // Right of the cursor, its middle level with the cursor.
        const QPoint place(256, 200 - palette->height() / 2);
        ASSERT_TRUE(WaitFor([&] { return palette->mapToGlobal(QPoint(0, 0)) == place; }))
            << palette->mapToGlobal(QPoint(0, 0)).x() << "," << palette->mapToGlobal(QPoint(0, 0)).y();
        const QRect shown(place, palette->size());
        EXPECT_FALSE(QRect(100, 100, 153, 200).intersects(shown));
        EXPECT_TRUE(WaitForPixel(shown.center(), pink, 2)) << "the palette does not show the colour on screen";
        SaveShot(QStringLiteral("pipette-default-palette"));
        input.PressKeys({XK_Escape});
        ASSERT_TRUE(WaitFor([&] { return !pipette.IsPicking(); }));
        RunEvents(200);
        picked = true;
    });
    QApplication::exec();
    EXPECT_TRUE(picked);
    EXPECT_TRUE(palette->isHidden());
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_EQ(window->ReadLine(300), "") << "the window under the pick saw a click";
}

// The pixel read through the alpha-1 overlay is lightened back; full channels stay valid.
TEST(PipetteColour, AGrabThroughTheOverlayIsLightenedBackWithinRange)
{
    struct Case
    {
        QRgb grabbed;
        bool throughOverlay;
        QColor expected;
    };
    const Case cases[] = {
        {qRgb(254, 0, 127), true, QColor(255, 0, 128)},
        {qRgb(255, 255, 255), true, QColor(255, 255, 255)},
        {qRgb(255, 0, 127), false, QColor(255, 0, 127)},
        {qRgba(10, 20, 30, 0), false, QColor(10, 20, 30)},
    };
    for (const Case& c : cases)
    {
        const QColor picked = Korvel::Gui::Pipette::PickedColour(c.grabbed, c.throughOverlay);
        // An ordinary colour, every channel within [0, 1] (Qt keeps 255 x 255/254 as an
        // extended-range colour, whose 8-bit conversions elsewhere overflow).
        EXPECT_TRUE(picked.isValid()) << QColor(c.grabbed).name().toStdString();
        EXPECT_EQ(picked.spec(), QColor::Rgb);
        for (const double channel : {picked.redF(), picked.greenF(), picked.blueF()})
        {
            EXPECT_GE(channel, 0.0);
            EXPECT_LE(channel, 1.0);
        }
        EXPECT_TRUE(Near(picked, c.expected, 1)) << picked.name().toStdString();
        EXPECT_EQ(picked.alpha(), 255);
    }
    const QColor pinkThrough = Korvel::Gui::Pipette::PickedColour(qRgb(254, 0, 127), true);
    EXPECT_DOUBLE_EQ(pinkThrough.redF(), 1.0);
    EXPECT_NEAR(pinkThrough.blueF(), 0.5, 0.002);
}
}
