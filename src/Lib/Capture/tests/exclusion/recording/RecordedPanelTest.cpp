// A recording through the capture controller with one of our panels over moving content, moved
// with xdotool half-way: no decoded frame shows the panel at either place, and the panel's
// rectangle shows the moving content there, with a compositing manager and without.

#include "../../recording/MediaCheck.h"
#include "../../recording/RecordingRig.h"

#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/WindowComposer.h"
#include "UtilUI/WindowHelpers.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel::Rv;
using Recording::Rig;

namespace
{
const QRect kArea(0, 0, 960, 540);
const QColor kPanelColour(255, 0, 255);
// The two places share no row (y 40 to 99 and y 300 to 359) and both lie inside kArea. While the
// panel covers one place, the other must show plain moving content, so both can be checked in
// every picture.
const QRect kFirstPlace(100, 40, 400, 60);
const QRect kSecondPlace(420, 300, 400, 60);
constexpr int kSteps = Lumetra::Testing::MOVING_CONTENT_STEPS;

// Takes the largest difference over the three channels, not their sum: against (255, 0, 255) the
// colour (200, 10, 250) is 55 away.
int Distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The step whose background is nearest to `colour`, and how near it is.
std::pair<int, int> NearestStep(const QColor& colour)
{
    // A nearest step is found even for a colour foreign to the content, so the distance goes back
    // with it and the caller decides how much is too far.
    const int step = Lumetra::Testing::MovingContentStep(colour.rgb(), 255);
    return {step, Distance(colour, QColor(Lumetra::Testing::MovingContentBackground(step)))};
}

// Samples of `place` in a decoded picture show the moving content at (about) the step shown
// beside the place, never the panel.
testing::AssertionResult ShowsContent(const QByteArray& rgb, const QRect& place)
{
    // The reference sample lies 12 pixels left of the place at mid-height, or right of it when
    // there is no room. For kFirstPlace that is (88, 69). kArea starts at the origin, so screen
    // coordinates serve as picture coordinates unchanged.
    const QPoint beside = place.left() >= 12 ? QPoint(place.left() - 12, place.center().y())
                                             : QPoint(place.right() + 12, place.center().y());
    const auto [step, off] = NearestStep(Recording::PixelAt(rgb, kArea.width(), beside.x(), beside.y()));
    if (off > 24)
        return testing::AssertionFailure() << "beside the panel there is no moving content";
    // A coarse grid is enough to find a panel of one colour. For kFirstPlace it takes rows 44 to
    // 96 and columns 104 to 481, which is 5 x 14 = 70 samples.
    for (int y = place.top() + 4; y < place.bottom(); y += 13)
        for (int x = place.left() + 4; x < place.right(); x += 29)
        {
            const QColor shown = Recording::PixelAt(rgb, kArea.width(), x, y);
            const auto [shownStep, shownOff] = NearestStep(shown);
            // Steps run in a circle, so kSteps is added before the remainder to keep the
            // difference from going negative. With the reference at kSteps - 1 and the sample at 1
            // the result is 2, which passes. A sample may be up to 8 steps ahead of the reference.
            if (Distance(shown, kPanelColour) < 80 || shownOff > 24 || (shownStep - step + kSteps) % kSteps > 8)
                return testing::AssertionFailure() << "at " << x << "," << y << " the picture shows "
                                                   << shown.name().toStdString() << ", beside it step " << step;
        }
    return testing::AssertionSuccess();
}

// The parameter says whether a compositing manager runs during the test.
class RecordedPanelTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once and the test body does not run, so m_panel may stay null
        // without harm.
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "needs an X server";
        if (GetParam())
        {
            ASSERT_TRUE(m_server.StartCompositor());
        }
        ASSERT_TRUE(m_folder.isValid());
        // The content must have been painted a few times before the panel covers it, or the
        // recording could start over a still background.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_content.Painted() > 2; }, 5000));
        m_panel = Lumetra::Testing::ShowOwnWindow(kFirstPlace, kPanelColour);
        ASSERT_NE(m_panel, nullptr);
        UI::Util::DisableWindowSharing(m_panel.get(), true);
        // Proves that the panel really is on the screen. Without this check a panel that never
        // appeared would let the test pass.
        ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(kFirstPlace.center(), kPanelColour.rgb()));
    }

    void TearDown() override { m_server.StopCompositor(); }

    std::string Path() const { return QDir(m_folder.path()).filePath("Panel.mkv").toStdString(); }

    // Members are built in this order and destroyed in reverse, so the rig and the panel go before
    // the X server fixture they are used with.
    Native::Testing::XServerFixture m_server;
    Native::CompositeSession m_session;
    Lumetra::Testing::MovingContent m_content{30};
    std::unique_ptr<QWidget> m_panel;
    QTemporaryDir m_folder;
    Rig m_rig;
};

TEST_P(RecordedPanelTest, NoDecodedFrameShowsThePanelWhereverItIs)
{
    m_rig.settings.area.rect = kArea;
    m_rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(Path())), m_rig.settings,
                                 {Rig::Screen(kArea)}, CaptureModeDefault);
    m_rig.controller->StartCapture();
    // This wait and the one after the move give about 2.4 s of recording, so the last time sampled
    // below, 2.1 s, still lies inside it.
    QTest::qWait(1200);
    // execute() blocks until xdotool ends and gives a negative value if it cannot be started, so a
    // missing tool fails here too.
    ASSERT_EQ(QProcess::execute("xdotool", {"windowmove", QString::number(m_panel->winId()),
                                             QString::number(kSecondPlace.x()), QString::number(kSecondPlace.y())}),
              0);
    // The exit of xdotool does not prove that the window has arrived, so the screen itself is
    // polled.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Lumetra::Testing::ShownAt(kSecondPlace.center()) == kPanelColour.rgb(); }, 5000));
    QTest::qWait(1200);
    m_rig.controller->StopCapture(CaptureStopReasonStop);
    EXPECT_TRUE(m_rig.errors.Errors().empty());

    for (double seconds : {0.3, 0.7, 1.0, 1.4, 1.8, 2.1})
    {
        const QByteArray picture = Recording::FrameAt(Path(), seconds);
        // 960 x 540 pixels of three bytes make 1555200 bytes. A short or empty picture ends the
        // test here, before PixelAt reads from it.
        ASSERT_EQ(picture.size(), kArea.width() * kArea.height() * 3) << seconds;
        // LUMETRA_KEEP_FRAMES=<folder> keeps the decoded pictures for a look.
        if (const QString keep = qEnvironmentVariable("LUMETRA_KEEP_FRAMES"); !keep.isEmpty())
            QImage(reinterpret_cast<const uchar*>(picture.constData()), kArea.width(), kArea.height(), kArea.width() * 3,
                   QImage::Format_RGB888)
                .save(QDir(keep).filePath(QString("panel-%1-%2.png").arg(GetParam()).arg(seconds)));
        EXPECT_TRUE(ShowsContent(picture, kFirstPlace)) << "first place at " << seconds << " s";
        EXPECT_TRUE(ShowsContent(picture, kSecondPlace)) << "second place at " << seconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(CompositingManager, RecordedPanelTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Running" : "Absent"; });
}
