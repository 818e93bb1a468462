// Painting and selecting as a user does it through pic-core-host: selection brush, lasso and
// magic wand strokes from lists of points (off the picture too), background removal from marks
// and the edge refined, a clone stroke; and the strokes it refuses.

#include "HostTestSupport.h"
#include "EngineTestSupport.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace HostTest;

namespace
{
constexpr int SELECTED = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_FOREGROUND;
constexpr int BACKGROUND = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_BACKGROUND;
constexpr int FOUND = Korvel::PhotoCore::BrushIndex::INDEX_SELECT_FOUND;

// Dark grey with a red square from (45, 35) to (75, 65).
class PicCoreEngineHostPainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cv::Mat photo(100, 160, CV_8UC3, cv::Scalar(50, 50, 50));
        photo(cv::Rect(45, 35, 31, 31)).setTo(cv::Scalar(0, 0, 255));
        ASSERT_TRUE(cv::imwrite(Path("photo.png"), photo));
    }

    std::string Path(const std::string& name) const { return folder.Path() + name; }
    QString Arg(const std::string& name) const { return QString::fromStdString(Path(name)); }
    QStringList Opened() const { return {"--folder", Arg("session"), "--session", "paint", "--open", Arg("photo.png")}; }
    cv::Mat Mask(const std::string& name) const { return cv::imread(Path(name), cv::IMREAD_UNCHANGED); }

    EngineTest::TemporaryFolder folder;
};
}

TEST_F(PicCoreEngineHostPainting, SelectionStrokesStoreWhatTheToolsSelect)
{
    const HostRun run = RunHost(Opened() + QStringList{
                                               "--brush", "9", "--stroke", "select=20,20,60,20",
                                               "--save-mask", Arg("brush.pgm"),
                                               // Led and closed left of and above the picture.
                                               "--stroke", "lasso=-10,-10,100,-10,60,90,-10,-10",
                                               "--save-mask", Arg("lasso.pgm"), "--undo",
                                               "--stroke", "wand=60,50", "--save-mask", Arg("wand.pgm"),
                                               // Off the picture the wand selects nothing.
                                               "--stroke", "wand=-5,50"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "painted: select, mask 1")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: lasso, mask 2")) << run.out;
    EXPECT_TRUE(Contains(run.out, "painted: wand, mask 2")) << run.out;
    EXPECT_TRUE(Contains(run.out, "saved mask: " + Path("wand.pgm") + "\npainted: wand, mask 2, ")) << run.out;

    const cv::Mat brush = Mask("brush.pgm");
    ASSERT_EQ(brush.size(), cv::Size(160, 100));
    EXPECT_EQ(brush.at<std::uint8_t>(20, 40), SELECTED);
    EXPECT_EQ(brush.at<std::uint8_t>(40, 40), 0);
    const cv::Mat lasso = Mask("lasso.pgm");
    EXPECT_EQ(lasso.at<std::uint8_t>(2, 2), SELECTED) << "the outline ran along the top and left edges";
    EXPECT_EQ(lasso.at<std::uint8_t>(50, 60), SELECTED);
    EXPECT_EQ(lasso.at<std::uint8_t>(90, 150), 0);
    // The wand took the red square, whole and alone, beside the brush stroke.
    cv::Mat square = Mask("wand.pgm")(cv::Rect(40, 30, 41, 41)).clone();
    cv::Mat expected(41, 41, CV_8UC1, cv::Scalar(0));
    expected(cv::Rect(5, 5, 31, 31)).setTo(SELECTED);
    EXPECT_EQ(cv::countNonZero(square != expected), 0);
    EXPECT_EQ(Mask("wand.pgm").at<std::uint8_t>(20, 40), SELECTED);
}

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
    EXPECT_EQ(marks.at<std::uint8_t>(50, 60), SELECTED);
    EXPECT_EQ(marks.at<std::uint8_t>(5, 5), BACKGROUND);
    EXPECT_EQ(marks.at<std::uint8_t>(40, 70), FOUND);
    EXPECT_EQ(marks.at<std::uint8_t>(80, 30), 0);
    // The refined selection: full inside, soft across the painted edge, none far outside.
    const cv::Mat refined = Mask("refined.pgm");
    EXPECT_EQ(refined.at<std::uint8_t>(50, 60), 255);
    EXPECT_GT(refined.at<std::uint8_t>(50, 45), 0);
    EXPECT_LT(refined.at<std::uint8_t>(50, 45), 255);
    EXPECT_EQ(refined.at<std::uint8_t>(80, 30), 0);

    // A clone stroke copies the square's red from 40 pixels to the left of its points.
    const HostRun clone = RunHost({"--folder", Arg("clone"), "--session", "clone", "--open", Arg("photo.png"),
                                   "--brush", "5", "--stroke", "clone=40,0,100,50,120,50", "--export", Arg("cloned.png")});
    ASSERT_EQ(clone.status, 0) << clone.err;
    EXPECT_TRUE(Contains(clone.out, "painted: clone, mask 0, step 1")) << clone.out;
    const cv::Mat cloned = cv::imread(Path("cloned.png"), cv::IMREAD_COLOR);
    ASSERT_EQ(cloned.size(), cv::Size(160, 100));
    EXPECT_GT(cloned.at<cv::Vec3b>(50, 105)[2], 200);
    EXPECT_LT(cloned.at<cv::Vec3b>(50, 105)[0], 20);
    EXPECT_EQ(cloned.at<cv::Vec3b>(90, 105), cv::Vec3b(50, 50, 50));
}

TEST_F(PicCoreEngineHostPainting, StrokesThatCannotBePaintedAreRefusedWithTheUsage)
{
    const QStringList wrong[] = {{"--stroke", "spray=1,2"}, {"--stroke", "lasso=1"}, {"--stroke", "lasso=1,2,"},
                                 {"--stroke", "clone=1,2"}, {"--stroke", "select"},  {"--brush", "0"},
                                 {"--brush", "1.5"}};
    for (const QStringList& arguments : wrong)
    {
        const HostRun run = RunHost(Opened() + arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(Contains(run.err, "--stroke TOOL=X,Y")) << run.err;
    }
}
