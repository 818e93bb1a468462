/*
 * Drives ScreenshotTaker against fake screens, a fake window composer and a fake frame grabber,
 * and checks the size, scale and opacity of the stills and how often the fakes were asked. The
 * fixture puts its fakes into the static Native::Services before a test body runs and resets them
 * afterwards, so a taker built in a test finds them there without being handed anything. The last
 * part leaves the fakes aside and checks that AbstractScreenshotTakerWrapper forwards its calls
 * and is listed in the instance registry for as long as it lives.
 */
#include "ScreenshotTaker/AbstractScreenshotTakerWrapper.h"
#include "ScreenshotTaker/ScreenshotTaker.h"

#include "Native/Privacy.h"
#include "Native/Services.h"
#include "Native/Testing/FakeFrameGrabber.h"
#include "Native/Testing/FakeScreens.h"
#include "Native/Testing/FakeWindowComposer.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::ScreenshotTaker;
using Native::Testing::FakeScreens;
using Native::Testing::FakeWindowComposer;

// Default pixel of the fake composer. Its alpha is 0xFF, so such a still is accepted at the first
// request, and it differs from black, so covered and uncovered parts can be told apart.
constexpr QRgb kComposed = 0xFF336699u;
constexpr QRgb kOpaqueBlack = 0xFF000000u;

class ScreenshotTakerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Native::PrivacyStore::Instance().Reset();
        screens = std::make_shared<FakeScreens>();
        // One screen covering columns 0 to 59 and rows 0 to 49; the expected black edges and the
        // off-screen rectangles below are worked out from these numbers.
        screens->SetScreens({{1, QRect(0, 0, 60, 50), "A", true, 1.0}});
        Native::Services::SetScreens(screens);
    }

    void TearDown() override
    {
        // One test installs a factory that captures its local counter by reference, and that
        // counter is gone when TearDown runs, so the services must be reset before another test
        // uses them.
        Native::Services::Reset();
        Native::PrivacyStore::Instance().Reset();
    }

    // Returns the very object that was installed, so a test can still make it fail or unavailable
    // and read its request count. A second call replaces the composer, as the loop over scales
    // relies on.
    std::shared_ptr<FakeWindowComposer> InstallComposer(double scale, QRgb pixel = kComposed)
    {
        auto composer = std::make_shared<FakeWindowComposer>(scale, pixel);
        Native::Services::SetWindowComposer(composer);
        return composer;
    }

    std::shared_ptr<FakeScreens> screens;
};

// The still keeps the grabber's scale (a real number) and paints what no screen covers opaque
// black at that scale: the screen ends at x = 60, so at scale s the black starts at 60 * s.
TEST_F(ScreenshotTakerTest, StillKeepsRealScaleAndBlackensUncoveredParts)
{
    struct Case
    {
        double scale;
        QSize size;
        int firstBlackColumn;
    };
    for (const Case& c : {Case{1.0, QSize(100, 50), 60}, Case{2.0, QSize(200, 100), 120}, Case{1.5, QSize(150, 75), 90}})
    {
        SCOPED_TRACE(c.scale);
        InstallComposer(c.scale);
        const QImage still = ScreenshotTaker().TakeScreenshot(QRect(0, 0, 100, 50));
        // Fatal on a wrong size, because the pixel reads below would otherwise fall outside the
        // image.
        ASSERT_EQ(still.size(), c.size);
        // This pair of columns pins the edge exactly: at scale 1.5 column 89 must still be
        // composed and column 90 already black.
        EXPECT_EQ(still.pixel(c.firstBlackColumn - 1, 10), kComposed);
        EXPECT_EQ(still.pixel(c.firstBlackColumn, 10), kOpaqueBlack);
        EXPECT_EQ(still.pixel(c.size.width() - 1, c.size.height() - 1), kOpaqueBlack);
    }
}

// A rectangle narrower than the still it yields used to give an integer scale of 1 (or 0).
TEST_F(ScreenshotTakerTest, ScaleOfNarrowRectangleIsNotTruncated)
{
    InstallComposer(1.5);
    screens->SetScreens({{1, QRect(0, 0, 1, 10), "A", true, 1.0}});
    // The screen's right edge at x = 1 lands at 1 * 5 / 3 = 1.67 in the image and rounds to 2.
    // With a scale of 1 it would land at 1, and image column 1 would wrongly be black.
    const QImage still = ScreenshotTaker().TakeScreenshot(QRect(0, 0, 3, 10));
    ASSERT_EQ(still.width(), 5); // lround(4.5); the scale is 5 / 3, not 1
    EXPECT_EQ(still.pixel(1, 0), kComposed);    // the screen's column 0 spans image columns 0 and 1
    EXPECT_EQ(still.pixel(2, 0), kOpaqueBlack);
    EXPECT_EQ(still.pixel(4, 0), kOpaqueBlack);
}

TEST_F(ScreenshotTakerTest, EmptyOrRefusedRequestsGiveTheBlackReplacementWithoutGrabbing)
{
    auto composer = InstallComposer(1.0);
    // The size comes from Qt's own primary screen, not from the fake layout, because that is what
    // the replacement uses when the rectangle has no valid size.
    const QSize primary = QGuiApplication::primaryScreen()->geometry().size();
    struct Case
    {
        const char* name;
        QRect rect;
        bool refused;
        QSize size;
    };
    // A refusal keeps the size of a valid rectangle, even one larger than the fake screen. The
    // inverted case has a width of 10 - 50 + 1 = -39, so it is invalid just like the zero width.
    for (const Case& c : {Case{"refused", QRect(10, 10, 300, 200), true, QSize(300, 200)},
                          Case{"refused, invalid", QRect(10, 10, -5, 20), true, primary},
                          Case{"zero width", QRect(10, 10, 0, 20), false, primary},
                          Case{"inverted", QRect(QPoint(50, 50), QPoint(10, 10)), false, primary}})
    {
        SCOPED_TRACE(c.name);
        Native::PrivacyStore::Instance().Set(Native::kPrivacyScreenRecording,
                                             c.refused ? Native::kAccessRefused : Native::kAccessGranted);
        const QImage still = ScreenshotTaker().TakeScreenshot(c.rect);
        EXPECT_EQ(still.format(), QImage::Format_RGB32);
        EXPECT_EQ(still.size(), c.size);
        EXPECT_EQ(still.pixel(0, 0), kOpaqueBlack);
    }
    // Two of the cases had access granted, so an empty rectangle alone is enough to keep the
    // composer from being asked.
    EXPECT_EQ(composer->Requests(), 0);
}

TEST_F(ScreenshotTakerTest, TransparentStillsAreRetriedThreeTimesAndTheLastIsReturned)
{
    // An alpha of 0x80 makes each composed still count as transparent. After the third try the
    // still is handed back with that alpha unchanged, not made opaque.
    auto composer = InstallComposer(1.0, 0x80336699u);
    const QImage still = ScreenshotTaker().TakeScreenshot(QRect(0, 0, 20, 20));
    EXPECT_EQ(composer->Requests(), 3);
    EXPECT_EQ(qAlpha(still.pixel(0, 0)), 0x80);
}

TEST_F(ScreenshotTakerTest, FailedCompositionGivesBlackImageOnce)
{
    auto composer = InstallComposer(1.0);
    composer->SetFail(true);
    // The rectangle ends at x = 44 and y = 34, inside the screen, so the black comes from the
    // failure and not from an uncovered part. Unlike a transparent still, a failure is not tried
    // again.
    const QImage still = ScreenshotTaker().TakeScreenshot(QRect(5, 5, 40, 30));
    EXPECT_EQ(composer->Requests(), 1);
    EXPECT_EQ(still.size(), QSize(40, 30));
    EXPECT_EQ(still.pixel(20, 20), kOpaqueBlack);
}

// Without composition the still is a grab of the screen (scale 2 here) and the answer is false.
TEST_F(ScreenshotTakerTest, WithoutCompositionTheScreenIsGrabbed)
{
    auto composer = InstallComposer(1.0);
    composer->SetAvailable(false);
    Native::Services::SetFrameGrabberFactory([] { return std::make_unique<Native::Testing::FakeFrameGrabber>(2); });
    ScreenshotTaker taker;
    EXPECT_FALSE(taker.CanTakeScreenshotWithoutAppWindows());
    const QImage still = taker.TakeScreenshot(QRect(0, 0, 100, 50));
    EXPECT_EQ(composer->Requests(), 0);
    ASSERT_EQ(still.size(), QSize(200, 100));
    EXPECT_EQ(still.pixel(3, 4), qRgb(0, 0, 7));       // the fake grabber's pattern, made opaque
    EXPECT_EQ(still.pixel(150, 10), kOpaqueBlack);      // beyond the screen
    // The same taker now answers true, so availability is looked up at the call and not fixed when
    // the taker is built.
    composer->SetAvailable(true);
    EXPECT_TRUE(taker.CanTakeScreenshotWithoutAppWindows());
}

// A rectangle that no screen meets is black all over: nothing is asked of the server, with
// composition or without.
TEST_F(ScreenshotTakerTest, ARectangleOnNoScreenIsBlackWithoutAskingTheServer)
{
    auto composer = InstallComposer(1.0);
    int grabbers = 0;
    Native::Services::SetFrameGrabberFactory([&grabbers] {
        ++grabbers;
        return std::make_unique<Native::Testing::FakeFrameGrabber>(1);
    });
    for (const bool composing : {true, false})
    {
        SCOPED_TRACE(composing);
        composer->SetAvailable(composing);
        const QImage still = ScreenshotTaker().TakeScreenshot(QRect(100, 60, 30, 20));
        EXPECT_EQ(still.format(), QImage::Format_RGB32);
        ASSERT_EQ(still.size(), QSize(30, 20));
        EXPECT_EQ(still.pixel(0, 0), kOpaqueBlack);
        EXPECT_EQ(still.pixel(29, 19), kOpaqueBlack);
    }
    EXPECT_EQ(composer->Requests(), 0);
    EXPECT_EQ(grabbers, 0);
    // One pixel on the screen is enough to ask.
    ScreenshotTaker().TakeScreenshot(QRect(59, 49, 30, 20));
    // The loop ended with composition off, so this call goes to the grabber factory. The rectangle
    // shares just the pixel (59, 49), the last one of the 60 x 50 screen.
    EXPECT_EQ(grabbers, 1);
}

// Adds nothing to the base, so the test below sees the base's own forwarding and registration.
class Wrapper : public Korvel::Rv::AbstractScreenshotTakerWrapper
{
public:
    using AbstractScreenshotTakerWrapper::AbstractScreenshotTakerWrapper;
};

class FixedAnswer : public Korvel::Rv::IScreenshotTaker
{
public:
    explicit FixedAnswer(bool answer) : m_answer(answer) {}
    // The pixels are left unset; a caller may rely on the size and format only.
    QImage TakeScreenshot(const QRect& rect) const override { return QImage(rect.size(), QImage::Format_RGB32); }
    bool CanTakeScreenshotWithoutAppWindows() const override { return m_answer; }

private:
    bool m_answer;
};

TEST(AbstractScreenshotTakerWrapperTest, ForwardsAndRegistersOnlyWhileTheRegistryExists)
{
    using Korvel::Rv::AbstractScreenshotTakerWrapper;
    using Korvel::Rv::InstanceRegistry;
    try
    {
        Wrapper wrapper(nullptr);
        FAIL() << "an empty grabber was accepted";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
    {
        // Built before the registry is initialized: the wrapper must do without it and still
        // forward.
        Wrapper withoutRegistry(std::make_shared<FixedAnswer>(false));
        EXPECT_FALSE(withoutRegistry.CanTakeScreenshotWithoutAppWindows());
        EXPECT_EQ(withoutRegistry.TakeScreenshot(QRect(0, 0, 7, 3)).size(), QSize(7, 3));
    }
    InstanceRegistry::Initialize();
    {
        Wrapper wrapper(std::make_shared<FixedAnswer>(true));
        EXPECT_TRUE(wrapper.CanTakeScreenshotWithoutAppWindows());
        EXPECT_EQ(InstanceRegistry::Instance()->Find<AbstractScreenshotTakerWrapper>(),
                  static_cast<AbstractScreenshotTakerWrapper*>(&wrapper));
    }
    // The wrapper was destroyed at the end of the block while the registry still existed, so a
    // count of zero shows that its destructor removed the entry.
    EXPECT_EQ(InstanceRegistry::Instance()->Count<AbstractScreenshotTakerWrapper>(), 0u);
    InstanceRegistry::Deinitialize();
}
}
