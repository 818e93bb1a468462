// A recording of the second screen of two side by side (the two-screen test server: 1280x800
// at +0+0, the primary, and 1024x768 at +1280+0), through the real engine into a file.

#include "../recording/MediaCheck.h"
#include "../recording/RecordingRig.h"

#include "Korvel/Rv/Project/Project.h"
#include "Native/Screens.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Korvel::Rv;
using Native::Testing::TestWindowProcess;
using Recording::Rig;

namespace
{
// Thresholds rather than equality let a slightly shifted colour count: (255, 0, 0) and (230, 20,
// 15) both pass, while white fails because its green is not below 60.
bool IsRed(const QColor& colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

bool IsBlue(const QColor& colour)
{
    return colour.blue() > 200 && colour.red() < 60 && colour.green() < 60;
}
}

TEST(SecondScreenRecording, HoldsThePixelsOfTheSecondScreenOnly)
{
    const std::vector<Native::ScreenInfo> screens = Native::Services::Screens()->List();
    ASSERT_EQ(screens.size(), 2u) << "needs the two-screen test server";
    // Safe to index only because the size was asserted first; the next assertion confirms that
    // this entry is the right-hand screen.
    const Native::ScreenInfo& second = screens[1];
    ASSERT_EQ(second.geometry, QRect(1280, 0, 1024, 768));

    // The same place on each screen holds another colour: red on the primary, blue on the second.
    TestWindowProcess red({"--name", "Red", "--color", "#ff0000", "--geometry", "200x150+100+100"});
    // Desktop x 1380 is 1380 - 1280 = 100 pixels into the second screen, so in the recorded
    // picture this window covers x 100 to 299 and y 100 to 249.
    TestWindowProcess blue({"--name", "Blue", "--color", "#0000ff", "--geometry", "200x150+1380+100"});
    ASSERT_TRUE(red.Ready() && blue.Ready());

    // Declared before the rig, so it is destroyed after it: the folder outlives the engine that
    // writes into it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = QDir(folder.path()).filePath("second-screen.mkv").toStdString();
    Rig rig;
    // The area is in desktop coordinates, so its left edge is 1280, not 0.
    rig.settings.area.rect = second.geometry;
    Provider screen = Rig::Screen(second.geometry);
    screen.id = second.displayId;
    screen.uid = "screen:" + std::to_string(second.displayId);
    screen.name = "Screen 2";
    rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(path)), rig.settings, {screen},
                               CaptureModeDefault);
    rig.controller->StartCapture();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    rig.controller->StopCapture(CaptureStopReasonStop);
    EXPECT_TRUE(rig.errors.Errors().empty());

    const nlohmann::json probe = Recording::Probe(path);
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    // The screen is the only provider given, so one stream is expected.
    ASSERT_EQ(probe["streams"].size(), 1u);
    EXPECT_EQ(probe["streams"][0]["width"], 1024);
    EXPECT_EQ(probe["streams"][0]["height"], 768);

    const QByteArray picture = Recording::FrameAt(path, 0.5);
    // Three bytes per pixel; a short or empty picture must stop the test here, before pixels are
    // read from it.
    ASSERT_EQ(picture.size(), 1024 * 768 * 3);
    // The centre of the blue window: 100 + 200 / 2 = 200 and 100 + 150 / 2 = 175. A recording of
    // the primary screen would show red at this same point.
    const QColor inside = Recording::PixelAt(picture, 1024, 200, 175);
    EXPECT_TRUE(IsBlue(inside)) << "the second screen's window at its place: " << inside.name().toStdString();
    EXPECT_FALSE(IsRed(inside));
    // Right of the window's last column, 299, and below its last row, 249, so neither window's
    // colour may appear.
    const QColor outside = Recording::PixelAt(picture, 1024, 600, 500);
    EXPECT_FALSE(IsBlue(outside) || IsRed(outside)) << outside.name().toStdString();
}
