/*
 * Prepares the desktop that a test parameter describes and shows a colour picker on it. SetUp
 * skips the test if the display, XTEST or a second screen is absent, and only then starts the
 * window manager and the compositor. ShowPickerAt has to run before Pipette, Palette or
 * PipetteCentre, which all search inside the picker it creates. TearDown removes the window first
 * and the style sheet after it.
 */
#include "ColourPickSupport.h"

#include <ScreenshotTaker/ScreenshotTaker.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTest>

namespace PicKitUtilTesting
{
std::shared_ptr<const Korvel::Gui::IScreenGrabber> SystemGrabber()
{
    return std::make_shared<Korvel::Gui::ScreenGrabberOver<Korvel::Rv::ScreenshotTaker>>(
        std::make_shared<Korvel::Rv::ScreenshotTaker>());
}

std::string DesktopName(const testing::TestParamInfo<Desktop>& info)
{
    // The name becomes part of the test's name, so it holds letters only and differs for each
    // pair: (true, false) gives "OpenboxNotComposited".
    return std::string(std::get<0>(info.param) ? "Openbox" : "NoWindowManager") +
           (std::get<1>(info.param) ? "Composited" : "NotComposited");
}

std::unique_ptr<Native::Testing::TestWindowProcess> ColouredWindow(const QRect& rect, const QColor& colour)
{
    // The X form is size first, then position: a 80 by 60 rectangle at (300, 200) becomes
    // "80x60+300+200".
    const std::string geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(rect.width())
                                     .arg(rect.height())
                                     .arg(rect.x())
                                     .arg(rect.y())
                                     .toStdString();
    return std::make_unique<Native::Testing::TestWindowProcess>(std::vector<std::string>{
        "--color", colour.name().toStdString(), "--geometry", geometry, "--override-redirect", "--report-clicks"});
}

void ColourPickTest::SetUp()
{
    if (!Native::Testing::XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X display";
    if (!m_input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "the test needs the two-screen server";
    if (std::get<0>(GetParam()))
    {
        ASSERT_TRUE(m_server.StartWindowManager()) << "openbox did not start";
    }
    if (std::get<1>(GetParam()))
    {
        ASSERT_TRUE(m_server.StartCompositor()) << "xcompmgr did not start";
    }
    UseProgramStyleSheet();
    // Each test starts with the pointer at the same known place.
    m_input.Move(QPoint(640, 700));
}

void ColourPickTest::TearDown()
{
    // The host owns the picker, so m_picker is not to be used after this. After a skipped SetUp
    // the host is null and nothing happens here.
    m_host.reset();
    RunEvents(50);
    qApp->setStyleSheet(QString());
}

void ColourPickTest::ShowPickerAt(const QPoint& at)
{
    m_host = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_host.get());
    layout->setContentsMargins(10, 10, 10, 10);
    m_picker = new Korvel::VovudEro::ColorPickerWidget(m_host.get());
    // The grabber is handed over before the row is shown, so it is in place before the first click
    // on the pipette.
    m_picker->SetScreenGrabber(SystemGrabber());
    layout->addWidget(m_picker);
    // Out of the window manager's hands, so that it stays where it is put.
    m_host->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    m_host->move(at);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    RunEvents(100);
}

Korvel::Gui::PipetteButton& ColourPickTest::Pipette() const
{
    // The result is dereferenced unchecked: the picker must exist and hold a child of this name.
    return *m_picker->findChild<Korvel::Gui::PipetteButton*>(QStringLiteral("screenColorPicker"));
}

Korvel::VovudEro::FloatingPalette& ColourPickTest::Palette() const
{
    // The palette has no meta-object of its own: found by its name.
    return *static_cast<Korvel::VovudEro::FloatingPalette*>(
        m_picker->findChild<QWidget*>(QStringLiteral("FloatingPalette")));
}

QPoint ColourPickTest::PipetteCentre() const
{
    // Test input takes screen points, hence the global position.
    return Pipette().mapToGlobal(Pipette().rect().center());
}
}
