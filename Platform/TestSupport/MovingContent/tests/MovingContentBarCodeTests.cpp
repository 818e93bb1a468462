// The bar-code content on a real X server: what the screen shows reads back as a frame that was
// logged as painted before the screen was looked at, in memory and in the log file.

#include "Lumetra/Testing/BarCode.h"
#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/ScreenPixels.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace
{
using namespace Lumetra::Testing;

// Gives the frame number that the bar code in a root rectangle shows now, or nullopt when the grab
// fails or the picture holds no single code.
std::optional<long> ReadScreen(const QRect& rect)
{
    const QImage shown = ShownOnScreen(rect);
    if (shown.isNull())
        return std::nullopt;
    // BarCode::Read takes one byte per pixel and a stride. The stride has to be bytesPerLine(),
    // because QImage pads its rows to four bytes and they can be longer than the width.
    const QImage grey = shown.convertToFormat(QImage::Format_Grayscale8);
    return BarCode::Read(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine());
}

TEST(MovingContentBarCode, TheScreenShowsALoggedFrameNumber)
{
    QTemporaryDir folder;
    BarCodeContent where{40, 30, 640, 360, folder.filePath("paints.log").toStdString()};
    MovingContent content(100, where);
    ASSERT_TRUE(content.IsRunning());
    // The loop ends on five paints or after 10 s, so a content that never paints fails the
    // assertion below instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (content.Painted() < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(content.Painted(), 5);

    // Starts below the first frame number, so that frame 0 passes the first comparison.
    long previous = -1;
    for (int look = 0; look < 3; ++look)
    {
        const std::optional<long> frame = ReadScreen(QRect(40, 30, 640, 360));
        // Taken after the grab: a frame seen on the screen must have been logged as painted no
        // later than this. Reading the clock before the grab could fail a frame painted in
        // between.
        const std::int64_t lookedAt = MonotonicNanoseconds();
        ASSERT_TRUE(frame.has_value()) << "look " << look;
        EXPECT_GT(*frame, previous) << "the frames go on";
        const std::int64_t painted = content.PaintTime(*frame);
        ASSERT_GT(painted, 0) << "frame " << *frame << " was logged";
        EXPECT_LE(painted, lookedAt);
        EXPECT_GT(painted, lookedAt - 2000000000LL) << "and shortly before";
        previous = *frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(content.PaintTime(-1), -1);
    // The content goes on painting during the test, so the number asked for lies well ahead of the
    // count.
    EXPECT_EQ(content.PaintTime(content.Painted() + 1000), -1) << "a frame not painted yet";

    // Read while the content still runs, so the first entry has to be in the file by now, not only
    // after the content is destroyed.
    std::ifstream log(where.paintLogPath);
    long frame = 0;
    std::int64_t time = 0;
    ASSERT_TRUE(log >> frame >> time);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(time, content.PaintTime(0));
}

TEST(MovingContentBarCode, OnTopContentStaysAboveWindowsShownLater)
{
    MovingContent content(100, BarCodeContent{100, 80, 320, 180, {}, true});
    ASSERT_TRUE(content.IsRunning());
    // The cover spans x 60 to 540 and y 40 to 340, all of the content's 100 to 420 and 80 to 260,
    // so a code can be read only if the content is on top.
    const auto cover = ShowOwnWindow(QRect(60, 40, 480, 300), Qt::darkGray);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::optional<long> frame;
    while (!frame && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = ReadScreen(QRect(100, 80, 320, 180));
    }
    EXPECT_TRUE(frame.has_value()) << "the code shows over the window mapped after it";
}
}
