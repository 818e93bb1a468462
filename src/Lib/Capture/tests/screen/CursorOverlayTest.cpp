#include "ScreenFakes.h"

#include "Capture/Screen/CursorProvider.h"
#include "Capture/Screen/VideoCaptureSourceWithCursor.h"

#include "Native/Services.h"
#include "Native/Testing/FakeInputSources.h"
#include "Native/Testing/FakePointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Korvel::Rv;
using Native::InputEvent;
using ScreenFakes::ChangedArea;
using ScreenFakes::FakeVideoSource;
using ScreenFakes::MakeFrame;
using ScreenFakes::PixelAt;

namespace
{
constexpr QRgb kBackground = qRgb(40, 40, 40);
constexpr std::int64_t kStart = 1000000;
constexpr std::int64_t kMs = 1000;

Native::CursorImage SolidCursor(int width, int height, QRgb colour, int hotX, int hotY)
{
    Native::CursorImage cursor;
    cursor.width = width;
    cursor.height = height;
    cursor.xhot = hotX;
    cursor.yhot = hotY;
    cursor.serial = 7;
    for (int i = 0; i < width * height; ++i)
        cursor.pixels.insert(cursor.pixels.end(), {std::uint8_t(qBlue(colour)), std::uint8_t(qGreen(colour)),
                                                   std::uint8_t(qRed(colour)), 255});
    return cursor;
}

class CursorOverlay : public testing::Test
{
protected:
    void SetUp() override
    {
        Native::Services::SetInputSources(input);
        Native::Services::SetPointer(pointer);
        Native::Services::SetCursorSource(cursorSource);
        clock->SetStart(kStart);
        clock->SetStamp(2 * kStart);
        settings.effects.showCursor = false;
        settings.effects.leftClicksHighlightColor = QColor(0, 255, 128);
        settings.effects.rightClicksHighlightColor = QColor(255, 0, 255);
        settings.effects.cursorHighlightColor = QColor(255, 0, 0, 255);
    }
    void TearDown() override
    {
        overlay.reset();
        Native::Services::Reset();
    }

    // The decorator over a plain source of `area` (frames `scale` times its size), started.
    void Build(const QRect& area = QRect(100, 50, 200, 150), double scale = 1.0)
    {
        inner = new FakeVideoSource(area, scale, kBackground);
        overlay = new VideoCaptureSourceWithCursor(inner, clock);
        Provider provider;
        provider.type = Screen;
        provider.captureArea = area;
        overlay->SetSettings(settings, provider);
        overlay->StartCapture();
    }

    void Click(Qt::MouseButton button, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pointer->SetPosition(at);
        InputEvent event;
        event.type = InputEvent::Type::ButtonPress;
        event.button = button;
        event.modifiers = modifiers;
        input->Emit(event);
        event.type = InputEvent::Type::ButtonRelease;
        input->Emit(event);
    }

    void Key(InputEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        InputEvent event;
        event.type = type;
        event.key = key;
        event.modifiers = modifiers;
        input->Emit(event);
    }

    void Tap(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Key(InputEvent::Type::KeyPress, key, modifiers);
        Key(InputEvent::Type::KeyRelease, key, modifiers);
    }

    std::shared_ptr<Native::Testing::FakeInputSources> input = std::make_shared<Native::Testing::FakeInputSources>();
    std::shared_ptr<Native::Testing::FakePointer> pointer = std::make_shared<Native::Testing::FakePointer>();
    std::shared_ptr<Native::Testing::FakeCursorSource> cursorSource = std::make_shared<Native::Testing::FakeCursorSource>();
    std::shared_ptr<ScreenFakes::ManualClock> clock = std::make_shared<ScreenFakes::ManualClock>();
    CaptureSettings settings;
    boost::intrusive_ptr<FakeVideoSource> inner;
    boost::intrusive_ptr<VideoCaptureSourceWithCursor> overlay;
};
}

TEST_F(CursorOverlay, WithoutEffectsFramesPassUntouchedAndNoInputIsRead)
{
    settings.effects = EffectsSettings();
    settings.effects.showCursor = false;
    Build();
    EXPECT_FALSE(overlay->IsListening());
    EXPECT_EQ(input->LiveSubscriptions(), 0);
    const auto original = MakeFrame(200, 150, kBackground);
    inner->queued.push_back(original);
    const auto frame = overlay->Read();
    EXPECT_EQ(frame.get(), original.get());
    EXPECT_TRUE(ChangedArea(*frame, kBackground).isNull());
}

TEST_F(CursorOverlay, ListensOnlyWhileClickRingsOrCaptionsAreOn)
{
    settings.effects.highlightClicks = true;
    Build();
    EXPECT_TRUE(overlay->IsListening());
    EXPECT_EQ(input->LiveSubscriptions(), 1);

    CaptureSettings quiet = settings;
    quiet.effects.highlightClicks = false;
    overlay->SetSettings(quiet, inner->GetProvider());
    EXPECT_FALSE(overlay->IsListening());
    EXPECT_EQ(input->LiveSubscriptions(), 0);

    settings.effects.keystrokes = RecordKeystrokesAll;
    overlay->SetSettings(settings, inner->GetProvider());
    EXPECT_TRUE(overlay->IsListening());
    overlay.reset();
    EXPECT_EQ(input->LiveSubscriptions(), 0) << "the decorator's end ends listening";
}

TEST_F(CursorOverlay, ClickRingGrowsForAQuarterSecond)
{
    settings.effects.highlightClicks = true;
    Build();
    Click(Qt::LeftButton, QPoint(200, 125)); // frame pixel (100, 75)
    const QRgb left = qRgb(0, 255, 128);
    struct Case
    {
        std::int64_t elapsed;
        int radius; // 0: nothing painted
    };
    // Rings 0, 30, 50, 59 have radii 6.48, 20.88, 30, 30 (rounded to whole pixels on the axis).
    for (const Case& c : {Case{0, 6}, Case{125 * kMs, 21}, Case{208400, 30}, Case{249 * kMs, 30},
                          Case{250 * kMs, 0}, Case{251 * kMs, 0}})
    {
        clock->SetStamp(2 * kStart + c.elapsed);
        const auto frame = overlay->Read();
        if (c.radius == 0)
        {
            EXPECT_TRUE(ChangedArea(*frame, kBackground).isNull()) << c.elapsed;
            continue;
        }
        EXPECT_EQ(PixelAt(*frame, 100 + c.radius, 75), left) << c.elapsed;
        EXPECT_EQ(PixelAt(*frame, 100, 75 - c.radius), left) << c.elapsed;
        EXPECT_EQ(PixelAt(*frame, 100, 75), kBackground) << c.elapsed;
        const QRect ring = ChangedArea(*frame, kBackground);
        EXPECT_EQ(ring, QRect(100 - c.radius, 75 - c.radius, 2 * c.radius + 1, 2 * c.radius + 1)) << c.elapsed;
    }
}

TEST_F(CursorOverlay, RingColourFollowsTheButton)
{
    settings.effects.highlightClicks = true;
    Build();
    struct Case
    {
        Qt::MouseButton button;
        QRgb colour; // 0: nothing
    };
    for (const Case& c : {Case{Qt::LeftButton, qRgb(0, 255, 128)}, Case{Qt::RightButton, qRgb(255, 0, 255)},
                          Case{Qt::MiddleButton, qRgb(0, 255, 0)}, Case{Qt::BackButton, 0}})
    {
        clock->Advance(kStart);
        Click(c.button, QPoint(200, 125));
        const auto frame = overlay->Read();
        EXPECT_EQ(PixelAt(*frame, 106, 75), c.colour ? c.colour : kBackground) << c.button;
    }
}

// The listener works on its own copies of the colours: new settings reach the next click, while a
// ring already growing keeps the colour its click was made with.
TEST_F(CursorOverlay, NewClickColoursReachOnlyLaterClicks)
{
    settings.effects.highlightClicks = true;
    Build();
    Click(Qt::LeftButton, QPoint(200, 125));

    CaptureSettings changed = settings;
    changed.effects.leftClicksHighlightColor = QColor(10, 20, 30);
    changed.effects.rightClicksHighlightColor = QColor(40, 50, 60);
    overlay->SetSettings(changed, inner->GetProvider());
    ASSERT_TRUE(overlay->IsListening());
    EXPECT_EQ(PixelAt(*overlay->Read(), 106, 75), qRgb(0, 255, 128));

    for (const auto& [button, colour] : {std::pair{Qt::LeftButton, qRgb(10, 20, 30)},
                                         std::pair{Qt::RightButton, qRgb(40, 50, 60)}})
    {
        clock->Advance(kStart);
        Click(button, QPoint(200, 125));
        EXPECT_EQ(PixelAt(*overlay->Read(), 106, 75), colour) << button;
    }
}

TEST_F(CursorOverlay, ClicksBeforeTheStartAndRingPixelsOffTheFrameAreSkipped)
{
    settings.effects.highlightClicks = true;
    Build();
    clock->SetStamp(kStart - 10 * kMs);
    Click(Qt::LeftButton, QPoint(200, 125));
    clock->SetStamp(kStart + 10 * kMs);
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "click before the recording's start";

    // A click at the frame's top-left corner: only the ring's quarter inside the frame is painted,
    // nothing wraps into neighbouring rows.
    Click(Qt::LeftButton, QPoint(101, 51));
    const auto frame = overlay->Read();
    EXPECT_EQ(ChangedArea(*frame, kBackground), QRect(0, 0, 8, 8));
    EXPECT_EQ(PixelAt(*frame, 199, 0), kBackground);
    EXPECT_EQ(PixelAt(*frame, 199, 1), kBackground);
}

TEST_F(CursorOverlay, HotKeyCaptionsInModeTwoAndEveryKeyInModeOne)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool hotKey;
    };
    const Case cases[] = {{Qt::Key_C, Qt::ControlModifier, true}, {Qt::Key_X, Qt::AltModifier, true},
                          {Qt::Key_F5, Qt::NoModifier, true},     {Qt::Key_A, Qt::ShiftModifier, false},
                          {Qt::Key_F5, Qt::ShiftModifier, false}, {Qt::Key_A, Qt::NoModifier, false}};
    for (TypeRecordKeystrokes mode : {RecordKeystrokesHotkeysOnly, RecordKeystrokesAll})
    {
        settings.effects.keystrokes = mode;
        Build();
        for (const Case& c : cases)
        {
            clock->Advance(10 * kStart);
            Tap(c.key, c.modifiers);
            const bool shown = !ChangedArea(*overlay->Read(), kBackground).isNull();
            EXPECT_EQ(shown, mode == RecordKeystrokesAll || c.hotKey) << mode << " " << c.key << " " << c.modifiers;
        }
        // A click with Ctrl held shows the modifier alone, but only when every key is shown.
        clock->Advance(10 * kStart);
        Click(Qt::LeftButton, QPoint(150, 100), Qt::ControlModifier);
        EXPECT_EQ(!ChangedArea(*overlay->Read(), kBackground).isNull(), mode == RecordKeystrokesAll) << mode;
    }
}

TEST_F(CursorOverlay, CaptionSitsAtTheBottomCentreAndFadesAfterItsTime)
{
    settings.effects.keystrokes = RecordKeystrokesHotkeysOnly;
    Build(QRect(0, 0, 400, 300));
    Tap(Qt::Key_C, Qt::ControlModifier);

    const auto full = overlay->Read();
    const QRect caption = ChangedArea(*full, kBackground);
    ASSERT_FALSE(caption.isNull());
    EXPECT_EQ(caption.bottom(), 300 - 21 - 1) << "the image's last row is row H - 21; its border ends one row inside";
    EXPECT_LE(std::abs((caption.left() + caption.right()) - 399), 2) << "centred";
    const QRgb middle = PixelAt(*full, caption.left() + 4, caption.center().y());

    struct Case
    {
        std::int64_t elapsed;
        bool shown;
    };
    for (const Case& c : {Case{1000 * kMs, true}, Case{1050 * kMs, true}, Case{1100 * kMs, false}, Case{1101 * kMs, false}})
    {
        clock->SetStamp(2 * kStart + c.elapsed);
        const auto frame = overlay->Read();
        EXPECT_EQ(!ChangedArea(*frame, kBackground).isNull(), c.shown) << c.elapsed;
        if (c.elapsed == 1050 * kMs)
        {
            const QRgb faded = PixelAt(*frame, caption.left() + 4, caption.center().y());
            EXPECT_GT(qRed(faded), qRed(middle)) << "half way between the caption and the frame";
            EXPECT_LT(qRed(faded), qRed(kBackground));
        }
    }
}

TEST_F(CursorOverlay, CaptionOfAHeldKeyNeverGoesNegative)
{
    settings.effects.keystrokes = RecordKeystrokesAll;
    Build(QRect(0, 0, 400, 300));
    Key(InputEvent::Type::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    clock->Advance(500 * kMs);
    EXPECT_FALSE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "held and within its time";
    clock->Advance(5000 * kMs);
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "held longer than it shows: faded out";
    Key(InputEvent::Type::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_FALSE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "the release shows it again";
}

TEST_F(CursorOverlay, CaptionWiderThanTheFrameIsClipped)
{
    settings.effects.keystrokes = RecordKeystrokesAll;
    Build(QRect(0, 0, 40, 120));
    Tap(Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const QRect caption = ChangedArea(*overlay->Read(), kBackground);
    EXPECT_EQ(caption.left(), 0);
    EXPECT_EQ(caption.right(), 39);
    EXPECT_EQ(caption.bottom(), 120 - 21 - 1);
}

TEST_F(CursorOverlay, HighlightOfScaleTwoIsThirtyTwoPixelsCentredOnTheCursor)
{
    settings.effects.highlightCursor = true;
    settings.effects.cursorHighlightSize = 16;
    pointer->SetPosition(QPoint(150, 100)); // frame pixel (100, 100) at scale 2
    Build(QRect(100, 50, 200, 150), 2.0);
    const auto frame = overlay->Read();
    const QRect disc = ChangedArea(*frame, kBackground);
    EXPECT_TRUE(QRect(100 - 16, 100 - 16, 32, 32).contains(disc));
    EXPECT_GE(disc.width(), 28);
    EXPECT_GT(qRed(PixelAt(*frame, 100, 100)), 200);
}

TEST_F(CursorOverlay, CursorIsDrawnAtItsHotSpotScaledAndClipped)
{
    settings.effects.showCursor = true;
    const QRgb colour = qRgb(250, 200, 10);
    cursorSource->SetCursor(SolidCursor(32, 32, colour, 4, 6));
    pointer->SetPosition(QPoint(150, 100));
    Build(QRect(100, 50, 200, 150), 2.0);
    // Scale 2: 64 x 64 pixels, hot spot (8, 12), cursor at frame pixel (100, 100).
    EXPECT_EQ(ChangedArea(*overlay->Read(), kBackground), QRect(92, 88, 64, 64));

    pointer->SetPosition(QPoint(295, 195));
    EXPECT_EQ(ChangedArea(*overlay->Read(), kBackground), QRect(382, 278, 18, 22)) << "clipped at the edges";
    pointer->SetPosition(QPoint(310, 210));
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "entirely outside";

    auto hidden = SolidCursor(32, 32, colour, 4, 6);
    hidden.visible = false;
    cursorSource->SetCursor(hidden);
    pointer->SetPosition(QPoint(150, 100));
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackground).isNull()) << "hidden";
}

TEST_F(CursorOverlay, NullFrameAndStoppedSourceGiveNull)
{
    settings.effects.highlightClicks = true;
    Build();
    inner->endOfStream = true;
    EXPECT_EQ(overlay->Read(), nullptr);
    overlay->StopCapture();
    EXPECT_EQ(overlay->Read(), nullptr);
    EXPECT_THROW(VideoCaptureSourceWithCursor(inner, nullptr), std::logic_error);
}
