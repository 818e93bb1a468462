// Painting and selecting as a user does it through pic-core-host: selection brush, lasso and
// magic wand strokes from lists of points (off the picture too), background removal from marks
// and the edge refined, colour and clone strokes; and the strokes and settings it refuses.

#include "HostTestSupport.h"
#include "EngineTestSupport.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

using namespace HostTest;

namespace
{
// Plain ints let gtest print these values as numbers and let them be compared directly with the
// bytes of a saved mask.
constexpr int SELECTED = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_FOREGROUND;
constexpr int BACKGROUND = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_BACKGROUND;
constexpr int FOUND = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_FOUND;

// Dark grey with a red square from (45, 35) to (75, 65).
class PicCoreEngineHostPainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // cv::Mat takes rows before columns, so the picture is 160 wide and 100 high. Colours are
        // in blue, green, red order, and PNG keeps them exactly, which the pixel comparisons rely
        // on.
        cv::Mat photo(100, 160, CV_8UC3, cv::Scalar(50, 50, 50));
        photo(cv::Rect(45, 35, 31, 31)).setTo(cv::Scalar(0, 0, 255));
        ASSERT_TRUE(cv::imwrite(Path("photo.png"), photo));
    }

    // No separator is added here, so `folder.Path()` has to end with one.
    std::string Path(const std::string& name) const { return folder.Path() + name; }
    QString Arg(const std::string& name) const { return QString::fromStdString(Path(name)); }
    // These options come first in a run, because the host works through its options in order and
    // the strokes need an open picture.
    QStringList Opened() const { return {"--folder", Arg("session"), "--session", "paint", "--open", Arg("photo.png")}; }
    // IMREAD_UNCHANGED keeps the mask at one byte per pixel. The default would expand it to three
    // channels, and `at<std::uint8_t>(y, x)` would then read the wrong columns. A file that cannot
    // be read gives an empty Mat.
    cv::Mat Mask(const std::string& name) const { return cv::imread(Path(name), cv::IMREAD_UNCHANGED); }
    // What a run left in the folder beside the picture.
    std::vector<std::string> Written() const
    {
        // The listing is not recursive: a session folder counts as one name, even when it is
        // empty.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename() != "photo.png")
                names.push_back(entry.path().filename().string());
        return names;
    }

    EngineTest::TemporaryFolder folder;
};
}

// The mask number counts the selection changes in force. The brush makes 1 and the lasso 2; undo
// goes back to 1, so the wand makes 2 again. Each --save-mask stores the selection as it stands at
// that place in the command line.
TEST_F(PicCoreEngineHostPainting, SelectionStrokesStoreWhatTheToolsSelect)
{
    const HostRun run =
        RunHost(Opened()
                + QStringList{"--brush", "9", "--stroke", "select=20,20,60,20", "--save-mask", Arg("brush.pgm"),
                              // Led and closed left of and above the picture.
                              "--stroke", "lasso=-10,-10,100,-10,60,90,-10,-10", "--save-mask", Arg("lasso.pgm"),
                              "--undo", "--stroke", "wand=60,50", "--save-mask", Arg("wand.pgm")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "painted: select, mask 1")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: lasso, mask 2")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: wand, mask 2")) << run.out;

    // `at` takes the row first: (20, 40) is x 40 on the stroke's own row, while (40, 40) lies 20
    // rows below it.
    const cv::Mat brush = Mask("brush.pgm");
    ASSERT_EQ(brush.size(), cv::Size(160, 100));
    EXPECT_EQ(brush.at<std::uint8_t>(20, 40), SELECTED);
    EXPECT_EQ(brush.at<std::uint8_t>(40, 40), 0);
    // The lasso's left side runs from (-10, -10) to (60, 90) and crosses row 2 at x = -10 + 12 *
    // 0.7 = -1.6, so pixel (2, 2) is enclosed although the corner that leads there is off the
    // picture.
    const cv::Mat lasso = Mask("lasso.pgm");
    EXPECT_EQ(lasso.at<std::uint8_t>(2, 2), SELECTED) << "the outline ran along the top and left edges";
    EXPECT_EQ(lasso.at<std::uint8_t>(50, 60), SELECTED);
    EXPECT_EQ(lasso.at<std::uint8_t>(90, 150), 0);
    // The wand took the red square, whole and alone, beside the brush stroke.
    cv::Mat square = Mask("wand.pgm")(cv::Rect(40, 30, 41, 41)).clone();
    // The crop starts at (40, 30), which puts the square's corner (45, 35) at (5, 5) with five
    // unselected pixels on every side. Comparing the whole crop finds missing pixels as well as
    // spilled ones.
    cv::Mat expected(41, 41, CV_8UC1, cv::Scalar(0));
    expected(cv::Rect(5, 5, 31, 31)).setTo(SELECTED);
    EXPECT_EQ(cv::countNonZero(square != expected), 0);
    // The undo took back the lasso alone, and the wand added to the selection instead of replacing
    // it.
    EXPECT_EQ(Mask("wand.pgm").at<std::uint8_t>(20, 40), SELECTED);
}

// The first run tests selection by marks and the second cloning, each with a session folder of its
// own, so the clone starts from the untouched picture with mask 0.
TEST_F(PicCoreEngineHostPainting, MarksCutTheObjectOutTheRefineBrushSoftensItsEdgeAndACloneCopies)
{
    const HostRun run = RunHost(Opened() + QStringList{"--brush", "5", "--stroke", "object=55,50,65,50",
                                                       "--stroke", "background=5,5,150,5,150,95",
                                                       "--save-mask", Arg("marks.pgm"),
                                                       "--stroke", "refine=45,40,45,60",
                                                       "--save-mask", Arg("refined.pgm")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "painted: background, mask 2")) << run.out;

    // The segmentation found the square between the marks.
    const cv::Mat marks = Mask("marks.pgm");
    // Three kinds of pixel are told apart: those under the object mark, those under the background
    // mark, and those that only the segmentation chose. Column 70 of row 40 is red but ten rows
    // above the object stroke, so it must be FOUND. Grey that no mark touched stays 0 and does not
    // become BACKGROUND.
    EXPECT_EQ(marks.at<std::uint8_t>(50, 60), SELECTED);
    EXPECT_EQ(marks.at<std::uint8_t>(5, 5), BACKGROUND);
    EXPECT_EQ(marks.at<std::uint8_t>(40, 70), FOUND);
    EXPECT_EQ(marks.at<std::uint8_t>(80, 30), 0);
    // The refined selection: full inside, soft across the painted edge, none far outside.
    const cv::Mat refined = Mask("refined.pgm");
    // After refining, the mask is read as coverage from 0 to 255 and no longer as brush indices.
    // The refine stroke ran down x = 45, the square's first red column, so that column must end up
    // strictly between the two extremes.
    EXPECT_EQ(refined.at<std::uint8_t>(50, 60), 255);
    EXPECT_GT(refined.at<std::uint8_t>(50, 45), 0);
    EXPECT_LT(refined.at<std::uint8_t>(50, 45), 255);
    EXPECT_EQ(refined.at<std::uint8_t>(80, 30), 0);

    // A clone stroke copies the square's red from 40 pixels to the left of its points; at 40 %
    // opacity the second lays 40 % of it over the grey.
    const HostRun clone = RunHost({"--folder", Arg("clone"), "--session", "clone", "--open", Arg("photo.png"),
                                   "--brush", "5", "--stroke", "clone=40,0,100,50,120,50", "--opacity", "40",
                                   "--stroke", "clone=40,0,100,60,120,60", "--export", Arg("cloned.png")});
    ASSERT_EQ(clone.status, 0) << clone.err;
    EXPECT_TRUE(Contains(clone.out, "painted: clone, mask 0, step 1")) << clone.out;
    // The first pair of a clone stroke is the offset to its source and the rest are its points.
    // Pixel (105, 50) therefore takes its colour from (65, 50), inside the red square.
    const cv::Mat cloned = cv::imread(Path("cloned.png"), cv::IMREAD_COLOR);
    ASSERT_EQ(cloned.size(), cv::Size(160, 100));
    EXPECT_GT(cloned.at<cv::Vec3b>(50, 105)[2], 200);
    EXPECT_LT(cloned.at<cv::Vec3b>(50, 105)[0], 20);
    // 40 % is 102 of 255. Red rises from 50 by 205 * 102 / 255 = 82 to 132, and blue falls by 20
    // to 30. The strokes lie ten rows apart with a brush of 5, so the first leaves this row alone.
    EXPECT_NEAR(cloned.at<cv::Vec3b>(60, 105)[2], 50 + (255 - 50) * 102 / 255, 3);
    EXPECT_NEAR(cloned.at<cv::Vec3b>(60, 105)[0], 50 - 50 * 102 / 255, 3);
    EXPECT_EQ(cloned.at<cv::Vec3b>(90, 105), cv::Vec3b(50, 50, 50));
}

TEST_F(PicCoreEngineHostPainting, ALassoSelectsWhatItEnclosesAndNothingElse)
{
    // Left open: the host closes it back to its first point.
    const std::vector<cv::Point> outline{{30, 10}, {140, 50}, {30, 90}};
    const HostRun run = RunHost(Opened()
                                + QStringList{"--stroke", "lasso=30,10,140,50,30,90", "--save-mask", Arg("lasso.pgm"),
                                              // Inside the lasso: selected already.
                                              "--stroke", "select=60,50"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The line break is part of the expected text, so a trailing "nothing changed" would fail
    // here. A selection raises the mask number but leaves the step at 0.
    EXPECT_TRUE(Contains(run.out, "painted: lasso, mask 1, step 0, picture 160x100\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: select, mask 1, step 0, picture 160x100, nothing changed\n")) << run.out;

    const cv::Mat lasso = Mask("lasso.pgm");
    ASSERT_EQ(lasso.size(), cv::Size(160, 100));
    int wrong = 0;
    for (int y = 0; y < lasso.rows; ++y)
        for (int x = 0; x < lasso.cols; ++x)
        {
            // Within a pixel and a half of the outline either value will do.
            const double inside = cv::pointPolygonTest(outline, cv::Point2f(float(x), float(y)), true);
            // The signed distance is positive inside the outline and negative outside. Pixel (60,
            // 50) is about 27 inside and must be selected; (0, 0) is about 32 outside and must be
            // 0.
            if (std::abs(inside) > 1.5 && lasso.at<std::uint8_t>(y, x) != (inside > 0 ? SELECTED : 0))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PicCoreEngineHostPainting, APaintStrokeChangesThePixelsUnderItAndNoneElsewhere)
{
    // Colour, opacity and brush size hold for the strokes that follow them. The green stroke is
    // laid before --opacity and covers fully; the blue one keeps the brush of 9 but covers by
    // half.
    const HostRun run = RunHost(Opened()
                                + QStringList{"--brush", "9", "--colour", "#00FF00", "--stroke", "paint=20,80,140,80",
                                              "--opacity", "50", "--colour", "#0000FF", "--stroke", "paint=20,15,30,15",
                                              "--save", Arg("painted.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "painted: paint, mask 0, step 1, picture 160x100\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: paint, mask 0, step 2, picture 160x100\n")) << run.out;

    const cv::Mat before = cv::imread(Path("photo.png"), cv::IMREAD_COLOR);
    const cv::Mat painted = cv::imread(Path("painted.png"), cv::IMREAD_COLOR);
    // The loop reads both pictures at the same coordinates and `at` is not a checked access, so a
    // difference in size has to end the test here.
    ASSERT_EQ(painted.size(), before.size());
    // The distance of a pixel from a horizontal stroke of row `y` from `left` to `right`.
    const auto distance = [](int x, int y, int left, int right, int row) {
        // Beyond an end of the stroke the horizontal gap counts too. Pixel (145, 83) is 5 past the
        // green stroke's end and 3 below it, so its distance is about 5.8.
        const int dx = x < left ? left - x : x > right ? x - right : 0;
        return std::hypot(dx, y - row);
    };
    int changedElsewhere = 0;
    for (int y = 0; y < painted.rows; ++y)
        for (int x = 0; x < painted.cols; ++x)
        {
            const cv::Vec3b pixel = painted.at<cv::Vec3b>(y, x);
            // Up to 2 pixels from a stroke the colour must be complete, and beyond 6 nothing may
            // change. The band between is the brush's edge and is left unchecked. Both strokes
            // miss the red square, so the colour under them is 50 in every channel.
            const double green = distance(x, y, 20, 140, 80);
            const double blue = distance(x, y, 20, 30, 15);
            if (green > 6 && blue > 6)
                changedElsewhere += pixel != before.at<cv::Vec3b>(y, x);
            else if (green <= 2)
                EXPECT_EQ(pixel, cv::Vec3b(0, 255, 0)) << x << "," << y;
            else if (blue <= 2)
            {
                // Half way from the grey to the blue.
                EXPECT_NEAR(pixel[0], 50 + (255 - 50) * 127 / 255, 3) << x << "," << y;
                // Blue comes to 50 + 205 * 127 / 255 = 152, while green and red fall from 50 to
                // half of it.
                EXPECT_NEAR(pixel[1], 25, 3) << x << "," << y;
                EXPECT_NEAR(pixel[2], 25, 3) << x << "," << y;
            }
        }
    EXPECT_EQ(changedElsewhere, 0);
}

// Unlike a lasso or a brush stroke, a wand stroke may not leave the picture. Valid columns are 0
// to 159 and rows 0 to 99, so "160,0" and "60,100" are the first positions past the right and
// bottom edges.
TEST_F(PicCoreEngineHostPainting, AWandPointOffThePictureIsRefusedAndTheRunStopsThere)
{
    for (const char* point : {"-5,50", "60,100", "160,0"})
    {
        // The refused stroke begins with a valid point, so one bad point refuses all of it. The
        // stroke before it has already been painted and reported.
        const HostRun run = RunHost(Opened()
                                    + QStringList{"--stroke", "wand=60,50", "--stroke", QString("wand=60,50,") + point,
                                                  "--save-mask", Arg("after.pgm")});
        // Status 1 is a run that failed on the way, as opposed to 2 for a command line that was
        // refused at the start.
        EXPECT_EQ(run.status, 1) << point;
        EXPECT_TRUE(Contains(run.out, "painted: wand, mask 1")) << run.out;
        EXPECT_TRUE(Contains(run.err, std::string("pic-core-host: the wand point ") + point
                                          + " lies outside the 160x100 picture\n"))
            << run.err;
        // --save-mask comes after the refused stroke, so the file would show that the host had
        // carried on.
        EXPECT_FALSE(std::filesystem::exists(Path("after.pgm"))) << point;
    }
}

TEST_F(PicCoreEngineHostPainting, StrokesAndSettingsThatCannotBePaintedAreRefusedBeforeAnythingIsWritten)
{
    // These are only the beginnings of the host's messages, which is why the bracket stays open;
    // `Contains` accepts whatever follows.
    const std::string stroke = "--stroke needs TOOL=X,Y[,X,Y...] (whole pixels from -1000000 to 1000000";
    const std::string brush = "--brush needs a whole number of pixels from 1 to 8192";
    const std::string opacity = "--opacity needs a whole number of percent from 1 to 100";
    // Several rows sit just past a limit, such as 8193, 101 and 1000001. A clone with a single
    // pair has an offset but no point. The polygon's third point repeats its first, which leaves
    // two corners. Numbers must be plain decimal, so "0x10" and "1.5" are refused.
    const std::pair<QStringList, std::string> wrong[] = {
        {{"--stroke", "spray=1,2"}, stroke},
        {{"--stroke", "lasso=1"}, stroke},
        {{"--stroke", "lasso=1,2,"}, stroke},
        {{"--stroke", "clone=1,2"}, stroke},
        {{"--stroke", "select"}, stroke},
        {{"--stroke", "select=1,x"}, stroke},
        {{"--stroke", "select=1,1000001"}, stroke},
        {{"--stroke", "wand=-1000001,5"}, stroke},
        {{"--stroke"}, "--stroke needs a value"},
        {{"--stroke", "lasso=1,1,5,5"}, "--stroke lasso needs three points or more"},
        {{"--stroke", "polygon=1,1,5,5,1,1"}, "--stroke polygon needs three points or more"},
        {{"--brush", "0"}, brush},
        {{"--brush", "1.5"}, brush},
        {{"--brush", "8193"}, brush},
        {{"--brush", "0x10"}, brush},
        {{"--colour", "red"}, "--colour needs a colour #RRGGBB, not \"red\""},
        {{"--colour", "#00FF0080"}, "--colour needs a colour #RRGGBB"},
        {{"--opacity", "0"}, opacity},
        {{"--opacity", "101"}, opacity},
        {{"--opacity", "50%"}, opacity},
    };
    // The row's arguments go last, which the bare "--stroke" needs: any option after it would
    // stand where its value belongs.
    for (const auto& [arguments, message] : wrong)
    {
        // The picture would be written first, and the session's folder made, if the host ran anything.
        const HostRun run = RunHost(Opened() + QStringList{"--export", Arg("first.png")} + arguments);
        const std::string line = arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_TRUE(Contains(run.err, "pic-core-host: " + message)) << line << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, "Usage: pic-core-host")) << line;
        // All rows share one folder, so anything a run left behind would fail the later rows as
        // well.
        EXPECT_TRUE(Written().empty()) << line;
    }
}
