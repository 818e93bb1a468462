// Background removal as a user meets it through pic-core-host: a photo opened, a disc selected,
// the background replaced by a colour, the cut-out baked in and the result saved; and the command
// lines and pictures it refuses.

#include "../HostTestSupport.h"
#include "RemovalTestSupport.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

using namespace RemovalTest;
using namespace HostTest;

namespace
{
// Dark grey with a red square of side 31 around (60, 50); the disc of radius 20 around the same
// pixel holds the square and some grey.
const cv::Vec3b kGrey(50, 50, 50);
const cv::Vec3b kRed(0, 0, 255);
const cv::Vec3b kGreen(0, 192, 0);

class PicCoreEditingRemovalHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cv::Mat photo(100, 160, CV_8UC3, cv::Scalar(kGrey[0], kGrey[1], kGrey[2]));
        photo(cv::Rect(45, 35, 31, 31)).setTo(cv::Scalar(kRed[0], kRed[1], kRed[2]));
        ASSERT_TRUE(cv::imwrite(Path("photo.png"), photo));
    }

    std::string Path(const std::string& name) const { return folder.Path() + name; }
    QString Arg(const std::string& name) const { return QString::fromStdString(Path(name)); }
    QStringList Opened() const
    {
        return {"--folder", Arg("session"), "--session", "cut", "--open", Arg("photo.png")};
    }

    TemporaryFolder folder;
};
}

TEST_F(PicCoreEditingRemovalHost, TheCutOutOfADiscIsBakedOverAColourAndSaved)
{
    const HostRun run = RunHost(Opened() + QStringList{"--select-disc", "60,50,20", "--remove-background", "#00C000",
                                                       "--export", Arg("step.png"), "--export-foreground",
                                                       Arg("cut-out.png"), "--apply-foreground", "--save",
                                                       Arg("result.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "selected: disc 60,50,20, mask 1")) << run.out;
    // The cut-out is the disc's 41 x 41 box, centred on (40 + 81) / 2 / 160, (30 + 71) / 2 / 100.
    EXPECT_TRUE(Contains(run.out, "removed background: step 1, picture 160x100, foreground 41x41 at 0.378125,0.505000"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "applied foreground: step 2, picture 160x100")) << run.out;

    // The step's own picture is the colour alone.
    const cv::Mat step = cv::imread(Path("step.png"), cv::IMREAD_COLOR);
    ASSERT_EQ(step.size(), cv::Size(160, 100));
    EXPECT_EQ(cv::countNonZero(step.reshape(1) != cv::Mat(step.size(), CV_8UC3, cv::Scalar(0, 192, 0)).reshape(1)), 0);

    const cv::Mat cutOut = cv::imread(Path("cut-out.png"), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(cutOut.size(), cv::Size(41, 41));
    ASSERT_EQ(cutOut.channels(), 4);
    EXPECT_EQ(cutOut.at<cv::Vec4b>(20, 20), cv::Vec4b(0, 0, 255, 255));
    EXPECT_EQ(cutOut.at<cv::Vec4b>(0, 20), cv::Vec4b(50, 50, 50, 255)); // the disc's top edge
    EXPECT_EQ(cutOut.at<cv::Vec4b>(0, 0)[3], 0);                       // outside the disc

    // Saved: the cut-out where it was cut from, the colour everywhere else.
    const cv::Mat result = cv::imread(Path("result.png"), cv::IMREAD_COLOR);
    ASSERT_EQ(result.size(), cv::Size(160, 100));
    struct Probe
    {
        int x, y;
        cv::Vec3b colour;
    };
    for (const Probe& p : {Probe{60, 50, kRed}, Probe{46, 36, kRed}, Probe{60, 31, kGrey}, Probe{41, 50, kGrey},
                           Probe{40, 30, kGreen}, Probe{10, 10, kGreen}, Probe{100, 50, kGreen}, Probe{159, 99, kGreen}})
        EXPECT_EQ(result.at<cv::Vec3b>(p.y, p.x), p.colour) << p.x << "," << p.y;
}

TEST_F(PicCoreEditingRemovalHost, BadValuesAndPicturesThatCannotBeReadAreRefusedWithTheirReason)
{
    struct Case
    {
        QStringList arguments;
        int status;
        std::string says;
    };
    const std::vector<Case> cases{
        {{"--select-disc", "60,50"}, 2, "--select-disc needs X,Y,R"},
        {{"--select-disc", "60,50,0"}, 2, "--select-disc needs X,Y,R"},
        {{"--select-disc", "-3,50,4"}, 2, "--select-disc needs X,Y,R"},
        {{"--remove-background", "#12345"}, 2, "a colour #RRGGBB or #RRGGBBAA"},
        {{"--remove-background", "#GG0000"}, 2, "a colour #RRGGBB or #RRGGBBAA"},
        {{"--select-disc", "500,50,4"}, 1, "lies outside the 160x100 picture"},
        {{"--remove-background", "none"}, 1, "There is no selection to cut out (code 1)"},
        {{"--select-disc", "60,50,20", "--remove-background", Arg("missing.jpg")}, 1, "OPEN: "},
        {{"--apply-foreground"}, 1, "cannot apply the foreground"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const HostRun run = RunHost(Opened() + c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
    }
}
